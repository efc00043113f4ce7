/*
 * Drives the list editor through the selection window. The fixture fills the selection window's
 * Text1 with a fixture list, and enter() opens the editor with CommandEditCommand1_Click. The
 * tests then click rows, press the editor's commands and check four things: the aligned view in
 * Text1, the table in listEditor(), the scratch file, and the messages, questions and beeps the
 * test environment records. Every row of the view takes one rowStride() of characters, so carets
 * are placed at multiples of it. Each way of leaving must turn shared().EditorTextMode off.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/CommandVocabulary.h"
#include "core/ListEditorTable.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "corewindows/FormMessage.h"
#include "corewindows/HoverHelp.h"
#include "fileselect/EditorListText.h"
#include "fileselect/FormSelectFile.h"
#include "listeditor/FormEditText.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/PictureBox.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

namespace vt {
namespace {

using test::u8;

const QString kData = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX");
// The scratch file the editor writes while its view is open: entering creates it, the exit button
// removes it, and leaving by the editor-off command keeps it.
const QString kScratch = kData + QStringLiteral("\\TempFile.txt");

// The selection window holding the list text of tests/data/editor-every-block.lst,
// with the book's files on drive C: and the default alias file.
class EditorWindowTest : public ::testing::Test {
protected:
    // notes.txt and page2.png are written before the list is loaded, so that row 3's file comment
    // has text to show and row 2 has a picture to preview.
    EditorWindowTest()
    {
        QDir().mkpath(env.host(kData));
        // The default alias file is written before anything parses a list, so keyword recognition
        // depends on no file left by another test.
        WriteTextFile(defaultCommandListText(), commandListPath());
        SetCommandWords(QStringLiteral("EG"));
        env.writeBytes(QStringLiteral("C:\\Book\\notes.txt"), "Notes of page three\r\n");
        env.writeBytes(QStringLiteral("C:\\Book\\page2.png"), test::fixture(QStringLiteral("red-page.png")));
        select = &forms().get<FormSelectFile>();
        select->show();
        // The fixture is decoded and set with CR LF line ends, so every offset used below counts
        // two characters per line end.
        setCrLfText(select->Text1, textcodec::decodeFile(test::fixture(QStringLiteral("editor-every-block.lst"))));
    }

    // EXPECT_NE rather than ASSERT_NE, because gtest's ASSERT macros only work in functions that
    // return void.
    FormEditText& enter()
    {
        select->CommandEditCommand1_Click();
        FormEditText* editor = forms().ifLoaded<FormEditText>();
        EXPECT_NE(editor, nullptr);
        return *editor;
    }

    // An empty selection at the offset, then the click handler, stands in for a mouse click; the
    // editor loads the row the caret falls in.
    void clickRow(qsizetype offset)
    {
        setCrLfSelection(select->Text1, offset, 0);
        select->Text1_Click();
    }

    // Read with CR LF ends, so box().size() is measured in the same units as rowStride().
    QString box() const { return crLfText(select->Text1); }
    QString file(const QString& path) const { return textcodec::decodeFile(env.readBytes(path)); }

    test::TestEnvironment env;
    FormSelectFile* select = nullptr;
};

TEST_F(EditorWindowTest, EnteringShowsTheAlignedViewAndLoadsTheFirstRow)
{
    FormEditText& editor = enter();
    const ListEditorTable& table = listEditor();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(shared().EditorTextMode);
    ASSERT_EQ(table.EditItemCount(), 5);
    // Five rows padded to one stride each: with the five-row fixture, the whole view is exactly 5
    // * stride characters, comment rows included.
    EXPECT_EQ(box().size(), 5 * table.rowStride());
    EXPECT_EQ(editor.LabelNom->text(), QStringLiteral("5"));
    EXPECT_EQ(editor.LabelYourPos->text(), QStringLiteral("1"));
    EXPECT_EQ(editor.TextFileName->text(), QStringLiteral("C:\\Book\\page1.jpg"));
    EXPECT_EQ(editor.TextSubFileName->text(), QStringLiteral("C:\\Book\\chime.wav"));
    EXPECT_TRUE(editor.CheckDelay->isChecked());
    EXPECT_EQ(editor.TextWaitTime->text(), QStringLiteral("5"));
    EXPECT_TRUE(editor.OptionNone->isChecked());
    EXPECT_TRUE(env.exists(kScratch));

    // The view opens at the largest size, with its hint.
    EXPECT_EQ(selectFileState().ListViewSize, 3);
    // At size 3 the file list is hidden to make room for the view.
    EXPECT_FALSE(select->File1->isVisible());
    FormMessage* balloon = forms().ifLoaded<FormMessage>();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->LabelMessage1->text(), QStringLiteral("ﾀﾞﾌﾞﾙクリックで大きさが変わります"));
}

TEST_F(EditorWindowTest, AClickLoadsTheRowUnderTheCaret)
{
    FormEditText& editor = enter();
    const ListEditorTable& table = listEditor();
    const int stride = table.rowStride();

    // Row 2 holds a comment of three lines: it still takes one stride.
    clickRow(2 * stride - 3);
    EXPECT_EQ(editor.LabelYourPos->text(), QStringLiteral("2"));
    EXPECT_TRUE(editor.CheckComment->isChecked());
    EXPECT_EQ(crLfText(editor.TextText), QStringLiteral("<<<<<\r\nFirst line \r\nSecond line \r\nThird line"));
    EXPECT_EQ(crLfText(editor.TextBigger), crLfText(editor.TextText));
    EXPECT_TRUE(editor.OptionSelectComment->isChecked()) << "the comment box was filled";
    EXPECT_EQ(editor.ComboCommandList->currentText(), QStringLiteral("COMMENTSET1"));
    // The caret is moved back to the start of the row it landed in, here offset stride.
    EXPECT_EQ(crLfCaret(select->Text1), stride);
    EXPECT_FALSE(editor.Picture2->picture().isNull()) << "page2.png is previewed";

    // One character into row 3, which holds a file comment; the comment text is loaded into
    // TextBigger read-only, and row 3 has no delay.
    clickRow(2 * stride + 1);
    EXPECT_EQ(editor.LabelYourPos->text(), QStringLiteral("3"));
    EXPECT_TRUE(editor.CheckTextComment->isChecked());
    EXPECT_EQ(editor.TextCommentFileName->text(), QStringLiteral("C:\\Book\\notes.txt"));
    EXPECT_EQ(crLfText(editor.TextBigger), QStringLiteral("Notes of page three"));
    EXPECT_FALSE(editor.TextBigger->isEnabled());
    EXPECT_FALSE(editor.CheckDelay->isChecked());

    // Below the last row lies the last row.
    clickRow(box().size());
    EXPECT_EQ(editor.LabelYourPos->text(), QStringLiteral("5"));
    EXPECT_EQ(editor.TextFileName->text(), QStringLiteral("http://example.org/page5.html"));

    // Outside the editor's view a click loads nothing.
    shared().EditorTextMode = false;
    // With text mode off the click handler ignores the caret, so the position label still shows
    // row 5 from the click before.
    clickRow(1);
    EXPECT_EQ(editor.LabelYourPos->text(), QStringLiteral("5"));
}

TEST_F(EditorWindowTest, AnAddRebuildsTheViewAtOnceOrMarksItPending)
{
    FormEditText& editor = enter();
    // Two characters into row 5; with the main target chosen, Add writes the path and beeps once.
    clickRow(listEditor().rowStride() * 4 + 2);
    editor.OptionSelectMain->setChecked(true);
    editor.TextFileName->setText(QStringLiteral("C:\\Book\\page5.jpg"));
    const int beeps = env.beeper.beeps;
    editor.CommandAdd_Click();
    EXPECT_EQ(env.beeper.beeps, beeps + 1);
    EXPECT_TRUE(box().contains(QStringLiteral("C:\\Book\\page5.jpg")));
    // With always-update on, the view is rebuilt at once, so the update button keeps its normal
    // colour 0x00C0C0.
    EXPECT_EQ(backColor(editor.CommandUpdate), 0x00C0C0u);

    editor.CheckAllwaysUpdate->setChecked(false);
    // Turning always-update off marks the box itself with 0x00FFFF.
    EXPECT_EQ(backColor(editor.CheckAllwaysUpdate), 0x00FFFFu);
    const QString before = box();
    editor.OptionSelectDelay->setChecked(true);
    for (const char* delay : {"1", "2", "3"}) {
        editor.TextWaitTime->setText(QString::fromLatin1(delay));
        editor.CommandAdd_Click();
    }
    // Three adds with delays 1, 2 and 3 change the table but not the view; the update button turns
    // 0x00FFFF to show that a rebuild is pending.
    EXPECT_EQ(box(), before);
    EXPECT_EQ(backColor(editor.CommandUpdate), 0x00FFFFu);
    editor.CommandUpdate_Click();
    // Update renders the table, and only the last delay, 3, is in row 5.
    EXPECT_TRUE(box().contains(QStringLiteral("C:\\Book\\page5.jpg @DELAY=3 ENDDELAY")));
    EXPECT_EQ(backColor(editor.CommandUpdate), 0x00C0C0u);

    // With no target chosen nothing happens at all.
    clickRow(1);
    const int quiet = env.beeper.beeps;
    editor.CommandCut_Click();
    EXPECT_EQ(env.beeper.beeps, quiet);
    EXPECT_EQ(listEditor().row(1)->at(0), QStringLiteral("C:\\Book\\page1.jpg"));
}

// Thirty lines without their end words ask two answers: the first line's own box,
// then one that counts and names the other twenty-nine.
TEST_F(EditorWindowTest, LinesWithoutEndWordsAskOneBoxAndOneSummary)
{
    setCrLfText(select->Text1,
                textcodec::decodeFile(test::fixture(QStringLiteral("thirty-lines-without-end-words.lst"))));
    // Only two messages appear for thirty faulty lines: the second counts the other 29 instead of
    // asking once per line.
    enter();
    EXPECT_EQ(listEditor().EditItemCount(), 30);
    ASSERT_EQ(env.messages.shown.size(), 2) << env.messages.shown.join(u'|').toStdString();
    EXPECT_EQ(env.messages.shown[0], QStringLiteral(" There is no word ENDWITH"));
    EXPECT_TRUE(env.messages.shown[1].startsWith(u8("ほかに 29 行で"))) << env.messages.shown[1].toStdString();
    EXPECT_TRUE(env.messages.shown[1].contains(u8("項目 3: ENDDELAY")));
}

TEST_F(EditorWindowTest, SavingAfterLengtheningAPathKeepsEveryEntry)
{
    FormEditText& editor = enter();
    clickRow(1);
    editor.OptionSelectMain->setChecked(true);
    // The path is 8 + 120 + 4 = 132 characters, longer than any path in the fixture.
    const QString longPath = QStringLiteral("C:\\Book\\") + QString(120, u'p') + QStringLiteral(".jpg");
    editor.TextFileName->setText(longPath);
    // With always-update off, the view is not rebuilt before the save, so the save has to take the
    // table, not the stale view.
    editor.CheckAllwaysUpdate->setChecked(false);
    editor.CommandAdd_Click();

    env.dialogs.paths.push_back(QStringLiteral("C:\\Lists\\book.lst"));
    QDir().mkpath(env.host(QStringLiteral("C:\\Lists")));
    select->CommandSaveFile_Click();
    EXPECT_FALSE(shared().EditorTextMode);
    EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.shown.join(u'|').toStdString();
    const QStringList lines = file(QStringLiteral("C:\\Lists\\book.lst")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].trimmed(), longPath + QStringLiteral(" @WITH=C:\\Book\\chime.wav ENDWITH @DELAY=5 ENDDELAY"));
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("C:\\Book\\page2.png @COMMENT=<<<<<First line <<<<<Second line "
                                                 "<<<<<Third line ENDCOMMENT @OPTION=COMMENTSET1 ENDOPTION"));
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("C:\\Book\\page3.bmp @FILECOMMENT=C:\\Book\\notes.txt ENDFILECOMMENT"));
    EXPECT_EQ(lines[4].trimmed(), QStringLiteral("http://example.org/page5.html"));
    EXPECT_EQ(lines[5], QString());
}

TEST_F(EditorWindowTest, AScratchFileThatCannotBeWrittenLosesNoChange)
{
    FormEditText& editor = enter();
    clickRow(1);
    editor.OptionSelectMain->setChecked(true);
    editor.TextFileName->setText(QStringLiteral("C:\\Book\\changed.jpg"));
    {
        // Writes fail only while this scope lives, so only the scratch write made by Add is
        // refused.
        const test::ScopedFullDisk full;
        editor.CommandAdd_Click();
    }
    // The failed scratch write is reported once, yet the table row and the view both carry the
    // change and the row count stays five.
    EXPECT_EQ(env.messages.shown.size(), 1);
    EXPECT_EQ(listEditor().EditItemCount(), 5);
    EXPECT_EQ((*listEditor().row(1))[0], QStringLiteral("C:\\Book\\changed.jpg"));
    EXPECT_TRUE(box().startsWith(QStringLiteral("C:\\Book\\changed.jpg @WITH=")));
}

TEST_F(EditorWindowTest, EnteringAgainRendersTheTableInsteadOfParsingTheView)
{
    enter();
    const std::vector<ListEntry> rows = listEditor().EditItem;
    // Entering a second time must render the table it already holds: the rows compare equal to
    // those from the first entry, and row 3's column 3 is still the comment file path.
    select->CommandEditCommand1_Click();
    EXPECT_EQ(listEditor().EditItem, rows);
    EXPECT_EQ((*listEditor().row(3))[3], QStringLiteral("C:\\Book\\notes.txt"));
    // The selection window's own record of its list is list text, not the view.
    EXPECT_EQ(listTextAsList(*select), listEditor().standardText(blockWordsInForce()));
}

TEST_F(EditorWindowTest, UndoNeverBringsBackAnotherListsRows)
{
    FormEditText& editor = enter();
    // The change and the return to standard text come first, so that the undo history holds rows
    // of the first list.
    clickRow(1);
    editor.OptionSelectMain->setChecked(true);
    editor.TextFileName->setText(QStringLiteral("C:\\changed.jpg"));
    editor.CommandAdd_Click();
    editor.CommandStanderdText_Click();
    EXPECT_FALSE(shared().EditorTextMode);

    // A different one-row list is put in before entering again.
    setCrLfText(select->Text1, QStringLiteral("C:\\other\\x.jpg\r\n"));
    FormEditText& again = enter();
    // Undo right after entering with the new list keeps its single row; nothing of the first
    // list's undo history comes back.
    again.CommandRecover_Click();
    ASSERT_EQ(listEditor().EditItemCount(), 1);
    EXPECT_EQ((*listEditor().row(1))[0], QStringLiteral("C:\\other\\x.jpg"));
    EXPECT_TRUE(box().startsWith(QStringLiteral("C:\\other\\x.jpg ")));

    // Undo after an insert takes the new line away again, and may be pressed twice.
    again.CommandInsertLine_Click();
    ASSERT_EQ(listEditor().EditItemCount(), 2);
    // The second undo finds nothing more to take away and leaves the count at one.
    again.CommandRecover_Click();
    again.CommandRecover_Click();
    EXPECT_EQ(listEditor().EditItemCount(), 1);
}

TEST_F(EditorWindowTest, TheLanguageBoxConvertsKeywordsAndOptionWords)
{
    FormEditText& editor = enter();
    EXPECT_FALSE(editor.CheckEnglishCommand->isChecked());
    editor.CheckEnglishCommand->setChecked(true);
    // Checking the language box fills the command combo with the English words: 24 items,
    // STOPSOUND first.
    EXPECT_EQ(editor.ComboCommandList->itemText(0), QStringLiteral("STOPSOUND"));
    EXPECT_EQ(editor.ComboCommandList->count(), 24);

    const int beeps = env.beeper.beeps;
    editor.CheckEnglishCommand->setChecked(false);
    // The switch back beeps exactly 21 times with this list.
    EXPECT_EQ(env.beeper.beeps, beeps + 21);
    EXPECT_EQ(editor.ComboCommandList->itemText(0), u8("サウンドストップ"));
    // The option word in row 2 is converted, while row 3's column 3, a file path, is left
    // unchanged.
    EXPECT_EQ((*listEditor().row(2))[4], u8("コメントセット1"));
    EXPECT_EQ((*listEditor().row(3))[3], QStringLiteral("C:\\Book\\notes.txt"));
    EXPECT_TRUE(box().contains(u8(" @ト=C:\\Book\\chime.wav デス")));
    // The converted keywords reach the scratch file as well as the view.
    EXPECT_TRUE(file(kScratch).contains(u8("@ファイルコメント=C:\\Book\\notes.txt デス")));

    editor.CheckEnglishCommand->setChecked(true);
    // Switching back to English converts row 2's option word back to COMMENTSET1.
    EXPECT_EQ((*listEditor().row(2))[4], QStringLiteral("COMMENTSET1"));
    EXPECT_TRUE(box().contains(QStringLiteral(" @OPTION=COMMENTSET1 ENDOPTION")));
}

// One way of leaving: exitButton picks Command1 over CommandEditOff, answer is the reply queued
// for the single question, and standardText says whether the view is expected to be rewritten as
// list text.
struct LeaveCase {
    const char* name;
    bool exitButton;
    bool answer;
    bool standardText;
};

// Gives gtest the case name for parameter printouts in failure messages.
void PrintTo(const LeaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditorLeaveTest : public EditorWindowTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(EditorLeaveTest, LeavingEndsTheViewAndClosesTheEditor)
{
    const LeaveCase& c = GetParam();
    FormEditText& editor = enter();
    const QString view = box();
    // The answer is queued before the click so that the one question asked finds it.
    env.messages.answers.push_back(c.answer);
    if (c.exitButton)
        editor.Command1_Click();
    else
        editor.CommandEditOff_Click();
    EXPECT_EQ(env.messages.questions.size(), 1);
    EXPECT_FALSE(shared().EditorTextMode);
    EXPECT_EQ(forms().ifLoaded<FormEditText>(), nullptr);
    // Only the exit button removes the scratch file; leaving by the editor-off command keeps it.
    EXPECT_EQ(env.exists(kScratch), !c.exitButton);
    // Answering yes replaces the aligned view with the table as list text; answering no leaves the
    // view's text as it was.
    if (c.standardText)
        EXPECT_EQ(box(), listEditor().standardText(blockWordsInForce()));
    else
        EXPECT_EQ(box(), view);
}

INSTANTIATE_TEST_SUITE_P(Ways, EditorLeaveTest,
                         ::testing::Values(LeaveCase{"ExitYes", true, true, true},
                                           LeaveCase{"ExitNo", true, false, false},
                                           LeaveCase{"EditorOffYes", false, true, true},
                                           LeaveCase{"EditorOffNo", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorWindowTest, ClosingTheWindowPutsTheTableBackAsListText)
{
    enter();
    // Unloading the editor directly, with no button, still ends text mode and writes the table
    // back as list text.
    forms().unload<FormEditText>();
    EXPECT_FALSE(shared().EditorTextMode);
    EXPECT_EQ(box(), listEditor().standardText(blockWordsInForce()));
}

TEST_F(EditorWindowTest, LeavingTheSelectionWindowKeepsItsListAsListTextAndClosesTheEditor)
{
    enter();
    select->CommandExit_Click();
    EXPECT_FALSE(shared().EditorTextMode);
    EXPECT_EQ(forms().ifLoaded<FormEditText>(), nullptr);
    // Leaving the selection window saves SelectFile.txt as the table's list text plus one CR LF,
    // not the aligned view.
    EXPECT_EQ(file(kData + QStringLiteral("\\SelectFile.txt")),
              listEditor().standardText(blockWordsInForce()) + QStringLiteral("\r\n"));
}

TEST_F(EditorWindowTest, AStoppedParseLeavesTheListTextWithoutAnEditor)
{
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("C:\\Book\\page%1.jpg").arg(i);
    setCrLfText(select->Text1, lines.join(QStringLiteral("\r\n")));
    const QString before = box();
    // Three pumps after the current count the stop is requested, so the parse of the 3000 lines
    // stops partway through.
    env.clock.atPump[env.clock.pumps + 3] = [] { userStop().request(); };
    select->CommandEditCommand1_Click();
    EXPECT_FALSE(shared().EditorTextMode);
    // A stopped parse changes nothing: the text is unchanged, the table is empty, and no editor is
    // left visible.
    EXPECT_EQ(box(), before);
    EXPECT_EQ(listEditor().EditItemCount(), 0);
    FormEditText* editor = forms().ifLoaded<FormEditText>();
    EXPECT_TRUE(editor == nullptr || !editor->isVisible());
}

TEST_F(EditorWindowTest, OpeningAListWhileTheEditorIsOpenLeavesTheListText)
{
    FormEditText& editor = enter();
    env.writeBytes(QStringLiteral("C:\\Lists\\other.lst"), "C:\\x\\one.jpg @WITH=a.wav ENDWITH\r\n");
    env.dialogs.paths.push_back(QStringLiteral("C:\\Lists\\other.lst"));
    // Opening a list while the editor is open ends text mode and empties the table; the language
    // box keeps its state.
    select->CommandOpenf_Click();
    EXPECT_FALSE(shared().EditorTextMode);
    EXPECT_TRUE(editor.CheckEnglishCommand->isChecked());
    EXPECT_EQ(listEditor().EditItemCount(), 0);
    const QString opened = box();
    EXPECT_TRUE(opened.startsWith(QStringLiteral("C:\\x\\one.jpg")));

    // The editor's commands no longer write its table over the list.
    editor.CommandInsertLine_Click();
    editor.CommandUpdate_Click();
    EXPECT_EQ(box(), opened);
}

TEST_F(EditorWindowTest, TheListTextCyclesThroughItsThreeSizes)
{
    // The window is set to a known size in twips, so the widths below follow from it.
    select->resize(twipsToPixels(12000), twipsToPixels(9000));
    select->move(0, 0);
    const QRect outer = outerTwips(*select);
    SelectFileState& state = selectFileState();
    ASSERT_EQ(state.ListViewSize, 1);
    const auto geometryTwips = [&] {
        return QRect(select->Text1->x() * kTwipsPerPixel, select->Text1->y() * kTwipsPerPixel,
                     select->Text1->width() * kTwipsPerPixel, select->Text1->height() * kTwipsPerPixel);
    };

    select->Text1_DblClick();
    EXPECT_EQ(state.ListViewSize, 2);
    // Size 2 takes three quarters of the window's outer width and hides the file list but keeps
    // the save button.
    EXPECT_NEAR(geometryTwips().width(), 0.75 * outer.width(), kTwipsPerPixel);
    EXPECT_FALSE(select->File1->isVisible());
    EXPECT_TRUE(select->CommandSaveFile->isVisible());

    select->Text1_DblClick();
    EXPECT_EQ(state.ListViewSize, 3);
    // Size 3 takes the outer width less 150 twips, hides the save button and shows the hint
    // balloon with its left edge 2500 twips left of the text box's right edge.
    EXPECT_NEAR(geometryTwips().width(), outer.width() - 150, kTwipsPerPixel);
    EXPECT_FALSE(select->CommandSaveFile->isVisible());
    FormMessage* balloon = forms().ifLoaded<FormMessage>();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_NEAR(balloon->x() * kTwipsPerPixel, outer.left() + geometryTwips().right() + 1 - 2500, kTwipsPerPixel);

    select->Text1_DblClick();
    EXPECT_EQ(state.ListViewSize, 1);
    // Back at size 1 the box returns to a fixed rectangle, whatever sizes came before.
    EXPECT_EQ(geometryTwips(), QRect(4110, 3240, 6165, 4665));
    EXPECT_TRUE(select->File1->isVisible());
    EXPECT_TRUE(select->CommandSaveFile->isVisible());
    EXPECT_FALSE(select->FrameByWord->isVisible());
    EXPECT_FALSE(balloon->isVisible());

    // Size 0 is outside the cycle: a double click leaves it at 0 and gives the size-1 rectangle.
    state.ListViewSize = 0;
    select->Text1_DblClick();
    EXPECT_EQ(state.ListViewSize, 0);
    EXPECT_EQ(geometryTwips(), QRect(4110, 3240, 6165, 4665));
}

TEST_F(EditorWindowTest, PointingAtAnActionWithoutATargetHighlightsEverySecondTime)
{
    FormEditText& editor = enter();
    clickRow(1);
    ASSERT_TRUE(editor.OptionNone->isChecked());
    // The counter is reset so that the first request below is an odd one and shows.
    setBalloonCount(0);
    editor.CommandAdd_MouseMove();
    FormMessage* balloon = forms().ifLoaded<FormMessage>();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->LabelMessage1->text(),
              u8("実行前に、対象となる項目を選んでください\r\n黄色で囲まれたテキストが書き込まれる対象となります"));
    // Without a target, the hint comes with the target frames and highlighted labels and options.
    EXPECT_TRUE(editor.Shape1[0]->isVisible() && editor.Shape1[1]->isVisible());
    EXPECT_TRUE(editor.LabelItem[3]->autoFillBackground());
    EXPECT_EQ(backColor(editor.OptionSelectDelay), 0x00C0C0u);

    // 1100 ms on the test clock takes the balloon and every highlight away again.
    env.clock.advance(1100);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(editor.Shape1[0]->isVisible());
    EXPECT_FALSE(editor.LabelItem[3]->autoFillBackground());
    EXPECT_EQ(backColor(editor.OptionSelectDelay), 0x808080u);

    editor.CommandCopy_MouseMove();
    EXPECT_FALSE(balloon->isVisible()) << "the second request only takes its turn";
    // However many requests come, the count stays a parity.
    for (int i = 0; i < 70001; ++i)
        editor.CommandCut_MouseMove();
    EXPECT_EQ(balloonCount(), 1);
    EXPECT_TRUE(balloon->isVisible());

    env.clock.advance(1100);
    // With the WITH target chosen, pointing at an action shows no hint at all.
    editor.OptionSelectWith->setChecked(true);
    editor.CommandPast_MouseMove();
    editor.CommandPast_MouseMove();
    EXPECT_FALSE(balloon->isVisible());
}

TEST_F(EditorWindowTest, TheCommentBoxesMirrorEachOtherAndEscRecallsTheLastComment)
{
    FormEditText& editor = enter();
    clickRow(1);
    editor.TextText->setPlainText(QStringLiteral("typed"));
    // Typing in the small comment box copies the text to the large one and chooses the comment as
    // target.
    EXPECT_EQ(crLfText(editor.TextBigger), QStringLiteral("typed"));
    EXPECT_TRUE(editor.OptionSelectComment->isChecked());
    editor.TextText->clear();
    // Key code 27 (Esc) in an emptied box brings back the last comment typed.
    editor.TextText_KeyDown(27);
    EXPECT_EQ(crLfText(editor.TextText), QStringLiteral("typed"));

    editor.TextBigger->setPlainText(QStringLiteral("line one\nline two"));
    EXPECT_EQ(crLfText(editor.TextText), QStringLiteral("line one\r\nline two"));
    // Text from the large box reaches the small box with CR LF line ends, and Add stores it in row
    // 1's column 3 with the leading marker line.
    editor.CommandAdd_Click();
    EXPECT_EQ((*listEditor().row(1))[3], QStringLiteral("<<<<<\r\n line one \r\nline two"));
}

TEST_F(EditorWindowTest, StepsMoveOneRowAndStopAtTheEnds)
{
    FormEditText& editor = enter();
    // Up on the first row stays on row 1.
    editor.CommandUp_Click();
    EXPECT_EQ(editor.LabelYourPos->text(), QStringLiteral("1"));
    editor.CommandDoun_Click();
    editor.CommandDoun_Click();
    EXPECT_EQ(editor.LabelYourPos->text(), QStringLiteral("3"));
    // EditCurRow counts from 0, so the third row is 2.
    EXPECT_EQ(listEditor().EditCurRow, 2);
    // Five more steps from row 3 stop at row 5, the last; one Up then gives row 4.
    for (int i = 0; i < 5; ++i)
        editor.CommandDoun_Click();
    EXPECT_EQ(editor.LabelYourPos->text(), QStringLiteral("5"));
    editor.CommandUp_Click();
    EXPECT_EQ(editor.LabelYourPos->text(), QStringLiteral("4"));
}

} // namespace
} // namespace vt
