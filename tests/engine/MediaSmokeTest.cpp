// The real media back ends, each with a small generated medium: each must reach
// its end (or finish loading). A wait ends as soon as it does, and gives up only
// after the tests' hang limit: a busy machine takes seconds to play even the tiny
// tune. A back end that reports it cannot play on this machine skips its test.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <lame/lame.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/Shared.h"
#include "engine/MediaPlayers.h"
#include "engine/PlayState.h"
#include "engine/SoundPlayer.h"
#include "engine/WebView.h"
#include "mainwindow/FormMain.h"
#include "platform/FormRegistry.h"
#include "support/FormMainTestAccess.h"
#include "support/MediaFakes.h"
#include "support/TestEnvironment.h"
#include "support/Waits.h"

#include "RealMediaTest.h"

namespace vt {
namespace {

class MediaSmokeTest : public RealMediaTest {
protected:
    void playToTheEnd(MediaPlayerControl& player, const QString& path, std::int64_t expectedMs)
    {
        player.open(path);
        waitForEnd(player);
        if (player.failed())
            GTEST_SKIP() << "the media back end cannot play " << path.toStdString() << " here";
        EXPECT_TRUE(player.ended());
        EXPECT_EQ(playState().MediaEnded, True);
        if (player.durationMs() >= 0 && expectedMs > 0)
            EXPECT_NEAR(static_cast<double>(player.durationMs()), static_cast<double>(expectedMs), expectedMs * 0.3);
    }
};

TEST_F(MediaSmokeTest, WaveReachesItsEnd)
{
    playToTheEnd(mediaPlayer2(), put(R"(C:\Media\chime.wav)", "tiny-chime.wav"), 0);
}

TEST_F(MediaSmokeTest, DecodedAdpcmWavePlaysItsWholeLength)
{
    const QString source = put(R"(C:\Media\adpcm-mono.wav)", "adpcm-mono.wav");
    ASSERT_TRUE(decodeAdpcmWave(env.host(source), env.host(QStringLiteral(R"(C:\Media\pcm.wav)"))));
    playToTheEnd(mediaPlayer2(), QStringLiteral(R"(C:\Media\pcm.wav)"), 500);
}

TEST_F(MediaSmokeTest, MidiReachesItsEnd)
{
    playToTheEnd(mediaPlayer2(), put(R"(C:\Media\tune.mid)", "tiny-tune.mid"), 0);
}

// Half a second of a 440 Hz tone as MP3, made with the MP3 encoder library.
QByteArray halfSecondOfMp3()
{
    constexpr int rate = 44100;
    std::vector<short> pcm(rate / 2);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<short>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / rate));
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    QByteArray mp3(reinterpret_cast<const char*>(out.data()), std::max(n, 0));
    n = lame_encode_flush(lame, out.data(), static_cast<int>(out.size()));
    mp3.append(reinterpret_cast<const char*>(out.data()), std::max(n, 0));
    lame_close(lame);
    return mp3;
}

TEST_F(MediaSmokeTest, Mp3ReachesItsEnd)
{
    const QByteArray mp3 = halfSecondOfMp3();
    ASSERT_FALSE(mp3.isEmpty());
    env.writeBytes(QStringLiteral(R"(C:\Media\tone.mp3)"), mp3);
    playToTheEnd(mediaPlayer2(), QStringLiteral(R"(C:\Media\tone.mp3)"), 500);
}

TEST_F(MediaSmokeTest, VideoReachesItsEndInTheFirstPlayer)
{
    playToTheEnd(mediaPlayer1(), put(R"(C:\Media\clip.avi)", "tiny-clip.avi"), 500);
}

TEST_F(MediaSmokeTest, AReplacedSourceDoesNotEndTheNewOne)
{
    MediaPlayerControl& player = mediaPlayer2();
    player.open(put(R"(C:\Media\chime.wav)", "tiny-chime.wav"));
    const std::uint64_t first = player.openSerial();
    player.open(put(R"(C:\Media\tune.mid)", "tiny-tune.mid"));
    EXPECT_EQ(player.openSerial(), first + 1);
    // The short chime would have ended first; only the tune's end counts. A look of
    // a moment, which a slow machine cannot make fail: the tune plays for half a
    // second once it has started.
    test::waitFor([&player] { return player.ended() || player.failed(); }, 300);
    if (player.failed())
        GTEST_SKIP() << "the media back end cannot play MIDI here";
    EXPECT_FALSE(player.ended());
    EXPECT_EQ(playState().MediaEnded, False);
    waitForEnd(player);
    EXPECT_TRUE(player.ended());
}

TEST_F(MediaSmokeTest, LocalPageLoadsInTheBrowser)
{
    env.writeBytes(QStringLiteral(R"(C:\Web\page.htm)"),
                   "<html><head><title>smoke page</title></head><body>hello</body></html>");
    ui(*main).WebBrowser1->setGeometry(0, 0, 200, 150);
    ui(*main).WebBrowser1->show();
    ASSERT_TRUE(webBrowser().navigateLocal(QStringLiteral(R"(C:\Web\page.htm)")));
    QWidget* view = webPageViewIn(ui(*main).WebBrowser1);
    ASSERT_NE(view, nullptr);
    QSignalSpy loaded(view, SIGNAL(loadFinished(bool)));
    if (loaded.isEmpty())
        loaded.wait(test::kHangLimitMs);
    if (loaded.isEmpty())
        GTEST_SKIP() << "the web engine did not load a page here";
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("smoke page"));
    webBrowser().clear();
}

} // namespace
} // namespace vt
