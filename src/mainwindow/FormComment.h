#pragma once

#include "platform/FormRegistry.h"

class QLabel;

namespace vt {

// The floating comment window: the comment of the shown entry in one label. It is
// filled while an entry is shown and made visible by the display routines; the
// comment presets restyle it.
class FormComment : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormComment";
    FormComment();

    // Takes the label's font and text colour and the window's back colour from the
    // comment style of the settings record. A style field that is empty or holds no
    // usable value leaves that property as it was.
    void Form_Load() override;

    // Puts a comment into Label1 (lines joined by CR LF, as text files are read)
    // and fits the window to it.
    void setCaption(const QString& text);
    // The comment as it was given.
    QString caption() const { return caption_; }

    // Fits the window to the label: the label's size and 200 twips of margin.
    void Label1_Change();

    QLabel* Label1 = nullptr;

private:
    QString caption_;
};

} // namespace vt
