// The selection window's list files (open and save), the lock of the dialogs' start
// folder, the file manager and the buttons that open other windows.

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include "apps/FormEdit2.h"
#include "apps/FormSetFontAndColor.h"
#include "core/CommandVocabulary.h"
#include "core/FileOps.h"
#include "core/ListEditorTable.h"
#include "core/ListReader.h"
#include "core/PathText.h"
#include "core/PlaceholderDrives.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/CleareDisp.h"
#include "fileselect/AccessLock.h"
#include "fileselect/EditorListText.h"
#include "fileselect/FormReplaceEdit.h"
#include "fileselect/FormWordSet.h"
#include "fileselect/FormSelectFile.h"
#include "listeditor/FormEditText.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"
#include "ports/FileWindowsMainPort.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"

namespace vt {
namespace {

const QString kListFilter = QStringLiteral("(*.lst)|*.lst|(*.*)|*.*");
// More entries than the list table can take.
constexpr qsizetype kMaxListLines = 32763;
constexpr int kListWidthStep = 3735;

bool holdsEnglishBlocks(const QString& text)
{
    for (const char* keyword : {"@WITH", "@DELAY", "@COMMENT", "@FILECOMMENT", "@OPTION"}) {
        if (text.contains(QString::fromLatin1(keyword)))
            return true;
    }
    return false;
}

} // namespace

QString FormSelectFile::dialogStartName()
{
    SettingsRecord& record = DirecData();
    record.LastListFile = TrimCrLfNull(record.LastListFile);
    if (FileExists(record.LastListFile) == True)
        return record.LastListFile;
    const QString folder = CheckDirectryLock->isChecked() ? accessLockDir() : accessDir();
    return FixDoubleYen(folder + QStringLiteral("\\*.lst"));
}

void FormSelectFile::recordAccessDir(const QString& chosen)
{
    recordAccessFolder(folderOfChosenFile(chosen));
}

void FormSelectFile::CommandOpenf_Click()
{
    const QString chosen = dialogs().openFile(this, QString(), dialogStartName(), kListFilter);
    if (chosen.isEmpty())
        return;
    noteProgramDrive();
    const QString working = workingListPath();
    CopyFileSpec(chosen + u',' + working);
    setCurrentListFile(chosen);
    const qsizetype n = NormalizeListFile(working);
    if (n > kMaxListLines) {
        // The text's own blank, then the count with the blank of its sign's place.
        messages().message(QStringLiteral("選択したファイル数は ") + signedNumberText(n)
                               + QStringLiteral("個で、32763個を超えているため正常に機能しません。"),
                           QString(), true);
        return;
    }
    recordAccessDir(chosen);
    WaitTime(100);

    // The list's own words decide the language of the command words, in the list
    // editor too: ticking or clearing its box converts its table.
    const bool english = holdsEnglishBlocks(ReadTextFile(chosen));
    SetCommandWords(english ? QStringLiteral("EG") : QStringLiteral("JP"));
    FormEditText& editor = forms().get<FormEditText>();
    editor.CheckEnglishCommand->setChecked(english);
    editor.fillCommandList();
    editor.ComboCommandList->setCurrentIndex(0);

    // The line end is added in place: a long list's text is not copied for it.
    QString listText = ReadTextFile(working);
    listText += QStringLiteral("\r\n");
    setCrLfText(Text1, listText);
    WaitTime(100);
    // The editor's table belonged to the list text this one replaces.
    listEditor().clear();
    shared().EditorTextMode = false;
    Text1->moveCursor(QTextCursor::Start);
}

void FormSelectFile::CommandSaveFile_Click()
{
    SharedState& s = shared();
    if (crLfTextIsBlank(Text1)) {
        messages().message(QStringLiteral("対象となるファイルが選択されていません"), QString(), true);
        return;
    }
    // While the list editor shows its aligned view, the list written is the editor
    // table's standard text, never the view.
    const bool editorView = shared().EditorTextMode;
    std::optional<QString> listText = listTextAsList(*this);
    if (!listText) {
        messages().message(editorViewNotAListMessage(), QString(), true);
        return;
    }
    const QString chosen = dialogs().saveFile(this, QString(), dialogStartName(), kListFilter);
    if (chosen.isEmpty())
        return;
    recordAccessDir(chosen);
    // The list editor ends its view: the table goes back into the box as list text,
    // the standard text made above (the dialog lets nothing change the table).
    if (FormEditText* editor = forms().ifLoaded<FormEditText>(); editor && shared().EditorTextMode) {
        editor->CommandStanderdText_Click(editorView ? listText : std::nullopt);
        WaitTime(300);
    }

    const QString text = std::move(*listText).trimmed();
    // A name outside CP932 cannot be written in the list's usual code page; the list
    // is then kept whole as UTF-8, which other programs may not read.
    if (!textcodec::fitsCp932(text))
        messages().message(QStringLiteral("リストにCP932で表せない文字があるため、UTF-8で保存します。"), QString(), true);
    if (!WriteTextFile(text, chosen)) {
        messages().message(QStringLiteral("リストファイルを保存できませんでした。\r\n") + chosen, QString(), true);
        return;
    }

    FileWindowsMainPort* main = portIfLoaded<FileWindowsMainPort>();
    if (!main || !main->quickWorkTicked())
        return;
    SaveLockInfo();
    forms().unload<FormSelectFile>();
    main->widget()->show();
    CleareDisp(QString());
    main->openList(chosen);
    Q_UNUSED(s);
}

void FormSelectFile::CommandDirectrySet_Click()
{
    const QString candidate = File1->path();
    if (!messages().askYesNo(QStringLiteral("今選択されているディレクトリーを優先して開くようにしますか？\r\n今のディレクトリーは ")
                                 + candidate + QStringLiteral(" です。"),
                             QString(), true))
        return;
    setAccessLockDir(candidate);
    setBackColor(CommandDirectrySet, 0xFF00);
    writeAccessLock(candidate, CheckDirectryLock->isChecked());
    Beep();
    WaitTime(300);
    setBackColor(CommandDirectrySet, kGrey);
}

void FormSelectFile::SaveLockInfo()
{
    writeAccessLock(accessLockDir(), CheckDirectryLock->isChecked());
}

void FormSelectFile::CommandExit_Click()
{
    SaveLockInfo();
    forms().unload<FormSelectFile>();
    if (MainWindowPort* main = portIfLoaded<MainWindowPort>())
        main->widget()->show();
}

void FormSelectFile::CommandExploler_Click()
{
    // The desktop's folder opener shows the folder in the user's file manager; the
    // folder is one argument, never a command line. A failure is not reported.
    services().launcher->start(QStringLiteral("xdg-open"), {toHostPath(File1->path())});
}

void FormSelectFile::CommandLeft_Click()
{
    const int width = static_cast<int>(File1->width() * kTwipsPerPixel);
    const int narrower = std::max(kListWidthStep, width - kListWidthStep);
    File1->resize(twipsToPixels(narrower), File1->height());
}

void FormSelectFile::CommandRight_Click()
{
    const int width = static_cast<int>(File1->width() * kTwipsPerPixel);
    const int widest = static_cast<int>((this->width() - File1->x()) * kTwipsPerPixel);
    const int wider = std::min(widest, width + kListWidthStep);
    File1->resize(twipsToPixels(wider), File1->height());
    File1->raise();
}

void FormSelectFile::CommandEditor_Click()
{
    FormEdit2& panel = forms().get<FormEdit2>();
    // Placed before it is shown, so that the window manager puts its title bar, not
    // the buttons below it, at the selection window's top.
    panel.move(x() + Label1->x() - panel.width(), y());
    panel.showOwned(this);
}

void FormSelectFile::unloadOwnedPanel()
{
    // The panel goes with the window that opened it, as an owned window goes with
    // its owner: it is never left over the main window.
    const FormEdit2* panel = forms().ifLoaded<FormEdit2>();
    if (panel && panel->windowHandle() && windowHandle() && panel->windowHandle()->transientParent() == windowHandle())
        forms().unload<FormEdit2>();
}

void FormSelectFile::CommandReplaceEditor_Click()
{
    replaceEditState().ReplaceEditOpen = true;
    forms().get<FormReplaceEdit>().showOwned(this);
}

namespace {

// Shows the table editor on the chosen file. An editor already open on the other
// file shows the chosen one instead, so that its save cannot write one file's text
// into the other.
void showWordSet(FormSelectFile& owner, bool extensionTable)
{
    WordSetState& state = wordSetState();
    const bool changed = state.WordSetExtType != extensionTable;
    state.WordSetExtType = extensionTable;
    state.WordSetSerchWord = !extensionTable;
    const bool wasLoaded = forms().ifLoaded<FormWordSet>() != nullptr;
    FormWordSet& editor = forms().get<FormWordSet>();
    if (wasLoaded && changed)
        editor.Form_Load();
    editor.showOwned(&owner);
}

} // namespace

void FormSelectFile::CommandExtSet_Click()
{
    showWordSet(*this, true);
}

void FormSelectFile::CommandWordSet_Click()
{
    showWordSet(*this, false);
}

void FormSelectFile::CommandEditCommand1_Click()
{
    forms().get<FormEditText>().TextConvertToEditorText();
    // The editor's view opens at the largest size.
    selectFileState().ListViewSize = 2;
    Text1_DblClick();
}

void FormSelectFile::CommandSetEditTextFont_Click()
{
    showStyleWindow(StyleKind::EditText);
}

} // namespace vt
