#pragma once

#include <cstdint>

#include <QByteArray>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/Services.h"
#include "support/ScriptedServices.h"

class QColor;

namespace vt::test {

// What a test's world holds beyond the core. The core's kit resets the core's state
// alone; the window kit's main() installs one that also unloads the windows, puts
// the showing back and installs the hooks through which the core reaches the
// windows (support/WindowWorld.h).
struct ProgramWorld {
    void (*reset)() = nullptr; // puts the program's state back, the core's included
    void (*begin)() = nullptr; // once the test's services are installed
    void (*end)() = nullptr;   // once the services before the test are back
};
void setProgramWorld(const ProgramWorld& world);

// One test's world: drive C: rooted in a fresh temporary folder (Z: is "/"), the
// shared state reset, and every service replaced by a scripted one. Everything is
// put back when it goes out of scope.
class TestEnvironment : public ScriptedServices {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // Host path of drive C:'s root.
    QString root() const;
    // Host path of a virtual path.
    QString host(const QString& virtualPath) const;

    // Writes raw bytes to a virtual path, creating its folders.
    void writeBytes(const QString& virtualPath, const QByteArray& bytes) const;
    QByteArray readBytes(const QString& virtualPath) const;
    bool exists(const QString& virtualPath) const;

private:
    QTemporaryDir dir_;
    Services previous_;
};

// A PATH that holds exactly the given programs (empty scripts), for the searches
// of installed programs; the old PATH comes back at the end of the scope.
class ScopedProgramPath {
public:
    explicit ScopedProgramPath(const QStringList& programs = {});
    ~ScopedProgramPath();
    ScopedProgramPath(const ScopedProgramPath&) = delete;
    ScopedProgramPath& operator=(const ScopedProgramPath&) = delete;
    // The folder of the programs, in the virtual form.
    QString virtualDir() const;

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

// Files of this process cannot grow past `bytes` while it lives: a write beyond
// that fails as on a full disk (the process is not signalled). The old limit comes
// back at the end of the scope. Works as root, where closed folders do not stop writes.
class ScopedFullDisk {
public:
    explicit ScopedFullDisk(std::uint64_t bytes = 0);
    ~ScopedFullDisk();
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;

private:
    std::uint64_t oldSoftLimit_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

// A fixture file of tests/data.
QByteArray fixture(const QString& name);

// A picture file of one colour, in the image writer's format ("JPG", "PNG").
QByteArray pictureFile(QSize size, const QColor& colour, const char* format = "JPG");

} // namespace vt::test
