#pragma once

#include <cstdint>

#include "platform/FormRegistry.h"
#include "ports/CommentWindowPort.h"
#include "ports/StyledWindows.h"

class QLabel;

namespace vt {

// The floating comment window: the comment of the shown entry in one label, with
// the window sized around it. It is filled while an entry is shown and made visible
// by the display routines; the comment presets restyle it. The user drags it with
// the left button and opens its menu (FormOmake) with the right button.
class FormComment : public Form, public CommentWindowPort, public CommentWindowStyle {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormComment";
    FormComment();

    // Takes the label's font and text colour and the window's back colour from the
    // comment style of the settings record, places the label and brings the window
    // to the front. A style field that is empty or holds no usable value leaves that
    // property as it was.
    void Form_Load() override;
    // The menu belongs to the comment: it goes when the comment goes.
    void Form_Unload(int& cancel) override;

    // Centres the label in the client area.
    void Form_Resize();

    // Puts a comment into Label1 (lines joined by CR LF, as text files are read)
    // and fits the window to it.
    void setCaption(const QString& text) override;
    // The comment as it was given.
    QString caption() const { return caption_; }
    // The label's font, colour, text and size and the window's back colour.
    CommentLook look() const override;

    // The comment style: the label takes the font (the window fits the label
    // again) and the text colour, the window the back colour.
    void restyleFont(StyleKind kind, const QString& name, const QString& size) override;
    void restyleBack(StyleKind kind, std::uint32_t bgr) override;
    void restyleFore(StyleKind kind, std::uint32_t bgr) override;

    // Fits the window to the label: the label's size and 100 twips of margin on
    // every side. The window's top-left corner stays where it is.
    void Label1_Change();

    // Mouse events of the label; x and y are the pointer's position inside the label
    // in twips. A press arms dragging and keeps the press point; a move with exactly
    // the left button held drags the window once the pointer is more than 10 twips
    // from the press point; a right release opens the menu at the release point.
    void Label1_MouseDown(Qt::MouseButton button, double x, double y);
    void Label1_MouseMove(Qt::MouseButtons buttons, double x, double y);
    void Label1_MouseUp(Qt::MouseButton button, double x, double y);

    QLabel* Label1 = nullptr;

    // The press point and the drag arming are kept as the window's own values, which
    // outlive an unload of the window (a new comment window starts armed once any
    // press was made).
    struct DragState {
        std::int16_t pressX = 0;
        std::int16_t pressY = 0;
        bool armed = false;
    };
    static DragState& dragState();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString caption_;
};

} // namespace vt
