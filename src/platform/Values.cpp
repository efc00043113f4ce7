/*
 * Converts between the program's stored texts and its values. Val reads a leading number the way
 * the stored files' run time did, and the assign functions round doubles into fixed-width
 * integers. The colour functions turn 0x00BBGGRR numbers, and the texts that hold them, into
 * QColor, sending values with the top bit set to the application palette. colourFromText uses Val
 * for decimal texts and colourFromBgr for every colour it returns; no state is kept between calls.
 */
#include "platform/Values.h"

#include <cmath>
#include <limits>

#include <QGuiApplication>
#include <QPalette>

namespace vt {

// Digits are gathered into a string and converted once. Example: " -1 2.5x" skips the blanks,
// takes the minus, gathers "12.5", stops at "x" and returns -12.5. A second point ends the number,
// so "1.2.3" gives 1.2.
double Val(const QString& text)
{
    // Blanks, tabs and line feeds are passed over anywhere inside the number, as
    // the run time of the stored files did ("1 2" is 12).
    auto isSkip = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isSkip(text.at(i)))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    QString digits;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (isSkip(c))
            continue;
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
        } else if (c == u'.' && !point) {
            point = true;
            digits.append(c);
        } else {
            break;
        }
    }
    // A text holding only a point, such as "-.", gives 0.
    if (digits.isEmpty() || digits == u".")
        return 0.0;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok)
        return 0.0;
    return negative ? -value : value;
}

namespace {

// The range is checked on the rounded value. 32767.4 rounds to 32767 and fits an int16, while
// 32767.5 rounds to the even 32768 and fails. On failure, including NaN or infinity, `target` is
// not touched.
template <typename Int>
bool assignRounded(Int& target, double value)
{
    if (!std::isfinite(value))
        return false;
    // nearbyint uses the current rounding mode, which is round-half-even by default.
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min())
        || rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return false;
    target = static_cast<Int>(rounded);
    return true;
}

// Without an application object, a default QPalette is used. An index above 24 falls back to the
// window colour.
QColor systemColour(int index)
{
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case 0: return palette.color(QPalette::Base);          // scroll bars
    case 1: return palette.color(QPalette::Window);        // desktop
    case 2: return palette.color(QPalette::Highlight);     // active title
    case 3: return palette.color(QPalette::Mid);           // inactive title
    case 4: return palette.color(QPalette::Window);        // menu bar
    case 5: return palette.color(QPalette::Base);          // window background
    case 6: return palette.color(QPalette::Shadow);        // window frame
    case 7: return palette.color(QPalette::WindowText);    // menu text
    case 8: return palette.color(QPalette::Text);          // window text
    case 9: return palette.color(QPalette::HighlightedText); // active title text
    case 10: return palette.color(QPalette::Mid);
    case 11: return palette.color(QPalette::Mid);
    case 12: return palette.color(QPalette::Dark);         // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);       // button face
    case 16: return palette.color(QPalette::Dark);         // button shadow
    case 17: return palette.color(QPalette::PlaceholderText); // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::WindowText);   // inactive title text
    case 20: return palette.color(QPalette::Light);        // button highlight
    case 21: return palette.color(QPalette::Shadow);       // 3D dark shadow
    case 22: return palette.color(QPalette::Midlight);     // 3D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window);
    }
}

} // namespace

bool assignInt16(std::int16_t& target, double value)
{
    return assignRounded(target, value);
}

bool assignInt32(std::int32_t& target, double value)
{
    return assignRounded(target, value);
}

QColor colourFromBgr(std::uint32_t bgr)
{
    // Only the low byte picks the system colour: 0x8000000F gives index 15, the palette's button
    // colour.
    if (bgr & 0x80000000u)
        return systemColour(static_cast<int>(bgr & 0xFF));
    // The low byte is red, the next green and the third blue: 0x0080C0FF gives red 255, green 192,
    // blue 128.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t colourToBgr(const QColor& colour)
{
    // Alpha is dropped. A system colour comes back as its plain current RGB value, never as its
    // 0x800000xx number.
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8)
        | (static_cast<std::uint32_t>(colour.blue()) << 16);
}

QColor colourFromText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    std::uint32_t value = 0;
    // "&HFF&" becomes "FF", which is 255, or pure red. More than eight hex digits are refused
    // before conversion.
    if (t.startsWith(u"&H", Qt::CaseInsensitive)) {
        t = t.mid(2);
        if (t.endsWith(u'&'))
            t.chop(1);
        if (t.isEmpty() || t.size() > 8)
            return {};
        value = t.toUInt(&ok, 16);
    } else {
        const double number = Val(t);
        // Only a minus or a digit may open a decimal text, so "+5" and ".5" are refused even
        // though Val would read them.
        if (t.at(0) != u'-' && (t.at(0) < u'0' || t.at(0) > u'9'))
            return {};
        if (number < 0) {
            // Negative decimal values are the system colours written as signed numbers.
            value = static_cast<std::uint32_t>(static_cast<std::int64_t>(number));
            ok = number >= std::numeric_limits<std::int32_t>::min();
        } else {
            ok = number <= 0xFFFFFFFFu;
            value = static_cast<std::uint32_t>(number);
        }
    }
    if (!ok)
        return {};
    // Values from 0x01000000 to 0x7FFFFFFF name no colour.
    if (!(value & 0x80000000u) && value > 0xFFFFFF)
        return {};
    return colourFromBgr(value);
}

QString signedNumberText(qint64 number)
{
    return number < 0 ? QString::number(number) : u' ' + QString::number(number);
}

} // namespace vt
