/*
 * These tests run the display routines for each kind of medium against a scripted showing world
 * and check their effects. They look at which viewers stay visible, what the fake players, fake
 * browser and recording launcher receive, and where viewers land relative to the Picture1 frame.
 * They also cover companion sounds, layout again after a resize, the full-screen option word,
 * source serials and ADPCM wave decoding. The fixture installs the launcher, lays the main window
 * out at a fixed size and lists the six viewers in Viewer order, so visible() can spell the
 * visible ones as letters. Tests make a row current with current() before they call a routine.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>

#include "core/ListModel.h"
#include "core/AutoStart.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "engine/CleareDisp.h"
#include "engine/MediaDisplay.h"
#include "engine/MediaDisplayParts.h"
#include "engine/MediaPlayers.h"
#include "engine/PlayState.h"
#include "engine/ShowEntry.h"
#include "engine/ShowingState.h"
#include "engine/SoundPlayer.h"
#include "engine/WebView.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/PictureBox.h"
#include "support/FormMainTestAccess.h"
#include "support/MediaFakes.h"
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"

namespace vt {
namespace {

using test::u8;

enum Viewer { Anime, Music, Web, Text, Picture, Fitted, kViewerCount };

// A launcher that also keeps the working folder, and reports a process id that
// tests choose (this test's own, which is alive, by default).
class FolderLauncher : public ProcessLauncher {
public:
    // Delegates with no folder and no id wanted, so every launch, whichever entry point it uses,
    // lands in calls.
    bool start(const QString& program, const QStringList& arguments) override
    {
        return startIn(program, arguments, QString(), nullptr);
    }
    // Records the call and hands back pid as the id of the started process, so a test decides
    // whether that process counts as still running.
    bool startIn(const QString& program, const QStringList& arguments, const QString& folder,
                 std::int64_t* processId) override
    {
        calls.push_back({program, arguments, folder});
        if (processId)
            *processId = pid;
        return true;
    }
    struct Call {
        QString program;
        QStringList arguments;
        QString folder;
    };
    std::vector<Call> calls;
    // This test's own process, which is alive for as long as the test runs.
    std::int64_t pid = ::getpid();
};

// The id of a process that has already ended.
std::int64_t endedProcessId()
{
    // The child exits at once and waitpid reaps it, so the id it returns names no running process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class MediaDisplayTest : public ::testing::Test {
protected:
    // The launcher is installed before any routine can start a program. A 960 by 720 window with
    // the normal layout gives the frame a fixed geometry, and the media-ended flag and any matched
    // auto-start word are cleared so that no earlier test leaks into this one.
    void SetUp() override
    {
        services().launcher = &launcher;
        main.resize(960, 720);
        handlers(main).FormResizeNorMal();
        viewers = {ui(main).MediaPlayer1, ui(main).MediaPlayer2, ui(main).WebBrowser1, ui(main).Text1, ui(main).Picture2, ui(main).Picture3};
        setMediaEnded(false);
        MatchedAutoStart().clear();
    }

    // Every viewer is shown and both picture boxes hold a picture, so a routine must hide whatever
    // it clears.
    void showAll()
    {
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ui(main).Picture2->setPicture(picture);
        ui(main).Picture3->setPicture(picture);
        for (QWidget* viewer : viewers)
            viewer->show();
    }

    // Letter i stands for viewer i when it is visible within main: with only MediaPlayer2 and
    // Picture2 visible, the result is "MP". isVisibleTo does not depend on main itself being
    // shown.
    QString visible() const
    {
        QString letters;
        for (int i = 0; i < kViewerCount; ++i) {
            if (viewers[static_cast<std::size_t>(i)]->isVisibleTo(&main))
                letters += QStringLiteral("AMWTPF").at(i);
        }
        return letters;
    }

    // Makes `row` the current entry with the kinds the showing would give it.
    void current(const ListEntry& row)
    {
        // The row becomes the only one and the current one, counted from 1. HasWith follows
        // whether its second column, the companion, is filled.
        world.setRows({row});
        listModel().setCurrentIndex(1);
        showingState().Kinds = classifyMainFile(row[0]).flags;
        listModel().HasWith = truth(!row[1].isEmpty());
        listModel().HasComment = False;
    }

    // Rectangles in the main window's own coordinates, whatever a viewer lives in.
    QRect inMain(const QWidget* widget) const { return QRect(widget->mapTo(&main, QPoint(0, 0)), widget->size()); }
    // Picture1's rectangle is the frame that viewers are laid into.
    QRect frame() const { return inMain(ui(main).Picture1); }

    test::ShowingWorld world;
    FormMain& main = *world.main;
    ScopedFakeMediaPlayers players;
    ScopedFakeWebBrowser web;
    FolderLauncher launcher;
    std::array<QWidget*, kViewerCount> viewers{};
};

// --- what each routine clears and leaves on screen ------------------------------------

struct RoutineCase {
    const char* name;
    const char* path;
    void (*routine)();
    const char* logged;
    const char* visibleAfter;  // viewers visible afterwards, as letters A M W T P F
};

void PrintTo(const RoutineCase& c, std::ostream* os)
{
    *os << c.name;
}

// The VRML, NFF and CD track routines leave no viewer visible.
const RoutineCase kRoutineCases[] = {
    {"Text", R"(C:\Media\story.txt)", ShowText, "ShowText", "TP"},
    {"Video", R"(C:\Media\clip.avi)", ShowAnime, "ShowAnime", "A"},
    {"Music", R"(C:\Media\song.mid)", ShowMidi, "ShowMidi", "MP"},
    {"Web", R"(C:\Media\page.htm)", ShowInternet, "ShowInternet", "W"},
    {"Vrml", R"(C:\Media\model.wrl)", ShowVRML, "ShowVRML", ""},
    {"Nff", R"(C:\Media\model.nff)", ShowNFF, "ShowNFF", ""},
    {"CdTrack", R"(C:\Media\Track01.cda)", ShowCDMusic, "ShowCDMusic", ""},
    // A program and a WAV entry leave the medium before them on screen.
    {"Program", R"(C:\Media\tool.exe)", RunExeFile, "RunExeFile", "AMWTPF"},
    {"Wave", R"(C:\Media\voice.wav)", PlayWaveEntry, "PlayWaveEntry", "AMWTPF"},
};

class MediaRoutineTest : public MediaDisplayTest, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(MediaRoutineTest, ClearsTheOtherViewersAndShowsItsOwn)
{
    const RoutineCase& c = GetParam();
    world.put(c.path, "content");
    current(test::ShowingWorld::entry(c.path));
    showAll();

    c.routine();

    // "" means no viewer is left; "AMWTPF" means all six are.
    EXPECT_EQ(visible(), u8(c.visibleAfter));
    // A routine's own clearing is no request of another window.
    EXPECT_EQ(world.takeLog(), QStringList{u8(c.logged)});
}

INSTANTIATE_TEST_SUITE_P(Routines, MediaRoutineTest, ::testing::ValuesIn(kRoutineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaDisplayTest, TextFillsTheFrameWithTheFilesTextAndHidesTheScrollBars)
{
    world.put(R"(C:\Media\story.txt)", "first line\r\nsecond line\r\n");
    current(test::ShowingWorld::entry(R"(C:\Media\story.txt)"));
    ui(main).HScroll1->show();
    ui(main).VScroll1->show();
    // Picture2 starts at a wrong size, so the check below shows that ShowText resizes it to
    // Picture1's size.
    ui(main).Picture2->setGeometry(5, 6, 10, 10);

    ShowText();

    // Splitting on any run of CR and LF keeps the check independent of how line ends are stored.
    EXPECT_EQ(ui(main).Text1->toPlainText().split(QRegularExpression(u8("[\r\n]+")), Qt::SkipEmptyParts),
              (QStringList{u8("first line"), u8("second line")}));
    EXPECT_FALSE(ui(main).HScroll1->isVisibleTo(&main));
    EXPECT_FALSE(ui(main).VScroll1->isVisibleTo(&main));
    EXPECT_EQ(ui(main).Picture2->size(), ui(main).Picture1->size());
    EXPECT_EQ(inMain(ui(main).Text1).topLeft(), frame().topLeft());
    EXPECT_EQ(showingState().TextLoading, False);
    EXPECT_EQ(showingState().Kinds.KindText, True);
}

TEST_F(MediaDisplayTest, TextTakesTheStyleOfTheSettingsRecord)
{
    world.put(R"(C:\Media\story.txt)", "x");
    current(test::ShowingWorld::entry(R"(C:\Media\story.txt)"));
    DirecData().TextBackColor = u8("&HFF0000\r\n");  // blue, with a line end to clean
    DirecData().TextForeColor = u8("255");           // red

    ShowText();

    // The colours are checked as the numbers the record held, after the line end was dropped.
    EXPECT_EQ(backColor(ui(main).Text1), 0xFF0000u);
    EXPECT_EQ(foreColor(ui(main).Text1), 0xFFu);
}

TEST_F(MediaDisplayTest, TextFromAPipeIsNotReadAndDoesNotBlock)
{
    const QString pipe = world.env.host(u8(R"(C:\Media\pipe.txt)"));
    QDir().mkpath(QFileInfo(pipe).path());
    // Reading a FIFO would wait for a writer, so an empty but visible Text1 after the routine
    // returns shows the file was not read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    current(test::ShowingWorld::entry(R"(C:\Media\pipe.txt)"));

    ShowText();

    EXPECT_TRUE(ui(main).Text1->toPlainText().isEmpty());
    EXPECT_TRUE(ui(main).Text1->isVisibleTo(&main));
}

TEST_F(MediaDisplayTest, MusicPlaysInThePictureSizedToThePlayer)
{
    world.put(R"(C:\Media\song.mid)", "MThd");
    current(test::ShowingWorld::entry(R"(C:\Media\song.mid)"));
    showAll();

    ShowMidi();

    EXPECT_EQ(players.two.opened, QStringList{u8(R"(C:\Media\song.mid)")});
    // The music player is stopped before it opens and played last.
    EXPECT_EQ(players.two.calls.first(), u8("stop"));
    EXPECT_EQ(players.two.calls.last(), u8("play"));
    // 4300 by 3800 twips.
    EXPECT_EQ(ui(main).Picture2->size(), QSize(287, 253));
    EXPECT_EQ(ui(main).MediaPlayer2->size(), QSize(287, 253));
    EXPECT_EQ(inMain(ui(main).MediaPlayer2).topLeft(), inMain(ui(main).Picture2).topLeft());
    // The video before it was stopped.
    EXPECT_TRUE(players.one.calls.contains(u8("stop")));
}

TEST_F(MediaDisplayTest, VideoOpensCentredInTheFrame)
{
    world.put(R"(C:\Media\clip.avi)", "RIFF");
    current(test::ShowingWorld::entry(R"(C:\Media\clip.avi)"));
    // The player keeps its 200 by 100 size, and the routine centres it with integer halves of the
    // spare room. For example, a frame 600 wide would put its left edge 200 in from the frame's
    // left.
    ui(main).MediaPlayer1->resize(200, 100);

    ShowAnime();

    EXPECT_EQ(players.one.opened, QStringList{u8(R"(C:\Media\clip.avi)")});
    EXPECT_EQ(players.one.displaySize(), 0);
    EXPECT_EQ(inMain(ui(main).MediaPlayer1),
              QRect(frame().left() + (frame().width() - 200) / 2, frame().top() + (frame().height() - 100) / 2, 200,
                    100));
}

TEST_F(MediaDisplayTest, VideoWithABlankPathClearsNothing)
{
    // A blank path makes the routine return before it clears or opens anything, so all six viewers
    // stay visible.
    current(test::ShowingWorld::entry("   "));
    showAll();
    ShowAnime();
    EXPECT_EQ(visible(), u8("AMWTPF"));
    EXPECT_TRUE(players.one.opened.isEmpty());
}

// --- the full-screen option word survives the opening of the video -------------------------

struct FullScreenCase {
    const char* name;
    const char* firstOption;   // option word of entry 1 (a video)
    const char* secondOption;  // option word of entry 2 (a video), "-" when not shown
    // The display size that player one must end with: 3 for full screen and 0 for the default.
    int sizeAfter;
};

void PrintTo(const FullScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

const FullScreenCase kFullScreenCases[] = {
    {"OptionWordKeepsFullScreen", "ANIMEFULLSCREEN", "-", 3},
    {"WithBlanksAround", "  ANIMEFULLSCREEN ", "-", 3},
    {"NoWordGivesDefaultSize", "", "-", 0},
    {"DefaultSizeWord", "ANIMEDEFAULTSIZE", "-", 0},
    {"NextVideoWithoutTheWordGoesBack", "ANIMEFULLSCREEN", "", 0},
};

class FullScreenTest : public MediaDisplayTest, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreenTest, DisplaySizeOfTheShowing)
{
    const FullScreenCase& c = GetParam();
    // Option words are matched against the English vocabulary.
    SetCommandWords(QStringLiteral("EG"));
    world.put(R"(C:\Media\a.avi)", "RIFF");
    world.put(R"(C:\Media\b.avi)", "RIFF");
    world.setRows({test::ShowingWorld::entry(R"(C:\Media\a.avi)", "", "", c.firstOption),
                   test::ShowingWorld::entry(R"(C:\Media\b.avi)", "", "", c.secondOption)});
    listModel().setCurrentIndex(1);
    // The row is shown the way the program would show it. Showing the second row without the
    // option word sets the size back to 0.
    TakeMainAction(listModel().currentIndex());
    if (std::string(c.secondOption) != "-") {
        listModel().setCurrentIndex(2);
        TakeMainAction(listModel().currentIndex());
    }
    EXPECT_EQ(players.one.displaySize(), c.sizeAfter);
    EXPECT_TRUE(ui(main).MediaPlayer1->isVisibleTo(&main));
}

INSTANTIATE_TEST_SUITE_P(AnimeFullScreen, FullScreenTest, ::testing::ValuesIn(kFullScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the end of a medium ----------------------------------------------------------------------

TEST(SourceTrackerTest, OnlyTheCurrentSourcesEndSetsMediaEnded)
{
    test::TestEnvironment env;
    FakeMediaPlayer player(MediaPlayerControl::Which::One);
    player.open(u8(R"(C:\a.avi)"));
    // Each open increments the serial. Reports tagged with an older serial belong to a replaced
    // source.
    const std::uint64_t first = player.openSerial();
    player.open(u8(R"(C:\b.avi)"));
    EXPECT_EQ(player.openSerial(), first + 1);

    // After b opened, all three reports carry a's serial, so none of them counts.
    player.finish(first);
    player.fail(first);
    player.setDuration(5000, first);
    EXPECT_EQ(playState().MediaEnded, False);
    EXPECT_FALSE(player.ended());
    EXPECT_FALSE(player.failed());
    EXPECT_EQ(player.durationMs(), -1);

    // Reports without a serial belong to the current source.
    player.setDuration(1500);
    player.finish();
    EXPECT_EQ(playState().MediaEnded, True);
    EXPECT_TRUE(player.ended());
    EXPECT_EQ(player.durationMs(), 1500);

    // A new source starts over.
    setMediaEnded(false);
    // A new open resets ended to false and the duration to -1.
    player.open(u8(R"(C:\c.avi)"));
    EXPECT_FALSE(player.ended());
    EXPECT_EQ(player.durationMs(), -1);
    // A failure does not count as the medium ending.
    player.fail();
    EXPECT_TRUE(player.failed());
    EXPECT_EQ(playState().MediaEnded, False);
}

TEST_F(MediaDisplayTest, PlayersVisibilityIsTheHostsAsTheClearingSetsIt)
{
    // The player's visibility is its host widget's visibility.
    players.one.setVisible(true);
    EXPECT_TRUE(ui(main).MediaPlayer1->isVisibleTo(&main));
    // Clearing for a picture hides the player and stops it, and the stop is its last call.
    CleareDisp(u8("PIC"));
    EXPECT_FALSE(players.one.isVisible());
    EXPECT_EQ(players.one.calls.last(), u8("stop"));
}

// --- web content ----------------------------------------------------------------------------

TEST_F(MediaDisplayTest, WebPageFillsTheFrameAndMarksTheBrowserShown)
{
    world.put(R"(C:\Media\page.htm)", "<html></html>");
    current(test::ShowingWorld::entry(R"(C:\Media\page.htm)"));
    // Cleared first, so the True checked below is set by ShowInternet.
    setWebShown(false);

    ShowInternet();

    // One navigate call, carrying the entry's own Windows-style path.
    EXPECT_EQ(web.browser.calls, QStringList{u8(R"(navigate C:\Media\page.htm)")});
    EXPECT_EQ(inMain(ui(main).WebBrowser1), frame());
    EXPECT_EQ(playState().WebShown, True);
    EXPECT_EQ(showingState().Kinds.KindInternet, True);
}

struct WebCase {
    const char* name;
    const char* path;
    const char* browserCall;  // "" none
    bool moviePlays;
    bool browserVisible;
};

void PrintTo(const WebCase& c, std::ostream* os)
{
    *os << c.name;
}

// A .mov file plays in player one over the whole frame with the browser hidden. A folder named
// like .mov still leaves the page to the browser, and a .swf gets the notice page.
const WebCase kWebCases[] = {
    {"QuickTimeMoviePlaysInTheFirstPlayer", R"(C:\Media\clip.mov)", "", true, false},
    {"MovInAFolderNameLeavesThePageToTheBrowser", R"(C:\a.mov\page.htm)", R"(navigate C:\a.mov\page.htm)", false,
     true},
    {"FlashGetsTheNotice", R"(C:\Media\anim.swf)", "notice", false, true},
};

class WebContentTest : public MediaDisplayTest, public ::testing::WithParamInterface<WebCase> {};

TEST_P(WebContentTest, ShowsWhatThisSystemCanShow)
{
    const WebCase& c = GetParam();
    world.put(c.path, "content");
    current(test::ShowingWorld::entry(c.path));
    // The kind is forced to Internet, as the showing would mark these entries.
    showingState().Kinds.KindInternet = True;

    ShowInternet();

    const QString call = web.browser.calls.isEmpty() ? QString() : web.browser.calls.first();
    if (u8(c.browserCall) == u8("notice"))
        EXPECT_EQ(call, u8("notice ") + unsupportedMediumNotice());
    else
        EXPECT_EQ(call, u8(c.browserCall));
    EXPECT_EQ(players.one.opened.contains(u8(c.path)), c.moviePlays);
    EXPECT_EQ(ui(main).MediaPlayer1->isVisibleTo(&main), c.moviePlays);
    if (c.moviePlays) {
        EXPECT_EQ(inMain(ui(main).MediaPlayer1), frame());
    }
    EXPECT_EQ(ui(main).WebBrowser1->isVisibleTo(&main), c.browserVisible);
    // The wrapper page is written for every path holding ".mov".
    EXPECT_EQ(world.env.exists(shared().DataDir + u8("\\TempHTML.HTML")), u8(c.path).toUpper().contains(u8(".MOV")));
}

INSTANTIATE_TEST_SUITE_P(Web, WebContentTest, ::testing::ValuesIn(kWebCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* name;
    const char* address;
    bool navigates;
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.name;
}

// Only the existing local file is navigated to. The remote address, the file URL text, the missing
// file, the folder and the list text are all refused.
const AddressCase kAddressCases[] = {
    {"LocalFile", R"(C:\Media\page.htm)", true},
    {"RemoteAddress", "http://example.com/", false},
    {"FileUrlText", "file:///etc/passwd", false},
    {"MissingFile", R"(C:\Media\gone.htm)", false},
    {"Folder", R"(C:\Media)", false},
    {"ListText", "<<<<< a comment", false},
};

class BrowserAddressTest : public MediaDisplayTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(BrowserAddressTest, NavigatesOnlyToALocalRegularFile)
{
    const AddressCase& c = GetParam();
    world.put(R"(C:\Media\page.htm)", "<html></html>");
    navigateWebBrowser(u8(c.address));
    // Each address produces exactly one browser call. For a refused address, that call is
    // something other than navigate.
    ASSERT_EQ(web.browser.calls.size(), 1);
    EXPECT_EQ(web.browser.calls.first().startsWith(u8("navigate ")), c.navigates);
}

INSTANTIATE_TEST_SUITE_P(Browser, BrowserAddressTest, ::testing::ValuesIn(kAddressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaDisplayTest, TheRealBrowserRefusesTheSameWithoutMakingAView)
{
    // With the fake browser taken out, webBrowser() serves the real one. The installed services
    // are put back at the end, and since EXPECT does not return early, that still happens when a
    // check fails.
    const MediaServices installed = mediaServices();
    MediaServices real = installed;
    real.browser = nullptr;
    setMediaServices(real);
    for (const AddressCase& c : kAddressCases) {
        if (!c.navigates) {
            EXPECT_FALSE(webBrowser().navigateLocal(u8(c.address))) << c.name;
        }
    }
    // No child widget means that refusing these addresses never made a view.
    EXPECT_TRUE(ui(main).WebBrowser1->findChildren<QWidget*>().isEmpty());
    setMediaServices(installed);
}

TEST_F(MediaDisplayTest, EmptyAddressEmptiesTheBrowser)
{
    navigateWebBrowser(u8(" "));
    // A blank address gives a single clear and no navigation.
    EXPECT_EQ(web.browser.calls, QStringList{u8("clear")});
}

// --- programs ----------------------------------------------------------------------------------

struct ProgramCase {
    const char* name;
    mode_t mode;  // 0: no file at all; S_IFDIR: a folder
    bool starts;
};

void PrintTo(const ProgramCase& c, std::ostream* os)
{
    *os << c.name;
}

// Only 0755 has the owner-execute bit, 0100. 0644 lacks it, 0 means no file at all, and S_IFDIR
// makes a folder.
const ProgramCase kProgramCases[] = {
    {"Executable", 0755, true},
    {"NotExecutable", 0644, false},
    {"Missing", 0, false},
    {"Folder", S_IFDIR, false},
};

class ProgramEntryTest : public MediaDisplayTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramEntryTest, StartsOnlyAnExecutableRegularFileWithItsCompanion)
{
    const ProgramCase& c = GetParam();
    const QString program = u8(R"(C:\App\tool.exe)");
    // A folder stands where the program should be.
    if (c.mode == S_IFDIR) {
        QDir().mkpath(world.env.host(program));
    } else if (c.mode != 0) {
        world.put(R"(C:\App\tool.exe)", "#!/bin/true\n");
        // The owner can always read and write, and can execute only when the mode has 0100.
        QFile::setPermissions(world.env.host(program), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                           | ((c.mode & 0100) ? QFileDevice::ExeOwner
                                                                              : QFileDevice::Permissions{}));
    }
    // The companion data file is passed to the program as its argument.
    world.put(R"(C:\Data\d.txt)", "data");
    current(test::ShowingWorld::entry(R"(C:\App\tool.exe)", R"(C:\Data\d.txt)"));

    RunExeFile();

    ASSERT_EQ(launcher.calls.size(), c.starts ? 1u : 0u);
    if (c.starts) {
        // The launcher gets the program's absolute host path, the companion's host path as its
        // only argument, and the program's folder as the working folder.
        EXPECT_EQ(launcher.calls[0].program, QFileInfo(world.env.host(program)).absoluteFilePath());
        EXPECT_EQ(launcher.calls[0].arguments, QStringList{world.env.host(u8(R"(C:\Data\d.txt)"))});
        EXPECT_EQ(QFileInfo(launcher.calls[0].folder).absoluteFilePath(),
                  QFileInfo(world.env.host(u8(R"(C:\App)"))).absoluteFilePath());
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramEntryTest, ::testing::ValuesIn(kProgramCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaDisplayTest, PagingDoesNotStartAProgramThatStillRuns)
{
    world.put(R"(C:\App\tool.exe)", "#!/bin/true\n");
    QFile::setPermissions(world.env.host(u8(R"(C:\App\tool.exe)")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    current(test::ShowingWorld::entry(R"(C:\App\tool.exe)"));

    // While auto paging runs, a program that was started and still runs is not started again.
    setAutoPagingRunning(true);
    // A program that has ended is started again on the next round.
    launcher.pid = endedProcessId();
    RunExeFile();
    // The first call records the ended id, so the second call finds that process gone and starts
    // the program again, which makes two launches.
    RunExeFile();
    EXPECT_EQ(launcher.calls.size(), 2u);

    // One still running is not.
    launcher.pid = ::getpid();
    // The third call still finds the ended id and starts the program, this time recording a live
    // id. The fourth call finds that process running and is refused, which makes three.
    RunExeFile();
    RunExeFile();
    EXPECT_EQ(launcher.calls.size(), 3u);

    // Outside paging a click always starts it.
    setAutoPagingRunning(false);
    RunExeFile();
    EXPECT_EQ(launcher.calls.size(), 4u);
}

TEST_F(MediaDisplayTest, ViewerStartsOnlyWhileThe3DBoxIsTicked)
{
    world.put(R"(C:\Viewer\view3d)", "#!/bin/true\n");
    QFile::setPermissions(world.env.host(u8(R"(C:\Viewer\view3d)")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    world.put(R"(C:\Media\model.wrl)", "#VRML");
    current(test::ShowingWorld::entry(R"(C:\Media\model.wrl)"));
    // The viewer path is given with blanks around it, which are trimmed.
    DirecData().WrlDirectry = u8(R"(  C:\Viewer\view3d  )");

    // While the box is unticked, nothing is started and the box's back colour is changed from the
    // one set here.
    ui(main).CheckUsePrismcast->setChecked(false);
    setBackColor(ui(main).CheckUsePrismcast, 0xC0C0C0);
    ShowVRML();
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_EQ(backColor(ui(main).CheckUsePrismcast), 0xFFFFu);

    ui(main).CheckUsePrismcast->setChecked(true);
    ShowVRML();
    ASSERT_EQ(launcher.calls.size(), 1u);
    // The viewer gets the model's host path as its only argument.
    EXPECT_EQ(launcher.calls[0].arguments, QStringList{world.env.host(u8(R"(C:\Media\model.wrl)"))});
    EXPECT_EQ(showingState().Kinds.KindWrl, True);
}

// --- companions -------------------------------------------------------------------------------

TEST_F(MediaDisplayTest, CompanionMusicGoesOnUnderTextAndStopsForAModel)
{
    world.put(R"(C:\Media\story.txt)", "x");
    world.put(R"(C:\Media\song.mid)", "MThd");
    world.put(R"(C:\Media\model.wrl)", "#VRML");
    // The song is the text's companion.
    current(test::ShowingWorld::entry(R"(C:\Media\story.txt)", R"(C:\Media\song.mid)"));
    ui(main).MediaPlayer2->show();

    // The player shown before is cleared; the companion then opens in it, hidden.
    ShowText();
    // Clearing the player shown before stops the music once, and then the companion opens in the
    // hidden music player.
    EXPECT_EQ(world.sound.musicStops, 1);
    world.sound.musicStops = 0;
    EXPECT_EQ(world.sound.music, QStringList{u8(R"(C:\Media\song.mid)")});
    EXPECT_FALSE(ui(main).MediaPlayer2->isVisibleTo(&main));
    // The kinds of the main file are not changed by the companion.
    EXPECT_EQ(showingState().Kinds.KindMidi, False);

    // Text without a companion leaves the music running, so there is no stop.
    current(test::ShowingWorld::entry(R"(C:\Media\story.txt)"));
    ShowText();
    EXPECT_EQ(world.sound.musicStops, 0);

    // Showing a model stops the music.
    current(test::ShowingWorld::entry(R"(C:\Media\model.wrl)"));
    ShowVRML();
    EXPECT_EQ(world.sound.musicStops, 1);
}

struct HeldBackCase {
    const char* name;
    void (*routine)();
    const char* path;
    int row;
    bool plays;
};

void PrintTo(const HeldBackCase& c, std::ostream* os)
{
    *os << c.name;
}

// Both rows are the same entry with a wave companion. On the first showing after a list opens,
// text in row 2 holds the wave back, while text in row 1 and a web page in row 2 play it.
const HeldBackCase kHeldBackCases[] = {
    {"TextInRowTwoHoldsBack", ShowText, R"(C:\Media\story.txt)", 2, false},
    {"TextInRowOnePlays", ShowText, R"(C:\Media\story.txt)", 1, true},
    {"WebInRowTwoPlays", ShowInternet, R"(C:\Media\page.htm)", 2, true},
};

class HeldBackTest : public MediaDisplayTest, public ::testing::WithParamInterface<HeldBackCase> {};

TEST_P(HeldBackTest, FirstShowingAfterOpeningAListPlaysTheTextsCompanionOnlyInRowOne)
{
    const HeldBackCase& c = GetParam();
    world.put(c.path, "x");
    world.put(R"(C:\Media\chime.wav)", test::fixture(u8("tiny-chime.wav")));
    const ListEntry row = test::ShowingWorld::entry(c.path, R"(C:\Media\chime.wav)");
    world.setRows({row, row});
    listModel().setCurrentIndex(c.row);
    showingState().Kinds = classifyMainFile(row[0]).flags;
    listModel().HasWith = True;
    // Marks the showing as the first one after a list was opened.
    showingState().ListOpenPending = True;

    c.routine();

    EXPECT_EQ(world.sound.waves.size(), c.plays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Companions, HeldBackTest, ::testing::ValuesIn(kHeldBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- re-layout after a resize -----------------------------------------------------------------

TEST_F(MediaDisplayTest, AutoStartWordDecidesTheRelayoutOverTheKind)
{
    world.put(R"(C:\Media\red.png)", test::fixture(u8("red-page.png")));
    current(test::ShowingWorld::entry(R"(C:\Media\red.png)"));
    // The auto-start word decides the layout over the PNG's own kind.
    MatchedAutoStart() = u8("SHOW_TEXT");
    // Odd geometries show which viewers the relayout moved and which it left alone.
    ui(main).Text1->setGeometry(1, 2, 3, 4);
    ui(main).Picture2->setGeometry(7, 8, 9, 10);

    ReShowAfterResize();

    EXPECT_EQ(inMain(ui(main).Text1), frame());
    // The picture is not laid out again.
    EXPECT_EQ(ui(main).Picture2->geometry(), QRect(7, 8, 9, 10));
    // The relayout places Text1 without showing it.
    EXPECT_FALSE(ui(main).Text1->isVisibleTo(&main));
}

TEST_F(MediaDisplayTest, RelayoutOfAWaveEntryPlaysItAgain)
{
    world.put(R"(C:\Media\voice.wav)", test::fixture(u8("tiny-chime.wav")));
    current(test::ShowingWorld::entry(R"(C:\Media\voice.wav)"));
    ReShowAfterResize();
    EXPECT_EQ(world.sound.waves, QStringList{u8(R"(C:\Media\voice.wav)")});
    // The wave is played again and the kind code reads "SND".
    EXPECT_EQ(KindCode(), u8("SND"));
}

TEST_F(MediaDisplayTest, RelayoutCentresTheVideoPlayerWithoutShowingIt)
{
    world.put(R"(C:\Media\clip.avi)", "RIFF");
    current(test::ShowingWorld::entry(R"(C:\Media\clip.avi)"));
    ui(main).MediaPlayer1->hide();
    // The player is hidden and 100 by 50, so the check shows it is centred at its own size and
    // stays hidden.
    ui(main).MediaPlayer1->setGeometry(0, 0, 100, 50);
    ReShowAfterResize();
    EXPECT_EQ(inMain(ui(main).MediaPlayer1),
              QRect(frame().left() + (frame().width() - 100) / 2, frame().top() + (frame().height() - 50) / 2, 100, 50));
    EXPECT_FALSE(ui(main).MediaPlayer1->isVisibleTo(&main));

    // The SHOW_MEDIAPL2 auto-start word makes the relayout show the video player.
    MatchedAutoStart() = u8("SHOW_MEDIAPL2");
    ReShowAfterResize();
    EXPECT_TRUE(ui(main).MediaPlayer1->isVisibleTo(&main));
}

TEST_F(MediaDisplayTest, RelayoutPlacesTheMusicPlayerAtItsOwnSizeInsideThePicture)
{
    world.put(R"(C:\Media\tune.mid)", test::fixture(u8("tiny-tune.mid")));
    current(test::ShowingWorld::entry(R"(C:\Media\tune.mid)"));
    // As the window's layout leaves the players: over the whole picture area.
    ui(main).MediaPlayer2->setGeometry(ui(main).Picture1->geometry());
    ReShowAfterResize();
    const QRect player = inMain(ui(main).MediaPlayer2);
    // The music player takes its own size from its twips constants and must sit wholly inside the
    // frame.
    EXPECT_EQ(player.size(), QSize(twipsToPixels(media::kMusicPlayerWidthTwips), twipsToPixels(media::kMusicPlayerHeightTwips)));
    EXPECT_TRUE(frame().contains(player)) << "the player reaches out of the picture over the buttons";
}

// --- WAV files the back end plays badly ---------------------------------------------------------

TEST(AdpcmWaveTest, MonoAdpcmIsDecodedToPcmOfTheSameLength)
{
    QTemporaryDir dir;
    // The fixture is copied to a temporary file because decodeAdpcmWave works on file paths.
    const QString source = dir.filePath(u8("adpcm-mono.wav"));
    const QString target = dir.filePath(u8("pcm.wav"));
    QFile out(source);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(test::fixture(u8("adpcm-mono.wav")));
    out.close();

    ASSERT_TRUE(decodeAdpcmWave(source, target));
    QFile decoded(target);
    ASSERT_TRUE(decoded.open(QIODevice::ReadOnly));
    const QByteArray bytes = decoded.readAll();
    // A plain PCM header: format 1, 16 bits; 4000 samples (half a second at 8 kHz)
    // or the few more the last ADPCM block pads.
    EXPECT_EQ(bytes.mid(20, 2), QByteArray("\x01\x00", 2));
    EXPECT_EQ(bytes.mid(34, 2), QByteArray("\x10\x00", 2));
    // 4000 samples of 16 bits make 8000 data bytes. Up to 1024 padded samples add at most 2048
    // bytes more.
    EXPECT_GE(bytes.size() - 44, 8000);
    EXPECT_LT(bytes.size() - 44, 8000 + 2 * 1024);
}

TEST(AdpcmWaveTest, PlainPcmAndNonWavesAreLeftAsTheyAre)
{
    QTemporaryDir dir;
    const QString pcm = dir.filePath(u8("pcm.wav"));
    QFile out(pcm);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(test::fixture(u8("tiny-chime.wav")));
    out.close();
    // Both a PCM source and a missing source give false, and the PCM case writes no target file.
    EXPECT_FALSE(decodeAdpcmWave(pcm, dir.filePath(u8("a.wav"))));
    EXPECT_FALSE(decodeAdpcmWave(dir.filePath(u8("missing.wav")), dir.filePath(u8("b.wav"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(u8("a.wav"))));
}

} // namespace
} // namespace vt
