#pragma once

#include "platform/FormRegistry.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace vt {

class DirListBox;
class DriveListBox;
class FileListBox;

// The drive window: names the drive that stands for the placeholder "?:", or
// replaces any drive of the list paths by another. Its lists only help the user
// find where the list files lie. The chosen pair takes effect when the next list
// is read and when the next entries are shown.
class FormHatenaDrive : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormHatenaDrive";
    FormHatenaDrive();

    QFrame* FrameHatenaDrive = nullptr;
    QPushButton* CommandExit = nullptr;
    QPushButton* CommandDo = nullptr;
    DirListBox* Dir1 = nullptr;
    DriveListBox* Drive1 = nullptr;
    FileListBox* File1 = nullptr;
    QLabel* Label2 = nullptr;
    // The sentence "ﾄﾞﾗｲﾌﾞ [ComboHatenaDrive] の名前を [ComboNewDrive] に置き換えて実行します".
    QLabel* Label1 = nullptr;
    QComboBox* ComboHatenaDrive = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboNewDrive = nullptr;
    QLabel* Label4 = nullptr;

    void Form_Load() override;
    void CommandDo_Click();
    void CommandExit_Click();
    void Drive1_Change();
    void Dir1_Change();

private:
    void createControls();
};

// Makes the placeholder drives ask through this window (core/PlaceholderDrives.h):
// it opens owned by the main window with "?:" in its first box.
void installDriveQuestion();

} // namespace vt
