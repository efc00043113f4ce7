#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vt {

// The one codec of the program's text files and fixed-width record fields.
//
// Files are written in CP932 (Shift_JIS as Windows extends it). Byte 0x5C is the
// backslash in CP932; a converter named plain "SHIFT_JIS" turns it into a yen sign
// and breaks every path, so the conversion always goes through the CP932 tables.
// A text that CP932 cannot hold (a Linux file name, say) is written as UTF-8 with a
// byte-order mark instead, so that nothing is lost.
namespace textcodec {

// Strict conversion: nothing when some character has no CP932 form.
std::optional<QByteArray> toCp932(const QString& text);
// True when toCp932 would give the text's bytes; an ASCII text is not converted.
bool fitsCp932(const QString& text);

// Conversion that writes "?" for characters without a CP932 form.
QByteArray toCp932Lossy(const QString& text);

QString fromCp932(const QByteArray& bytes);

// Bytes of a whole text file: CP932 when it fits, else UTF-8 with a byte-order mark.
QByteArray encodeFile(const QString& text);

// Reads CP932, UTF-8 with a byte-order mark, and a file that is valid UTF-8 throughout
// and holds at least one multi-byte sequence.
QString decodeFile(const QByteArray& bytes);

// decodeFile, with the form it found: `cp932` when the bytes were read as CP932 (or
// plain ASCII) and every byte had its meaning there, so that the text holds no
// replacement character of the decoder's own.
struct DecodedFile {
    QString text;
    bool cp932 = false;
};
DecodedFile decodeFileWithForm(const QByteArray& bytes);

// A fixed-width field: the text in CP932, cut to at most `width` bytes without
// splitting a two-byte character, then padded with blanks to `width`.
QByteArray toFixedField(const QString& text, int width);

// True when `byte` opens a two-byte CP932 character.
bool isLeadByte(unsigned char byte);

// True when no byte has its high bit set: the bytes then read as themselves, one
// character each, in every form decodeFile accepts, and decodeFile takes them as
// Latin-1 at once instead of trying each form on them. The walk ends at the first
// byte that is not ASCII.
bool isAsciiBytes(const QByteArray& bytes);

} // namespace textcodec

// Splits a text into lines at CR LF, a lone CR or a lone LF. A line end at the very
// end of the text does not start another (empty) line.
QStringList splitLines(const QString& text);

// The first `c` in the text at or after `from`, -1 when there is none; the first
// of `a` or `b` for findEitherInLine. For the short walks within one line of a list
// (to its next "@", "=", ":" or ".", or its end): eight characters are compared at
// once where the processor can, and there is no set-up for long texts, which such a
// walk never is.
qsizetype findEitherInLine(QStringView text, char16_t a, char16_t b, qsizetype from = 0);
inline qsizetype findInLine(QStringView text, char16_t c, qsizetype from = 0)
{
    return findEitherInLine(text, c, c, from);
}

// The lines of a text one after the other, as splitLines gives them: a line ends at
// CR LF, a lone CR or a lone LF, and a last line without a line end counts when it
// is not empty. The lines are views into the text, which must outlive the cursor;
// nothing is copied, so a long list costs no allocation for each line.
class LineCursor {
public:
    explicit LineCursor(QStringView text) : text_(text) {}

    // The next line; false after the last one.
    bool next(QStringView& line);

    // True while every line so far ended with CR LF.
    bool crLfOnly() const { return crLfOnly_; }

private:
    QStringView text_;
    qsizetype pos_ = 0;
    bool crLfOnly_ = true;
};

} // namespace vt
