/*
 * Tests the automatic paging engine, first through its pure rules and then through whole runs in
 * the option window. Table-driven suites check entryDelay (how long one entry waits), the watchdog
 * that stops a wait running far past its span, and waitForOpenedMedia (when a medium opened by a
 * showing is done). PagingRunTest then loads a list fixture into a ShowingWorld, installs a
 * PagingClock and clicks Start. The clock's idle advances fake time and records each wait against
 * the counter text shown at that moment. Tests read the merged per-entry trace afterwards, or act
 * from the clock's onWait and onPump hooks mid-run, for example to click Stop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "core/ListModel.h"
#include "core/SettingsRecord.h"
#include "engine/AutoPaging.h"
#include "engine/FormOption.h"
#include "engine/MediaPlayers.h"
#include "engine/PlayState.h"
#include "platform/Controls.h"
#include "support/FormMainTestAccess.h"
#include "support/MediaFakes.h"
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"

namespace vt {
namespace {

using test::u8;

// ---- the delay rule -------------------------------------------------------------

struct DelayCase {
    // One row of the delay rule. The entry's delay text and the interval in seconds go in, and the
    // wait in ms, pump-only flag, whether the box shows the delay, and the progress span come out.
    const char* name;
    const char* delay;
    double interval;
    double waitMs;
    bool pumpOnly;
    bool showsDelayText;
    double span;
};

// gtest prints a failing parameter through this, so only the row name appears.
void PrintTo(const DelayCase& c, std::ostream* os)
{
    *os << c.name;
}

// The rows say that "9999" means no delay of its own and a delay of 1 or more is used as given.
// Only delays above 1 show in the box. A delay of 0 or empty text only pumps events with a span of
// 1, and anything else below 1 falls back to the interval.
const DelayCase kDelayCases[] = {
    {"NoOwnDelayWaitsTheInterval", "9999", 3, 3000, false, false, 3},
    {"FractionOfTheIntervalStays", "9999", 0.5, 500, false, false, 0.5},
    {"OwnDelayShownInTheBox", "5", 3, 5000, false, true, 5},
    {"OwnFractionalDelayAboveOne", "2.5", 3, 2500, false, true, 2.5},
    {"DelayOfOneSecond", "1", 3, 1000, false, false, 1},
    {"DelayZeroOnlyPumps", "0", 3, 0, true, false, 1},
    {"EmptyDelayIsZero", "", 3, 0, true, false, 1},
    // Below 1 and not 0: the interval, in every direction.
    {"FractionBelowOneWaitsTheInterval", "0.5", 4, 4000, false, false, 4},
    {"NegativeDelayWaitsTheInterval", "-2", 4, 4000, false, false, 4},
};

class EntryDelayTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(EntryDelayTest, FollowsTheDelayRule)
{
    const DelayCase& c = GetParam();
    const EntryDelay plan = entryDelay(QString::fromLatin1(c.delay), c.interval);
    EXPECT_EQ(plan.pumpOnly, c.pumpOnly);
    // A pump-only plan has no wait, so its waitMs is not compared.
    if (!c.pumpOnly) {
        EXPECT_DOUBLE_EQ(plan.waitMs, c.waitMs);
    }
    EXPECT_EQ(plan.showsDelayText, c.showsDelayText);
    EXPECT_DOUBLE_EQ(plan.progressSpan, c.span);
}

// The name generator turns each row name into the test's name.
INSTANTIATE_TEST_SUITE_P(Rows, EntryDelayTest, ::testing::ValuesIn(kDelayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the watchdog ---------------------------------------------------------------

struct WatchdogCase {
    const char* name;
    double span;
    int firingTick;  // 0: never
};

void PrintTo(const WatchdogCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each row gives the tick at which the watchdog first fires for a bar step built from the span.
// The span-3 row's 10 ticks is what the run test below expects before its message box.
const WatchdogCase kWatchdogCases[] = {
    // 2265 / 2 is not a whole width: the bar's width falls 5 twips short at tick 10.
    {"IntervalThreeFiresOnTheTenthTick", 3, 10},
    {"IntervalTwo", 2, 5},
    {"SpanOfOne", 1, 5},
    {"IntervalSix", 6, 25},
    {"FractionalSpan", 2.5, 8},
    {"SpanBelowOneNeverFires", 0.5, 0},
};

class WatchdogRuleTest : public ::testing::TestWithParam<WatchdogCase> {};

TEST_P(WatchdogRuleTest, FiresAfterFiveTimesTheExpectedSpan)
{
    const WatchdogCase& c = GetParam();
    const double step = progressStepFor(c.span, FormOption::kLabelBackWidth);
    int fired = 0;
    // Ticks from 1 up to 100 and keeps the first tick that fires, so 0 means no tick in that range
    // fired.
    for (int tick = 1; tick <= 100 && fired == 0; ++tick) {
        if (watchdogFires(step, tick, FormOption::kLabelBackWidth))
            fired = tick;
    }
    EXPECT_EQ(fired, c.firingTick);
}

INSTANTIATE_TEST_SUITE_P(Rows, WatchdogRuleTest, ::testing::ValuesIn(kWatchdogCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the wait for the end of a medium ---------------------------------------------

// A clock that records each wait: the entry shown (TextCount), the interval box
// and the length of the wait; and that can act at each wait and each pump.
class PagingClock : public test::FakeClock {
public:
    struct Wait {
        QString entry;
        QString box;
        std::int64_t ms;
    };

    // The wait length is taken as deadline minus now before the base idle moves the clock. onWait
    // runs in between, so a hook that clicks Stop acts inside that very wait.
    bool idle(std::int64_t deadline) override
    {
        waits.push_back({entryText ? entryText() : QString(), boxText ? boxText() : QString(), deadline - now});
        if (onWait)
            onWait(waits.back());
        return FakeClock::idle(deadline);
    }

    void pumpEvents() override
    {
        // The hook runs after the base pump, so it sees whatever that pump already did.
        FakeClock::pumpEvents();
        if (onPump)
            onPump();
    }

    // Total waiting time per shown entry, in showing order (consecutive waits of
    // one entry are added up).
    std::vector<std::pair<QString, std::int64_t>> perEntry() const
    {
        std::vector<std::pair<QString, std::int64_t>> result;
        for (const Wait& w : waits) {
            // Merges runs of the same entry, so waits 1/300 then 1/2000 then 2/5000 give
            // {1,2300},{2,5000}. An entry met again later starts a new pair.
            if (result.empty() || result.back().first != w.entry)
                result.push_back({w.entry, 0});
            result.back().second += w.ms;
        }
        return result;
    }

    std::vector<Wait> waits;
    std::function<QString()> entryText;
    std::function<QString()> boxText;
    std::function<void(const Wait&)> onWait;
    std::function<void()> onPump;
};

// Installs the clock for the scope of a test environment (which puts its own
// services back when it ends).
void useClock(Clock& clock)
{
    // Copies the current services and swaps only the clock, leaving messages and the rest in
    // place.
    Services replaced = services();
    replaced.clock = &clock;
    setServices(replaced);
}

enum class Act { Nothing, Finish, Fail, Stop, Hide };

struct MediaWaitCase {
    const char* name;
    bool opened;    // the showing opened a medium
    bool visible;   // in a visible player
    std::int64_t duration;
    Act act;        // at the third pump
    // The outcome waitForOpenedMedia must return for this row.
    MediaWaitEnd end;
};

void PrintTo(const MediaWaitCase& c, std::ostream* os)
{
    *os << c.name;
}

// The rows cover five ways an opened medium can end, and two cases that need no wait. Those two
// are a player left visible by an earlier entry with nothing new opened, and music in a hidden
// player.
const MediaWaitCase kMediaWaitCases[] = {
    {"EndOfTheMedium", true, true, -1, Act::Finish, MediaWaitEnd::Ended},
    {"PlayerError", true, true, -1, Act::Fail, MediaWaitEnd::Failed},
    {"StopDuringTheWait", true, true, -1, Act::Stop, MediaWaitEnd::Stopped},
    {"PlayerClearedAway", true, true, -1, Act::Hide, MediaWaitEnd::Hidden},
    {"NeverEndsButHasALength", true, true, 2000, Act::Nothing, MediaWaitEnd::TimedOut},
    {"LeftVisibleByAnEarlierEntry", false, true, -1, Act::Nothing, MediaWaitEnd::NotNeeded},
    {"HiddenCompanionMusic", true, false, -1, Act::Nothing, MediaWaitEnd::NotNeeded},
};

class MediaWaitTest : public ::testing::TestWithParam<MediaWaitCase> {};

TEST_P(MediaWaitTest, EndsForEveryReasonAMediumCanGive)
{
    const MediaWaitCase& c = GetParam();
    test::TestEnvironment env;
    ScopedFakeMediaPlayers players;
    PagingClock clock;
    useClock(clock);

    // The earlier medium is opened before the serials snapshot, so only an open after it counts as
    // opened by this showing.
    players.one.open(u8(R"(C:\Old\earlier.mpg)"));
    players.one.setVisible(c.visible);
    const MediaSerials before = mediaSerialsNow();
    if (c.opened)
        players.one.open(u8(R"(C:\Pages\new.mpg)"));
    // A duration of -1 gives the player no length, so only the act can end the wait.
    players.one.setDuration(c.duration);

    bool stop = false;
    int pumps = 0;
    // The act happens on the third pump, once the wait has begun polling.
    clock.onPump = [&] {
        if (++pumps != 3)
            return;
        switch (c.act) {
        case Act::Finish: players.one.finish(); break;
        case Act::Fail: players.one.fail(); break;
        case Act::Stop: stop = true; break;
        case Act::Hide: players.one.setVisible(false); break;
        case Act::Nothing: break;
        }
    };
    const std::int64_t start = clock.now;

    // The stop callback reports the flag the Stop act sets.
    EXPECT_EQ(waitForOpenedMedia(before, [&] { return stop; }), c.end);
    // A timeout comes after the length plus the end margin, and within 200 ms more.
    if (c.end == MediaWaitEnd::TimedOut) {
        EXPECT_GE(clock.now - start, c.duration + kMediaEndMarginMs);
        EXPECT_LT(clock.now - start, c.duration + kMediaEndMarginMs + 200);
    }
    // A wait that is not needed lets no fake time pass.
    if (c.end == MediaWaitEnd::NotNeeded) {
        EXPECT_EQ(clock.now, start);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MediaWaitTest, ::testing::ValuesIn(kMediaWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A video whose picture never came is opened once more and plays from its start
// again: its length counts from there.
TEST(MediaWait, ASourceOpenedOnceMoreIsWaitedForFromItsNewStart)
{
    test::TestEnvironment env;
    ScopedFakeMediaPlayers players;
    PagingClock clock;
    useClock(clock);
    players.one.setVisible(true);
    const MediaSerials before = mediaSerialsNow();
    players.one.open(u8(R"(C:\Pages\new.mpg)"));
    players.one.setDuration(2000);
    const std::int64_t start = clock.now;
    std::int64_t reopenedAt = -1;
    clock.onPump = [&] {
        // A reopen at about 1500 ms into a 2000 ms medium moves the expected end to at least 2000
        // ms plus the margin after the reopen.
        if (reopenedAt < 0 && clock.now - start >= 1500) {
            reopenedAt = clock.now;
            players.one.tracker.reopened(players.one.tracker.serial());
        }
    };
    EXPECT_EQ(waitForOpenedMedia(before, {}), MediaWaitEnd::TimedOut);
    ASSERT_GE(reopenedAt, 0);
    EXPECT_GE(clock.now - reopenedAt, 2000 + kMediaEndMarginMs);
}

TEST(MediaWait, EndOfTheSharedFlagEndsTheWait)
{
    test::TestEnvironment env;
    ScopedFakeMediaPlayers players;
    players.two.setVisible(true);
    const MediaSerials before = mediaSerialsNow();
    players.two.open(u8(R"(C:\Pages\song.mid)"));
    // This test uses the environment's own clock. Its second pump raises the shared ended flag,
    // which ends a wait on player two.
    env.clock.atPump[2] = [] { setMediaEnded(true); };
    EXPECT_EQ(waitForOpenedMedia(before, {}), MediaWaitEnd::Ended);
}

// ---- runs over a list -------------------------------------------------------------

class PagingRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every run test waits on this clock, and each recorded wait takes its entry and box text
        // from the main counter and the interval box.
        useClock(clock);
        clock.entryText = [this] { return ui(main).TextCount->text(); };
        clock.boxText = [this] { return option().TextIntervalTime->text(); };
    }

    // Reads a list fixture into the table, puts its files on C: and shows `shown`.
    void loadList(const char* fixtureName, int shown)
    {
        SetCommandWords(QStringLiteral("EG"));
        const BlockWords words = blockWordsInForce();
        std::vector<ListEntry> rows;
        for (const QString& line : splitLines(textcodec::decodeFile(test::fixture(QString::fromLatin1(fixtureName))))) {
            // Blank and comment lines are skipped, so the rows hold only list entries.
            if (line.trimmed().isEmpty() || isListCommentLine(line))
                continue;
            rows.push_back(parseListLine(line.trimmed(), words).row);
            const QString path = rows.back()[0];
            // Each entry's file is created on the fake drive. A .wav gets a real tiny sound so it
            // can play, and the rest get a few bytes.
            world.env.writeBytes(path, path.endsWith(u8(".wav")) ? test::fixture(QStringLiteral("tiny-chime.wav"))
                                                                 : QByteArray("page"));
        }
        world.setRows(rows);
        ui(main).TextTotal->setText(QString::number(rows.size()));
        // Marks the list loaded and sets the counter to the shown entry, then drops any waits the
        // loading caused.
        setListLoaded(true);
        listModel().setCurrentIndex(shown);
        ui(main).TextCount->setText(QString::number(shown));
        clock.waits.clear();
    }

    FormOption& option() { return forms().get<FormOption>(); }

    void start(const char* interval, QRadioButton* FormOption::*direction)
    {
        FormOption& o = option();
        // The window is shown owned by the main window before the direction and interval are set.
        o.showOwned(&main);
        (o.*direction)->setChecked(true);
        o.TextIntervalTime->setText(u8(interval));
        // Clears earlier waits so the trace holds only this run.
        clock.waits.clear();
        // Start runs the whole paging loop before returning, so callers check results afterwards.
        o.CommandStart_Click();
    }

    using Trace = std::vector<std::pair<QString, std::int64_t>>;

    // The clock outlives the world, whose end still runs the event machinery.
    PagingClock clock;
    test::ShowingWorld world;
    FormMain& main = *world.main;
};

TEST_F(PagingRunTest, ForwardShowsTheEntriesToTheEndWithTheirDelays)
{
    loadList("paging-delays.lst", 1);
    start("2", &FormOption::OptionFowerd);

    // Entry 3 (delay 0) only lets the pump run: it has no wait of its own. Entry 5's
    // delay of 0.5 waits the interval.
    EXPECT_EQ(clock.perEntry(), (Trace{{u8("1"), 2000}, {u8("2"), 5000}, {u8("4"), 1000}, {u8("5"), 2000}}));
    // After the last entry the run ends by itself. The window hides, both main controls turn grey,
    // the timer stops and the interval is stored as 2.
    EXPECT_EQ(listModel().currentIndex(), 5);
    EXPECT_FALSE(option().isVisible());
    EXPECT_EQ(playState().AutoPagingRunning, False);
    EXPECT_EQ(backColor(ui(main).CommandOption), kGrey);
    EXPECT_EQ(backColor(ui(main).LabelMax), kGrey);
    EXPECT_FALSE(option().Timer1->isActive());
    EXPECT_EQ(DirecData().AutoPageInterval, 2);
}

TEST_F(PagingRunTest, ForwardFromTheMiddleShowsTheShownEntryAgainFirst)
{
    loadList("paging-delays.lst", 4);
    start("2", &FormOption::OptionFowerd);
    // Starting at 4 shows 4 again first, then 5, and entries before it never appear.
    EXPECT_EQ(clock.perEntry(), (Trace{{u8("4"), 1000}, {u8("5"), 2000}}));
}

// A run starts on the entry shown (or, endless, on the first): the counter moves
// only to the entries the run shows, never to the place a run steps from.
struct CounterCase {
    const char* name;
    int shown;
    QRadioButton* FormOption::*direction;
    std::vector<const char*> counter;  // until the first entry's delay
};

void PrintTo(const CounterCase& c, std::ostream* os)
{
    *os << c.name;
}

class PagingCounterTest : public PagingRunTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(PagingCounterTest, TheCounterShowsOnlyTheEntriesShown)
{
    const CounterCase& c = GetParam();
    loadList("paging-delays.lst", c.shown);
    // Logs every change of the counter and file-name fields in order.
    test::CounterAndNameTrace trace(ui(main).TextCount, ui(main).TextFileName);
    QStringList atFirstDelay;
    // At the first wait the counter changes so far are captured with a "delay" marker, and each
    // wait clicks Stop.
    clock.onWait = [&](const PagingClock::Wait&) {
        if (atFirstDelay.isEmpty())
            atFirstDelay = trace.changes.filter(QStringLiteral("count ")) << QStringLiteral("delay");
        option().CommandStop_Click();
    };
    start("2", c.direction);

    QStringList expected;
    for (const char* text : c.counter)
        expected << QStringLiteral("count ") + u8(text);
    // Forward and backward leave the counter alone before the first delay, since they start on the
    // entry already shown, while endless moves it to 1 once.
    EXPECT_EQ(atFirstDelay, expected << QStringLiteral("delay"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PagingCounterTest,
    ::testing::Values(CounterCase{"ForwardShowsTheShownEntryAgain", 4, &FormOption::OptionFowerd, {}},
                      CounterCase{"BackwardShowsTheShownEntryAgain", 2, &FormOption::OptionBack, {}},
                      CounterCase{"EndlessGoesStraightToTheFirst", 3, &FormOption::OptionLoop, {"1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagingRunTest, BackwardShowsTheEntriesDownToTheFirst)
{
    loadList("paging-delays.lst", 3);
    start("2", &FormOption::OptionBack);
    // From entry 3 backward, entry 3 only pumps, then 2 waits its own 5 s and 1 waits the 2 s
    // interval, and the run ends on 1.
    EXPECT_EQ(clock.perEntry(), (Trace{{u8("2"), 5000}, {u8("1"), 2000}}));
    EXPECT_EQ(listModel().currentIndex(), 1);
    EXPECT_EQ(playState().AutoPagingRunning, False);
}

TEST_F(PagingRunTest, EndlessStartsAtTheFirstEntryAndGoesRoundUntilStopped)
{
    loadList("paging-delays.lst", 3);
    int delays = 0;
    // The sixth wait is entry 2 in the second round, so stopping there leaves the index at 2.
    // Entry 3 never appears because it only pumps.
    clock.onWait = [&](const PagingClock::Wait&) {
        if (++delays == 6)
            option().CommandStop_Click();
    };
    start("2", &FormOption::OptionLoop);
    EXPECT_EQ(clock.perEntry(),
              (Trace{{u8("1"), 2000}, {u8("2"), 5000}, {u8("4"), 1000}, {u8("5"), 2000}, {u8("1"), 2000},
                     {u8("2"), 5000}}));
    EXPECT_EQ(playState().AutoPagingRunning, False);
    EXPECT_EQ(listModel().currentIndex(), 2);
}

TEST_F(PagingRunTest, AFractionalIntervalSurvivesEntriesWithTheirOwnDelay)
{
    loadList("paging-delays.lst", 1);
    // Stop in the second round, during entry 1's wait.
    int seen = 0;
    clock.onWait = [&](const PagingClock::Wait& w) {
        if (w.entry == u8("1") && ++seen == 2)
            option().CommandStop_Click();
    };
    // With 0.5 s the entries without their own usable delay wait 500 ms. Entry 2's own 5 s shows
    // in the box, yet the box reads 0.5 again after the stop.
    start("0.5", &FormOption::OptionLoop);
    EXPECT_EQ(clock.perEntry(),
              (Trace{{u8("1"), 500}, {u8("2"), 5000}, {u8("4"), 1000}, {u8("5"), 500}, {u8("1"), 500}}));
    EXPECT_EQ(option().TextIntervalTime->text(), u8("0.5"));
}

TEST_F(PagingRunTest, StopDuringAnOwnDelayKeepsTheUsersInterval)
{
    loadList("paging-delays.lst", 1);
    clock.onWait = [&](const PagingClock::Wait& w) {
        if (w.entry == u8("2")) {
            // While entry 2 waits its own delay the box shows 5. After the stop, the box, the
            // stored interval and the box's enabled state are the user's 3 again.
            EXPECT_EQ(w.box, u8("5"));
            option().CommandStop_Click();
        }
    };
    start("3", &FormOption::OptionFowerd);

    EXPECT_EQ(clock.perEntry(), (Trace{{u8("1"), 3000}, {u8("2"), 5000}}));
    EXPECT_EQ(DirecData().AutoPageInterval, 3);
    EXPECT_EQ(option().TextIntervalTime->text(), u8("3"));
    EXPECT_TRUE(option().TextIntervalTime->isEnabled());
    EXPECT_FALSE(option().Timer1->isActive());
    EXPECT_EQ(playState().AutoPagingRunning, False);
}

TEST_F(PagingRunTest, MediaOpenedByTheShowingAreWaitedForUntilTheyEnd)
{
    ScopedFakeMediaPlayers players;
    loadList("paging-media.lst", 1);
    int pumpsWhilePlaying = 0;
    clock.onPump = [&] {
        // The first video ends on its third pump; the second never reports an end
        // but gets a length of 3 s once open; the third cannot be played.
        if (!players.one.playing)
            return;
        // Acts only while the first player is playing, matching each video by its file name.
        if (players.one.source().endsWith(u8("ends.mpg")) && ++pumpsWhilePlaying == 3)
            players.one.finish();
        else if (players.one.source().endsWith(u8("never.mpg")) && players.one.durationMs() < 0)
            players.one.setDuration(3000);
        else if (players.one.source().endsWith(u8("broken.mpg")))
            players.one.fail();
    };
    start("1", &FormOption::OptionFowerd);

    const Trace trace = clock.perEntry();
    // Entries 1, 2, 3 and 4 each get one merged entry. Entry 4's 100 ms is the one pump step in
    // which its broken video fails.
    ASSERT_EQ(trace.size(), 4u);
    // Three 100 ms steps until the end, then the delay.
    EXPECT_EQ(trace[0], (std::pair{u8("1"), std::int64_t{300 + 2000}}));
    // The sound clears nothing: the first player stays visible with its ended video,
    // and the entry waits only its delay.
    EXPECT_EQ(trace[1], (std::pair{u8("2"), std::int64_t{3000}}));
    // The length and the margin, then the delay.
    EXPECT_GE(trace[2].second, 3000 + kMediaEndMarginMs + 2000);
    EXPECT_LE(trace[2].second, 3000 + kMediaEndMarginMs + 2000 + 100);
    EXPECT_EQ(trace[3], (std::pair{u8("4"), std::int64_t{100 + 2000}}));
    EXPECT_EQ(playState().AutoPagingRunning, False);
}

TEST_F(PagingRunTest, StopEndsTheWaitForAMediumThatNeverEnds)
{
    ScopedFakeMediaPlayers players;
    loadList("paging-media.lst", 3);
    int pumps = 0;
    // Stopping on the fourth playing pump ends the wait for the never-ending video after 400 ms,
    // with no delay and no step to the next entry.
    clock.onPump = [&] {
        if (players.one.playing && ++pumps == 4)
            option().CommandStop_Click();
    };
    start("1", &FormOption::OptionFowerd);
    // Four steps of the medium wait; no delay after the stop, and no next entry.
    EXPECT_EQ(clock.perEntry(), (Trace{{u8("3"), 400}}));
    EXPECT_EQ(listModel().currentIndex(), 3);
}

TEST_F(PagingRunTest, NoDirectionSelectedEndsAtOnce)
{
    loadList("paging-delays.lst", 2);
    FormOption& o = option();
    // Clicking the forward picture toggles forward off, which leaves no direction checked.
    o.ImageFowerd_Click();
    ASSERT_FALSE(o.OptionFowerd->isChecked());
    ASSERT_FALSE(o.OptionBack->isChecked());
    ASSERT_FALSE(o.OptionLoop->isChecked());
    o.showOwned(&main);
    o.TextIntervalTime->setText(u8("2"));
    o.CommandStart_Click();
    // With no direction, Start waits nothing, hides the window and leaves the index where it was.
    EXPECT_TRUE(clock.waits.empty());
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(playState().AutoPagingRunning, False);
    EXPECT_EQ(listModel().currentIndex(), 2);
}

// ---- the interval box -------------------------------------------------------------

struct IntervalCase {
    const char* name;
    const char* typed;
    bool listLoaded;
    const char* boxAfter;
    std::int64_t firstWait;  // -1: no run
};

void PrintTo(const IntervalCase& c, std::ostream* os)
{
    *os << c.name;
}

// A bad, zero or negative interval becomes 0.001, so the first wait is 1 ms, and 2.7 is cut to 2.
// Without a loaded list only an invalid value is replaced, and no run starts.
const IntervalCase kIntervalCases[] = {
    {"NotANumber", "abc", true, "0.001", 1},
    {"Zero", "0", true, "0.001", 1},
    {"Negative", "-3", true, "0.001", 1},
    {"CutToWholeSeconds", "2.7", true, "2", 2000},
    {"FractionStays", "0.5", true, "0.5", 500},
    {"NoListOnlyTheFloor", "abc", false, "0.001", -1},
    {"NoListLeavesAValidInterval", "2.7", false, "2.7", -1},
};

class IntervalTest : public PagingRunTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, StartTidiesTheInterval)
{
    const IntervalCase& c = GetParam();
    loadList("paging-delays.lst", 1);
    // Overrides the loaded flag that loadList set.
    setListLoaded(c.listLoaded);
    int waits = 0;
    clock.onWait = [&](const PagingClock::Wait&) {
        // Stopping at the first wait keeps each run to one recorded wait.
        if (++waits == 1)
            option().CommandStop_Click();
    };
    start(c.typed, &FormOption::OptionFowerd);
    if (c.firstWait < 0) {
        EXPECT_TRUE(clock.waits.empty());
        // Without a list the window stays open.
        EXPECT_TRUE(option().isVisible());
        EXPECT_EQ(option().TextIntervalTime->text(), u8(c.boxAfter));
    } else {
        ASSERT_FALSE(clock.waits.empty());
        EXPECT_EQ(clock.waits.front().ms, c.firstWait);
        EXPECT_EQ(clock.waits.front().box, u8(c.boxAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, IntervalTest, ::testing::ValuesIn(kIntervalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagingRunTest, LoadTakesTheStoredIntervalWithinTheBarsRange)
{
    DirecData().AutoPageInterval = 200;
    // A stored 200 loads as 3, while the in-range 7 below loads as given and also sets the
    // scrollbar.
    EXPECT_EQ(option().TextIntervalTime->text(), u8("3"));
    forms().unload<FormOption>();
    // Flushes deferred deletions so the unloaded window is really gone and the next get loads a
    // new one from the stored value.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DirecData().AutoPageInterval = 7;
    FormOption& again = forms().get<FormOption>();
    EXPECT_EQ(again.TextIntervalTime->text(), u8("7"));
    EXPECT_EQ(again.HScroll1->value(), 7);
    // Moving the scrollbar writes its value into the box.
    again.HScroll1->setValue(12);
    EXPECT_EQ(again.TextIntervalTime->text(), u8("12"));
}

TEST_F(PagingRunTest, PicturesToggleTheirDirection)
{
    FormOption& o = option();
    // Each picture toggles its own option, and checking loop clears forward.
    o.ImageLoop_Click();
    EXPECT_TRUE(o.OptionLoop->isChecked());
    EXPECT_FALSE(o.OptionFowerd->isChecked());
    o.ImageLoop_Click();
    EXPECT_FALSE(o.OptionLoop->isChecked());
    o.ImageBack_Click();
    EXPECT_TRUE(o.OptionBack->isChecked());
}

// ---- the watchdog in a run ----------------------------------------------------------

// Records whether the paging timer still ran when the box came up.
class TimerWatchingMessages : public test::ScriptedMessages {
public:
    void message(const QString& text, const QString& title, bool foreground) override
    {
        // Notes whether the paging timer was still running at the moment each box appears.
        timerActiveAtBox.push_back(timer && timer->isActive());
        ScriptedMessages::message(text, title, foreground);
    }
    QTimer* timer = nullptr;
    std::vector<bool> timerActiveAtBox;
};

TEST_F(PagingRunTest, WatchdogStopsAWaitThatLastsFiveTimesTooLong)
{
    loadList("paging-delays.lst", 1);
    TimerWatchingMessages boxes;
    // Swaps in the recording message service, keeping the clock already installed.
    boxes.timer = option().Timer1;
    Services replaced = services();
    replaced.messages = &boxes;
    setServices(replaced);

    int ticksBeforeBox = -1;
    clock.onWait = [&](const PagingClock::Wait& w) {
        if (w.entry != u8("1"))
            return;
        EXPECT_TRUE(option().Timer1->isActive());
        // The wait "keeps going": the timer ticks on past its span.
        for (int tick = 1; tick <= 12 && boxes.shown.isEmpty(); ++tick) {
            option().Timer1_Timer();
            if (!boxes.shown.isEmpty())
                ticksBeforeBox = tick;
        }
    };
    start("3", &FormOption::OptionFowerd);

    // Ten ticks past entry 1's 3 s span bring up the box.
    EXPECT_EQ(ticksBeforeBox, 10);
    EXPECT_EQ(boxes.shown, QStringList{u8("What happend? Timer is waiting too much.")});
    // The timer is already stopped when the box appears, and the run ends with only entry 1's
    // wait.
    EXPECT_EQ(boxes.timerActiveAtBox, std::vector<bool>{false});
    EXPECT_EQ(clock.perEntry(), (Trace{{u8("1"), 3000}}));
    EXPECT_EQ(playState().AutoPagingRunning, False);
    EXPECT_FALSE(option().Timer1->isActive());
}

TEST_F(PagingRunTest, ProgressBarGrowsPerTick)
{
    loadList("paging-delays.lst", 1);
    std::vector<int> widths;
    clock.onWait = [&](const PagingClock::Wait& w) {
        if (w.entry != u8("1"))
            return;
        for (int tick = 1; tick <= 2; ++tick) {
            option().Timer1_Timer();
            widths.push_back(option().labelTimerWidth());
        }
        option().CommandStop_Click();
    };
    start("3", &FormOption::OptionFowerd);
    // 2265 / 2 = 1132.5, stored as 1132 (halves to even).
    EXPECT_EQ(widths, (std::vector<int>{1132, 2264}));
    // After Stop the bar is back to zero width.
    EXPECT_EQ(option().labelTimerWidth(), 0);
}

TEST_F(PagingRunTest, AutoPageButtonShowsTheWindowOnlyWhileAnEntryIsShown)
{
    ui(main).TextFileName->setText(QString());
    // With no entry shown the button loads no window at all.
    handlers(main).CommandOption_Click();
    EXPECT_EQ(forms().ifLoaded<FormOption>(), nullptr);

    ui(main).TextFileName->setText(u8(R"(C:\Pages\p1.txt)"));
    handlers(main).CommandOption_Click();
    ASSERT_NE(forms().ifLoaded<FormOption>(), nullptr);
    EXPECT_TRUE(option().isVisible());
    EXPECT_EQ(backColor(ui(main).CommandOption), kGrey);
}

TEST_F(PagingRunTest, StopFromTheListReaderWithoutAWindowOnlyClearsTheFlag)
{
    setAutoPagingRunning(true);
    // Without a loaded window, stopping clears the running flag and does not load the window.
    stopAutomaticPaging();
    EXPECT_EQ(playState().AutoPagingRunning, False);
    EXPECT_EQ(forms().ifLoaded<FormOption>(), nullptr);
}

} // namespace
} // namespace vt
