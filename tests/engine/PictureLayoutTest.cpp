/*
 * Checks the pure layout arithmetic behind the picture display, with lengths in twips and the
 * twips-per-pixel factor passed in. layOutAxis turns one axis's picture and frame lengths into an
 * overflow, scroll-bar properties, a centring offset and the large-picture flag, and
 * scrolledOffset maps a bar value back to an offset. fitPicture and fittedPixelSize give the
 * shrink ratio and the copy's size, decodeSizeFor and decodedBytes decide how large to decode, and
 * hScrollPlace and vScrollPlace place the bars beside the window's panels. Each is tested through
 * a table of cases.
 */
#include <gtest/gtest.h>

#include "engine/PictureLayout.h"
#include "support/QtPrinters.h"

using namespace vt;

namespace {

// --- one axis: overflow, bar range, centring, large-picture threshold ---------------

struct AxisCase {
    const char* name;
    int picture; // twips
    int frame;   // twips
    BarScale scale;
    std::int16_t allow;
    bool overflow;
    // Absolute difference of the lengths; for a shorter picture it only feeds the centring.
    int over;
    int maximum;
    int smallChange;
    int largeChange;
    int value;
    int centred;
    bool large;
};

// The bar before the layout: what a property that cannot take its value keeps.
const ScrollBarProperties kBefore{0, 99, 1, 10, 5};

// When overflowing, the maximum is the overflow in bar units plus a tenth, truncated, and the
// value is half the maximum. The small change is the twips overflow divided by 100 and the large
// change the overflow itself. So 2099 twips is 139.93 pixels, 153.9 with the tenth, giving maximum
// 153, value 76, small change 20. The axis is large when the small change exceeds the threshold,
// so -1 makes one pixel large. A shorter picture is centred by half the spare twips: 15 gives 7.
const AxisCase kAxisCases[] = {
    // 3000 twips taller at 15 twips a pixel: range 220 pixels, starting in the middle.
    {"TallerBy3000", 12000, 9000, BarScale::Pixels, 20, true, 3000, 220, 30, 3000, 110, 0, true},
    {"OnePixelOver", 9015, 9000, BarScale::Pixels, 20, true, 15, 1, 0, 15, 0, 0, false},
    {"ThresholdReached", 11100, 9000, BarScale::Pixels, 20, true, 2100, 154, 21, 2100, 77, 0, true},
    {"JustBelowThreshold", 11099, 9000, BarScale::Pixels, 20, true, 2099, 153, 20, 2099, 76, 0, false},
    {"HighThreshold", 12000, 9000, BarScale::Pixels, 100, true, 3000, 220, 30, 3000, 110, 0, false},
    {"NegativeThreshold", 9015, 9000, BarScale::Pixels, -1, true, 15, 1, 0, 15, 0, 0, true},
    {"ExactlyAsLong", 9000, 9000, BarScale::Pixels, 20, false, 0, 99, 1, 10, 5, 0, false},
    {"ShorterCentred", 6000, 9000, BarScale::Pixels, 20, false, 3000, 99, 1, 10, 5, 1500, false},
    {"OddSpareTruncated", 8985, 9000, BarScale::Pixels, 20, false, 15, 99, 1, 10, 5, 7, false},
    // The large change takes the overflow only while it fits 16 bits.
    {"LargeChangeOutOfRangeKept", 49000, 9000, BarScale::Pixels, 20, true, 40000, 2933, 400, 10, 1466, 0, true},
    // So does the maximum; the value is half of what the bar holds.
    {"MaximumOutOfRangeKept", 609000, 9000, BarScale::Pixels, 20, true, 600000, 99, 6000, 10, 49, 0, true},
    // The web variant keeps the range in twips.
    {"WebRangeInTwips", 12000, 9000, BarScale::Twips, 20, true, 3000, 3300, 30, 3000, 1650, 0, true},
    {"WebThresholdReached", 11100, 9000, BarScale::Twips, 20, true, 2100, 2310, 21, 2100, 1155, 0, true},
    {"WebJustBelowThreshold", 11099, 9000, BarScale::Twips, 20, true, 2099, 2308, 20, 2099, 1154, 0, false},
    {"WebMaximumOutOfRangeKept", 39000, 9000, BarScale::Twips, 20, true, 30000, 99, 300, 30000, 49, 0, true},
};

class AxisLayoutTable : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisLayoutTable, LaysTheAxisOut)
{
    const AxisCase c = GetParam();
    const AxisLayout axis = layOutAxis(c.picture, c.frame, 15, kBefore, c.allow, c.scale);
    EXPECT_EQ(axis.overflow, c.overflow);
    EXPECT_EQ(axis.over, c.over);
    EXPECT_EQ(axis.bar.maximum, c.maximum);
    EXPECT_EQ(axis.bar.minimum, 0);
    EXPECT_EQ(axis.bar.smallChange, c.smallChange);
    EXPECT_EQ(axis.bar.largeChange, c.largeChange);
    EXPECT_EQ(axis.bar.value, c.value);
    EXPECT_EQ(axis.centredOffset, c.centred);
    EXPECT_EQ(axis.large, c.large);
}

INSTANTIATE_TEST_SUITE_P(Axes, AxisLayoutTable, ::testing::ValuesIn(kAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 3000 twips over at 12 a pixel is 250 pixels, 275 with the tenth added, starting at 137.
TEST(AxisLayout, OtherTwipsPerPixel)
{
    // At 12 twips a pixel (120 dpi) the range is counted in those pixels.
    const AxisLayout axis = layOutAxis(12000, 9000, 12, kBefore, 20);
    EXPECT_EQ(axis.bar.maximum, 275);
    EXPECT_EQ(axis.bar.value, 137);
}

// --- the change handlers' placing ----------------------------------------------------

struct ScrollCase {
    int value;
    int over;
    int offset;
};

class ScrolledOffsetTable : public ::testing::TestWithParam<ScrollCase> {};

// The offset is minus the value times the twips per pixel, clamped between minus the overflow and
// 0. So 220 x 15 = 3300 stops at -3000, a negative value gives 0, and 32767 x 15 = 491505 is kept
// whole.
TEST_P(ScrolledOffsetTable, ValueTimesTwipsPerPixelWithinTheOverflow)
{
    const ScrollCase c = GetParam();
    EXPECT_EQ(scrolledOffset(static_cast<std::int16_t>(c.value), 15, c.over), c.offset);
}

INSTANTIATE_TEST_SUITE_P(Values, ScrolledOffsetTable,
                         ::testing::Values(ScrollCase{0, 3000, 0}, ScrollCase{110, 3000, -1650},
                                           ScrollCase{200, 3000, -3000}, ScrollCase{220, 3000, -3000},
                                           ScrollCase{-4, 3000, 0}, ScrollCase{1, 15, -15},
                                           ScrollCase{32767, 600000, -491505}));

// --- fitting ------------------------------------------------------------------------

struct FitCase {
    const char* name;
    QSize picture; // pixels
    QSize frame;   // pixels
    bool natural;
    // Larger of the two ratios, checked only when the picture is not natural size.
    double fitRatio;
    QSize fitted; // pixels, as the copy is placed
};

// In these cases natural holds only for a picture smaller than the frame both ways; meeting the
// frame on one axis already takes the fitted path at ratio 1. Fitted sizes are rounded: 780 /
// (700/600) = 668.6 gives 669.
const FitCase kFitCases[] = {
    {"Wide", {2000, 1000}, {1000, 800}, false, 2.0, {1000, 500}},
    // 20 pixels narrower and 100 taller: the height decides and fills the frame.
    {"Tall", {780, 700}, {800, 600}, false, 700.0 / 600.0, {669, 600}},
    {"Small", {400, 300}, {800, 600}, true, 1.0, {400, 300}},
    // Exactly as tall and narrower: fitted at scale 1.
    {"ExactlyAsTall", {500, 600}, {800, 600}, false, 1.0, {500, 600}},
    {"ExactlyTheFrame", {800, 600}, {800, 600}, false, 1.0, {800, 600}},
    {"EqualRatios", {1600, 1200}, {800, 600}, false, 2.0, {800, 600}},
    {"Photo24Megapixel", {6000, 4000}, {1280, 800}, false, 5.0, {1200, 800}},
};

class FitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTable, ShrinksKeepingProportionsNeverEnlarges)
{
    const FitCase c = GetParam();
    // fitPicture takes twips, so the pixel sizes are multiplied by 15.
    const auto fit = fitPicture(c.picture * 15, c.frame * 15);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->naturalSize, c.natural);
    EXPECT_DOUBLE_EQ(fit->ratioWidth, double(c.picture.width()) / c.frame.width());
    EXPECT_DOUBLE_EQ(fit->ratioHeight, double(c.picture.height()) / c.frame.height());
    if (!c.natural) {
        EXPECT_DOUBLE_EQ(fit->fitRatio, c.fitRatio);
    }
    EXPECT_EQ(fittedPixelSize(c.picture, c.frame, 15, 15), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FitTable, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fit, EmptyFrameFitsNothing)
{
    // A frame of zero width or height gives no fit, and fittedPixelSize gives an empty size.
    EXPECT_FALSE(fitPicture({3000, 3000}, {0, 4500}).has_value());
    EXPECT_FALSE(fitPicture({3000, 3000}, {4500, 0}).has_value());
    EXPECT_EQ(fittedPixelSize({200, 200}, {0, 300}, 15, 15), QSize());
}

// --- how large to decode --------------------------------------------------------------

struct DecodeCase {
    const char* name;
    QSize natural;
    QSize frame;
    QSize decode;
};

// The decode size drops to the fitted size only below half the natural size. 1280 of 2560 is
// exactly half and decodes whole, while 1279 of 2562 is reduced.
const DecodeCase kDecodeCases[] = {
    {"FifthOfAPhoto", {6000, 4000}, {1280, 800}, {1200, 800}},
    {"ExactlyHalfDecodesWhole", {2560, 1600}, {1280, 800}, {2560, 1600}},
    {"JustOverHalf", {2562, 1602}, {1280, 800}, {1279, 800}},
    {"ThreeQuartersDecodesWhole", {1700, 1060}, {1280, 800}, {1700, 1060}},
    {"SmallerThanTheFrame", {640, 400}, {1280, 800}, {640, 400}},
    {"TallPhoto", {4000, 6000}, {1280, 800}, {533, 800}},
};

class DecodeSizeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeSizeTable, ReducedOnlyBelowHalfTheNaturalSize)
{
    const DecodeCase c = GetParam();
    EXPECT_EQ(decodeSizeFor(c.natural, fittedPixelSize(c.natural, c.frame, 15, 15)), c.decode);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DecodeSizeTable, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodedBytes, FourBytesAPixel)
{
    EXPECT_EQ(decodedBytes({6000, 4000}), 96'000'000);
    // 30000 x 30000 x 4 is 3.6 billion, which needs a 64-bit result.
    EXPECT_EQ(decodedBytes({30000, 30000}), 3'600'000'000LL);
    EXPECT_EQ(decodedBytes({}), 0);
}

// --- placing the bars along the panels ------------------------------------------------

struct PlaceCase {
    const char* name;
    bool frame1Visible;
    bool frame3Visible;
    QRect hBar;
    QRect vBar;
};

// A window 12000 x 9000 twips: tool bar 540 high, right panel 2250 wide, bottom panel
// 960 high, frame from 540 down; bars 255 thick.
WindowFrames windowFrames(bool frame1Visible, bool frame3Visible)
{
    WindowFrames w;
    w.innerWidth = 12000;
    w.innerHeight = 9000;
    w.picture1 = QRect(0, 540, 9750, 7500);
    w.frame1Visible = frame1Visible;
    w.frame1 = QRect(9750, 540, 2250, 7500);
    w.frame2 = QRect(0, 0, 12000, 540);
    w.frame3Visible = frame3Visible;
    w.frame3 = QRect(0, 8040, 12000, 960);
    w.hScrollHeight = 255;
    w.vScrollWidth = 255;
    return w;
}

// The horizontal bar follows only the bottom panel and the vertical bar only the right panel. With
// the bottom panel, the horizontal bar sits at y 7775 and ends at 9750 - 255 = 9495, the vertical
// bar's left edge. Without it, the bar lies at 9000 - 255 = 8745 and is 12000 - 255 wide.
const PlaceCase kPlaceCases[] = {
    {"NormalLayout", true, true, {0, 7775, 9495, 255}, {9495, 540, 255, 7245}},
    {"FullDisplay", false, false, {0, 8745, 11745, 255}, {11745, 0, 255, 8745}},
    {"OnlyBottomPanel", false, true, {0, 7775, 9495, 255}, {11745, 0, 255, 8745}},
    {"OnlyRightPanel", true, false, {0, 8745, 11745, 255}, {9495, 540, 255, 7245}},
};

class BarPlaceTable : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BarPlaceTable, BesideThePanelsOrAgainstTheEdges)
{
    const PlaceCase c = GetParam();
    const WindowFrames w = windowFrames(c.frame1Visible, c.frame3Visible);
    EXPECT_EQ(hScrollPlace(w), c.hBar);
    EXPECT_EQ(vScrollPlace(w), c.vBar);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BarPlaceTable, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// wholeNumber rounds halves to the even neighbour, and truncNumber drops the fraction toward zero.
// twipsToScreenPixels truncates the quotient: 862 / 15 = 57.47 gives 57, and -825 / 15 is -55.
TEST(Numbers, WholeHalvesToEvenTruncTowardZero)
{
    EXPECT_EQ(wholeNumber(2.5), 2);
    EXPECT_EQ(wholeNumber(3.5), 4);
    EXPECT_EQ(wholeNumber(-2.5), -2);
    EXPECT_EQ(truncNumber(7.9), 7);
    EXPECT_EQ(truncNumber(-7.9), -7);
    EXPECT_EQ(twipsToScreenPixels(862, 15), 57);
    EXPECT_EQ(twipsToScreenPixels(-825, 15), -55);
}

} // namespace
