/*
 * Implements the scripted services. The dialogs and message boxes record what they were asked and
 * answer from queues that tests fill beforehand. FakeClock moves only when advanced, idled or
 * pumped. Its timers register with the clock when made and remove themselves when destroyed, and
 * the clock unhooks any timer still alive when it dies, so either may go first.
 */
#include "support/ScriptedServices.h"

#include <utility>

namespace vt::test {
namespace {
// The next scripted answer, taken from the queue; `whenNone` once the script is out.
template<typename T>
T takeNext(std::deque<T>& answers, T whenNone)
{
    if (answers.empty())
        return whenNone;
    // Moved out before pop_front destroys the front element.
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}
} // namespace

void ScriptedMessages::message(const QString& text, const QString&, bool)
{
    shown << text;
}

bool ScriptedMessages::askYesNo(const QString& text, const QString&, bool)
{
    questions << text;
    return takeNext(answers, false);
}

std::optional<QString> ScriptedMessages::input(const QString& prompt, const QString&, const QString&)
{
    prompts << prompt;
    return takeNext(inputs, std::optional<QString>());
}

// Open, save and folder dialogs all take from the one paths queue, so answers must be queued in
// the order the dialogs open.
QString ScriptedDialogs::openFile(QWidget*, const QString& title, const QString& startPath, const QString& filter)
{
    titles << title;
    openStarts << startPath;
    openFilters << filter;
    return takeNext(paths, QString());
}

QString ScriptedDialogs::chooseSaveFile(QWidget*, const QString& title, const QString& startPath, const QString& filter)
{
    titles << title;
    saveStarts << startPath;
    saveFilters << filter;
    return takeNext(paths, QString());
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString& title)
{
    titles << title;
    return takeNext(paths, QString());
}

std::optional<QFont> ScriptedDialogs::chooseFont(QWidget*, const QFont&)
{
    return takeNext(fonts, std::optional<QFont>());
}

std::optional<QColor> ScriptedDialogs::chooseColour(QWidget*, const QColor&)
{
    return takeNext(colours, std::optional<QColor>());
}

class FakeClock::Timer : public ClockTimer {
public:
    Timer(FakeClock* clock, std::function<void()> action) : clock(clock), action(std::move(action)) {}
    // Removing this timer's pointer keeps fireDueTimers from ever reaching a deleted timer.
    ~Timer() override
    {
        if (clock)
            std::erase(clock->timers_, this);
    }
    void start(int ms) override
    {
        interval_ = ms;
        active = true;
        // For example, with now at 1000, start(250) sets the deadline to 1250. A timer whose clock
        // is gone counts from 0.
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

// From 1000, advance(300) makes now 1300, and the timer due at 1250 fires.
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
            // The strict < picks the earliest deadline; among equal deadlines the timer registered
            // first wins.
            if (timer->active && timer->deadline <= now && (!due || timer->deadline < due->deadline))
                due = timer;
        }
        if (!due)
            return;
        // Cleared before the action runs, so the action may start the timer again.
        due->active = false;
        // Copied, because the action may delete the timer and the stored function with it.
        const std::function<void()> action = due->action;
        action();
    }
}

void FakeClock::pumpEvents()
{
    ++pumps;
    // pumps counts from 1 on each call. A scheduled action runs once and is erased before it runs,
    // so it may schedule another.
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
    // Time only moves forward here, and no timers fire; those due go off at the next pump or
    // advance.
    if (deadline > now)
        now = deadline;
    return false;
}

bool RecordingLauncher::start(const QString& program, const QStringList& arguments)
{
    // The call is recorded whether or not succeed makes it fail.
    calls.push_back({program, arguments});
    return succeed;
}

} // namespace vt::test
