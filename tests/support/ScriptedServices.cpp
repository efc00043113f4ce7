#include "support/ScriptedServices.h"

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

} // namespace vt::test
