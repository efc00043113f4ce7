/*
 * Exercises the reader that turns one list line into five columns (path, companion, delay,
 * comment, option), plus the helpers around it: the end-word search, remark-line and language
 * tests, the two forms of an inline comment, the normalise pass, and the tally of lines that lack
 * end words. A block is an "@keyword=" opener closed by its end word, with the words taken from
 * the English command table or from a table of aliases. Each parameterised line goes through both
 * parseListLine and ListLineParser::parseInto over a row that already holds other values, and both
 * paths must give the same row and marks.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/CommandVocabulary.h"
#include "core/ListParse.h"
#include "support/QtPrinters.h"
#include "support/TestText.h"

namespace vt {
namespace {

// Used by the round-trip test to build and check the table form of a comment.
const QString kCrLf = QStringLiteral("\r\n");

// Fills slots 1 through kCommandWordCount from the English command words and leaves slot 0 at its
// default, because the table is indexed from 1.
BlockWords englishWords()
{
    CommandWordTable table;
    for (int slot = 1; slot <= kCommandWordCount; ++slot)
        table[static_cast<std::size_t>(slot)] = englishCommandWord(slot);
    return blockWordsOf(table);
}

// The default alias table: the five end words share "デス".
BlockWords aliasWords()
{
    // The keywords are given in column order: companion, delay, comment, file comment, option. The
    // AliasBlocks case checks this by putting ト into the companion column, オクレ into the delay
    // column and オプションコマンド into the option column.
    BlockWords words;
    words.keyword = {QStringLiteral("ト"), QStringLiteral("オクレ"), QStringLiteral("コメント"),
                     QStringLiteral("ファイルコメント"), QStringLiteral("オプションコマンド")};
    // Because every end word is the same "デス", the desktop-folder cases check that the "デス" at the
    // start of "デスクトップ" is not taken as the end of a value.
    words.endWord.fill(QStringLiteral("デス"));
    return words;
}

// Builds the row expected for a line with no blocks: empty companion, delay "9999", no comment and
// empty option.
ListEntry row(const char* path, const char* with = "", const char* delay = "9999", const QString& comment = {},
              const char* option = "")
{
    return {QString::fromUtf8(path), QString::fromUtf8(with), QString::fromUtf8(delay), comment,
            QString::fromUtf8(option)};
}

using test::u8;

// --- line parse ----------------------------------------------------------------

struct ParseCase {
    // Becomes the test-name suffix through the name generator below, so it must be unique and
    // usable as an identifier.
    const char* name;
    // True selects aliasWords, false selects englishWords.
    bool aliases;
    QString line;
    ListEntry expected;
    // The expected missingEndWord text, starting with a blank. It is empty when every block on the
    // line is closed.
    QString message;
};

// Prints only the case name, so gtest's failure output names the case instead of dumping its
// QStrings.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LineParseTest, GivesTheRowAndMessage)
{
    const ParseCase& c = GetParam();
    const BlockWords words = c.aliases ? aliasWords() : englishWords();
    // This is the one-shot path. Its row, message and marks are the reference that parseInto must
    // match.
    const ParsedListLine parsed = parseListLine(c.line, words);
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(parsed.row[static_cast<std::size_t>(column)], c.expected[static_cast<std::size_t>(column)])
            << "column " << column;
    EXPECT_EQ(parsed.missingEndWord, c.message);

    // Read into a row that holds an earlier entry in every column (a list read over
    // another), the line gives the same row, empty and null columns alike, and a copy
    // of the earlier entry's text kept elsewhere stays as it was.
    ListEntry reused = parseListLine(u8("C:\\earlier\\an-entry-with-a-longer-name.jpg @WITH=C:\\earlier\\voice.wav ENDWITH "
                                        "@DELAY=12 ENDDELAY @COMMENT=<<<<<an earlier comment <<<<<of two lines ENDCOMMENT "
                                        "@OPTION=COMMENTSET1 ENDOPTION"),
                                     englishWords())
                           .row;
    // A full copy of the earlier row, taken before parseInto overwrites it.
    const ListEntry before = reused;
    // A separate copy of the companion column, so the test can check that writing into the row
    // does not change text shared with this copy.
    const QString keptCompanion = reused[1];
    // parseInto writes into the row it is given and returns only the marks, so every column that
    // the line does not set must still be reset to what a fresh parse gives.
    const ListLineMarks marks = ListLineParser(words).parseInto(c.line, reused);
    for (std::size_t column = 0; column < reused.size(); ++column) {
        EXPECT_EQ(reused[column], parsed.row[column]) << "column " << column;
        // Equal text is not enough here: a column left empty where the fresh parse gives a null
        // string, or the reverse, also fails.
        EXPECT_EQ(reused[column].isNull(), parsed.row[column].isNull()) << "column " << column;
    }
    EXPECT_EQ(marks.missingEndWord, c.message);
    EXPECT_EQ(marks.hasWith, parsed.hasWith);
    EXPECT_EQ(marks.hasComment, parsed.hasComment);
    EXPECT_EQ(keptCompanion, before[1]);
}

// Worked examples from these cases. Three blocks, WITH then DELAY, the second closed: with no
// ENDWITH, the companion and the later DELAY block are both lost and the message names ENDWITH.
// "<<<<<A <<<<<B" is read as the marker, CRLF, "A ", CRLF, "B". "C:\mail@home\a.jpg" cuts the path
// at its "@". With aliases and no whole "デス", the plain search stops inside "デスクトップ", leaving
// "C:\Users\".
INSTANTIATE_TEST_SUITE_P(
    ListLines, LineParseTest,
    ::testing::Values(
        ParseCase{"PathOnly", false, u8("  C:\\a.jpg  "), row("C:\\a.jpg"), {}},
        ParseCase{"AtWithoutEqualsIsAPath", false, u8(" C:\\a@b.jpg "), row("C:\\a@b.jpg"), {}},
        ParseCase{"EqualsWithoutAtIsAPath", false, u8("C:\\a=b.jpg "), row("C:\\a=b.jpg"), {}},
        ParseCase{"AllBlocks", false,
                  u8("C:\\a.jpg @WITH=C:\\s.wav ENDWITH @DELAY=5 ENDDELAY "
                    "@COMMENT=<<<<<A <<<<<B ENDCOMMENT @OPTION=PICTURESCROLL ENDOPTION"),
                  row("C:\\a.jpg", "C:\\s.wav", "5", u8("<<<<<\r\nA \r\nB"), "PICTURESCROLL"), {}},
        ParseCase{"BlocksInAnyOrderAndBlanksAroundValues", false,
                  u8("C:\\a.jpg  @OPTION=  COMMENTSET1   ENDOPTION @DELAY=  7  ENDDELAY"),
                  row("C:\\a.jpg", "", "7", {}, "COMMENTSET1"), {}},
        ParseCase{"UnknownKeywordHidesTheBlocksAfterIt", false,
                  u8("C:\\a.jpg @FOO=x @WITH=C:\\s.wav ENDWITH"), row("C:\\a.jpg"), {}},
        ParseCase{"BlankAfterAtMakesTheBlockUnknown", false, u8("C:\\a.jpg @ WITH=C:\\s.wav ENDWITH"),
                  row("C:\\a.jpg"), {}},
        ParseCase{"BlankBeforeEqualsMakesTheBlockUnknown", false, u8("C:\\a.jpg @WITH =C:\\s.wav ENDWITH"),
                  row("C:\\a.jpg"), {}},
        ParseCase{"MissingEndWordLosesTheRestOfTheLine", false,
                  u8("C:\\a.jpg @WITH=C:\\s.wav @DELAY=5 ENDDELAY"), row("C:\\a.jpg"),
                  u8(" There is no word ENDWITH")},
        ParseCase{"MissingEndWordKeepsTheBlocksBefore", false,
                  u8("C:\\a.jpg @DELAY=5 ENDDELAY @OPTION=PICTURESCROLL"), row("C:\\a.jpg", "", "5"),
                  u8(" There is no word ENDOPTION")},
        ParseCase{"MissingEndWordMessageIsEnglishWithAliases", true, u8("C:\\a.jpg @コメント=<<<<<こんにちは"),
                  row("C:\\a.jpg"), u8(" There is no word ENDCOMMENT")},
        ParseCase{"EndWordInSmallLetters", false, u8("C:\\a.jpg @WITH=C:\\s.wav endwith"),
                  row("C:\\a.jpg", "C:\\s.wav"), {}},
        ParseCase{"EndWordInMixedCaseIsNotFound", false, u8("C:\\a.jpg @WITH=C:\\s.wav EndWith"),
                  row("C:\\a.jpg"), u8(" There is no word ENDWITH")},
        ParseCase{"KeywordInSmallLetters", false, u8("C:\\a.jpg @with=C:\\s.wav endwith"),
                  row("C:\\a.jpg", "C:\\s.wav"), {}},
        ParseCase{"AtInTheMainPathLosesTheBlocks", false, u8("C:\\mail@home\\a.jpg @WITH=C:\\s.wav ENDWITH"),
                  row("C:\\mail"), {}},
        ParseCase{"AtInsideACommentIsHarmless", false,
                  u8("C:\\a.jpg @COMMENT=<<<<<write to a@b.example ENDCOMMENT @DELAY=3 ENDDELAY"),
                  row("C:\\a.jpg", "", "3", u8("<<<<<\r\nwrite to a@b.example")), {}},
        ParseCase{"RepeatedBlockKeepsTheLastValue", false,
                  u8("C:\\a.jpg @DELAY=2 ENDDELAY @DELAY=8 ENDDELAY"), row("C:\\a.jpg", "", "8"), {}},
        ParseCase{"LaterCommentOrFileCommentWins", false,
                  u8("C:\\a.jpg @COMMENT=<<<<<hi ENDCOMMENT @FILECOMMENT=C:\\c.txt ENDFILECOMMENT"),
                  row("C:\\a.jpg", "", "9999", u8("C:\\c.txt")), {}},
        ParseCase{"CommentEndsAtItsEndWord", false,
                  u8("C:\\a.jpg @COMMENT=<<<<<say endcomment now ENDCOMMENT"),
                  row("C:\\a.jpg", "", "9999", u8("<<<<<\r\nsay")), {}},
        ParseCase{"EndWordOfAnotherBlockInAValueIsPassedOver", false,
                  u8("C:\\a.jpg @WITH=C:\\s.wav ENDWITH @COMMENT=<<<<<say endwith now ENDCOMMENT"),
                  row("C:\\a.jpg", "C:\\s.wav", "9999", u8("<<<<<\r\nsay endwith now")), {}},
        ParseCase{"EmptyDelay", false, u8("C:\\a.jpg @DELAY= ENDDELAY"), row("C:\\a.jpg", "", ""), {}},
        ParseCase{"EndWordWithoutBlankBefore", false, u8("C:\\a.jpg @DELAY=5ENDDELAY"),
                  row("C:\\a.jpg", "", "5"), {}},
        ParseCase{"CommentWithoutMarker", false, u8("C:\\a.jpg @COMMENT=hello ENDCOMMENT"),
                  row("C:\\a.jpg", "", "9999", u8("<<<<<hello")), {}},
        ParseCase{"FileCommentOfAnyName", false, u8("C:\\a.jpg @FILECOMMENT=C:\\notes.doc ENDFILECOMMENT"),
                  row("C:\\a.jpg", "", "9999", u8("C:\\notes.doc")), {}},
        ParseCase{"AliasBlocks", true, u8("C:\\a.jpg @ト=C:\\s.wav デス @オクレ=5 デス @オプションコマンド=画像スクロール デス"),
                  row("C:\\a.jpg", "C:\\s.wav", "5", {}, "画像スクロール"), {}},
        ParseCase{"EnglishKeywordUnknownWithAliases", true, u8("C:\\a.jpg @WITH=C:\\s.wav ENDWITH"),
                  row("C:\\a.jpg"), {}},
        ParseCase{"DesktopFolderCompanionIsNotCut", true,
                  u8("C:\\a.jpg @ト=C:\\Users\\me\\デスクトップ\\s.wav デス"),
                  row("C:\\a.jpg", "C:\\Users\\me\\デスクトップ\\s.wav"), {}},
        ParseCase{"DesktopFolderCompanionBeforeAnotherBlock", true,
                  u8("C:\\デスクトップ\\a.jpg @ト=C:\\デスクトップ\\s.wav デス @コメント=<<<<<デスク デス"),
                  row("C:\\デスクトップ\\a.jpg", "C:\\デスクトップ\\s.wav", "9999", u8("<<<<<\r\nデスク")), {}},
        ParseCase{"DesktopFolderWithoutAnyWholeEndWordFallsBackToThePlainSearch", true,
                  u8("C:\\a.jpg @ト=C:\\Users\\デスクトップ\\s.wav"), row("C:\\a.jpg", "C:\\Users\\"), {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// FILECOMMENT sets hasComment just as COMMENT does, since both fill the comment column. Only a
// WITH block sets hasWith.
TEST(LineParse, TellsWhichBlocksTheLineHolds)
{
    const BlockWords words = englishWords();
    const ParsedListLine with = parseListLine(u8("a.jpg @WITH=s.wav ENDWITH"), words);
    EXPECT_TRUE(with.hasWith);
    EXPECT_FALSE(with.hasComment);
    const ParsedListLine fileComment = parseListLine(u8("a.jpg @FILECOMMENT=c.txt ENDFILECOMMENT"), words);
    EXPECT_FALSE(fileComment.hasWith);
    EXPECT_TRUE(fileComment.hasComment);
    const ParsedListLine plain = parseListLine(u8("a.jpg"), words);
    EXPECT_FALSE(plain.hasWith);
    EXPECT_FALSE(plain.hasComment);
}

// findEndWord takes the text, the end word and the index to search from, here the "=" at index 5.
// It returns the index where the end word starts.
TEST(LineParse, EarliestWholeEndWordWinsOverSmallLetters)
{
    // A whole end word in capitals before one in small letters ends the value there.
    EXPECT_EQ(findEndWord(u8("@WITH=a ENDWITH @X=endwith"), u8("ENDWITH"), 5), 8);
    // Without a whole word the plain search takes small letters first.
    EXPECT_EQ(findEndWord(u8("@WITH=aENDWITHbendwithc"), u8("ENDWITH"), 5), 15);
    // With no end word in any case, the result is -1. The parser then reports the block as missing
    // its end word.
    EXPECT_EQ(findEndWord(u8("@WITH=a"), u8("ENDWITH"), 5), -1);
}

// --- comment lines, language ---------------------------------------------------------

TEST(ListText, CommentLineStartsWithAnApostropheAfterBlanks)
{
    // Only spaces count as leading blanks: a tab before the apostrophe, an apostrophe inside a
    // path, and a null string all give false.
    EXPECT_TRUE(isListCommentLine(u8("' remark")));
    EXPECT_TRUE(isListCommentLine(u8("   'remark")));
    EXPECT_FALSE(isListCommentLine(u8("C:\\it's.jpg")));
    EXPECT_FALSE(isListCommentLine(u8("\t' tab is no blank")));
    EXPECT_FALSE(isListCommentLine(QString()));
}

TEST(ListText, LanguageFollowsUpperCaseEnglishKeywords)
{
    // Each case pairs a list text with the language code that listLanguageFor should return.
    struct Case {
        const char* text;
        const char* language;
    };
    // Any upper-case English "@KEYWORD" gives "EG". This holds even without "=" and inside a
    // remark. Small-letter keywords, alias keywords, or no block at all give "JP".
    const Case cases[] = {
        {"a.jpg @WITH=s.wav ENDWITH", "EG"},
        {"a.jpg @DELAY=5 ENDDELAY", "EG"},
        {"a.jpg @COMMENT=<<<<<x ENDCOMMENT", "EG"},
        {"a.jpg @FILECOMMENT=x.txt ENDFILECOMMENT", "EG"},
        {"a.jpg @OPTION=STOPSOUND ENDOPTION", "EG"},
        {"' @OPTION in a remark counts too", "EG"},
        {"a.jpg @with=s.wav endwith", "JP"},
        {"a.jpg @ト=s.wav デス", "JP"},
        {"a.jpg", "JP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listLanguageFor(u8(c.text)), u8(c.language)) << c.text;
}

// --- comment conversion ------------------------------------------------------------

TEST(InlineComment, FileFormToTableForm)
{
    struct Case {
        const char* file;
        QString table;
    };
    const Case cases[] = {
        {"<<<<<A <<<<<B", u8("<<<<<\r\nA \r\nB")},
        {"<<<<<one", u8("<<<<<\r\none")},
        {"hello", u8("<<<<<hello")},
        {"X<<<<<A", u8("<<<<<X\r\nA")},
        {"<<<<<A <<<<< <<<<<B", u8("<<<<<\r\nA \r\n \r\nB")},
        {"", u8("<<<<<")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commentValueToTable(u8(c.file)), c.table) << c.file;
}

// Going back, each table line loses its leading blanks and gets its own marker, with one blank
// before the next marker. A blank already at the end of a line is not doubled, and the last line
// keeps its trailing blank. A lone LF or CR also breaks a line, an empty line becomes "<<<<< ",
// and the bare marker gives an empty value.
TEST(InlineComment, TableFormToFileFormStaysOnOneLine)
{
    struct Case {
        QString table;
        const char* file;
    };
    const Case cases[] = {
        {u8("<<<<<\r\nHello\r\nWorld"), "<<<<<Hello <<<<<World"},
        // As the reader gives it back: the blank is not doubled.
        {u8("<<<<<\r\nHello \r\nWorld"), "<<<<<Hello <<<<<World"},
        {u8("<<<<<\r\nA\r\nB\r\nC"), "<<<<<A <<<<<B <<<<<C"},
        {u8("<<<<<\r\nword"), "<<<<<word"},
        // Read from a value without a marker: it goes back without one.
        {u8("<<<<<word"), "word"},
        {u8("<<<<<X\r\nA"), "X <<<<<A"},
        {u8("<<<<<\r\n  padded  \r\nlast "), "<<<<<padded <<<<<last "},
        {u8("<<<<<\r\nA\r\n\r\nB"), "<<<<<A <<<<< <<<<<B"},
        {u8("<<<<<\nA\nB"), "<<<<<A <<<<<B"},
        {u8("<<<<<\rA\r\nB"), "<<<<<A <<<<<B"},
        {u8("<<<<<"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commentTableToFile(c.table), u8(c.file)) << c.file;
}

// Read back, every line but the last keeps the blank before the next marker; the
// table read back is written as the same text again.
TEST(InlineComment, AnyNumberOfLinesSurvivesARoundTrip)
{
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << QStringLiteral("line %1").arg(i);
    // The table form: the marker, CRLF, then thirty lines joined by CRLF, with no blank at any
    // line end.
    const QString table = commentMarker() + kCrLf + lines.join(kCrLf);
    const QString file = commentTableToFile(table);
    // The file form has to fit on one list line, so it may hold neither CR nor LF.
    EXPECT_FALSE(file.contains(u'\r'));
    EXPECT_FALSE(file.contains(u'\n'));
    const QString back = commentValueToTable(file);
    EXPECT_EQ(back, commentMarker() + kCrLf + lines.join(QStringLiteral(" \r\n")));
    // Writing the read-back table gives the same file text, so the text no longer changes after
    // one round.
    EXPECT_EQ(commentTableToFile(back), file);
}

// --- the normalise pass ---------------------------------------------------------

TEST(Normalise, KeepsStrippedLinesAndDropsEmptyOnes)
{
    // keptListLine strips blanks at both ends and returns the rest.
    EXPECT_EQ(keptListLine(u8("  a.jpg  ")), u8("a.jpg"));
    // A leading NUL and a trailing CR are stripped as well.
    EXPECT_EQ(keptListLine(QString(QChar(0)) + u8("a.jpg\r")), u8("a.jpg"));
    // An empty line, a line of only blanks and a line of only NULs all give no value, so the
    // normalise pass drops them.
    EXPECT_FALSE(keptListLine(u8("")).has_value());
    EXPECT_FALSE(keptListLine(u8("    ")).has_value());
    EXPECT_FALSE(keptListLine(QString(3, QChar(0))).has_value());
}

TEST(Normalise, JoinsKeptLinesWithoutATrailingLineEnd)
{
    // CRLF, a lone LF and a lone CR each end a line. Remark lines are kept, each kept line is
    // stripped, and the lines are joined with CRLF with no line end after the last.
    const NormalizedList list =
        normalizeListText(u8("\r\n  ' remark\r\n\r\n a.jpg \n\n\rb.jpg @DELAY=1 ENDDELAY  \r\n   \r\n"));
    EXPECT_EQ(list.lines, (QStringList{u8("' remark"), u8("a.jpg"), u8("b.jpg @DELAY=1 ENDDELAY")}));
    EXPECT_EQ(list.text, u8("' remark\r\na.jpg\r\nb.jpg @DELAY=1 ENDDELAY"));
}

TEST(Normalise, PassesEveryKeptLineThroughTheConverter)
{
    QStringList seen;
    // The converter runs once for each kept line, after stripping, so it sees "b.jpg" without its
    // leading blank and never sees the empty line. Its result is what goes into the text.
    const NormalizedList list = normalizeListText(u8("*:\\a.jpg\r\n\r\n b.jpg"), [&seen](const QString& line) {
        seen << line;
        return QString(line).replace(u8("*:"), u8("D:"));
    });
    EXPECT_EQ(seen, (QStringList{u8("*:\\a.jpg"), u8("b.jpg")}));
    EXPECT_EQ(list.text, u8("D:\\a.jpg\r\nb.jpg"));
}

TEST(Normalise, NothingKeptGivesAnEmptyText)
{
    // With only blank and empty lines, the lines list is empty and the text compares equal to an
    // empty QString.
    const NormalizedList list = normalizeListText(u8("  \r\n\r\n   \r\n"));
    EXPECT_TRUE(list.lines.isEmpty());
    EXPECT_EQ(list.text, QString());
}

TEST(ListText, RefusalMessageHasTheCountAfterABlank)
{
    // The first count appears after two blanks, while the second count is written with no blanks.
    EXPECT_EQ(tooManyEntriesMessage(32763),
              u8("選択したファイル数は  32763個です。エディターでファイル数を32763個未満にしてください。"));
}

// A read of many lines without their end words: the first is shown as it is met,
// the rest are counted, the first twenty of them named, in one message.
TEST(MissingEndWords, CountsTheFurtherLinesAndNamesTheFirstTwentyOfThem)
{
    // Before any note, furtherMessage is empty.
    MissingEndWords missing;
    EXPECT_TRUE(missing.furtherMessage().isEmpty());
    // note returns true only for the first line it is told about, which is the one shown as it is
    // met. It returns false for every later line.
    EXPECT_TRUE(missing.note(4, u8(" There is no word ENDCOMMENT")));
    EXPECT_TRUE(missing.furtherMessage().isEmpty());
    for (int entry = 5; entry < 100005; ++entry)
        EXPECT_FALSE(missing.note(entry, u8(" There is no word ENDOPTION")));
    // The count includes the first line: 1 + 100000 = 100001.
    EXPECT_EQ(missing.count(), 100001);
    EXPECT_EQ(missing.firstMessage(), u8(" There is no word ENDCOMMENT"));
    const QStringList lines = missing.furtherMessage().split(QStringLiteral("\r\n"));
    // One heading, twenty named entries (entries 5 to 24), and one line for the rest make 22
    // lines.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.front(), u8("ほかに 100000 行で、ブロックの終了語が見つかりませんでした。"
                                "これらの行は、終了語のないブロックから後を読み込んでいません。"));
    EXPECT_EQ(lines[1], u8("項目 5: ENDOPTION"));
    EXPECT_EQ(lines[20], u8("項目 24: ENDOPTION"));
    // The rest are the 100000 further lines less the 20 named ones: 99980.
    EXPECT_EQ(lines.back(), u8("ほか 99980 行"));
}

} // namespace
} // namespace vt
