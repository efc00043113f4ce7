#include "platform/HostSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <QFile>
#include <QStandardPaths>

namespace vt {

bool sameHostFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool renameWithoutReplacing(const QString& fromHost, const QString& toHost)
{
    const QByteArray from = QFile::encodeName(fromHost);
    const QByteArray to = QFile::encodeName(toHost);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a hard link fails on an existing
    // name as well, and the old name goes once the new one stands.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

QString findProgramInPath(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

bool processExists(std::int64_t processId)
{
    // Signal 0 only asks whether the process exists.
    return processId > 0 && ::kill(static_cast<pid_t>(processId), 0) == 0;
}

} // namespace vt
