/*
 * Exercises the word-set editor that the file selection window opens for either its extension
 * table or its search word list, driving it through the selection window's buttons and the
 * editor's own save, reset and exit buttons. Each test builds a fresh SelectWindowWorld and opens
 * the editor through one of two fixture helpers. It then checks the text shown, the file written,
 * the window's check box captions or word combo, the beeps and the save button's colour. The
 * fixture unloads the editor from the form registry on teardown, so no test starts with an editor
 * left loaded by another.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "fileselect/FilePatterns.h"
#include "fileselect/FormWordSet.h"
#include "platform/Values.h"
#include "support/QtPrinters.h"
#include "support/SelectWindowWorld.h"

namespace vt {
namespace {

using World = test::SelectWindowWorld;

// Collects the caption of every check box in the selection window's Check1 array, in array order,
// so a whole row of captions compares against one list.
QStringList captions(const FormSelectFile& select)
{
    QStringList texts;
    for (const QCheckBox* box : select.Check1)
        texts << box->text();
    return texts;
}

// Lists the combo's items from index 0 upward; an empty combo gives an empty list.
QStringList comboWords(const QComboBox* combo)
{
    QStringList words;
    for (int i = 0; i < combo->count(); ++i)
        words << combo->itemText(i);
    return words;
}

class WordSetTest : public ::testing::Test {
protected:
    // Unloads the editor after each test, so an editor opened by one test is not still loaded in
    // the next.
    ~WordSetTest() override { forms().unload<FormWordSet>(); }

    // Clicks the selection window's extension-set button and returns the editor that click loaded;
    // the state flags the tests read afterwards are set by that click.
    FormWordSet& openExtensions()
    {
        w.select->CommandExtSet_Click();
        return forms().get<FormWordSet>();
    }
    FormWordSet& openWords()
    {
        w.select->CommandWordSet_Click();
        return forms().get<FormWordSet>();
    }

    // A fresh selection window and environment for each test; its file reads and beep counts show
    // what the editor did.
    World w;
};

// Check box captions for the default extension table, in row order; index 12 is TXT, which the
// first test also looks up in ExtType.
const QStringList kDefaultExtensions = {
    QStringLiteral("BMP"), QStringLiteral("JPG"), QStringLiteral("ICO"), QStringLiteral("XV3"), QStringLiteral("CO"),
    QStringLiteral("WRL"), QStringLiteral("NFF"), QStringLiteral("WAV"), QStringLiteral("MID"), QStringLiteral("MOV"),
    QStringLiteral("MPG"), QStringLiteral("AVI"), QStringLiteral("TXT"), QStringLiteral("DAT"), QStringLiteral("EXE"),
    QStringLiteral("HLP"), QStringLiteral("LST")};

TEST_F(WordSetTest, ShowsTheExtensionTableAndSavingItSetsRowsAndCaptions)
{
    FormWordSet& editor = openExtensions();
    EXPECT_TRUE(wordSetState().WordSetExtType);
    EXPECT_FALSE(wordSetState().WordSetSerchWord);
    // The editor opens on the default table, compared with CR LF line ends.
    EXPECT_EQ(crLfText(editor.Text1), defaultExtTypeText());

    QString text = defaultExtTypeText();
    // Lower case on both sides of a row; the ExtType checks below expect TXT and TEXT, in upper
    // case.
    text.replace(QStringLiteral("TXT = TEXT"), QStringLiteral("txt = text"));
    // The first row loses its equals sign and becomes a bare PNG line, for which the expectations
    // below are a ? caption, a ? name and an empty type.
    text.replace(QStringLiteral("\r\nBMP =\r\n"), QStringLiteral("\r\nPNG\r\n"));
    setCrLfText(editor.Text1, text);
    editor.CommandDo_Click();

    QStringList expected = kDefaultExtensions;
    expected[0] = QStringLiteral("?");
    EXPECT_EQ(captions(*w.select), expected);
    EXPECT_EQ(ExtType()[0][0], QStringLiteral("?"));
    EXPECT_EQ(ExtType()[0][1], QString());
    EXPECT_EQ(ExtType()[12][0], QStringLiteral("TXT"));
    EXPECT_EQ(ExtType()[12][1], QStringLiteral("TEXT"));
    // The file holds exactly the saved text plus one trailing CR LF.
    EXPECT_EQ(w.fileText(extTypePath()), text + QStringLiteral("\r\n"));
    // A successful save beeps, here 21 times; the failed save further down expects none.
    EXPECT_EQ(w.env().beeper.beeps, 21);
    // Light green here, against the yellow of the next test, where part of the text is left
    // unapplied.
    EXPECT_EQ(backColor(editor.CommandDo), kLightGreen);
}

TEST_F(WordSetTest, TooManyCommentLinesLeaveTheRestAndTheButtonYellow)
{
    FormWordSet& editor = openExtensions();
    QString text;
    // Sixty comment lines between the two rows; the save stops before GIF, so row 1 keeps its
    // default JPG while row 0 takes PNG.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("' comment\r\n");
    setCrLfText(editor.Text1, QStringLiteral("PNG =\r\n") + text + QStringLiteral("GIF ="));
    editor.CommandDo_Click();
    EXPECT_EQ(w.select->Check1[0]->text(), QStringLiteral("PNG"));
    EXPECT_EQ(w.select->Check1[1]->text(), QStringLiteral("JPG"));
    EXPECT_EQ(backColor(editor.CommandDo), kYellow);
}

TEST_F(WordSetTest, ResetWritesTheDefaultTableWithoutApplyingIt)
{
    // A PNG-only table is already on disk before the editor opens.
    w.put(extTypePath(), "PNG =\r\n");
    FormWordSet& editor = openExtensions();
    setCrLfText(editor.Text1, QStringLiteral("PNG =\r\n"));
    editor.CommandDo_Click();
    ASSERT_EQ(w.select->Check1[0]->text(), QStringLiteral("PNG"));

    // Reset rewrites both the file and the editor text with the defaults, but the window's rows
    // stay as they were until the next save.
    editor.CommandReset_Click();
    EXPECT_EQ(w.fileText(extTypePath()), defaultExtTypeText() + QStringLiteral("\r\n"));
    EXPECT_EQ(crLfText(editor.Text1), defaultExtTypeText());
    EXPECT_EQ(w.select->Check1[0]->text(), QStringLiteral("PNG")) << "the table changes with the next save";
    editor.CommandDo_Click();
    EXPECT_EQ(captions(*w.select), kDefaultExtensions);
}

TEST_F(WordSetTest, SearchWordsAreSavedReloadedAndReset)
{
    // With no word list file, the editor opens empty and the extension flag is off.
    FormWordSet& editor = openWords();
    EXPECT_FALSE(wordSetState().WordSetExtType);
    EXPECT_EQ(crLfText(editor.Text1), QString()) << "a missing file shows as an empty text";

    // A comment line, a plain word and a padded word: the file keeps the text as typed, while the
    // combo receives only the two words, with the padding trimmed.
    setCrLfText(editor.Text1, QStringLiteral("'mine\r\nCAT\r\n  dog  "));
    editor.CommandDo_Click();
    EXPECT_EQ(w.fileText(searchWordListPath()), QStringLiteral("'mine\r\nCAT\r\n  dog  \r\n"));
    EXPECT_EQ(comboWords(w.select->ComboWordSerch), (QStringList{QStringLiteral("CAT"), QStringLiteral("dog")}));
    // Saving words makes the frame for searching by word visible.
    EXPECT_FALSE(w.select->FrameByWord->isHidden());

    editor.CommandReset_Click();
    EXPECT_EQ(w.fileText(searchWordListPath()), defaultSearchWordText() + QStringLiteral("\r\n"));
    EXPECT_EQ(crLfText(editor.Text1), defaultSearchWordText());
    // After reset, the combo holds the words that searchWordsOf takes from the default text.
    EXPECT_EQ(comboWords(w.select->ComboWordSerch), searchWordsOf(defaultSearchWordText()));
}

// An editor left open on one file shows the other when the other button is used,
// so a save never writes the extension table into the word list.
TEST_F(WordSetTest, SwitchingFilesWhileOpenShowsTheChosenFile)
{
    w.put(searchWordListPath(), "CAT\r\n");
    openExtensions();
    FormWordSet& editor = openWords();
    EXPECT_EQ(crLfText(editor.Text1), QStringLiteral("CAT"));
    // This save writes only the word list; the extension file still holds the default table.
    editor.CommandDo_Click();
    EXPECT_EQ(w.fileText(searchWordListPath()), QStringLiteral("CAT\r\n"));
    EXPECT_EQ(w.fileText(extTypePath()), defaultExtTypeText() + QStringLiteral("\r\n"));
}

TEST_F(WordSetTest, FailedSaveIsReportedAndKeepsTheFile)
{
    FormWordSet& editor = openWords();
    // The file is put on disk after the editor has opened, then swapped below for a folder of the
    // same name, so the save cannot write it.
    w.put(searchWordListPath(), "CAT\r\n");
    QDir().mkpath(w.env().host(World::kData));
    // A folder in the file's place takes no file.
    QFile::remove(w.env().host(searchWordListPath()));
    QDir().mkpath(w.env().host(searchWordListPath()));
    setCrLfText(editor.Text1, QStringLiteral("DOG"));
    editor.CommandDo_Click();
    // A failed save shows exactly one message and no beep, yet the button still turns light green.
    EXPECT_EQ(w.env().messages.shown.size(), 1);
    EXPECT_EQ(w.env().beeper.beeps, 0);
    EXPECT_EQ(backColor(editor.CommandDo), kLightGreen);
}

TEST_F(WordSetTest, ExitShowsTheSelectionWindowAgain)
{
    FormWordSet& editor = openExtensions();
    // Hiding the selection window first shows that it is the exit button that brings it back,
    // after the editor is unloaded.
    w.select->hide();
    editor.CommandExit_Click();
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormWordSet")));
    EXPECT_TRUE(w.select->isVisible());
}

} // namespace
} // namespace vt
