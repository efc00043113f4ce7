/*
 * Turns the paths of a drop into one CR LF-ended list text, and reads list files through their
 * host path with their bytes decoded to text. A path's kind is judged only by the characters it
 * holds, never by checking the file system.
 */
#include "fileselect/DroppedPaths.h"

#include <QFile>

#include "core/Shared.h"
#include "platform/Drives.h"
#include "platform/TextCodec.h"

namespace vt {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The test is only whether both characters appear anywhere, so "C:\a.jpg" passes, and so does any
// other text holding a colon and a dot.
bool looksLikePath(const QString& text)
{
    return text.contains(u':') && text.contains(u'.');
}

QStringList linesOf(const QString& virtualPath)
{
    QFile file(toHostPath(virtualPath));
    // An unreadable list file gives no lines, so the caller lists the file itself.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return splitLines(textcodec::decodeFile(file.readAll()));
}

} // namespace

QString droppedListPath()
{
    return shared().BaseDir + QStringLiteral("\\TempList.Lst");
}

DropListText listTextOfDrop(const QStringList& paths, const std::function<QString(const QString&)>& walkFolder,
                            const std::function<bool()>& stopRequested)
{
    DropListText result;
    for (const QString& path : paths) {
        if (stopRequested()) {
            result.stopped = true;
            return result;
        }
        if (!path.contains(u':'))
            continue;
        if (!path.contains(u'.')) {
            result.text += walkFolder(path) + kCrLf;
            continue;
        }
        // The test ignores case and matches anywhere in the path, so both "C:\x.lst" and
        // "C:\old.LSTX\a.jpg" count as list files.
        if (!path.toUpper().contains(QStringLiteral(".LST"))) {
            result.text += path + kCrLf;
            continue;
        }
        const QStringList lines = linesOf(path);
        // A list file whose first line does not look like a path is listed as an ordinary file.
        if (lines.isEmpty() || !looksLikePath(lines.first())) {
            result.text += path + kCrLf;
            continue;
        }
        for (const QString& line : lines) {
            if (stopRequested()) {
                result.stopped = true;
                return result;
            }
            if (looksLikePath(line))
                result.text += line + kCrLf;
        }
    }
    return result;
}

} // namespace vt
