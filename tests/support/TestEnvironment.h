#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/Services.h"

class QColor;

namespace vt::test {

// Message boxes answered from a script; every text shown is recorded.
class ScriptedMessages : public MessageService {
public:
    void message(const QString& text, const QString& title, bool foreground) override;
    bool askYesNo(const QString& text, const QString& title, bool foreground) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;

    QStringList shown;      // OK boxes
    QStringList questions;  // Yes/No boxes
    QStringList prompts;    // input boxes
    std::deque<bool> answers;                       // next Yes/No answers; No when empty
    std::deque<std::optional<QString>> inputs;      // next input answers; cancel when empty
};

class ScriptedDialogs : public DialogService {
public:
    QString openFile(QWidget*, const QString& title, const QString& startPath, const QString& filter) override;
    QString chooseSaveFile(QWidget*, const QString& title, const QString& startPath, const QString& filter) override;
    QString chooseFolder(QWidget*, const QString& title) override;
    std::optional<QFont> chooseFont(QWidget*, const QFont& initial) override;
    std::optional<QColor> chooseColour(QWidget*, const QColor& initial) override;

    QStringList titles;                 // titles of every dialog opened
    QStringList openStarts;             // start paths and filters of the open-file dialogs
    QStringList openFilters;
    QStringList saveStarts;             // start paths and filters of the save dialogs
    QStringList saveFilters;
    std::deque<QString> paths;          // answers of file and folder dialogs; "" = cancel
    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<QColor>> colours;
};

// Waits run at once: idling jumps straight to the wait's end. An action can be
// scheduled at the n-th pump (counted from 1), such as a click on a stop control.
// Its timers go off at a pump, or at advance(), once their time has come on this
// clock; real time plays no part.
class FakeClock : public Clock {
public:
    FakeClock() = default;
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    std::int64_t tickCount() override { return now; }
    void pumpEvents() override;
    bool idle(std::int64_t deadline) override;
    std::unique_ptr<ClockTimer> makeTimer(std::function<void()> action) override;

    // Moves the time on by `ms` and lets the timers whose time has come go off.
    void advance(std::int64_t ms);

    std::int64_t now = 1000;
    std::int64_t pumps = 0;
    std::map<std::int64_t, std::function<void()>> atPump;

private:
    class Timer;
    void fireDueTimers();
    std::vector<Timer*> timers_;
};

class RecordingLauncher : public ProcessLauncher {
public:
    bool start(const QString& program, const QStringList& arguments) override;
    struct Call {
        QString program;
        QStringList arguments;
    };
    std::vector<Call> calls;
    bool succeed = true;
};

class CountingBeeper : public Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

class RecordingProgramEnd : public ProgramEnd {
public:
    void endProgram(int code) override
    {
        ended = true;
        exitCode = code;
    }
    bool ended = false;
    int exitCode = -1;
};

class FakeScreen : public ScreenInfo {
public:
    QSize sizeTwips() override { return {1024 * 15, 768 * 15}; }
    int twipsPerPixelX() override { return 15; }
    int twipsPerPixelY() override { return 15; }
};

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
class TestEnvironment {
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

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    FakeClock clock;
    RecordingLauncher launcher;
    CountingBeeper beeper;
    RecordingProgramEnd programEnd;
    FakeScreen screen;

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
