// The real players while a source opens slowly: a hook inside the media framework
// holds the streaming thread where it joins the decoder's stream to the player (as
// a loaded machine does), and notes every state change that the program's thread
// makes on that player's pipeline meanwhile. Such a change is what can lock the
// framework's back end up against the streaming thread for good; none may come,
// and the latest source must still play to its end. Another hook holds the
// program's thread when a video's picture is about to start, as a loaded machine
// does: the picture must still come.

#include <gtest/gtest.h>

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>

#include "engine/GuardedPlayer.h"
#include "engine/MediaModule.h"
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

    // The next `lateAnswers` times a stream's caps reach a video sink, the program's
    // thread is held for kLateAnswerMs from that moment on, past the second the
    // media framework's video renderer waits for it to start the picture.
    std::atomic<int> lateAnswers{0};
    std::atomic<std::int64_t> heldUntilMs{0};
    std::atomic<bool> holding{false};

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

constexpr int kLateAnswerMs = 1500;

std::int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Holds the program's thread until the latest late answer's time has passed.
void holdTheProgramThread()
{
    Slowing& s = slowing();
    while (steadyMs() < s.heldUntilMs.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    s.holding = false;
}

// A stream's caps arrive at a video sink: the video renderer is about to ask the
// program's thread to start the picture. The hold is posted before the renderer's
// question, so the question waits behind it; a question asked again while the
// program's thread is held lengthens the hold.
GstPadProbeReturn capsArriving(GstPad*, GstPadProbeInfo* info, gpointer)
{
    Slowing& s = slowing();
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (!event || GST_EVENT_TYPE(event) != GST_EVENT_CAPS || s.lateAnswers.fetch_sub(1) <= 0)
        return GST_PAD_PROBE_OK;
    s.heldUntilMs = steadyMs() + kLateAnswerMs;
    if (!s.holding.exchange(true))
        QMetaObject::invokeMethod(QCoreApplication::instance(), &holdTheProgramThread, Qt::QueuedConnection);
    return GST_PAD_PROBE_OK;
}

// Every video sink of the media framework gets the caps hook on its input.
void elementMade(GObject*, GstClockTime, GstElement* element)
{
    if (!g_str_equal(G_OBJECT_TYPE_NAME(element), "QGstVideoRendererSink"))
        return;
    if (GstPad* input = gst_element_get_static_pad(element, "sink")) {
        gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, capsArriving, nullptr, nullptr);
        gst_object_unref(input);
    }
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
            {"element-new", G_CALLBACK(elementMade)},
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
        s.lateAnswers = 0;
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
        slowing().lateAnswers = 0;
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

// The media framework's video renderer asks the program's thread to start a
// picture when the stream's caps reach it, and gives up when no answer comes within
// a second; seven late answers in a row were seen on a loaded machine, after which
// the framework failed the video without ever showing a picture. The video is
// opened once more, and its picture shows.
TEST_F(MediaOpeningTest, AVideoWhosePictureStartIsAnsweredLateStillShowsItsPicture)
{
    MediaPlayerControl& player = mediaPlayer1();
    slowing().lateAnswers = 7;
    player.open(clip);
    auto* video = ui(*main).MediaPlayer1->findChild<QVideoWidget*>();
    ASSERT_TRUE(video);
    int pictures = 0;
    QObject::connect(video->videoSink(), &QVideoSink::videoFrameChanged, video, [&pictures](const QVideoFrame& frame) {
        if (frame.isValid())
            ++pictures;
    });
    const bool played = playsToItsEnd(player);
    EXPECT_LE(slowing().lateAnswers.load(), 0) << "the picture's start was answered late fewer times than asked";
    EXPECT_TRUE(played);
    EXPECT_GT(pictures, 0);
}

// A new video widget's first paint replaces the media framework's picture sink: a
// source waits for it, and so it must come only once the paint is over.
TEST_F(MediaOpeningTest, ANewVideoWidgetIsReadyOnceItHasPaintedOrAtOnceWhenHidden)
{
    MediaModule* module = mediaModule();
    ASSERT_TRUE(module);
    QWidget window;
    window.resize(64, 64);
    QWidget* shown = module->createVideoWidget(&window);
    shown->resize(64, 64);
    QWidget* hidden = module->createVideoWidget(&window);
    hidden->hide();
    window.show();
    QObject context;
    std::optional<bool> shownReady;
    std::optional<bool> hiddenReady;
    module->whenVideoReady(hidden, &context, [&hiddenReady](bool painted) { hiddenReady = painted; });
    module->whenVideoReady(shown, &context, [&shownReady](bool painted) { shownReady = painted; });
    EXPECT_EQ(hiddenReady, std::optional<bool>(false));
    EXPECT_FALSE(shownReady.has_value()) << "ready before its first paint";
    EXPECT_TRUE(test::waitFor([&shownReady] { return shownReady.has_value(); }));
    EXPECT_EQ(shownReady, std::optional<bool>(true));
    std::optional<bool> again;
    module->whenVideoReady(shown, &context, [&again](bool painted) { again = painted; });
    EXPECT_EQ(again, std::optional<bool>(true));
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
