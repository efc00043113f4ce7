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

namespace {

// Copies `expected` bytes from the read position of `fromFd` to `toFd`: in the
// kernel where the system can, else through a buffer. A source of size 0 is read to
// its end, so that a file whose size the system does not tell is not taken for an
// empty one. False on an error or when the count differs.
bool copyBytes(int fromFd, int toFd, off_t expected)
{
    off_t copied = 0;
    bool inKernel = true;
    for (;;) {
        // Once the expected bytes are there, the call that would find the end is
        // not made.
        if (expected > 0 && copied >= expected)
            break;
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
    return copied == expected;
}

// The folder of a host path, for the unnamed file made in it.
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and tells whether the close succeeded: a write error of a network
    // file system may show only here.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// An unnamed file in the folder of `destination`, with the mode asked for (less the
// umask); -1 with errno set when none could be made.
int openUnnamedBeside(const QByteArray& destination, mode_t mode)
{
    return ::open(folderOf(destination).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// Whether the failure to make an unnamed file means the file system cannot make one
// (an old kernel reads the flag as "a folder" and answers EISDIR).
bool unnamedUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file its name; fails, replacing nothing, when a name stands there.
bool giveName(int fd, const QByteArray& destination)
{
    const QByteArray self = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, destination.constData(), AT_SYMLINK_FOLLOW) == 0;
}

} // namespace

bool copyOpenFile(int fromFd, int toFd)
{
    struct stat from {};
    if (::fstat(fromFd, &from) != 0)
        return false;
    const off_t start = ::lseek(fromFd, 0, SEEK_CUR);
    if (start < 0)
        return false;
    if (!copyBytes(fromFd, toFd, from.st_size - start))
        return false;
    struct stat to {};
    if (::fstat(toFd, &to) != 0 || to.st_size != from.st_size - start)
        return false;
    return ::fchmod(toFd, (from.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
}

UnnamedFile copyToUnnamedNewFile(const QString& sourceHost, const QString& destinationHost)
{
    const QByteArray destination = QFile::encodeName(destinationHost);
    // Not blocking: a pipe named like a file would hold the open up for good. It is
    // refused below, as everything that is no regular file is.
    FileDescriptor source(::open(QFile::encodeName(sourceHost).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat from {};
    if (source.get() < 0 || ::fstat(source.get(), &from) != 0 || !S_ISREG(from.st_mode))
        return UnnamedFile::Failed;
    FileDescriptor copy(openUnnamedBeside(destination, S_IRUSR | S_IWUSR));
    if (copy.get() < 0)
        return unnamedUnsupported(errno) ? UnnamedFile::Unsupported : UnnamedFile::Failed;
    // The mode is set after the umask has had its say at the open.
    const bool ok = copyBytes(source.get(), copy.get(), from.st_size)
        && ::fchmod(copy.get(), (from.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0 && giveName(copy.get(), destination);
    if (!ok)
        return UnnamedFile::Failed;
    if (!copy.close()) {
        ::unlink(destination.constData());
        return UnnamedFile::Failed;
    }
    return UnnamedFile::Made;
}

UnnamedFile writeUnnamedNewFile(const QString& destinationHost, const QByteArray& bytes, bool sync)
{
    const QByteArray destination = QFile::encodeName(destinationHost);
    // Read and write for all, less the umask: the mode every new file of the process
    // gets.
    FileDescriptor file(openUnnamedBeside(destination, 0666));
    if (file.get() < 0)
        return unnamedUnsupported(errno) ? UnnamedFile::Unsupported : UnnamedFile::Failed;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::write(file.get(), bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return UnnamedFile::Failed;
        done += put;
    }
    if ((sync && ::fsync(file.get()) != 0) || !giveName(file.get(), destination))
        return UnnamedFile::Failed;
    if (!file.close()) {
        ::unlink(destination.constData());
        return UnnamedFile::Failed;
    }
    return UnnamedFile::Made;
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
