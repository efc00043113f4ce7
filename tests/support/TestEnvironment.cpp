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

void ScriptedMessages::message(const QString& text, const QString&, bool)
{
    shown << text;
}

bool ScriptedMessages::askYesNo(const QString& text, const QString&, bool)
{
    questions << text;
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedMessages::input(const QString& prompt, const QString&, const QString&)
{
    prompts << prompt;
    if (inputs.empty())
        return std::nullopt;
    auto answer = inputs.front();
    inputs.pop_front();
    return answer;
}

namespace {
QString nextPath(std::deque<QString>& paths)
{
    if (paths.empty())
        return {};
    QString p = paths.front();
    paths.pop_front();
    return p;
}
} // namespace

QString ScriptedDialogs::openFile(QWidget*, const QString& title, const QString& startPath, const QString& filter)
{
    titles << title;
    openStarts << startPath;
    openFilters << filter;
    return nextPath(paths);
}

QString ScriptedDialogs::chooseSaveFile(QWidget*, const QString& title, const QString& startPath, const QString& filter)
{
    titles << title;
    saveStarts << startPath;
    saveFilters << filter;
    return nextPath(paths);
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString& title)
{
    titles << title;
    return nextPath(paths);
}

std::optional<QFont> ScriptedDialogs::chooseFont(QWidget*, const QFont&)
{
    if (fonts.empty())
        return std::nullopt;
    auto f = fonts.front();
    fonts.pop_front();
    return f;
}

std::optional<QColor> ScriptedDialogs::chooseColour(QWidget*, const QColor&)
{
    if (colours.empty())
        return std::nullopt;
    auto c = colours.front();
    colours.pop_front();
    return c;
}

class FakeClock::Timer : public ClockTimer {
public:
    Timer(FakeClock* clock, std::function<void()> action) : clock(clock), action(std::move(action)) {}
    ~Timer() override
    {
        if (clock)
            std::erase(clock->timers_, this);
    }
    void start(int ms) override
    {
        interval_ = ms;
        active = true;
        deadline = (clock ? clock->now : 0) + ms;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    int interval() const override { return interval_; }

    FakeClock* clock;
    std::function<void()> action;
    bool active = false;
    std::int64_t deadline = 0;

private:
    int interval_ = 0;
};

FakeClock::~FakeClock()
{
    for (Timer* timer : timers_)
        timer->clock = nullptr;
}

std::unique_ptr<ClockTimer> FakeClock::makeTimer(std::function<void()> action)
{
    auto timer = std::make_unique<Timer>(this, std::move(action));
    timers_.push_back(timer.get());
    return timer;
}

void FakeClock::advance(std::int64_t ms)
{
    now += ms;
    fireDueTimers();
}

void FakeClock::fireDueTimers()
{
    // One at a time, earliest first: an action may start or stop timers, or delete one.
    for (;;) {
        Timer* due = nullptr;
        for (Timer* timer : timers_) {
            if (timer->active && timer->deadline <= now && (!due || timer->deadline < due->deadline))
                due = timer;
        }
        if (!due)
            return;
        due->active = false;
        const std::function<void()> action = due->action;
        action();
    }
}

void FakeClock::pumpEvents()
{
    ++pumps;
    const auto it = atPump.find(pumps);
    if (it != atPump.end()) {
        auto action = it->second;
        atPump.erase(it);
        action();
    }
    fireDueTimers();
}

bool FakeClock::idle(std::int64_t deadline)
{
    if (deadline > now)
        now = deadline;
    return false;
}

bool RecordingLauncher::start(const QString& program, const QStringList& arguments)
{
    calls.push_back({program, arguments});
    return succeed;
}

namespace {
ProgramWorld& programWorld()
{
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
    programWorld().reset();
    setServices(Services{&messages, &dialogs, &clock, &launcher, &beeper, &programEnd, &screen});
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
    return !h.isEmpty() && (QFileInfo::exists(h) || QFileInfo(h).isSymLink());
}

ScopedFullDisk::ScopedFullDisk(std::uint64_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldSoftLimit_ = limit.rlim_cur;
    // Without this the write past the limit would end the process with SIGXFSZ.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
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
        f.write("#!/bin/true\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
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
    picture.save(&buffer, format);
    return bytes;
}

} // namespace vt::test
