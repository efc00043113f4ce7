/*
 * An editor tool window for the current list entry. Each of its nine column buttons either starts
 * a program named in the settings record with the entry's file, or enters an edit mode for the
 * comment, the sound or the MIDI. Entering a mode sets one of three flags and shows a save frame
 * over the column. In that frame the editor button opens the working file, and the run button
 * writes the result back to the entry and reshows it. The run button's back colour doubles as
 * state: it turns red once an editor is opened and is put back when nothing was written. A second
 * frame edits the entry's wait column and saves the list.
 */
#include "apps/FormEdit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "apps/FormEdit2.h"
#include "apps/FormPrint.h"
#include "apps/ProgramLaunch.h"
#include "core/ExtTypeTable.h"
#include "core/FileOps.h"
#include "core/ListModel.h"
#include "core/ListParse.h"
#include "core/ListWriter.h"
#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/MainView.h"
#include "engine/ShowEntry.h"
#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/HostSystem.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "platform/WholeFile.h"
#include "ports/CommentWindowPort.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"

namespace vt {
namespace {

// Layout in twips: one column of nine buttons 810 apart, the print picture below.
constexpr int kColumnLeft = 15;
constexpr int kColumnTop = 15;
constexpr int kButtonWidth = 1800;
constexpr int kButtonHeight = 795;
constexpr int kButtonPitch = 810;
// The print picture sits in the tenth row slot: 15 + 9 × 810 = 7305 twips.
constexpr int kPrinterTop = kColumnTop + 9 * kButtonPitch;
constexpr int kPrinterHeight = 600;
// The client area has a 15-twip margin on both sides, giving a width of 1830 and a height of 7305
// + 600 + 15 = 7920.
constexpr int kClientWidth = kColumnLeft * 2 + kButtonWidth;
constexpr int kClientHeight = kPrinterTop + kPrinterHeight + 15;

// Inside the frames.
constexpr int kInnerLeft = 45;
// That is 1800 − 90 = 1710 twips, leaving a 45-twip margin on each side inside a frame.
constexpr int kInnerWidth = kButtonWidth - 2 * kInnerLeft;
constexpr int kInnerHeight = 375;
// The delay frame starts at row 7, the IE button (15 + 7 × 810 = 5685), and its 1605-twip height
// covers that row and the wait button below it.
constexpr int kDelayTop = kColumnTop + 7 * kButtonPitch;
constexpr int kDelayHeight = 2 * kButtonPitch - 15;


// Shown in yellow in the main view's file-name line while an editor is open on an entry's own
// file.
const QString kUpdateInstruction =
    QStringLiteral("更新するためには、今アプリケーションで開いているファイル名で上書き保存してください。");

// The save frame of each mode, in twips: the frame's height and the tops of the
// delete option, the run button and the exit button inside it.
struct SaveFrameLayout {
    int height;
    int deleteTop;
    int doTop;
    int exitTop;
};
// Comment mode also shows the list-line option at 1110, so its delete option, buttons and frame
// sit lower. In the media layout the delete option takes roughly that option's place.
constexpr SaveFrameLayout kCommentFrame{3045, 1770, 2160, 2580};
constexpr SaveFrameLayout kMediaFrame{2505, 1170, 1620, 2040};

// The handlers treat null as "no entry" and then start the program without a file.
ListEntry* currentEntry()
{
    return listModel().currentEntry();
}

// The entry's main file as the launchers hand it on.
QString mainFile(const ListEntry& entry)
{
    // Blanks are stripped, so a padded column still names the file that is handed on.
    return stripBlanks(entry[0]);
}

// .TXT and .DAT always count as text; other extensions count only when the ext-type table marks
// them TEXT.
bool isTextFile(const QString& path)
{
    if (pathContains(path, QStringLiteral(".TXT")) || pathContains(path, QStringLiteral(".DAT")))
        return true;
    for (const ExtTypeRow& row : ExtType()) {
        // Empty extension rows are skipped, because "." alone would match nearly any path.
        if (row[1] == QStringLiteral("TEXT") && !row[0].isEmpty() && pathContains(path, u'.' + row[0]))
            return true;
    }
    return false;
}

bool containsAny(const QString& path, std::initializer_list<const char*> kinds)
{
    for (const char* kind : kinds) {
        if (pathContains(path, QString::fromLatin1(kind)))
            return true;
    }
    return false;
}

// A program field names a program that can be started: an existing file, or a
// bare name that PATH holds.
bool programFound(const QString& field)
{
    const QString program = TrimFixStr(field);
    if (program.isEmpty())
        return false;
    // A name with no colon and no backslash is searched for in PATH. Anything else must exist
    // exactly as written.
    if (!program.contains(u':') && !program.contains(u'\\'))
        return !findProgramInPath(program).isEmpty();
    return FileExists(program) == True;
}

} // namespace

FormEdit::FormEdit() : Form(QString::fromLatin1(kFormName))
{
    setWindowFlag(Qt::Tool);
    setWindowTitle(QStringLiteral("ｴﾃﾞｨﾀｰ"));
    createControls();
}

// All four working files live in the data folder, and every writer here calls EnsureDataFolder
// before writing one.
QString FormEdit::commentWorkingFile()
{
    return dataFilePath(u"TextTemp.txt");
}

QString FormEdit::soundWorkingFile()
{
    return dataFilePath(u"SoundTemp.wav");
}

QString FormEdit::midiWorkingFile()
{
    return dataFilePath(u"MidiTemp.mid");
}

QString FormEdit::pictureWorkingFile()
{
    return dataFilePath(u"Temp.bmp");
}

void FormEdit::createControls()
{
    // Buttons are placed by row, so row n starts at 15 + n × 810 twips.
    auto columnButton = [this](const char* name, const QString& caption, int row) {
        QPushButton* b = controls::button(this, name, caption);
        moveTwips(b, kColumnLeft, kColumnTop + row * kButtonPitch, kButtonWidth, kButtonHeight);
        return b;
    };
    CommandMsPaint = columnButton("CommandMsPaint", QStringLiteral("画像"), 0);
    CommandNotePad = columnButton("CommandNotePad", QStringLiteral("ｺﾒﾝﾄ"), 1);
    CommandSoundPlayer = columnButton("CommandSoundPlayer", QStringLiteral("ｻｳﾝﾄﾞ"), 2);
    CommandText = columnButton("CommandText", QStringLiteral("ﾃｷｽﾄ"), 3);
    CommandPrismcast = columnButton("CommandPrismcast", QStringLiteral("3DViewer"), 4);
    CommandAVI = columnButton("CommandAVI", QString(), 5);
    CommandMidi = columnButton("CommandMidi", QString(), 6);
    CommandIntExp = columnButton("CommandIntExp", QStringLiteral("IE"), 7);
    CommandWaitTime = columnButton("CommandWaitTime", QStringLiteral("待ち"), 8);
    // The two players and the print hint are known by their pictures.
    CommandAVI->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaPlay));
    CommandMidi->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaVolume));
    PicturePrinter = controls::button(this, "PicturePrinter", QString());
    PicturePrinter->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView));
    PicturePrinter->setFlat(true);
    moveTwips(PicturePrinter, kColumnLeft, kPrinterTop, kButtonWidth, kPrinterHeight);

    // Both frames are built before the click table below, because five of its buttons are created
    // inside them.
    createSaveFrame();
    createDelayFrame();
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    const std::pair<QPushButton*, void (FormEdit::*)()> clicks[] = {
        {CommandMsPaint, &FormEdit::CommandMsPaint_Click},
        {CommandNotePad, &FormEdit::CommandNotePad_Click},
        {CommandSoundPlayer, &FormEdit::CommandSoundPlayer_Click},
        {CommandText, &FormEdit::CommandText_Click},
        {CommandPrismcast, &FormEdit::CommandPrismcast_Click},
        {CommandAVI, &FormEdit::CommandAVI_Click},
        {CommandMidi, &FormEdit::CommandMidi_Click},
        {CommandIntExp, &FormEdit::CommandIntExp_Click},
        {CommandWaitTime, &FormEdit::CommandWaitTime_Click},
        {PicturePrinter, &FormEdit::PicturePrinter_Click},
        {CommandOpenEdit, &FormEdit::CommandOpenEdit_Click},
        {CommandDo, &FormEdit::CommandDo_Click},
        {CommandExit, &FormEdit::CommandExit_Click},
        {CommandAddWait, &FormEdit::CommandAddWait_Click},
        {CommandEndWait, &FormEdit::CommandEndWait_Click},
    };
    // The init-capture copies the member pointer, since before C++20 a structured binding cannot
    // be captured by a lambda.
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
}

void FormEdit::createSaveFrame()
{
    FrameSave = controls::frame(this, "FrameSave", QFrame::Box);
    FrameSave->setAutoFillBackground(true);
    // The frame stays hidden until a mode is entered. showSaveFrame then places it, along with the
    // delete option and both buttons, for that mode.
    FrameSave->hide();
    CommandOpenEdit = controls::button(FrameSave, "CommandOpenEdit", QStringLiteral("ｴﾃﾞｨﾀ-"));
    moveTwips(CommandOpenEdit, kInnerLeft, 210, kInnerWidth, 405);

    auto option = [this](const char* name, const QString& caption) {
        auto* o = new QRadioButton(caption, FrameSave);
        o->setObjectName(QString::fromLatin1(name));
        return o;
    };
    OptionSaveToFile = option("OptionSaveToFile", QStringLiteral("ﾌｧｲﾙにｾｰﾌﾞ"));
    OptionToComLine = option("OptionToComLine", QStringLiteral("ｺﾏﾝﾄﾞﾗｲﾝにｾｰﾌﾞ"));
    OptionDeleate = option("OptionDeleate", QStringLiteral("削除"));
    // Joins the three options into one exclusive choice, with saving to a file as the default.
    auto* group = new QButtonGroup(FrameSave);
    for (QRadioButton* o : {OptionSaveToFile, OptionToComLine, OptionDeleate})
        group->addButton(o);
    OptionSaveToFile->setChecked(true);
    moveTwips(OptionSaveToFile, kInnerLeft, 690, kInnerWidth, kInnerHeight);
    moveTwips(OptionToComLine, kInnerLeft, 1110, kInnerWidth, kInnerHeight);

    CommandDo = controls::button(FrameSave, "CommandDo", QStringLiteral("実行"));
    CommandExit = controls::button(FrameSave, "CommandExit", QStringLiteral("終了"));
    setBackColor(CommandDo, kButtonFace);
}

void FormEdit::createDelayFrame()
{
    FrameAddDelay = controls::frame(this, "FrameAddDelay", QFrame::Box);
    FrameAddDelay->setAutoFillBackground(true);
    FrameAddDelay->hide();
    moveTwips(FrameAddDelay, kColumnLeft, kDelayTop, kButtonWidth, kDelayHeight);
    TextWait = controls::textBox(FrameAddDelay, "TextWait");
    TextWait->setText(QStringLiteral("0"));
    // The box is 360 twips narrower than the frame's inside, leaving room for the 300-wide seconds
    // label on its right.
    moveTwips(TextWait, kInnerLeft, 120, kInnerWidth - 360, kInnerHeight);
    LabelSeconds = controls::label(FrameAddDelay, "LabelSeconds", QStringLiteral("秒"));
    moveTwips(LabelSeconds, kInnerLeft + kInnerWidth - 300, 120, 300, kInnerHeight);
    CommandAddWait = controls::button(FrameAddDelay, "CommandAddWait", QStringLiteral("追加"));
    moveTwips(CommandAddWait, kInnerLeft, 600, kInnerWidth, 405);
    CommandEndWait = controls::button(FrameAddDelay, "CommandEndWait", QStringLiteral("終了"));
    moveTwips(CommandEndWait, kInnerLeft, 1080, kInnerWidth, 405);
    setBackColor(CommandAddWait, kButtonFace);
}

void FormEdit::Form_Unload(int& cancel)
{
    // Cancel is never set, so unloading always goes ahead; the main window, if loaded, is brought
    // to the front.
    Q_UNUSED(cancel);
    if (MainWindowPort* main = portIfLoaded<MainWindowPort>()) {
        QWidget* window = main->widget();
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void FormEdit::hidePanels()
{
    FrameAddDelay->hide();
    FrameSave->hide();
}

// ---- launchers ---------------------------------------------------------------------

void FormEdit::CommandMsPaint_Click()
{
    const QString program = DirecData().PictureDirectry;
    // With an entry, its main file goes to the picture program whatever its type.
    if (const ListEntry* entry = currentEntry()) {
        launchWithFile(program, mainFile(*entry));
        return;
    }
    // Without an entry the picture shown, with what is drawn on it, goes to the
    // picture editor.
    MainView* main = mainView();
    // The main view's second picture must be visible and hold an image; otherwise the picture
    // program starts without a file.
    if (main && !main->picture2()->isHidden() && !main->picture2()->image().isNull()) {
        EnsureDataFolder();
        const QString file = pictureWorkingFile();
        // If the BMP save fails, control falls through to starting the program without a file.
        if (main->picture2()->image().save(toHostPath(file), "BMP")) {
            WaitFileMade(file);
            launchWithFile(program, file);
            return;
        }
    }
    launchWithFile(program, QString());
}

void FormEdit::CommandText_Click()
{
    const ListEntry* entry = currentEntry();
    // A non-text main file opens the text program without a file.
    const bool text = entry && isTextFile(mainFile(*entry));
    launchWithFile(DirecData().TextDirectry, text ? mainFile(*entry) : QString());
}

void FormEdit::CommandPrismcast_Click()
{
    const ListEntry* entry = currentEntry();
    if (!entry) {
        launchWithFile(DirecData().PrismcastDirectry, QString());
        return;
    }
    const QString file = mainFile(*entry);
    // With an entry whose main file is neither .WRL nor .NFF, nothing is launched at all.
    if (pathContains(file, QStringLiteral(".WRL")))
        launchWithFile(DirecData().WrlDirectry, file);
    else if (pathContains(file, QStringLiteral(".NFF")))
        launchWithFile(DirecData().PrismcastDirectry, file);
}

void FormEdit::CommandAVI_Click()
{
    const ListEntry* entry = currentEntry();
    // .DAT counts as animation here even though isTextFile also counts it as text.
    const bool animation = entry && containsAny(mainFile(*entry), {".AVI", ".DAT"});
    launchWithFile(DirecData().AnimationDirectry, animation ? mainFile(*entry) : QString());
}

void FormEdit::CommandIntExp_Click()
{
    const ListEntry* entry = currentEntry();
    const bool web = entry && containsAny(mainFile(*entry), {".HTM", ".HTML", ".CO", ".XV3", ".MOV"});
    launchWithFile(DirecData().IntExpDirectry, web ? mainFile(*entry) : QString());
}

// ---- edit modes --------------------------------------------------------------------

void FormEdit::setMode(Mode mode)
{
    // Exactly one flag is set per mode, and the editor and run buttons branch on these flags.
    CommentMode = mode == Mode::Comment;
    SoundMode = mode == Mode::Sound;
    MidiMode = mode == Mode::Midi;
}

void FormEdit::showSaveFrame(Mode mode)
{
    // The frame's top is the y of the listed button. For comment mode this is row 2, at about 15 +
    // 2 × 810 = 1635 twips, so the 3045-high frame reaches about 4680. Pixel rounding can shift
    // these values slightly.
    const bool comment = mode == Mode::Comment;
    const SaveFrameLayout& layout = comment ? kCommentFrame : kMediaFrame;
    // The frame covers the column from the row below the pressed mode button.
    const QPushButton* below = mode == Mode::Comment ? CommandSoundPlayer
                               : mode == Mode::Sound ? CommandText
                                                     : CommandNotePad;
    moveTwips(FrameSave, kColumnLeft, pixelsToTwips(below->y()), kButtonWidth, layout.height);
    // The list-line option only appears in comment mode; saveChoice also ignores it outside that
    // mode.
    OptionToComLine->setVisible(comment);
    moveTwips(OptionDeleate, kInnerLeft, layout.deleteTop, kInnerWidth, kInnerHeight);
    moveTwips(CommandDo, kInnerLeft, layout.doTop, kInnerWidth, 405);
    moveTwips(CommandExit, kInnerLeft, layout.exitTop, kInnerWidth, 405);
    FrameSave->show();
    FrameSave->raise();
}

void FormEdit::CommandNotePad_Click()
{
    const ListEntry* entry = currentEntry();
    if (!entry) {
        launchWithFile(DirecData().CommentDirectry, QString());
        return;
    }
    setBackColor(CommandDo, kButtonFace);
    EnsureDataFolder();
    setMode(Mode::Comment);
    // Resets the working file to a bare marker line. prepareComment overwrites it when the comment
    // is blank or inline, so the line stays only when the comment names a file of its own.
    writeCommentWorkingFile(commentWorkingFile(), QStringLiteral(">>>>>\r\n"));
    prepareComment((*entry)[3]);
    showEntryPath();
    showSaveFrame(Mode::Comment);
}

void FormEdit::CommandSoundPlayer_Click()
{
    if (!currentEntry()) {
        launchWithFile(DirecData().SoundDirectry, QString());
        return;
    }
    setBackColor(CommandDo, kButtonFace);
    EnsureDataFolder();
    // Every entry into sound mode starts the working file over as an empty wave.
    writeWholeFile(soundWorkingFile(), emptyWaveFile());
    setMode(Mode::Sound);
    showSaveFrame(Mode::Sound);
}

void FormEdit::CommandMidi_Click()
{
    // Unlike sound mode, the run button's colour is reset even when there is no entry.
    setBackColor(CommandDo, kButtonFace);
    if (!currentEntry()) {
        launchWithFile(DirecData().MidiDirectry, QString());
        return;
    }
    // A working MIDI file left from an earlier edit is removed when the mode is entered.
    if (FileExists(midiWorkingFile()) == True)
        KillFileChecked(midiWorkingFile());
    setMode(Mode::Midi);
    showSaveFrame(Mode::Midi);
}

// ---- the save frame ----------------------------------------------------------------

void FormEdit::showInstruction(const QString& text)
{
    if (MainView* main = mainView()) {
        main->setFileNameColour(kYellow);
        main->setFileNameText(text);
    }
}

void FormEdit::showEntryPath()
{
    if (MainView* main = mainView()) {
        main->setFileNameColour(kGrey);
        main->setFileNameText(listModel().currentColumn(0));
    }
}

// Returns true once the user agrees and the chooser has run. The field is not checked again, so
// the editor starts with whatever the chooser left in it.
bool FormEdit::programReachable(QString& field, const QString& question, void (*choose)())
{
    if (programFound(field))
        return true;
    if (!messages().askYesNo(question))
        return false;
    choose();
    return true;
}

void FormEdit::CommandOpenEdit_Click()
{
    // The colour turns red before the program check, so it stays red even when the user declines.
    setBackColor(CommandDo, kRed);
    SettingsRecord& record = DirecData();
    if (CommentMode) {
        // A captureless lambda converts to the plain function pointer that programReachable takes.
        if (programReachable(record.CommentDirectry,
                             QStringLiteral("プログラムがNotepadへ到達できません。今再設定しますか？"),
                             [] { forms().get<FormEdit2>().CommandCommentDirectry_Click(); }))
            openComment();
    } else if (SoundMode) {
        if (programReachable(record.SoundDirectry,
                             QStringLiteral("プログラムがSoundPlayerへ到達できません。今再設定しますか？"),
                             [] { forms().get<FormEdit2>().CommandSoundDirectry_Click(); }))
            openSound();
    } else if (MidiMode) {
        if (programReachable(record.MidiDirectry,
                             QStringLiteral("プログラムがMediaPlayer2へ到達できません。今再設定しますか？"),
                             [] { forms().get<FormEdit2>().CommandMidiDirectry_Click(); }))
            openMidi();
    }
}

void FormEdit::openComment()
{
    const ListEntry* entry = currentEntry();
    if (!entry)
        return;
    // prepareComment runs again so the caption and working file reflect the entry as it is now.
    showInstruction(kUpdateInstruction);
    prepareComment((*entry)[3]);
    // An inline or new comment is edited in the working file; otherwise the comment column names
    // the file to open.
    launchWithFile(DirecData().CommentDirectry,
                   InlineCommentEdited ? commentWorkingFile() : stripBlanks((*entry)[3]));
}

void FormEdit::prepareComment(const QString& comment)
{
    // A new comment starts from the template in the working file only: the entry
    // keeps no comment until one is written back.
    InlineCommentEdited = stripBlanks(comment).isEmpty() || isInlineComment(comment);
    if (InlineCommentEdited) {
        const bool fresh = stripBlanks(comment).isEmpty();
        writeCommentWorkingFile(commentWorkingFile(), fresh ? commentTemplate() : comment);
        // The template's first line follows its marker after a blank.
        port<CommentWindowPort>().setCaption(fresh ? commentTemplate().mid(commentMarker().size() + 1)
                                                   : inlineCommentText(comment));
    } else {
        // A comment kept in its own file shows that file's text, or nothing if the file is
        // missing.
        port<CommentWindowPort>().setCaption(FileExists(comment) == True ? ReadTextFile(comment) : QString());
    }
}

void FormEdit::openSound()
{
    const ListEntry* entry = currentEntry();
    if (!entry)
        return;
    showInstruction(kUpdateInstruction);
    QString file;
    // Column 0 is tried first, then column 1; the working file is used only when neither names a
    // .WAV.
    if (pathContains((*entry)[0], QStringLiteral(".WAV"))) {
        file = stripBlanks((*entry)[0]);
    } else if (pathContains((*entry)[1], QStringLiteral(".WAV"))) {
        file = stripBlanks((*entry)[1]);
    } else {
        file = soundWorkingFile();
        // The last write-back took the working file: a new recording starts empty.
        if (FileExists(file) != True) {
            EnsureDataFolder();
            writeWholeFile(file, emptyWaveFile());
        }
    }
    launchWithFile(DirecData().SoundDirectry, file);
}

void FormEdit::openMidi()
{
    const ListEntry* entry = currentEntry();
    if (!entry)
        return;
    // Columns 0 and 1 are tried in that order; the first that names a .MID is opened in place.
    for (int column : {0, 1}) {
        if (pathContains((*entry)[column], QStringLiteral(".MID"))) {
            showInstruction(kUpdateInstruction);
            launchWithFile(DirecData().MidiDirectry, stripBlanks((*entry)[column]));
            return;
        }
    }
    // No MIDI file yet: the instruction names the working file the user must save over.
    showInstruction(QStringLiteral("更新するためには、") + midiWorkingFile() +
                    QStringLiteral("として上書き保存してください。"));
    EnsureDataFolder();
    // A two-byte placeholder is written and the player starts empty; the user's save replaces the
    // placeholder.
    writeWholeFile(midiWorkingFile(), QByteArrayLiteral("\r\n"));
    launchWithFile(DirecData().MidiDirectry, QString());
}

SaveChoice FormEdit::saveChoice() const
{
    // Delete wins over both other options.
    if (OptionDeleate->isChecked())
        return SaveChoice::Delete;
    // Left selected from comment mode, the list-line option saves sound and MIDI as
    // files.
    if (OptionToComLine->isChecked() && CommentMode)
        return SaveChoice::ToListLine;
    return SaveChoice::ToFile;
}

void FormEdit::CommandDo_Click()
{
    // The colour is kept before the reset, so it can be put back if the write-back changes
    // nothing.
    const std::uint32_t pending = backColor(CommandDo);
    setBackColor(CommandDo, kButtonFace);
    ListEntry* entry = currentEntry();
    // Without an entry or a mode, the colour is still reset to button face.
    if (!entry || !(CommentMode || SoundMode || MidiMode))
        return;
    const SaveChoice choice = saveChoice();
    WriteBackResult result;
    if (CommentMode)
        result = writeBackComment(*entry, choice, InlineCommentEdited, commentWorkingFile());
    else if (SoundMode)
        result = writeBackMedia(*entry, choice, EditedMedia::Sound, soundWorkingFile());
    else
        result = writeBackMedia(*entry, choice, EditedMedia::Midi, midiWorkingFile());
    if (result == WriteBackResult::Unchanged) {
        // Nothing was written: the result is still pending.
        setBackColor(CommandDo, pending);
        return;
    }
    // After any write, the file-name line shows the entry's path again and TakeMainAction runs on
    // the current row.
    showEntryPath();
    TakeMainAction(listModel().currentIndex());
}

void FormEdit::CommandExit_Click()
{
    setBackColor(CommandDo, kButtonFace);
    // The mode flags stay set; the next mode button resets them through setMode.
    FrameSave->hide();
    showEntryPath();
}

// ---- the delay frame ---------------------------------------------------------------

void FormEdit::CommandWaitTime_Click()
{
    const ListEntry* entry = currentEntry();
    // The wait frame opens only for an entry whose main file column is not blank.
    if (!entry || stripBlanks((*entry)[0]).isEmpty())
        return;
    // The box is filled from the entry's wait column, column 2.
    TextWait->setText(delayBoxFromColumn((*entry)[2]));
    FrameAddDelay->show();
    FrameAddDelay->raise();
}

void FormEdit::CommandAddWait_Click()
{
    ListEntry* entry = currentEntry();
    if (!entry)
        return;
    // A yellow flash on the add button, ended after WaitTime(300), marks the save.
    setBackColor(CommandAddWait, kYellow);
    (*entry)[2] = delayColumnFromBox(TextWait->text());
    // The whole list, with the new wait, is written to the shared temp list file.
    ArrayToFile(listModel(), shared().TempListFile);
    BeepLong();
    WaitTime(300);
    setBackColor(CommandAddWait, kButtonFace);
}

void FormEdit::CommandEndWait_Click()
{
    FrameAddDelay->hide();
}

// ---- the print hint ----------------------------------------------------------------

void FormEdit::PicturePrinter_Click()
{
    FormPrint& hint = forms().get<FormPrint>();
    MainWindowPort* main = portIfLoaded<MainWindowPort>();
    hint.showOwned(main ? main->widget() : nullptr);
    const QRect here = frameGeometry();
    const QRect outer = hint.frameGeometry();
    // The hint's left edge is placed one editor-width left of the editor, with the bottoms
    // aligned. For example, an editor at x 500 and width 130 puts the hint at x 370. The hint's
    // own width is not taken into account.
    hint.move(here.left() - here.width(), here.top() + here.height() - outer.height());
}

} // namespace vt
