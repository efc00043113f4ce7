// The list editor on the real X11 platform: opened from the selection window with a
// mouse click, a click on a row of the aligned view loads the row, a typed path is
// added, and the conversion button puts standard list text back.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QTest>
#include <QTextBlock>

#include "core/CommandVocabulary.h"
#include "core/ListEditorTable.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "fileselect/FormSelectFile.h"
#include "listeditor/FormEditText.h"
#include "platform/Controls.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/Waits.h"

namespace vt {
namespace {

// The centre of the first screen line of a block of the box, in viewport pixels.
QPoint blockPoint(QPlainTextEdit* box, int blockNumber)
{
    QTextCursor cursor(box->document()->findBlockByNumber(blockNumber));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    return box->cursorRect(cursor).center();
}

TEST(ListEditorOnX11, OpenClickARowAddAndConvertBack)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::TestEnvironment env;
    QDir().mkpath(env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX")));
    WriteTextFile(defaultCommandListText(), commandListPath());
    SetCommandWords(QStringLiteral("EG"));

    FormSelectFile& select = forms().get<FormSelectFile>();
    select.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&select, test::kHangLimitMs));
    setCrLfText(select.Text1, QStringLiteral("C:\\a.jpg @DELAY=4 ENDDELAY\r\n"
                                             "C:\\b.jpg @COMMENT=<<<<<one <<<<<two ENDCOMMENT\r\n"
                                             "C:\\c.jpg\r\n"));

    QTest::mouseClick(select.CommandEditCommand1, Qt::LeftButton);
    FormEditText* editor = forms().ifLoaded<FormEditText>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, test::kHangLimitMs));
    EXPECT_TRUE(shared().EditorTextMode);
    EXPECT_EQ(editor->TextFileName->text(), QStringLiteral("C:\\a.jpg"));

    // Row 3 stands after the two screen lines of row 2's comment: block 4.
    QTest::mouseClick(select.Text1->viewport(), Qt::LeftButton, {}, blockPoint(select.Text1, 4));
    EXPECT_EQ(editor->LabelYourPos->text(), QStringLiteral("3"));
    EXPECT_EQ(editor->TextFileName->text(), QStringLiteral("C:\\c.jpg"));

    QTest::mouseClick(editor->TextFileName, Qt::LeftButton);
    EXPECT_TRUE(editor->OptionSelectMain->isChecked());
    editor->TextFileName->selectAll();
    QTest::keyClicks(editor->TextFileName, QStringLiteral("C:\\d.jpg"));
    QTest::mouseClick(editor->CommandAdd, Qt::LeftButton);
    EXPECT_TRUE(crLfText(select.Text1).contains(QStringLiteral("C:\\d.jpg ")));

    QTest::mouseClick(editor->CommandStanderdText, Qt::LeftButton);
    EXPECT_TRUE(test::waitFor([] { return forms().ifLoaded<FormEditText>() == nullptr; }));
    EXPECT_FALSE(shared().EditorTextMode);
    const QStringList lines = crLfText(select.Text1).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("C:\\a.jpg @DELAY=4 ENDDELAY"));
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("C:\\b.jpg @COMMENT=<<<<<one <<<<<two ENDCOMMENT"));
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("C:\\d.jpg"));
}

} // namespace
} // namespace vt
