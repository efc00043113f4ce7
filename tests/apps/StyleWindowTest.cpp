// The style window: each kind's reset and picks go into the settings record and onto
// the windows of that kind at once; the exit button writes the record; the openers
// prepare the window for their kind.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "apps/FormEdit2.h"
#include "apps/FormSetFontAndColor.h"
#include "core/CommandVocabulary.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "fileselect/FormSelectFile.h"
#include "platform/FileListControls.h"
#include "mainwindow/FormComment.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Values.h"

namespace vt {
namespace {

// Each test builds its own ShowingWorld, so the settings record, the loaded windows and the beep
// tally start afresh per test.
class StyleWindowTest : public ::testing::Test {
protected:
    // The English vocabulary is set before every test, so words such as PICTBACKCOL are the ones
    // the kinds match; one test switches to JP part way.
    StyleWindowTest() { SetCommandWords(QStringLiteral("EG")); }

    // Goes through showStyleWindow, the program's own opener, so the window is prepared for the
    // kind before any click.
    FormSetFontAndColor& openFor(StyleKind kind) { return showStyleWindow(kind); }

    test::TestEnvironment& env() { return world.env; }
    test::ShowingWorld world;
};

TEST_F(StyleWindowTest, ResetOfTheCommentStoresItsValuesAndRestylesTheCommentWindows)
{
    FormSetFontAndColor& style = openFor(StyleKind::Comment);
    // The reset writes fixed defaults for all four comment fields and pushes them to the comment
    // window, though that window was never shown.
    style.CommandReset_Click();

    const SettingsRecord& r = DirecData();
    // Record fields are fixed-width text, so each is trimmed before being compared.
    EXPECT_EQ(TrimFixStr(r.CommentFontName), QStringLiteral("MS UI Gothic"));
    EXPECT_EQ(TrimFixStr(r.CommentFontSize), QStringLiteral("9"));
    EXPECT_EQ(TrimFixStr(r.CommentBackColor), QStringLiteral("&H00FF8080&"));
    EXPECT_EQ(TrimFixStr(r.CommentForeColor), QStringLiteral("0"));

    // The reset loads the comment window to restyle it but leaves it hidden.
    FormComment* comment = forms().ifLoaded<FormComment>();
    ASSERT_NE(comment, nullptr);
    EXPECT_FALSE(comment->isVisible());
    EXPECT_EQ(backColor(comment), 0xFF8080u);
    EXPECT_EQ(foreColor(comment->Label1), 0u);
    EXPECT_EQ(comment->Label1->font().pointSizeF(), 9.0);
    // The main window's comment label takes the comment fore colour too, so this reset reaches two
    // windows.
    EXPECT_EQ(foreColor(ui(*world.main).LabelComment), 0u);
    // The sample shows yellow, not the stored colour.
    EXPECT_EQ(backColor(style.CommandBackColor), kYellow);
    // Unlike the back sample, the fore sample shows the stored fore colour, here 0.
    EXPECT_EQ(backColor(style.CommandForeColor), 0u);
    // The unmatched-kind test below expects the same tally after its own reset.
    EXPECT_EQ(env().beeper.beeps, 21);
}

// The other kinds: their record fields and their windows' colours after a reset.
TEST_F(StyleWindowTest, ResetOfEachOtherKindReachesItsOwnWindows)
{
    // The file-selection window is fetched before any reset, so the checks see the instance the
    // resets restyle.
    FormSelectFile& select = forms().get<FormSelectFile>();
    {
        openFor(StyleKind::Text).CommandReset_Click();
        EXPECT_EQ(TrimFixStr(DirecData().TextBackColor), QStringLiteral("&H808040"));
        EXPECT_EQ(TrimFixStr(DirecData().TextForeColor), QStringLiteral("&HC0C0C0"));
        // The text kind restyles the main window's Text1: back, fore and the 9-point size.
        EXPECT_EQ(backColor(ui(*world.main).Text1), 0x808040u);
        EXPECT_EQ(foreColor(ui(*world.main).Text1), 0xC0C0C0u);
        EXPECT_EQ(ui(*world.main).Text1->font().pointSizeF(), 9.0);
        // The editor view is not touched by the text view.
        EXPECT_NE(backColor(select.Text1), 0x808040u);
    }
    {
        openFor(StyleKind::EditText).CommandReset_Click();
        EXPECT_EQ(TrimFixStr(DirecData().EditTextBackColor), QStringLiteral("&HF4C657"));
        EXPECT_EQ(TrimFixStr(DirecData().EditTextForeColor), QStringLiteral("&H80000008"));
        // The edit-text kind reaches three controls of the file-selection window; the object name
        // tells which one failed.
        for (QWidget* control : {static_cast<QWidget*>(select.Text1), static_cast<QWidget*>(select.Dir1),
                                 static_cast<QWidget*>(select.File1)}) {
            EXPECT_EQ(backColor(control), 0xF4C657u) << control->objectName().toStdString();
            // The expected fore colour runs through colourFromText and colourToBgr rather than
            // being written as a number.
            EXPECT_EQ(foreColor(control), colourToBgr(colourFromText(QStringLiteral("&H80000008"))));
        }
        // The main window's file-name box takes the edit-text font as well.
        EXPECT_EQ(ui(*world.main).TextFileName->font().pointSizeF(), 9.0);
    }
    {
        // Text1's back colour after the two earlier resets is kept so the picture reset can be
        // shown to leave it alone.
        const std::uint32_t textBack = backColor(ui(*world.main).Text1);
        openFor(StyleKind::PictBack).CommandReset_Click();
        EXPECT_EQ(TrimFixStr(DirecData().PictBackColor), QStringLiteral("&HC0C0C0"));
        EXPECT_EQ(backColor(ui(*world.main).Picture1), 0xC0C0C0u);
        EXPECT_EQ(backColor(ui(*world.main).Text1), textBack);
        // No comment reset ran in this test, so the comment font name is still empty: each reset
        // touches only its own kind's fields.
        EXPECT_EQ(TrimFixStr(DirecData().CommentFontName), QString());
    }
}

// A colour pick stores decimal digits and restyles at once; cancel changes nothing.
TEST_F(StyleWindowTest, ColourPickStoresDecimalDigitsAndCancelKeepsEverything)
{
    FormSetFontAndColor& style = openFor(StyleKind::Comment);
    // A known value is planted first, so the cancelled pick has something to keep.
    DirecData().CommentBackColor = fixedText(QStringLiteral("&H00FF8080&"), kStyleFieldWidth);

    // A nullopt in the queue answers the colour dialog with a cancel.
    env().dialogs.colours = {std::nullopt};
    style.CommandBackColor_Click();
    EXPECT_EQ(TrimFixStr(DirecData().CommentBackColor), QStringLiteral("&H00FF8080&"));
    // After a cancel the comment window is not even loaded, whereas the real pick below loads it
    // to restyle it.
    EXPECT_EQ(forms().ifLoaded<FormComment>(), nullptr);

    // The pick is stored as the decimal of 0x302010, that is 3153936: the 0x30 given last ends up
    // in the highest byte.
    env().dialogs.colours = {QColor(0x10, 0x20, 0x30)};
    style.CommandBackColor_Click();
    EXPECT_EQ(TrimFixStr(DirecData().CommentBackColor), QString::number(0x302010));
    ASSERT_NE(forms().ifLoaded<FormComment>(), nullptr);
    EXPECT_EQ(backColor(forms().ifLoaded<FormComment>()), 0x302010u);
    // A pick, unlike a reset, shows the picked colour on the sample button.
    EXPECT_EQ(backColor(style.CommandBackColor), 0x302010u);

    // Pure red therefore stores as 255 and reaches the main window's comment label as 0xFF.
    env().dialogs.colours = {QColor(0xFF, 0, 0)};
    style.CommandForeColor_Click();
    EXPECT_EQ(TrimFixStr(DirecData().CommentForeColor), QStringLiteral("255"));
    EXPECT_EQ(foreColor(ui(*world.main).LabelComment), 0xFFu);
}

// A font pick stores the family cut to the field and the size as a short number.
TEST_F(StyleWindowTest, FontPickStoresNameCutToTheFieldAndTheSize)
{
    FormSetFontAndColor& style = openFor(StyleKind::Text);
    // The family has 25 characters and only the first 15 are kept, which fill the name field
    // exactly, so the name is compared untrimmed.
    QFont chosen(QStringLiteral("A Rather Long Family Name"));
    chosen.setPointSizeF(10.5);
    env().dialogs.fonts = {chosen};
    style.CommandFont_Click();
    EXPECT_EQ(DirecData().TextFontName, QStringLiteral("A Rather Long F"));
    EXPECT_EQ(TrimFixStr(DirecData().TextFontSize), QStringLiteral("10.5"));
    EXPECT_EQ(ui(*world.main).Text1->font().pointSizeF(), 10.5);

    // A cancelled font dialog leaves the stored size as it was.
    env().dialogs.fonts = {std::nullopt};
    style.CommandFont_Click();
    EXPECT_EQ(TrimFixStr(DirecData().TextFontSize), QStringLiteral("10.5"));
}

// A kind word of the other vocabulary matches no kind: no dialog opens and nothing
// is stored; the reset still beeps.
TEST_F(StyleWindowTest, UnmatchedKindOpensNoDialogAndStoresNothing)
{
    FormSetFontAndColor& style = openFor(StyleKind::Comment);
    // The Japanese kind word is set while the English vocabulary is active, so it matches none of
    // the kinds.
    setPresetKind(QStringLiteral("コメント"));
    env().dialogs.colours = {QColor(Qt::red)};
    env().dialogs.fonts = {QFont(QStringLiteral("Serif"))};
    // The whole record is encoded first, so a change to any field would show.
    const QByteArray before = encodeSettingsRecord(DirecData());
    style.CommandBackColor_Click();
    style.CommandFont_Click();
    style.CommandReset_Click();
    // Each queue still holds its one answer, so neither dialog was opened.
    EXPECT_EQ(env().dialogs.colours.size(), 1u);
    EXPECT_EQ(env().dialogs.fonts.size(), 1u);
    EXPECT_EQ(encodeSettingsRecord(DirecData()), before);
    EXPECT_EQ(env().beeper.beeps, 21);
}

TEST_F(StyleWindowTest, OpenersPrepareTheWindowForTheirKind)
{
    FormSetFontAndColor& style = openFor(StyleKind::PictBack);
    EXPECT_EQ(presetKind(), QStringLiteral("PICTBACKCOL"));
    // For the picture background only back-colour controls show: no font, no fore colour.
    EXPECT_FALSE(style.CommandFont->isVisible());
    EXPECT_FALSE(style.CommandForeColor->isVisible());
    EXPECT_FALSE(style.Label1->isVisible());
    EXPECT_TRUE(style.CommandBackColor->isVisible());
    EXPECT_TRUE(style.Label2->isVisible());
    // The combo offers five slots named after the kind word.
    EXPECT_EQ(style.Combo1->count(), 5);
    EXPECT_EQ(style.Combo1->currentText(), QStringLiteral("PICTBACKCOL1"));

    // prepareFor prepares the already open window again without reopening it.
    style.prepareFor(StyleKind::EditText);
    EXPECT_FALSE(style.Combo1->isVisible());
    // Save As is off for the edit-text kind and back on when the comment kind is prepared below.
    EXPECT_FALSE(style.CommandSaveAs->isEnabled());
    EXPECT_TRUE(style.CommandForeColor->isVisible());

    // Under the aliases the comment kind is the alias of COMMENT with its slot words.
    SetCommandWords(QStringLiteral("JP"));
    style.prepareFor(StyleKind::Comment);
    EXPECT_EQ(presetKind(), commandWord(27));
    // The first and fifth combo items are checked against command words 8 and 12.
    EXPECT_EQ(style.Combo1->itemText(0), commandWord(8));
    EXPECT_EQ(style.Combo1->itemText(4), commandWord(12));
    EXPECT_TRUE(style.CommandSaveAs->isEnabled());
}

// The exit button writes the whole record (the style fields included) and closes.
TEST_F(StyleWindowTest, ExitWritesTheRecordAndCloses)
{
    FormSetFontAndColor& style = openFor(StyleKind::PictBack);
    style.CommandReset_Click();
    // A field outside the style set is changed by hand, so the written file shows that exit writes
    // the whole record.
    DirecData().PictureDirectry = fixedText(QStringLiteral("Z:\\usr\\bin\\gimp"), kPathFieldWidth);
    style.CommandExit_Click();
    // The file is read back from disk and decoded, so the check covers what was written, not the
    // record in memory.
    const SettingsRecord written = decodeSettingsRecord(env().readBytes(DirecDataPath()));
    EXPECT_EQ(TrimFixStr(written.PictBackColor), QStringLiteral("&HC0C0C0"));
    EXPECT_EQ(TrimFixStr(written.PictureDirectry), QStringLiteral("Z:\\usr\\bin\\gimp"));
    // Passes when the window is either unloaded or hidden.
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormSetFontAndColor")) && style.isVisible());
}

} // namespace
} // namespace vt
