#include <gtest/gtest.h>

#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

#include "platform/Services.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

struct LaunchCase {
    const char* name;
    const char* program;
    const char* file;
    const char* expectedProgram; // "<C>" stands for C:'s host root
    QStringList expectedArguments;
};

class StartProgramWithFile : public ::testing::TestWithParam<LaunchCase> {
protected:
    test::TestEnvironment env;
};

QString withRoot(const test::TestEnvironment& env, const char* text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("<C>"), env.root());
}

TEST_P(StartProgramWithFile, ProgramAndFileAsSeparateHostArguments)
{
    const LaunchCase& c = GetParam();
    ASSERT_TRUE(startProgramWithFile(QString::fromUtf8(c.program), QString::fromUtf8(c.file)));
    ASSERT_EQ(env.launcher.calls.size(), 1u);
    EXPECT_EQ(env.launcher.calls.front().program, withRoot(env, c.expectedProgram));
    QStringList expected;
    for (const QString& argument : c.expectedArguments)
        expected << QString(argument).replace(QStringLiteral("<C>"), env.root());
    EXPECT_EQ(env.launcher.calls.front().arguments, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartProgramWithFile,
    ::testing::Values(
        LaunchCase{"HostPaths", " Z:\\usr\\bin\\viewer ", "C:\\a b\\c.jpg", "/usr/bin/viewer", {"<C>/a b/c.jpg"}},
        LaunchCase{"WebAddressUnchanged", "Z:\\usr\\bin\\browser", "http://example.invalid/a b", "/usr/bin/browser",
                   {"http://example.invalid/a b"}},
        LaunchCase{"NameWithoutDriveUnchanged", "Z:\\usr\\bin\\viewer", "notes.txt", "/usr/bin/viewer", {"notes.txt"}},
        LaunchCase{"NoFile", "C:\\tools\\tool", "", "<C>/tools/tool", {}},
        LaunchCase{"BareProgramNameFromPath", "viewer", "C:\\x.jpg", "viewer", {"<C>/x.jpg"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartProgram, NothingToStartOrAFailedStart)
{
    test::TestEnvironment env;
    EXPECT_FALSE(startProgramWithFile(QStringLiteral("   "), QStringLiteral("C:\\x.jpg")));
    EXPECT_FALSE(startProgramWithFile(QStringLiteral("Q:\\tool"), QStringLiteral("C:\\x.jpg")));
    EXPECT_TRUE(env.launcher.calls.empty());
    env.launcher.succeed = false;
    EXPECT_FALSE(startProgramWithFile(QStringLiteral("Z:\\usr\\bin\\viewer"), QString()));
    EXPECT_EQ(env.launcher.calls.size(), 1u);
}

TEST(SmallServices, BeepAndEndGoThroughTheInstalledServices)
{
    test::TestEnvironment env;
    Beep();
    Beep();
    EndProgram(3);
    EXPECT_EQ(env.beeper.beeps, 2);
    EXPECT_TRUE(env.programEnd.ended);
    EXPECT_EQ(env.programEnd.exitCode, 3);
}

TEST(SmallServices, TheTestWorldIsUndoneAtItsEnd)
{
    Services before = services();
    {
        test::TestEnvironment env;
        EXPECT_EQ(services().beeper, &env.beeper);
    }
    EXPECT_EQ(services().beeper, before.beeper);
    EXPECT_EQ(services().messages, before.messages);
}

// The real clock's timer goes off from the event loop, once, and not after a stop.
TEST(ClockTimers, RealTimerGoesOffOnceFromTheEventLoop)
{
    int fired = 0;
    std::unique_ptr<ClockTimer> timer = platformServices().clock->makeTimer([&fired] { ++fired; });
    timer->start(0);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 0);
    EXPECT_EQ(fired, 0); // never from inside start()
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isActive());
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);

    timer->start(0);
    timer->stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
}

// The real clock's pump handles the events waiting at most every few milliseconds,
// however often a long run calls it; the pump that runs at once always handles them,
// and the next paced pump after the gap does too.
TEST(RealClockPump, PacedPumpSkipsRightAfterAPumpAndRunsAfterTheGap)
{
    Clock& clock = *platformServices().clock;
    int delivered = 0;
    QObject receiver;
    const auto post = [&] { QMetaObject::invokeMethod(&receiver, [&delivered] { ++delivered; }, Qt::QueuedConnection); };

    post();
    clock.pumpEventsNow();
    EXPECT_EQ(delivered, 1);

    post();
    QElapsedTimer between;
    between.start();
    clock.pumpEventsNow();
    post();
    clock.pumpEvents();
    const bool withinGap = between.elapsed() < 2;
    // A machine that stalled the test for the whole gap may have run the pump.
    if (withinGap)
        EXPECT_EQ(delivered, 2) << "a pump right after a pump handled the events again";

    QThread::msleep(10);
    clock.pumpEvents();
    EXPECT_EQ(delivered, 3);
    post();
    clock.pumpEventsNow();
    EXPECT_EQ(delivered, 4);
}

// The real clock's idle between a wait's pumps handles the events that come during
// it; the user's input ends it at once and is reported, so that the wait looks at
// its condition then. With no time left, or off the interface thread, it handles
// nothing.
TEST(RealClockIdle, HandlesEventsMeanwhileAndReportsInput)
{
    Clock& clock = *platformServices().clock;
    struct Row {
        const char* what;
        bool input;
        std::int64_t left;
        bool handled;
        bool reported;
    };
    const Row rows[] = {
        {"a posted call", false, 60'000, true, false},
        {"a click", true, 60'000, true, true},
        {"a click, no time left", true, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QWidget target;
        int delivered = 0;
        struct Counter : QObject {
            int* count;
            explicit Counter(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MetaCall)
                    ++*count;
                return false;
            }
        } counter(&delivered);
        target.installEventFilter(&counter);
        if (row.input)
            QCoreApplication::postEvent(&target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        else
            QMetaObject::invokeMethod(&target, [] {}, Qt::QueuedConnection);
        EXPECT_EQ(clock.idle(clock.tickCount() + row.left), row.reported);
        EXPECT_EQ(delivered, row.handled ? 1 : 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(delivered, 1);
    }

    // Off the interface thread the idle sleeps and leaves the interface's events.
    int delivered = 0;
    QObject receiver;
    QMetaObject::invokeMethod(&receiver, [&delivered] { ++delivered; }, Qt::QueuedConnection);
    bool reported = true;
    std::thread other([&] { reported = clock.idle(clock.tickCount() + 2); });
    other.join();
    EXPECT_FALSE(reported);
    EXPECT_EQ(delivered, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 1);
}

// The test clock's timers go off only when its own time has come, earliest first,
// at a pump or when the time is moved on; a restart moves the deadline.
TEST(ClockTimers, TestClockTimersFollowTheClockNotRealTime)
{
    test::FakeClock clock;
    QStringList fired;
    std::unique_ptr<ClockTimer> late = clock.makeTimer([&fired] { fired << QStringLiteral("late"); });
    std::unique_ptr<ClockTimer> early = clock.makeTimer([&fired] { fired << QStringLiteral("early"); });
    late->start(300);
    early->start(100);
    clock.pumpEvents();
    EXPECT_TRUE(fired.isEmpty());
    clock.advance(50);
    early->start(100); // restarted: due at 150 now
    clock.advance(60);
    EXPECT_TRUE(fired.isEmpty());
    clock.now += 1000;
    EXPECT_TRUE(fired.isEmpty()); // nothing goes off until the clock is pumped or advanced
    clock.pumpEvents();
    EXPECT_EQ(fired, (QStringList{QStringLiteral("early"), QStringLiteral("late")}));
    EXPECT_FALSE(early->isActive());
    EXPECT_FALSE(late->isActive());
}

} // namespace

namespace {

struct FilterCase {
    const char* name;
    const char* windowsForm;
    const char* qtForm;
};

// Filters as the windows write them, and the list the file dialog offers.
const FilterCase kFilterCases[] = {
    {"ListsThenEveryFile", "(*.lst)|*.lst|(*.*)|*.*", "(*.lst);;(*.*) (*)"},
    {"DescriptionShowingItsPattern", "コメント用エディター (*.exe)|*.exe", "コメント用エディター (*.exe)"},
    {"DescriptionWithoutPattern", "Aplication Programs to use.|*.exe", "Aplication Programs to use. (*.exe)"},
    {"SeveralPatternsInOneEntry", "(*.png;*.bmp;*.jpg)|*.png;*.bmp;*.jpg|(*.*)|*.*",
     "(*.png;*.bmp;*.jpg) (*.png *.bmp *.jpg);;(*.*) (*)"},
    {"EmptyDescription", "|*.html", "(*.html)"},
    {"DescriptionWithoutPatternText", "Pictures", "Pictures (*)"},
    {"Empty", "", "(*)"},
};

class QtFileFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(QtFileFilter, BecomesQtsListOfEntries)
{
    const FilterCase& c = GetParam();
    EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.windowsForm)), QString::fromUtf8(c.qtForm));
}

INSTANTIATE_TEST_SUITE_P(Filters, QtFileFilter, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A save onto a file that is there already asks first; No keeps the file and brings
// the dialog back on the chosen name, Yes returns it.
TEST(SaveDialog, AnExistingFileIsReplacedOnlyAfterYes)
{
    test::TestEnvironment env;
    env.writeBytes(QStringLiteral("C:\\book\\old.lst"), "old");
    const QString filter = QStringLiteral("(*.lst)|*.lst");

    // A new name: no question.
    env.dialogs.paths = {QStringLiteral("C:\\book\\new.lst")};
    EXPECT_EQ(dialogs().saveFile(nullptr, {}, QStringLiteral("C:\\book\\a.lst"), filter),
              QStringLiteral("C:\\book\\new.lst"));
    EXPECT_TRUE(env.messages.questions.isEmpty());

    // No, then another name: the dialog came back on the first choice.
    env.dialogs.saveStarts.clear();
    env.dialogs.paths = {QStringLiteral("C:\\book\\old.lst"), QStringLiteral("C:\\book\\other.lst")};
    env.messages.answers = {false};
    EXPECT_EQ(dialogs().saveFile(nullptr, {}, QStringLiteral("C:\\book\\a.lst"), filter),
              QStringLiteral("C:\\book\\other.lst"));
    EXPECT_EQ(env.messages.questions, QStringList{QStringLiteral("C:\\book\\old.lst は既にあります。\r\n置き換えますか？")});
    EXPECT_EQ(env.dialogs.saveStarts,
              (QStringList{QStringLiteral("C:\\book\\a.lst"), QStringLiteral("C:\\book\\old.lst")}));
    EXPECT_EQ(env.dialogs.saveFilters, (QStringList{filter, filter, filter}));

    // No, then cancel: nothing.
    env.dialogs.paths = {QStringLiteral("C:\\book\\old.lst"), QString()};
    env.messages.answers = {false};
    EXPECT_TRUE(dialogs().saveFile(nullptr, {}, {}, filter).isEmpty());

    // Yes, also for a name that differs only in case.
    env.messages.questions.clear();
    env.dialogs.paths = {QStringLiteral("C:\\BOOK\\OLD.LST")};
    env.messages.answers = {true};
    EXPECT_EQ(dialogs().saveFile(nullptr, {}, {}, filter), QStringLiteral("C:\\BOOK\\OLD.LST"));
    EXPECT_EQ(env.messages.questions.size(), 1);
    EXPECT_EQ(env.readBytes(QStringLiteral("C:\\book\\old.lst")), QByteArray("old"));
}

} // namespace
