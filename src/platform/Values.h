#pragma once

#include <cstdint>

#include <QColor>
#include <QString>

namespace vt {

// True and false as the program stores and compares them in flags and records.
constexpr std::int16_t True = -1;
constexpr std::int16_t False = 0;
inline std::int16_t truth(bool value) { return value ? True : False; }

// The number a text begins with: blanks skipped, an optional sign, digits with at
// most one decimal point; 0 when the text begins with no number.
double Val(const QString& text);

// A whole number as the run time's number-to-text conversion writes it into
// messages and captions: a blank in the sign's place before a number that is not
// negative (" 12"), the minus sign before one that is ("-3").
QString signedNumberText(qint64 number);

// Rounds to the nearest integer, halves to the even neighbour, and stores it in
// `target` when it fits in 16 bits. A value out of range leaves `target` unchanged
// and returns false, as a failing assignment that is passed over.
bool assignInt16(std::int16_t& target, double value);

// The same rounding into a 32-bit integer.
bool assignInt32(std::int32_t& target, double value);

// Colour texts: the decimal digits of a 0x00BBGGRR value, or "&H" and hexadecimal
// digits with an optional closing "&". A value with the top bit set names a system
// colour by its index in the low byte and maps to the palette role of that colour.
// Invalid when the text holds no colour.
QColor colourFromText(const QString& text);

// The 0x00BBGGRR number of a colour, as stored in colour texts.
std::uint32_t colourToBgr(const QColor& colour);

// The named colours of the windows (0x00BBGGRR), one name a value: window and button
// faces, and the colours buttons and boxes take as states.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kSalmon = 0x8080FF;         // red 255, green and blue 128
constexpr std::uint32_t kLightOrange = 0x80C0FF;    // red 255, green 192, blue 128
constexpr std::uint32_t kYellow = 0x00FFFF;
constexpr std::uint32_t kDarkYellow = 0x00C0C0;
constexpr std::uint32_t kLightYellow = 0xC0FFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kDarkGreen = 0x00C000;
constexpr std::uint32_t kLightGreen = 0x80FF80;
constexpr std::uint32_t kPaleGreen = 0xC0FFC0;
constexpr std::uint32_t kLightBlue = 0xFFFFC0;      // red 192, green and blue 255
constexpr std::uint32_t kSoftBlue = 0xFF8080;       // red and green 128, blue 255
constexpr std::uint32_t kPaleBlue = 0xFFC0C0;       // red and green 192, blue 255
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kLightGrey = 0xC0C0C0;
// The button-face system colour (index 15): the palette's button colour.
constexpr std::uint32_t kButtonFace = 0x8000000F;
QColor colourFromBgr(std::uint32_t bgr);

// Positions and sizes are kept in twips: 15 twips to a pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;
inline int twipsToPixels(double twips) { return static_cast<int>(twips / kTwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
inline int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

} // namespace vt
