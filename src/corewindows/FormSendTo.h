#pragma once

#include "platform/FormRegistry.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vt {

// The Send window: starts a chosen application on the shown entry's file.
class FormSendTo : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormSendTo";
    FormSendTo();

    // Writes the default SendToList.txt when missing and refills the list. Other
    // windows call it again to refill the list after the file changed.
    void Form_Load() override;
    void CommandDo_Click();
    void CommandSetting_Click();

    QComboBox* ComboSend = nullptr;
    QPushButton* CommandDo = nullptr;
    QPushButton* CommandSetting = nullptr;
    QLabel* LabelCheckLen = nullptr;
};

// Runs the Send window's load: on the loaded window again, or by loading it.
void reloadSendTo();

} // namespace vt
