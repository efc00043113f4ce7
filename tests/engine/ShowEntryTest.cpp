/*
 * Drives TakeMainAction through the main window to check how showing one list entry behaves. The
 * tests cover missing files and drive placeholders, the counters and caption, which display
 * routine each file kind selects, what companion files may do, and comments and option words. They
 * also check how a showing reacts when the event pump it runs starts other work. ShowEntryTest
 * loads a book through ShowingWorld, which records display-routine calls in a log read by takeLog,
 * along with played waves, launched programs and shown messages. Fake media players and a fake
 * browser record what they were asked to open. Each test sets the current index, calls show, and
 * compares controls, log and records.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

#include "core/ListModel.h"
#include "core/PictureSizeAllow.h"
#include "corewindows/FormHatenaDrive.h"
#include "core/PlaceholderDrives.h"
#include "core/SettingsRecord.h"
#include "engine/MediaDisplay.h"
#include "engine/PictureDisplay.h"
#include "engine/ShowEntry.h"
#include "engine/ShowingState.h"
#include "mainwindow/FormComment.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "support/FormMainTestAccess.h"
#include "support/MediaFakes.h"
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"
#include "engine/MediaPlayers.h"
#include "engine/WebView.h"

namespace vt {
namespace {

using test::u8;

// Rows are 1-based: show(1) is the first entry, and index 0 or an index past the last row shows
// nothing.
class ShowEntryTest : public ::testing::Test {
protected:
    // As the fixed-index tests below use it, entry 1 is red.png with chime.wav as companion and a
    // Red page comment, 2 is notes.txt, 3 is broken.jpg, 5 reads a comment file, and 6 is
    // voice.wav with a comment.
    void SetUp() override { world.loadBook(); }

    // Passes the model's current index rather than the argument, so the showing sees whatever
    // index the model kept.
    void show(int index)
    {
        listModel().setCurrentIndex(index);
        TakeMainAction(listModel().currentIndex());
    }

    // Null when the comment window is not loaded, which lets tests tell an unloaded window from a
    // hidden one.
    FormComment* comment() const { return forms().ifLoaded<FormComment>(); }

    // What the user sees or hears of the media, in a few words each, joined by "; ":
    // a video or music player showing what it opened, the text view's text, the 3D
    // box turned yellow, a sound played, a page in the browser, the CD window.
    QString whatShows() const
    {
        QStringList seen;
        // A player counts only while visible within the main window and after it was asked to open
        // something; opened lists each source in order.
        if (ui(main).MediaPlayer1->isVisibleTo(&main) && !players_.one.opened.isEmpty())
            seen << u8("video ") + players_.one.opened.join(u8(", "));
        if (ui(main).Text1->isVisibleTo(&main) && !ui(main).Text1->toPlainText().isEmpty())
            seen << u8("text ") + ui(main).Text1->toPlainText().trimmed();
        // The 3D check box counts only when its back colour equals this exact value; any other
        // colour adds nothing.
        if (backColor(ui(main).CheckUsePrismcast) == 0xFFFF)
            seen << u8("yellow 3D box");
        if (ui(main).MediaPlayer2->isVisibleTo(&main) && !players_.two.opened.isEmpty())
            seen << u8("music ") + players_.two.opened.join(u8(", "));
        if (!world.sound.waves.isEmpty())
            seen << u8("sound ") + world.sound.waves.join(u8(", "));
        // Only navigate calls count; "navigate " is nine characters long, so mid(9) leaves just
        // the address.
        if (ui(main).WebBrowser1->isVisibleTo(&main)) {
            for (const QString& call : web_.browser.calls) {
                if (call.startsWith(u8("navigate ")))
                    seen << u8("page ") + call.mid(9);
            }
        }
        // Looked up by name and counted only while visible, so a loaded but hidden CD window adds
        // nothing.
        if (const Form* cd = forms().find(u8("FormCDMusic")); cd && cd->isVisible())
            seen << u8("CD window");
        // Parts follow the order of the checks above, so an entry that shows two things yields,
        // for example, "video X; music Y".
        return seen.join(u8("; "));
    }
    // Columns as the tests use them: 0 is the main file, 1 the companion, 3 the comment, and 4 the
    // option word.
    const ListEntry& row(int index) const { return listModel().FileData.at(static_cast<std::size_t>(index)); }

    // Declared before main, so world.main already exists when main is bound; members are built in
    // declaration order.
    test::ShowingWorld world;
    // No real player or browser is started by these tests.
    ScopedFakeMediaPlayers players_;
    // Lives for the whole test, so routines that open a page reach the fake, whose calls whatShows
    // reads.
    ScopedFakeWebBrowser web_;
    FormMain& main = *world.main;
};

// --- the missing file and the drive step -------------------------------------------

TEST_F(ShowEntryTest, MissingFileShowsItsCaptionEmptiesThePictureAndChangesNothingElse)
{
    // Showing entry 1 first fills the counter, file name and comment window, which the missing
    // file must then leave alone.
    show(1);
    world.takeLog();
    world.sound.waves.clear();
    showingState().ListOpenPending = True;
    // Blanks around the path are trimmed before the lookup, and the caption names the trimmed
    // path.
    listModel().FileData[4][0] = u8("  C:\\Book\\gone.jpg  ");

    show(4);

    EXPECT_EQ(main.windowTitle(), u8("File Niot Found C:\\Book\\gone.jpg"));
    EXPECT_TRUE(ui(main).Picture2->picture().isNull());
    EXPECT_EQ(ui(main).TextCount->text(), u8("1"));
    EXPECT_EQ(ui(main).TextFileName->text(), u8("C:\\Book\\red.png"));
    ASSERT_NE(comment(), nullptr);
    EXPECT_EQ(comment()->caption(), u8("Red page"));
    // An empty log and no sound mean the showing stopped before any display routine or companion
    // ran.
    EXPECT_TRUE(world.takeLog().isEmpty());
    EXPECT_TRUE(world.sound.waves.isEmpty());
    // The showing ended early: the pending flag waits for the next one.
    EXPECT_EQ(showingState().ListOpenPending, True);
}

TEST_F(ShowEntryTest, FolderAndHiddenFileCountAsMissing)
{
    // Writing a file beneath dir.jpg makes dir.jpg a folder.
    world.env.writeBytes(u8("C:\\Book\\dir.jpg\\inside.jpg"), "x");
    // The hidden file holds a real picture, so only its leading dot makes it count as missing.
    world.put(R"(C:\Book\.hidden.jpg)", test::fixture(QStringLiteral("red-page.png")));
    world.setRows({test::ShowingWorld::entry(R"(C:\Book\dir.jpg)"), test::ShowingWorld::entry(R"(C:\Book\.hidden.jpg)")});
    show(1);
    EXPECT_EQ(main.windowTitle(), u8("File Niot Found C:\\Book\\dir.jpg"));
    show(2);
    EXPECT_EQ(main.windowTitle(), u8("File Niot Found C:\\Book\\.hidden.jpg"));
}

TEST_F(ShowEntryTest, UnnamedAskDriveOpensTheDriveWindowAndShowsNothingUntilADriveIsChosen)
{
    main.setWindowTitle(u8("before"));
    ui(main).TextCount->setText(u8("7"));
    // A ?: prefix with no drive named yet stops the showing at the drive window.
    listModel().FileData[1][0] = u8("?:\\Book\\red.png");
    listModel().FileData[1][1] = u8("?:\\Book\\chime.wav");

    show(1);

    const FormHatenaDrive* drive = forms().ifLoaded<FormHatenaDrive>();
    ASSERT_NE(drive, nullptr);
    EXPECT_TRUE(drive->isVisible());
    EXPECT_EQ(main.windowTitle(), u8("before"));
    EXPECT_EQ(ui(main).TextCount->text(), u8("7"));
    EXPECT_EQ(comment(), nullptr);
    EXPECT_TRUE(world.sound.waves.isEmpty());
    // The row keeps its placeholder: the drive is substituted when the entry is shown, not written
    // back into the table.
    EXPECT_EQ(row(1)[0], u8("?:\\Book\\red.png"));

    // The drive window shows the entry again once the drive is named.
    setDrivePair(u8("?:"), u8("C:"));
    // With ?: mapped to C:, the shown path comes back in capitals, C:\BOOK\RED.PNG.
    show(1);
    EXPECT_EQ(ui(main).TextFileName->text(), u8("C:\\BOOK\\RED.PNG"));
    EXPECT_EQ(ui(main).TextCount->text(), u8("1"));
    ASSERT_NE(comment(), nullptr);
    EXPECT_EQ(comment()->caption(), u8("Red page"));
}

TEST_F(ShowEntryTest, ProgramDriveWithoutDriveLetterShowsTheMessageAndNothingElse)
{
    // The program folder has no drive letter, so a *: path cannot be resolved and the showing
    // stops after one message.
    ScopedProgramFolder program(u8("tools\\"));
    main.setWindowTitle(u8("before"));
    listModel().FileData[1][0] = u8("*:\\Book\\red.png");
    show(1);
    EXPECT_EQ(world.env.messages.shown, QStringList{u8("強制ドライブ名が正しくありません")});
    EXPECT_EQ(main.windowTitle(), u8("before"));
    EXPECT_EQ(ui(main).TextFileName->text(), u8("File Nam")); // the design text stays
}

// --- counters, caption, and the end of a showing --------------------------------------

TEST_F(ShowEntryTest, CountersAndPendingFlagsAfterAShowing)
{
    // Yellow is set first so the test can see the showing turn the file name box grey.
    setBackColor(ui(main).TextFileName, kYellow);
    showingState().FullModePending = True;
    showingState().ListOpenPending = True;
    main.setWindowTitle(u8("old caption"));

    show(2);

    EXPECT_EQ(ui(main).TextCount->text(), u8("2"));
    EXPECT_EQ(ui(main).TextFileName->text(), u8("C:\\Book\\notes.txt"));
    EXPECT_EQ(backColor(ui(main).TextFileName), kGrey);
    // A normal window gets an empty caption; the path goes into the caption only when the window
    // is maximized.
    EXPECT_EQ(main.windowTitle(), QString());
    EXPECT_EQ(showingState().FullModePending, False);
    EXPECT_EQ(showingState().ListOpenPending, False);
    EXPECT_EQ(listModel().HasWith, True);
    EXPECT_EQ(showingState().Kinds, KindFlags{});
    EXPECT_EQ(ui(main).CommandNoText->isVisibleTo(&main), false);
}

TEST_F(ShowEntryTest, MaximizedWindowCarriesThePathInItsCaption)
{
    main.setWindowState(Qt::WindowMaximized);
    show(2);
    EXPECT_EQ(main.windowTitle(), u8("C:\\Book\\notes.txt"));
    show(1);
    EXPECT_EQ(main.windowTitle(), u8("C:\\Book\\red.png"));
}

TEST_F(ShowEntryTest, NothingHappensWithoutTheMainWindowOrOutsideTheTable)
{
    // Seven is past the last row and 0 comes before the first; neither changes the counter from
    // its design text.
    show(7);
    EXPECT_EQ(ui(main).TextCount->text(), u8("0")); // the design text stays
    show(0);
    EXPECT_EQ(ui(main).TextCount->text(), u8("0"));
    EXPECT_TRUE(world.takeLog().isEmpty());

    // With the main window gone, the showing does nothing and, as ifLoaded shows, loads no new
    // main window.
    forms().destroyAll();
    show(2);
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
    EXPECT_TRUE(world.takeLog().isEmpty());
}

TEST_F(ShowEntryTest, LargePictureIsNamedInTheCaption)
{
    // The window is first laid out at a fixed size, so Picture1's size is settled before the
    // picture is made 400 pixels larger in each direction.
    main.resize(960, 720);
    handlers(main).FormResizeNorMal();
    setPictureSizeAllowVal(20);
    QImage big(ui(main).Picture1->width() + 400, ui(main).Picture1->height() + 400, QImage::Format_RGB32);
    big.fill(Qt::green);
    // Saved through host(), so the PNG lands where the test drive maps C:\Book\big.png.
    ASSERT_TRUE(big.save(world.env.host(u8("C:\\Book\\big.png")), "PNG"));
    world.setRows({test::ShowingWorld::entry(R"(C:\Book\big.png)"), test::ShowingWorld::entry(R"(C:\Book\red.png)")});

    show(1);
    EXPECT_EQ(showingState().LargePicture, True);
    EXPECT_EQ(main.windowTitle(), u8("Lerge picture"));
    show(2);
    EXPECT_EQ(showingState().LargePicture, False);
    EXPECT_EQ(main.windowTitle(), QString());

    main.setWindowState(Qt::WindowMaximized);
    show(1);
    // When maximized, the caption joins the path and the note with two spaces.
    EXPECT_EQ(main.windowTitle(), u8("C:\\Book\\big.png  Lerge picture"));
}

// --- the kind decides the viewer --------------------------------------------------------

struct KindCase {
    const char* name;
    const char* path;
    // The one routine name expected in the log afterwards.
    const char* routine;
    // What the user sees or hears afterwards (see whatShows); "" for a routine
    // that leaves nothing to see here (a program that cannot start, the 3D viewers
    // without their programs).
    const char* seen;
};

// gtest calls this to print a parameter in failure output, so a failing case is shown by its name.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

// Every path receives the same bytes, content, so the extension alone separates the kinds, and the
// Text row reads as "text content".
const KindCase kKindCases[] = {
    {"Video", R"(C:\Media\clip.avi)", "ShowAnime", R"(video C:\Media\clip.avi)"},
    {"Text", R"(C:\Media\story.txt)", "ShowText", "text content"},
    {"Vrml", R"(C:\Media\model.wrl)", "ShowVRML", "yellow 3D box"},
    {"Nff", R"(C:\Media\model.nff)", "ShowNFF", "yellow 3D box"},
    {"Music", R"(C:\Media\song.mid)", "ShowMidi", R"(music C:\Media\song.mid)"},
    {"Wave", R"(C:\Media\voice.wav)", "PlayWaveEntry", R"(sound C:\Media\voice.wav)"},
    {"Web", R"(C:\Media\page.htm)", "ShowInternet", R"(page C:\Media\page.htm)"},
    {"Program", R"(C:\Media\tool.exe)", "RunExeFile", ""},
    {"CdTrack", R"(C:\Media\Track01.cda)", "ShowCDMusic", "CD window"},
};

class ShowEntryKindTest : public ShowEntryTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ShowEntryKindTest, TheMainFileAloneChoosesTheDisplayRoutine)
{
    const KindCase& c = GetParam();
    world.put(c.path, "content");
    world.setRows({test::ShowingWorld::entry(c.path)});
    // Text1 is made visible first, so the test can see which routines hide it.
    ui(main).Text1->show();

    show(1);

    EXPECT_EQ(whatShows(), u8(c.seen));
    EXPECT_EQ(world.takeLog(), QStringList{u8(c.routine)});
    // The display routines clear a visible text view, except the text display itself
    // and a wave entry, which clears nothing.
    const bool keepsText = u8(c.routine) == u8("ShowText") || u8(c.routine) == u8("PlayWaveEntry");
    EXPECT_EQ(ui(main).Text1->isVisibleTo(&main), keepsText);
    EXPECT_EQ(main.windowTitle(), QString());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShowEntryKindTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- companions: they only ever play -----------------------------------------------------

TEST_F(ShowEntryTest, PictureWithWaveCompanionPlaysIt)
{
    show(1);
    EXPECT_EQ(world.sound.waves, QStringList{u8("C:\\Book\\chime.wav")});
    EXPECT_FALSE(ui(main).Picture2->picture().isNull());
    // The wave plays as a companion, not through PlayWaveEntry, so the routine log stays empty.
    EXPECT_TRUE(world.takeLog().isEmpty());
}

TEST_F(ShowEntryTest, HideSoundKeepsTheCompanionQuietAlsoWhenThePictureIsShownAgain)
{
    ui(main).CheckWaveHide->setChecked(true);
    show(1);
    EXPECT_TRUE(world.sound.waves.isEmpty());
    // WaveHidden records the state of the box at the time of the showing.
    EXPECT_EQ(showingState().WaveHidden, True);

    // A resize or the original-size box shows the picture again without a new
    // showing; the box still holds.
    KindFlags kinds;
    DisplayPicture(main, kinds);
    EXPECT_TRUE(world.sound.waves.isEmpty());

    // DisplayPicture reads the box each time it runs, so unticking it lets the next redisplay play
    // the companion.
    ui(main).CheckWaveHide->setChecked(false);
    DisplayPicture(main, kinds);
    EXPECT_EQ(world.sound.waves, QStringList{u8("C:\\Book\\chime.wav")});
}

TEST_F(ShowEntryTest, WaveEntryPlaysItselfEvenWithHideSound)
{
    ui(main).CheckWaveHide->setChecked(true);
    // Entry 6 has voice.wav as its main file; the hide box governs only companions.
    show(6);
    EXPECT_EQ(whatShows(), u8(R"(sound C:\Book\voice.wav)"));
    EXPECT_EQ(world.takeLog(), QStringList{u8("PlayWaveEntry")});
    ASSERT_NE(comment(), nullptr);
    EXPECT_TRUE(comment()->isVisible());
}

TEST_F(ShowEntryTest, TextWithProgramCompanionLaunchesNothing)
{
    ui(main).Text1->show();
    show(2);
    EXPECT_EQ(whatShows(), u8("text Some notes"));
    EXPECT_EQ(world.takeLog(), QStringList{u8("ShowText")});
    // Entry 2's companion is a program, yet no launch is recorded.
    EXPECT_TRUE(world.env.launcher.calls.empty());
    EXPECT_TRUE(ui(main).Text1->isVisibleTo(&main));
}

struct CompanionCase {
    const char* name;
    const char* companion;
};

void PrintTo(const CompanionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Companions of kinds that would open a viewer of their own if they were the main file.
const CompanionCase kViewerCompanions[] = {
    {"Program", R"(C:\Book\tool.exe)"},  {"Web", R"(C:\Book\page.htm)"},   {"Vrml", R"(C:\Book\model.wrl)"},
    {"Nff", R"(C:\Book\model.nff)"},     {"CdTrack", R"(C:\Book\Track01.cda)"}, {"Text", R"(C:\Book\notes.txt)"},
    {"Video", R"(C:\Book\clip.avi)"},
};

class PictureCompanionTest : public ShowEntryTest, public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(PictureCompanionTest, CompanionOfAViewerKindNeverReopensThePicture)
{
    world.put(GetParam().companion, "content");
    // red.png stays the main file; only the companion varies between cases.
    world.setRows({test::ShowingWorld::entry(R"(C:\Book\red.png)", GetParam().companion)});
    ui(main).Text1->show();
    show(1);
    // None of the recorded outlets is touched: no routine, launch, wave or music.
    EXPECT_TRUE(world.takeLog().isEmpty());
    EXPECT_TRUE(world.env.launcher.calls.empty());
    EXPECT_TRUE(world.sound.waves.isEmpty());
    EXPECT_TRUE(world.sound.music.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ShowEntry, PictureCompanionTest, ::testing::ValuesIn(kViewerCompanions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowEntryTest, UndecodablePictureLeavesTheFrameEmpty)
{
    // Showing red.png first puts a picture in the frames, so the test can see broken.jpg empty
    // them.
    show(1);
    show(3);
    EXPECT_TRUE(ui(main).Picture2->picture().isNull());
    // Picture3 may be hidden instead of emptied; either way no picture is left showing.
    EXPECT_TRUE(ui(main).Picture3->isHidden() || ui(main).Picture3->picture().isNull());
    EXPECT_EQ(ui(main).TextFileName->text(), u8("C:\\Book\\broken.jpg"));
}

// One showing of a file that cannot be shown says at most one thing, in Japanese,
// naming the file; never the picture reader's own English text, and never twice.
struct UnshowableCase {
    const char* name;
    const char* main;    // the entry's main file
    const char* comment; // its comment column
    const char* pipe;    // made a pipe (a reader that opened it would wait for good)
    const char* empty;   // made an empty file
    const char* text;    // made a file of plain words
    const char* named;   // the file the one message names; nullptr: no message
};

void PrintTo(const UnshowableCase& c, std::ostream* os)
{
    *os << c.name;
}

// Only the empty PNG and a pipe used as the comment file lead to a message; the JPEG cases and a
// pipe as main file stay silent.
const UnshowableCase kUnshowableCases[] = {
    {"EmptyJpeg", R"(C:\Book\empty.jpg)", "", "", R"(C:\Book\empty.jpg)", "", nullptr},
    {"TextJpeg", R"(C:\Book\words.jpg)", "", "", "", R"(C:\Book\words.jpg)", nullptr},
    {"PipeJpeg", R"(C:\Book\pipe.jpg)", "", R"(C:\Book\pipe.jpg)", "", "", nullptr},
    {"EmptyPng", R"(C:\Book\empty.png)", "", "", R"(C:\Book\empty.png)", "", R"(C:\Book\empty.png)"},
    // A pipe is no file: the showing finds it missing and says so in the caption.
    {"PipePng", R"(C:\Book\pipe.png)", "", R"(C:\Book\pipe.png)", "", "", nullptr},
    {"PipeAsCommentFile", R"(C:\Book\blue.bmp)", R"(C:\Book\pipe.txt)", R"(C:\Book\pipe.txt)", "", "",
     R"(C:\Book\pipe.txt)"},
};

class UnshowableTest : public ShowEntryTest, public ::testing::WithParamInterface<UnshowableCase> {};

TEST_P(UnshowableTest, SaysAtMostOneThingInJapaneseNamingTheFile)
{
    const UnshowableCase& c = GetParam();
    // An empty field means that file is not made; mkfifo creates a named pipe at the host path,
    // readable and writable by the owner only.
    if (*c.pipe)
        ASSERT_EQ(mkfifo(QFile::encodeName(world.env.host(u8(c.pipe))).constData(), 0600), 0);
    if (*c.empty)
        world.put(c.empty, QByteArray());
    if (*c.text)
        world.put(c.text, "not a picture at all\r\n");
    // The comment column names the comment file, so PipeAsCommentFile reads the pipe as its
    // comment.
    world.setRows({test::ShowingWorld::entry(c.main, "", c.comment)});
    show(1);
    // Laying the window out anew shows the picture again, but the showing has
    // already said what there was to say.
    ReShowAfterResize();
    const QStringList& shown = world.env.messages.shown;
    if (!c.named) {
        EXPECT_EQ(shown, QStringList());
        return;
    }
    // Exactly one message: its first line is the reason, and it ends with a CRLF followed by the
    // file name.
    ASSERT_EQ(shown.size(), 1);
    const QString reason = shown.front().section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_FALSE(reason.isEmpty());
    // Any Latin letter fails the check, which rules out the picture reader's English text.
    EXPECT_FALSE(reason.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << reason.toStdString();
    EXPECT_TRUE(shown.front().endsWith(QStringLiteral("\r\n") + u8(c.named)));
}

INSTANTIATE_TEST_SUITE_P(ShowEntry, UnshowableTest, ::testing::ValuesIn(kUnshowableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- comments -----------------------------------------------------------------------------

struct CommentCase {
    const char* name;
    const char* column;
    const char* caption;
};

void PrintTo(const CommentCase& c, std::ostream* os)
{
    *os << c.name;
}

// Up to three blanks may come before the <<<<< marker for the rest of the column to be the comment
// text; with more, the column is taken as a path.
const CommentCase kCommentCases[] = {
    {"Inline", "<<<<<\r\nFirst\r\nSecond", "First\r\nSecond"},
    {"InlineAfterThreeBlanks", "   <<<<<\r\nIndented", "Indented"},
    {"FileComment", R"(C:\Book\blue_Com.txt)", "青いページ\r\n二行目"},
    // Four blanks before the marker: the column names a file, which is missing.
    {"MarkerTooFarIsAPath", "    <<<<<\r\nLate", ""},
};

class CommentTest : public ShowEntryTest, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(CommentTest, FillsTheCommentWindow)
{
    // A wave entry is used because the comment window stays visible for it, as
    // WaveEntryPlaysItselfEvenWithHideSound shows.
    world.setRows({test::ShowingWorld::entry(R"(C:\Book\voice.wav)", "", GetParam().column)});
    show(1);
    // HasComment is True even for MarkerTooFarIsAPath, whose file is missing and whose caption is
    // empty.
    EXPECT_EQ(listModel().HasComment, True);
    ASSERT_NE(comment(), nullptr);
    EXPECT_EQ(comment()->caption(), u8(GetParam().caption));
    EXPECT_TRUE(comment()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ShowEntry, CommentTest, ::testing::ValuesIn(kCommentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowEntryTest, CommentWindowFitsItsText)
{
    // The first showing sizes the window to entry 6's comment; the longer two-line text must then
    // grow it in both directions.
    show(6);
    ASSERT_NE(comment(), nullptr);
    const QSize small = comment()->size();
    listModel().FileData[6][3] = u8("<<<<<\r\nA much longer comment line than before\r\nand a second line");
    show(6);
    EXPECT_GT(comment()->width(), small.width());
    EXPECT_GT(comment()->height(), small.height());
    // The window must stay at least as wide as its label.
    EXPECT_GE(comment()->width(), comment()->Label1->width());
}

TEST_F(ShowEntryTest, CommentWindowTakesTheCommentStyleOfTheRecord)
{
    // Each field is padded to kStyleFieldWidth as in the record, so the showing must read the
    // values past the padding.
    DirecData().CommentFontName = fixedText(u8("Serif"), kStyleFieldWidth);
    DirecData().CommentFontSize = fixedText(u8("14"), kStyleFieldWidth);
    // The test expects &H00FF8080& back as the colour 0xFF8080, and 255 as the fore colour 0xFF.
    DirecData().CommentBackColor = fixedText(u8("&H00FF8080&"), kStyleFieldWidth);
    DirecData().CommentForeColor = fixedText(u8("255"), kStyleFieldWidth);
    show(6);
    ASSERT_NE(comment(), nullptr);
    EXPECT_EQ(comment()->Label1->font().family(), u8("Serif"));
    EXPECT_EQ(comment()->Label1->font().pointSize(), 14);
    EXPECT_EQ(backColor(comment()), 0xFF8080u);
    EXPECT_EQ(foreColor(comment()->Label1), 0xFFu);
}

TEST_F(ShowEntryTest, EntryWithoutCommentOrWithHideCommentClosesTheWindow)
{
    show(6);
    ASSERT_NE(comment(), nullptr);
    // Entry 2 has no comment, so the window is unloaded, not merely hidden.
    show(2);
    EXPECT_EQ(comment(), nullptr);
    EXPECT_EQ(listModel().HasComment, False);

    show(6);
    ASSERT_NE(comment(), nullptr);
    ui(main).CheckCommentHide->setChecked(true);
    // With the hide box ticked, the showing unloads the window and records CommentHidden.
    show(6);
    EXPECT_EQ(comment(), nullptr);
    EXPECT_EQ(listModel().HasComment, False);
    EXPECT_EQ(showingState().CommentHidden, True);
}

TEST_F(ShowEntryTest, HideCommentTickedAfterTheShowingHoldsForARedisplay)
{
    show(1);
    ASSERT_NE(comment(), nullptr);
    ASSERT_TRUE(comment()->isVisible());
    // The window is hidden by hand first, so the redisplays below must decide its visibility
    // themselves.
    comment()->hide();

    ui(main).CheckCommentHide->setChecked(true);
    KindFlags kinds;
    // DisplayPicture rereads the hide box on each call, as it does for the wave companion.
    DisplayPicture(main, kinds);
    EXPECT_FALSE(comment()->isVisible());

    ui(main).CheckCommentHide->setChecked(false);
    DisplayPicture(main, kinds);
    EXPECT_TRUE(comment()->isVisible());
}

TEST_F(ShowEntryTest, VideoEntryLeavesTheCommentWindowAsItWas)
{
    world.put(R"(C:\Book\clip.avi)", "x");
    // Row 2 becomes a video entry with an inline comment.
    listModel().FileData[2] = test::ShowingWorld::entry(R"(C:\Book\clip.avi)", "", "<<<<<\r\nNew text");
    show(6);
    comment()->hide();
    // The video showing updates the caption but leaves the hand-hidden window hidden.
    show(2);
    ASSERT_NE(comment(), nullptr);
    EXPECT_EQ(comment()->caption(), u8("New text"));
    EXPECT_FALSE(comment()->isVisible());
}

// --- option words -----------------------------------------------------------------------

struct OptionCase {
    const char* name;
    const char* word;
    // FullModePending before the showing; listPending likewise sets ListOpenPending.
    bool fullPending;
    bool listPending;
    const char* call;  // the later window asked, "" for none
};

void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Words are matched after trimming blanks and with letter case kept, so textset2 does nothing;
// call is what the log shows before ShowText.
const OptionCase kOptionCases[] = {
    {"StopSound", "STOPSOUND", false, false, ""},
    {"FullDisplay", "FORMMAXIMAMSIZE", false, false, "CommandFull_Click"},
    {"NormalDisplay", "FORMNORMALSIZE", false, false, "FORMNORMALSIZE"},
    {"AnimeDefaultSize", "ANIMEDEFAULTSIZE", false, false, "setAnimeDisplaySize 0"},
    {"AnimeFullScreen", "ANIMEFULLSCREEN", false, false, "setAnimeDisplaySize 3"},
    {"CommentPreset", "COMMENTSET1", false, false, "CallCommentSetting COMMENTSET1.DAT"},
    {"TextPreset", "TEXTSET5", false, false, "CallTextSetting TEXTSET5.DAT"},
    {"BackPreset", "PICTBACKCOL3", false, false, "CallPictureBackColor PICTBACKCOL3.DAT"},
    {"BlanksAround", "  TEXTSET2 ", false, false, "CallTextSetting TEXTSET2.DAT"},
    {"LetterCaseCounts", "textset2", false, false, ""},
    {"BlockKeywordDoesNothing", "WITH", false, false, ""},
    {"UnknownWord", "SHOWALL", false, false, ""},
    // The first showing after the full display was switched on takes its word,
    // whose action is skipped; the entry's own word waits for the next showing.
    {"AfterFullDisplay", "COMMENTSET1", true, false, ""},
    {"AfterListOpened", "FORMMAXIMAMSIZE", false, true, ""},
};

class OptionWordTest : public ShowEntryTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionWordTest, RunsTheWordOfTheShowing)
{
    const OptionCase& c = GetParam();
    // Column 4 holds the option word; the text entry logs ShowText after any option call.
    world.setRows({test::ShowingWorld::entry(R"(C:\Book\notes.txt)", "", "", c.word)});
    showingState().FullModePending = truth(c.fullPending);
    showingState().ListOpenPending = truth(c.listPending);

    show(1);

    QStringList expected;
    if (*c.call)
        expected << u8(c.call);
    expected << u8("ShowText");
    EXPECT_EQ(world.takeLog(), expected);
    // The word stays in the row whether it ran or was skipped.
    EXPECT_EQ(row(1)[4], u8(c.word));
    // Every showing clears both pending flags, including a showing that skipped its word because
    // of them.
    EXPECT_EQ(showingState().FullModePending, False);
    EXPECT_EQ(showingState().ListOpenPending, False);
}

INSTANTIATE_TEST_SUITE_P(ShowEntry, OptionWordTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowEntryTest, PictureLayoutWordsSetTheOriginalSizeBox)
{
    world.setRows({test::ShowingWorld::entry(R"(C:\Book\notes.txt)", "", "", "PICTURESCROLL"),
                   test::ShowingWorld::entry(R"(C:\Book\notes.txt)", "", "", "PUTPICTUREINIMAGE")});
    // PICTURESCROLL ticks the original-size box, and PUTPICTUREINIMAGE unticks it.
    show(1);
    EXPECT_TRUE(ui(main).CheckOriginalSize->isChecked());
    show(2);
    EXPECT_FALSE(ui(main).CheckOriginalSize->isChecked());
}

TEST_F(ShowEntryTest, AutoStartWordsSetTheRecordFlag)
{
    world.setRows({test::ShowingWorld::entry(R"(C:\Book\notes.txt)", "", "", "LISTAUTOSTARTON"),
                   test::ShowingWorld::entry(R"(C:\Book\notes.txt)", "", "", "LISTAUTOSTARTOFF")});
    show(1);
    EXPECT_EQ(DirecData().ListAutoStart, True);
    show(2);
    EXPECT_EQ(DirecData().ListAutoStart, False);
}

TEST_F(ShowEntryTest, AliasLoadsThePresetOfItsEnglishName)
{
    // With the JP words set, the alias loads the TEXTSET2 preset, while the English word itself is
    // no longer recognised.
    SetCommandWords(QStringLiteral("JP"));
    world.setRows({test::ShowingWorld::entry(R"(C:\Book\notes.txt)", "", "", "テキストセット2"),
                   test::ShowingWorld::entry(R"(C:\Book\notes.txt)", "", "", "TEXTSET2")});
    show(1);
    EXPECT_EQ(world.takeLog(), (QStringList{u8("CallTextSetting TEXTSET2.DAT"), u8("ShowText")}));
    show(2);
    EXPECT_EQ(world.takeLog(), QStringList{u8("ShowText")});
}

TEST_F(ShowEntryTest, FullDisplayWordRunsFromTheSecondEntryOfAFreshList)
{
    world.setRows({test::ShowingWorld::entry(R"(C:\Book\notes.txt)", "", "", "FORMMAXIMAMSIZE"),
                   test::ShowingWorld::entry(R"(C:\Book\notes.txt)", "", "", "FORMMAXIMAMSIZE")});
    // A freshly opened list skips the first entry's word; the second entry's word runs.
    showingState().ListOpenPending = True;
    show(1);
    EXPECT_EQ(world.takeLog(), QStringList{u8("ShowText")});
    show(2);
    EXPECT_EQ(world.takeLog(), (QStringList{u8("CommandFull_Click"), u8("ShowText")}));
}

// --- the event pump during a showing -------------------------------------------------

// Opening a list runs inside the pump and ends by showing the new list's first
// entry; the showing that was reading its comment file must leave that alone.
TEST_F(ShowEntryTest, ListOpenedWhileTheCommentFileIsReadKeepsItsOwnRows)
{
    showingState().FullModePending = True;
    const ListEntry newRow = test::ShowingWorld::entry(R"(C:\Book\notes.txt)", "", "", "TEXTSET1");
    // The lambda runs at the next pump, which comes while entry 5 reads its comment file; it does
    // what opening a list does.
    world.env.clock.atPump[world.env.clock.pumps + 1] = [&] {
        world.setRows(std::vector<ListEntry>(6, newRow));
        showingState().FullModePending = False;
        showingState().ListOpenPending = True;
        forms().unload<FormComment>();
        listModel().setCurrentIndex(1);
        ui(main).TextFileName->setText(newRow[0]);
        // LabelDo_Click starts the new list's first showing from inside the pump.
        handlers(main).LabelDo_Click();
    };

    show(5);

    // All six rows must still carry the new list's word, so the interrupted showing wrote nothing
    // back into them.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(row(i)[4], u8("TEXTSET1")) << i;
    EXPECT_EQ(listModel().currentIndex(), 1);
    EXPECT_EQ(ui(main).TextCount->text(), u8("1"));
    EXPECT_EQ(world.takeLog(), QStringList{u8("ShowText")});
    EXPECT_EQ(comment(), nullptr);
    EXPECT_EQ(showingState().ListOpenPending, False);
}

TEST_F(ShowEntryTest, ShowingGivesWayToANewerOneStartedDuringItsPump)
{
    // Clearing entry 5's word leaves it no option call, so only the newer showing's ShowText can
    // appear in the log.
    listModel().FileData[5][4].clear();
    // The showing of entry 2 starts inside entry 5's pump; afterwards only entry 2 is seen.
    world.env.clock.atPump[world.env.clock.pumps + 1] = [&] { show(2); };
    show(5);
    EXPECT_EQ(ui(main).TextFileName->text(), u8("C:\\Book\\notes.txt"));
    EXPECT_EQ(ui(main).TextCount->text(), u8("2"));
    EXPECT_EQ(listModel().currentIndex(), 2);
    EXPECT_EQ(world.takeLog(), QStringList{u8("ShowText")});
    EXPECT_EQ(comment(), nullptr);
}

TEST_F(ShowEntryTest, MainWindowClosedDuringTheCommentFileRead)
{
    listModel().FileData[5][4].clear();
    // Destroying every window mid-pump must stop the outer showing without loading any window
    // again.
    world.env.clock.atPump[world.env.clock.pumps + 1] = [] { forms().destroyAll(); };
    show(5);
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
    EXPECT_EQ(forms().ifLoaded<FormComment>(), nullptr);
    EXPECT_TRUE(world.takeLog().isEmpty());
}

} // namespace
} // namespace vt
