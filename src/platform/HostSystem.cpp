#include "platform/HostSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <vector>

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

bool copyOpenFile(int fromFd, int toFd)
{
    struct stat from {};
    if (::fstat(fromFd, &from) != 0)
        return false;
    const off_t start = ::lseek(fromFd, 0, SEEK_CUR);
    if (start < 0)
        return false;
    // The kernel copies between the files without bringing the bytes here; a file
    // system or kernel that cannot do so gets a plain read and write loop.
    off_t copied = 0;
    bool inKernel = true;
    for (;;) {
        ssize_t got = -1;
        if (inKernel) {
            got = ::copy_file_range(fromFd, nullptr, toFd, nullptr, 1 << 30, 0);
            if (got < 0 && copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
        } else {
            thread_local std::vector<char> buffer(256 * 1024);
            got = ::read(fromFd, buffer.data(), buffer.size());
            for (ssize_t done = 0; got > 0 && done < got;) {
                const ssize_t put = ::write(toFd, buffer.data() + done, static_cast<size_t>(got - done));
                if (put < 0 && errno != EINTR)
                    return false;
                done += put > 0 ? put : 0;
            }
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        copied += got;
    }
    struct stat to {};
    if (::fstat(toFd, &to) != 0 || to.st_size != copied || copied != from.st_size - start)
        return false;
    return ::fchmod(toFd, (from.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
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
