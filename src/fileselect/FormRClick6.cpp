/*
 * Builds a small tool window with three stacked buttons in a frame: delete, close and rename.
 * Delete and rename act on the file chosen in the file-operations window's list. chosenFile reads
 * that window only while it is loaded and its folder path holds a drive colon. Each action turns
 * its button green and does the work. flash then beeps, waits, restores the button's colour and
 * refreshes the list so the same or the renamed file stays chosen. A press that finds no chosen
 * file does nothing.
 */
#include "fileselect/FormRClick6.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QStyle>

#include "core/BatchFileOps.h"
#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/TextFiles.h"
#include "fileselect/FormFileOption.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {


// Each button spans the frame's full 800-twip width and is 315 twips tall, so the tops 0, 315 and
// 630 stack the three buttons with no gap.
QPushButton* menuButton(QWidget* parent, const char* name, const QString& caption, int top)
{
    auto* b = placedControl<QPushButton>(parent, name, caption, 0, top, 800, 315);
    setBackColor(b, kPaleBlue);
    return b;
}

} // namespace

FormRClick6::FormRClick6() : Form(QString::fromLatin1(kFormName))
{
    setWindowFlag(Qt::Tool);
    resize(twipsToPixels(840), twipsToPixels(1020));
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // The frame's 960-twip height holds the three 315-twip buttons (945 twips) inside the 840 x
    // 1020 twip window.
    moveTwips(Frame2, 20, 30, 800, 960);
    CommandDeleat = menuButton(Frame2, "CommandDeleat", QStringLiteral("削除"), 0);
    CommandClose = menuButton(Frame2, "CommandClose", QString(), 315);
    CommandClose->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
    CommandRename = menuButton(Frame2, "CommandRename", QStringLiteral("Rename"), 630);
    connect(CommandDeleat, &QPushButton::clicked, this, [this] { CommandDeleat_Click(); });
    connect(CommandClose, &QPushButton::clicked, this, [this] { CommandClose_Click(); });
    connect(CommandRename, &QPushButton::clicked, this, [this] { CommandRename_Click(); });
}

QString FormRClick6::chosenFile() const
{
    // Returns an empty name when the operations window is not loaded or its folder path has no
    // ':'; only then is the list's chosen name read.
    const FormFileOption* operations = forms().ifLoaded<FormFileOption>();
    if (!operations || !operations->Dir1->path().contains(u':'))
        return {};
    return operations->File1->fileName();
}

void FormRClick6::refreshFileList(const QString& keep)
{
    FormFileOption* operations = forms().ifLoaded<FormFileOption>();
    if (!operations)
        return;
    // Refreshing comes first, so a deleted file has already left the list and a renamed one shows
    // under its new name before `keep` is searched for as a whole name.
    operations->File1->refresh();
    // The file stays chosen while it is there, so the next press acts on it again.
    const auto found = operations->File1->findItems(keep, Qt::MatchExactly);
    if (!found.isEmpty())
        operations->File1->setCurrentItem(found.first());
}

void FormRClick6::flash(QPushButton* button, const QString& keep)
{
    Beep();
    // The guard turns null if the window is destroyed during the 300 wait, so nothing of it is
    // touched afterwards.
    const QPointer<FormRClick6> self(this);
    WaitTime(300);
    if (!self)
        return;
    setBackColor(button, kPaleBlue);
    refreshFileList(keep);
}

void FormRClick6::CommandDeleat_Click()
{
    const QString name = chosenFile();
    if (name.isEmpty())
        return;
    // chosenFile returned a name only because this window was loaded, and nothing runs in between,
    // so `operations` is used without a null check.
    const FormFileOption* operations = forms().ifLoaded<FormFileOption>();
    setBackColor(CommandDeleat, kGreen);
    // The one file named in the list, never a folder; a read-only file is deleted
    // only after its own question.
    KillFileChecked(operations->fileListPath(name));
    // When the delete was declined or failed, the file is still listed and stays chosen for the
    // next press.
    flash(CommandDeleat, name);
}

void FormRClick6::CommandRename_Click()
{
    const QString name = chosenFile();
    if (name.isEmpty())
        return;
    // The input box can let the window close while it waits, so the guard is checked before
    // anything else.
    const QPointer<FormRClick6> self(this);
    const std::optional<QString> answer = messages().input(QStringLiteral("新ファイル名を入力してください"));
    // A cancelled box (no value) or an empty name ends the press without any change.
    if (!self || !answer || answer->isEmpty())
        return;
    const FormFileOption* operations = forms().ifLoaded<FormFileOption>();
    if (!operations)
        return;
    setBackColor(CommandRename, kGreen);
    const RenameOutcome outcome = renameInFolder(operations->Dir1->path(), name, *answer);
    // A message from the outcome is shown, and the list is refreshed with the old name kept
    // chosen; with no message, flash keeps the new name chosen instead.
    if (const QString message = renameOutcomeMessage(outcome); !message.isEmpty()) {
        messages().message(message, QString(), true);
        // The message box can also outlive the window, hence the second check.
        if (!self)
            return;
        setBackColor(CommandRename, kPaleBlue);
        refreshFileList(name);
        return;
    }
    flash(CommandRename, *answer);
}

void FormRClick6::CommandClose_Click()
{
    forms().unload<FormRClick6>();
}

} // namespace vt
