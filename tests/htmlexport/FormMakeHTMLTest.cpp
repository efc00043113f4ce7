/*
 * Drives the export window through its controls in a test environment with scripted message
 * answers, dialog paths, a recorded launcher and a pumped clock. Each test opens the window with
 * forms().get, and the fixture destroys all forms afterwards. The tests cover defaults on first
 * opening, persistence of settings and keywords across an unload, the ratio box, the picture
 * pickers, folder deletion guards, the export button, the template editor and a close request
 * during a run.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include "core/ListModel.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "htmlexport/ExportSettingsFiles.h"
#include "htmlexport/FormMakeHTML.h"
#include "htmlexport/FormRichText.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

QString q(const char* text) { return QString::fromUtf8(text); }

class FormMakeHTMLTest : public ::testing::Test {
protected:
    // Destroying every form ensures the next test opens a fresh window that reads its files again.
    ~FormMakeHTMLTest() override { forms().destroyAll(); }
    FormMakeHTML& open() { return forms().get<FormMakeHTML>(); }
    QStringList fileLines(const QString& path) const
    {
        // Lines are split on CRLF after decoding, so index k is line k counted from 0.
        return textcodec::decodeFile(env.readBytes(path)).split(q("\r\n"));
    }

    test::TestEnvironment env;
};

} // namespace

TEST_F(FormMakeHTMLTest, FirstOpeningWritesTheDefaultKeywordsAndShowsTheDefaults)
{
    // The delete box mirrors this shared value on opening, so it starts unchecked.
    DirecData().DelHTMLFolderChecked = False;
    FormMakeHTML& w = open();
    EXPECT_EQ(w.TextPosHTML->text(), q("html"));
    EXPECT_EQ(w.TextPosMedia->text(), q("media"));
    EXPECT_EQ(w.TextPosButton->text(), q("button"));
    EXPECT_TRUE(w.CheckConvertSmallChara->isChecked());
    EXPECT_TRUE(w.CheckWAVConvert->isChecked());
    EXPECT_FALSE(w.CheckDelHTMLFolder->isChecked());
    // The folder frame is shown first and the keyword frame hidden.
    EXPECT_TRUE(w.FrameSetDir->isVisibleTo(&w));
    EXPECT_FALSE(w.FrameSetDaisuu->isVisibleTo(&w));
    const QStringList lines = fileLines(htmlKeywordFilePath());
    EXPECT_EQ(lines.at(3), q("背景色"));
    EXPECT_EQ(htmlKeywords(), defaultKeywords());
}

TEST_F(FormMakeHTMLTest, SettingsSurviveAClosingAndAnEmptyKeywordIsRefused)
{
    {
        FormMakeHTML& w = open();
        // Surrounding spaces are trimmed before the path is saved, as the settings file's first
        // line shows.
        w.TextPosKeepHTML->setText(q("  C:\\Books\\One  "));
        w.TextHTMLPageName->setText(q("seite"));
        w.TextMP3CompR->setText(q("45"));
        w.ExchageWord[kwBackColor]->setText(q("BACKGROUND"));
        w.CommandSetDaisuu_Click();
        EXPECT_EQ(htmlKeywords()[kwBackColor], q("BACKGROUND"));
        // Applying an empty keyword shows one message and keeps the previous keyword, here the
        // default.
        w.ExchageWord[kwComment]->clear();
        w.CommandSetDaisuu_Click();
        EXPECT_EQ(env.messages.shown.size(), 1);
        EXPECT_EQ(htmlKeywords()[kwComment], defaultKeywords()[kwComment]);
        ASSERT_TRUE(forms().unload<FormMakeHTML>());
    }
    forms().destroyAll();
    const QStringList settings = fileLines(htmlExportSettingsFilePath());
    EXPECT_EQ(settings.at(0), q("C:\\Books\\One"));
    EXPECT_EQ(settings.at(19), q("45"));
    // The emptied box keeps the keyword in use, so later rows do not shift.
    const QStringList words = fileLines(htmlKeywordFilePath());
    EXPECT_EQ(words.at(kwComment), defaultKeywords()[kwComment]);
    EXPECT_EQ(words.at(kwPrevPage), defaultKeywords()[kwPrevPage]);
    // Reopening after the unload reads both files back: the path, the page name, the bar at 45 and
    // the changed keyword.
    FormMakeHTML& again = open();
    EXPECT_EQ(again.TextPosKeepHTML->text(), q("C:\\Books\\One"));
    EXPECT_EQ(again.TextHTMLPageName->text(), q("seite"));
    EXPECT_EQ(again.HScrollMP3CompR->value(), 45);
    EXPECT_EQ(again.ExchageWord[kwBackColor]->text(), q("BACKGROUND"));
}

// With a keyword file but no settings file, the boxes keep their initial texts instead of the
// defaults.
TEST_F(FormMakeHTMLTest, KeywordFileWithoutSettingsFileKeepsTheInitialTexts)
{
    writeKeywordFile(defaultKeywords());
    FormMakeHTML& w = open();
    EXPECT_EQ(w.TextPosHTML->text(), q("htm"));
    EXPECT_EQ(w.TextPosMedia->text(), q("medi"));
    EXPECT_EQ(w.TextPosButton->text(), q("Button"));
}

TEST_F(FormMakeHTMLTest, RatioBoxDoubleClickMovesTheBarWithinRange)
{
    FormMakeHTML& w = open();
    const struct {
        const char* text;
        int bar;
    } rows[] = {{"33.5", 34}, {"32.5", 32}, {"150", 32}, {"abc", 0}};
    for (const auto& row : rows) {
        w.TextMP3CompR->setText(q(row.text));
        w.TextMP3CompR_DblClick();
        EXPECT_EQ(w.HScrollMP3CompR->value(), row.bar) << row.text;
    }
}

TEST_F(FormMakeHTMLTest, CancelledFolderDialogKeepsTheBox)
{
    FormMakeHTML& w = open();
    w.TextPosKeepHTML->setText(q("C:\\Mine"));
    // An empty path stands for a cancelled folder dialog, which leaves the box unchanged.
    env.dialogs.paths.push_back(QString());
    w.CommandSelectFolder_Click();
    EXPECT_EQ(w.TextPosKeepHTML->text(), q("C:\\Mine"));
}

// Each of the six picker buttons fills its own row: the chosen file's path into
// the row's box, the picture into the row's preview; a cancelled dialog keeps both.
TEST_F(FormMakeHTMLTest, EachPictureButtonFillsItsOwnRow)
{
    FormMakeHTML& w = open();
    env.writeBytes(q("C:\\pics\\red-page.png"), [] {
        // The picture is copied from the test data folder into the environment, so the dialog can
        // return a drive path.
        QFile f(QStringLiteral(VT_TEST_DATA "/red-page.png"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    const struct {
        const char* button;
        int row;
    } rows[] = {{"CommandSelectHeadIcon", btnHead}, {"CommandSelectTailIcon", btnTail},
                {"CommandFinedLeftIcon", btnLeft},  {"CommandFinedRightIcon", btnRight},
                {"CommandFinedOyaIcon", btnOya},    {"CommandFinedBlankPicIcon", btnBlank}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        // Every box is reset to "kept" before each button, so a change in any other row would
        // show.
        for (QLineEdit* box : w.TextButton)
            box->setText(q("kept"));
        const QImage before = w.PictureButton[static_cast<size_t>(r.row)]->picture();
        env.dialogs.paths.push_back(QString());
        w.findChild<QPushButton*>(QString::fromLatin1(r.button))->click();
        EXPECT_EQ(w.TextButton[static_cast<size_t>(r.row)]->text(), q("kept"));

        env.dialogs.paths.push_back(q("C:\\pics\\red-page.png"));
        w.findChild<QPushButton*>(QString::fromLatin1(r.button))->click();
        // After a real choice only the clicked row's box changes, and its preview differs from the
        // picture before the click.
        for (int other = 0; other < kButtonCount; ++other)
            EXPECT_EQ(w.TextButton[static_cast<size_t>(other)]->text(),
                      other == r.row ? q("C:\\pics\\red-page.png") : q("kept"));
        EXPECT_NE(w.PictureButton[static_cast<size_t>(r.row)]->picture(), before);
    }
}

TEST_F(FormMakeHTMLTest, FolderDeleteAsksAndRefusesProtectedFolders)
{
    FormMakeHTML& w = open();
    env.writeBytes(q("C:\\Book\\keep.txt"), "x");
    w.TextPosKeepHTML->setText(q("C:\\Book"));
    env.messages.answers.push_back(false);
    // The first answer declines, so the folder stays; the second accepts and removes the whole
    // folder.
    w.CommandDelFolder_Click();
    EXPECT_EQ(env.messages.questions.size(), 1);
    EXPECT_TRUE(env.exists(q("C:\\Book\\keep.txt")));
    env.messages.answers.push_back(true);
    w.CommandDelFolder_Click();
    EXPECT_FALSE(env.exists(q("C:\\Book")));

    w.TextPosKeepHTML->setText(shared().BaseDir);
    env.writeBytes(shared().BaseDir + q("\\x.txt"), "x");
    // The base folder is asked about, then refused with a message, so its file survives.
    w.CommandDelFolder_Click();
    EXPECT_EQ(env.messages.questions.size(), 2);
    EXPECT_EQ(env.messages.shown.size(), 1);
    EXPECT_TRUE(env.exists(shared().BaseDir + q("\\x.txt")));
}

TEST_F(FormMakeHTMLTest, ExportButtonWritesTheBookAndOpensItsFirstPage)
{
    env.writeBytes(q("C:\\pics\\a.jpg"), "a");
    env.writeBytes(q("C:\\pics\\b.jpg"), "b");
    ListModel& model = listModel();
    // Index 0 stays empty and two items are counted, so entries 1 and 2 are exported.
    model.FileData.assign(3, ListEntry());
    model.FileData[1][0] = q("C:\\pics\\a.jpg");
    model.FileData[2][0] = q("C:\\pics\\b.jpg");
    model.setItemCount(2);
    FormMakeHTML& w = open();
    w.TextPosKeepHTML->setText(q("C:\\Book"));
    w.CommandMakeHTML_Click();
    EXPECT_EQ(w.windowTitle(), q("HTMLファイル作成完了 "));
    // After a run the export button takes this colour and the make-folder button is enabled again.
    EXPECT_EQ(backColor(w.CommandMakeHTML), 0x80C0FFu);
    EXPECT_TRUE(w.CommandMakeFolder->isEnabled());
    EXPECT_TRUE(env.exists(q("C:\\Book\\html\\page2.html")));
    w.CommandDispConfirm_Click();
    ASSERT_EQ(env.launcher.calls.size(), 1u);
    // The confirm button opens the first page's host path with xdg-open.
    EXPECT_EQ(env.launcher.calls[0].program, q("xdg-open"));
    EXPECT_EQ(env.launcher.calls[0].arguments, QStringList({env.host(q("C:\\Book\\html\\page1.html"))}));

    // A refused folder stops the run before anything is written.
    w.TextPosKeepHTML->setText(q("Book"));
    w.CommandMakeHTML_Click();
    EXPECT_EQ(env.messages.shown.size(), 1);
}

// The export button over a list whose path climbs out through "/": the copy stays
// in the book, and a copy that would leave it through a link is refused and named
// in the end message.
TEST_F(FormMakeHTMLTest, ExportFromTheWindowWritesOnlyInsideTheBookAndCountsWhatItRefused)
{
    // The drive table reads "/" in a name as "_": the list's path names this file.
    env.writeBytes(q("C:\\m\\_.._.._.profile"), "from the list");
    env.writeBytes(q("C:\\m\\b.jpg"), "picture");
    env.writeBytes(q("C:\\.profile"), "the user's own");
    env.writeBytes(q("C:\\Book\\media\\.keep"), "");
    QFile::link(env.host(q("C:\\.profile")), env.host(q("C:\\Book\\media\\b.jpg")));
    ListModel& model = listModel();
    model.FileData.assign(3, ListEntry());
    model.FileData[1][0] = q("C:\\m\\/../../.profile");
    model.FileData[1][3] = q("<<<<<hi");
    model.FileData[2][0] = q("C:\\m\\b.jpg");
    model.setItemCount(2);
    FormMakeHTML& w = open();
    w.TextPosKeepHTML->setText(q("C:\\Book"));
    w.CheckDelHTMLFolder->setChecked(false);
    w.CommandMakeHTML_Click();
    EXPECT_EQ(env.readBytes(q("C:\\.profile")), QByteArray("the user's own"));
    EXPECT_EQ(env.readBytes(q("C:\\Book\\media\\.profile")), QByteArray("from the list"));
    // The end message counts the failed copies, conversions and pages; only the copy through the
    // link failed.
    EXPECT_EQ(env.messages.shown,
              QStringList({q("HTML作成で失敗がありました。ファイル複製 1 件、MP3変換 0 件、ページ作成 0 件")}));
    EXPECT_TRUE(env.exists(q("C:\\Book\\html\\page2.html")));
}

TEST_F(FormMakeHTMLTest, TemplateEditorMarksTheFirstPlaceOfEachKeyword)
{
    FormMakeHTML& w = open();
    writeKeywordFile(defaultKeywords());
    env.writeBytes(q("C:\\Vellumtroves\\ForProgramRun_ZQX\\SampleHtml.html"),
                   textcodec::encodeFile(q("背景色 x 背景色\r\n")));
    w.CommandShowSampleHtml_Click();
    EXPECT_EQ(backColor(w.CommandShowSampleHtml), kGreen);
    FormRichText& editor = forms().get<FormRichText>();
    QTextCursor cursor(editor.RText1->document());
    // charFormat reports the character before the cursor, hence position + 1 to read the colour of
    // the character at position.
    auto colourAt = [&](int position) {
        cursor.setPosition(position + 1);
        return cursor.charFormat().foreground().color();
    };
    EXPECT_EQ(colourAt(0), QColor(255, 0, 0));
    // Only the first occurrence is marked; the second "背景色" starts at 6 and keeps its normal
    // colour.
    EXPECT_NE(colourAt(6), QColor(255, 0, 0));

    editor.CommandDelSampleHtml_Click();
    EXPECT_FALSE(env.exists(templatePath()));
    EXPECT_TRUE(editor.RText1->toPlainText().isEmpty());
    // After deletion, making the sample writes the built-in template followed by one CRLF.
    editor.CommandMakeSample_Click();
    EXPECT_EQ(textcodec::decodeFile(env.readBytes(templatePath())), builtInTemplate() + q("\r\n"));
    EXPECT_TRUE(editor.RText1->toPlainText().startsWith(q("<HTML><HEAD>\n")));

    // A cancelled save dialog leaves the template file as it was.
    env.dialogs.paths.push_back(QString());
    editor.CommandSave_Click();
    EXPECT_EQ(textcodec::decodeFile(env.readBytes(templatePath())), builtInTemplate() + q("\r\n"));
    ASSERT_TRUE(forms().unload<FormRichText>());
    // Unloading the editor clears the green colour from the show-sample button.
    EXPECT_NE(backColor(w.CommandShowSampleHtml), kGreen);
}

TEST_F(FormMakeHTMLTest, ACloseDuringTheRunWaitsForItsEnd)
{
    env.writeBytes(q("C:\\pics\\a.jpg"), "a");
    ListModel& model = listModel();
    model.FileData.assign(2, ListEntry());
    model.FileData[1][0] = q("C:\\pics\\a.jpg");
    model.setItemCount(1);
    FormMakeHTML& w = open();
    w.TextPosKeepHTML->setText(q("C:\\Book"));
    bool checked = false;
    // The callback runs at the next clock pump, which happens while the export is still running.
    env.clock.atPump[env.clock.pumps + 1] = [&] {
        checked = true;
        EXPECT_FALSE(w.CommandMakeHTML->isEnabled());
        EXPECT_FALSE(w.CommandDelFolder->isEnabled());
        // A second press and a folder delete do nothing while the run goes on.
        w.CommandMakeHTML_Click();
        w.CommandDelFolder_Click();
        // Unloading is refused while the run goes on; after the run the window is no longer
        // loaded, so the close request is carried out once the run ends.
        EXPECT_FALSE(forms().unload<FormMakeHTML>());
    };
    w.CommandMakeHTML_Click();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(env.exists(q("C:\\Book\\html\\page1.html")));
    EXPECT_TRUE(env.messages.questions.isEmpty());
    EXPECT_FALSE(forms().isLoaded(QString::fromLatin1(FormMakeHTML::kFormName)));
}
