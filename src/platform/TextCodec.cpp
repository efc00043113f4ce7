#include "platform/TextCodec.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QStringDecoder>

namespace vt {
namespace textcodec {
namespace {

// glibc's "CP932" module follows the Windows tables (0x5C is "\", 0x8160 is U+FF5E).
constexpr const char* kCp932 = "CP932";

class Iconv {
public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (valid())
            iconv_close(handle_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts one unit (a character or a whole buffer); false on any byte or
    // character it cannot convert.
    bool convert(const QByteArray& in, QByteArray& out)
    {
        if (!valid())
            return false;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        out.resize(in.size() * 4 + 16);
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        char* dst = out.data();
        size_t dstLeft = static_cast<size_t>(out.size());
        while (srcLeft > 0) {
            if (iconv(handle_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
                if (errno == E2BIG) {
                    const qsizetype used = dst - out.data();
                    out.resize(out.size() * 2);
                    dst = out.data() + used;
                    dstLeft = static_cast<size_t>(out.size() - used);
                    continue;
                }
                return false;
            }
        }
        if (iconv(handle_, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1))
            return false;
        out.resize(dst - out.data());
        return true;
    }

private:
    iconv_t handle_;
};

Iconv& encoder()
{
    thread_local Iconv handle(kCp932, "UTF-8");
    return handle;
}

Iconv& decoder()
{
    thread_local Iconv handle("UTF-8", kCp932);
    return handle;
}

bool isAscii(const QString& text)
{
    return QtPrivate::isAscii(QStringView(text));
}

// The CP932 tables map several characters onto one byte sequence ("¥" and "\" both
// to 0x5C, "〜" and "～" both to 0x8160). Only bytes that read back as the same text
// count as a CP932 form: anything else would turn a name into another name, or a
// yen sign into a path separator.
bool roundTrips(const QString& text, const QByteArray& bytes)
{
    QByteArray back;
    return decoder().convert(bytes, back) && QString::fromUtf8(back) == text;
}

// Encodes character by character, with "?" where CP932 has no form.
QByteArray encodeEachLossy(const QString& text)
{
    QByteArray result;
    result.reserve(text.size() * 2);
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            len = 2;
        const QString piece = text.mid(i, len);
        i += len - 1;
        if (piece.size() == 1 && piece.at(0).unicode() < 0x80) {
            result.append(static_cast<char>(piece.at(0).unicode()));
            continue;
        }
        if (encoder().convert(piece.toUtf8(), out) && roundTrips(piece, out))
            result.append(out);
        else
            result.append('?');
    }
    return result;
}

bool isValidUtf8WithMultibyte(const QByteArray& bytes)
{
    bool multibyte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        int follow = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + follow >= n)
            return false;
        for (int k = 1; k <= follow; ++k) {
            const unsigned char f = p[i + k];
            if ((f & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (f & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((follow == 2 && cp < 0x800) || (follow == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        multibyte = true;
        i += follow + 1;
    }
    return multibyte;
}

} // namespace

bool isAsciiBytes(const QByteArray& bytes)
{
    return QtPrivate::isAscii(QLatin1StringView(bytes));
}

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::optional<QByteArray> toCp932(const QString& text)
{
    if (isAscii(text))
        return text.toLatin1();
    QByteArray out;
    if (encoder().convert(text.toUtf8(), out) && roundTrips(text, out))
        return out;
    return std::nullopt;
}

bool fitsCp932(const QString& text)
{
    return isAscii(text) || toCp932(text).has_value();
}

QByteArray toCp932Lossy(const QString& text)
{
    if (auto strict = toCp932(text))
        return *strict;
    return encodeEachLossy(text);
}

namespace {

// fromCp932, noting whether every byte had its meaning (else it reads as U+FFFD).
DecodedFile fromCp932WithForm(const QByteArray& bytes)
{
    QByteArray out;
    if (decoder().convert(bytes, out))
        return {QString::fromUtf8(out), true};

    // A damaged file: decode what can be decoded, one character at a time, and put
    // U+FFFD where a byte has no meaning in CP932.
    QString result;
    bool replaced = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] < 0x80) {
            result.append(QChar(p[i]));
            continue;
        }
        const int len = (isLeadByte(p[i]) && i + 1 < n) ? 2 : 1;
        if (decoder().convert(bytes.mid(i, len), out)) {
            result.append(QString::fromUtf8(out));
            i += len - 1;
        } else {
            result.append(QChar(0xFFFD));
            replaced = true;
        }
    }
    return {result, !replaced};
}

} // namespace

QString fromCp932(const QByteArray& bytes)
{
    return fromCp932WithForm(bytes).text;
}

QByteArray encodeFile(const QString& text)
{
    // ASCII is its own CP932 form, and holds no multi-byte sequence.
    if (isAscii(text))
        return text.toLatin1();
    // CP932 bytes that happen to form valid UTF-8 (half-width katakana pairs such
    // as "ﾃｩ" are C3 A9, "é" in UTF-8) would be read back as UTF-8; such a text is
    // written as UTF-8 with a byte-order mark, so that it reads back as itself.
    if (auto cp = toCp932(text); cp && !isValidUtf8WithMultibyte(*cp))
        return *cp;
    return QByteArray("\xEF\xBB\xBF", 3) + text.toUtf8();
}

QString decodeFile(const QByteArray& bytes)
{
    return decodeFileWithForm(bytes).text;
}

DecodedFile decodeFileWithForm(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // Only the first mark is the file's; a second one is text (fromUtf8 would
        // drop it too).
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return {utf8(bytes.mid(3)), false};
    }
    // ASCII alone (most lists and settings files) reads the same in every form.
    if (isAsciiBytes(bytes))
        return {QString::fromLatin1(bytes), true};
    if (isValidUtf8WithMultibyte(bytes))
        return {QString::fromUtf8(bytes), false};
    return fromCp932WithForm(bytes);
}

QByteArray toFixedField(const QString& text, int width)
{
    QByteArray bytes = toCp932Lossy(text);
    if (bytes.size() > width) {
        qsizetype cut = 0;
        while (cut < bytes.size()) {
            const int len = isLeadByte(static_cast<unsigned char>(bytes.at(cut))) ? 2 : 1;
            if (cut + len > width)
                break;
            cut += len;
        }
        bytes.truncate(cut);
    }
    if (bytes.size() < width)
        bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

} // namespace textcodec

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

qsizetype findEitherInLine(QStringView text, char16_t a, char16_t b, qsizetype from)
{
    const char16_t* chars = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = from < 0 ? 0 : from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(static_cast<short>(a));
    const __m128i second = _mm_set1_epi16(static_cast<short>(b));
    for (; i + 8 <= n; i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(c, first), _mm_cmpeq_epi16(c, second)));
        if (mask != 0)
            return i + std::countr_zero(static_cast<unsigned>(mask)) / 2;
    }
#endif
    for (; i < n; ++i) {
        if (chars[i] == a || chars[i] == b)
            return i;
    }
    return -1;
}

bool LineCursor::next(QStringView& line)
{
    const qsizetype n = text_.size();
    if (pos_ >= n)
        return false;
    const qsizetype lineBreak = findEitherInLine(text_, u'\r', u'\n', pos_);
    const qsizetype end = lineBreak < 0 ? n : lineBreak;
    line = text_.sliced(pos_, end - pos_);
    pos_ = end + 1;
    if (end < n && text_[end] == u'\r' && pos_ < n && text_[pos_] == u'\n')
        ++pos_;
    else
        crLfOnly_ = false;
    return true;
}

} // namespace vt
