/*
 * Edits one of two setting files as plain text in a window: the flags in the shared WordSetState
 * pick the file each time a button acts, Form_Load fills the box from it, CommandDo writes the box
 * back and refreshes the extension boxes or the search, and CommandReset deletes the file and
 * shows it again. The selection window is reached only when loaded, so every step also works with
 * it closed.
 */
#include "fileselect/FormWordSet.h"

#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/ExtTypeTable.h"
#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/TextFiles.h"
#include "corewindows/SettingsFileEditor.h"
#include "fileselect/FilePatterns.h"
#include "fileselect/FormSelectFile.h"
#include "platform/Controls.h"
#include "platform/ProgramStates.h"
#include "platform/Values.h"

namespace vt {
namespace {


// The file being edited; "" when neither flag is set.
QString editedPath()
{
    const WordSetState& state = wordSetState();
    // The extension-table flag is tested first, so when both flags are set the extension table is
    // the file edited.
    if (state.WordSetExtType)
        return extTypePath();
    if (state.WordSetSerchWord)
        return searchWordListPath();
    return {};
}

} // namespace

WordSetState& wordSetState()
{
    return programStates().get<WordSetState>();
}

FormWordSet::FormWordSet() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("設定"));
    moveTwips(this, 0, 0, 7200, 7800);
    const SettingsFileEditorControls c = createSettingsFileEditor(this, 120, 120, 6960, 6600, 6840);
    Text1 = c.text;
    Frame2 = c.frame;
    CommandDo = c.set;
    CommandReset = c.reset;
    CommandExit = c.exit;
    CommandDo->setObjectName(QStringLiteral("CommandDo"));
    CommandReset->setObjectName(QStringLiteral("CommandReset"));
    CommandExit->setObjectName(QStringLiteral("CommandExit"));
    setBackColor(Text1, kSoftBlue);
    Frame2->setAutoFillBackground(true);
    setBackColor(Frame2, kLightGrey);
    setBackColor(CommandDo, kLightGreen);
    setBackColor(CommandReset, kMagenta);
    setBackColor(CommandExit, kLightGrey);
    connect(CommandDo, &QPushButton::clicked, this, [this] { CommandDo_Click(); });
    connect(CommandReset, &QPushButton::clicked, this, [this] { CommandReset_Click(); });
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
}

void FormWordSet::Form_Load()
{
    SettingsRecord& record = DirecData();
    // The trimmed font fields are stored back into the shared settings record, not only used here.
    record.EditTextFontName = TrimFixStr(record.EditTextFontName);
    record.EditTextFontSize = TrimFixStr(record.EditTextFontSize);
    applyFontTexts(Text1, record.EditTextFontName, record.EditTextFontSize);
    move(0, 0);
    Text1->clear();
    const QString path = editedPath();
    // A missing file shows as an empty text.
    if (!path.isEmpty() && FileExists(path) == True)
        setCrLfText(Text1, ReadTextFile(path));
}

void FormWordSet::CommandDo_Click()
{
    const QString path = editedPath();
    if (path.isEmpty())
        return;
    // A failed write puts the button back to its ready colour, and nothing is applied.
    markSaving(CommandDo);
    if (!WriteTextFile(crLfText(Text1), path)) {
        reportWriteFailed(path);
        setBackColor(CommandDo, kLightGreen);
        return;
    }
    FormSelectFile* select = forms().ifLoaded<FormSelectFile>();
    if (wordSetState().WordSetExtType) {
        const ExtTypeReadResult read = readExtTypeFile(path, ExtType());
        if (select) {
            // Only the rows the read filled relabel their boxes, each with the first column of its
            // table row; a row count of 0 relabels none.
            for (int i = 0; i < read.rowsFilled; ++i)
                select->Check1[static_cast<std::size_t>(i)]->setText(ExtType()[static_cast<std::size_t>(i)][0]);
        }
        // Too many comment lines end the read early: the rows not reached keep their
        // values and the button stays yellow, so the user sees the table is not whole.
        if (read.stopped)
            return;
    } else if (select) {
        // The search is run again so that the selection window filters by the saved word list.
        select->CommandSerch_Click();
    }
    markSaved(CommandDo);
}

void FormWordSet::CommandReset_Click()
{
    const QString path = editedPath();
    if (path.isEmpty())
        return;
    // The deletion is skipped when no file is there, so Reset also works after an earlier Reset.
    if (FileExists(path) == True)
        KillFileChecked(path);
    if (wordSetState().WordSetExtType) {
        PutExtTypeToArray();
    } else if (FormSelectFile* select = forms().ifLoaded<FormSelectFile>()) {
        // With the selection window loaded, its search alone handles the missing list; otherwise
        // the default text is written only if the file is still absent.
        select->CommandSerch_Click();
    } else if (FileExists(path) != True) {
        WriteTextFile(defaultSearchWordText(), path);
    }
    // Reloading shows whatever file now stands there, or an empty box.
    Form_Load();
}

void FormWordSet::CommandExit_Click()
{
    // The word window is unloaded before the selection window is shown again.
    forms().unload<FormWordSet>();
    if (FormSelectFile* select = forms().ifLoaded<FormSelectFile>())
        select->showOwned(nullptr);
}

} // namespace vt
