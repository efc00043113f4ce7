#include <gtest/gtest.h>

#include <optional>

#include "platform/TextCodec.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    for (unsigned char c : list)
        out.append(static_cast<char>(c));
    return out;
}

// ---------------------------------------------------------------------------
// Strict conversion: the bytes of texts that CP932 holds, nothing for the others.

struct StrictCase {
    const char* name;
    const char* text; // UTF-8 source text
    std::optional<QByteArray> expected;
};

class Cp932Strict : public ::testing::TestWithParam<StrictCase> {};

TEST_P(Cp932Strict, EncodesExactlyAndReadsBack)
{
    const StrictCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const std::optional<QByteArray> encoded = textcodec::toCp932(text);
    ASSERT_EQ(encoded.has_value(), c.expected.has_value());
    if (!encoded)
        return;
    EXPECT_EQ(*encoded, *c.expected);
    EXPECT_EQ(textcodec::fromCp932(*encoded), text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp932Strict,
    ::testing::Values(
        StrictCase{"AsciiPath", "C:\\a\\b.jpg", QByteArray("C:\\a\\b.jpg")},
        // The backslash is byte 0x5C, not a yen sign.
        StrictCase{"JapanesePath", "C:\\テスト\\a.jpg",
                   QByteArray("C:\\") + bytes({0x83, 0x65, 0x83, 0x58, 0x83, 0x67}) + QByteArray("\\a.jpg")},
        // Two-byte characters whose second byte is 0x5C.
        StrictCase{"TrailByte5C", "表ソ能", bytes({0x95, 0x5C, 0x83, 0x5C, 0x94, 0x5C})},
        // Half-width katakana are one byte each.
        StrictCase{"HalfWidthKatakana", "ｱｲｳﾃｽﾄ", bytes({0xB1, 0xB2, 0xB3, 0xC3, 0xBD, 0xC4})},
        StrictCase{"FullWidthTilde", "～", bytes({0x81, 0x60})},
        StrictCase{"Empty", "", QByteArray()},
        // Characters that CP932 would only map onto another character's bytes: a yen
        // sign read back as "\" would split a name into folders.
        StrictCase{"YenSign", "価格¥100", std::nullopt},
        StrictCase{"WaveDash", "波〜線", std::nullopt},
        StrictCase{"Overline", "a‾b", std::nullopt},
        StrictCase{"Umlaut", "Müller", std::nullopt},
        StrictCase{"Emoji", "a😀", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp932Lossy, PutsAQuestionMarkForEachCharacterWithoutAForm)
{
    EXPECT_EQ(textcodec::toCp932Lossy(QString::fromUtf8("aü表¥😀b")),
              QByteArray("a?") + bytes({0x95, 0x5C}) + QByteArray("??b"));
}

TEST(Cp932Decode, DamagedBytesBecomeReplacementCharactersAndTheRestSurvives)
{
    // 0x81 0x20 is a lead byte followed by a byte that cannot end a character; 0xFF
    // means nothing in CP932.
    const QString decoded = textcodec::fromCp932(QByteArray("a") + bytes({0x81}) + QByteArray(" b")
                                                 + bytes({0xFF, 0x95, 0x5C}));
    EXPECT_TRUE(decoded.startsWith(u'a'));
    EXPECT_TRUE(decoded.contains(QChar(0xFFFD)));
    EXPECT_TRUE(decoded.endsWith(QString::fromUtf8(" b\uFFFD表")));
}

// The form a whole file was read in: only CP932 (or ASCII) with every byte
// meaningful counts as CP932, so that the file's own bytes may stand for its text.
struct FormCase {
    const char* name;
    QByteArray bytes;
    bool cp932;
};

class DecodedForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(DecodedForm, NotesCp932OnlyWhenEveryByteWasRead)
{
    const FormCase& c = GetParam();
    const textcodec::DecodedFile decoded = textcodec::decodeFileWithForm(c.bytes);
    EXPECT_EQ(decoded.cp932, c.cp932);
    EXPECT_EQ(decoded.text, textcodec::decodeFile(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodedForm,
    ::testing::Values(FormCase{"Empty", QByteArray(), true},
                      FormCase{"Ascii", QByteArray("C:\\a.jpg\r\n"), true},
                      FormCase{"Cp932", bytes({0x95, 0x5C, 0x0D, 0x0A}), true},
                      FormCase{"DamagedCp932", QByteArray("a") + bytes({0xFF, 0x95, 0x5C}), false},
                      FormCase{"Utf8", QByteArray("\xE8\xA1\xA8\r\n"), false},
                      FormCase{"Utf8WithMark", QByteArray("\xEF\xBB\xBF" "a\r\n"), false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Whole files: CP932 when the text fits, else UTF-8 with a byte-order mark; the
// reader takes both back.

struct FileCase {
    const char* name;
    const char* text;
    bool utf8;
};

class FileEncoding : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileEncoding, WritesTheRightFormAndReadsItBack)
{
    const FileCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const QByteArray encoded = textcodec::encodeFile(text);
    if (c.utf8)
        EXPECT_EQ(encoded, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    else
        EXPECT_EQ(encoded, *textcodec::toCp932(text));
    EXPECT_EQ(textcodec::decodeFile(encoded), text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileEncoding,
    ::testing::Values(FileCase{"Ascii", "C:\\a.lst\r\n", false},
                      FileCase{"JapaneseFitsCp932", "C:\\表示\\ｱｲｳ.jpg\r\n", false},
                      FileCase{"NameOutsideCp932", "C:\\photos\\Müller.jpg\r\nC:\\表.jpg\r\n", true},
                      FileCase{"YenSignName", "C:\\価格¥100.jpg\r\n", true},
                      FileCase{"WaveDashName", "C:\\波〜線.txt\r\n", true},
                      // In CP932 these kana are C3 BD, valid UTF-8 on their own.
                      FileCase{"KanaThatLookLikeUtf8", "ﾃｽ", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileDecoding, Cp932FileAndUtf8FileGiveTheSameText)
{
    const QString expected = QString::fromUtf8("C:\\表示\\ソフト.jpg\r\nｱｲｳｴｵ ﾃｽﾄ\r\n能力～\r\n");
    const QByteArray cp932 = test::fixture(QStringLiteral("cp932-trail-byte-5c.txt"));
    const QByteArray utf8 = test::fixture(QStringLiteral("utf8-without-bom.txt"));
    ASSERT_FALSE(cp932.isEmpty());
    ASSERT_FALSE(utf8.isEmpty());
    EXPECT_EQ(textcodec::decodeFile(cp932), expected);
    EXPECT_EQ(textcodec::decodeFile(utf8), expected);
}

TEST(FileDecoding, Cp932BytesThatLookLikeOneUtf8CharacterStayCp932)
{
    // "ﾃｽ" in CP932 is C3 BD, which alone is valid UTF-8 ("½"); with other kana
    // around it the file is not UTF-8 throughout.
    const QByteArray file = bytes({0xB1, 0xC3, 0xBD});
    EXPECT_EQ(textcodec::decodeFile(file), QString::fromUtf8("ｱﾃｽ"));
}

TEST(FileDecoding, PlainAsciiAndByteOrderMark)
{
    EXPECT_EQ(textcodec::decodeFile(QByteArray("abc\r\n")), QStringLiteral("abc\r\n"));
    EXPECT_EQ(textcodec::decodeFile(QByteArray("\xEF\xBB\xBF" "abc")), QStringLiteral("abc"));
    EXPECT_EQ(textcodec::decodeFile(QByteArray()), QString());
}

TEST(FileDecoding, OnlyTheFirstByteOrderMarkBelongsToTheFile)
{
    // Found by fuzzing: further marks were dropped too, so the text did not survive
    // being written back.
    const QByteArray file = test::fixture(QStringLiteral("utf8-three-byte-order-marks.txt"));
    ASSERT_EQ(file.size(), 9);
    const QString text = textcodec::decodeFile(file);
    EXPECT_EQ(text, QString(2, QChar(0xFEFF)));
    EXPECT_EQ(textcodec::decodeFile(textcodec::encodeFile(text)), text);
}

// ---------------------------------------------------------------------------
// Fixed-width record fields.

struct FieldCase {
    const char* name;
    const char* text;
    int width;
    QByteArray expected;
};

class FixedField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FixedField, CutsWithoutSplittingAndPads)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(textcodec::toFixedField(QString::fromUtf8(c.text), c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedField,
    ::testing::Values(FieldCase{"PaddedWithBlanks", "ab", 5, QByteArray("ab   ")},
                      FieldCase{"ExactWidth", "abcde", 5, QByteArray("abcde")},
                      FieldCase{"CutAscii", "abcdefg", 5, QByteArray("abcde")},
                      FieldCase{"TwoByteNotSplit", "あいう", 5, bytes({0x82, 0xA0, 0x82, 0xA2, 0x20})},
                      FieldCase{"TwoByteAfterAscii", "aあ", 2, QByteArray("a ")},
                      FieldCase{"HalfWidthKanaAreSingle", "ｱｲｳ", 2, bytes({0xB1, 0xB2})},
                      FieldCase{"OutsideCp932", "ü", 2, QByteArray("? ")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeadByte, TheTwoRangesOnly)
{
    for (int b = 0; b < 256; ++b) {
        const bool expected = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(textcodec::isLeadByte(static_cast<unsigned char>(b)), expected) << "byte " << b;
    }
}

// ---------------------------------------------------------------------------
// Line splitting.

struct SplitCase {
    const char* name;
    const char* text;
    QStringList expected;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, AtCrLfLoneCrAndLoneLf)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(splitLines(QString::fromUtf8(c.text)), c.expected);
}

// The cursor gives the lines splitLines gives, in place, and knows whether every
// line ended with CR LF.
TEST_P(SplitLines, TheCursorGivesTheSameLines)
{
    const SplitCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    LineCursor cursor(text);
    QStringList lines;
    QStringView line;
    while (cursor.next(line)) {
        EXPECT_TRUE(line.isEmpty() || (line.data() >= text.constData() && line.data() < text.constData() + text.size()));
        lines << line.toString();
    }
    EXPECT_EQ(lines, c.expected);
    const bool crLfOnly = text.count(QStringLiteral("\r\n")) == lines.size() && text.count(u'\r') == lines.size()
        && text.count(u'\n') == lines.size();
    EXPECT_EQ(cursor.crLfOnly(), crLfOnly);
}

// Lines of every length up to a few groups of the characters compared at once, with
// each kind of line end: the cursor finds every end wherever it falls.
TEST(LineCursor, FindsEveryLineEndAtEveryPlace)
{
    const QString ends[] = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")};
    QString text;
    for (int length = 0; length <= 40; ++length) {
        text += QString(length, QChar(u'a' + length % 26));
        text += ends[length % 3];
    }
    text += QStringLiteral("last line without an end");
    QStringList lines;
    LineCursor cursor(text);
    QStringView line;
    while (cursor.next(line))
        lines << line.toString();
    EXPECT_EQ(lines, splitLines(text));
    EXPECT_FALSE(cursor.crLfOnly());
}

// A single byte with its high bit set, wherever it stands, makes the bytes not
// ASCII: decodeFile must then try the other forms on them.
TEST(AsciiBytes, AnyHighByteAnywhereCounts)
{
    EXPECT_TRUE(textcodec::isAsciiBytes(QByteArray()));
    for (int length = 1; length <= 40; ++length) {
        const QByteArray plain(length, 'a');
        EXPECT_TRUE(textcodec::isAsciiBytes(plain)) << length;
        for (int at = 0; at < length; ++at) {
            QByteArray bytes = plain;
            bytes[at] = char(0x80);
            EXPECT_FALSE(textcodec::isAsciiBytes(bytes)) << length << " " << at;
        }
    }
}

// The search within a line finds the first of its characters at or after the start
// given, wherever it stands in texts a few groups of compared characters long, and
// nothing when it stands only before the start or not at all.
TEST(FindInLine, FindsTheFirstAtOrAfterTheStartAtEveryPlace)
{
    for (int length = 0; length <= 26; ++length) {
        for (int at = 0; at < length; ++at) {
            QString text(length, u'x');
            text[at] = u'@';
            if (at + 3 < length)
                text[at + 3] = u'=';
            for (int from = -1; from <= length + 1; ++from) {
                const qsizetype expected = from <= at ? at : -1;
                EXPECT_EQ(findInLine(text, u'@', from), expected) << length << " " << at << " " << from;
                const qsizetype either = from <= at ? at : (at + 3 < length && from <= at + 3 ? at + 3 : -1);
                EXPECT_EQ(findEitherInLine(text, u'=', u'@', from), either) << length << " " << at << " " << from;
            }
        }
        EXPECT_EQ(findInLine(QString(length, u'x'), u'@'), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitLines,
    ::testing::Values(SplitCase{"Empty", "", {}},
                      SplitCase{"OneLineNoEnd", "a", {"a"}},
                      SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"LfOnly", "a\nb\n", {"a", "b"}},
                      SplitCase{"LoneCr", "a\rb", {"a", "b"}},
                      SplitCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                      SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"EmptyLinesKept", "\r\n\r\nx", {"", "", "x"}},
                      SplitCase{"OnlyCrLf", "\r\n", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
