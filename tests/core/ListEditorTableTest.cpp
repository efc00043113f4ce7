/*
 * Tests for the list editor's table, driven through the public calls that load rows, render the
 * fixed-width view, write standard and file text, parse it back and edit fields of the current
 * row. Rows come in through takeRowsFromListText or takeRows. row() counts them from 1, while
 * EditCurRow and the view's row numbers count from 0. Round trips write text, parse it with
 * parseEditorText and load the result again, checking that nothing is lost over repeated cycles.
 * Field operations act on the current row through apply, share ClipText as a clipboard and keep a
 * single undo copy.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/CommandVocabulary.h"
#include "core/ListEditorTable.h"
#include "core/ListParse.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "platform/TextCodec.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

namespace vt {
namespace {

using test::u8;

// The separator the writer puts between list lines; used here to join typed lines and to split
// written text back into lines.
const QString kCrLf = QStringLiteral("\r\n");

// Starts from the English words and overwrites each slot that a line of the default command list
// parses into an alias definition; lines that do not parse leave the English word in that slot.
CommandWordTable aliasTable()
{
    CommandWordTable table = englishCommandWordTable();
    for (const QString& line : splitLines(defaultCommandListText())) {
        if (const auto definition = parseAliasLine(line))
            table[static_cast<std::size_t>(definition->slot)] = definition->alias;
    }
    return table;
}

// Picks the block keywords of either the alias table or the English table; the round-trip test
// passes its parameter straight through.
BlockWords wordsFor(bool aliases)
{
    return blockWordsOf(aliases ? aliasTable() : englishCommandWordTable());
}

// Columns in order: main, with, delay, comment, option. The default delay "9999" is what the table
// stores for an unset delay, as the cut-delay case and the blank-delay test show.
ListEntry entry(const char* main, const char* with = "", const char* delay = "9999", const char* comment = "",
                const char* option = "")
{
    return {u8(main), u8(with), u8(delay), u8(comment), u8(option)};
}

std::vector<ListEntry> rowsOf(const ListEditorTable& table)
{
    // EditItem holds one leading element before the rows, so the copy starts at index 1, matching
    // row(1) as the first row.
    return {table.EditItem.begin() + 1, table.EditItem.end()};
}

// The fixture's entries as every write and read gives them back: a comment line
// keeps the blank written before the next marker, and a one-line comment read
// from the marker on gets an empty first line.
std::vector<ListEntry> fixtureRows()
{
    // Column 3 holds either an inline comment starting with the marker or a comment file path, as
    // page3 shows.
    return {
        entry("C:\\Book\\page1.jpg", "C:\\Book\\chime.wav", "5"),
        entry("C:\\Book\\page2.png", "", "9999", "<<<<<\r\nFirst line \r\nSecond line \r\nThird line", "COMMENTSET1"),
        entry("C:\\Book\\page3.bmp", "", "9999", "C:\\Book\\notes.txt"),
        entry("C:\\Book\\a folder whose long name makes this the widest entry of the list\\page4.jpg", "", "12",
              "<<<<<\r\none line", "LISTAUTOSTARTOFF"),
        entry("http://example.org/page5.html"),
    };
}

// The field boxes with one text typed into the box of the target.
EditorFieldTexts typed(EditTarget target, const QString& t)
{
    // Boxes other than the target stay empty.
    EditorFieldTexts fields;
    switch (target) {
    case EditTarget::Main: fields.main = t; break;
    case EditTarget::With: fields.with = t; break;
    case EditTarget::Comment: fields.comment = t; break;
    case EditTarget::CommentFile: fields.commentFile = t; break;
    case EditTarget::Delay: fields.delay = t; break;
    case EditTarget::Option: fields.option = t; break;
    // Targets without a box, such as None and Unselected, leave every box empty.
    default: break;
    }
    return fields;
}

ListEditorTable tableFrom(const QString& text, const BlockWords& words)
{
    EditorParse parse = parseEditorText(text, words);
    ListEditorTable table;
    // Loading through takeRowsFromListText also drops any undo copy, as a later test shows;
    // maxLineLen passes on the widest line the parse saw.
    table.takeRowsFromListText(std::move(parse.rows), parse.maxLineLen);
    return table;
}

// ---- round trips ------------------------------------------------------------------------

class EditorRoundTrip : public ::testing::TestWithParam<bool> {};

// The fixture is always read with English words. The parameter only picks the language that the
// view and the written text use, so the aliases run shows that keywords convert both ways.
TEST_P(EditorRoundTrip, TextTableViewAndStandardTextAgreeInEitherLanguage)
{
    test::TestEnvironment env;
    const BlockWords english = wordsFor(false);
    const BlockWords target = wordsFor(GetParam());
    ListEditorTable table = tableFrom(textcodec::decodeFile(test::fixture(QStringLiteral("editor-every-block.lst"))),
                                      english);
    ASSERT_EQ(table.EditItemCount(), 5);
    // row(2) is the second row; its comment keeps the marker, then CR LF and lines that each carry
    // a trailing blank except the last.
    EXPECT_EQ((*table.row(2))[3], QStringLiteral("<<<<<\r\nFirst line \r\nSecond line \r\nThird line"));

    // The view: every row as wide as the widest, multi-line comments included.
    const QString view = table.renderView(target);
    // Every row, multi-line ones included, is padded to the same stride, CR LF counted, so the
    // view is exactly five strides long.
    EXPECT_EQ(view.size(), 5 * table.rowStride());
    for (int r = 0; r < 5; ++r) {
        const QString rowText = view.mid(table.offsetOfRow(r), table.rowStride());
        // Even the widest row ends in eight blanks before its CR LF, so padding never runs out.
        EXPECT_TRUE(rowText.endsWith(QStringLiteral("        \r\n"))) << r;
        EXPECT_TRUE(rowText.startsWith((*table.row(r + 1))[0])) << r;
    }
    // Row three's column holds a path, and the view shows it under the comment keyword of the
    // target language followed by a blank.
    EXPECT_TRUE(view.contains(u8(" @") + target.keyword[BlockComment] + u8("=C:\\Book\\notes.txt ")))
        << "a comment file shows under the comment keyword";

    // Standard text in the target language reads back as the same table, and a
    // second cycle writes exactly the same text.
    const QString first = table.standardText(target);
    ListEditorTable again = tableFrom(first, target);
    EXPECT_EQ(rowsOf(again), fixtureRows());
    // Rendering the view between the two writes must not change what standardText produces.
    again.renderView(target);
    const QString second = again.standardText(target);
    EXPECT_EQ(second, first);
    EXPECT_EQ(rowsOf(tableFrom(second, target)), fixtureRows());
    // Any message box shown during the cycle would be listed here and fail the test.
    EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.shown.join(u'|').toStdString();
}

// Names the two instances so a failure shows the language rather than a bare index.
INSTANTIATE_TEST_SUITE_P(Languages, EditorRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Aliases" : "English"; });

TEST(EditorTable, CommentsOfManyLinesKeepEveryLineThroughTheFileCycle)
{
    test::TestEnvironment env;
    const BlockWords words = wordsFor(false);
    QStringList lines;
    for (int i = 1; i <= 25; ++i)
        lines << QStringLiteral("line %1").arg(i);
    ListEditorTable table;
    // One row with width 10; EditCurRow 0 makes it the current row for apply.
    table.takeRowsFromListText({entry("a.jpg")}, 10);
    table.EditCurRow = 0;
    // Typed into the comment box: the marker, a blank and the text go in front.
    table.apply(FieldOperation::Add, EditTarget::Comment, typed(EditTarget::Comment, lines.join(kCrLf)));
    for (int cycle = 0; cycle < 3; ++cycle) {
        // The last argument true writes option words in English, as the option-word test shows;
        // false writes the alias words.
        const QString file = table.fileText(words, englishCommandWordTable(), true);
        // Each of the 25 typed lines is written with its own marker, and the count stays 25 on
        // every cycle.
        EXPECT_EQ(file.count(QStringLiteral("<<<<<")), 25) << cycle;
        EditorParse parse = parseEditorText(file, words);
        // takeRows is the update path, which keeps the undo copy, unlike takeRowsFromListText.
        table.takeRows(std::move(parse.rows), parse.maxLineLen);
    }
    // Each line but the last keeps the blank the writer puts before the next marker.
    EXPECT_EQ((*table.row(1))[3], QStringLiteral("<<<<<\r\n") + lines.join(QStringLiteral(" \r\n")));
}

// name labels the test instance, column is the value of comment column 3, and line is the standard
// line expected for it.
struct CommentFormCase {
    const char* name;
    const char* column;
    const char* line;
};

// Lets gtest print a case by its name instead of dumping the raw struct.
void PrintTo(const CommentFormCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommentFormTest : public ::testing::TestWithParam<CommentFormCase> {};

TEST_P(CommentFormTest, ColumnThreeIsWrittenWhole)
{
    test::TestEnvironment env;
    const CommentFormCase& c = GetParam();
    // The row has no companion and an unset delay, so only the main path and the comment block are
    // written.
    EXPECT_EQ(standardLineOf(entry("a.jpg", "", "9999", c.column), wordsFor(false)), u8(c.line));
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

// Each line of an inline comment gets its own marker, whether the lines are split by CR LF or by a
// lone LF. Text glued to the marker stays glued. A marker followed by ".txt" stays an inline
// comment, while a column without a marker becomes a comment file whatever its extension.
INSTANTIATE_TEST_SUITE_P(
    Columns, CommentFormTest,
    ::testing::Values(
        CommentFormCase{"MemoryFormOfTwoLines", "<<<<<\r\nA\r\nB", "a.jpg @COMMENT=<<<<<A <<<<<B ENDCOMMENT"},
        CommentFormCase{"TypedTwoLines", "<<<<< A\r\nB", "a.jpg @COMMENT=<<<<< A <<<<<B ENDCOMMENT"},
        CommentFormCase{"OneLineGluedToTheMarker", "<<<<<abc", "a.jpg @COMMENT=<<<<<abc ENDCOMMENT"},
        CommentFormCase{"LoneLineFeedsSeparateLines", "<<<<<\nA\nB", "a.jpg @COMMENT=<<<<<A <<<<<B ENDCOMMENT"},
        CommentFormCase{"MarkerAndTxtIsInline", "<<<<<see notes.txt", "a.jpg @COMMENT=<<<<<see notes.txt ENDCOMMENT"},
        CommentFormCase{"TxtPathIsACommentFile", "C:\\n.TXT", "a.jpg @FILECOMMENT=C:\\n.TXT ENDFILECOMMENT"},
        CommentFormCase{"OtherPathIsKeptAsACommentFile", "C:\\notes.doc",
                        "a.jpg @FILECOMMENT=C:\\notes.doc ENDFILECOMMENT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorTable, AWidenedRowIsNeverDroppedAndTheNextViewTakesItsWidth)
{
    test::TestEnvironment env;
    const BlockWords words = wordsFor(false);
    // Three short rows; the view rendered next fixes the narrow stride to compare against.
    ListEditorTable table = tableFrom(QStringLiteral("C:\\a.jpg\r\nC:\\b.jpg\r\nC:\\c.jpg"), words);
    table.renderView(words);
    const int narrow = table.rowStride();
    // EditCurRow 1 is the second row, b.jpg, whose main path is replaced by one far wider than the
    // view.
    table.EditCurRow = 1;
    const QString longPath = QStringLiteral("C:\\") + QString(80, u'x') + QStringLiteral(".jpg");
    table.apply(FieldOperation::Add, EditTarget::Main, typed(EditTarget::Main, longPath));

    const QStringList lines = table.standardText(words).split(kCrLf);
    // Three rows plus the empty piece after the final CR LF; the long row is kept whole and the
    // following row survives.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], longPath);
    // Compared trimmed, so blanks around the path do not count.
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("C:\\c.jpg"));
    EXPECT_TRUE(env.messages.shown.isEmpty());

    const QString view = table.renderView(words);
    // The next render widens the stride to fit the long row, and rowAtOffset still finds c.jpg in
    // row 2, counted from 0.
    EXPECT_GT(table.rowStride(), narrow);
    EXPECT_EQ(view.size(), 3 * table.rowStride());
    EXPECT_EQ(table.rowAtOffset(view.indexOf(QStringLiteral("c.jpg"))), 2);
}

TEST(EditorTable, AStoppedReadOfTheScratchFileGivesNoRows)
{
    test::TestEnvironment env;
    // The scratch file lives in the data directory, which must exist before it is written.
    QDir().mkpath(env.host(shared().DataDir));
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("C:\\Book\\page%1.jpg").arg(i);
    // 3000 lines, so the read runs long enough for the clock pumps to let a stop arrive mid-read.
    WriteTextFile(lines.join(kCrLf), editorScratchPath());
    const std::optional<EditorParse> whole = readEditorScratchFile(wordsFor(false), userStop());
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->rows.size(), 3000u);

    // A stop says nothing of the list's length: no rows rather than too few.
    env.clock.atPump[env.clock.pumps + 2] = [] { userStop().request(); };
    EXPECT_EQ(readEditorScratchFile(wordsFor(false), userStop()), std::nullopt);
}

// ---- the row under the caret ---------------------------------------------------------------

TEST(EditorTable, TheCaretFindsItsRowAcrossRowsOfDifferentWidthsAndLines)
{
    const BlockWords words = wordsFor(false);
    ListEditorTable table;
    // Rows differ in width, and the second spans five lines. maxLineLen is 0 here, so the width
    // comes from rendering.
    table.takeRowsFromListText({entry("C:\\short.jpg"), entry("C:\\p.jpg", "", "9999", "<<<<<\r\nA\r\nB\r\nC\r\nD"),
                                entry("C:\\a much longer name than the others.jpg", "C:\\s.wav", "3"),
                                entry("C:\\last.jpg")},
                               0);
    const QString view = table.renderView(words);
    const int stride = table.rowStride();
    ASSERT_EQ(view.size(), 4 * stride);
    for (int r = 0; r < 4; ++r) {
        // The first, second and last character of each row all map back to that row.
        for (qsizetype offset : {qsizetype(r) * stride, qsizetype(r) * stride + 1, qsizetype(r + 1) * stride - 1})
            EXPECT_EQ(table.rowAtOffset(offset), r) << "offset " << offset;
        EXPECT_TRUE(view.mid(table.offsetOfRow(r)).startsWith(QStringLiteral("C:\\"))) << r;
    }
    // Past the last row (the empty line after the final CR LF) lies the last row.
    EXPECT_EQ(table.rowAtOffset(view.size()), 3);
    EXPECT_EQ(table.rowAtOffset(view.size() + 500), 3);

    table.EditCurRow = 0;
    // A step lands one character into the neighbouring row; with a stride of 60, stepping down
    // from row 0 gives offset 61. No row above the first or below the last gives nullopt.
    EXPECT_EQ(table.caretForStep(+1), stride + 1);
    EXPECT_EQ(table.caretForStep(-1), std::nullopt);
    table.EditCurRow = 3;
    EXPECT_EQ(table.caretForStep(+1), std::nullopt);
    EXPECT_EQ(table.caretForStep(-1), 2 * stride + 1);

    ListEditorTable empty;
    // An empty table renders nothing, maps any offset to row 0 and has no current row.
    EXPECT_EQ(empty.renderView(words), QString());
    EXPECT_EQ(empty.rowAtOffset(1), 0);
    EXPECT_EQ(empty.currentRow(), nullptr);
}

TEST(EditorTable, TheLastRowsBlankDelayIsUnsetWhenTheViewIsRendered)
{
    const BlockWords words = wordsFor(false);
    ListEditorTable table;
    // The first row's delay is empty; the last row's delay is a single blank.
    table.takeRowsFromListText({entry("a.jpg", "", ""), entry("b.jpg", "", " ")}, 0);
    const QString view = table.renderView(words);
    // An empty delay on a row that is not last is written as an empty DELAY block.
    EXPECT_TRUE(view.startsWith(QStringLiteral("a.jpg @DELAY= ENDDELAY ")));
    // Rendering turns the last row's blank delay into the unset 9999, so that row shows no delay
    // block.
    EXPECT_EQ((*table.row(2))[2], QStringLiteral("9999"));
    EXPECT_EQ(view.mid(table.rowStride()).trimmed(), QStringLiteral("b.jpg"));
}

// ---- parsing -------------------------------------------------------------------------------

struct ParseCase {
    // name labels the case; rows and maxLineLen are the expected parse results; messages holds the
    // expected missing-end-word texts, first one checked.
    const char* name;
    const char* text;
    bool aliases;
    std::vector<ListEntry> rows;
    int maxLineLen;
    QStringList messages;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditorParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(EditorParseTest, ReadsRowsWidthAndMissingEndWords)
{
    const ParseCase& c = GetParam();
    const EditorParse parse = parseEditorText(u8(c.text), wordsFor(c.aliases));
    EXPECT_EQ(parse.rows, c.rows);
    EXPECT_EQ(parse.maxLineLen, c.maxLineLen);
    EXPECT_EQ(parse.missingEndWords.count(), c.messages.size());
    // QStringList::value(0) gives an empty string when no message is expected, which firstMessage
    // must then match.
    EXPECT_EQ(parse.missingEndWords.firstMessage(), c.messages.value(0));
}

// maxLineLen is the longest line's length even when that line gives no row: "   ' indented
// comment" is 21 characters. A mixed-case end word is not found, so the delay is dropped and
// reported. A blank before "=" or an "@" without "=" is no keyword and reports nothing. English
// words read with alias words drop the block silently.
INSTANTIATE_TEST_SUITE_P(
    Lines, EditorParseTest,
    ::testing::Values(
        ParseCase{"CommentsAndBlanksOnly", "' one\r\n\r\n   ' indented comment\r\n", false, {}, 21, {}},
        ParseCase{"MainWithAndDelay", "m.jpg @WITH=s.wav ENDWITH @DELAY=5 ENDDELAY", false,
                  {entry("m.jpg", "s.wav", "5")}, 43, {}},
        ParseCase{"LowerCaseEndWordIsRead", "m.jpg @DELAY=5 enddelay", false, {entry("m.jpg", "", "5")}, 23, {}},
        ParseCase{"MixedCaseEndWordIsMissing", "m.jpg @DELAY=5 EndDelay", false, {entry("m.jpg")}, 23,
                  {QStringLiteral(" There is no word ENDDELAY")}},
        ParseCase{"BlankBeforeTheEqualsSignIsNoKeyword", "m.jpg @DELAY =5 ENDDELAY", false, {entry("m.jpg")}, 24,
                  {}},
        ParseCase{"AtSignWithoutEqualsIsPartOfTheName", "C:\\a@b.jpg", false, {entry("C:\\a@b.jpg")}, 10, {}},
        ParseCase{"EnglishListReadWithAliases", "m.jpg @WITH=s.wav ENDWITH", true, {entry("m.jpg")}, 25, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- field operations ------------------------------------------------------------------------

struct FieldCase {
    // after is the expected second row, clip the expected ClipText, and finishes the expected
    // result of apply, which also decides whether an undo copy exists.
    const char* name;
    FieldOperation operation;
    EditTarget target;
    EditorFieldTexts fields;
    ListEntry after;
    QString clip;
    bool finishes;
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldOperationTest : public ::testing::TestWithParam<FieldCase> {};

ListEntry startRow()
{
    // Every column is filled, so each case shows exactly which column an operation changed.
    return entry("C:\\m.jpg", "C:\\s.wav", "7", "<<<<<\r\nhello", "STOPSOUND");
}

TEST_P(FieldOperationTest, ActsOnTheCurrentRowOnly)
{
    const FieldCase& c = GetParam();
    ListEditorTable table;
    // The current row is the middle of three, and the checks on row(1) and row(3) show that its
    // neighbours are never touched.
    table.takeRowsFromListText({entry("first.jpg"), startRow(), entry("third.jpg")}, 0);
    table.EditCurRow = 1;
    table.ClipText = QStringLiteral("clip");
    EXPECT_EQ(table.apply(c.operation, c.target, c.fields), c.finishes);
    EXPECT_EQ(*table.row(2), c.after);
    EXPECT_EQ(table.ClipText, c.clip);
    EXPECT_EQ(*table.row(1), entry("first.jpg"));
    EXPECT_EQ(*table.row(3), entry("third.jpg"));
    EXPECT_EQ(table.canUndo(), c.finishes);
}

// Add trims main, delay, comment-file and option text. Add prefixes a comment with the marker and
// a blank unless the text already holds a marker anywhere. Cut leaves the delay as 9999. Copy from
// the comment-file box takes the inline comment and returns false with no undo copy. Paste stores
// the clip text verbatim in any column. An Unselected target still returns true.
INSTANTIATE_TEST_SUITE_P(
    Operations, FieldOperationTest,
    ::testing::Values(
        FieldCase{"AddMainIsTrimmed", FieldOperation::Add, EditTarget::Main, typed(EditTarget::Main, "  C:\\n.jpg "),
                  entry("C:\\n.jpg", "C:\\s.wav", "7", "<<<<<\r\nhello", "STOPSOUND"), "clip", true},
        FieldCase{"AddEmptyDelayStoresEmpty", FieldOperation::Add, EditTarget::Delay, typed(EditTarget::Delay, "  "),
                  entry("C:\\m.jpg", "C:\\s.wav", "", "<<<<<\r\nhello", "STOPSOUND"), "clip", true},
        FieldCase{"AddCommentGetsTheMarker", FieldOperation::Add, EditTarget::Comment, typed(EditTarget::Comment, "abc "),
                  entry("C:\\m.jpg", "C:\\s.wav", "7", "<<<<< abc ", "STOPSOUND"), "clip", true},
        FieldCase{"AddCommentWithAMarkerIsKept", FieldOperation::Add, EditTarget::Comment, typed(EditTarget::Comment, "x<<<<<y"),
                  entry("C:\\m.jpg", "C:\\s.wav", "7", "x<<<<<y", "STOPSOUND"), "clip", true},
        FieldCase{"AddCommentFile", FieldOperation::Add, EditTarget::CommentFile, typed(EditTarget::CommentFile, " C:\\c.txt"),
                  entry("C:\\m.jpg", "C:\\s.wav", "7", "C:\\c.txt", "STOPSOUND"), "clip", true},
        FieldCase{"AddOption", FieldOperation::Add, EditTarget::Option, typed(EditTarget::Option, "TEXTSET2 "),
                  entry("C:\\m.jpg", "C:\\s.wav", "7", "<<<<<\r\nhello", "TEXTSET2"), "clip", true},
        FieldCase{"CutDelayLeavesItUnset", FieldOperation::Cut, EditTarget::Delay, {},
                  entry("C:\\m.jpg", "C:\\s.wav", "9999", "<<<<<\r\nhello", "STOPSOUND"), "7", true},
        FieldCase{"CutCompanion", FieldOperation::Cut, EditTarget::With, {},
                  entry("C:\\m.jpg", "", "7", "<<<<<\r\nhello", "STOPSOUND"), "C:\\s.wav", true},
        FieldCase{"CopyCommentFileTakesTheInlineComment", FieldOperation::Copy, EditTarget::CommentFile, {},
                  startRow(), "<<<<<\r\nhello", false},
        FieldCase{"PasteIntoCommentAddsNoMarker", FieldOperation::Paste, EditTarget::Comment, {},
                  entry("C:\\m.jpg", "C:\\s.wav", "7", "clip", "STOPSOUND"), "clip", true},
        FieldCase{"PasteIntoDelayStoresAnyText", FieldOperation::Paste, EditTarget::Delay, {},
                  entry("C:\\m.jpg", "C:\\s.wav", "clip", "<<<<<\r\nhello", "STOPSOUND"), "clip", true},
        FieldCase{"NoTargetChosenDoesNothing", FieldOperation::Add, EditTarget::None, typed(EditTarget::Main, "x"), startRow(),
                  "clip", false},
        FieldCase{"NoOptionSelectedStillFinishes", FieldOperation::Cut, EditTarget::Unselected, {}, startRow(),
                  "clip", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorTable, OperationsOnARowOutsideTheTableChangeNoCell)
{
    ListEditorTable table;
    table.takeRowsFromListText({entry("a.jpg")}, 0);
    // Row 5 does not exist. Paste still reports success but changes no cell, and Copy reports
    // false and leaves the clipboard alone.
    table.EditCurRow = 5;
    table.ClipText = QStringLiteral("clip");
    EXPECT_TRUE(table.apply(FieldOperation::Paste, EditTarget::Main, {}));
    EXPECT_FALSE(table.apply(FieldOperation::Copy, EditTarget::Main, {}));
    EXPECT_EQ(rowsOf(table), std::vector<ListEntry>{entry("a.jpg")});
    EXPECT_EQ(table.ClipText, QStringLiteral("clip"));

    ListEditorTable empty;
    // On an empty table Add reports success yet adds no row.
    EXPECT_TRUE(empty.apply(FieldOperation::Add, EditTarget::Main, typed(EditTarget::Main, "x")));
    EXPECT_EQ(empty.EditItemCount(), 0);
}

TEST(EditorTable, TheClipboardCarriesAFieldToAnotherRowAndColumn)
{
    ListEditorTable table;
    table.takeRowsFromListText({entry("a.jpg"), entry("b.jpg")}, 0);
    table.EditCurRow = 0;
    // The clipboard survives the change of current row, so a main path can be pasted into another
    // row's delay column.
    table.apply(FieldOperation::Copy, EditTarget::Main, {});
    table.EditCurRow = 1;
    table.apply(FieldOperation::Paste, EditTarget::Delay, {});
    EXPECT_EQ(*table.row(2), entry("b.jpg", "", "a.jpg"));
}

TEST(EditorTable, InsertPutsANewLineBeforeTheCurrentRowAndMakesItCurrent)
{
    ListEditorTable table;
    table.takeRowsFromListText({entry("a.jpg"), entry("b.jpg")}, 0);
    table.EditCurRow = 0;
    // The new row has "New Line" as its main path and default values in the other columns, and
    // takes the current row's place.
    table.insertLine();
    EXPECT_EQ(rowsOf(table), (std::vector<ListEntry>{entry("New Line"), entry("a.jpg"), entry("b.jpg")}));
    EXPECT_EQ(table.EditCurRow, 0);

    // A caret past the end inserts after the last row.
    table.EditCurRow = 40;
    table.insertLine();
    EXPECT_EQ(table.EditItemCount(), 4);
    EXPECT_EQ(*table.row(4), entry("New Line"));
    EXPECT_EQ(table.EditCurRow, 3);

    ListEditorTable empty;
    empty.insertLine();
    EXPECT_EQ(rowsOf(empty), std::vector<ListEntry>{entry("New Line")});
}

TEST(EditorTable, UndoRestoresTheLastCopyAgainAndAgain)
{
    ListEditorTable table;
    EXPECT_FALSE(table.undo()) << "no copy yet";
    table.takeRowsFromListText({entry("a.jpg"), entry("b.jpg")}, 0);
    // Loading rows through takeRowsFromListText creates no undo copy.
    EXPECT_FALSE(table.undo());
    EXPECT_EQ(table.EditItemCount(), 2);

    table.EditCurRow = 1;
    // Cut leaves b.jpg's main empty. Add then writes c.jpg, and undo goes back to the state after
    // Cut.
    table.apply(FieldOperation::Cut, EditTarget::Main, {});
    table.apply(FieldOperation::Add, EditTarget::Main, typed(EditTarget::Main, "c.jpg"));
    ASSERT_TRUE(table.undo());
    EXPECT_EQ(rowsOf(table), (std::vector<ListEntry>{entry("a.jpg"), entry("")}));
    // The copy is not used up: undoing again restores the same rows.
    ASSERT_TRUE(table.undo());
    EXPECT_EQ(rowsOf(table), (std::vector<ListEntry>{entry("a.jpg"), entry("")}));

    // Undo after insert takes the inserted row away again.
    table.insertLine();
    ASSERT_TRUE(table.undo());
    EXPECT_EQ(rowsOf(table), (std::vector<ListEntry>{entry("a.jpg"), entry("")}));
}

TEST(EditorTable, AListParsedFromListTextDropsTheUndoCopyOfTheOldOne)
{
    ListEditorTable table;
    table.takeRowsFromListText({entry("old.jpg")}, 0);
    table.EditCurRow = 0;
    table.apply(FieldOperation::Add, EditTarget::Main, typed(EditTarget::Main, "older.jpg"));
    // The update cycle parses the table's own text: the copy stays.
    table.takeRows({entry("older.jpg")}, 0);
    EXPECT_TRUE(table.canUndo());

    table.takeRowsFromListText({entry("new1.jpg"), entry("new2.jpg")}, 0);
    EXPECT_FALSE(table.undo());
    EXPECT_EQ(rowsOf(table), (std::vector<ListEntry>{entry("new1.jpg"), entry("new2.jpg")}));
    // clear empties the table and drops the undo copy too.
    table.clear();
    EXPECT_EQ(table.EditItemCount(), 0);
    EXPECT_FALSE(table.canUndo());
}

// ---- option words and the row's fields -------------------------------------------------------

TEST(EditorTable, OptionWordsConvertBetweenEnglishAndAliases)
{
    const CommandWordTable aliases =
        aliasCommandWordTableFrom({u8("COMMENTSET1 = ｺﾒ1"), u8("'TEXTSET1 = 使わない"), u8("STOPSOUND = 止め"),
                           u8("stopsound = 止める"), u8("WITH = ト")});
    EXPECT_EQ(convertOptionWord(u8("ｺﾒ1"), aliases, true), QStringLiteral("COMMENTSET1"));
    EXPECT_EQ(convertOptionWord(QStringLiteral("COMMENTSET1"), aliases, false), u8("ｺﾒ1"));
    EXPECT_EQ(convertOptionWord(QStringLiteral("STOPSOUND"), aliases, false), u8("止める"));
    // Words with no alias, lower-case English words and block keywords all come back unchanged.
    EXPECT_EQ(convertOptionWord(QStringLiteral("PICTBACKCOL3"), aliases, false), QStringLiteral("PICTBACKCOL3"));
    EXPECT_EQ(convertOptionWord(QStringLiteral("TEXTSET1"), aliases, false), QStringLiteral("TEXTSET1"));
    EXPECT_EQ(convertOptionWord(QStringLiteral("commentset1"), aliases, false), QStringLiteral("commentset1"));
    EXPECT_EQ(convertOptionWord(u8("ト"), aliases, true), u8("ト")) << "block words are no option words";

    ListEditorTable table;
    table.takeRowsFromListText({entry("a.jpg", "", "9999", "", "COMMENTSET1")}, 0);
    // Writing with aliases also rewrites the row's stored option word into its alias, as the check
    // on column 4 shows.
    EXPECT_EQ(table.fileText(wordsFor(true), aliases, false), u8("a.jpg @オプションコマンド=ｺﾒ1 デス"));
    EXPECT_EQ((*table.row(1))[4], u8("ｺﾒ1"));
    EXPECT_EQ(table.fileText(wordsFor(false), aliases, true), u8("a.jpg @OPTION=COMMENTSET1 ENDOPTION"));
}

TEST(EditorTable, RowFieldsFollowWhatEachColumnHolds)
{
    // A comment column without a marker that ends in ".Txt", compared without regard to case,
    // counts as a comment file. The unset delay 9999 counts as no delay.
    EditorRowFields f = fieldsOfRow(entry("a.jpg", "", "9999", "C:\\notes.Txt", "X"));
    EXPECT_TRUE(f.hasMain && f.hasCommentFile && f.hasOption);
    EXPECT_FALSE(f.hasDelay || f.hasComment || f.hasWith);
    EXPECT_EQ(f.commentFile, QStringLiteral("C:\\notes.Txt"));

    // An empty delay counts as set with empty text, and a comment column starting with the marker
    // stays an inline comment even when it names a .TXT file.
    f = fieldsOfRow(entry("", "s.wav", "", "<<<<<read notes.TXT"));
    EXPECT_TRUE(f.hasWith && f.hasDelay && f.hasComment);
    EXPECT_FALSE(f.hasMain || f.hasCommentFile);
    EXPECT_EQ(f.delay, QString());
    EXPECT_EQ(f.comment, QStringLiteral("<<<<<read notes.TXT"));
}

} // namespace
} // namespace vt
