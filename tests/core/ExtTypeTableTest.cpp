/*
 * Tests the extension-type table: writing its default file, reading lines into the fixed-size
 * table, and looking up whether an extension is text. Every read starts from untouchedTable, whose
 * rows hold OLDn/KEEP, so any row a read writes is visible and any it skips keeps its old value.
 * File cases decode fixtures with textcodec and split them into lines before reading. In-memory
 * line lists drive readExtTypeLines directly, so skipped lines can be counted exactly.
 */
#include <gtest/gtest.h>

#include "core/ExtTypeTable.h"
#include "core/Shared.h"
#include "platform/TextCodec.h"
#include "support/TestEnvironment.h"

using namespace vt;
using vt::test::fixture;
using vt::test::TestEnvironment;

namespace {

// A table whose every row shows that nobody wrote it.
ExtTypeTable untouchedTable()
{
    ExtTypeTable table;
    // The row number in OLD%1 makes each row distinct, so a write to the wrong index also shows.
    for (int row = 0; row < kExtTypeRows; ++row)
        table[row] = {QStringLiteral("OLD%1").arg(row), QStringLiteral("KEEP")};
    return table;
}

ExtTypeRow row(const char* extension, const char* type)
{
    return {QString::fromUtf8(extension), QString::fromUtf8(type)};
}

ExtTypeReadResult readFixture(const char* name, ExtTypeTable& table)
{
    // Decodes the fixture bytes with textcodec, splits them into lines and reads those into the
    // caller's table.
    const QStringList lines = splitLines(textcodec::decodeFile(fixture(QString::fromUtf8(name))));
    return readExtTypeLines(lines, table);
}

} // namespace

// --- The default file ------------------------------------------------------------

TEST(ExtTypeTable, PutExtTypeToArrayWritesTheDefaultFileByteForByte)
{
    TestEnvironment env;
    // Filling ExtType first lets the last check prove that writing the file leaves the table
    // alone.
    ExtType() = untouchedTable();
    PutExtTypeToArray();

    const QByteArray written = env.readBytes(extTypePath());
    EXPECT_EQ(written, fixture(QStringLiteral("default-ext-type.dat")));
    // 414 bytes and 22 CRLF line ends pin the exact layout, beyond the fixture match.
    EXPECT_EQ(written.size(), 414);
    EXPECT_EQ(written.count("\r\n"), 22);
    EXPECT_TRUE(written.contains("\r\n\r\nBMP =\r\nJPG =\r\n"));
    EXPECT_TRUE(written.contains("\r\nCO =\r\n"));
    EXPECT_TRUE(written.contains("\r\nTXT = TEXT\r\nDAT = TEXT\r\nEXE =\r\n"));
    EXPECT_TRUE(written.endsWith("\r\nHLP = \r\nLST = \r\n"));
    // The first line is a comment starting with an apostrophe, checked in its CP932 bytes.
    EXPECT_TRUE(written.startsWith(textcodec::toCp932Lossy(
        QStringLiteral("'ここでは、ファイル選択の時に頻繁に使う、表示させたい拡張子を指定できます。\r\n"))));
    // Writing does not read the file into the table.
    EXPECT_EQ(ExtType(), untouchedTable());
}

TEST(ExtTypeTable, PutExtTypeToArrayKeepsAnExistingFile)
{
    TestEnvironment env;
    // An existing file is not replaced by the default one.
    env.writeBytes(extTypePath(), "PNG = TEXT\r\n");
    PutExtTypeToArray();
    EXPECT_EQ(env.readBytes(extTypePath()), QByteArray("PNG = TEXT\r\n"));
}

TEST(ExtTypeTable, ReadExtTypeOfTheDefaultFileGivesItsSeventeenRows)
{
    TestEnvironment env;
    PutExtTypeToArray();
    ExtType() = untouchedTable();
    const ExtTypeReadResult result = ReadExtType();

    // 17 data rows plus 5 skipped lines account for all 22 lines of the default file.
    EXPECT_EQ(result.rowsFilled, 17);
    EXPECT_EQ(result.skipped, 5);
    EXPECT_FALSE(result.stopped);
    const ExtTypeTable expected = {
        row("BMP", ""), row("JPG", ""), row("ICO", ""), row("XV3", ""), row("CO", ""),
        row("WRL", ""), row("NFF", ""), row("WAV", ""), row("MID", ""), row("MOV", ""),
        row("MPG", ""), row("AVI", ""), row("TXT", "TEXT"), row("DAT", "TEXT"), row("EXE", ""),
        row("HLP", ""), row("LST", ""),
    };
    EXPECT_EQ(ExtType(), expected);
}

// --- Short and odd files ---------------------------------------------------------

TEST(ExtTypeTable, CommentsOnlyLeaveEveryRowAndStopAtTheFiftyFirstSkip)
{
    ExtTypeTable table = untouchedTable();
    // Only comment lines: reading stops at the 51st skipped line and writes no row.
    const ExtTypeReadResult result = readFixture("ext-type-comments-only.dat", table);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.skipped, 51);
    EXPECT_EQ(result.rowsFilled, 0);
    EXPECT_EQ(table, untouchedTable());
}

TEST(ExtTypeTable, AMissingFileLeavesEveryRow)
{
    TestEnvironment env;
    ExtType() = untouchedTable();
    const ExtTypeReadResult result = ReadExtType();
    // With no file, stopped is set and the table keeps its old rows.
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(ExtType(), untouchedTable());
}

TEST(ExtTypeTable, TheEndOfAShortFileAfterDataGivesQuestionRows)
{
    ExtTypeTable table = untouchedTable();
    const ExtTypeReadResult result = readFixture("ext-type-ten-rows.dat", table);
    EXPECT_FALSE(result.stopped);
    // Ten data rows, then the end of the file; rows 10 to 16 are filled with "?" and an empty
    // type, making 17 rows filled.
    EXPECT_EQ(result.rowsFilled, 17);
    EXPECT_EQ(table[0], row("BMP", ""));
    EXPECT_EQ(table[9], row("TXT", "TEXT"));
    for (int r = 10; r < kExtTypeRows; ++r)
        EXPECT_EQ(table[r], row("?", "")) << "row " << r;
}

TEST(ExtTypeTable, OddLinesFollowTheTestCharacterRule)
{
    ExtTypeTable table = untouchedTable();
    const ExtTypeReadResult result = readFixture("ext-type-odd-lines.dat", table);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.skipped, 3);
    EXPECT_EQ(table[0], row("TXT", "TEXT"));  // small letters are upper-cased
    EXPECT_EQ(table[1], row("?", ""));        // an empty line after a data line is used
    EXPECT_EQ(table[2], row("?", ""));        // a line without "="
    EXPECT_EQ(table[3], row("JPG", "TEXT"));  // a leading blank is a data line
    EXPECT_EQ(table[4], row("A", "B=C"));     // split at the first "="
    EXPECT_EQ(table[5], row("R5", ""));
    EXPECT_EQ(table[16], row("R16", "TEXT")); // the 18th data line is never read
}

TEST(ExtTypeTable, SkippedLinesAreCountedOverTheWholeFile)
{
    // Two data rows each behind 25 comment lines, then a third behind one more
    // comment: the 51st skip comes before the third data line.
    QStringList lines;
    for (const char* data : {"AAA =", "BBB =", "CCC ="}) {
        for (int i = 0; i < 25; ++i)
            lines << QStringLiteral("'comment");
        lines << QString::fromUtf8(data);
    }
    ExtTypeTable table = untouchedTable();
    const ExtTypeReadResult result = readExtTypeLines(lines, table);
    // 25 skips before AAA and 25 before BBB make 50, so the next comment is the 51st and row 2 is
    // never written.
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.rowsFilled, 2);
    EXPECT_EQ(table[0], row("AAA", ""));
    EXPECT_EQ(table[1], row("BBB", ""));
    EXPECT_EQ(table[2], untouchedTable()[2]);
}

TEST(ExtTypeTable, EmptyLinesBeforeAnyDataAreSkipped)
{
    ExtTypeTable table = untouchedTable();
    // Sixty empty lines with no data before them are all skips, so reading stops at the 51st.
    const ExtTypeReadResult result = readExtTypeLines(QStringList(60, QString()), table);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(table, untouchedTable());
}

TEST(ExtTypeTable, BinaryGarbageNeverReadsPastTheTable)
{
    QByteArray bytes;
    // 4096 bytes from a fixed formula, not a real file; the bounds below are all that is required
    // of any input.
    for (int i = 0; i < 4096; ++i)
        bytes.append(static_cast<char>((i * 131 + 7) % 256));
    ExtTypeTable table = untouchedTable();
    const ExtTypeReadResult result = readExtTypeLines(splitLines(textcodec::decodeFile(bytes)), table);
    // No more rows than the table holds, and no more than 51 skips.
    EXPECT_LE(result.rowsFilled, kExtTypeRows);
    EXPECT_LE(result.skipped, 51);
}

// --- Looking an extension up -----------------------------------------------------

struct LookupCase {
    const char* name;
    const char* extension;
    // The answer isTextByExtType is expected to give for extension.
    bool text;
};

class ExtTypeLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ExtTypeLookup, FirstMatchingRowDecides)
{
    // A default table in which only the first five rows are set.
    ExtTypeTable table;
    table[0] = row("TXT", "TEXT");
    table[1] = row("LOG", "");
    table[2] = row("LOG", "TEXT");    // after a LOG row that is not text: never decides
    table[3] = row("INI", " text ");  // trimmed and upper-cased when compared
    table[4] = row("CSV", "TEXTS");
    // Here LOG is decided by row 1, "txt" matches TXT in any case, " text " counts as TEXT, TEXTS
    // does not, and "TXT " with its blank matches no row.
    EXPECT_EQ(isTextByExtType(QString::fromUtf8(GetParam().extension), table), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    ExtTypeTable, ExtTypeLookup,
    ::testing::Values(LookupCase{"Typed", "TXT", true}, LookupCase{"SmallLetters", "txt", true},
                      LookupCase{"FirstRowWins", "LOG", false}, LookupCase{"TypeWordTrimmed", "INI", true},
                      LookupCase{"OtherTypeWord", "CSV", false}, LookupCase{"Missing", "PNG", false},
                      LookupCase{"BlankKept", "TXT ", false}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });
