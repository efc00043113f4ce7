/*
 * Tests the find-and-replace window for the selection window's list text. It replaces every
 * occurrence of the find text in one pass from the left. It keeps one step of undo that lasts
 * across closing and reopening. While it is open, it takes its find text from a selection in the
 * list text and its replacement from the folder list. The fixture resets ReplaceEditState before
 * opening the window through the selection window, then zeroes the beep count, so each test counts
 * only its own beeps.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "fileselect/FormReplaceEdit.h"
#include "platform/FileListControls.h"
#include "support/QtPrinters.h"
#include "support/SelectWindowWorld.h"

namespace vt {
namespace {

using World = test::SelectWindowWorld;

class ReplaceEditTest : public ::testing::Test {
protected:
    ReplaceEditTest()
    {
        replaceEditState() = ReplaceEditState{};
        w.select->CommandReplaceEditor_Click();
        replace = &forms().get<FormReplaceEdit>();
        w.env().beeper.beeps = 0;
    }
    ~ReplaceEditTest() override { forms().unload<FormReplaceEdit>(); }

    // Sets both text boxes and presses Replace, as a user would.
    void replaceAll(const QString& find, const QString& by)
    {
        replace->Text1->setText(find);
        replace->Text2->setText(by);
        replace->CommandReplace_Click();
    }

    World w;
    FormReplaceEdit* replace = nullptr;
};

struct ReplaceCase {
    const char* name;
    const char* text;
    const char* find;
    const char* by;
    const char* expected;
};

class ReplaceInListText : public ReplaceEditTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceInListText, ReplacesEveryOccurrenceOnceFromTheLeft)
{
    const ReplaceCase& c = GetParam();
    setCrLfText(w.select->Text1, QString::fromUtf8(c.text));
    replaceAll(QString::fromUtf8(c.find), QString::fromUtf8(c.by));
    EXPECT_EQ(w.listText(), QString::fromUtf8(c.expected));
    // Every press of Replace beeps once, even when nothing was found or the find text is empty.
    EXPECT_EQ(w.env().beeper.beeps, 1);
}

// "aaaa" with "aa" gives "bb", and "aaa" gives "ba": matches do not overlap. The scan resumes
// after each inserted replacement, so "b" to "bb" in "abc" gives "abbc" instead of repeating. The
// search is case-sensitive.
const ReplaceCase kReplaceCases[] = {
    {"Folder", "C:\\a\\x.jpg\r\nC:\\a\\y.jpg\r\n", "C:\\a", "D:\\b", "D:\\b\\x.jpg\r\nD:\\b\\y.jpg\r\n"},
    {"CaseCounts", "C:\\a\\x.jpg\r\n", "c:\\a", "D:\\b", "C:\\a\\x.jpg\r\n"},
    {"Repeated", "aaaa", "aa", "b", "bb"},
    {"Overlapping", "aaa", "aa", "b", "ba"},
    {"ReplacementNotSearchedAgain", "abc", "b", "bb", "abbc"},
    {"EmptyReplacementRemoves", "C:\\a\\x.jpg\r\nC:\\a\\y.jpg", "C:\\a\\", "", "x.jpg\r\ny.jpg"},
    {"EmptyFindChangesNothing", "C:\\a\\x.jpg\r\n", "", "D:", "C:\\a\\x.jpg\r\n"},
    {"DriveToPlaceholder", "C:\\a\\x.jpg\r\nC:\\b\\y.jpg", "C:", "*:", "*:\\a\\x.jpg\r\n*:\\b\\y.jpg"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceInListText, ::testing::ValuesIn(kReplaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Positions past 32767 characters are reached as well as the first ones.
TEST_F(ReplaceEditTest, ReachesOccurrencesBeyondSixteenBitPositions)
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("C:\\old\\%1.jpg\r\n").arg(i, 5, 10, QLatin1Char('0'));
    // Each line is 18 characters, so 3000 lines give 54000, far past 32767.
    ASSERT_GT(text.size(), 40000);
    setCrLfText(w.select->Text1, text);
    replaceAll(QStringLiteral("C:\\old"), QStringLiteral("D:\\new"));
    const QString result = w.listText();
    EXPECT_FALSE(result.contains(QStringLiteral("C:\\old")));
    // The last line still being replaced shows the scan reached the end of the text.
    EXPECT_TRUE(result.endsWith(QStringLiteral("D:\\new\\02999.jpg\r\n")));
    // Find and replacement are both six characters, so the length does not change.
    EXPECT_EQ(result.size(), text.size());
}

TEST_F(ReplaceEditTest, UndoBeforeAnyReplacementKeepsTheListText)
{
    setCrLfText(w.select->Text1, QStringLiteral("C:\\a\\x.jpg\r\n"));
    replace->CommandUndo_Click();
    EXPECT_EQ(w.listText(), QStringLiteral("C:\\a\\x.jpg\r\n"));
    // Undo with nothing to undo neither changes the text nor beeps.
    EXPECT_EQ(w.env().beeper.beeps, 0);
}

TEST_F(ReplaceEditTest, UndoGoesBackOneReplacementOnlyAndSurvivesReopening)
{
    setCrLfText(w.select->Text1, QStringLiteral("C:\\a\\x.jpg\r\n"));
    replaceAll(QStringLiteral("C:\\a"), QStringLiteral("D:\\b"));
    replaceAll(QStringLiteral("D:\\b"), QStringLiteral("E:\\c"));
    replace->CommandExit_Click();
    EXPECT_FALSE(replaceEditState().ReplaceEditOpen);
    w.select->CommandReplaceEditor_Click();
    replace = &forms().get<FormReplaceEdit>();
    replace->CommandUndo_Click();
    // Only the second replacement is undone, and the undo step outlived the window's closing.
    EXPECT_EQ(w.listText(), QStringLiteral("D:\\b\\x.jpg\r\n"));
    replace->CommandUndo_Click();
    // A second undo finds no earlier step and leaves the text as it is.
    EXPECT_EQ(w.listText(), QStringLiteral("D:\\b\\x.jpg\r\n"));
}

TEST_F(ReplaceEditTest, TakesTheMarkedTextAndTheFolderFromTheSelectionWindow)
{
    EXPECT_TRUE(replaceEditState().ReplaceEditOpen);
    setCrLfText(w.select->Text1, QStringLiteral("C:\\pics\\a.jpg\r\nC:\\pics\\b.jpg\r\n"));
    QTextCursor cursor = w.select->Text1->textCursor();
    cursor.setPosition(0);
    // Characters 0 to 7 are C:\pics, which the mouse-up hands to the find box.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    w.select->Text1->setTextCursor(cursor);
    w.select->Text1_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(replace->Text1->text(), QStringLiteral("C:\\pics"));

    w.world.put("C:\\new place\\x.jpg", "x");
    // Changing the folder list's path fills the replacement box with that folder.
    w.select->Dir1->setPath(QStringLiteral("C:\\new place"));
    EXPECT_EQ(replace->Text2->text(), QStringLiteral("C:\\new place"));

    replace->CommandReplace_Click();
    // The find and replacement texts taken from the selection window replace the folder in every
    // line.
    EXPECT_EQ(w.listText(), QStringLiteral("C:\\new place\\a.jpg\r\nC:\\new place\\b.jpg\r\n"));

    // Closed, the window takes nothing more and is not loaded again by the handing.
    replace->CommandExit_Click();
    w.select->Text1_MouseUp(1, 0, 0, 0);
    w.select->Dir1->setPath(QStringLiteral("C:\\pics"));
    // After Exit, neither the mouse-up nor the folder change loads the replace window again.
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormReplaceEdit")));
}

} // namespace
} // namespace vt
