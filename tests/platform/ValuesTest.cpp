/*
 * Tests the vt value helpers: Val reading the number a text begins with, rounding assignment into
 * 16- and 32-bit integers, signed number text, truth values, colour texts in decimal and &H forms,
 * BGR conversion and twips-to-pixels scaling. Each table-driven suite passes a case struct through
 * a parameterised fixture, and its instances are named after the case's name field. SystemColour
 * cases compare against QGuiApplication::palette(), so they depend on the palette the test program
 * runs with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QGuiApplication>
#include <QPalette>

#include "platform/Values.h"

using namespace vt;

namespace {

// ---------------------------------------------------------------------------
// Val

struct ValCase {
    // Becomes the instance's test name, so it must be unique within its table and hold only
    // letters, digits or underscores, as gtest requires.
    const char* name;
    const char* text;
    // Compared with EXPECT_DOUBLE_EQ, which allows a few units in the last place, so 1.2 matches
    // whatever "1.2.3" parses to.
    double expected;
};

class ValTable : public ::testing::TestWithParam<ValCase> {};

// Per the table, Val skips leading blanks and tabs, ignores blanks after the sign and between
// digits, and stops at a second point or any other character: "1 2" gives 12, "3,5" gives 3, and
// text with no digits gives 0.
TEST_P(ValTable, NumberTheTextBeginsWith)
{
    EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ValTable,
                         ::testing::Values(ValCase{"Empty", "", 0},
                                           ValCase{"NoNumber", "abc", 0},
                                           ValCase{"Digits", "9999", 9999},
                                           ValCase{"LeadingBlanks", "   12", 12},
                                           ValCase{"LeadingTab", "\t4", 4},
                                           ValCase{"Negative", "-3.5", -3.5},
                                           ValCase{"PlusSign", "+7", 7},
                                           ValCase{"BlanksInside", "1 2", 12},
                                           ValCase{"BlankAfterSign", "-  3", -3},
                                           ValCase{"OnePointOnly", "1.2.3", 1.2},
                                           ValCase{"LeadingPoint", ".5", 0.5},
                                           ValCase{"NegativeLeadingPoint", "-.5", -0.5},
                                           ValCase{"PointAlone", ".", 0},
                                           ValCase{"SignAlone", "-", 0},
                                           ValCase{"TrailingText", "12abc", 12},
                                           ValCase{"TrailingCrLf", "15\r\n", 15},
                                           ValCase{"StopsAtComma", "3,5", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// 16-bit and 32-bit assignment: halves to even, out of range leaves the target.

struct AssignCase {
    const char* name;
    double value;
    // The value assignInt16 must return: true when it wrote the target, false when it left the
    // target alone.
    bool stored;
    std::int16_t expected; // the target's value afterwards (it starts at 77)
};

class AssignInt16 : public ::testing::TestWithParam<AssignCase> {};

TEST_P(AssignInt16, RoundsHalfToEvenOrLeavesTheTarget)
{
    const AssignCase& c = GetParam();
    // Starts at 77 so that an untouched target can be told apart from a stored value.
    std::int16_t target = 77;
    EXPECT_EQ(assignInt16(target, c.value), c.stored);
    EXPECT_EQ(target, c.expected);
}

// NaN and infinity check that non-finite inputs are refused rather than converted.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Rounding happens before the range check: 32767.5 rounds half to even to 32768, which is out of
// range, so the target keeps 77. -32768.5 rounds to the even -32768, which is in range and stored.
INSTANTIATE_TEST_SUITE_P(Table, AssignInt16,
                         ::testing::Values(AssignCase{"Whole", 12, true, 12},
                                           AssignCase{"HalfDownToEven", 2.5, true, 2},
                                           AssignCase{"HalfUpToEven", 3.5, true, 4},
                                           AssignCase{"OneAndAHalf", 1.5, true, 2},
                                           AssignCase{"ZeroPointFive", 0.5, true, 0},
                                           AssignCase{"NegativeHalf", -2.5, true, -2},
                                           AssignCase{"NegativeHalfOdd", -3.5, true, -4},
                                           AssignCase{"NotAHalf", 2.51, true, 3},
                                           AssignCase{"Max", 32767, true, 32767},
                                           AssignCase{"BelowMaxAfterRounding", 32767.4, true, 32767},
                                           AssignCase{"MaxHalfRoundsOut", 32767.5, false, 77},
                                           AssignCase{"TooLarge", 32768, false, 77},
                                           AssignCase{"Min", -32768, true, -32768},
                                           AssignCase{"MinHalfRoundsIn", -32768.5, true, -32768},
                                           AssignCase{"TooSmall", -32769, false, 77},
                                           AssignCase{"Huge", 1e10, false, 77},
                                           AssignCase{"NotANumber", kNaN, false, 77},
                                           AssignCase{"Infinite", kInf, false, 77}),
                         [](const auto& info) { return std::string(info.param.name); });

// 100000.5 rounds to the even 100000. -2147483648.0 is exactly the minimum and is stored.
// 2147483647.5 rounds to 2147483648, one past the maximum, so the target keeps its previous value,
// the minimum.
TEST(AssignInt32, SameRoundingWiderRange)
{
    std::int32_t target = 5;
    EXPECT_TRUE(assignInt32(target, 100000.5));
    EXPECT_EQ(target, 100000);
    EXPECT_TRUE(assignInt32(target, -2147483648.0));
    EXPECT_EQ(target, std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(assignInt32(target, 2147483647.5));
    EXPECT_EQ(target, std::numeric_limits<std::int32_t>::min());
}

// Zero and positive numbers get a leading blank, and negatives get their minus sign, so signed
// texts line up in width.
TEST(SignedNumberText, ABlankStandsInTheSignsPlace)
{
    EXPECT_EQ(signedNumberText(0), QStringLiteral(" 0"));
    EXPECT_EQ(signedNumberText(32764), QStringLiteral(" 32764"));
    EXPECT_EQ(signedNumberText(-3), QStringLiteral("-3"));
}

// True is -1, with every bit set, and False is 0, both from truth() and from the constants.
TEST(Truth, TrueIsMinusOne)
{
    EXPECT_EQ(truth(true), -1);
    EXPECT_EQ(truth(false), 0);
    EXPECT_EQ(True, -1);
    EXPECT_EQ(False, 0);
}

// ---------------------------------------------------------------------------
// Colour texts

struct ColourCase {
    const char* name;
    const char* text;
    bool valid;
    QRgb rgb;
};

class ColourText : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourText, DecimalAndHexForms)
{
    const ColourCase& c = GetParam();
    const QColor colour = colourFromText(QString::fromUtf8(c.text));
    // An assertion, so an invalid result ends the case before its rgb is read.
    ASSERT_EQ(colour.isValid(), c.valid);
    if (c.valid) {
        // On failure, prints the expected and actual colours as names.
        EXPECT_EQ(colour.rgb(), c.rgb) << QColor(c.rgb).name().toStdString() << " got "
                                        << colour.name().toStdString();
    }
}

// Numbers are in BGR order, low byte red: 255 is red, 65280 (0xFF00) is green and 16711680
// (0xFF0000) is blue. &H00123456& gives red 0x56 and blue 0x12. The closing & and the letter case
// do not matter. Values above 0xFFFFFF without the top bit, and hex of nine digits, are invalid.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourText,
    ::testing::Values(ColourCase{"DecimalRed", "255", true, qRgb(255, 0, 0)},
                      ColourCase{"DecimalGreen", "65280", true, qRgb(0, 255, 0)},
                      ColourCase{"DecimalBlue", "16711680", true, qRgb(0, 0, 255)},
                      ColourCase{"DecimalWhite", "16777215", true, qRgb(255, 255, 255)},
                      ColourCase{"DecimalWithBlanks", "  32768 ", true, qRgb(0, 128, 0)},
                      ColourCase{"HexRed", "&HFF", true, qRgb(255, 0, 0)},
                      ColourCase{"HexWithClosingAmpersand", "&HFF&", true, qRgb(255, 0, 0)},
                      ColourCase{"HexLowerCase", "&hff00&", true, qRgb(0, 255, 0)},
                      ColourCase{"HexGrey", "&H808080", true, qRgb(128, 128, 128)},
                      ColourCase{"HexYellow", "&HFFFF", true, qRgb(255, 255, 0)},
                      ColourCase{"HexBgrOrder", "&H00123456&", true, qRgb(0x56, 0x34, 0x12)},
                      ColourCase{"Empty", "", false, 0},
                      ColourCase{"Words", "red", false, 0},
                      ColourCase{"HexWithoutDigits", "&H", false, 0},
                      ColourCase{"HexBadDigits", "&HXYZ", false, 0},
                      ColourCase{"HexTooLong", "&H123456789", false, 0},
                      ColourCase{"DecimalPastWhite", "16777216", false, 0},
                      ColourCase{"HexPastWhite", "&H1000000", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct SystemColourCase {
    const char* name;
    const char* text;
    QPalette::ColorRole role;
};

class SystemColour : public ::testing::TestWithParam<SystemColourCase> {};

// When the top bit is set, the value selects a palette role instead of an RGB value. The signed
// decimal -2147483640 is the two's-complement form of 0x80000008, so it selects the same role as
// &H80000008.
TEST_P(SystemColour, TopBitNamesAPaletteRole)
{
    const SystemColourCase& c = GetParam();
    const QColor colour = colourFromText(QString::fromUtf8(c.text));
    ASSERT_TRUE(colour.isValid());
    // Compares against the running application's palette, so the expected colours change with the
    // platform style.
    EXPECT_EQ(colour, QGuiApplication::palette().color(c.role));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemColour,
    ::testing::Values(SystemColourCase{"WindowText", "&H80000008", QPalette::Text},
                      SystemColourCase{"WindowTextWithAmpersand", "&H80000008&", QPalette::Text},
                      SystemColourCase{"WindowTextSignedDecimal", "-2147483640", QPalette::Text},
                      SystemColourCase{"ButtonFace", "&H8000000F", QPalette::Button},
                      SystemColourCase{"WindowBackground", "&H80000005", QPalette::Base},
                      SystemColourCase{"Highlight", "&H8000000D", QPalette::Highlight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Colours, BgrNumbersBothWays)
{
    // Converting from BGR and back must return the same number for each named constant and for the
    // extremes 0 and 0xFFFFFF.
    for (std::uint32_t bgr : {kYellow, kGrey, kRed, kGreen, kLightGreen, 0x123456u, 0u, 0xFFFFFFu})
        EXPECT_EQ(colourToBgr(colourFromBgr(bgr)), bgr) << bgr;
    EXPECT_EQ(colourFromBgr(kYellow), QColor(255, 255, 0));
    EXPECT_EQ(colourFromBgr(kLightGreen), QColor(128, 255, 128));
}

TEST(Twips, FifteenToAPixel)
{
    // 1440 twips give 96 pixels, or 15 twips to a pixel. 7/15 ≈ 0.47 rounds to 0, 8/15 ≈ 0.53
    // rounds to 1, and -8 gives -1, so rounding is to the nearest whole pixel on both sides of
    // zero.
    EXPECT_EQ(twipsToPixels(1440), 96);
    EXPECT_EQ(twipsToPixels(7), 0);
    EXPECT_EQ(twipsToPixels(8), 1);
    EXPECT_EQ(twipsToPixels(-8), -1);
    EXPECT_EQ(pixelsToTwips(96), 1440);
}

} // namespace
