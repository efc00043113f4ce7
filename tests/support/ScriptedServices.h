#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QStringList>

#include "platform/Services.h"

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

// One of each scripted service; asServices() is the table that installs them.
struct ScriptedServices {
    Services asServices() { return Services{&messages, &dialogs, &clock, &launcher, &beeper, &programEnd, &screen}; }

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    FakeClock clock;
    RecordingLauncher launcher;
    CountingBeeper beeper;
    RecordingProgramEnd programEnd;
    FakeScreen screen;
};

} // namespace vt::test
