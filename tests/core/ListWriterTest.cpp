/*
 * Checks the writer that turns rows back into list text. listLineFromRow writes the path, then the
 * WITH, DELAY, comment and OPTION blocks in that order, leaving out a block whose value is the
 * default. listTextFromTable writes rows 1 to the count, each followed by CRLF. ArrayToFile
 * encodes that text, writes it both to the working copy and to SelectFile.txt, and shows one
 * message naming each file it could not write. The round-trip suites read text through
 * normalizeListText and parseListLine, write it, and read it again to compare tables.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/ListModel.h"
#include "core/CommandVocabulary.h"
#include "core/ListParse.h"
#include "core/ListWriter.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/TextCodec.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

namespace vt {
namespace {

// Used to join the table-form comment lines and to count line ends in the written text.
const QString kCrLf = QStringLiteral("\r\n");

using test::u8;

// Fills slots 1 through kCommandWordCount from the English words, as the parse tests do, and
// leaves slot 0 at its default.
BlockWords englishWords()
{
    CommandWordTable table;
    for (int slot = 1; slot <= kCommandWordCount; ++slot)
        table[static_cast<std::size_t>(slot)] = englishCommandWord(slot);
    return blockWordsOf(table);
}

BlockWords aliasWords()
{
    // The keywords are given in column order, and the one shared end word "デス" is written after
    // every block.
    BlockWords words;
    words.keyword = {u8("ト"), u8("オクレ"), u8("コメント"), u8("ファイルコメント"), u8("オプションコマンド")};
    words.endWord.fill(u8("デス"));
    return words;
}

struct WriteCase {
    const char* name;
    bool aliases;
    // The row given to the writer, in column order: path, companion, delay, comment, option.
    ListEntry row;
    // The exact line expected from the writer, with no line end.
    QString line;
};

// Prints only the case name in failure output.
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class WriterLineTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriterLineTest, WritesTheBlocksInTheirFixedOrder)
{
    const WriteCase& c = GetParam();
    // Each case is written with the word set its aliases flag selects.
    EXPECT_EQ(listLineFromRow(c.row, c.aliases ? aliasWords() : englishWords()), c.line);
}

// Worked examples. Only a delay that trims to "9999" is left out; an empty delay is written as
// "@DELAY= ENDDELAY". A comment beginning with the marker goes into COMMENT, any other comment
// into FILECOMMENT whatever its ending. "<<<<<\r\nHello\r\nWorld" is written as "<<<<<Hello
// <<<<<World".
INSTANTIATE_TEST_SUITE_P(
    Rows, WriterLineTest,
    ::testing::Values(
        WriteCase{"DefaultsGiveThePathOnly", false, {u8("C:\\a.jpg"), {}, u8("9999"), {}, {}}, u8("C:\\a.jpg")},
        WriteCase{"DefaultDelayWithBlanksIsLeftOut", false, {u8("C:\\a.jpg"), {}, u8(" 9999 "), {}, {}},
                  u8("C:\\a.jpg")},
        WriteCase{"EmptyDelayIsWrittenEmpty", false, {u8("C:\\a.jpg"), {}, {}, {}, {}},
                  u8("C:\\a.jpg @DELAY= ENDDELAY")},
        WriteCase{"AllBlocksInOrder", false,
                  {u8("C:\\a.jpg"), u8("C:\\s.wav"), u8("5"), u8("<<<<<\r\nA \r\nB"), u8("PICTURESCROLL")},
                  u8("C:\\a.jpg @WITH=C:\\s.wav ENDWITH @DELAY=5 ENDDELAY @COMMENT=<<<<<A <<<<<B ENDCOMMENT "
                    "@OPTION=PICTURESCROLL ENDOPTION")},
        WriteCase{"CommentOfTwoLinesGetsABlankBeforeTheNextMarker", false,
                  {u8("a.jpg"), {}, u8("9999"), u8("<<<<<\r\nHello\r\nWorld"), {}},
                  u8("a.jpg @COMMENT=<<<<<Hello <<<<<World ENDCOMMENT")},
        WriteCase{"CommentOfOneLine", false, {u8("a.jpg"), {}, u8("9999"), u8("<<<<<\r\nword"), {}},
                  u8("a.jpg @COMMENT=<<<<<word ENDCOMMENT")},
        WriteCase{"CommentWithoutLineBreak", false, {u8("a.jpg"), {}, u8("9999"), u8("<<<<<word"), {}},
                  u8("a.jpg @COMMENT=word ENDCOMMENT")},
        WriteCase{"InlineCommentMentioningATextFileStaysInline", false,
                  {u8("a.jpg"), {}, u8("9999"), u8("<<<<<\r\nSee README.TXT \r\nfor credits"), {}},
                  u8("a.jpg @COMMENT=<<<<<See README.TXT <<<<<for credits ENDCOMMENT")},
        WriteCase{"CommentFileEndingInTxt", false, {u8("a.jpg"), {}, u8("9999"), u8("C:\\n\\a.Txt"), {}},
                  u8("a.jpg @FILECOMMENT=C:\\n\\a.Txt ENDFILECOMMENT")},
        WriteCase{"CommentFileOfAnotherNameIsKept", false, {u8("a.jpg"), {}, u8("9999"), u8("C:\\n\\a.doc"), {}},
                  u8("a.jpg @FILECOMMENT=C:\\n\\a.doc ENDFILECOMMENT")},
        WriteCase{"CommentWithLoneLineFeeds", false, {u8("a.jpg"), {}, u8("9999"), u8("<<<<<\nA\nB"), {}},
                  u8("a.jpg @COMMENT=<<<<<A <<<<<B ENDCOMMENT")},
        WriteCase{"Aliases", true,
                  {u8("C:\\a.jpg"), u8("C:\\デスクトップ\\s.wav"), u8("3"), u8("C:\\c.txt"), u8("画像スクロール")},
                  u8("C:\\a.jpg @ト=C:\\デスクトップ\\s.wav デス @オクレ=3 デス @ファイルコメント=C:\\c.txt デス "
                    "@オプションコマンド=画像スクロール デス")}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(WriterText, WritesRowsOneToTheCountAndNeverPastTheTable)
{
    // Row 0 is filled to show that it is never written, since rows are numbered from 1.
    std::vector<ListEntry> table(3);
    table[0] = {u8("row zero is never written"), {}, u8("9999"), {}, {}};
    table[1] = {u8(" a.jpg"), {}, u8("9999"), {}, {}};
    table[2] = {u8("b.jpg"), {}, u8("2"), {}, {}};
    const BlockWords words = englishWords();
    // Every written line ends with CRLF, including the last. The leading blank of " a.jpg" is
    // dropped.
    EXPECT_EQ(listTextFromTable(table, 2, words), u8("a.jpg\r\nb.jpg @DELAY=2 ENDDELAY\r\n"));
    EXPECT_EQ(listTextFromTable(table, 1, words), u8("a.jpg\r\n"));
    // A count past the last row is cut to the table's size less one. A count of zero or less
    // writes nothing.
    EXPECT_EQ(listTextFromTable(table, 40000, words), listTextFromTable(table, 2, words));
    EXPECT_EQ(listTextFromTable(table, 0, words), QString());
    EXPECT_EQ(listTextFromTable(table, -3, words), QString());
}

TEST(WriterText, ManyCommentLinesAreAllKept)
{
    QString comment = commentMarker();
    for (int i = 1; i <= 25; ++i)
        comment += kCrLf + QStringLiteral("line %1 ").arg(i);
    // Drops the last line's trailing blank, because the reader leaves none after the last line.
    // Without this, the read-back comparison would fail.
    comment.chop(1);
    std::vector<ListEntry> table(2);
    table[1] = {u8("a.jpg"), {}, u8("9999"), comment, {}};
    const QString text = listTextFromTable(table, 1, englishWords());
    // One CRLF means all twenty-five comment lines were written on the entry's single line.
    EXPECT_EQ(text.count(kCrLf), 1);  // one entry, one line
    EXPECT_EQ(text.count(commentMarker()), 25);
    // trimmed removes the final CRLF before the line is parsed back.
    const ParsedListLine back = parseListLine(text.trimmed(), englishWords());
    EXPECT_EQ(back.row[3], comment);
}

// --- writing the files ----------------------------------------------------------

class ArrayToFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As the main window's load does: the data folder and the default aliases.
        PutCommandToArray();
        // Selects the English command words, so the lines written below use WITH, DELAY and the
        // other English keywords.
        SetCommandWords(QStringLiteral("EG"));
        SharedState& s = shared();
        // The working copy lives in the data folder, next to the SelectFile.txt that selection
        // reads.
        s.TempListFile = s.DataDir + QStringLiteral("\\TempList.Lst");
        // Three slots: row 0 is unused, row 1 has a companion and the default delay, and row 2 has
        // a delay and an inline comment.
        listModel().FileData = std::vector<ListEntry>(3);
        listModel().FileData[1] = {u8("C:\\a.jpg"), u8("C:\\s.wav"), u8("9999"), {}, {}};
        listModel().FileData[2] = {u8("C:\\b.jpg"), {}, u8("4"), u8("<<<<<\r\nこんにちは"), {}};
    }

    // Reads through the environment, which maps list paths to files the test can reach.
    QByteArray working() const { return env.readBytes(shared().TempListFile); }
    QByteArray selection() const { return env.readBytes(shared().DataDir + QStringLiteral("\\SelectFile.txt")); }

    // Supplies the clock, the record of shown messages, and the file reads and writes used below.
    test::TestEnvironment env;
};

TEST_F(ArrayToFileTest, WritesTheSameTextToTheWorkingCopyAndTheSelectionList)
{
    listModel().setItemCount(2);
    const std::int64_t before = env.clock.now;
    // The count is not passed in: ArrayToFile takes it from the model's item count.
    ArrayToFile(listModel(), shared().TempListFile);
    // The file text is the table text, whose last line already ends with CRLF, followed by one
    // more CRLF.
    const QByteArray expected = textcodec::encodeFile(
        u8("C:\\a.jpg @WITH=C:\\s.wav ENDWITH\r\nC:\\b.jpg @DELAY=4 ENDDELAY @COMMENT=<<<<<こんにちは ENDCOMMENT\r\n\r\n"));
    EXPECT_EQ(working(), expected);
    EXPECT_EQ(selection(), expected);
    // The call also advances the environment clock by at least 100.
    EXPECT_GE(env.clock.now - before, 100);
}

TEST_F(ArrayToFileTest, CountComesFromTheListModel)
{
    listModel().setItemCount(1);
    ArrayToFile(listModel(), shared().TempListFile);
    // A count of one writes only row 1, plus the extra CRLF.
    EXPECT_EQ(working(), QByteArray("C:\\a.jpg @WITH=C:\\s.wav ENDWITH\r\n\r\n"));

    // A total past the table writes the rows the table has.
    listModel().setItemCount(70000);
    ArrayToFile(listModel(), shared().TempListFile);
    EXPECT_TRUE(working().startsWith("C:\\a.jpg @WITH"));
    EXPECT_TRUE(working().contains("C:\\b.jpg"));
}

TEST_F(ArrayToFileTest, ZeroTotalWritesAnEmptyText)
{
    listModel().setItemCount(0);
    ArrayToFile(listModel(), shared().TempListFile);
    // With no rows, both files hold just the extra CRLF.
    EXPECT_EQ(working(), QByteArray("\r\n"));
    EXPECT_EQ(selection(), QByteArray("\r\n"));
}

TEST_F(ArrayToFileTest, UsesTheAliasesInForce)
{
    // After switching to "JP", the lines are written with the alias words, so the companion block
    // becomes "@ト=... デス".
    SetCommandWords(QStringLiteral("JP"));
    listModel().setItemCount(1);
    ArrayToFile(listModel(), shared().TempListFile);
    EXPECT_EQ(textcodec::decodeFile(working()), u8("C:\\a.jpg @ト=C:\\s.wav デス\r\n\r\n"));
}

TEST_F(ArrayToFileTest, AFileThatCannotBeWrittenIsNamedAndKeepsItsOldText)
{
    SharedState& s = shared();
    const QString selectFile = s.DataDir + QStringLiteral("\\SelectFile.txt");
    env.writeBytes(s.TempListFile, "old working copy\r\n");
    env.writeBytes(selectFile, "old selection list\r\n");
    listModel().setItemCount(2);
    {
        // While this guard is alive, the environment fails every write.
        const test::ScopedFullDisk full;
        ArrayToFile(listModel(), shared().TempListFile);
    }
    // A failed write leaves each file with its earlier bytes.
    EXPECT_EQ(working(), QByteArray("old working copy\r\n"));
    EXPECT_EQ(selection(), QByteArray("old selection list\r\n"));
    // One message lists both paths, the working copy first, joined with CRLF.
    EXPECT_EQ(env.messages.shown, QStringList{writeFailedMessage(s.TempListFile + kCrLf + selectFile)});
    EXPECT_TRUE(env.messages.shown.value(0).contains(u8("書き込めませんでした")));

    // Only the working copy fails: a folder stands where it should be. The
    // selection list takes the text, and the message names the working copy alone.
    env.messages.shown.clear();
    QFile::remove(env.host(s.TempListFile));
    // A folder at the working copy's path makes only that one write fail.
    QDir().mkpath(env.host(s.TempListFile));
    ArrayToFile(listModel(), shared().TempListFile);
    EXPECT_EQ(env.messages.shown, QStringList{writeFailedMessage(s.TempListFile)});
    EXPECT_TRUE(selection().startsWith("C:\\a.jpg @WITH"));
}

TEST_F(ArrayToFileTest, NoMessageForAnyCommentColumn)
{
    // Puts a path without the marker in the comment column, which the writer turns into a
    // FILECOMMENT block without showing any message.
    listModel().FileData[1][3] = u8("C:\\notes\\a.doc");
    listModel().setItemCount(2);
    ArrayToFile(listModel(), shared().TempListFile);
    EXPECT_TRUE(env.messages.shown.isEmpty());
    EXPECT_TRUE(working().contains("@FILECOMMENT=C:\\notes\\a.doc ENDFILECOMMENT"));
}

} // namespace
} // namespace vt

namespace vt {
namespace {

// The writer on what the reader's passes produced: reading the written text gives the
// same table. Each fixture is an input on which this once failed.
class PureRoundTrip : public ::testing::TestWithParam<const char*> {};

// Follows the reader's passes: an empty row 0 so the entries start at 1, the normalise pass,
// remark lines skipped, then one parsed row for each remaining line.
std::vector<ListEntry> readTable(const QString& text, const BlockWords& words)
{
    std::vector<ListEntry> table(1);
    for (const QString& line : normalizeListText(text).lines) {
        if (!isListCommentLine(line))
            table.push_back(parseListLine(line, words).row);
    }
    return table;
}

TEST_P(PureRoundTrip, WrittenTextReadsBackAsTheSameTable)
{
    const BlockWords words = englishWords();
    const QByteArray bytes = test::fixture(QString::fromLatin1(GetParam()));
    ASSERT_FALSE(bytes.isEmpty());
    const std::vector<ListEntry> table = readTable(textcodec::decodeFile(bytes), words);
    // Passes the table size less one as the count, because row 0 is the placeholder.
    const QString written = listTextFromTable(table, static_cast<qsizetype>(table.size()) - 1, words);
    // The table read back from the written text must equal the table read from the fixture, row 0
    // included.
    EXPECT_EQ(readTable(written, words), table);
}

// The name generator turns each file name into a test name by dropping everything from the first
// dot, removing each hyphen and capitalising the letter after it, so "comment-without-marker.lst"
// becomes "CommentWithoutMarker".
INSTANTIATE_TEST_SUITE_P(Found, PureRoundTrip,
                         ::testing::Values("comment-without-marker.lst", "nul-inside-entry.lst",
                                           "entry-without-file.lst"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char* c = info.param; *c && *c != '.'; ++c) {
                                 if (*c == '-') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                                 upper = false;
                             }
                             return name;
                         });

} // namespace
} // namespace vt

namespace vt {
namespace {

// A companion that holds its own end word ("w`v ENDWITH") cannot be written
// unambiguously in the list format; written once more, the table it reads back as
// stays as it is.
TEST(PureRoundTripLimit, AValueHoldingAnEndWordSettlesAfterOneWrite)
{
    const BlockWords words = englishWords();
    const std::vector<ListEntry> first =
        readTable(textcodec::decodeFile(test::fixture(QStringLiteral("value-holding-end-word.lst"))), words);
    // The placeholder plus the fixture's single entry.
    ASSERT_EQ(first.size(), 2u);
    const std::vector<ListEntry> second = readTable(listTextFromTable(first, 1, words), words);
    // The first write may change the table. After that, writing and reading again must give the
    // same table.
    EXPECT_EQ(readTable(listTextFromTable(second, 1, words), words), second);
}

} // namespace
} // namespace vt
