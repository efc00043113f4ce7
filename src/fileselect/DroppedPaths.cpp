#include "fileselect/DroppedPaths.h"

#include <QDir>
#include <QDirIterator>

#include "core/PathText.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/TextCodec.h"

namespace vt {
namespace {

QStringList filesOfTree(const QString& folder)
{
    QStringList files;
    QDirIterator it(toHostPath(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << toVirtualPath(it.next());
    files.sort(Qt::CaseInsensitive);
    return files;
}

QStringList entriesOfList(const QString& listPath)
{
    QStringList entries;
    for (const QString& line : splitLines(ReadTextFile(listPath))) {
        const QString kept = TrimCrLfNull(line);
        if (!kept.isEmpty())
            entries << kept;
    }
    return entries;
}

} // namespace

QString droppedListPath()
{
    return shared().BaseDir + QStringLiteral("\\TempList.Lst");
}

void GetDataAndMakeList(const QStringList& virtualPaths)
{
    QStringList lines;
    for (const QString& path : virtualPaths) {
        if (FolderExists(path) == True)
            lines << filesOfTree(path);
        else if (path.toUpper().endsWith(QStringLiteral(".LST")))
            lines << entriesOfList(path);
        else
            lines << path;
    }
    WriteTextFile(lines.join(QStringLiteral("\r\n")), droppedListPath());
}

} // namespace vt
