// The guard of the media module's players: no call reaches a player while it opens a
// source, what the latest requests add up to is carried out once it reports, a
// player opening past the bound is set aside for a fresh one, and the reports of a
// replaced source or a set-aside player change nothing. The players are scripted:
// each stays "opening" until the test lets it report.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include "engine/GuardedPlayer.h"
#include "engine/MediaModule.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"

namespace vt {
namespace {

// A player that records every call in the shared log as "<n>:<call>" and every call
// made while it is opening as a fault.
class ScriptedPlayer final : public QObject, public MediaBackend {
public:
    // The number is the player's place in the order the factory made it, starting at 1, and
    // prefixes each of its log lines. The log and fault lists belong to the fixture, so the player
    // writes into them until it is deleted.
    ScriptedPlayer(int number, QStringList& log, QStringList& faults)
        : number_(number), log_(log), faults_(faults)
    {
    }
    // Deleting a player that is still opening counts as a fault, so a sequence fails if the guard
    // frees a player before its load or failure report.
    ~ScriptedPlayer() override
    {
        if (opening)
            faults_ << QStringLiteral("%1 deleted while opening").arg(number_);
    }

    QObject* object() override { return this; }
    // The call is logged before opening is set, so setSource itself is never a fault. With
    // failAtOnce the failure report runs inside this call and clears opening again before
    // setSource returns.
    void setSource(const QUrl& url) override
    {
        call(QStringLiteral("setSource ") + url.fileName());
        opening = true;
        source = url;
        if (failAtOnce)
            report(QStringLiteral("failed"));
    }
    bool hasSource() const override { return !source.isEmpty(); }
    void play() override { call(QStringLiteral("play")); }
    void pause() override { call(QStringLiteral("pause")); }
    void stop() override { call(QStringLiteral("stop")); }
    void setVideoOutput(QWidget* video) override
    {
        call(QStringLiteral("video ") + (video ? video->objectName() : QStringLiteral("none")));
    }
    // Both flags stay false until the test reports "stream" or "picture" for this player.
    bool hasVideo() const override { return videoStream; }
    bool pictureShown() const override { return picture; }

    // The back end's reports: "loaded", "failed", "ended" or "length"; and what it
    // finds: "stream" (a picture stream), "picture" (a picture shown).
    void report(const QString& what)
    {
        // "stream" and "picture" only set flags: they neither end the opening nor reach any
        // callback.
        if (what == QLatin1String("stream")) {
            videoStream = true;
            return;
        }
        if (what == QLatin1String("picture")) {
            picture = true;
            return;
        }
        // Only "loaded" and "failed" end the opening, and they do so before the callback runs, so
        // a call made from inside the callback is not logged as a fault.
        if (what == QLatin1String("loaded") || what == QLatin1String("failed"))
            opening = false;
        if (what == QLatin1String("loaded")) {
            if (const auto f = loaded)
                f();
        } else if (what == QLatin1String("failed")) {
            if (const auto f = failed)
                f();
        } else if (what == QLatin1String("ended")) {
            if (const auto f = ended)
                f();
        } else if (const auto f = lengthKnown) {
            f(1000);
        }
    }

    // True from setSource until the next "loaded" or "failed" report. While it holds, every call
    // is recorded as a fault as well as logged.
    bool opening = false;
    // Copied from the fixture when the factory makes the player.
    bool failAtOnce = false;
    bool videoStream = false;
    bool picture = false;
    // hasSource reads this, so a player counts as having a source from its first setSource on.
    QUrl source;

private:
    // Logs every call, so an expected list shows calls made while opening as well as the fault
    // they raise.
    void call(const QString& what)
    {
        if (opening)
            faults_ << QStringLiteral("%1:%2 while opening").arg(number_).arg(what);
        log_ << QStringLiteral("%1:%2").arg(number_).arg(what);
    }

    int number_;
    QStringList& log_;
    QStringList& faults_;
};

class GuardedPlayerTest : public ::testing::Test {
protected:
    // The factory numbers each new player by how many were made before it, parents it to owner so
    // the fixture frees any the guard leaves, and keeps a QPointer that turns null once the player
    // is deleted. The picture wait defaults to 600'000 ms, ten minutes, so no test reaches it
    // unless it asks to.
    std::unique_ptr<GuardedPlayer> makeGuard(int boundMs, int pictureWaitMs = 600'000)
    {
        auto guard = std::make_unique<GuardedPlayer>([this]() -> MediaBackend* {
            auto* player = new ScriptedPlayer(static_cast<int>(players.size()) + 1, log, faults);
            player->setParent(&owner);
            player->failAtOnce = failAtOnce;
            players.emplace_back(player);
            return player;
        }, boundMs, pictureWaitMs);
        // A player made to replace another gets a widget named "fresh", which is how a sequence
        // sees "2:video fresh" rather than the old widget's name.
        guard->makeVideo = [this] { return videoNamed(QStringLiteral("fresh")); };
        return guard;
    }

    // Each widget is a shown child of window and is filed under its name, so a later widget with
    // the same name replaces the earlier one in videos.
    QWidget* videoNamed(const QString& name)
    {
        auto* video = new QWidget(&window);
        video->setObjectName(name);
        video->show();
        videos[name] = video;
        return video;
    }

    // Each callback logs under the source's own name, so a report delivered to the wrong source
    // shows up as a wrong name in the log.
    SourceReports reportsOf(const QString& name)
    {
        SourceReports reports;
        reports.ended = [this, name] { log << name + QStringLiteral(" ended"); };
        reports.failed = [this, name] { log << name + QStringLiteral(" failed"); };
        reports.lengthKnown = [this, name](qint64 ms) { log << QStringLiteral("%1 length %2").arg(name).arg(ms); };
        return reports;
    }

    // Steps: "open <name>", "play", "pause", "stop", "video <name>", "video none",
    // "<n> <report>" for the n-th player made (loaded, failed, ended, length), "<n>
    // <report> twice" for the same report twice in a row, and "events" to let
    // deferred deletions happen. A report's step ends with a turn of the event loop.
    void run(GuardedPlayer& guard, const QStringList& steps)
    {
        for (const QString& step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            const QString& verb = words[0];
            if (verb == QLatin1String("open")) {
                // The file lies under /media/ and carries the step's name, so fileName() in the
                // player's log gives back just that name.
                ASSERT_TRUE(guard.open(QUrl::fromLocalFile(QStringLiteral("/media/") + words[1]), reportsOf(words[1])));
            } else if (verb == QLatin1String("play")) {
                guard.play();
            } else if (verb == QLatin1String("pause")) {
                guard.pause();
            } else if (verb == QLatin1String("stop")) {
                guard.stop();
            } else if (verb == QLatin1String("video")) {
                // "video none" passes a null widget; any other name makes a new shown widget.
                guard.setVideoOutput(words[1] == QLatin1String("none") ? nullptr : videoNamed(words[1]));
            } else if (verb == QLatin1String("events")) {
                test::waitFor([] { return true; });
            } else {
                // Any other verb is a player number counted from 1: "2 loaded" reaches players[1].
                // A number beyond the players made so far stops the run with the step in the
                // message instead of indexing past the end.
                const auto index = static_cast<std::size_t>(verb.toInt() - 1);
                ASSERT_LT(index, players.size()) << step.toStdString();
                ASSERT_TRUE(players[index]) << step.toStdString() << ": the player is gone";
                players[index]->report(words[1]);
                // "twice": the same report again at once, as the media framework
                // tells of one failure twice.
                if (words.size() > 2)
                    players[index]->report(words[1]);
                // Work the guard defers is done before the next step reads or changes anything.
                test::waitFor([] { return true; });
            }
        }
    }

    // boundMs is how long a player may stay opening before a newer source sets it aside. With 0,
    // any source requested while another is opening is already past it.
    struct Sequence {
        const char* name;
        int boundMs;
        QStringList steps;
        QStringList expected;
    };

    // Runs each sequence on a guard of its own and compares the calls and reports.
    void runSequences(const std::vector<Sequence>& sequences)
    {
        // Each sequence starts with empty logs and with player numbering back at 1. The guard of
        // one iteration is destroyed at its end, and its players stay children of owner.
        for (const Sequence& sequence : sequences) {
            SCOPED_TRACE(sequence.name);
            log.clear();
            faults.clear();
            players.clear();
            std::unique_ptr<GuardedPlayer> guard = makeGuard(sequence.boundMs);
            run(*guard, sequence.steps);
            EXPECT_EQ(log, sequence.expected);
            // An empty fault list means that no call reached an opening player and that no player
            // was deleted while opening.
            EXPECT_EQ(faults, QStringList());
        }
    }

    QStringList log;
    QStringList faults;
    // The players' and widgets' owners go first, while the logs they write to live.
    QObject owner;
    QWidget window;
    bool failAtOnce = false;
    // QPointer entries turn null when a player is deleted, so tests can check when the guard
    // released it.
    std::vector<QPointer<ScriptedPlayer>> players;
    // Widgets by their test name; an entry turns null once the widget is deleted.
    std::map<QString, QPointer<QWidget>> videos;
};

// Far beyond any test: nothing is set aside for time.
constexpr int kNoBound = 600'000;

TEST_F(GuardedPlayerTest, CarriesOutWhatTheLatestRequestsAddUpToOnceThePlayerReports)
{
    // Trace of "the latest of several sources": a opens on player 1, and b and c arrive while it
    // opens, so only c is kept. The first "1 loaded" gives player 1 source c, and the second lets
    // the pending play through. In "an end while the next source opens", b goes straight to the
    // idle player, so the "1 ended" that follows belongs to a and is dropped.
    const std::vector<GuardedPlayerTest::Sequence> sequences = {
        {"a player not opening takes requests at once", kNoBound,
         {"open a", "1 loaded", "play", "pause", "stop"},
         {"1:setSource a", "1:play", "1:pause", "1:stop"}},
        {"play waits for the source to open", kNoBound,
         {"open a", "play", "1 loaded"},
         {"1:setSource a", "1:play"}},
        {"the latest of several sources is opened, once", kNoBound,
         {"open a", "play", "open b", "play", "open c", "play", "1 loaded", "1 loaded"},
         {"1:setSource a", "1:setSource c", "1:play"}},
        {"a stop while opening is carried out after the report", kNoBound,
         {"open a", "play", "stop", "1 loaded"},
         {"1:setSource a", "1:stop"}},
        {"the latest of play, pause and stop wins", kNoBound,
         {"open a", "play", "stop", "pause", "play", "1 loaded"},
         {"1:setSource a", "1:play"}},
        {"a source that fails is reported and not started", kNoBound,
         {"open a", "play", "1 failed"},
         {"1:setSource a", "a failed"}},
        {"a failure told twice counts once, for its own source", kNoBound,
         {"open a", "play", "open b", "play", "1 failed twice", "2 loaded"},
         {"1:setSource a", "2:setSource b", "2:play"}},
        {"a failure told twice of a source playing alone", kNoBound,
         {"open a", "play", "1 failed twice"},
         {"1:setSource a", "a failed"}},
        {"a failed source is not started later either", kNoBound,
         {"open a", "1 failed", "play"},
         {"1:setSource a", "a failed"}},
        {"a source's reports go to it", kNoBound,
         {"open a", "play", "1 length", "1 loaded", "1 ended"},
         {"1:setSource a", "a length 1000", "1:play", "a ended"}},
        {"the reports of a source replaced while opening change nothing", kNoBound,
         {"open a", "play", "open b", "1 failed", "2 failed"},
         {"1:setSource a", "2:setSource b", "b failed"}},
        {"after a failure a fresh player takes the next source", kNoBound,
         {"video v1", "open a", "1 failed", "open b", "play", "2 loaded"},
         {"1:video v1", "1:setSource a", "a failed", "2:video v1", "2:setSource b", "2:play"}},
        {"an end while the next source opens is the last one's, and changes nothing", kNoBound,
         {"open a", "1 loaded", "open b", "1 ended", "play", "1 loaded", "1 ended"},
         {"1:setSource a", "1:setSource b", "1:play", "b ended"}},
        {"a video output set while opening is given before the next source", kNoBound,
         {"video v1", "open a", "video v2", "open b", "1 loaded", "1 loaded"},
         {"1:video v1", "1:setSource a", "1:video v2", "1:setSource b"}},
        {"past the bound a fresh player takes the latest source", 0,
         {"open a", "play", "open b", "play", "2 loaded"},
         {"1:setSource a", "2:setSource b", "2:play"}},
        {"the late reports of a set-aside player change nothing", 0,
         {"open a", "play", "open b", "play", "1 length", "1 ended", "1 loaded", "2 loaded"},
         {"1:setSource a", "2:setSource b", "2:play"}},
        {"a fresh player draws into a new widget", 0,
         {"video v1", "open a", "open b"},
         {"1:video v1", "1:setSource a", "2:video fresh", "2:setSource b"}},
        {"past the bound a stop alone sets nothing aside", 0,
         {"open a", "play", "stop", "1 loaded"},
         {"1:setSource a", "1:stop"}},
    };
    // In the sequences with bound 0, a second open while the first is opening makes player 2 at
    // once. A stop alone never does.
    runSequences(sequences);
}

// The media framework gives a video's picture up when the program's thread answers
// its start late, and then fails the video or plays it without a picture.
TEST_F(GuardedPlayerTest, AVideoWhosePictureNeverCameIsOpenedOnceMoreOnAFreshPlayer)
{
    // Trace of the first sequence: player 1 finds a stream but fails before any picture, so it is
    // stopped and loses its widget. Player 2 gets v1 and source a again, and play waits for its
    // load. When the same thing happens on player 2, the failure is reported.
    const std::vector<GuardedPlayerTest::Sequence> sequences = {
        {"a video failing without its picture is opened again", kNoBound,
         {"video v1", "open a", "play", "1 stream", "1 failed", "2 stream", "2 loaded", "2 picture", "2 ended"},
         {"1:video v1", "1:setSource a", "1:stop", "1:video none", "2:video v1", "2:setSource a", "2:play",
          "a ended"}},
        {"the second time it is reported failed", kNoBound,
         {"video v1", "open a", "play", "1 stream", "1 failed", "2 stream", "2 failed"},
         {"1:video v1", "1:setSource a", "1:stop", "1:video none", "2:video v1", "2:setSource a", "a failed"}},
        {"a video ending without its picture is opened again, then fails", kNoBound,
         {"video v1", "open a", "play", "1 stream", "1 loaded", "1 ended", "2 stream", "2 loaded", "2 ended"},
         {"1:video v1", "1:setSource a", "1:play", "1:stop", "1:video none", "2:video v1", "2:setSource a", "2:play",
          "a failed"}},
        {"a video failing after it played on while loaded is opened again", kNoBound,
         {"video v1", "open a", "play", "1 stream", "1 loaded", "1 failed", "2 loaded"},
         {"1:video v1", "1:setSource a", "1:play", "1:stop", "1:video none", "2:video v1", "2:setSource a",
          "2:play"}},
        {"a failure after its picture was shown is reported", kNoBound,
         {"video v1", "open a", "play", "1 stream", "1 picture", "1 failed"},
         {"1:video v1", "1:setSource a", "a failed"}},
        {"a sound without a picture stream fails as before", kNoBound,
         {"video v1", "open a", "play", "1 failed"},
         {"1:video v1", "1:setSource a", "a failed"}},
        {"a sound ending in a player with a video output has ended", kNoBound,
         {"video v1", "open a", "play", "1 loaded", "1 ended"},
         {"1:video v1", "1:setSource a", "1:play", "a ended"}},
        {"without a video output nothing is missing", kNoBound,
         {"open a", "play", "1 stream", "1 loaded", "1 ended"},
         {"1:setSource a", "1:play", "a ended"}},
        {"a newer source is opened, not the failed one again", kNoBound,
         {"video v1", "open a", "play", "open b", "1 stream", "1 failed", "2 loaded"},
         {"1:video v1", "1:setSource a", "2:video v1", "2:setSource b"}},
    };
    runSequences(sequences);
}

TEST_F(GuardedPlayerTest, AVideoPlayingWithoutItsPictureAWhileAfterItLoadedIsOpenedAgainThenFails)
{
    // With a picture wait of 20 ms, a loaded video with a stream and no picture is opened again on
    // player 2 soon after. When player 2 also shows nothing, it is stopped and "a failed" is
    // reported.
    std::unique_ptr<GuardedPlayer> guard = makeGuard(kNoBound, 20);
    run(*guard, {"video v1", "open a", "play", "1 stream", "1 loaded"});
    // The log in the message shows how far the guard got if player 2 never comes.
    ASSERT_TRUE(test::waitFor([this] { return players.size() == 2; })) << log.join(u'|').toStdString();
    run(*guard, {"2 stream", "2 loaded"});
    EXPECT_TRUE(test::waitFor([this] { return log.contains(QStringLiteral("a failed")); }));
    EXPECT_EQ(log, QStringList({"1:video v1", "1:setSource a", "1:play", "1:stop", "1:video none", "2:video v1",
                                "2:setSource a", "2:play", "2:stop", "a failed"}));

    // A picture within the wait: nothing more happens.
    log.clear();
    players.clear();
    guard = makeGuard(kNoBound, 20);
    run(*guard, {"video v1", "open a", "play", "1 stream", "1 loaded", "1 picture"});
    // The predicate is never true, so the wait runs its full 100 ms, five times the picture wait,
    // before the log is checked.
    test::waitFor([] { return false; }, 100);
    EXPECT_EQ(log, QStringList({"1:video v1", "1:setSource a", "1:play"}));
    EXPECT_EQ(faults, QStringList());
}

TEST_F(GuardedPlayerTest, ASourceWaitsForItsVideoWidgetsFirstPaint)
{
    std::unique_ptr<GuardedPlayer> guard = makeGuard(kNoBound);
    std::vector<std::function<void(bool)>> painted;
    // Instead of a real paint, each callback is kept so the test decides when the widget is
    // answered: true for painted, false for hidden.
    guard->whenVideoReady = [&painted](QWidget*, QObject*, std::function<void(bool)> ready) {
        painted.push_back(std::move(ready));
    };
    run(*guard, {"video v1", "open a", "play", "open b", "play"});
    // Nothing reaches the player, not even the video output, until v1 paints. Meanwhile open b
    // replaced a, so only b is opened.
    EXPECT_EQ(log, QStringList());
    ASSERT_EQ(painted.size(), 1U);
    painted[0](true);
    run(*guard, {"1 loaded"});
    EXPECT_EQ(log, QStringList({"1:video v1", "1:setSource b", "1:play"}));

    // The same widget is not waited for again; a new one is.
    run(*guard, {"open c", "1 loaded", "video v2", "open d"});
    EXPECT_EQ(painted.size(), 2U);
    EXPECT_EQ(log, QStringList({"1:video v1", "1:setSource b", "1:play", "1:setSource c", "1:video v2"}));

    // A widget that never paints holds the source only for the bound, and is waited
    // for again by the next source.
    EXPECT_TRUE(test::waitFor([this] { return log.contains(QStringLiteral("1:setSource d")); },
                              GuardedPlayer::kVideoReadyBoundMs + test::kHangLimitMs));
    // v2 never painted, so source e waits for it again through a third callback.
    run(*guard, {"1 loaded", "open e"});
    EXPECT_EQ(painted.size(), 3U);
    EXPECT_FALSE(log.contains(QStringLiteral("1:setSource e")));
    // A hidden one is not waited for, but is not taken for painted either.
    painted[2](false);
    // The false answer lets e through after an event-loop turn but leaves v2 unpainted, so f asks
    // a fourth time.
    run(*guard, {"events", "1 loaded", "open f"});
    EXPECT_TRUE(log.contains(QStringLiteral("1:setSource e")));
    EXPECT_EQ(painted.size(), 4U);
    painted[3](true);
    // After the true answer, g goes through without a fifth callback.
    run(*guard, {"events", "1 loaded", "open g", "events"});
    EXPECT_EQ(painted.size(), 4U);
    EXPECT_TRUE(log.contains(QStringLiteral("1:setSource g")));
    EXPECT_EQ(faults, QStringList());
}

TEST_F(GuardedPlayerTest, AForgottenSourceIsNotOpenedAndItsReportsAreNotDelivered)
{
    std::unique_ptr<GuardedPlayer> guard = makeGuard(kNoBound);
    run(*guard, {"open a", "1 loaded", "play"});
    // Reports of a that come after it is forgotten reach nothing, so neither "a length" nor "a
    // ended" is logged.
    guard->forgetSource();
    run(*guard, {"1 length", "1 ended"});
    EXPECT_EQ(log, QStringList({"1:setSource a", "1:play"}));

    // A source still waiting for the player is not given to it.
    log.clear();
    // The player is idle after its load, so b is given at once. c and both plays wait behind it.
    run(*guard, {"open b", "play", "open c", "play"});
    guard->forgetSource();
    // Forgetting drops the waiting c, so the stop is the only request left once b loads.
    guard->stop();
    run(*guard, {"1 loaded"});
    EXPECT_EQ(log, QStringList({"1:setSource b", "1:stop"}));
    EXPECT_EQ(faults, QStringList());
}

TEST_F(GuardedPlayerTest, AReportInsideSetSourceIsTakenUpAfterItReturns)
{
    // Every player fails inside setSource, and each failure still reaches its own source's report.
    // Each open after a failure goes to a fresh player, and the guard is not left opening.
    failAtOnce = true;
    std::unique_ptr<GuardedPlayer> guard = makeGuard(kNoBound);
    run(*guard, {"open a", "play", "open b", "play"});
    EXPECT_EQ(log, QStringList({"1:setSource a", "a failed", "2:setSource b", "b failed"}));
    EXPECT_EQ(faults, QStringList());
    EXPECT_FALSE(guard->opening());
}

TEST_F(GuardedPlayerTest, ASetAsidePlayerIsReleasedOnlyOnceItReports)
{
    // With bound 0, "open b" sets player 1 aside. The events step lets any deferred deletion run
    // before the checks.
    std::unique_ptr<GuardedPlayer> guard = makeGuard(0);
    run(*guard, {"video v1", "open a", "play", "open b", "events"});
    ASSERT_EQ(players.size(), 2U);
    ASSERT_TRUE(players[0]);
    // The set-aside player keeps its widget, out of the window and hidden.
    QPointer<QWidget> first = videos["v1"];
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(guard->current(), players[1].data());

    // "ended" does not end the opening; "loaded" does. Neither report deletes the player while its
    // report is still running.
    players[0]->report(QStringLiteral("ended"));
    players[0]->report(QStringLiteral("loaded"));
    EXPECT_TRUE(players[0]) << "deleted from inside its own report";
    // The player and then its widget are deleted once control returns to the event loop.
    test::waitFor([this, &first] { return !players[0] && !first; });
    EXPECT_FALSE(players[0]);
    EXPECT_FALSE(first);
    EXPECT_EQ(faults, QStringList());
}

TEST_F(GuardedPlayerTest, ThePlayerIsSetAsideWhenTheBoundPassesWhileASourceWaits)
{
    // Within the 30 ms bound, b waits behind a. Once the bound passes with b still waiting, player
    // 1 is set aside and b goes to player 2 without another request.
    std::unique_ptr<GuardedPlayer> guard = makeGuard(30);
    run(*guard, {"open a", "play", "open b", "play"});
    ASSERT_TRUE(test::waitFor([this] { return players.size() == 2; }));
    run(*guard, {"2 loaded"});
    EXPECT_EQ(log, QStringList({"1:setSource a", "2:setSource b", "2:play"}));
    EXPECT_EQ(faults, QStringList());
}

TEST_F(GuardedPlayerTest, AWidgetReplacedWhileOpeningLeavesItsWindowAtOnceAndGoesAfterTheReport)
{
    std::unique_ptr<GuardedPlayer> guard = makeGuard(kNoBound);
    // Replacing the widget while the player opens takes v1 out of the window at once. It is
    // deleted only after the player's report.
    run(*guard, {"video v1", "open a", "video none"});
    QPointer<QWidget> first = videos["v1"];
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), nullptr);
    run(*guard, {"1 loaded"});
    EXPECT_FALSE(first);
    EXPECT_EQ(log, QStringList({"1:video v1", "1:setSource a", "1:video none"}));
    EXPECT_EQ(faults, QStringList());
}

TEST_F(GuardedPlayerTest, AGuardThatGoesReleasesAnOpeningPlayerOnlyOnceItReportsAndDeletesAnIdleOne)
{
    std::unique_ptr<GuardedPlayer> guard = makeGuard(kNoBound);
    run(*guard, {"video v1", "open a"});
    QPointer<QWidget> video = videos["v1"];
    // Destroying the guard while its player opens leaves both the player and its widget alive,
    // even after an event-loop turn.
    guard.reset();
    ASSERT_TRUE(players[0]) << "deleted while opening";
    ASSERT_TRUE(video) << "its picture deleted while opening";
    test::waitFor([] { return true; });
    ASSERT_TRUE(players[0]);
    // Its reports reach nothing any more; the first releases it, then its widget.
    players[0]->report(QStringLiteral("loaded"));
    EXPECT_TRUE(test::waitFor([this, &video] { return !players[0] && !video; }));
    EXPECT_EQ(log, QStringList({"1:video v1", "1:setSource a"}));

    players.clear();
    guard = makeGuard(kNoBound);
    run(*guard, {"open a", "1 loaded"});
    // A player that is not opening is deleted together with the guard.
    guard.reset();
    EXPECT_FALSE(players[0]);
    EXPECT_EQ(faults, QStringList());
}

} // namespace
} // namespace vt
