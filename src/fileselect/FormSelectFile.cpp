/*
 * Builds and runs the file-selection window: drive, folder and file lists on the left, the list
 * text (Text1) that collects chosen paths, and option boxes, a picture preview and list buttons
 * beside them. Events reach the handlers in two ways. connectHandlers wires widget signals.
 * eventFilter turns raw mouse, key and drop events on the lists, the text viewport, the save
 * button and the word frame into handler calls with twip coordinates and button and shift masks.
 * Choosing a file stores its full path in shared state, may preview it, and appends it to Text1
 * when "add to list" is ticked. SelectFileState carries click, drag and walk flags between
 * handlers.
 */
#include "fileselect/FormSelectFile.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "core/ExtTypeTable.h"
#include "core/PathText.h"
#include "core/PictureCodecs.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "fileselect/AccessLock.h"
#include "fileselect/EditorListText.h"
#include "fileselect/FolderWalk.h"
#include "fileselect/FormRClick2.h"
#include "fileselect/FormRClick3.h"
#include "fileselect/FormRClick4.h"
#include "fileselect/FormReplaceEdit.h"
#include "engine/PicturePreview.h"
#include "listeditor/FormEditText.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/PictureBox.h"
#include "platform/ProgramStates.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"

namespace vt {
namespace {

// Key codes as File1_KeyDown compares them; keyCodeOf maps the Qt arrow keys to these.
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height)
{
    return placedControl<QPushButton>(parent, name, caption, left, top, width, height);
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height)
{
    return placedControl<QCheckBox>(parent, name, caption, left, top, width, height);
}

QFrame* shape(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    moveTwips(f, left, top, width, height);
    return f;
}

int keyCodeOf(int qtKey)
{
    // Only Up, Down and Shift are mapped; any other key reaches File1_KeyDown with its Qt value,
    // which matches neither arrow code.
    switch (qtKey) {
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Down:
        return kKeyDown;
    case Qt::Key_Shift:
        return 16;
    default:
        return qtKey;
    }
}

// Leaves the caret after the last line, so the appended path is in view and the next insertion
// follows it.
void moveCaretToEnd(QPlainTextEdit* box)
{
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::End);
    box->setTextCursor(cursor);
}

} // namespace

SelectFileState& selectFileState()
{
    return programStates().get<SelectFileState>();
}

FormSelectFile::FormSelectFile() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("ﾌｧｲﾙの選択とｺﾏﾝﾄﾞﾗｲﾝの編集"));
    resize(twipsToPixels(11880), twipsToPixels(8145));
    setAutoFillBackground(true);
    setBackColor(this, 0xC0C0C0);
    // Every control must exist before connectHandlers connects its signals.
    createControls();
    createFilterControls();
    createListButtons();
    // Every file shows until the user picks extensions.
    CheckANY->setChecked(true);
    // Connecting after the initial ticks keeps their toggled handlers from running while the
    // window is still being built.
    connectHandlers();
}

void FormSelectFile::createControls()
{
    Drive1 = new DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    moveTwips(Drive1, 180, 120, 3735, 330);
    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    moveTwips(Dir1, 180, 480, 3735, 2430);
    Label2 = new QLabel(QStringLiteral("ここをｸﾘｯｸしてﾌｧｲﾙを選択"), this);
    Label2->setTextFormat(Qt::PlainText);
    moveTwips(Label2, 180, 2970, 3735, 270);
    File1 = new FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    moveTwips(File1, 180, 3270, 3735, 4710);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    moveTwips(Text1, 4080, 3270, 6165, 4725);
    Label3 = new QLabel(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸでﾃｷｽﾄのｻｲｽﾞが変わります"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::PlainText);
    moveTwips(Label3, 4110, 2970, 6165, 255);

    // Each shape sits 30 twips above its check box and is 60 twips taller, framing it; it fills
    // its own background.
    ShapeAddToList = shape(this, "ShapeAddToList", 4050, 90, 1170, 360);
    CheckAddToList = checkBox(this, "CheckAddToList", QStringLiteral("ﾘｽﾄに追加"), 4050, 120, 1170, 300);
    ShapeVellumtrove = shape(this, "ShapeVellumtrove", 4050, 510, 1170, 360);
    CheckVellumtrove = checkBox(this, "CheckVellumtrove", QStringLiteral("画像を表示"), 4050, 540, 1170, 300);
    CheckVellumtrove->setChecked(true);

    FrameAccessDir = new QFrame(this);
    FrameAccessDir->setObjectName(QStringLiteral("FrameAccessDir"));
    FrameAccessDir->setFrameShape(QFrame::Box);
    moveTwips(FrameAccessDir, 4080, 960, 1140, 780);
    CheckDirectryLock = checkBox(FrameAccessDir, "CheckDirectryLock", QStringLiteral("ｱｸｾｽ先固定"), 0, 45, 1140, 300);
    // The frame is narrower than the caption at the windows' 9 points.
    QFont lockFont = CheckDirectryLock->font();
    // The lock box alone drops to 8 points.
    lockFont.setPointSize(8);
    CheckDirectryLock->setFont(lockFont);
    CommandDirectrySet = button(FrameAccessDir, "CommandDirectrySet", QStringLiteral("再設定"), 45, 390, 1050, 330);

    CommandExploler = button(this, "CommandExploler", QStringLiteral(" | "), 4080, 1830, 330, 330);
    CommandLeft = button(this, "CommandLeft", QStringLiteral("<"), 4440, 1830, 360, 330);
    CommandRight = button(this, "CommandRight", QStringLiteral(">"), 4830, 1830, 360, 330);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    moveTwips(Label1, 4080, 2250, 1110, 255);

    // Picture1 stays hidden and Picture2 is shown; both are handed to previewPictureFile together.
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();
    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBackColor(colourFromBgr(0xC0C0C0));
    moveTwips(Picture2, 5280, 750, 2265, 2055);

    // In a scroll area, mouse presses arrive at the viewport, not the list, so the viewports are
    // watched for mouse presses and File1 itself for key presses.
    for (QWidget* w : {static_cast<QWidget*>(File1), static_cast<QWidget*>(Dir1)})
        w->installEventFilter(this);
    File1->viewport()->installEventFilter(this);
    Dir1->viewport()->installEventFilter(this);
    // The right button opens the list-view menu instead of the text box's own menu.
    Text1->setContextMenuPolicy(Qt::NoContextMenu);
    Text1->viewport()->installEventFilter(this);
}

void FormSelectFile::createListButtons()
{
    // The buttons are 390 tall at 420-twip steps from 3270, so the eleventh ends at 3270 + 10 ×
    // 420 + 390 = 7860 twips.
    const int left = 10350;
    const int width = 1410;
    int top = 3270;
    auto next = [&](const char* name, const QString& caption) {
        QPushButton* b = button(this, name, caption, left, top, width, 390);
        top += 420;
        return b;
    };
    CommandOpenf = next("CommandOpenf", QStringLiteral("開 ﾘｽﾄﾌｧｲﾙ"));
    CommandSaveFile = next("CommandSaveFile", QStringLiteral("ﾌｧｲﾙにｾｰﾌﾞ"));
    // Drops on the save button go through eventFilter, which handles its DragEnter and Drop
    // events.
    CommandSaveFile->setAcceptDrops(true);
    CommandSaveFile->installEventFilter(this);
    CommandAll = next("CommandAll", QStringLiteral("全部を選択"));
    CommandCancelLastPicture = next("CommandCancelLastPicture", QStringLiteral("最後を消去"));
    CommandClear = next("CommandClear", QStringLiteral("全部ｸﾘｱ"));
    CommandStop = next("CommandStop", QStringLiteral("ｽﾄｯﾌﾟ"));
    setBackColor(CommandStop, kGrey);
    CommandEditor = next("CommandEditor", QStringLiteral("ｴﾃﾞｨﾀｰ"));
    CommandReplaceEditor = next("CommandReplaceEditor", QStringLiteral("ﾃﾞｨﾚｸﾄﾘ変更"));
    CommandEditCommand1 = next("CommandEditCommand1", QStringLiteral("ｺﾏﾝﾄﾞ ｴﾃﾞｨﾀｰ"));
    CommandSetEditTextFont = next("CommandSetEditTextFont", QStringLiteral("表示色"));
    CommandExit = next("CommandExit", QStringLiteral("終了"));
}

void FormSelectFile::connectHandlers()
{
    connect(Drive1, &DriveListBox::Change, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirListBox::Change, this, [this] { Dir1_Change(); });
    connect(File1, &FileListBox::Click, this, [this] { File1_Click(); });
    // Moving the selection with the keys selects a file as a click does.
    connect(File1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && File1->hasFocus())
            File1_Click();
    });
    for (int i = 0; i < kExtensionBoxes; ++i)
        connect(Check1[static_cast<std::size_t>(i)], &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
    connect(CheckANY, &QCheckBox::toggled, this, [this] { CheckANY_Click(); });
    connect(CommandSerch, &QPushButton::clicked, this, [this] { CommandSerch_Click(); });
    connect(CommandSerc, &QPushButton::clicked, this, [this] { CommandSerc_Click(); });
    connect(CommandEnd, &QPushButton::clicked, this, [this] { CommandEnd_Click(); });
    connect(CommandKeyInFilter, &QPushButton::clicked, this, [this] { CommandKeyInFilter_Click(); });
    connect(CommandExtSelect, &QPushButton::clicked, this, [this] { CommandExtSelect_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(CommandExtSet, &QPushButton::clicked, this, [this] { CommandExtSet_Click(); });
    connect(CommandWordSet, &QPushButton::clicked, this, [this] { CommandWordSet_Click(); });

    connect(CommandAll, &QPushButton::clicked, this, [this] { CommandAll_Click(); });
    connect(CommandCancelLastPicture, &QPushButton::clicked, this, [this] { CommandCancelLastPicture_Click(); });
    connect(CommandClear, &QPushButton::clicked, this, [this] { CommandClear_Click(); });
    connect(CommandStop, &QPushButton::clicked, this, [this] { CommandStop_Click(); });
    connect(CheckAddToList, &QCheckBox::toggled, this, [this] { CheckAddToList_Click(); });
    connect(CheckVellumtrove, &QCheckBox::toggled, this, [this] { CheckVellumtrove_Click(); });

    connect(CommandOpenf, &QPushButton::clicked, this, [this] { CommandOpenf_Click(); });
    connect(CommandSaveFile, &QPushButton::clicked, this, [this] { CommandSaveFile_Click(); });
    connect(CommandDirectrySet, &QPushButton::clicked, this, [this] { CommandDirectrySet_Click(); });
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
    connect(CommandExploler, &QPushButton::clicked, this, [this] { CommandExploler_Click(); });
    connect(CommandLeft, &QPushButton::clicked, this, [this] { CommandLeft_Click(); });
    connect(CommandRight, &QPushButton::clicked, this, [this] { CommandRight_Click(); });
    connect(CommandEditor, &QPushButton::clicked, this, [this] { CommandEditor_Click(); });
    connect(CommandReplaceEditor, &QPushButton::clicked, this, [this] { CommandReplaceEditor_Click(); });
    connect(CommandEditCommand1, &QPushButton::clicked, this, [this] { CommandEditCommand1_Click(); });
    connect(CommandSetEditTextFont, &QPushButton::clicked, this, [this] { CommandSetEditTextFont_Click(); });
    // The two option handlers run once here because the ticks given during construction came
    // before any connection.
    CheckAddToList_Click();
    CheckVellumtrove_Click();
}

bool FormSelectFile::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The save button's drag and drop events are consumed (true); every other event falls through
    // to Form::eventFilter after any handler call.
    if (watched == CommandSaveFile) {
        if (type == QEvent::DragEnter) {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            drag->acceptProposedAction();
            // The drag is accepted whatever it carries; only the drop decides whether there is
            // anything to save.
            CommandSaveFile_OLEDragOver();
            return true;
        }
        if (type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            QStringList paths;
            if (drop->mimeData()->hasUrls()) {
                for (const QUrl& url : drop->mimeData()->urls()) {
                    // Links that are not local files are skipped, and each local path passes
                    // through toVirtualPath.
                    if (url.isLocalFile())
                        paths << toVirtualPath(url.toLocalFile());
                }
            }
            drop->acceptProposedAction();
            // Plain text holds no file list: nothing to do.
            if (!paths.isEmpty())
                CommandSaveFile_OLEDragDrop(paths);
            return true;
        }
    }
    if (type == QEvent::KeyPress && watched == File1) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The key press is only observed, so the list still moves its selection after
        // File1_KeyDown has updated the add-to-list box.
        File1_KeyDown(keyCodeOf(key->key()), keyShiftMask(key->modifiers()));
    }
    if (type == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Positions are relative to the watched widget and converted from pixels to twips, the
        // unit the handlers and showMenuAt use.
        const double x = mouse->position().x() * kTwipsPerPixel;
        const double y = mouse->position().y() * kTwipsPerPixel;
        const int b = mouseButtonMask(mouse->button());
        const int shift = keyShiftMask(mouse->modifiers());
        if (watched == File1->viewport())
            File1_MouseDown(b, shift, x, y);
        else if (watched == Dir1->viewport())
            Dir1_MouseDown(b, shift, x, y);
        else if (watched == FrameByWord)
            FrameByWord_MouseDown(b, shift, x, y);
        else if (watched == Text1->viewport())
            Text1_MouseDown(b, shift, x, y);
    }
    if (watched == Text1->viewport()) {
        if (type == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The caret is where the press put it once the button is up.
            if (mouse->button() == Qt::LeftButton)
                Text1_Click();
            Text1_MouseUp(mouseButtonMask(mouse->button()), keyShiftMask(mouse->modifiers()),
                          mouse->position().x() * kTwipsPerPixel, mouse->position().y() * kTwipsPerPixel);
        } else if (type == QEvent::MouseButtonDblClick) {
            Text1_DblClick();
        }
    }
    if (type == QEvent::MouseMove) {
        const auto box = std::find(Check1.begin(), Check1.end(), watched);
        // The index passed is the box's position in Check1: the fourth box gives 3.
        if (box != Check1.end())
            Check1_MouseMove(static_cast<int>(box - Check1.begin()));
    }
    // Moves and releases on the word frame drive its drag; a move passes no button or shift.
    if (watched == FrameByWord && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const double x = mouse->position().x() * kTwipsPerPixel;
        const double y = mouse->position().y() * kTwipsPerPixel;
        if (type == QEvent::MouseMove)
            FrameByWord_MouseMove(0, 0, x, y);
        else
            FrameByWord_MouseUp(mouseButtonMask(mouse->button()), 0, x, y);
    }
    return Form::eventFilter(watched, event);
}

void FormSelectFile::setChecked(QCheckBox* box, bool ticked)
{
    // Giving a box a value runs its click handler when the value changes, exactly as
    // a click does.
    box->setChecked(ticked);
}

// ---- start and end ---------------------------------------------------------------

void FormSelectFile::Form_Load()
{
    SharedState& s = shared();
    SelectFileState& state = selectFileState();
    state.AnyClicked = false;

    // A lock record with flag 1 pins the start folder to the locked one. Otherwise the first field
    // of the access-pass file is used. Either way, a blank result falls back to BaseDir.
    int flag = 0;
    if (const auto lock = readAccessLock()) {
        setAccessLockDir(lock->folder);
        flag = lock->flag;
    }
    if (flag == 1) {
        setAccessDir(accessLockDir());
    } else {
        const QStringList fields = readDelimitedFields(accessPassPath());
        if (!fields.isEmpty())
            setAccessDir(fields.first());
    }
    CheckDirectryLock->setChecked(flag == 1);
    if (accessDir().trimmed().isEmpty())
        setAccessDir(s.BaseDir);

    // The drive change moves the folder list to the drive's root first; the start
    // folder itself is set afterwards, so the window always opens on it.
    const QString start = accessDir();
    // For "D:\work" the colon is at 1, so the drive becomes "D:". A folder with no colon leaves
    // the drive list as it is.
    const qsizetype colon = start.indexOf(u':');
    if (colon >= 0)
        Drive1->setDrive(start.left(colon + 1));
    // A start folder that does not exist leaves the folder list at the drive's root.
    if (FolderExists(start) == True)
        Dir1->setPath(start);
    if (File1->path().isEmpty())
        File1->setPath(Dir1->path());

    // The extension boxes take their captions from the extension table.
    readExtTypeFile(extTypePath(), ExtType());
    // Box i's caption is column 0 of row i of the extension table, read fresh on each load.
    for (int i = 0; i < kExtensionBoxes; ++i)
        Check1[static_cast<std::size_t>(i)]->setText(ExtType()[static_cast<std::size_t>(i)][0]);

    // The list-editor style is the style of this window's lists and list text.
    const SettingsRecord& record = DirecData();
    const QString fontName = TrimFixStr(record.EditTextFontName);
    const QString fontSize = TrimFixStr(record.EditTextFontSize);
    const QString back = TrimFixStr(record.EditTextBackColor);
    const QString fore = TrimFixStr(record.EditTextForeColor);
    for (QWidget* w : {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Dir1), static_cast<QWidget*>(File1),
                       static_cast<QWidget*>(Text1)}) {
        applyFontTexts(w, fontName, fontSize);
        // Colours are applied only when the record gives them. The text is turned into a colour
        // and then into the BGR value that setBackColor and setForeColor take.
        if (!back.isEmpty())
            setBackColor(w, colourToBgr(colourFromText(back)));
        if (!fore.isEmpty())
            setForeColor(w, colourToBgr(colourFromText(fore)));
    }
    // The search boxes keep the list font but are fixed at 9 points; the extension boxes take only
    // the font name.
    applyFontTexts(ComboWordSerch, fontName, QStringLiteral("9"));
    applyFontTexts(TextSerchEXT, fontName, QStringLiteral("9"));
    applyFontTexts(CheckANY, fontName, QString());
    for (int i = 0; i < 15; ++i)
        applyFontTexts(Check1[static_cast<std::size_t>(i)], fontName, QString());

    move(0, 0);
    createFolderWhenEmpty(s.BaseDir);
    createFolderWhenEmpty(s.DataDir);

    // The list text starts empty on every load, and the file list shows every file until a filter
    // is chosen.
    Text1->clear();
    File1->setPattern(QStringLiteral("*.*"));
    moveTwips(Text1, 4110, 3240, 6165, 4665);
    // The list view starts at size 1, the smallest of the 1-to-3 range that the list-text menu
    // steps through.
    state.ListViewSize = 1;
}

void FormSelectFile::showEvent(QShowEvent* event)
{
    // Read by Form_Unload: once the window has been shown, its list text is written out even when
    // empty.
    shownSinceLoad_ = true;
    Form::showEvent(event);
}

void FormSelectFile::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // The list text is kept for the next time the window is opened. A window that
    // was loaded only for its lock box or its folder walk, never shown and holding
    // no text, has nothing to keep: writing its empty box would throw away the text
    // an earlier session kept.
    if (shownSinceLoad_ || !Text1->document()->isEmpty())
        WriteTextFile(listTextAsList(*this).value_or(crLfText(Text1)),
                      dataFilePath(u"SelectFile.txt"));
    // The list editor shows its table in this window's list text: it closes with it.
    if (shared().EditorTextMode) {
        shared().EditorTextMode = false;
        forms().unload<FormEditText>();
    }
    // The owned panel goes, and the main window is shown again when it is loaded.
    unloadOwnedPanel();
    if (MainWindowPort* main = portIfLoaded<MainWindowPort>())
        main->widget()->show();
}

// ---- folders ---------------------------------------------------------------------

void FormSelectFile::Drive1_Change()
{
    const QString drive = Drive1->drive();
    // A drive that is not there leaves the folder list where it is.
    if (drive.isEmpty() || FolderExists(drive + u'\\') != True)
        return;
    Dir1->setPath(drive + u'\\');
}

void FormSelectFile::Dir1_Change()
{
    // The extension pattern is built before the file list changes folder, so the new folder is
    // listed with the current filter.
    MakeExtPattern();
    File1->setPath(Dir1->path());
    if (replaceEditState().ReplaceEditOpen) {
        if (FormReplaceEdit* replace = forms().ifLoaded<FormReplaceEdit>())
            replace->Text2->setText(File1->path());
    }
    // The folder is recorded on every change; during a walk, FileSelectQuick's AccessRecordHold
    // defers that to the walk's end.
    recordAccessFolder(File1->path());
}

// ---- files -----------------------------------------------------------------------

QString FormSelectFile::pathInFileFolder(const QString& name) const
{
    const QString folder = File1->path();
    // "C:\" and "a.txt" give "C:\a.txt"; "C:\x" and "a.txt" give "C:\x\a.txt".
    return folder.endsWith(u'\\') ? folder + name : folder + u'\\' + name;
}

void FormSelectFile::File1_Click()
{
    SharedState& s = shared();
    SelectFileState& state = selectFileState();
    const QString name = File1->fileName();
    if (name.isEmpty())
        return;
    s.SelectedFileName = pathInFileFolder(name);
    // Clicking the same file again, or a second signal for one click, neither previews it nor adds
    // it twice.
    if (s.SelectedFileName == state.LastClickedFile)
        return;

    // There is no preview when the picture box is unticked, during select-all, or during a
    // Shift-arrow step; ShiftBrowsing is cleared below so the next plain choice previews again.
    if (CheckVellumtrove->isChecked() && !state.SelectAllRunning && !state.ShiftBrowsing
        && isPreviewedPicture(s.SelectedFileName))
        previewPictureFile(s.SelectedFileName, *Picture1, *Picture2);

    // The list text as it was before this file's line is kept in state.
    state.TextBeforeAdd = crLfText(Text1);
    if (CheckAddToList->isChecked()) {
        Text1->moveCursor(QTextCursor::End);
        // The line ends in '\n'; crLfText gives the text with CRLF ends when it is read back.
        Text1->insertPlainText(s.SelectedFileName + u'\n');
        Beep();
    }
    state.ShiftBrowsing = false;
    state.LastClickedFile = s.SelectedFileName;
    moveCaretToEnd(Text1);
}

void FormSelectFile::File1_KeyDown(int keyCode, int shift)
{
    SelectFileState& state = selectFileState();
    // Holding Shift (mask 1) ticks add-to-list, and Shift with an arrow also marks the row change
    // as browsing, so the file is added without a preview. Any other key unticks the box.
    // setChecked runs the handler only on a change, and the explicit call runs it every time.
    if (shift == 1) {
        setChecked(CheckAddToList, true);
        CheckAddToList_Click();
        if (keyCode == kKeyDown || keyCode == kKeyUp)
            state.ShiftBrowsing = true;
    } else {
        setChecked(CheckAddToList, false);
        CheckAddToList_Click();
        state.ShiftBrowsing = false;
    }
}

void FormSelectFile::showMenuAt(Form& menu, const QWidget* control, double x, double y)
{
    // The control's place in the window plus the mouse inside it, taken as a place
    // on the screen (the window itself stands at the top left corner).
    menu.showOwned(this);
    // The control's position in pixels is turned into twips, the mouse offset (already in twips)
    // is added, and the sum goes back to pixels as a screen place.
    const QRect place = control->geometry();
    menu.move(twipsToPixels(place.x() * kTwipsPerPixel + x), twipsToPixels(place.y() * kTwipsPerPixel + y));
}

void FormSelectFile::File1_MouseDown(int button, int shift, double x, double y)
{
    Q_UNUSED(shift);
    // Mask 2 is the right button: each list, and the list text below, opens its own menu at the
    // press.
    if (button == 2)
        showMenuAt(forms().get<FormRClick3>(), File1, x, y);
}

void FormSelectFile::Dir1_MouseDown(int button, int shift, double x, double y)
{
    Q_UNUSED(shift);
    if (button == 2)
        showMenuAt(forms().get<FormRClick2>(), Dir1, x, y);
}

void FormSelectFile::Text1_MouseDown(int button, int shift, double x, double y)
{
    Q_UNUSED(shift);
    if (button == 2)
        showMenuAt(forms().get<FormRClick4>(), Text1, x, y);
}

void FormSelectFile::Text1_MouseUp(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (!replaceEditState().ReplaceEditOpen)
        return;
    // The marked text is copied on every release, so a release with nothing marked empties the
    // find box.
    if (FormReplaceEdit* replace = forms().ifLoaded<FormReplaceEdit>()) {
        // A selection over several lines comes with paragraph separators.
        QString marked = Text1->textCursor().selectedText();
        marked.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        replace->Text1->setText(marked);
    }
}

void FormSelectFile::FrameByWord_MouseDown(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    SelectFileState& state = selectFileState();
    // The start point is in twips relative to the frame.
    state.FrameDragging = true;
    state.DragStartX = x;
    state.DragStartY = y;
}

void FormSelectFile::FrameByWord_MouseMove(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    const SelectFileState& state = selectFileState();
    if (!state.FrameDragging)
        return;
    const double dx = state.DragStartX - x;
    const double dy = state.DragStartY - y;
    // The frame moves only once the pointer is more than 10 twips from the start. dx is start
    // minus current, so the frame follows the pointer: from (100,100) to (400,100), dx is -300 and
    // the frame moves 300 twips right. That puts the grab point back under the pointer, so the
    // start needs no update.
    if (std::sqrt(dx * dx + dy * dy) <= 10)
        return;
    FrameByWord->move(FrameByWord->x() - twipsToPixels(dx), FrameByWord->y() - twipsToPixels(dy));
}

void FormSelectFile::FrameByWord_MouseUp(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    selectFileState().FrameDragging = false;
}

// ---- the walk ------------------------------------------------------------------

QString FormSelectFile::FileSelectQuick(const QString& word, const QString& choice, const QString& scope)
{
    // The walk reports its progress in the list text and watches the stop button. The controls
    // bundle lets it drive this window's lists and read its options through callbacks, with the
    // shared user stop as its stop token.
    ListTextProgress progress(Text1, CommandStop);
    FolderWalkControls controls;
    controls.Dir1 = Dir1;
    controls.File1 = File1;
    controls.progress = &progress;
    controls.addToList = [this] { return CheckAddToList->isChecked(); };
    controls.refreshFileFilter = [this] { RefreshFileFilter(); };
    controls.stop = &userStop();
    // The walk moves the folder list through the whole tree; the access folder is
    // written once, at its end.
    QString result;
    {
        const AccessRecordHold accessRecord;
        result = vt::FileSelectQuick(controls, word, choice, scope);
    }
    // A stopped walk leaves its progress text behind; the list being built must not
    // be lost to it (nor written into SelectFile.txt on the way out).
    selectFileState().LastWalkStopped = folderWalkState().Stopped;
    if (folderWalkState().Stopped)
        progress.restoreEarlierText();
    return result;
}

void FormSelectFile::RefreshFileFilter()
{
    // The filter is chosen by which frame is showing: the word search first, then the extension
    // search, and otherwise the pattern from the ticked extension boxes.
    if (!FrameByWord->isHidden())
        CommandSerc_Click();
    else if (!FrameExtSerch->isHidden())
        CommandExtSelect_Click();
    else
        MakeExtPattern();
}

} // namespace vt
