/*
 * Builds and tears down each test's world. TestEnvironment roots drive C: in a temporary folder,
 * resets program state through the installed ProgramWorld hooks and swaps in its scripted
 * services, then puts the earlier services and the environment's drives back on destruction.
 * Virtual paths are mapped to host paths for reading, writing and existence checks. The scoped
 * helpers lower the file size limit to act as a full disk, or replace PATH with a folder of empty
 * scripts.
 */
#include "support/TestEnvironment.h"

#include <csignal>

#include <sys/resource.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "core/CoreState.h"
#include "platform/Drives.h"

namespace vt::test {

namespace {
ProgramWorld& programWorld()
{
    // Until setProgramWorld runs, only the core's state is reset, and there are no begin or end
    // hooks.
    static ProgramWorld world{resetCoreState, nullptr, nullptr};
    return world;
}
} // namespace

void setProgramWorld(const ProgramWorld& world)
{
    programWorld() = world;
}

TestEnvironment::TestEnvironment() : previous_(services())
{
    QDir().mkpath(dir_.path() + QStringLiteral("/c"));
    setDrives(DriveTable({{u'C', dir_.path() + QStringLiteral("/c")}, {u'Z', QStringLiteral("/")}}));
    // Reset runs before the scripted services go in and begin only after, so the begin hook
    // already sees the test's services.
    programWorld().reset();
    setServices(asServices());
    if (programWorld().begin)
        programWorld().begin();
}

TestEnvironment::~TestEnvironment()
{
    // The windows go first, while this test's services and drives are still installed.
    programWorld().reset();
    setServices(previous_);
    if (programWorld().end)
        programWorld().end();
    // The drives are rebuilt from the environment, not from what was installed before the test.
    setDrives(DriveTable::fromEnvironment());
}

QString TestEnvironment::root() const
{
    return dir_.path() + QStringLiteral("/c");
}

QString TestEnvironment::host(const QString& virtualPath) const
{
    return toHostPath(virtualPath);
}

void TestEnvironment::writeBytes(const QString& virtualPath, const QByteArray& bytes) const
{
    const QString h = host(virtualPath);
    QDir().mkpath(QFileInfo(h).absolutePath());
    QFile f(h);
    // Folders are made first, so a nested path such as C:\Book\red.png works; a failed open writes
    // nothing and reports nothing.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TestEnvironment::readBytes(const QString& virtualPath) const
{
    QFile f(host(virtualPath));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TestEnvironment::exists(const QString& virtualPath) const
{
    const QString h = host(virtualPath);
    // An empty host path counts as missing; a symlink counts as present even when its target is
    // gone.
    return !h.isEmpty() && (QFileInfo::exists(h) || QFileInfo(h).isSymLink());
}

ScopedFullDisk::ScopedFullDisk(std::uint64_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes, so the hard limit stays and the destructor can raise it back.
    oldSoftLimit_ = limit.rlim_cur;
    // Without this the write past the limit would end the process with SIGXFSZ.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // With the default of 0 bytes, any write that grows a file fails.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFullDisk::~ScopedFullDisk()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(oldSoftLimit_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

ScopedProgramPath::ScopedProgramPath(const QStringList& programs) : old_(qgetenv("PATH"))
{
    for (const QString& name : programs) {
        QFile f(dir_.path() + u'/' + name);
        if (!f.open(QIODevice::WriteOnly))
            continue;
        // Every listed program runs /bin/true and exits 0.
        f.write("#!/bin/true\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // PATH holds only this folder, so any program not listed is not found.
    qputenv("PATH", QFile::encodeName(dir_.path()));
}

ScopedProgramPath::~ScopedProgramPath()
{
    qputenv("PATH", old_);
}

QString ScopedProgramPath::virtualDir() const
{
    return toVirtualPath(dir_.path());
}

QByteArray fixture(const QString& name)
{
    // A missing fixture gives empty bytes, not a failure.
    QFile f(QStringLiteral(VT_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray pictureFile(QSize size, const QColor& colour, const char* format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If the format cannot be written, the returned bytes stay empty.
    picture.save(&buffer, format);
    return bytes;
}

} // namespace vt::test
