/*
 * Tests the fixed-length settings record: its byte layout, how text and integer fields are encoded
 * and decoded, and the DirecData.ran file that holds the record in the data folder. Text fields
 * are written in CP932, or as UTF-8 behind a byte-order mark when CP932 cannot hold the text. An
 * assigned text is padded with blanks and a never-assigned one is left as zero bytes, and
 * isNeverSet and needsFirstRunSetup rely on that difference. Integers are 16-bit little-endian.
 * Two fixture files show that decoding then encoding returns every byte. The file tests go through
 * ReadDirecData and WriteDirecData on the shared DirecData record and cover creation, short files
 * and failed writes.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "platform/TextCodec.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// toCp932 returns an optional that is empty when the text cannot be encoded. Every text passed
// here can be encoded, so it is dereferenced directly.
QByteArray cp932(const char* utf8)
{
    return *textcodec::toCp932(QString::fromUtf8(utf8));
}

// Padding that follows an assigned text value.
QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// The content of a never-assigned field and of a fresh record.
QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// ---------------------------------------------------------------------------
// Layout: every field at its offset with its width, as the file format fixes it.

struct FieldRow {
    // offset and width give the field's byte position and length in the encoded record. In each
    // row exactly one of text and integer is filled in.
    const char* name;
    int offset;
    int width;
    std::function<QString&(SettingsRecord&)> text;  // empty for integer fields
    std::function<std::int16_t&(SettingsRecord&)> integer;
};

void PrintTo(const FieldRow& row, std::ostream* os)
{
    *os << row.name << " @" << row.offset;
}

// Each macro builds a row whose accessor returns a reference to the field, so one test body can
// write or read any field. #field gives the row its name.
#define TEXT_ROW(field, offset, width) \
    FieldRow{#field, offset, width, [](SettingsRecord& r) -> QString& { return r.field; }, {}}
#define INT_ROW(field, offset) \
    FieldRow{#field, offset, 2, {}, [](SettingsRecord& r) -> std::int16_t& { return r.field; }}
// The 18 palette entries share one array, so the row name joins "SwatchColor" with the index to
// give each its own test.
#define SWATCH_ROW(i, offset) \
    FieldRow{"SwatchColor" #i, offset, 15, [](SettingsRecord& r) -> QString& { return r.SwatchColor[i]; }, {}}

// Listed in file order: each offset is the previous offset plus its width. The last field ends at
// byte 1547, which FieldsTileTheWholeRecord requires to equal kSettingsRecordLength.
const std::vector<FieldRow> kFields = {
    TEXT_ROW(PictureDirectry, 0, 100),
    TEXT_ROW(CommentDirectry, 100, 100),
    TEXT_ROW(SoundDirectry, 200, 100),
    TEXT_ROW(TextDirectry, 300, 100),
    TEXT_ROW(WrlDirectry, 400, 100),
    TEXT_ROW(PrismcastDirectry, 500, 100),
    TEXT_ROW(AnimationDirectry, 600, 100),
    TEXT_ROW(MidiDirectry, 700, 100),
    TEXT_ROW(IntExpDirectry, 800, 100),
    TEXT_ROW(CommentFontName, 900, 15),
    TEXT_ROW(CommentFontSize, 915, 15),
    TEXT_ROW(CommentBackColor, 930, 15),
    TEXT_ROW(CommentForeColor, 945, 15),
    TEXT_ROW(TextFontName, 960, 15),
    TEXT_ROW(TextFontSize, 975, 15),
    TEXT_ROW(TextBackColor, 990, 15),
    TEXT_ROW(TextForeColor, 1005, 15),
    TEXT_ROW(EditTextFontName, 1020, 15),
    TEXT_ROW(EditTextFontSize, 1035, 15),
    TEXT_ROW(EditTextBackColor, 1050, 15),
    TEXT_ROW(EditTextForeColor, 1065, 15),
    TEXT_ROW(PictBackColor, 1080, 15),
    INT_ROW(AutoPageInterval, 1095),
    INT_ROW(NormalLeft, 1097),
    INT_ROW(NormalTop, 1099),
    INT_ROW(NormalWidth, 1101),
    INT_ROW(NormalHeight, 1103),
    INT_ROW(FullLeft, 1105),
    INT_ROW(FullTop, 1107),
    INT_ROW(FullWidth, 1109),
    INT_ROW(FullHeight, 1111),
    INT_ROW(OriginalSizeChecked, 1113),
    INT_ROW(Use3DViewChecked, 1115),
    INT_ROW(DelHTMLFolderChecked, 1117),
    INT_ROW(SaveImageLeft, 1119),
    INT_ROW(SaveImageTop, 1121),
    INT_ROW(BlankWidth, 1123),
    INT_ROW(BlankHeight, 1125),
    INT_ROW(TempPicMax, 1127),
    INT_ROW(ModPicLeft, 1129),
    INT_ROW(ModPicTop, 1131),
    TEXT_ROW(ModPicLineColor, 1133, 15),
    TEXT_ROW(ModPicFillColor, 1148, 15),
    INT_ROW(ModPicCurveRound, 1163),
    INT_ROW(ModPicLineWidth, 1165),
    INT_ROW(PastCommentLeft, 1167),
    INT_ROW(PastCommentTop, 1169),
    INT_ROW(PastCommentWidth, 1171),
    INT_ROW(PastCommentHeight, 1173),
    SWATCH_ROW(0, 1175),
    SWATCH_ROW(1, 1190),
    SWATCH_ROW(2, 1205),
    SWATCH_ROW(3, 1220),
    SWATCH_ROW(4, 1235),
    SWATCH_ROW(5, 1250),
    SWATCH_ROW(6, 1265),
    SWATCH_ROW(7, 1280),
    SWATCH_ROW(8, 1295),
    SWATCH_ROW(9, 1310),
    SWATCH_ROW(10, 1325),
    SWATCH_ROW(11, 1340),
    SWATCH_ROW(12, 1355),
    SWATCH_ROW(13, 1370),
    SWATCH_ROW(14, 1385),
    SWATCH_ROW(15, 1400),
    SWATCH_ROW(16, 1415),
    SWATCH_ROW(17, 1430),
    TEXT_ROW(LastListFile, 1445, 100),
    INT_ROW(ListAutoStart, 1545),
};

#undef TEXT_ROW
#undef INT_ROW
#undef SWATCH_ROW

TEST(SettingsRecordLayout, FieldsTileTheWholeRecord)
{
    int next = 0;
    // A gap or an overlap shows as an offset that differs from the running end.
    for (const FieldRow& row : kFields) {
        EXPECT_EQ(row.offset, next) << row.name;
        next = row.offset + row.width;
    }
    EXPECT_EQ(next, kSettingsRecordLength);
}

class SettingsRecordField : public ::testing::TestWithParam<FieldRow> {};

// A value written into one field lands at that field's bytes and nowhere else.
TEST_P(SettingsRecordField, IsWrittenAtItsOffset)
{
    const FieldRow& row = GetParam();
    SettingsRecord record;
    QByteArray expected;
    if (row.text) {
        row.text(record) = QStringLiteral("X");
        // A text field holds "X" and then blanks up to its width. An integer 0x1234 is stored low
        // byte first, as 34 12.
        expected = "X" + blanks(row.width - 1);
    } else {
        row.integer(record) = 0x1234;
        expected = QByteArray("\x34\x12", 2);
    }

    const QByteArray bytes = encodeSettingsRecord(record);
    ASSERT_EQ(bytes.size(), kSettingsRecordLength);
    EXPECT_EQ(bytes.mid(row.offset, row.width), expected);
    // Every byte outside the field must still be zero, so the write touches no neighbouring field.
    QByteArray rest = bytes;
    rest.remove(row.offset, row.width);
    EXPECT_EQ(rest, zeros(kSettingsRecordLength - row.width));
}

TEST_P(SettingsRecordField, IsReadFromItsOffset)
{
    const FieldRow& row = GetParam();
    QByteArray bytes = zeros(kSettingsRecordLength);
    if (row.text) {
        // Only two bytes are set. Decoding keeps the remaining zero bytes as NUL characters up to
        // the field width, and TrimFixStr strips them.
        bytes.replace(row.offset, 2, "Yz");
        const SettingsRecord record = decodeSettingsRecord(bytes);
        // The accessor needs a non-const record, so the const decode result is copied first.
        SettingsRecord copy = record;
        EXPECT_EQ(row.text(copy), QStringLiteral("Yz") + QString(row.width - 2, QChar(0)));
        EXPECT_EQ(TrimFixStr(row.text(copy)), QStringLiteral("Yz"));
    } else {
        // The bytes CD AB decode low byte first to 0xABCD, which is negative as an int16.
        bytes.replace(row.offset, 2, QByteArray("\xCD\xAB", 2));
        SettingsRecord record = decodeSettingsRecord(bytes);
        EXPECT_EQ(row.integer(record), static_cast<std::int16_t>(0xABCD));
    }
}

INSTANTIATE_TEST_SUITE_P(AllFields, SettingsRecordField, ::testing::ValuesIn(kFields),
                         [](const ::testing::TestParamInfo<FieldRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Text fields: blanks for an assigned value, zero bytes for one never assigned.

TEST(SettingsRecordText, FreshRecordIsAllZeroBytesAndAFirstRun)
{
    // A default record encodes to zero bytes only, so every text field counts as never set and
    // first-run setup is needed.
    const SettingsRecord record;
    EXPECT_EQ(encodeSettingsRecord(record), zeros(kSettingsRecordLength));
    EXPECT_TRUE(isNeverSet(record.CommentFontName));
    EXPECT_TRUE(isNeverSet(record.SwatchColor[17]));
    EXPECT_TRUE(needsFirstRunSetup(record));
}

TEST(SettingsRecordText, AssignedEmptyTextIsBlanksNotZeroBytes)
{
    SettingsRecord record;
    // Any plain assignment, even of an empty QString, is written as blanks. Only a field never
    // touched keeps its zero bytes.
    record.CommentFontName = QStringLiteral("MS UI Gothic");
    record.LastListFile = QString();
    record.ModPicLineColor = fixedText(QString(), kStyleFieldWidth);

    const QByteArray bytes = encodeSettingsRecord(record);
    EXPECT_EQ(bytes.mid(900, 15), "MS UI Gothic" + blanks(3));
    EXPECT_EQ(bytes.mid(1445, 100), blanks(100));
    EXPECT_EQ(bytes.mid(1133, 15), blanks(15));
    EXPECT_EQ(bytes.mid(1148, 15), zeros(15)) << "ModPicFillColor was never assigned";

    // The difference survives decoding: the blank LastListFile counts as set even though it trims
    // to empty, while the untouched fill colour is still never set.
    const SettingsRecord back = decodeSettingsRecord(bytes);
    EXPECT_FALSE(isNeverSet(back.LastListFile));
    EXPECT_TRUE(isNeverSet(back.ModPicFillColor));
    EXPECT_EQ(TrimFixStr(back.LastListFile), QString());
    EXPECT_EQ(TrimFixStr(back.CommentFontName), QStringLiteral("MS UI Gothic"));
}

// The record as the first-run setup leaves it: fields 1 to 23 assigned, the drawing
// window's colours, the palette and the last list never assigned.
SettingsRecord firstRunRecord()
{
    SettingsRecord r;
    // path sizes a text to kPathFieldWidth and style to kStyleFieldWidth, the 100- and
    // 15-character widths in the layout.
    auto path = [](const char* utf8) { return fixedText(QString::fromUtf8(utf8), kPathFieldWidth); };
    auto style = [](const char* text) { return fixedText(QString::fromLatin1(text), kStyleFieldWidth); };
    r.PictureDirectry = path("C:\\WINDOWS\\system32\\mspaint.exe");
    r.CommentDirectry = path("C:\\WINDOWS\\notepad.exe");
    r.SoundDirectry = path("C:\\WINDOWS\\sndrec32.exe");
    r.TextDirectry = path("C:\\WINDOWS\\notepad.exe");
    r.WrlDirectry = path("C:\\Program Files\\3D表示\\viewer.exe");
    r.PrismcastDirectry = path("C:\\Program Files\\Prismcast\\prismcast.exe");
    r.AnimationDirectry = path("C:\\Program Files\\Windows Media Player\\wmplayer.exe");
    r.MidiDirectry = path("C:\\Program Files\\Windows Media Player\\wmplayer.exe");
    r.IntExpDirectry = path("C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE");
    r.CommentFontName = style("MS UI Gothic");
    r.CommentFontSize = style("9");
    r.CommentBackColor = style("&H00FF8080&");
    r.CommentForeColor = style("0");
    r.TextFontName = style("MS UI Gothic");
    r.TextFontSize = style("9");
    r.TextBackColor = style("8421440");
    r.TextForeColor = style("0");
    r.EditTextFontName = style("MS UI Gothic");
    r.EditTextFontSize = style("9");
    r.EditTextBackColor = style("16041559");
    r.EditTextForeColor = style("0");
    r.PictBackColor = style("12632256");
    // The only integer set; every other integer stays 0.
    r.AutoPageInterval = 3;
    return r;
}

TEST(SettingsRecordText, FirstRunRecordMatchesItsFixtureByteForByte)
{
    // The encoding must match the stored fixture byte for byte, so any change in layout, padding
    // or encoding shows up here.
    EXPECT_EQ(encodeSettingsRecord(firstRunRecord()), test::fixture(QStringLiteral("settings-first-run.ran")));
}

TEST(SettingsRecordText, FirstRunFixtureReadsBackWithUnsetFieldsKept)
{
    const SettingsRecord r = decodeSettingsRecord(test::fixture(QStringLiteral("settings-first-run.ran")));
    EXPECT_FALSE(needsFirstRunSetup(r));
    // The Japanese path reads back as the same text. The fields that first-run setup leaves alone
    // are still never set, and PictBackColor, the last one it assigns, is set.
    EXPECT_EQ(TrimFixStr(r.WrlDirectry), QString::fromUtf8("C:\\Program Files\\3D表示\\viewer.exe"));
    EXPECT_EQ(TrimFixStr(r.CommentBackColor), QStringLiteral("&H00FF8080&"));
    EXPECT_EQ(r.AutoPageInterval, 3);
    EXPECT_EQ(r.ListAutoStart, 0);
    EXPECT_TRUE(isNeverSet(r.ModPicLineColor));
    EXPECT_TRUE(isNeverSet(r.ModPicFillColor));
    EXPECT_TRUE(isNeverSet(r.LastListFile));
    for (const QString& swatch : r.SwatchColor)
        EXPECT_TRUE(isNeverSet(swatch));
    EXPECT_FALSE(isNeverSet(r.PictBackColor));
}

struct NeverSetCase {
    const char* name;
    QString field;
    bool neverSet;
};

class SettingsRecordNeverSet : public ::testing::TestWithParam<NeverSetCase> {};

TEST_P(SettingsRecordNeverSet, TellsZeroBytesFromBlanks)
{
    EXPECT_EQ(isNeverSet(GetParam().field), GetParam().neverSet);
}

// Only text made wholly of zero characters counts as never set. Blanks, an empty string, a value
// followed by zeros, and zeros followed by a blank all count as set.
INSTANTIATE_TEST_SUITE_P(
    Fields, SettingsRecordNeverSet,
    ::testing::Values(NeverSetCase{"ZeroBytes", unsetText(15), true},
                      NeverSetCase{"Blanks", QString(15, u' '), false},
                      NeverSetCase{"AssignedEmpty", QString(), false},
                      NeverSetCase{"ValueThenZeroBytes", QStringLiteral("9") + QString(14, QChar(0)), false},
                      NeverSetCase{"ZeroBytesThenBlank", QString(14, QChar(0)) + u' ', false}),
    [](const auto& info) { return std::string(info.param.name); });

// A text longer than its field keeps the leading bytes that fit, never half of a
// two-byte character; the spare byte becomes a blank.
struct CutCase {
    const char* name;
    const char* value;     // UTF-8
    // 900 with width 15 selects CommentFontName; 1445 with width 100 selects LastListFile.
    int offset;
    int width;
    const char* kept;      // UTF-8, the part that fits
};

class SettingsRecordCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(SettingsRecordCut, KeepsWholeCharacters)
{
    const CutCase& c = GetParam();
    SettingsRecord record;
    // The width picks which field to assign, to match the offset given in the row.
    if (c.width == kStyleFieldWidth)
        record.CommentFontName = QString::fromUtf8(c.value);
    else
        record.LastListFile = QString::fromUtf8(c.value);

    const QByteArray field = encodeSettingsRecord(record).mid(c.offset, c.width);
    const QByteArray kept = cp932(c.kept);
    // For example, ten two-byte characters need 20 bytes. Seven fit in 14, and the fifteenth byte
    // is a blank.
    EXPECT_EQ(field, kept + blanks(c.width - kept.size()));

    // After a round trip the trimmed text equals the kept part, so the cut leaves no stray lead
    // byte behind.
    const SettingsRecord back = decodeSettingsRecord(encodeSettingsRecord(record));
    const QString& text = c.width == kStyleFieldWidth ? back.CommentFontName : back.LastListFile;
    EXPECT_EQ(TrimFixStr(text), QString::fromUtf8(c.kept));
}

// In the 15-byte field, "ab" plus six two-byte characters fills 14 bytes and leaves one blank. One
// letter plus seven fills all 15. Fifteen half-width katakana fill it at one byte each.
INSTANTIATE_TEST_SUITE_P(
    Japanese, SettingsRecordCut,
    ::testing::Values(
        CutCase{"TwoByteCharactersOnly", "あいうえおかきくけこ", 900, 15, "あいうえおかき"},
        CutCase{"OddLeadingAscii", "abあいうえおかき", 900, 15, "abあいうえおか"},
        CutCase{"FitsExactly", "aあいうえおかき", 900, 15, "aあいうえおかき"},
        // Half-width katakana are one byte each and must not be taken for lead bytes.
        CutCase{"HalfWidthKana", "ｱﾌﾟﾘｹｰｼｮﾝｱﾌﾟﾘｹｰｼｮﾝ", 900, 15, "ｱﾌﾟﾘｹｰｼｮﾝｱﾌﾟﾘｹｰ"},
        CutCase{"LongJapanesePath",
                "C:\\写真\\旅行の記録と思い出の写真をまとめたとても長いフォルダーの名前です\\京都と奈良と大阪と神戸の旅行.lst",
                1445, 100,
                "C:\\写真\\旅行の記録と思い出の写真をまとめたとても長いフォルダーの名前です\\京都と奈良と大阪と神戸の旅"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsRecordText, LongPathKeepsItsFirstHundredCharacters)
{
    // "C:\" plus 147 letters is 150 characters. fixedText keeps the first 100 in memory, and the
    // write cuts an unshortened assignment to the same 100 bytes because they are all ASCII.
    const QString longPath = QStringLiteral("C:\\") + QString(147, u'a');
    const QString inMemory = fixedText(longPath, kPathFieldWidth);
    EXPECT_EQ(inMemory, longPath.left(100));

    SettingsRecord record;
    record.LastListFile = longPath;  // assigned without fixedText: the write still cuts it
    EXPECT_EQ(encodeSettingsRecord(record).mid(1445, 100), longPath.left(100).toLatin1());
    // A short style text is padded with blanks to 15 characters.
    EXPECT_EQ(fixedText(QStringLiteral("9"), kStyleFieldWidth), QStringLiteral("9") + QString(14, u' '));
}

// A Linux path with characters outside CP932 would turn into "?" in CP932 and the
// last list could never be reopened; it is kept as UTF-8 instead.
TEST(SettingsRecordText, TextOutsideCp932SurvivesAsUtf8)
{
    const QString path = QString::fromUtf8("C:\\Listen\\Café ☃\\Übersicht.lst");
    // The path holds characters CP932 lacks, so the conversion fails and the field is stored as
    // UTF-8 behind a byte-order mark.
    ASSERT_FALSE(textcodec::toCp932(path).has_value());

    SettingsRecord record;
    record.LastListFile = path;
    record.ModPicLineColor = QString::fromUtf8("aéééééééé");  // BOM, 1 + 2 x 8 bytes: cut after 5
    const QByteArray bytes = encodeSettingsRecord(record);
    EXPECT_TRUE(bytes.mid(1445).startsWith("\xEF\xBB\xBF"));

    const SettingsRecord back = decodeSettingsRecord(bytes);
    EXPECT_EQ(TrimFixStr(back.LastListFile), path);
    // The 3 mark bytes, "a" and five two-byte é make 14 bytes. A sixth é would need 16, so the
    // fifteenth byte of the field is a blank.
    EXPECT_EQ(TrimFixStr(back.ModPicLineColor), QString::fromUtf8("aééééé"));
    EXPECT_EQ(bytes.mid(1133 + 14, 1), " ");
}

// ---------------------------------------------------------------------------
// Integers: 16-bit little-endian; flags count as set only at -1.

struct IntegerCase {
    const char* name;
    QByteArray bytes;
    std::int16_t value;
    // What flagIsSet must answer for the value; only -1, stored as FF FF, counts as set.
    bool flagSet;
};

class SettingsRecordInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(SettingsRecordInteger, ReadsAndWritesLittleEndian)
{
    const IntegerCase& c = GetParam();
    QByteArray bytes = zeros(kSettingsRecordLength);
    // Each case sits at ListAutoStart's offset 1545 in an otherwise zero record. It is read,
    // tested as a flag, then written back to the same two bytes.
    bytes.replace(1545, 2, c.bytes);

    const SettingsRecord read = decodeSettingsRecord(bytes);
    EXPECT_EQ(read.ListAutoStart, c.value);
    EXPECT_EQ(flagIsSet(read.ListAutoStart), c.flagSet);

    SettingsRecord written;
    written.ListAutoStart = c.value;
    EXPECT_EQ(encodeSettingsRecord(written).mid(1545, 2), c.bytes);
}

// True and False are the record's flag values, -1 and 0 as their bytes show. -1200 is stored low
// byte first as 50 FB.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsRecordInteger,
    ::testing::Values(IntegerCase{"TrueIsFFFF", QByteArray("\xFF\xFF", 2), True, true},
                      IntegerCase{"FalseIsZero", QByteArray("\x00\x00", 2), False, false},
                      IntegerCase{"OneIsNotSet", QByteArray("\x01\x00", 2), 1, false},
                      IntegerCase{"LowByteOnlyIsNotSet", QByteArray("\xFF\x00", 2), 255, false},
                      IntegerCase{"HighByteOnlyIsNotSet", QByteArray("\x00\xFF", 2), -256, false},
                      IntegerCase{"LowByteFirst", QByteArray("\x02\x01", 2), 0x0102, false},
                      IntegerCase{"NegativeTwips", QByteArray("\x50\xFB", 2), -1200, false},
                      IntegerCase{"Largest", QByteArray("\xFF\x7F", 2), 32767, false},
                      IntegerCase{"Smallest", QByteArray("\x00\x80", 2), -32768, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Round trips: a record read and written back keeps every byte.

// settings-odd-bytes.ran holds what no writer of this program produces: a field
// ending in CR LF before its blanks, a NUL inside a path, zero bytes before a blank,
// a field ending in half of a two-byte character, bytes that are no CP932 at all,
// flags stored as 1 and 255, a negative position and a Japanese last list.
TEST(SettingsRecordRoundTrip, OddBytesSurviveDecodeAndEncode)
{
    const QByteArray original = test::fixture(QStringLiteral("settings-odd-bytes.ran"));
    // The fixture must be exactly one record, so comparing the re-encoded bytes covers every
    // field.
    ASSERT_EQ(original.size(), kSettingsRecordLength);
    const SettingsRecord record = decodeSettingsRecord(original);
    // Decoding keeps whatever the bytes hold, including zeros, line ends and invalid sequences, so
    // encoding gives back the identical file.
    EXPECT_EQ(encodeSettingsRecord(record), original);

    EXPECT_EQ(TrimFixStr(record.PictureDirectry), QStringLiteral("C:\\Tools\\paint.exe"));
    EXPECT_EQ(TrimFixStr(record.CommentFontName), QStringLiteral("MS UI Gothic"));
    EXPECT_EQ(TrimFixStr(record.LastListFile), QString::fromUtf8("C:\\Vellumtroves\\旅行\\京都.lst"));
    EXPECT_EQ(TrimFixStr(record.SwatchColor[17]), QStringLiteral("16777215"));
    EXPECT_EQ(record.NormalLeft, -1200);
    // These two flags hold values other than -1, so they are not set; the two checked below hold
    // -1.
    EXPECT_FALSE(flagIsSet(record.OriginalSizeChecked));
    EXPECT_FALSE(flagIsSet(record.Use3DViewChecked));
    EXPECT_TRUE(flagIsSet(record.DelHTMLFolderChecked));
    EXPECT_TRUE(flagIsSet(record.ListAutoStart));
}

TEST(SettingsRecordRoundTrip, ChangingOneFieldLeavesEveryOtherByte)
{
    const QByteArray original = test::fixture(QStringLiteral("settings-odd-bytes.ran"));
    SettingsRecord record = decodeSettingsRecord(original);
    record.TextFontName = fixedText(QStringLiteral("Meiryo"), kStyleFieldWidth);  // was cut mid-character
    record.FullWidth = 9000;

    const QByteArray bytes = encodeSettingsRecord(record);
    EXPECT_EQ(bytes.mid(960, 15), "Meiryo" + blanks(9));
    // 9000 is 0x2328, written low byte first as 28 23.
    EXPECT_EQ(bytes.mid(1109, 2), QByteArray("\x28\x23", 2));
    QByteArray before = original, after = bytes;
    // Cutting both changed fields out of each buffer must leave equal bytes. The later offset is
    // removed first, so the earlier offset does not shift.
    before.remove(1109, 2).remove(960, 15);
    after.remove(1109, 2).remove(960, 15);
    EXPECT_EQ(after, before);
}

TEST(SettingsRecordRoundTrip, ShortInputReadsZeroBytesPastItsEnd)
{
    SettingsRecord full = firstRunRecord();
    full.AutoPageInterval = 0x0203;
    full.LastListFile = fixedText(QStringLiteral("C:\\a.lst"), kPathFieldWidth);
    // Cut in the middle of AutoPageInterval: its high byte is missing.
    const QByteArray cut = encodeSettingsRecord(full).left(1096);

    // The 1096 bytes end after AutoPageInterval's low byte at 1095. Its value 0x0203 therefore
    // reads as 3, with the missing high byte taken as zero, and everything after it reads as zero
    // bytes.
    const SettingsRecord r = decodeSettingsRecord(cut);
    EXPECT_EQ(TrimFixStr(r.PictBackColor), QStringLiteral("12632256"));
    EXPECT_EQ(r.AutoPageInterval, 3);
    EXPECT_TRUE(isNeverSet(r.LastListFile));
    // Encoding the short read gives the input followed by zero bytes up to the full length.
    EXPECT_EQ(encodeSettingsRecord(r), cut + zeros(kSettingsRecordLength - 1096));
}

TEST(SettingsRecordRoundTrip, BytesPastTheRecordAreIgnored)
{
    const QByteArray original = test::fixture(QStringLiteral("settings-first-run.ran"));
    // Only the first kSettingsRecordLength bytes are decoded, so the 300 trailing bytes leave no
    // trace.
    const SettingsRecord r = decodeSettingsRecord(original + QByteArray(300, 'Z'));
    EXPECT_EQ(encodeSettingsRecord(r), original);
}

// ---------------------------------------------------------------------------
// The file DirecData.ran in the data folder.

class DirecDataFile : public ::testing::Test {
protected:
    // DirecData is shared between tests, so it is reset both before and after each one.
    void SetUp() override { resetDirecData(); }
    void TearDown() override { resetDirecData(); }

    QString path() const { return DirecDataPath(); }
    // env.host gives the data folder's place on the host file system, where QDir can create it.
    void makeDataDir() const { QDir().mkpath(env.host(shared().DataDir)); }

    test::TestEnvironment env;
};

TEST_F(DirecDataFile, LivesInTheDataFolder)
{
    EXPECT_EQ(DirecDataPath(), QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"));
}

struct FirstRunCase {
    const char* name;
    std::optional<QByteArray> file;  // nothing: no file at all
    bool firstRun;
};

// Returns the first-run fixture with only the comment font name's 15 bytes at offset 900 replaced,
// since that field decides whether setup is needed.
QByteArray firstRunBytesWithCommentFont(const QByteArray& font)
{
    QByteArray bytes = test::fixture(QStringLiteral("settings-first-run.ran"));
    bytes.replace(900, 15, font);
    return bytes;
}

class DirecDataFirstRun : public DirecDataFile, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(DirecDataFirstRun, FollowsTheCommentFontName)
{
    // Without a file nothing is written, so the read finds nothing.
    if (GetParam().file)
        env.writeBytes(path(), *GetParam().file);
    ReadDirecData();
    EXPECT_EQ(needsFirstRunSetup(DirecData()), GetParam().firstRun);
}

// A file that ends before byte 900 leaves the font unread. Blanks, zeros, or a mix of blanks, CR
// LF and zeros all count as no font. Any visible name counts as set, whatever its padding.
INSTANTIATE_TEST_SUITE_P(
    Files, DirecDataFirstRun,
    ::testing::Values(
        FirstRunCase{"MissingFile", std::nullopt, true},
        FirstRunCase{"EmptyFile", QByteArray(), true},
        FirstRunCase{"EndsBeforeTheFont", QByteArray(900, 'x'), true},
        FirstRunCase{"FontBlanks", firstRunBytesWithCommentFont(blanks(15)), true},
        FirstRunCase{"FontZeroBytes", firstRunBytesWithCommentFont(zeros(15)), true},
        FirstRunCase{"FontLineEndsAndZeros", firstRunBytesWithCommentFont(QByteArray(" \r\n\0\0  \0\0\0\0\0\0\0\0", 15)), true},
        FirstRunCase{"FontSet", firstRunBytesWithCommentFont("MS UI Gothic" + blanks(3)), false},
        FirstRunCase{"FontSetWithoutPadding", firstRunBytesWithCommentFont(QByteArray("Arial\0\0\0\0\0\0\0\0\0\0", 15)), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The main procedure reads again after the first-run setup has written the record;
// should that write have failed, the settings just chosen stay in memory.
TEST_F(DirecDataFile, MissingFileLeavesTheRecordInMemory)
{
    DirecData() = firstRunRecord();
    // With no file to read, ReadDirecData returns false and keeps the record already in memory.
    EXPECT_FALSE(ReadDirecData());
    EXPECT_FALSE(needsFirstRunSetup(DirecData()));
    EXPECT_EQ(DirecData().AutoPageInterval, 3);
}

TEST_F(DirecDataFile, TheReadCreatesAMissingFileEmptyAndLeavesAnyOtherAsItIs)
{
    makeDataDir();
    ASSERT_FALSE(env.exists(path()));
    // The read creates the missing file with zero length and still returns false. An existing file
    // is then read without being rewritten.
    EXPECT_FALSE(ReadDirecData());
    ASSERT_TRUE(env.exists(path()));
    EXPECT_TRUE(env.readBytes(path()).isEmpty());

    const QByteArray stored = test::fixture(QStringLiteral("settings-first-run.ran"));
    env.writeBytes(path(), stored);
    EXPECT_TRUE(ReadDirecData());
    EXPECT_EQ(env.readBytes(path()), stored);
}

TEST_F(DirecDataFile, TheReadCreatesNoFolder)
{
    // The data folder points at a path that does not exist, so the read fails and does not create
    // the folder.
    shared().DataDir = QStringLiteral("C:\\NoSuchFolder");
    EXPECT_FALSE(ReadDirecData());
    EXPECT_FALSE(env.exists(QStringLiteral("C:\\NoSuchFolder")));
}

TEST_F(DirecDataFile, ShortFileReplacesTheWholeRecord)
{
    DirecData().ListAutoStart = True;
    // A 1000-byte file ends before PictBackColor at 1080 and ListAutoStart at 1545, so both read
    // as zero bytes. The True set beforehand is replaced, not kept.
    env.writeBytes(path(), test::fixture(QStringLiteral("settings-first-run.ran")).left(1000));
    EXPECT_TRUE(ReadDirecData());
    EXPECT_EQ(TrimFixStr(DirecData().CommentFontName), QStringLiteral("MS UI Gothic"));
    EXPECT_EQ(DirecData().ListAutoStart, 0);
    EXPECT_TRUE(isNeverSet(DirecData().PictBackColor));
}

TEST_F(DirecDataFile, ReadAndWriteKeepEveryByte)
{
    const QByteArray original = test::fixture(QStringLiteral("settings-odd-bytes.ran"));
    env.writeBytes(path(), original);
    ASSERT_TRUE(ReadDirecData());
    // Reading and then writing must reproduce the odd fixture byte for byte.
    ASSERT_TRUE(WriteDirecData());
    EXPECT_EQ(env.readBytes(path()), original);
}

TEST_F(DirecDataFile, WriteReplacesALongerFileWithExactlyOneRecord)
{
    // The 4000-byte file must end up holding only the record's bytes, with no trailing Q left
    // over.
    env.writeBytes(path(), QByteArray(4000, 'Q'));
    DirecData() = firstRunRecord();
    EXPECT_TRUE(WriteDirecData());
    EXPECT_EQ(env.readBytes(path()), test::fixture(QStringLiteral("settings-first-run.ran")));
}

TEST_F(DirecDataFile, WriteCreatesTheFileAndNextReadFindsTheRecord)
{
    makeDataDir();
    DirecData() = firstRunRecord();
    DirecData().ListAutoStart = True;
    ASSERT_TRUE(WriteDirecData());

    // Clearing memory ensures that the values seen after the read can only come from the file.
    resetDirecData();
    ASSERT_TRUE(ReadDirecData());
    EXPECT_FALSE(needsFirstRunSetup(DirecData()));
    EXPECT_TRUE(flagIsSet(DirecData().ListAutoStart));
    EXPECT_EQ(env.readBytes(path()).size(), kSettingsRecordLength);
}

TEST_F(DirecDataFile, WriteIntoAReadOnlyFolderLeavesTheOldFile)
{
    // Root ignores folder permissions, so the write would succeed and the test would show nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QByteArray old = test::fixture(QStringLiteral("settings-odd-bytes.ran"));
    env.writeBytes(path(), old);
    const QString folder = env.host(shared().DataDir);
    // Removing write permission on the folder makes the write fail.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

    DirecData() = firstRunRecord();
    const bool written = WriteDirecData();
    // Restored before the checks, so the folder is writable again for the cleanup that follows.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(written);
    // The old file is still whole, so the failed write did not truncate it.
    EXPECT_EQ(env.readBytes(path()), old);
}

// Lowers the largest file size the process may write, so that a write fails part
// way through, as on a full disk. Works for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Saves the current limit and the current SIGXFSZ handler so that the destructor can
        // restore both.
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring
        // it makes the write return an error instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        // Only the soft limit is lowered, so the destructor can raise it back without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(DirecDataFile, WriteFailingPartWayLeavesTheOldRecordWhole)
{
    const QByteArray old = test::fixture(QStringLiteral("settings-odd-bytes.ran"));
    env.writeBytes(path(), old);
    DirecData() = firstRunRecord();

    bool written = true;
    {
        // 100 bytes is well below the record length, so the write stops part way through.
        FileSizeLimit limit(100);
        // The limit is lifted when this block ends, before the file is read back.
        written = WriteDirecData();
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(env.readBytes(path()), old);
    // Hidden files are listed too, so a leftover temporary file would show; only DirecData.ran may
    // remain.
    const QStringList left = QDir(env.host(shared().DataDir)).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{QStringLiteral("DirecData.ran")}) << "no half-written file stays behind";
}

} // namespace
