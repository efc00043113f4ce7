/*
 * Drives DisplayPicture end to end through the main window and checks what reaches the screen: the
 * scroll bars, the shared showing state, the messages and the picture reader ahead. Each fixture
 * test writes encoded pictures with put, lists them with setRows, picks fitted or natural-size
 * mode with setMode and then calls show, in that order. The display's side work goes through
 * pictureDisplayHooks, which SetUp points at a log and TearDown restores. listModel, showingState
 * and picturePrefetcher are process-wide, so tests reset what they touch. PrefetcherTest exercises
 * the reader ahead on its own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/ListModel.h"
#include "core/PictureSizeAllow.h"
#include "core/Shared.h"
#include "engine/MediaKinds.h"
#include "engine/PictureDisplay.h"
#include "engine/PictureLoader.h"
#include "engine/PlayState.h"
#include "engine/ShowingState.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/FormRegistry.h"
#include "platform/PictureBox.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

namespace vt {
namespace {

using test::u8;

// Encodes a single-colour picture of the given size in the given format, at quality 95, entirely
// in memory. Lossy formats shift the colour slightly, which is why pixel checks go through near.
QByteArray encoded(QSize size, QColor colour, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// True when every channel of the pixel lies within 8 of the expected colour, enough to absorb JPEG
// rounding of a flat fill.
bool near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) <= 8 && std::abs(qGreen(a) - b.green()) <= 8 && std::abs(qBlue(a) - b.blue()) <= 8;
}

// The main window with a frame of 400 x 300 pixels (6000 x 4500 twips) inside a
// window of 800 x 600, its panels where the normal layout puts them, and the work
// the picture display hands out recorded instead of done.
class PictureDisplayTest : public ::testing::Test {
protected:
    // The hooks are copied before being replaced so TearDown can put the real ones back. Each
    // replacement only appends a line to log, so tests assert on what was asked for and in what
    // order. The prefetcher is emptied so nothing read for an earlier test is found, and the
    // large-picture threshold goes back to the default 20.
    void SetUp() override
    {
        main = &forms().get<FormMain>();
        savedHooks = pictureDisplayHooks();
        PictureDisplayHooks& hooks = pictureDisplayHooks();
        hooks.clearDisplay = [this](const QString& tag) { log << u8("clear ") + tag; };
        hooks.playWave = [this](const QString& path) { log << u8("wave ") + path; };
        hooks.hideMusicPlayer = [this] { log << u8("hide music"); };
        hooks.openMusic = [this](const QString& path) { log << u8("music ") + path; };
        hooks.showComment = [this] { log << u8("comment"); };
        picturePrefetcher().clear();
        setPictureSizeAllowVal(20);

        // Picture1 is the frame the picture is laid out in: 400 x 300 pixels below the 36-pixel
        // tool bar, with the right panel from x 650 and the bottom panel from y 536. Both bars are
        // 17 pixels thick.
        main->resize(800, 600);
        ui(*main).Frame2->setGeometry(0, 0, 800, 36);
        ui(*main).Frame1->setGeometry(650, 36, 150, 500);
        ui(*main).Frame3->setGeometry(0, 536, 800, 64);
        ui(*main).HScroll1->resize(ui(*main).HScroll1->width(), 17);
        ui(*main).VScroll1->resize(17, ui(*main).VScroll1->height());
        ui(*main).Picture1->setGeometry(0, 36, 400, 300);
    }

    void TearDown() override
    {
        // Background reads are waited for before clearing, so none lands in the cache after it was
        // emptied.
        picturePrefetcher().waitIdle();
        picturePrefetcher().clear();
        pictureDisplayHooks() = savedHooks;
    }

    // The text after the last dot, upper-cased, picks the encoder, so page.bmp is written as BMP
    // and big.jpg as JPG.
    void put(const char* path, QSize size, QColor colour = Qt::darkCyan)
    {
        const QString virtualPath = u8(path);
        const QString format = virtualPath.section(u'.', -1).toUpper();
        env.writeBytes(virtualPath, encoded(size, colour, format == u"JPG" ? "JPG" : format.toLatin1().constData()));
    }

    void putFixture(const char* path, const char* name) { env.writeBytes(u8(path), test::fixture(u8(name))); }

    // Row 0 stays an empty entry so list indices are 1-based, as show expects, and the item count
    // leaves it out. Only the main path, column 0, is filled.
    void setRows(std::initializer_list<const char*> mains)
    {
        listModel().FileData.assign(1, ListEntry{});
        for (const char* path : mains) {
            ListEntry row;
            row[0] = u8(path);
            listModel().FileData.push_back(row);
        }
        listModel().setItemCount(static_cast<std::int32_t>(mains.size()));
    }

    // The signal blocker keeps the check box's change signal from reaching its slots, so setting
    // it starts nothing by itself and the mode takes effect at the next show.
    void setMode(bool naturalSize)
    {
        const QSignalBlocker quiet(ui(*main).CheckOriginalSize);
        ui(*main).CheckOriginalSize->setChecked(naturalSize);
    }

    // Makes the entry current and displays it; kinds receives the media flags DisplayPicture
    // leaves behind.
    void show(int index)
    {
        listModel().setCurrentIndex(index);
        DisplayPicture(*main, kinds);
    }

    // Nothing of a picture is on screen: Picture2 empty and hidden, no copy, no bar.
    void expectFrameEmpty() const
    {
        EXPECT_TRUE(ui(*main).Picture2->picture().isNull());
        EXPECT_TRUE(ui(*main).Picture2->isHidden());
        EXPECT_TRUE(ui(*main).Picture3->isHidden() || ui(*main).Picture3->picture().isNull());
        EXPECT_TRUE(ui(*main).HScroll1->isHidden());
        EXPECT_TRUE(ui(*main).VScroll1->isHidden());
    }

    test::TestEnvironment env;
    FormMain* main = nullptr;
    // Flags handed to every DisplayPicture call; the companion tests read which ones are left set.
    KindFlags kinds;
    // Lines appended by the recording hooks, in call order.
    QStringList log;
    PictureDisplayHooks savedHooks;
};

// --- the three states after a showing ---------------------------------------------

struct StateCase {
    const char* name;
    QSize picture;
    bool naturalSize;
    // Expected Picture2 geometry in frame pixels. In fitted cases it has zero size at the copy's
    // corner, because the visible picture is then the scaled copy in Picture3.
    QRect picture2;
    bool copyShown;
    QRect picture3;
    bool hBar;
    bool vBar;
    // Expected back colour of CheckOriginalSize: yellow in the cases with a bar, grey otherwise.
    std::uint32_t colour;
};

// In natural size a smaller picture is centred: 200 x 100 goes to (400-200)/2, (300-100)/2 = 100,
// 100. An overflowing axis starts in the middle of its bar, so 100 pixels over gives a range of
// 110, value 55 and offset -55. In fitted mode the larger ratio sets the scale: 1000 x 900 is
// divided by 3 to 333 x 300, centred at x 33, and 380 x 400 by 4/3 to 285 x 300 at x 57.
const StateCase kStateCases[] = {
    {"NaturalSmallCentred", {200, 100}, true, {100, 100, 200, 100}, false, {0, 0, 0, 0}, false, false, kGrey},
    // 20 pixels narrower and 100 taller: only the vertical bar, in the middle of its range.
    {"NaturalTaller", {380, 400}, true, {10, -55, 380, 400}, false, {0, 0, 0, 0}, false, true, kYellow},
    {"NaturalWider", {500, 280}, true, {-55, 10, 500, 280}, false, {0, 0, 0, 0}, true, false, kYellow},
    {"NaturalBothWays", {600, 500}, true, {-110, -110, 600, 500}, false, {0, 0, 0, 0}, true, true, kYellow},
    {"NaturalExactlyTheFrame", {400, 300}, true, {0, 0, 400, 300}, false, {0, 0, 0, 0}, false, false, kGrey},
    {"FittedTaller", {380, 400}, false, {57, 0, 0, 0}, true, {57, 0, 285, 300}, false, false, kGrey},
    {"FittedWide", {800, 200}, false, {0, 100, 0, 0}, true, {0, 100, 400, 100}, false, false, kGrey},
    {"FittedSmallNotEnlarged", {200, 100}, false, {100, 100, 200, 100}, false, {0, 0, 0, 0}, false, false, kGrey},
    // Exactly as tall and narrower: the fitted path at scale 1.
    {"FittedExactlyAsTall", {200, 300}, false, {100, 0, 0, 0}, true, {100, 0, 200, 300}, false, false, kGrey},
    {"FittedMuchLarger", {1000, 900}, false, {33, 0, 0, 0}, true, {33, 0, 333, 300}, false, false, kGrey},
};

class PictureStateTable : public PictureDisplayTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(PictureStateTable, LaysThePictureOut)
{
    const StateCase c = GetParam();
    put("C:\\Book\\page.bmp", c.picture, Qt::darkGreen);
    setRows({"C:\\Book\\page.bmp"});
    setMode(c.naturalSize);

    show(1);

    EXPECT_EQ(ui(*main).Picture2->geometry(), c.picture2);
    EXPECT_FALSE(ui(*main).Picture2->isHidden());
    EXPECT_EQ(!ui(*main).Picture3->isHidden(), c.copyShown);
    EXPECT_EQ(ui(*main).Picture3->geometry(), c.picture3);
    if (c.copyShown) {
        ASSERT_EQ(ui(*main).Picture3->picture().size(), c.picture3.size());
        EXPECT_TRUE(near(ui(*main).Picture3->picture().pixel(c.picture3.width() / 2, c.picture3.height() / 2),
                         QColor(Qt::darkGreen)));
    }
    EXPECT_EQ(!ui(*main).HScroll1->isHidden(), c.hBar);
    EXPECT_EQ(!ui(*main).VScroll1->isHidden(), c.vBar);
    // The shared need flags must agree with what the bars show.
    EXPECT_EQ(showingState().HScrollNeeded, c.hBar ? True : False);
    EXPECT_EQ(showingState().VScrollNeeded, c.vBar ? True : False);
    EXPECT_EQ(backColor(ui(*main).CheckOriginalSize), c.colour);
    EXPECT_TRUE(env.messages.shown.isEmpty());
    // Every showing first asks for the PIC display to be cleared.
    EXPECT_EQ(log.value(0), u8("clear PIC"));
}

INSTANTIATE_TEST_SUITE_P(States, PictureStateTable, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureDisplayTest, BarsScrollThePictureWithinItsOverflow)
{
    put("C:\\Book\\page.bmp", {600, 500});
    setRows({"C:\\Book\\page.bmp"});
    setMode(true);
    // 600 x 500 in a 400 x 300 frame overflows both axes by 200 pixels, so both bars appear.
    show(1);
    // 200 pixels over: range 220, large change 3000 (the twips figure), small change 30.
    EXPECT_EQ(ui(*main).VScroll1->maximum(), 220);
    EXPECT_EQ(ui(*main).VScroll1->minimum(), 0);
    EXPECT_EQ(ui(*main).VScroll1->pageStep(), 3000);
    EXPECT_EQ(ui(*main).VScroll1->singleStep(), 30);
    EXPECT_EQ(ui(*main).VScroll1->value(), 110);

    // Moving the vertical bar repositions Picture2 without any further call; the offset is the
    // value times 15 twips.
    ui(*main).VScroll1->setValue(0);
    EXPECT_EQ(ui(*main).Picture2->y(), 0);
    ui(*main).VScroll1->setValue(220); // past the overflow: the picture's edge stops at it
    EXPECT_EQ(ui(*main).Picture2->y(), -200);
    // For the horizontal bar the scroll handler is called directly after setting the value: 20 x
    // 15 = 300 twips, which is -20 pixels.
    ui(*main).HScroll1->setValue(20);
    handlers(*main).HScroll1_Scroll();
    EXPECT_EQ(ui(*main).Picture2->x(), -20);
}

TEST_F(PictureDisplayTest, BarsArePlacedBesideThePanelsOrAgainstTheWindowEdges)
{
    put("C:\\Book\\page.bmp", {600, 500});
    setRows({"C:\\Book\\page.bmp"});
    setMode(true);
    show(1);
    // With the panels in place, the horizontal bar stops where the vertical one begins, 650 - 17 =
    // 633. The vertical bar stands against the right panel's left edge.
    EXPECT_EQ(ui(*main).HScroll1->geometry(), QRect(0, 518, 633, 17));
    EXPECT_EQ(ui(*main).VScroll1->geometry(), QRect(633, 36, 17, 483));

    ui(*main).Frame1->hide();
    ui(*main).Frame2->hide();
    ui(*main).Frame3->hide();
    // With every panel hidden the frame moves to y 0 and the bars go to the window's edges: 800 -
    // 17 = 783 and 600 - 17 = 583.
    ui(*main).Picture1->setGeometry(0, 0, 400, 300);
    show(1);
    EXPECT_EQ(ui(*main).HScroll1->geometry(), QRect(0, 583, 783, 17));
    EXPECT_EQ(ui(*main).VScroll1->geometry(), QRect(783, 0, 17, 583));
}

// --- pictures that cannot be shown ------------------------------------------------

// What stands at the path of an entry that cannot be shown.
enum class Source { Nothing, Fixture, EmptyFile, Text, Pipe };

struct FailureCase {
    const char* name;
    Source source;
    const char* fixture; // for Source::Fixture
    // The list path; for Source::Fixture the fixture's bytes are written there.
    const char* path;
    bool naturalSize;
    // The reason shown, before CR LF and the path; nullptr when nothing is said.
    // Only the PNG reader and the size limit speak; the other formats stay silent.
    const char* reason;
};

// Carries the dimensions of the over-limit JPEG fixture; the PNG fixture's case spells out its
// own.
const char* const kTooLargeJpeg = "画像が大きすぎて読み込めません。(30000 x 30000)";
const char* const kNotFound = "ファイルが見つかりません。";
const char* const kNotAPicture = "画像ファイルではないか、読み込めない形式です。";
const char* const kBroken = "画像のデータが壊れているか、大きすぎて読み込めません。";

// Missing and pipe-backed PNGs expect the not-found text, an empty PNG the not-a-picture text and
// a corrupt PNG the broken-data text. The two over-limit fixtures report their dimensions in
// either mode.
const FailureCase kFailureCases[] = {
    {"UndecodableJpegFitted", Source::Fixture, "header-only.jpg", "C:\\Book\\broken.jpg", false, nullptr},
    {"UndecodableJpegNatural", Source::Fixture, "header-only.jpg", "C:\\Book\\broken.jpg", true, nullptr},
    {"EmptyJpeg", Source::EmptyFile, "", "C:\\Book\\empty.jpg", false, nullptr},
    {"TextNamedJpeg", Source::Text, "", "C:\\Book\\text.jpg", false, nullptr},
    {"MissingBitmap", Source::Nothing, "", "C:\\Book\\gone.bmp", false, nullptr},
    {"PipeNamedJpeg", Source::Pipe, "", "C:\\Book\\pipe.jpg", false, nullptr},
    {"UndecodablePng", Source::Fixture, "not-a-picture.png", "C:\\Book\\broken.png", false, kBroken},
    {"EmptyPng", Source::EmptyFile, "", "C:\\Book\\empty.png", false, kNotAPicture},
    {"MissingPng", Source::Nothing, "", "C:\\Book\\gone.png", false, kNotFound},
    {"PipeNamedPng", Source::Pipe, "", "C:\\Book\\pipe.png", true, kNotFound},
    {"OverLimitJpeg", Source::Fixture, "over-limit-dimensions.jpg", "C:\\Book\\huge.jpg", false, kTooLargeJpeg},
    {"OverLimitJpegNatural", Source::Fixture, "over-limit-dimensions.jpg", "C:\\Book\\huge.jpg", true,
     kTooLargeJpeg},
    {"OverLimitPng", Source::Fixture, "over-limit-dimensions.png", "C:\\Book\\huge.png", false,
     "画像が大きすぎて読み込めません。(20000 x 20000)"},
};

class PictureFailureTable : public PictureDisplayTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PictureFailureTable, LeavesTheFrameEmptyAndSaysWhyOnlyWhereThePngReaderOrTheLimitSpeaks)
{
    const FailureCase c = GetParam();
    const QString path = u8(c.path);
    // A readable 600 x 500 bitmap is shown first, with both bars, so the test proves the failing
    // entry empties a filled frame.
    put("C:\\Book\\before.bmp", {600, 500});
    switch (c.source) {
    case Source::Nothing:
        break;
    case Source::Fixture:
        putFixture(c.path, c.fixture);
        break;
    case Source::EmptyFile:
        env.writeBytes(path, QByteArray());
        break;
    case Source::Text:
        env.writeBytes(path, "just some words\r\n");
        break;
    case Source::Pipe:
        // A reader that opened it would wait for a writer for good.
        ASSERT_EQ(mkfifo(QFile::encodeName(env.host(path)).constData(), 0600), 0);
        break;
    }
    setRows({"C:\\Book\\before.bmp", c.path});
    setMode(c.naturalSize);
    show(1);
    ASSERT_FALSE(ui(*main).Picture2->picture().isNull());

    show(2);

    expectFrameEmpty();
    // A message is the reason, then CR LF, then the list path as given.
    if (c.reason)
        EXPECT_EQ(env.messages.shown, QStringList{u8(c.reason) + QStringLiteral("\r\n") + path});
    else
        EXPECT_EQ(env.messages.shown, QStringList());
    EXPECT_EQ(showingState().HScrollNeeded, False);
    EXPECT_EQ(showingState().VScrollNeeded, False);
}

INSTANTIATE_TEST_SUITE_P(Failures, PictureFailureTable, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 16384 x 16384 at four bytes a pixel is exactly 1 073 741 824 bytes and passes; one more row
// exceeds that. An empty size yields no error.
TEST(PictureLimit, OneGigabyteDecodedIsTheLargestAccepted)
{
    EXPECT_TRUE(pictureLimitError({16384, 16384}).isEmpty());
    EXPECT_FALSE(pictureLimitError({16384, 16385}).isEmpty());
    EXPECT_TRUE(pictureLimitError({}).isEmpty());
}

// --- the large-picture caption ----------------------------------------------------

struct LargeCase {
    const char* name;
    QSize picture;
    bool naturalSize;
    // Large-picture threshold set before showing; it is compared with the bar's small change.
    std::int16_t allow;
    bool paging;
    std::int16_t large;
};

// The flag is set when the small change, the overflow in twips divided by 100, exceeds the
// threshold. For example, 439 pixels tall is 139 over, 2085 twips, small change 20, which is not
// above 20.
const LargeCase kLargeCases[] = {
    // 140 pixels over = 2100 twips: small change 21 passes the default 20.
    {"NaturalAtThreshold", {400, 440}, true, 20, false, True},
    {"NaturalBelowThreshold", {400, 439}, true, 20, false, False},
    {"WiderAtThreshold", {540, 300}, true, 20, false, True},
    // The fitted copy of a large picture still carries the caption.
    {"FittedLarge", {400, 440}, false, 20, false, True},
    {"HigherThreshold", {400, 440}, true, 21, false, False},
    {"AutomaticPaging", {400, 440}, true, 20, true, False},
    {"Fits", {400, 300}, true, 20, false, False},
};

class LargePictureTable : public PictureDisplayTest, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(LargePictureTable, SetsLargePictureFromTheThreshold)
{
    const LargeCase c = GetParam();
    put("C:\\Book\\page.bmp", c.picture);
    setRows({"C:\\Book\\page.bmp"});
    setMode(c.naturalSize);
    setPictureSizeAllowVal(c.allow);
    setAutoPagingRunning(c.paging);
    showingState().LargePicture = c.paging ? True : False; // paging clears what was set

    show(1);

    EXPECT_EQ(showingState().LargePicture, c.large);
    // Automatic paging is process-wide, so it is switched off again for the tests that follow.
    setAutoPagingRunning(false);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, LargePictureTable, ::testing::ValuesIn(kLargeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- companion sound, music and comment ---------------------------------------------

struct CompanionCase {
    const char* name;
    // Path placed in column 1 of the shown entry's row.
    const char* companion;
    int index;
    bool listOpenPending;
    bool fullModePending;
    bool waveHidden;
    // Empty when nothing beyond the clear is expected.
    const char* expected; // the log after "clear PIC", joined by "|"
    const char* flagsLeft; // "Text" when KindText stays set, else ""
};

// A wave companion plays only when no full-mode switch is pending and waves are not hidden, and a
// pending list opening holds it back except at index 1. Music first hides the player and then
// opens; a pending list opening stops after hiding, and hidden waves touch nothing. A text
// companion logs nothing and leaves KindText set.
const CompanionCase kCompanionCases[] = {
    {"WavePlays", "C:\\Book\\s.wav", 2, false, false, false, "wave C:\\Book\\s.wav", ""},
    {"WaveHeldAfterListOpen", "C:\\Book\\s.wav", 2, true, false, false, "", ""},
    {"WaveHeldInFullDisplay", "C:\\Book\\s.wav", 2, false, true, false, "", ""},
    {"WavePlaysForFirstEntry", "C:\\Book\\s.wav", 1, true, false, false, "wave C:\\Book\\s.wav", ""},
    {"WaveHidden", "C:\\Book\\s.wav", 2, false, false, true, "", ""},
    {"MusicOpens", "C:\\Book\\m.mid", 2, false, false, false, "hide music|music C:\\Book\\m.mid", ""},
    {"MusicHeldButPlayerHidden", "C:\\Book\\m.mp3", 2, true, false, false, "hide music", ""},
    {"MusicHiddenPlayerUntouched", "C:\\Book\\m.mid", 2, false, false, true, "", ""},
    {"TextCompanionLeftForTheCaller", "C:\\Book\\t.txt", 2, false, false, false, "", "Text"},
};

class CompanionTable : public PictureDisplayTest, public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(CompanionTable, PlaysTheCompanionOnlyWhenAllowed)
{
    const CompanionCase c = GetParam();
    put("C:\\Book\\page.bmp", {100, 100});
    // Two rows show the same bitmap, so either index displays a picture.
    setRows({"C:\\Book\\page.bmp", "C:\\Book\\page.bmp"});
    // Row indices equal list indices because row 0 is the placeholder.
    listModel().FileData[static_cast<std::size_t>(c.index)][1] = u8(c.companion);
    listModel().HasWith = True;
    showingState().ListOpenPending = c.listOpenPending ? True : False;
    showingState().FullModePending = c.fullModePending ? True : False;
    showingState().WaveHidden = c.waveHidden ? True : False;

    show(c.index);

    EXPECT_EQ(log.value(0), u8("clear PIC"));
    EXPECT_EQ(log.mid(1).join(u'|'), u8(c.expected));
    // Whatever the outcome the wave and MIDI flags end up False; only the text flag can remain.
    EXPECT_EQ(kinds.KindWave, False);
    EXPECT_EQ(kinds.KindMidi, False);
    EXPECT_EQ(kinds.KindText, *c.flagsLeft ? True : False);
    EXPECT_FALSE(ui(*main).Picture2->picture().isNull());
}

INSTANTIATE_TEST_SUITE_P(Companions, CompanionTable, ::testing::ValuesIn(kCompanionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureDisplayTest, CommentWindowUnlessHidden)
{
    put("C:\\Book\\page.bmp", {100, 100});
    setRows({"C:\\Book\\page.bmp"});
    listModel().HasComment = True;
    show(1);
    EXPECT_EQ(log.last(), u8("comment"));
    log.clear();
    // With CommentHidden set, the comment hook is not called even though the list still has a
    // comment.
    showingState().CommentHidden = True;
    show(1);
    EXPECT_FALSE(log.contains(u8("comment")));
}

// --- decoding only what is shown ----------------------------------------------------

TEST_F(PictureDisplayTest, FittedLargePictureIsDecodedAtTheShownSize)
{
    put("C:\\Book\\big.jpg", {1000, 900}, Qt::red);
    put("C:\\Book\\mid.jpg", {600, 450}, Qt::red);
    setRows({"C:\\Book\\big.jpg", "C:\\Book\\mid.jpg"});
    setMode(false);

    show(1);
    // 1000 x 900 shrinks by 3 to 333 x 300, below half its size, so it is decoded straight to that
    // size and Picture2 holds the same small image.
    EXPECT_EQ(ui(*main).Picture2->picture().size(), QSize(333, 300));
    EXPECT_EQ(ui(*main).Picture3->picture().size(), QSize(333, 300));
    EXPECT_TRUE(near(ui(*main).Picture3->picture().pixel(160, 150), Qt::red));

    // Shown at two thirds of its size: decoded whole, then scaled for the copy.
    show(2);
    EXPECT_EQ(ui(*main).Picture2->picture().size(), QSize(600, 450));
    EXPECT_EQ(ui(*main).Picture3->picture().size(), QSize(400, 300));

    // The natural-size mode needs every pixel.
    setMode(true);
    show(1);
    // In natural size Picture2 itself takes the picture's full size.
    EXPECT_EQ(ui(*main).Picture2->picture().size(), QSize(1000, 900));
    EXPECT_EQ(ui(*main).Picture2->size(), QSize(1000, 900));
}

TEST_F(PictureDisplayTest, PngIsDecodedAtTheShownSizeToo)
{
    put("C:\\Book\\big.png", {1000, 900}, Qt::green);
    setRows({"C:\\Book\\big.png"});
    setMode(false);
    show(1);
    // The PNG reader also decodes at 333 x 300, and a good file produces no message.
    EXPECT_EQ(ui(*main).Picture2->picture().size(), QSize(333, 300));
    EXPECT_EQ(ui(*main).Picture3->geometry(), QRect(33, 0, 333, 300));
    EXPECT_TRUE(near(ui(*main).Picture3->picture().pixel(160, 150), Qt::green));
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

TEST_F(PictureDisplayTest, PathHoldingPngAnywhereGoesThroughThePngReader)
{
    // A JPEG in a folder named X.PNG.OLD takes the PNG reader's road: shown as any
    // picture, and a broken one is reported.
    put("C:\\X.PNG.OLD\\big.jpg", {1000, 900}, Qt::blue);
    putFixture("C:\\X.PNG.OLD\\broken.jpg", "header-only.jpg");
    setRows({"C:\\X.PNG.OLD\\big.jpg", "C:\\X.PNG.OLD\\broken.jpg"});
    setMode(false);
    show(1);
    EXPECT_EQ(ui(*main).Picture3->geometry(), QRect(33, 0, 333, 300));
    EXPECT_TRUE(near(ui(*main).Picture3->picture().pixel(160, 150), Qt::blue));
    EXPECT_TRUE(env.messages.shown.isEmpty());
    // Through the PNG reader the header-only JPEG yields one message ending in CR LF and its path.
    // The same file in a plain folder is silent.
    show(2);
    ASSERT_EQ(env.messages.shown.size(), 1);
    EXPECT_TRUE(env.messages.shown.front().endsWith(u8("\r\nC:\\X.PNG.OLD\\broken.jpg")));
}

// --- reading the next entry ahead ---------------------------------------------------

TEST_F(PictureDisplayTest, NeighboursAreReadAheadAndUsedOnlyWhileTheyStillMatch)
{
    put("C:\\Book\\1.jpg", {1000, 900}, Qt::red);
    put("C:\\Book\\2.jpg", {1000, 900}, Qt::green);
    put("C:\\Book\\3.jpg", {1000, 900}, Qt::blue);
    setRows({"C:\\Book\\1.jpg", "C:\\Book\\2.jpg", "C:\\Book\\3.jpg"});
    setMode(false);

    show(1);
    picturePrefetcher().waitIdle();
    // The picture on screen and the next entry's, both at the size the frame shows them.
    EXPECT_EQ(picturePrefetcher().heldCount(), 2);
    // Each held picture counts four bytes a pixel: 2 x 333 x 300 x 4 = 799 200.
    EXPECT_EQ(picturePrefetcher().heldBytes(), 2 * 333 * 300 * 4);

    // Entry 2 is replaced on disk after it was read ahead: the new file is shown.
    put("C:\\Book\\2.jpg", {800, 900}, Qt::yellow);
    show(2);
    // 800 x 900 divided by 3 is 266.67 wide, rounded to 267, so the earlier 1000 x 900 read-ahead
    // was not used.
    EXPECT_EQ(ui(*main).Picture3->geometry().size(), QSize(267, 300));
    EXPECT_TRUE(near(ui(*main).Picture3->picture().pixel(130, 150), Qt::yellow));

    // The frame changes size after entry 3 was read ahead: it is decoded for the new frame.
    picturePrefetcher().waitIdle();
    // Halving the frame makes the scale 6: 1000 / 6 rounds to 167 and 900 / 6 is 150.
    ui(*main).Picture1->setGeometry(0, 36, 200, 150);
    show(3);
    EXPECT_EQ(ui(*main).Picture3->geometry().size(), QSize(167, 150));
    EXPECT_EQ(ui(*main).Picture2->picture().size(), QSize(167, 150));
    EXPECT_TRUE(near(ui(*main).Picture3->picture().pixel(80, 75), Qt::blue));

    // The last entry has no next one: it and the one before it are kept, for this frame.
    picturePrefetcher().waitIdle();
    EXPECT_EQ(picturePrefetcher().heldCount(), 2);
    // Entry 3 at 167 x 150, and entry 2, 800 x 900, at 800 / 6 rounded to 133 x 150.
    EXPECT_EQ(picturePrefetcher().heldBytes(), 167 * 150 * 4 + 133 * 150 * 4);
}

TEST_F(PictureDisplayTest, SteppingBackShowsThePictureLeftBehindWithoutReadingIt)
{
    put("C:\\Book\\1.jpg", {1000, 900}, Qt::red);
    put("C:\\Book\\2.jpg", {1000, 900}, Qt::green);
    put("C:\\Book\\3.jpg", {1000, 900}, Qt::blue);
    setRows({"C:\\Book\\1.jpg", "C:\\Book\\2.jpg", "C:\\Book\\3.jpg"});
    setMode(false);

    show(2);
    picturePrefetcher().waitIdle();
    // Both neighbours wait beside the picture on screen.
    EXPECT_EQ(picturePrefetcher().heldCount(), 3);
    // The cache key identifies this very image, so an equal key later means no new decode took
    // place.
    const qint64 shownKey = ui(*main).Picture2->picture().cacheKey();

    // Stepping on keeps the picture left behind; stepping back shows that very picture.
    show(3);
    picturePrefetcher().waitIdle();
    // Entry 3 is the last: only it and entry 2 remain held, and entry 1 is dropped.
    EXPECT_EQ(picturePrefetcher().heldCount(), 2);
    show(2);
    EXPECT_EQ(ui(*main).Picture2->picture().cacheKey(), shownKey);
    EXPECT_TRUE(near(ui(*main).Picture3->picture().pixel(160, 150), Qt::green));

    // And the one before it was read ahead meanwhile, so a second step back is as quick.
    picturePrefetcher().waitIdle();
    // The lookup uses the same path and frame as the display's own requests, so a hit means entry
    // 1 was read ahead again after being dropped.
    const auto previous = picturePrefetcher().find(pictureRequest(u8("C:\\Book\\1.jpg"), ui(*main).Picture1->size(), 15, 15));
    ASSERT_TRUE(previous.has_value());
    show(1);
    EXPECT_EQ(ui(*main).Picture2->picture().cacheKey(), previous->image.cacheKey());
    EXPECT_TRUE(near(ui(*main).Picture3->picture().pixel(160, 150), Qt::red));

    // A picture left behind that changed on disk is read again.
    picturePrefetcher().waitIdle();
    put("C:\\Book\\2.jpg", {1000, 900}, Qt::yellow);
    show(2);
    EXPECT_TRUE(near(ui(*main).Picture3->picture().pixel(160, 150), Qt::yellow));
}

TEST_F(PictureDisplayTest, PagingBackAndForthKeepsAtMostThreePictures)
{
    constexpr int kPictures = 12;
    listModel().FileData.assign(1, ListEntry{});
    for (int i = 1; i <= kPictures; ++i) {
        const QString path = QStringLiteral("C:\\Book\\%1.jpg").arg(i);
        env.writeBytes(path, encoded({1000, 900}, QColor::fromHsv(i * 25, 200, 200), "JPG"));
        ListEntry row;
        row[0] = path;
        listModel().FileData.push_back(row);
    }
    listModel().setItemCount(kPictures);
    setMode(false);

    // Many steps each way and leaps: what is kept never grows past the picture on
    // screen and its two neighbours, whatever the order of the steps.
    const std::int64_t onePicture = 333 * 300 * 4;
    int index = 1;
    for (int step = 0; step < 300; ++step) {
        // Every seventh step leaps five entries; otherwise the direction flips every 20 steps.
        const int move = step % 7 == 0 ? 5 : (step / 20) % 2 == 0 ? 1 : -1;
        // Wraps within 1 to 12: from 12 a step of 1 gives (11 + 1 + 12) % 12 + 1 = 1, and from 1 a
        // step of -1 gives 12.
        index = (index - 1 + move + kPictures) % kPictures + 1;
        show(index);
        // Reads are awaited only every third step, so the bounds must also hold while reads are
        // still running.
        if (step % 3 == 0)
            picturePrefetcher().waitIdle();
        ASSERT_LE(picturePrefetcher().heldCount(), PicturePrefetcher::kMaxKept) << "step " << step;
        ASSERT_LE(picturePrefetcher().heldBytes(), PicturePrefetcher::kMaxKept * onePicture) << "step " << step;
        ASSERT_EQ(ui(*main).Picture2->picture().size(), QSize(333, 300)) << "step " << step;
    }
    picturePrefetcher().waitIdle();
    EXPECT_LE(picturePrefetcher().heldCount(), PicturePrefetcher::kMaxKept);
}

TEST_F(PictureDisplayTest, NothingIsReadAheadForOtherMedia)
{
    put("C:\\Book\\1.jpg", {1000, 900});
    env.writeBytes(u8("C:\\Book\\2.txt"), "text");
    setRows({"C:\\Book\\1.jpg", "C:\\Book\\2.txt"});
    setMode(false);
    show(1);
    picturePrefetcher().waitIdle();
    // Only the picture on screen is kept.
    EXPECT_EQ(picturePrefetcher().heldCount(), 1);
    EXPECT_EQ(picturePrefetcher().heldBytes(), 333 * 300 * 4);
}

// --- the layout on its own ----------------------------------------------------------

TEST_F(PictureDisplayTest, PrepareShowWithoutPictureLeavesBarsAndColourAlone)
{
    // Picture2 holds no picture but a large geometry, and the bar and colour are given values a
    // layout would change.
    ui(*main).Picture2->setPicture(QImage());
    ui(*main).Picture2->setGeometry(0, 0, 600, 500);
    ui(*main).VScroll1->setMaximum(77);
    setBackColor(ui(*main).CheckOriginalSize, kYellow);
    showingState().VScrollNeeded = True;

    PrepareShow(*main);

    EXPECT_TRUE(ui(*main).Picture2->isHidden());
    EXPECT_EQ(showingState().VScrollNeeded, False);
    EXPECT_EQ(showingState().OverHeight, 3000);
    EXPECT_EQ(showingState().OverWidth, 3000);
    EXPECT_EQ(ui(*main).VScroll1->maximum(), 77);
    EXPECT_EQ(backColor(ui(*main).CheckOriginalSize), kYellow);
}

TEST_F(PictureDisplayTest, WebVariantKeepsTheRangeInTwipsAndShowsTheBarAtOnce)
{
    ui(*main).Picture2->setGeometry(0, 0, 400, 440); // 2100 twips taller than the frame
    ui(*main).VScroll1->hide();
    setBackColor(ui(*main).CheckOriginalSize, kGrey);

    // The range stays in twips: 2100 over plus a tenth is 2310, starting at 1155.
    SetScrollBars(*main);

    EXPECT_EQ(ui(*main).VScroll1->maximum(), 2310);
    EXPECT_EQ(ui(*main).VScroll1->value(), 1155);
    EXPECT_FALSE(ui(*main).VScroll1->isHidden());
    EXPECT_TRUE(ui(*main).HScroll1->isHidden());
    // The picture reached its end long before the bar's middle.
    EXPECT_EQ(ui(*main).Picture2->y(), -140);
    EXPECT_EQ(showingState().LargePicture, True);
    // The vertical axis made it yellow; the fitting horizontal axis does not undo it.
    EXPECT_EQ(backColor(ui(*main).CheckOriginalSize), kYellow);
    // The need flag stays False here although the bar is now shown.
    EXPECT_EQ(showingState().VScrollNeeded, False);

    // Below the threshold the colour of a fitting axis is grey and nothing is large.
    showingState().LargePicture = False;
    ui(*main).Picture2->setGeometry(0, 0, 400, 439);
    SetScrollBars(*main);
    EXPECT_EQ(showingState().LargePicture, False);
    EXPECT_EQ(backColor(ui(*main).CheckOriginalSize), kGrey);

    // While automatic paging runs the bar stays hidden.
    ui(*main).VScroll1->hide();
    setAutoPagingRunning(true);
    SetScrollBars(*main);
    EXPECT_TRUE(ui(*main).VScroll1->isHidden());
    setAutoPagingRunning(false);
}

} // namespace
} // namespace vt

namespace vt {
namespace {

// --- the reader ahead on its own ------------------------------------------------------

class PrefetcherTest : public ::testing::Test {
protected:
    // Request for a picture in a 400 x 300 frame by default, built with the same 15, 15 the
    // display tests pass.
    PictureRequest request(const char* path, QSize frame = {400, 300})
    {
        return pictureRequest(QString::fromUtf8(path), frame, 15, 15);
    }
    // Lossless BMPs, so decoded sizes and byte counts are exact.
    void put(const char* path, QSize size)
    {
        env.writeBytes(QString::fromUtf8(path), encoded(size, Qt::magenta, "BMP"));
    }

    test::TestEnvironment env;
    // A reader owned by the fixture, apart from the display's shared picturePrefetcher.
    PicturePrefetcher reader;
};

TEST_F(PrefetcherTest, KeepsOnlyThePicturesTheNewestCallNames)
{
    put("C:\\a.bmp", {100, 80});
    put("C:\\b.bmp", {120, 90});
    put("C:\\c.bmp", {140, 100});
    put("C:\\d.bmp", {160, 110});
    reader.prefetch(request("C:\\a.bmp"));
    reader.waitIdle();
    // a is smaller than the frame, so it is held at its own size: 100 x 80 x 4 bytes.
    EXPECT_EQ(reader.heldBytes(), 100 * 80 * 4);

    // b on screen, a and c beside it: a stays, c is read.
    const auto shown = decodePicture(request("C:\\b.bmp"));
    // keep receives the picture on screen, its decoded result and the neighbours to read ahead, in
    // that order.
    reader.keep(request("C:\\b.bmp"), shown, {request("C:\\c.bmp"), request("C:\\a.bmp")});
    reader.waitIdle();
    EXPECT_EQ(reader.heldCount(), 3);
    EXPECT_EQ(reader.heldBytes(), (100 * 80 + 120 * 90 + 140 * 100) * 4);
    // The image handed to keep is the one stored, not a fresh decode.
    EXPECT_EQ(reader.find(request("C:\\b.bmp"))->image.cacheKey(), shown.image.cacheKey());

    // c on screen, d and b beside it: a goes; more neighbours than fit are not read.
    reader.keep(request("C:\\c.bmp"), *reader.find(request("C:\\c.bmp")),
                {request("C:\\d.bmp"), request("C:\\b.bmp"), request("C:\\a.bmp")});
    reader.waitIdle();
    EXPECT_EQ(reader.heldCount(), 3);
    EXPECT_FALSE(reader.find(request("C:\\a.bmp")).has_value());
    EXPECT_TRUE(reader.find(request("C:\\d.bmp")).has_value());
    // Finding a picture leaves what is kept alone.
    EXPECT_EQ(reader.heldBytes(), (120 * 90 + 140 * 100 + 160 * 110) * 4);
}

TEST_F(PrefetcherTest, GivesThePictureOnlyForTheSameFileAndFrame)
{
    put("C:\\a.bmp", {1000, 800});
    reader.prefetch(request("C:\\a.bmp"));
    reader.waitIdle();
    // Another frame size is another request, so it misses.
    EXPECT_FALSE(reader.find(request("C:\\a.bmp", {200, 150})).has_value());

    const auto picture = reader.find(request("C:\\a.bmp"));
    ASSERT_TRUE(picture.has_value());
    // 1000 x 800 in 400 x 300: the height ratio 2.67 beats 2.5, giving 375 x 300. That is below
    // half, so the picture is decoded at that size, while naturalSize records the file's own.
    EXPECT_EQ(picture->image.size(), QSize(375, 300));
    EXPECT_EQ(picture->naturalSize, QSize(1000, 800));
}

TEST_F(PrefetcherTest, KeepsNoFailure)
{
    env.writeBytes(QStringLiteral("C:\\broken.jpg"), test::fixture(QStringLiteral("header-only.jpg")));
    env.writeBytes(QStringLiteral("C:\\huge.jpg"), test::fixture(QStringLiteral("over-limit-dimensions.jpg")));
    // A broken, an over-limit and a missing file are each read ahead, and none leaves an entry
    // behind.
    for (const char* path : {"C:\\broken.jpg", "C:\\huge.jpg", "C:\\missing.jpg"}) {
        reader.prefetch(request(path));
        reader.waitIdle();
        EXPECT_FALSE(reader.find(request(path)).has_value()) << path;
    }
}

} // namespace
} // namespace vt
