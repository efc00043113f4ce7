#include "platform/HostSystem.h"

#include <signal.h>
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
