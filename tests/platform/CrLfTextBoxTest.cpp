#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/Controls.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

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

} // namespace
} // namespace vt
