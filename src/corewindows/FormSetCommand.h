#pragma once

#include "platform/FormRegistry.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace vt {

// The alias editor: the whole CommandList.txt in one text box, saved back whole.
class FormSetCommand : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormSetCommand";
    FormSetCommand();

    void Form_Load() override;
    void CommandDo_Click();
    void CommandInitialSet_Click();
    void CommandExit_Click();

    QPlainTextEdit* Text1 = nullptr;
    QFrame* Frame2 = nullptr;
    QPushButton* CommandDo = nullptr;
    QPushButton* CommandInitialSet = nullptr;
    QPushButton* CommandExit = nullptr;
};

} // namespace vt
