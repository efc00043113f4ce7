// Files from elsewhere that once cost the user the program, paged to on the real
// X11 platform under a window manager, with the real media players: the program
// stays alive, and its main window answers the window manager's pings
// (_NET_WM_PING) after every step, well before a desktop would call it hung.
#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include "core/ListModel.h"
#include "engine/MediaPlayers.h"
#include "engine/Navigation.h"
#include "engine/ShowEntry.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ListOpening.h"
#include "platform/FormRegistry.h"
#include "support/FormMainTestAccess.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"
#include "support/Waits.h"
#include "support/WindowPing.h"
#include "support/X11Desktop.h"

namespace vt {
namespace {

using test::u8;
using test::waitFor;

// The longest the window may leave a ping unanswered after a step. The bound tells
// the faults these files caused from a busy machine, not how quick the program is
// (that is a figure for bench/): those faults kept the window from answering for
// 14 s and more, or for good, while a sanitizer build on a machine loaded to four
// times its cores has been seen to leave a ping 4.3 s unanswered. GNOME's window
// manager only asks whether to end a window after 5 s.
constexpr std::int64_t kAnswerMs = 10'000;

class HostileFilesOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 platform (run through tests/x11main/under-xvfb)";
        ASSERT_TRUE(waitFor([] { return test::windowManagerRunning(); })) << "no window manager on the display";
        put(R"(C:\book\small.jpg)", test::pictureFile(QSize(200, 150), Qt::red));
    }

    void TearDown() override
    {
        if (!main)
            return;
        // Closed as a user closes it: the window manager's close box ends the program.
        test::closeThroughWindowManager(*main);
        EXPECT_TRUE(waitFor([&] { return env.programEnd.ended; })) << "the program did not end";
        EXPECT_EQ(env.programEnd.exitCode, 0);
    }

    void put(const char* virtualPath, const QByteArray& bytes) const { env.writeBytes(u8(virtualPath), bytes); }

    // Shows the main window, opens the list and starts it, with the pings going.
    void openAndStart(const char* list)
    {
        main = &forms().get<FormMain>();
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main, test::kHangLimitMs));
        ping = std::make_unique<test::WindowPing>(*main);
        ping->restart(QStringLiteral("opening the list"));
        OpenFileList(u8(list));
        ASSERT_GT(listModel().itemCount(), 0);
        ping->restart(QStringLiteral("start"));
        handlers(*main).CommandNoText_Click();
        ASSERT_EQ(listModel().currentIndex(), 1);
    }

    // Runs the event loop until the window has answered a few pings since the last
    // restart, and says how long it left one unanswered at most.
    std::int64_t longestWaitForAnswers()
    {
        EXPECT_TRUE(waitFor([&] { return ping->answered() >= 5; })) << "the window answers no pings";
        return ping->longestWaitMs();
    }

    test::TestEnvironment env;
    FormMain* main = nullptr;
    std::unique_ptr<test::WindowPing> ping;
};

TEST_F(HostileFilesOnX11, BrokenMidiFilesAreNotPlayedAndThePagingGoesOn)
{
    put(R"(C:\book\tune.mid)", test::fixture(QStringLiteral("tiny-tune.mid")));
    // A track chunk that claims 4 GB: the media framework's MIDI reader reads it
    // forever, or crashes on it.
    const QByteArray crafted = test::fixture(QStringLiteral("track-length-past-end.mid"));
    put(R"(C:\book\crafted.mid)", crafted);
    // The same bytes by another name: the media framework goes by the bytes.
    put(R"(C:\book\crafted.wav)", crafted);
    put(R"(C:\book\a.lst)", "C:\\book\\tune.mid\r\n"
                            "C:\\book\\small.jpg @WITH=C:\\book\\crafted.mid ENDWITH\r\n"
                            "C:\\book\\small.jpg @WITH=C:\\book\\crafted.wav ENDWITH\r\n"
                            "C:\\book\\crafted.mid\r\n"
                            "C:\\book\\small.jpg\r\n");
    openAndStart(R"(C:\book\a.lst)");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(listModel().itemCount(), 5);

    // A MIDI file that holds plays in the player window to its end: the media
    // framework is loaded and the player window has been shown before the broken
    // files come, and the step away from it stops no playing tune (which the
    // framework takes its own time to do on a busy machine).
    EXPECT_TRUE(waitFor([] { return mediaPlayer2().ended() || mediaPlayer2().failed(); }))
        << "the tune never ended";
    EXPECT_TRUE(mediaPlayer2().ended());

    const struct {
        const char* step;
        const char* music; // what the music player was given, if anything
    } steps[] = {
        {"the broken MIDI file as companion music", R"(C:\book\crafted.mid)"},
        {"the broken MIDI file as companion sound (named .wav)", nullptr},
        {"the broken MIDI file as an entry in the player window", R"(C:\book\crafted.mid)"},
        {"the picture after it", nullptr},
    };
    int index = 1;
    for (const auto& step : steps) {
        ping->restart(QString::fromLatin1(step.step));
        CommandRight_Click();
        ASSERT_EQ(listModel().currentIndex(), ++index) << step.step;
        EXPECT_LT(longestWaitForAnswers(), kAnswerMs) << step.step;
        if (step.music) {
            EXPECT_EQ(mediaPlayer2().source(), u8(step.music)) << step.step;
            EXPECT_TRUE(mediaPlayer2().failed()) << step.step << ": handled as a file that cannot be played";
        }
    }
    EXPECT_TRUE(main->isVisible());
}

TEST_F(HostileFilesOnX11, AListOfOneTenMegabyteLineKeepsTheWindowAnswering)
{
    // One entry whose path is 10 MB of folder names: no path the host can open is
    // that long, and the caption that names the missing file must fit a title bar.
    QByteArray line("C:\\book\\");
    while (line.size() < 10 * 1024 * 1024)
        line += "folder\\";
    line += "page.jpg\r\n";
    put(R"(C:\book\long.lst)", line);

    openAndStart(R"(C:\book\long.lst)");
    if (HasFatalFailure())
        return;
    EXPECT_LT(longestWaitForAnswers(), kAnswerMs) << "after start";
    const QByteArray title = test::shownTitle(*main);
    EXPECT_TRUE(title.startsWith("File Niot Found C:\\book\\folder\\")) << title.left(100).toStdString();
    EXPECT_LT(title.size(), 1024);

    // The entry shown again, as a return to it shows it.
    ping->restart(QStringLiteral("the entry shown again"));
    TakeMainAction(1);
    EXPECT_LT(longestWaitForAnswers(), kAnswerMs) << "after showing the entry again";
}

} // namespace
} // namespace vt
