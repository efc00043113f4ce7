// The real players while a source opens slowly: a hook inside the media framework
// holds the streaming thread where it joins the decoder's stream to the player (as
// a loaded machine does), and notes every state change that the program's thread
// makes on that player's pipeline meanwhile. Such a change is what can lock the
// framework's back end up against the streaming thread for good; none may come,
// and the latest source must still play to its end.

#include <gtest/gtest.h>

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "engine/GuardedPlayer.h"
#include "engine/MediaPlayers.h"
#include "engine/PlayState.h"
#include "support/FormMainTestAccess.h"
#include "support/TracingHooks.h"
#include "support/Waits.h"

#include "RealMediaTest.h"

namespace vt {
namespace {

// What the hooks share with the test.
struct Slowing {
    std::thread::id programThread;
    // The next `slowLinks` joins of a stream to a player wait `slowMs` each; with
    // `randomUpToMs` set, every join waits a random time up to it instead.
    std::atomic<int> slowLinks{0};
    std::atomic<int> slowMs{0};
    std::atomic<int> randomUpToMs{0};
    // The pipeline whose streaming thread waits now, and how many times the program's
    // thread changed that pipeline's state meanwhile.
    std::atomic<GstObject*> waitingPipeline{nullptr};
    std::atomic<int> waitsBegun{0};
    std::atomic<int> changesWhileOpening{0};

    // The lock-up inside setSource, staged: the program's thread, while it still
    // sets the pipeline's state, waits for the streaming thread to join the audio
    // output to the pipeline; the streaming thread, having linked the output, waits
    // for the program's thread's seek to run into it before it starts the output.
    std::atomic<bool> stageJoinInsideSetSource{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool outputJoined = false;
    bool programWaited = false;
    bool joinedWhileSetting = false;
    bool seekSent = false;
};

Slowing& slowing()
{
    static Slowing shared;
    return shared;
}

// The outermost bin above an object (a pipeline), or nullptr. Compared only.
GstObject* outermost(GstObject* object)
{
    GstObject* top = nullptr;
    GstObject* at = object ? GST_OBJECT(gst_object_ref(object)) : nullptr;
    while (at) {
        GstObject* parent = gst_object_get_parent(at);
        if (!parent) {
            top = at;
            break;
        }
        gst_object_unref(at);
        at = parent;
    }
    if (top)
        gst_object_unref(top);
    return top;
}

void outputLinked(GstPad* source, GstPad* sink);

void linked(GObject*, GstClockTime, GstPad* source, GstPad* sink, GstPadLinkReturn)
{
    outputLinked(source, sink);
    Slowing& s = slowing();
    if (std::this_thread::get_id() == s.programThread || !test::ofAnInputSelector(sink))
        return;
    int waitMs = 0;
    if (const int upTo = s.randomUpToMs.load()) {
        thread_local std::mt19937 random(std::random_device{}());
        waitMs = std::uniform_int_distribution<int>(0, upTo)(random);
    } else if (s.slowLinks.fetch_sub(1) > 0) {
        waitMs = s.slowMs.load();
    } else {
        return;
    }
    s.waitingPipeline.store(outermost(GST_OBJECT(sink)));
    ++s.waitsBegun;
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    s.waitingPipeline.store(nullptr);
}

// Every command of the program (a source, play, pause, stop) sets the state of the
// pipeline itself; the changes of its elements inside are not counted, since the
// program's first setSource changes the last of them while the streaming thread it
// started may already run.
void stateChanging(GObject*, GstClockTime, GstElement* element, GstStateChange)
{
    Slowing& s = slowing();
    GstObject* waiting = s.waitingPipeline.load();
    if (waiting && GST_OBJECT(element) == waiting && std::this_thread::get_id() == s.programThread)
        ++s.changesWhileOpening;
}

constexpr auto kStagingWait = std::chrono::seconds(3);

bool named(GstObject* object, const char* name)
{
    return object && g_str_equal(GST_OBJECT_NAME(object), name);
}

// The program's thread has just started the new source's decoder (the last element
// its state change reaches): it waits for the output to join.
void stateChanged(GObject*, GstClockTime, GstElement* element, GstStateChange transition, GstStateChangeReturn)
{
    Slowing& s = slowing();
    if (!s.stageJoinInsideSetSource || std::this_thread::get_id() != s.programThread
        || transition != GST_STATE_CHANGE_READY_TO_PAUSED || !named(GST_OBJECT(element), "uridecoder"))
        return;
    std::unique_lock lock(s.mutex);
    s.changed.wait_for(lock, kStagingWait, [&s] { return s.outputJoined; });
    s.joinedWhileSetting = s.outputJoined;
    s.programWaited = true;
    s.changed.notify_all();
}

void added(GObject*, GstClockTime, GstBin* bin, GstElement* element, gboolean)
{
    Slowing& s = slowing();
    if (!s.stageJoinInsideSetSource || std::this_thread::get_id() == s.programThread || !GST_IS_PIPELINE(bin)
        || !named(GST_OBJECT(element), "audioOutput"))
        return;
    const std::lock_guard lock(s.mutex);
    s.outputJoined = true;
    s.changed.notify_all();
}

// The streaming thread has linked the player's input to the output: while the
// program's thread is still inside setSource, it waits for the seek.
void outputLinked(GstPad* source, GstPad* sink)
{
    Slowing& s = slowing();
    if (!s.stageJoinInsideSetSource || std::this_thread::get_id() == s.programThread
        || !named(GST_OBJECT_PARENT(sink), "audioOutput") || !test::ofAnInputSelector(source))
        return;
    std::unique_lock lock(s.mutex);
    s.changed.wait_for(lock, kStagingWait, [&s] { return s.seekSent || (s.programWaited && !s.joinedWhileSetting); });
}

void eventPushed(GObject*, GstClockTime, GstPad*, GstEvent* event)
{
    Slowing& s = slowing();
    if (!s.stageJoinInsideSetSource || GST_EVENT_TYPE(event) != GST_EVENT_SEEK
        || std::this_thread::get_id() != s.programThread)
        return;
    const std::lock_guard lock(s.mutex);
    s.seekSent = true;
    s.changed.notify_all();
}

void installSlowingOnce()
{
    static const bool installed = [] {
        slowing().programThread = std::this_thread::get_id();
        test::addTracingHooks({
            {"pad-link-post", G_CALLBACK(linked)},
            {"element-change-state-pre", G_CALLBACK(stateChanging)},
            {"element-change-state-post", G_CALLBACK(stateChanged)},
            {"bin-add-post", G_CALLBACK(added)},
            {"pad-push-event-pre", G_CALLBACK(eventPushed)},
        });
        return true;
    }();
    (void)installed;
}

class MediaOpeningTest : public RealMediaTest {
protected:
    void SetUp() override
    {
        installSlowingOnce();
        Slowing& s = slowing();
        s.slowLinks = 0;
        s.randomUpToMs = 0;
        s.waitsBegun = 0;
        s.changesWhileOpening = 0;
        s.stageJoinInsideSetSource = false;
        s.outputJoined = false;
        s.programWaited = false;
        s.joinedWhileSetting = false;
        s.seekSent = false;
        RealMediaTest::SetUp();
        wave = put(R"(C:\Media\chime.wav)", "tiny-chime.wav");
        tune = put(R"(C:\Media\tune.mid)", "tiny-tune.mid");
        clip = put(R"(C:\Media\clip.avi)", "tiny-clip.avi");
        tone = put(R"(C:\Media\tone.mp3)", "tiny-tone.mp3");
    }
    void TearDown() override
    {
        slowing().randomUpToMs = 0;
        slowing().slowLinks = 0;
        slowing().stageJoinInsideSetSource = false;
        RealMediaTest::TearDown();
    }

    // Waits until the player's latest source ended or failed; false when it failed.
    static bool playsToItsEnd(MediaPlayerControl& player)
    {
        waitForEnd(player);
        return player.ended();
    }

    void slowTheNextJoin(int ms)
    {
        slowing().slowMs = ms;
        slowing().slowLinks = 1;
    }

    QString wave, tune, clip, tone;
};

// The media framework's back end ends setSource with a seek from the program's
// thread. When the new source's streaming thread joins the audio output to the
// pipeline while setSource still sets the pipeline's state, the seek runs into the
// output and waits for the decoder, which waits for the output: the player, and the
// program with it, never go on. The join must wait until setSource has returned.
TEST_F(MediaOpeningTest, ASourceCannotJoinItsOutputWhileItIsBeingSet)
{
    slowing().stageJoinInsideSetSource = true;
    MediaPlayerControl& player = mediaPlayer2();
    player.open(wave);
    const bool played = playsToItsEnd(player);
    const std::lock_guard lock(slowing().mutex);
    ASSERT_TRUE(slowing().programWaited) << "the staging never reached the decoder's start";
    EXPECT_FALSE(slowing().joinedWhileSetting);
    EXPECT_TRUE(slowing().outputJoined);
    EXPECT_TRUE(played);
}

TEST_F(MediaOpeningTest, ASourceReplacedWhileItOpensLeavesThePlayerAloneAndTheLatestPlays)
{
    MediaPlayerControl& player = mediaPlayer2();
    slowTheNextJoin(1200);
    player.open(wave);
    ASSERT_TRUE(test::waitFor([] { return slowing().waitsBegun.load() > 0; }));
    // The streaming thread now waits inside the opening: a replacement, a stop and
    // a play come, and none of them may reach the pipeline.
    player.open(tune);
    player.stop();
    player.open(tune);
    player.play();
    player.open(wave);
    EXPECT_TRUE(playsToItsEnd(player));
    EXPECT_EQ(slowing().changesWhileOpening.load(), 0);
    EXPECT_EQ(player.source(), wave);
    EXPECT_EQ(playState().MediaEnded, True);
}

// The media framework tells of a failure twice, at once: the second must not count
// for the source that waited for the first.
TEST_F(MediaOpeningTest, ASourceThatFailsDoesNotTakeTheNextOneWithIt)
{
    const QString broken = put(R"(C:\Media\broken.wav)", "broken-riff-header.wav");
    MediaPlayerControl& player = mediaPlayer2();
    player.open(broken);
    player.open(wave);
    EXPECT_TRUE(playsToItsEnd(player));
    EXPECT_FALSE(player.failed());
}

TEST_F(MediaOpeningTest, AVideoStillOpeningPastTheBoundIsSetAsideAndAFreshPlayerShowsTheLatest)
{
    MediaPlayerControl& player = mediaPlayer1();
    QWidget* host = ui(*main).MediaPlayer1;
    slowTheNextJoin(GuardedPlayer::kOpeningBoundMs + 1500);
    player.open(clip);
    ASSERT_TRUE(test::waitFor([] { return slowing().waitsBegun.load() > 0; }));
    QList<QPointer<QWidget>> before;
    for (QWidget* child : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before << child;
    ASSERT_FALSE(before.isEmpty());
    player.open(clip);
    const bool played = playsToItsEnd(player);
    EXPECT_EQ(slowing().changesWhileOpening.load(), 0);
    if (!played)
        GTEST_SKIP() << "the media back end cannot play the video here";
    // The fresh player draws into a new widget in the host; the set-aside one keeps
    // its own, out of the window.
    for (const QPointer<QWidget>& old : before)
        EXPECT_TRUE(!old || old->parent() != host);
    int shown = 0;
    for (QWidget* child : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        shown += child->isVisibleTo(host) ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // The set-aside player wakes and opens, and only then is released, with its
    // widget; nothing of it reaches the fresh one.
    EXPECT_TRUE(test::waitFor([&before] {
        return std::all_of(before.begin(), before.end(), [](const QPointer<QWidget>& old) { return !old; });
    }));
    EXPECT_TRUE(player.ended());
    EXPECT_EQ(slowing().changesWhileOpening.load(), 0);
}

// Many replacements of WAV, MIDI and MP3 sources at random short intervals, while
// every opening is held up a random moment. VT_MEDIA_REPLACEMENTS sets how many
// (a stress run takes thousands).
TEST_F(MediaOpeningTest, QuickReplacementsNeverReachAnOpeningPlayer)
{
    const QByteArray wanted = qgetenv("VT_MEDIA_REPLACEMENTS");
    const int replacements = wanted.isEmpty() ? 60 : wanted.toInt();
    const QStringList sources = {wave, tune, tone};
    slowing().randomUpToMs = 20;
    std::mt19937 random(20261216);
    for (int i = 0; i < replacements; ++i) {
        MediaPlayerControl& player = (random() % 4 == 0) ? mediaPlayer1() : mediaPlayer2();
        player.open(sources[random() % sources.size()]);
        const int gapMs = static_cast<int>(random() % 21);
        test::waitFor([] { return false; }, gapMs);
    }
    slowing().randomUpToMs = 0;
    MediaPlayerControl& player = mediaPlayer2();
    player.open(wave);
    EXPECT_TRUE(playsToItsEnd(player));
    EXPECT_EQ(slowing().changesWhileOpening.load(), 0);
}

} // namespace
} // namespace vt
