#include "platform/Services.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "platform/Drives.h"

namespace vt {
namespace {

class EventLoopTimer : public ClockTimer {
public:
    explicit EventLoopTimer(std::function<void()> action)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [action = std::move(action)] { action(); });
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

// The shortest time between two pumps of pumpEvents. An idle pump costs a few
// microseconds (a poll of the display connection and the timers), which a run that
// pumps at each of 32,000 lines paid many times over for its work; a window that
// answers within this time answers at once for its user.
constexpr std::int64_t kPumpGapNs = 4'000'000;

// Notes whether the user's input (a click, a key, the wheel) went to any object.
class InputWatch : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            seen = true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

class RealClock : public Clock {
public:
    RealClock() { timer_.start(); }
    std::int64_t tickCount() override { return timer_.elapsed(); }
    void pumpEvents() override
    {
        if (pumped_ && timer_.nsecsElapsed() - lastPumpNs_ < kPumpGapNs)
            return;
        pumpEventsNow();
    }
    void pumpEventsNow() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        // The gap counts from the pump's end: events that took long to handle are
        // not followed at once by another round of them.
        pumped_ = true;
        lastPumpNs_ = timer_.nsecsElapsed();
    }
    bool idle(std::int64_t deadline) override
    {
        // The wait gives the processor back for a few milliseconds, handling the
        // events that come meanwhile as they come rather than at the end of a sleep;
        // the user's input ends the moment at once, so that the wait looks at once
        // at whether it ended it.
        const std::int64_t left = deadline - tickCount();
        if (left <= 0)
            return false;
        const int ms = static_cast<int>(std::min<std::int64_t>(left, 5));
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread()) {
            QThread::msleep(static_cast<unsigned long>(ms));
            return false;
        }
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(ms);
        InputWatch input;
        app->installEventFilter(&input);
        while (wake.isActive() && !input.seen)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        app->removeEventFilter(&input);
        pumped_ = true;
        lastPumpNs_ = timer_.nsecsElapsed();
        return input.seen;
    }

private:
    QElapsedTimer timer_;
    bool pumped_ = false;
    std::int64_t lastPumpNs_ = 0;
};

} // namespace

std::unique_ptr<ClockTimer> makeRealTimeTimer(std::function<void()> action)
{
    return std::make_unique<EventLoopTimer>(std::move(action));
}

std::unique_ptr<ClockTimer> Clock::makeTimer(std::function<void()> action)
{
    return makeRealTimeTimer(std::move(action));
}

namespace {

class RealLauncher : public ProcessLauncher {
public:
    bool start(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
    bool startIn(const QString& program, const QStringList& arguments, const QString& workingFolder,
                 std::int64_t* processId) override
    {
        qint64 pid = 0;
        const bool started = QProcess::startDetached(program, arguments, workingFolder, &pid);
        if (processId)
            *processId = started ? pid : 0;
        return started;
    }
};

class RealProgramEnd : public ProgramEnd {
public:
    void endProgram(int code) override
    {
        // Every file the program keeps is written whole before this is called; the
        // process ends here without unwinding the windows.
        std::fflush(nullptr);
        std::_Exit(code);
    }
};

class RealScreen : public ScreenInfo {
public:
    QSize sizeTwips() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize pixels = screen ? screen->size() : QSize(1024, 768);
        return {pixels.width() * twipsPerPixelX(), pixels.height() * twipsPerPixelY()};
    }
    int twipsPerPixelX() override { return 15; }
    int twipsPerPixelY() override { return 15; }
};

} // namespace

Services platformServices()
{
    static RealClock clock;
    static RealLauncher launcher;
    static RealProgramEnd programEnd;
    static RealScreen screen;
    return Services{nullptr, nullptr, &clock, &launcher, nullptr, &programEnd, &screen};
}

namespace {

// Until the program installs its real services, only the ones that need no widgets
// are there.
Services& current()
{
    static Services s = platformServices();
    return s;
}

} // namespace

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QStringList patterns;
        if (i + 1 < parts.size()) {
            for (const QString& pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
                const QString trimmed = pattern.trimmed();
                if (!trimmed.isEmpty())
                    patterns << (trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
            }
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        const QString bracketed = u'(' + patterns.join(u' ') + u')';
        if (description.isEmpty())
            entries << bracketed;
        else if (description.endsWith(bracketed))
            entries << description;
        else
            entries << description + u' ' + bracketed;
    }
    return entries.join(QStringLiteral(";;"));
}

QString replaceFileQuestion(const QString& path)
{
    return path + QStringLiteral(" は既にあります。\r\n置き換えますか？");
}

QString DialogService::saveFile(QWidget* owner, const QString& title, const QString& startPath, const QString& filter,
                                QString* lastShown)
{
    QString start = startPath;
    for (;;) {
        if (lastShown)
            *lastShown = start;
        const QString chosen = chooseSaveFile(owner, title, start, filter);
        if (chosen.isEmpty())
            return {};
        const QString host = toHostPath(chosen);
        if (host.isEmpty() || !QFileInfo::exists(host) || messages().askYesNo(replaceFileQuestion(chosen), QString(), true))
            return chosen;
        start = chosen;
    }
}

Services& services()
{
    return current();
}

void setServices(const Services& replacement)
{
    current() = replacement;
}

bool startProgramWithFile(const QString& virtualProgram, const QString& virtualFile)
{
    const QString name = virtualProgram.trimmed();
    // A bare program name (no drive, no folder) is looked up in PATH, as the
    // system's own start of a program would look it up.
    const bool bare = !name.contains(u'\\') && !name.contains(u':') && !name.contains(u'/');
    const QString program = bare ? name : toHostPath(name);
    if (program.isEmpty())
        return false;
    QStringList arguments;
    if (!virtualFile.isEmpty()) {
        // A web address or a name without a drive goes to the program as it is.
        const QString host = virtualFile.contains(u"://") ? QString() : toHostPath(virtualFile);
        arguments << (host.isEmpty() ? virtualFile : host);
    }
    return services().launcher->start(program, arguments);
}

void Beep()
{
    services().beeper->beep();
}

void EndProgram(int code)
{
    services().programEnd->endProgram(code);
}

} // namespace vt
