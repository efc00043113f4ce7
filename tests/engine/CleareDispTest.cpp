/*
 * Tests CleareDisp, which hides and empties the main window's viewers except those of the medium a
 * tag names, and writes the tag back trimmed and upper-cased. Each test starts from a main window
 * laid out at 960 by 720 with all six viewers shown, both pictures filled and some text set. Fake
 * players and a fake browser record what clearing does. visible() reports the remaining viewers as
 * letters, so a case states its expected survivors as a short string.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTextEdit>

#include "engine/CleareDisp.h"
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

// The six viewers in the order the clearing goes through them.
enum Viewer { Anime, Music, Web, Text, Picture, Fitted, kViewerCount };

class CleareDispTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Applies the form's normal-size layout at 960 by 720 before any test reads a geometry.
        main.resize(960, 720);
        handlers(main).FormResizeNorMal();
        // The order must match the Viewer enum and the letters "AMWTPF".
        viewers = {ui(main).MediaPlayer1, ui(main).MediaPlayer2, ui(main).WebBrowser1, ui(main).Text1, ui(main).Picture2, ui(main).Picture3};
        // A 4 by 3 red picture in both boxes, so a cleared box can be seen by picture().isNull().
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ui(main).Picture2->setPicture(picture);
        ui(main).Picture3->setPicture(picture);
        // Picture2 gets a place of its own, which the PIC case expects kept and the TXT case
        // expects replaced by Picture1's.
        ui(main).Picture2->setGeometry(10, 10, 40, 30);
        ui(main).Text1->setPlainText(u8("a text"));
        for (QWidget* viewer : viewers)
            viewer->show();
    }

    // The viewers still visible, as letters in viewer order: A M W T P F.
    QString visible() const
    {
        QString letters;
        for (int i = 0; i < kViewerCount; ++i) {
            // Visible relative to the main window, so the result does not depend on the window
            // being on screen.
            if (viewers[static_cast<std::size_t>(i)]->isVisibleTo(&main))
                letters += QStringLiteral("AMWTPF").at(i);
        }
        return letters;
    }

    test::ShowingWorld world;
    // No real player or browser is started by these tests.
    ScopedFakeMediaPlayers players_;
    ScopedFakeWebBrowser web_;
    FormMain& main = *world.main;
    std::array<QWidget*, kViewerCount> viewers{};
};

struct TagCase {
    const char* name;
    const char* tag;
    const char* cleaned;  // the tag as the caller's variable holds it afterwards
    const char* kept;     // the viewers left visible
};

// gtest prints a failing case by its name alone.
void PrintTo(const TagCase& c, std::ostream* os)
{
    *os << c.name;
}

// The tag is trimmed and upper-cased in the caller's variable; PIC keeps both pictures, an empty
// tag or "?" clears every viewer, and an unknown tag keeps none.
const TagCase kTagCases[] = {
    {"KeepAnime", "MPL", "MPL", "A"},
    {"KeepMusic", "MIDI", "MIDI", "M"},
    {"KeepWeb", "WEB", "WEB", "W"},
    {"KeepText", "TXT", "TXT", "T"},
    {"KeepPictures", "PIC", "PIC", "PF"},
    {"SmallLettersAndBlanks", " pic ", "PIC", "PF"},
    {"Everything", "", "", ""},
    {"EverythingByQuestionMark", " ? ", "?", ""},
    {"UnknownTagKeepsNothing", "MOV", "MOV", ""},
};

class CleareDispTagTest : public CleareDispTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(CleareDispTagTest, KeepsOnlyTheTaggedMedium)
{
    const TagCase& c = GetParam();
    QString tag = u8(c.tag);
    // Takes the tag by reference and cleans it in place.
    CleareDisp(tag);
    EXPECT_EQ(tag, u8(c.cleaned));
    EXPECT_EQ(visible(), u8(c.kept));
}

INSTANTIATE_TEST_SUITE_P(CleareDisp, CleareDispTagTest, ::testing::ValuesIn(kTagCases),
                         [](const auto& info) { return std::string(info.param.name); });

// MPL clears the rest: text emptied, both pictures dropped, music stopped once and the browser
// sent to an empty address.
TEST_F(CleareDispTest, ClearedViewersLoseWhatTheyShowed)
{
    CleareDisp(u8("MPL"));
    EXPECT_TRUE(ui(main).Text1->toPlainText().isEmpty());
    EXPECT_TRUE(ui(main).Picture2->picture().isNull());
    EXPECT_TRUE(ui(main).Picture3->picture().isNull());
    EXPECT_EQ(world.sound.musicStops, 1);
    EXPECT_EQ(world.takeLog(), QStringList{u8("navigateWebBrowser ")});
}

TEST_F(CleareDispTest, StoppedPlayerIsParkedAtTheScreensFarCornerWithItsSize)
{
    ui(main).MediaPlayer1->setGeometry(20, 30, 320, 240);
    // The anime player is stopped first and moved off screen, keeping its 320 by 240 size, while
    // the kept pictures stay untouched.
    CleareDisp(u8("PIC"));
    // The test screen is 1024 by 768 pixels.
    EXPECT_EQ(ui(main).MediaPlayer1->geometry(), QRect(1024, 768, 320, 240));
    EXPECT_EQ(world.takeLog().first(), u8("stopAnimePlayback"));
    EXPECT_FALSE(ui(main).Picture2->picture().isNull());
    EXPECT_EQ(ui(main).Picture2->geometry(), QRect(10, 10, 40, 30));
}

// Clearing the picture box moves it back onto Picture1's place.
TEST_F(CleareDispTest, ClearedPictureGoesBackOntoTheFramesPlace)
{
    CleareDisp(u8("TXT"));
    EXPECT_EQ(ui(main).Picture2->geometry(), ui(main).Picture1->geometry());
}

TEST_F(CleareDispTest, HiddenViewersAreLeftAloneUnlessEverythingIsCleared)
{
    // Hidden viewers are skipped by a tag that does not name them: the music is not stopped and
    // the picture stays.
    ui(main).MediaPlayer2->hide();
    ui(main).Picture2->hide();

    CleareDisp(u8("TXT"));
    EXPECT_EQ(world.sound.musicStops, 0);
    EXPECT_FALSE(ui(main).Picture2->picture().isNull());

    // An empty tag clears them too.
    CleareDisp(u8(""));
    EXPECT_EQ(world.sound.musicStops, 1);
    EXPECT_TRUE(ui(main).Picture2->picture().isNull());
    EXPECT_EQ(visible(), QString());
}

// With no main window, the tag is still cleaned, but no window is created and no music is stopped.
TEST_F(CleareDispTest, WithoutTheMainWindowOnlyTheTagIsCleaned)
{
    forms().destroyAll();
    QString tag = u8(" txt ");
    CleareDisp(tag);
    EXPECT_EQ(tag, u8("TXT"));
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
    EXPECT_EQ(world.sound.musicStops, 0);
}

} // namespace
} // namespace vt
