#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>

#include "platform/Controls.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

// The format of each character of the box, in order.
QList<QTextCharFormat> characterFormats(QPlainTextEdit& box)
{
    QList<QTextCharFormat> formats;
    QTextCursor cursor(box.document());
    while (cursor.movePosition(QTextCursor::NextCharacter))
        formats << cursor.charFormat();
    return formats;
}

// Text given with every kind of line end comes back with CR LF, and a caret or a
// selection given as CR LF offsets lands where the same offsets count in that text.
TEST(CrLfTextBox, LineEndsBecomeLinesAndComeBackAsCrLf)
{
    struct Case {
        const char* given;
        const char* back;
        int lines;
    };
    for (const Case& c : {Case{"a\r\nbc\r\n", "a\r\nbc\r\n", 3}, Case{"a\rb\nc", "a\r\nb\r\nc", 3},
                          Case{"\r\n\r\n", "\r\n\r\n", 3}, Case{"", "", 1}, Case{"one line", "one line", 1}}) {
        QPlainTextEdit box;
        setCrLfText(&box, QString::fromLatin1(c.given));
        EXPECT_EQ(crLfText(&box), QString::fromLatin1(c.back)) << c.given;
        EXPECT_EQ(box.document()->blockCount(), c.lines) << c.given;
    }
}

// The CR LF text reads as the box's plain text with each of its line ends CR LF:
// line separators inside a line too, and no-break spaces as blanks.
TEST(CrLfTextBox, ReadsAsThePlainTextWithCrLfLineEnds)
{
    for (const QString& typed :
         {QString(), QStringLiteral("one"), QStringLiteral("a\nb\n"), QStringLiteral("\n\n"),
          QStringLiteral("a\u00A0b\nc"), QStringLiteral("a\u2028b\nc\u2028"), QStringLiteral("\u65E5\u672C\u3000x\r\ny"),
          QStringLiteral("\u00A0\u2028\u2029end")}) {
        QPlainTextEdit box;
        box.textCursor().insertText(typed);
        EXPECT_EQ(crLfText(&box), box.toPlainText().replace(u'\n', QStringLiteral("\r\n"))) << typed.toStdString();
    }
}

TEST(CrLfTextBox, OffsetsCountEachLineBreakAsTwoCharacters)
{
    QPlainTextEdit box;
    // CR LF offsets: "ab" 0-1, break 2-3, "" (empty line) break 4-5, "cde" 6-8, break
    // 9-10, "f" 11, end 12.
    setCrLfText(&box, QStringLiteral("ab\r\n\r\ncde\r\nf"));
    struct Case {
        qsizetype start;
        qsizetype length;
        int anchor;   // in the box, where each break is one character
        int position;
        qsizetype caretBack;
    };
    for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{1, 1, 1, 2, 1}, Case{2, 0, 2, 2, 2},
                          // Inside a line break an offset lies after it.
                          Case{3, 0, 3, 3, 4}, Case{4, 2, 3, 4, 4}, Case{5, 0, 4, 4, 6}, Case{6, 3, 4, 7, 6},
                          Case{8, 4, 6, 9, 8}, Case{11, 1, 8, 9, 11},
                          // Past the end, and before the start, the text's ends.
                          Case{12, 5, 9, 9, 12}, Case{40, 0, 9, 9, 12}, Case{-3, 1, 0, 0, 0}}) {
        setCrLfSelection(&box, c.start, c.length);
        const QTextCursor cursor = box.textCursor();
        EXPECT_EQ(cursor.anchor(), c.anchor) << c.start << "+" << c.length;
        EXPECT_EQ(cursor.position(), c.position) << c.start << "+" << c.length;
        EXPECT_EQ(crLfCaret(&box), c.caretBack) << c.start << "+" << c.length;
    }
}

TEST(CrLfTextBox, BlankMeansOnlyBlanksAndLineBreaks)
{
    for (const auto& [text, blank] : {std::pair{"", true}, std::pair{" \r\n\t\r\n  ", true},
                                      std::pair{"\r\n\r\n x", false}, std::pair{"x", false}}) {
        QPlainTextEdit box;
        setCrLfText(&box, QString::fromLatin1(text));
        EXPECT_EQ(crLfTextIsBlank(&box), blank) << text;
    }
}

// Updating a box ends as setting its text does, whatever it held before: the same
// text, lines and character formats, the caret at the start, nothing to undo; lines
// that stay are not touched.
TEST(CrLfTextBox, UpdatingEndsAsSettingTheText)
{
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    };
    for (const Case& c : {
             Case{"LinesWidened", "a\r\nbc\r\n", "a   \r\nbc  \r\n"},
             Case{"SameText", "a\r\nbc", "a\r\nbc"},
             Case{"OneLineRewritten", "a\r\nb\r\nc\r\nd\r\ne", "a\r\nb\r\nX @W=1 ENDW\r\nd\r\ne"},
             Case{"LinesShortened", "a   \r\nbc  \r\n", "a\r\nbc\r\n"},
             Case{"MoreLines", "a\r\nb", "a\r\nb\r\nc"},
             Case{"FewerLines", "a\r\nb\r\nc", "a\r\nb"},
             Case{"LoneCarriageReturn", "a\r\nb", "a\rb"},
             Case{"LineFeedsOnly", "a\nb", "ab\nbc"},
             Case{"EmptyText", "a\r\nb", ""},
             Case{"IntoEmptyBox", "", "abc"},
         }) {
        QPlainTextEdit updated;
        setCrLfText(&updated, QString::fromLatin1(c.before));
        updated.textCursor().insertText(QStringLiteral("x"));
        setCrLfText(&updated, QString::fromLatin1(c.before));
        setCrLfSelection(&updated, 3, 1);
        updateCrLfText(&updated, QString::fromLatin1(c.after));
        QPlainTextEdit set;
        setCrLfText(&set, QString::fromLatin1(c.after));
        EXPECT_EQ(crLfText(&updated), crLfText(&set)) << c.name;
        EXPECT_EQ(updated.document()->blockCount(), set.document()->blockCount()) << c.name;
        EXPECT_EQ(characterFormats(updated), characterFormats(set)) << c.name;
        EXPECT_EQ(updated.textCursor().position(), 0) << c.name;
        EXPECT_FALSE(updated.textCursor().hasSelection()) << c.name;
        EXPECT_FALSE(updated.document()->isUndoAvailable()) << c.name;
        EXPECT_FALSE(updated.document()->isModified()) << c.name;
    }
}

TEST(CrLfTextBox, UpdatingLeavesTheLinesThatStay)
{
    QPlainTextEdit box;
    setCrLfText(&box, QStringLiteral("first\r\nsecond\r\nthird"));
    const int kept = box.document()->findBlockByNumber(2).revision();
    int changes = 0;
    QObject::connect(box.document(), &QTextDocument::contentsChange, &box,
                     [&changes](int, int, int) { ++changes; });
    updateCrLfText(&box, QStringLiteral("first\r\nsecond  \r\nthird"));
    EXPECT_EQ(crLfText(&box), QStringLiteral("first\r\nsecond  \r\nthird"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.document()->findBlockByNumber(2).revision(), kept);
}

} // namespace
} // namespace vt
