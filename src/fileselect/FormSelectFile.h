#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include "platform/FormRegistry.h"
#include "ports/SelectionListTextPort.h"
#include "ports/SelectionPanelPort.h"
#include "ports/StyledWindows.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vt {

class DirListBox;
class DriveListBox;
class FileListBox;
class PictureBox;

// The window-level values of the selection window. They outlive an unload of the
// window: a first click after reopening on the file clicked last is still a repeat.
struct SelectFileState {
    // The list text just before the last file click; "erase last" puts it back.
    QString TextBeforeAdd;
    // Set for a whole select-all run: file clicks meanwhile show no preview.
    bool SelectAllRunning = false;
    // Set while select-all adds files: the extension boxes' hint stays silent.
    bool SelectAllBusy = false;
    // The file list selection is being walked with Shift+Up or Shift+Down.
    bool ShiftBrowsing = false;
    QString LastClickedFile;
    bool FrameDragging = false;
    double DragStartX = 0;
    double DragStartY = 0;
    // Set after a click on the "all" box; decides whether ticking an extension box
    // clears "all" or is undone by it.
    bool AnyClicked = false;
    // Size step of the list text box: 1, 2 or 3.
    int ListViewSize = 1;
    // The last walk was ended by a stop.
    bool LastWalkStopped = false;
};
SelectFileState& selectFileState();

// The selection window: browses drives, folders and files, filters the files by
// extension, word or another extension, and builds the list text from clicks,
// select-all, whole-tree walks and drops; it opens and saves list files.
class FormSelectFile : public Form,
                       public SelectionPanelPort,
                       public SelectionWindowStyle,
                       public SelectionListTextPort {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormSelectFile";
    static constexpr int kExtensionBoxes = 17;
    FormSelectFile();

    // ---- browsing, file clicks, start and end ------------------------------------
    void Form_Load() override;
    // Writes the list text to SelectFile.txt and brings the main window back.
    void Form_Unload(int& cancel) override;
    void Dir1_Change();
    void Drive1_Change();
    void File1_Click();
    // `shift` is the mask 1 shift, 2 ctrl, 4 alt; key codes as the keyboard's
    // (38 up, 40 down).
    void File1_KeyDown(int keyCode, int shift);
    void File1_MouseDown(int button, int shift, double x, double y);
    void Dir1_MouseDown(int button, int shift, double x, double y);
    // The list text: the right button opens the list-view menu; a release hands the
    // marked text to the directory replacement while it is open.
    void Text1_MouseDown(int button, int shift, double x, double y);
    void Text1_MouseUp(int button, int shift, double x, double y);
    void FrameByWord_MouseDown(int button, int shift, double x, double y);
    void FrameByWord_MouseMove(int button, int shift, double x, double y);
    void FrameByWord_MouseUp(int button, int shift, double x, double y);

    // ---- filters ------------------------------------------------------------------
    void Check1_Click(int index);
    void Check1_MouseMove(int index);
    void CheckANY_Click();
    void CommandSerch_Click();
    void CommandSerc_Click();
    void CommandEnd_Click();
    void CommandKeyInFilter_Click();
    void CommandExtSelect_Click();
    void Command2_Click();

    // ---- building the list text ----------------------------------------------------
    void CommandAll_Click();
    void CommandCancelLastPicture_Click();
    void CommandClear_Click();
    void CommandStop_Click();
    void CheckAddToList_Click();
    void CheckVellumtrove_Click();
    // Builds BaseDir\TempList.Lst from dropped paths (virtual form): files, the
    // entries of list files and the walks of folders, in the order dropped.
    void GetDataAndMakeList(const QStringList& paths);
    void CommandSaveFile_OLEDragDrop(const QStringList& paths);
    void CommandSaveFile_OLEDragOver();

    // ---- list files, the lock and the other buttons ----------------------------------
    void CommandOpenf_Click();
    void CommandSaveFile_Click();
    void CommandDirectrySet_Click();
    void SaveLockInfo();
    void CommandExit_Click();
    void CommandExploler_Click();
    void CommandLeft_Click();
    void CommandRight_Click();
    void CommandEditor_Click();
    void CommandReplaceEditor_Click();
    void CommandExtSet_Click();
    void CommandWordSet_Click();
    void CommandEditCommand1_Click();
    void CommandSetEditTextFont_Click() override;

    // ---- what the application panels and the style window reach (FormSelectFileApps.cpp)
    // Shown again on its own, owned by no window.
    void showUnowned() override;
    // Brought to the front when it is shown.
    void activateIfShown() override;
    // The lists and the list text show the editor view's style.
    void restyleFont(StyleKind kind, const QString& name, const QString& size) override;
    void restyleBack(StyleKind kind, std::uint32_t bgr) override;
    void restyleFore(StyleKind kind, std::uint32_t bgr) override;

    // ---- the list text box: rows of the editor's view and its three sizes ------------
    // While the box shows the list editor's view: selects the row under the caret and
    // loads it into the editor's fields.
    void Text1_Click() override;
    // One step of the size cycle 1, 2, 3, 1.
    void Text1_DblClick();
    // Shows the balloon at left and top (twips on the screen) until size 1 is applied.
    void ShowSizeHint(int x, int y, const QString& text);

    // Walks the whole tree below Dir1's folder (see fileselect/FolderWalk.h) and
    // returns its paths, one per line. A stop returns "" and puts back the list
    // text from before the walk.
    QString FileSelectQuick(const QString& word, const QString& choice, const QString& scope);

    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    // The list text, one path per line.
    QPlainTextEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

    QFrame* Frame1 = nullptr;
    std::array<QCheckBox*, kExtensionBoxes> Check1{};
    QCheckBox* CheckANY = nullptr;
    QPushButton* CommandSerch = nullptr;
    QPushButton* CommandKeyInFilter = nullptr;
    QPushButton* CommandExtSet = nullptr;
    QFrame* FrameByWord = nullptr;
    QComboBox* ComboWordSerch = nullptr;
    QCheckBox* CheckExtWork = nullptr;
    QPushButton* CommandSerc = nullptr;
    QPushButton* CommandEnd = nullptr;
    QPushButton* CommandWordSet = nullptr;
    QFrame* FrameExtSerch = nullptr;
    QLineEdit* TextSerchEXT = nullptr;
    QPushButton* CommandExtSelect = nullptr;
    QPushButton* Command2 = nullptr;

    QPushButton* CommandAll = nullptr;
    QPushButton* CommandCancelLastPicture = nullptr;
    QPushButton* CommandClear = nullptr;
    QPushButton* CommandStop = nullptr;
    QPushButton* CommandSaveFile = nullptr;
    QCheckBox* CheckAddToList = nullptr;
    QFrame* ShapeAddToList = nullptr;
    QCheckBox* CheckVellumtrove = nullptr;
    QFrame* ShapeVellumtrove = nullptr;
    // Holds the clicked picture at its own size (never shown).
    PictureBox* Picture1 = nullptr;
    // The preview.
    PictureBox* Picture2 = nullptr;

    QPushButton* CommandOpenf = nullptr;
    QFrame* FrameAccessDir = nullptr;
    QCheckBox* CheckDirectryLock = nullptr;
    QPushButton* CommandDirectrySet = nullptr;
    QPushButton* CommandExit = nullptr;
    QPushButton* CommandExploler = nullptr;
    QPushButton* CommandLeft = nullptr;
    QPushButton* CommandRight = nullptr;
    QPushButton* CommandEditor = nullptr;
    QPushButton* CommandReplaceEditor = nullptr;
    QPushButton* CommandEditCommand1 = nullptr;
    QPushButton* CommandSetEditTextFont = nullptr;

    // The file pattern as the filters last built it.
    QString PatternText;

    // The list text as the list editor reaches it (FormSelectFileListView.cpp).
    QWidget* widget() override { return this; }
    QString listText() const override;
    void setListText(const QString& text) override;
    void clearListText() override;
    qsizetype listCaret() const override;
    void selectListText(qsizetype start, qsizetype length) override;
    void moveListCaretToEnd() override;
    QRect listTextGeometry() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Whether the window has been on screen since it was loaded: the start loads
    // it hidden, and a window the user never saw leaves the list text kept in
    // SelectFile.txt alone when it holds none of its own.
    bool shownSinceLoad_ = false;

    void createControls();
    // Shows a right-click menu owned by this window beside the mouse in `control`.
    void showMenuAt(Form& menu, const QWidget* control, double x, double y);
    // Unloads the application panel when this window opened it.
    void unloadOwnedPanel();
    void createFilterControls();
    void createListButtons();
    void connectHandlers();
    void MakeExtPattern();
    void MakeWordPattern();
    void RefreshFileFilter();
    void setChecked(QCheckBox* box, bool ticked);
    // The folder of File1 with a file name joined, without doubling the separator
    // at a drive root.
    QString pathInFileFolder(const QString& name) const;
    QString dialogStartName();
    void recordAccessDir(const QString& chosen);
};

// The dropped paths made into BaseDir\TempList.Lst by the selection window.
void GetDataAndMakeList(const QStringList& virtualPaths);

} // namespace vt
