#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "platform/Drives.h"
#include "platform/HostSystem.h"

namespace vt {
namespace {

// The file a write to the path replaces: the end of a chain of symbolic links, so
// that the link stays a link; the path itself otherwise.
QString writeTarget(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    if (info.isSymLink()) {
        const QString end = info.canonicalFilePath();
        if (!end.isEmpty())
            return end;
        // A dangling link: the file it names is created.
        return QFileInfo(info.absolutePath(), info.symLinkTarget()).absoluteFilePath();
    }
    return hostPath;
}

// The mode a new file gets from this process: read and write for all, less the
// umask. umask() can only be read by setting it, so it is set back at once.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Files up to this size are compared with what is to be written before they are
// replaced: settings files, which the program writes again unchanged at every start.
constexpr qint64 kCompareLimit = 64 * 1024;

// How long after its last change a file's bytes are taken to be on the disk: the
// kernel writes changed pages back within half a minute.
constexpr time_t kWrittenBackSeconds = 60;

// Whether the file at the path (through its links) already holds exactly these
// bytes. A synced write then only makes sure they are on the disk: a file changed
// within the last minute is synced (a sync waits for the disk even when nothing is
// left to write, which is why an older one is not).
bool alreadyHolds(const QString& host, const QByteArray& bytes, WriteDurability durability)
{
    if (bytes.size() > kCompareLimit)
        return false;
    // Opened without waiting, so that a pipe standing at the path is passed over at
    // once instead of waiting for a writer.
    const int handle = ::open(QFile::encodeName(host).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return false;
    const auto holds = [&] {
        struct stat st {};
        if (::fstat(handle, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != bytes.size())
            return false;
        QByteArray held(bytes.size() + 1, Qt::Uninitialized);
        qsizetype got = 0;
        for (;;) {
            const ssize_t n = ::read(handle, held.data() + got, static_cast<std::size_t>(held.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        if (got != bytes.size() || std::memcmp(held.constData(), bytes.constData(), static_cast<std::size_t>(got)) != 0)
            return false;
        const bool writtenBack = ::time(nullptr) - st.st_mtim.tv_sec > kWrittenBackSeconds;
        return durability == WriteDurability::Scratch || writtenBack || ::fdatasync(handle) == 0;
    };
    const bool result = holds();
    ::close(handle);
    return result;
}

} // namespace

WholeFileWriter::WholeFileWriter(const QString& hostPath, WriteDurability durability)
    : target_(writeTarget(hostPath)), durability_(durability)
{
}

WholeFileWriter::~WholeFileWriter() = default; // the temporary, if still there, goes with file_

bool WholeFileWriter::open()
{
    if (target_.isEmpty() || QFileInfo(target_).isDir())
        return false;
    file_ = std::make_unique<QTemporaryFile>(temporaryPattern(target_));
    file_->setAutoRemove(true);
    if (!file_->open()) {
        file_.reset();
        return false;
    }
    return true;
}

QIODevice* WholeFileWriter::device()
{
    return file_.get();
}

bool WholeFileWriter::commit()
{
    if (!file_)
        return false;
    // Every step is checked before the rename: a full disk shows up at the flush,
    // and a truncated file must never take the old one's place.
    const int handle = file_->handle();
    bool ok = file_->error() == QFileDevice::NoError && file_->flush() && handle >= 0
        && (durability_ == WriteDurability::Scratch || ::fsync(handle) == 0);
    bool targetMissing = false;
    if (ok) {
        // The replacement keeps the old file's permissions; QTemporaryFile made it
        // readable by the owner alone.
        struct stat current {};
        const bool exists = ::stat(QFile::encodeName(target_).constData(), &current) == 0;
        targetMissing = !exists && errno == ENOENT;
        ok = ::fchmod(handle, exists ? (current.st_mode & 07777) : newFileMode()) == 0;
    }
    // Where nothing stands yet, the temporary, made without a name where the system
    // allows, takes the target's name at once: one step on the folder instead of a
    // name of its own and a rename. It never replaces a file that appeared meanwhile.
    if (ok && targetMissing) {
        ok = file_->rename(target_);
        if (ok)
            file_->setAutoRemove(false);
        file_.reset();
        return ok;
    }
    if (ok)
        ok = std::rename(QFile::encodeName(file_->fileName()).constData(), QFile::encodeName(target_).constData()) == 0;
    if (!ok) {
        cancel();
        return false;
    }
    // The temporary's name now belongs to nothing: nothing is removed at the end.
    file_->setAutoRemove(false);
    file_->close();
    file_.reset();
    return true;
}

void WholeFileWriter::cancel()
{
    if (!file_)
        return;
    file_->close();
    file_->remove();
    file_.reset();
}

bool writeWholeFile(const QString& virtualPath, const QByteArray& bytes, WriteDurability durability)
{
    return writeWholeHostFile(toHostPath(virtualPath), bytes, durability);
}

bool writeWholeHostFile(const QString& host, const QByteArray& bytes, WriteDurability durability)
{
    if (host.isEmpty())
        return false;
    if (alreadyHolds(host, bytes, durability))
        return true;
    // Where nothing stands, not even a link, the file is made without a name and named
    // once whole: the same guarantee as the writer's, in a few calls to the system,
    // which counts where an export writes a thousand pages.
    struct stat there {};
    if (::lstat(QFile::encodeName(host).constData(), &there) != 0 && errno == ENOENT) {
        if (const std::optional<bool> made =
                unnamedFileMade(writeUnnamedNewFile(host, bytes, durability == WriteDurability::Synced)))
            return *made;
    }
    WholeFileWriter writer(host, durability);
    if (!writer.open())
        return false;
    if (writer.device()->write(bytes) != bytes.size()) {
        writer.cancel();
        return false;
    }
    return writer.commit();
}

QString temporaryPattern(const QString& targetHost)
{
    return targetHost + QLatin1String(kWholeFileTemporaryMarker) + QStringLiteral("XXXXXX");
}

void removeLeftoverWriteTemporaries(const QString& virtualFolder)
{
    const QString host = toHostPath(virtualFolder);
    if (host.isEmpty())
        return;
    static const QRegularExpression temporary(QStringLiteral("^.+") + QRegularExpression::escape(QLatin1String(kWholeFileTemporaryMarker))
                                              + QStringLiteral("[A-Za-z0-9]{6}$"));
    const QDir folder(host);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporary.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

} // namespace vt
