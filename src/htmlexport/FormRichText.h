#pragma once

#include "platform/FormRegistry.h"

class QFrame;
class QPushButton;
class QTextEdit;

namespace vt {

// The page template editor: shows a template with the first place of each keyword
// in red, opens and saves HTML files, deletes the stored template and writes the
// built-in one again. The colours only help the eye; saving writes plain text.
class FormRichText : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormRichText";
    FormRichText();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Resize();
    void CommandCheck_Click();
    void ColorKeyWords();
    void CommandOpen_Click();
    void CommandSave_Click();
    void CommandDelSampleHtml_Click();
    void CommandMakeSample_Click();

    void setEditorText(const QString& text);
    QString editorText() const;

    QFrame* Frame1 = nullptr;
    QPushButton* CommandOpen = nullptr;
    QPushButton* CommandSave = nullptr;
    QPushButton* CommandDelSampleHtml = nullptr;
    QPushButton* CommandMakeSample = nullptr;
    QPushButton* CommandCheck = nullptr;
    QTextEdit* RText1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace vt
