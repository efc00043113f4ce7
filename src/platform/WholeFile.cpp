#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include "platform/Drives.h"

namespace vt {

bool commitWholeFile(QSaveFile& file)
{
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeWholeFile(const QString& virtualPath, const QByteArray& bytes)
{
    const QString host = toHostPath(virtualPath);
    if (host.isEmpty())
        return false;
    QSaveFile file(host);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return commitWholeFile(file);
}

void removeLeftoverWriteTemporaries(const QString& virtualFolder)
{
    const QString host = toHostPath(virtualFolder);
    if (host.isEmpty())
        return;
    // QSaveFile links its finished file under the target's name plus six random
    // letters or digits, then renames it over the target.
    static const QRegularExpression temporary(QStringLiteral("^[^.].*\\.[^.]+\\.[A-Za-z0-9]{6}$"));
    const QDir folder(host);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporary.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

} // namespace vt
