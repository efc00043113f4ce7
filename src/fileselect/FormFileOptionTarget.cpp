// The target folder of the file-operations window: the drive, folder and file
// lists, making and deleting folders, and the file list's right-click menu.
#include "fileselect/FormFileOption.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/TextFiles.h"
#include "fileselect/FormRClick6.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {

void FormFileOption::Drive1_Change()
{
    const QString drive = Drive1->drive();
    // A drive that is not there leaves the folder list where it is.
    if (drive.isEmpty() || FolderExists(drive + u'\\') != True)
        return;
    Dir1->setPath(drive + u'\\');
}

void FormFileOption::Dir1_Change()
{
    TextDirectry->setText(CutTailYen(Dir1->path()));
    File1->setPath(Dir1->path());
}

void FormFileOption::refreshLists()
{
    Drive1->refresh();
    Dir1->refresh();
    File1->refresh();
}

QString FormFileOption::fileListPath(const QString& name) const
{
    return CutTailYen(Dir1->path()) + u'\\' + name;
}

void FormFileOption::File1_MouseUp(int button, double x, double y)
{
    if (button != 2)
        return;
    FormRClick6& menu = forms().get<FormRClick6>();
    menu.showOwned(this);
    menu.move(File1->viewport()->mapToGlobal(QPoint(twipsToPixels(x), twipsToPixels(y))));
}

void FormFileOption::CommandMakeDirectry_Click()
{
    QString text = TextDirectry->text().trimmed();
    if (text.isEmpty())
        return;
    // A drive alone ("C:", as a double-click on a drive root puts it into the box)
    // is a folder that is there already, never a name to make inside the listed one.
    if (text.size() <= 3 && isAbsoluteWithDrive(CutTailYen(text) + u'\\')) {
        messages().message(CutTailYen(text) + QStringLiteral("\\ はドライブです。作成するディレクトリーの名前を入力してください。"),
                           QString(), true);
        return;
    }
    // A text without "\" names a new folder inside the folder the list shows.
    if (!text.contains(u'\\')) {
        text = fileListPath(text);
        TextDirectry->setText(text);
    }
    if (!isPlainFolderPath(text)) {
        messages().message(QStringLiteral("作成するディレクトリーの名前に使えない文字が含まれています。\r\n") + text,
                           QString(), true);
        return;
    }
    if (!messages().askYesNo(text + QStringLiteral(" のディレクトリーを作成します。継続しますか？"), QString(), true))
        return;
    // Only one level is made, and only where nothing stands yet; a folder that is
    // there already is left as it is.
    const QString host = toHostPath(CutTailYen(text));
    if (!host.isEmpty() && !QFileInfo::exists(host))
        QDir().mkdir(host);
    Dir1->refresh();
}

void FormFileOption::CommandDelDir_Click()
{
    const QString text = TextDirectry->text().trimmed();
    if (text.isEmpty())
        return;
    if (const QString refusal = folderDeleteRefusal(text); !refusal.isEmpty()) {
        messages().message(refusal, QString(), true);
        return;
    }
    const QStringList files = normalFilesOf(text);
    if (!messages().askYesNo(folderDeleteQuestion(text, static_cast<int>(files.size())), QString(), true))
        return;
    deleteTargetFolder(text);
    File1->refresh();
    WaitTime(100);
    const QString parent = GetParentFolder(CutTailYen(text));
    TextDirectry->setText(parent);
    Dir1->setPath(parent);
    Dir1_Change();
    refreshLists();
}

} // namespace vt
