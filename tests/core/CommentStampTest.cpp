/*
 * Checks the pure helpers behind the comment stamp: splitting text into lines, reading a typed
 * line gap, spacing the lines, and placing a label inside a picture. Each helper is called
 * directly with plain values and no files or windows. Table cases pass their name field to gtest,
 * so a failure reports which case broke.
 */
#include <gtest/gtest.h>

#include "core/CommentStamp.h"
#include "support/QtPrinters.h"

using namespace vt;

namespace {

// One splitting case: name becomes the gtest case name, text is decoded as UTF-8, and lines is the
// exact list stampLines must return.
struct LinesCase {
    const char* name;
    const char* text;
    QStringList lines;
};

class StampLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(StampLines, AreTheLinesOfTheWorkingFile)
{
    // The whole list is compared, so an extra or missing empty line fails just as wrong text does.
    EXPECT_EQ(stampLines(QString::fromUtf8(GetParam().text)), GetParam().lines);
}

// CR, LF and CRLF each end a line; a final line end or empty text gives a trailing empty line;
// trailing blanks are cut while leading blanks stay.
INSTANTIATE_TEST_SUITE_P(
    Texts, StampLines,
    ::testing::Values(LinesCase{"ThreeLines", "one\r\ntwo\r\nthree", {"one", "two", "three"}},
                      LinesCase{"AFinalLineEndGivesAnEmptyLine", "one\r\ntwo\r\n", {"one", "two", ""}},
                      LinesCase{"AnEmptyTextIsOneEmptyLine", "", {""}},
                      LinesCase{"TrailingBlanksGoLeadingBlanksStay", "  indented   \r\nend ", {"  indented", "end"}},
                      LinesCase{"ABlankLineKeepsItsPlace", "a\r\n\r\nb", {"a", "", "b"}},
                      LinesCase{"LoneLineEndsCountToo", "a\nb\rc", {"a", "b", "c"}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

struct GapCase {
    const char* text;
    int pixels;
};

class LineGaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(LineGaps, AreTheTypedPixelsOrNone)
{
    // The text is read as Latin-1; "5px" giving 5 shows a leading number is read past trailing
    // letters, while "abc" and empty text give 0.
    EXPECT_EQ(stampLineGapPixels(QString::fromLatin1(GetParam().text)), GetParam().pixels);
}

// 2184 pixels at 15 twips a pixel are 32760 twips, still within a signed 16-bit value's 32767, so
// it is the largest gap kept.
INSTANTIATE_TEST_SUITE_P(Texts, LineGaps,
                         ::testing::Values(GapCase{"2", 2}, GapCase{"0", 0}, GapCase{"", 0}, GapCase{"abc", 0},
                                           GapCase{"5px", 5}, GapCase{"-3", -3}, GapCase{"2184", 2184},
                                           // 2185 pixels are 32775 twips: beyond 16 bits, no gap.
                                           GapCase{"2185", 0}));

TEST(StampLayout, LineKStartsAtTheSameXOneLineHeightAndGapLowerEach)
{
    // Each line sits one height plus one gap below the previous one: 25, then 25+16+2 = 43, then
    // 43+18 = 61, with x fixed at 40.
    const std::vector<QPointF> at = stampLinePositions(QPointF(40, 25), 3, 16, 2);
    EXPECT_EQ(at, (std::vector<QPointF>{{40, 25}, {40, 43}, {40, 61}}));
    // In twips, as the user sees it: 2 pixels of gap on a screen of 15 twips a pixel
    // add 30 twips below every line.
    const std::vector<QPointF> twips = stampLinePositions(QPointF(600, 375), 3, 240, 30);
    // The same rule in twips: 375, 375+240+30 = 645, 645+270 = 915.
    EXPECT_EQ(twips, (std::vector<QPointF>{{600, 375}, {600, 645}, {600, 915}}));
}

// window, pictureOrigin, label and picture share one coordinate space; expected is relative to
// pictureOrigin.
struct PlaceCase {
    const char* name;
    QRect window;
    QPoint pictureOrigin;
    QSize label;
    QSize picture;
    QPoint expected;
};

class LabelPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LabelPlaces, StandUnderTheWindowInsideThePicture)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(labelPlaceNearWindow(c.window, c.pictureOrigin, c.label, c.picture), c.expected);
}

// In UnderTheWindow the label's right edge meets the window's: x = 3000+4000-1200-1000 = 4800, y =
// 2000+1500-1000 = 2500. In StickingOutBelow y would be 5500+1400-1000 = 5900, and 5900+300 passes
// the picture's 6000, so it becomes 6000-300 = 5700.
INSTANTIATE_TEST_SUITE_P(
    Windows, LabelPlaces,
    ::testing::Values(
        // Right-aligned with the window, under its lower edge, in picture coordinates.
        PlaceCase{"UnderTheWindow", {3000, 2000, 4000, 1500}, {1000, 1000}, {1200, 300}, {9000, 6000}, {4800, 2500}},
        // Left of the picture: counts as 0.
        PlaceCase{"LeftOfThePicture", {0, 2000, 1500, 1500}, {1000, 1000}, {1200, 300}, {9000, 6000}, {0, 2500}},
        // Beyond the picture's width: 0 as well.
        PlaceCase{"BeyondTheRight", {9000, 2000, 4000, 1500}, {1000, 1000}, {1200, 300}, {9000, 6000}, {0, 2500}},
        // Inside, but the label would stick out: pushed back in.
        PlaceCase{"StickingOutBelow", {3000, 5500, 4000, 1400}, {1000, 1000}, {1200, 300}, {9000, 6000}, {4800, 5700}},
        PlaceCase{"LabelWiderThanThePicture", {3000, 2000, 4000, 1500}, {1000, 1000}, {12000, 300}, {9000, 6000},
                  {0, 2500}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(StampLayout, TheCommentsPlaceCarriesOverOntoThePicture)
{
    CommentCarryOver at;
    at.commentWindow = {6000, 4500};
    at.commentLabel = {100, 100};
    at.fontSize = 9;
    at.mainWindow = {1500, 1500};
    at.mainOuter = {12000, 9000};
    at.mainInner = {11880, 8580}; // borders of 60 twips a side, a title bar of 360
    at.pictureInMain = {90, 330};
    // x: 6000 + 100 + 90 - (1500 + 90) - 60 = 4540; y: 4500 + 100 + 90 - (1500 + 330) - 360 = 2500.
    EXPECT_EQ(labelPlaceFromComment(at), QPoint(4540, 2500));
    // A comment window far to the right gives an x outside the picture, reported as 0 as in the
    // label-place cases.
    at.commentWindow = {40000, 4500};
    EXPECT_EQ(labelPlaceFromComment(at).x(), 0);
}

} // namespace
