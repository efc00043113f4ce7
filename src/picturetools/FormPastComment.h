#pragma once

#include <QColor>

#include "platform/FormRegistry.h"
#include "ports/StyledWindows.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vt {

// The comment stamping window: the text to stamp, the extra gap between its lines,
// the comment style's font button, the button that copies the text into the preview
// label over the picture, and the button that prints the text into the picture at
// the label and pushes the picture into the store.
class FormPastComment : public Form, public CommentStampStyle {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormPastComment";
    FormPastComment();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // Puts the text into the preview label in the comment style; a blank text puts
    // the label under this window's lower edge, inside the picture.
    void CommandSetText_Click();
    void CommandPast_Click();
    void CommandSetFont_Click();
    void Text1_Change();
    void Form_Resize();

    // The comment style shows on the text box (font and text colour) and on the
    // window (back colour) while the window is loaded.
    void restyleFont(StyleKind kind, const QString& name, const QString& size) override;
    void restyleBack(StyleKind kind, std::uint32_t bgr) override;
    void restyleFore(StyleKind kind, std::uint32_t bgr) override;

    QPushButton* CommandSetText = nullptr;
    QPushButton* CommandPast = nullptr;
    QPushButton* CommandSetFont = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* TextPastCommentPitch = nullptr;
    QPlainTextEdit* Text1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The colours of Picture2 when the window was loaded, given back at its close.
    QColor savedPictBackColor_;
    QColor savedPictForeColor_;
};

} // namespace vt
