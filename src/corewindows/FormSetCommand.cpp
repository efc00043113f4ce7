/*
 * Shows the command list file whole in the shared settings-file editor and saves it back whole.
 * The set button writes the file, then refreshes the list editor once for each vocabulary. The
 * reset button writes the default list and then goes through set. The exit button returns to the
 * list editor.
 */
#include "corewindows/FormSetCommand.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/CommandVocabulary.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "corewindows/SettingsFileEditor.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/Controls.h"
#include "platform/FormRegistry.h"
#include "ports/ListEditorPort.h"
#include "ports/Ports.h"

namespace vt {
FormSetCommand::FormSetCommand() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("ｺﾏﾝﾄﾞ 設定"));
    moveTwips(this, 0, 0, 7200, 7800);
    const SettingsFileEditorControls c = createSettingsFileEditor(this, 120, 120, 6960, 6600, 6840);
    Text1 = c.text;
    Frame2 = c.frame;
    CommandDo = c.set;
    CommandInitialSet = c.reset;
    CommandExit = c.exit;
    connect(CommandDo, &QPushButton::clicked, this, [this] { CommandDo_Click(); });
    connect(CommandInitialSet, &QPushButton::clicked, this, [this] { CommandInitialSet_Click(); });
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
}

void FormSetCommand::Form_Load()
{
    applyFontTexts(Text1, TrimFixStr(DirecData().EditTextFontName), TrimFixStr(DirecData().EditTextFontSize));
    move(0, 0);
    setCrLfText(Text1, ReadTextFile(commandListPath()));
}

void FormSetCommand::CommandDo_Click()
{
    markSaving(CommandDo);
    WriteTextFile(crLfText(Text1), commandListPath());
    // The list editor is updated after each vocabulary is chosen, so the English and the Japanese
    // command words are both rebuilt from the file just written.
    SetCommandWords(QStringLiteral("EG"));
    port<ListEditorPort>().CommandUpdate_Click();
    SetCommandWords(QStringLiteral("JP"));
    port<ListEditorPort>().CommandUpdate_Click();
    markSaved(CommandDo);
}

void FormSetCommand::CommandInitialSet_Click()
{
    // The box is refilled from the file just written, not from the default text, so it shows what
    // is on disk. CommandDo_Click then saves that text again and refreshes the commands.
    WriteTextFile(defaultCommandListText(), commandListPath());
    Text1->clear();
    WaitTime(100);
    setCrLfText(Text1, ReadTextFile(commandListPath()));
    CommandDo_Click();
}

void FormSetCommand::CommandExit_Click()
{
    forms().unload(QString::fromLatin1(kFormName));
    port<ListEditorPort>().bringToFront();
}

} // namespace vt
