/*
 * Checks that ListTextBuilder collects appended parts without touching the box. putInto then makes
 * them the box's whole text, with CR LF turned into LF, the cursor at the start, font and wrap
 * mode kept, and no undo step or modified flag left behind. A builder destroyed without putInto
 * leaves the box's document and text as they were. Thousands of lines arrive in their order.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextDocument>

#include "fileselect/ListTextBuilder.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

TEST(ListTextBuilder, PutsThePartsIntoTheBoxAsItsWholeText)
{
    QPlainTextEdit box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setPlainText(QStringLiteral("earlier"));
    box.moveCursor(QTextCursor::End);
    const QFont font = box.document()->defaultFont();
    QSignalSpy changed(&box, &QPlainTextEdit::textChanged);
    {
        ListTextBuilder builder;
        // A part may end inside a line; CR LF and LF both end lines.
        builder.append(QStringLiteral("kept"));
        builder.append(QStringLiteral("C:\\a\\1.jpg\r\nC:\\a\\2.jpg\r\n"));
        builder.append(QString());
        builder.append(QStringLiteral("C:\\b\\3.jpg\n"));
        // size() counts characters as appended, before CR LF becomes LF: 4 for "kept", 12 for each
        // of the two CR LF lines, 0 for the null string and 11 for the LF line, which gives 39.
        EXPECT_EQ(builder.size(), 39);
        // Nothing reaches the box before the end.
        EXPECT_EQ(box.toPlainText(), QStringLiteral("earlier"));
        ASSERT_TRUE(builder.putInto(box));
    }
    EXPECT_EQ(box.toPlainText(), QStringLiteral("keptC:\\a\\1.jpg\nC:\\a\\2.jpg\nC:\\b\\3.jpg\n"));
    // Three line ends give four blocks, and the last block is empty.
    EXPECT_EQ(box.document()->blockCount(), 4);
    EXPECT_EQ(box.textCursor().position(), 0);
    EXPECT_EQ(box.document()->defaultFont(), font);
    EXPECT_EQ(box.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(box.document()->isUndoAvailable());
    EXPECT_FALSE(box.document()->isModified());
    // putInto must still emit textChanged, so views that follow the box see the new text.
    EXPECT_GE(changed.count(), 1);

    // A second document replaces the first one put in, and the box is still a box.
    ListTextBuilder second;
    second.append(QStringLiteral("x\r\n"));
    ASSERT_TRUE(second.putInto(box));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("x\n"));
    box.moveCursor(QTextCursor::End);
    box.insertPlainText(QStringLiteral("y"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("x\ny"));
    // Typing after a put-in text records an undo step again, so the box's undo recording keeps
    // working after putInto.
    EXPECT_TRUE(box.document()->isUndoAvailable());
}

TEST(ListTextBuilder, ABuilderGivenUpLeavesTheBoxAlone)
{
    QPlainTextEdit box;
    box.setPlainText(QStringLiteral("earlier"));
    QTextDocument* document = box.document();
    {
        ListTextBuilder builder;
        // Two thousand lines make the given-up builder hold far more than the box, so any early
        // write would show in the box's text.
        for (int i = 0; i < 2000; ++i)
            builder.append(QStringLiteral("C:\\many\\%1.jpg\r\n").arg(i));
    }
    EXPECT_EQ(box.document(), document);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("earlier"));
}

TEST(ListTextBuilder, ManyLinesArriveInOrder)
{
    QPlainTextEdit box;
    QString expected;
    ListTextBuilder builder;
    for (int part = 0; part < 50; ++part) {
        QString text;
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("C:\\d%1\\f%2.jpg\r\n").arg(part).arg(i);
        builder.append(text);
        expected += QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    ASSERT_TRUE(builder.putInto(box));
    EXPECT_EQ(box.toPlainText(), expected);
    // 50 parts of 100 lines each end in 5000 line breaks, hence 5001 blocks.
    EXPECT_EQ(box.blockCount(), 5001);
}

} // namespace
} // namespace vt
