#include "platform/WholeFile.h"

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

} // namespace vt
