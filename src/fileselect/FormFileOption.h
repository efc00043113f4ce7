#pragma once

#include <cstdint>

#include <QPointer>
#include <QString>

#include "core/BatchFileOps.h"
#include "platform/FormRegistry.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vt {

class DirListBox;
class DriveListBox;
class FileListBox;

// The window-level values of the file-operations window, kept until the program
// ends (also while the window is unloaded): the serial numbers and where the window
// and its run panel stood when it was made compact (twips).
struct FileOptionState {
    SerialNumbering serial;
    int compactLeft = 0;
    int compactTop = 0;
    int compactHeight = 0;
    int runPanelLeft = 0;
    int runPanelTop = 0;
};
FileOptionState& fileOptionState();

// The file-operations window: copies the media files of the loaded list into a
// target folder (as they are, by word, with serial numbers or with a word of the
// name replaced) or deletes them, straight through or row by row with OK, Skip,
// Back and Cancel; makes and deletes target folders; its file list's menu deletes
// and renames files of the target folder. The runs themselves are BatchRun's
// (core/BatchFileOps.h); the window asks, shows each row in the main window and
// waits for the answer.
class FormFileOption : public Form {
    Q_OBJECT
public:
    // The file `name` in the folder the target file list shows.
    QString fileListPath(const QString& name) const;
    static constexpr const char* kFormName = "FormFileOption";
    FormFileOption();
    ~FormFileOption() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // ---- set-up panel -------------------------------------------------------------
    void OptionAll_Click();
    void OptionInclude_Click();
    void OptionJustCopy_Click();
    void OptionAutoRename_Click();
    void OptionReplace_Click();
    void Drive1_Change();
    void Dir1_Change();
    // `button` is the mask 1 left, 2 right; x and y in twips inside the file list.
    void File1_MouseUp(int button, double x, double y);
    void CommandMakeDirectry_Click();
    void CommandDelDir_Click();
    void CommandReset_Click();
    void CommandScannerWordHelp_Click();
    void CommandClose_Click();
    void CommandCopy_Click();

    // ---- run panel ------------------------------------------------------------------
    void CommandDo_Click();
    void ReadOptionFlags();
    void CommandOK_Click();
    void CommandSkip_Click();
    void CommandCancel_Click();
    void CommandBack_Click();
    void CommandEnd_Click();
    void CommandToSmall_Click();
    void CommandToBig_Click();

    // Refreshes the drive, folder and file lists.
    void refreshLists();
    // True while a run lasts.
    bool running() const { return run_ != nullptr; }
    // True while a row of a confirmed run waits for its answer.
    bool waiting() const { return waiting_; }

    // The set-up panel.
    QFrame* FrameCopyTo = nullptr;
    QGroupBox* FrameSElect = nullptr;
    QRadioButton* OptionAll = nullptr;
    QRadioButton* OptionInclude = nullptr;
    QLineEdit* TextSelect = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* FrameItem = nullptr;
    QRadioButton* OptionJustCopy = nullptr;
    QRadioButton* OptionAutoRename = nullptr;
    QLineEdit* TextFileName = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* TextNom = nullptr;
    QPushButton* CommandReset = nullptr;
    QLabel* Label8 = nullptr;
    QRadioButton* OptionReplace = nullptr;
    QLineEdit* TextReplace = nullptr;
    QLabel* Label5 = nullptr;
    QRadioButton* OptionDeleate = nullptr;
    QCheckBox* CheckChangeChara = nullptr;
    QGroupBox* FrameTarget = nullptr;
    QLineEdit* TextDirectry = nullptr;
    DriveListBox* Drive1 = nullptr;
    QPushButton* CommandMakeDirectry = nullptr;
    QPushButton* CommandDelDir = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    QPushButton* CommandScannerWordHelp = nullptr;
    QGroupBox* FrameForScanner = nullptr;
    QComboBox* ComboWordScanner = nullptr;
    QPushButton* CommandCopy = nullptr;
    QPushButton* CommandClose = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Shape3 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Shape2 = nullptr;
    QFrame* Line10 = nullptr;

    // The run panel.
    QFrame* FrameDo = nullptr;
    QPushButton* CommandDo = nullptr;
    QRadioButton* OptionDoAll = nullptr;
    QRadioButton* OptionConfirm = nullptr;
    QFrame* Shape1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandBack = nullptr;
    QPushButton* CommandSkip = nullptr;
    QPushButton* CommandCancel = nullptr;
    QPushButton* CommandEnd = nullptr;
    QPushButton* CommandToSmall = nullptr;
    QPushButton* CommandToBig = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* TextOriginal = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* TextNew = nullptr;

    // The flags ReadOptionFlags takes from the option buttons.
    struct OptionFlags {
        bool all = false;
        bool copy = false;
        bool deleate = false;
        bool serial = false;
        bool replace = false;
        bool confirm = false;
    };
    OptionFlags flags;

    // The answer of a waiting row.
    enum class Answer { None, OK, Skip, Cancel, Back };
    Answer answer = Answer::None;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createSetupPanel();
    void createTargetFrame();
    void createRunPanel();
    void connectHandlers();
    // Clears one option button of an exclusive group, leaving none chosen.
    static void clearOption(QRadioButton* option);
    BatchSettings settingsFromWindow() const;
    void setAnswerButtonsEnabled(bool enabled);
    void setIdleColours(std::uint32_t doColour);
    // Runs the batch over the loaded list (the steps after the dispatch).
    void runBatch(const BatchSettings& settings);
    // Shows a waiting row in the main window as if the user had paged to it.
    void showRowInMainWindow(const BatchRow& row);
    // Waits for an answer; false when the run must end as cancelled (the answer
    // Cancel, the loaded list changed, the window went).
    enum class WaitEnd { Answered, Cancelled, WindowGone };
    WaitEnd waitForAnswer();
    // Presses one answer button: green for a moment, the answer set.
    void pressAnswer(QPushButton* button, Answer given);

    BatchRun* run_ = nullptr;
    std::uint64_t runGeneration_ = 0;
    bool waiting_ = false;
};

} // namespace vt
