/*
 * Builds the file list's right-click menu as a column of buttons that act on
 * shared().SelectedFileName or on the files the selection window's file list shows. Opening hands
 * the path to openListNow and, when that succeeds, hides the selection window and shows the main
 * window. A single delete or restore goes through deleteWithBackup or restoreLastDeleted and ends
 * in finishSingleFileAction, which reports a failure or refreshes the list and beeps. Delete-all
 * takes the listed names, asks once, then deletes them one at a time, pumping events between files
 * so the stop button can end it.
 */
#include "fileselect/FormRClick3.h"

#include <QFileInfo>
#include <QPushButton>

#include "apps/FormEdit2.h"
#include "core/DeleteRecord.h"
#include "core/FileOps.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "engine/PlayState.h"
#include "fileselect/FormSelectFile.h"
#include "fileselect/ShowListNow.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"

namespace vt {
namespace {

// Buttons are 315 twips high and stacked 330 apart, which leaves a 15-twip gap between them.
constexpr int kButtonLeft = 30;
constexpr int kButtonWidth = 915;
constexpr int kButtonHeight = 315;
constexpr int kButtonStep = 330;

QString joinedPath(const QString& folder, const QString& name)
{
    // Puts exactly one backslash between the two: "C:\" and "a.txt" give "C:\a.txt", "C:\dir" and
    // "a.txt" give "C:\dir\a.txt".
    return folder.endsWith(u'\\') ? folder + name : folder + u'\\' + name;
}

// One file and nothing else: a plain file or a link, never a folder.
bool isSingleFile(const QString& virtualPath)
{
    const QString host = toHostPath(virtualPath);
    // A path that maps to an empty host path counts as no file.
    if (host.isEmpty())
        return false;
    const QFileInfo info(host);
    // A link counts whether or not its target exists; anything else must exist and be a regular
    // file, so folders are never passed to the delete.
    return info.isSymLink() || (info.exists() && info.isFile());
}

// The end of a single delete or restore: a failure is told (where it has words),
// a success shows in the file list with a beep.
void finishSingleFileAction(bool done, const QString& failureMessage)
{
    if (!done) {
        if (!failureMessage.isEmpty())
            messages().message(failureMessage);
        return;
    }
    if (FormSelectFile* select = forms().ifLoaded<FormSelectFile>())
        select->File1->refresh();
    // The beep is left out while auto paging runs.
    if (playState().AutoPagingRunning != True)
        Beep();
}

} // namespace

QString deleteAllQuestion(const QString& folder, int count)
{
    return QStringLiteral("ここにある全てのﾌｧｲﾙが消え復元できません。続けますか？\r\n") + folder
        + QStringLiteral("\r\n削除するﾌｧｲﾙ: ") + QString::number(count) + QStringLiteral("個");
}

FormRClick3::FormRClick3() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QString());
    setWindowFlag(Qt::Tool);
    int top = 30;
    // Each call places one button a step below the last; after seven buttons top is 30 + 7 × 330 =
    // 2340, which becomes the window height, and the width is 30 × 2 + 915 = 975.
    auto next = [&](const char* name, const QString& caption) {
        auto* b = placedControl<QPushButton>(this, name, caption, kButtonLeft, top, kButtonWidth, kButtonHeight);
        top += kButtonStep;
        return b;
    };
    CommandOpen = next("CommandOpen", QStringLiteral("すぐ見る"));
    CommandOpenEdit = next("CommandOpenEdit", QStringLiteral("ｴﾃﾞｨﾀｰ"));
    CommandDel1 = next("CommandDel1", QStringLiteral("一つ削除"));
    CommandRecover = next("CommandRecover", QStringLiteral("一つ復元"));
    CommandDelAll = next("CommandDelAll", QStringLiteral("全部削除"));
    setBackColor(CommandDelAll, kRed);
    CommandRefresh = next("CommandRefresh", QStringLiteral("ﾘﾌﾚｯｼｭ"));
    CommandClose = next("CommandClose", QStringLiteral("×"));
    resize(twipsToPixels(kButtonLeft * 2 + kButtonWidth), twipsToPixels(top));

    connect(CommandOpen, &QPushButton::clicked, this, [this] { CommandOpen_Click(); });
    connect(CommandOpenEdit, &QPushButton::clicked, this, [this] { CommandOpenEdit_Click(); });
    connect(CommandDel1, &QPushButton::clicked, this, [this] { CommandDel1_Click(); });
    connect(CommandDelAll, &QPushButton::clicked, this, [this] { CommandDelAll_Click(); });
    connect(CommandRecover, &QPushButton::clicked, this, [this] { CommandRecover_Click(); });
    connect(CommandRefresh, &QPushButton::clicked, this, [this] { CommandRefresh_Click(); });
    connect(CommandClose, &QPushButton::clicked, this, [this] { CommandClose_Click(); });
}

void FormRClick3::CommandOpen_Click()
{
    const QString path = shared().SelectedFileName.trimmed();
    if (path.isEmpty()) {
        messages().message(QStringLiteral("対象となるファイルが選択されていません"), QString(), true);
        return;
    }
    // When the list cannot be opened, the selection window and this menu stay as they are.
    if (!openListNow(path))
        return;
    if (FormSelectFile* select = forms().ifLoaded<FormSelectFile>())
        select->hide();
    forms().unload<FormRClick3>();
    port<MainWindowPort>().widget()->show();
}

void FormRClick3::CommandOpenEdit_Click()
{
    forms().get<FormEdit2>().showOwned(forms().ifLoaded<FormSelectFile>());
}

void FormRClick3::CommandDel1_Click()
{
    const QString path = shared().SelectedFileName.trimmed();
    if (path.isEmpty())
        return;
    const DeleteResult result = deleteWithBackup(path, ModelFiles::Accept);
    // Only a Deleted outcome counts as success; for any other outcome its message is shown when it
    // has words.
    finishSingleFileAction(result.outcome == DeleteOutcome::Deleted, deleteOutcomeMessage(result.outcome));
}

void FormRClick3::CommandRecover_Click()
{
    if (shared().SelectedFileName.trimmed().isEmpty())
        return;
    const RestoreResult result = restoreLastDeleted();
    // With no delete record there is nothing to restore, and nothing is shown.
    if (result.outcome == RestoreOutcome::NoRecord)
        return;
    // The selected name becomes the path from the record, whether or not the restore succeeded.
    shared().SelectedFileName = result.deletedPath;
    finishSingleFileAction(result.outcome == RestoreOutcome::Restored, restoreOutcomeMessage(result.outcome));
}

void FormRClick3::CommandDelAll_Click()
{
    FormSelectFile* select = forms().ifLoaded<FormSelectFile>();
    if (!select)
        return;
    // The files named in the question are the ones deleted, whatever appears in the
    // folder meanwhile.
    const QString folder = select->File1->path().trimmed();
    QStringList names;
    // The names are copied from the list now, before the question, so a refresh during the run
    // cannot change which files are deleted.
    for (int i = 0; i < select->File1->count(); ++i)
        names << select->File1->item(i)->text();
    if (folder.isEmpty() || names.isEmpty()) {
        messages().message(QStringLiteral("削除するﾌｧｲﾙがありません。"), QString(), true);
        return;
    }
    if (!messages().askYesNo(deleteAllQuestion(folder, static_cast<int>(names.size())), QString(), true))
        return;

    SharedState& s = shared();
    userStop().clear();
    setBackColor(select->CommandStop, kRed);
    // Names are taken from last to first; pumping events before each one lets a press of the stop
    // button set the request that ends the loop.
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        clock().pumpEvents();
        if (userStop().requested())
            break;
        // The window may have gone while the events ran.
        select = forms().ifLoaded<FormSelectFile>();
        s.SelectedFileName = joinedPath(folder, names.at(i));
        if (isSingleFile(s.SelectedFileName))
            KillFileChecked(s.SelectedFileName);
        if (select)
            select->File1->refresh();
        WaitTime(100);
        Beep();
    }
    // The request is cleared again at the end so it does not carry over to the next action, and
    // the stop button goes grey only if the selection window is still there.
    userStop().clear();
    if ((select = forms().ifLoaded<FormSelectFile>()))
        setBackColor(select->CommandStop, kGrey);
}

void FormRClick3::CommandRefresh_Click()
{
    RefreshFileLists();
}

void FormRClick3::CommandClose_Click()
{
    forms().unload<FormRClick3>();
}

} // namespace vt
