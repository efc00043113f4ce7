#pragma once

#include "platform/FormRegistry.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vt {

class DirListBox;
class DriveListBox;
class FileListBox;

// The editor of SendToList.txt: the whole file as free text, with a drive, folder
// and program browser whose clicked path the user copies into the text.
class FormSendApliSet : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormSendApliSet";
    FormSendApliSet();

    void Form_Load() override;
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void OptionZenbuHyouji_Click();
    void CommandDo_Click();
    void CommandReset_Click();
    void CommandExit_Click();

    QPlainTextEdit* Text1 = nullptr;
    QLineEdit* TextDirectry = nullptr;
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    QRadioButton* OptionZenbuHyouji = nullptr;
    QPushButton* CommandDo = nullptr;
    QPushButton* CommandReset = nullptr;
    QPushButton* CommandExit = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Frame2 = nullptr;
};

} // namespace vt
