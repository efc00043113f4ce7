// The item editor window: its launchers start the program of each kind with the
// entry's main file, its three modes prepare their working files without touching
// the entry, its editor button opens them (or asks for a missing program), its run
// button writes the result back and shows the entry again, and its delay frame
// stores only numbers.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "apps/FormEdit.h"
#include "apps/FormPrint.h"
#include "core/ExtTypeTable.h"
#include "core/ItemEdit.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "engine/Navigation.h"
#include "mainwindow/FormComment.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/PictureBox.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"

namespace vt {
namespace {

using test::u8;

// The back colour that the run and store buttons return to once their work is done; the tests
// compare backColor against it after a successful run or store.
constexpr std::uint32_t kButtonFace = 0x8000000F;

// The programs of the nine kinds, as files on drive C:.
struct Program {
    // Points at the record member that names this kind's program; the fixture writes the path
    // through it into DirecData().
    QString SettingsRecord::*field;
    // A virtual drive-C path. The fixture also writes it as a small shell script, so the program
    // exists when the editor checks whether it can reach it.
    const char* path;
};
// The constructor walks all nine rows.
const Program kPrograms[] = {
    {&SettingsRecord::PictureDirectry, R"(C:\Programs\paint)"},
    {&SettingsRecord::CommentDirectry, R"(C:\Programs\comment editor)"},
    {&SettingsRecord::SoundDirectry, R"(C:\Programs\recorder)"},
    {&SettingsRecord::TextDirectry, R"(C:\Programs\text editor)"},
    {&SettingsRecord::WrlDirectry, R"(C:\Programs\vrml)"},
    {&SettingsRecord::PrismcastDirectry, R"(C:\Programs\nff)"},
    {&SettingsRecord::AnimationDirectry, R"(C:\Programs\animation)"},
    {&SettingsRecord::MidiDirectry, R"(C:\Programs\midi)"},
    {&SettingsRecord::IntExpDirectry, R"(C:\Programs\browser)"},
};

class ItemEditorTest : public ::testing::Test {
protected:
    // The data folder, the command words, the temporary list path and the program paths are all
    // set before the editor is fetched and shown. Its buttons read these values when clicked, not
    // when it is built.
    ItemEditorTest()
    {
        EnsureDataFolder();
        SetCommandWords(QStringLiteral("EG"));
        shared().TempListFile = shared().DataDir + QStringLiteral("\\TempList.Lst");
        for (const Program& p : kPrograms) {
            // fixedText pads the path to kPathFieldWidth, the width the record stores. The launch
            // tests still expect the unpadded path.
            DirecData().*p.field = fixedText(u8(p.path), kPathFieldWidth);
            w.env.writeBytes(u8(p.path), "#!/bin/sh\n");
        }
        editor = &forms().get<FormEdit>();
        // The editor is shown owned by the main window. ClosingBringsTheMainWindowBack relies on
        // that owner.
        editor->showOwned(w.main);
    }

    // One entry, current.
    void useEntry(const ListEntry& row)
    {
        w.setRows({row});
        // Rows are counted from 1 here: with one row the current index is 1, and stepping right
        // from the first of two rows gives 2.
        listModel().setCurrentIndex(1);
    }

    struct Launch {
        QString program;
        QStringList arguments;
    };
    // Program paths arrive as host paths and are turned back into virtual C: paths, so tests can
    // compare them with kPrograms. Arguments stay host paths, which is why tests build their
    // expected arguments with host().
    std::vector<Launch> launches() const
    {
        std::vector<Launch> out;
        for (const auto& call : w.env.launcher.calls)
            out.push_back({toVirtualPath(call.program), call.arguments});
        return out;
    }
    // Maps a virtual path to the host path that the launcher actually receives.
    QString host(const char* path) const { return w.env.host(u8(path)); }
    // Decodes the temporary list file written by the run and store buttons, so tests can match its
    // lines as text.
    QString listCopy() const { return textcodec::decodeFile(w.env.readBytes(shared().TempListFile)); }

    test::ShowingWorld w;
    FormEdit* editor = nullptr;
};

// ---- launchers ------------------------------------------------------------------------

// A button of the editor and the program it starts.
struct ButtonCase {
    void (FormEdit::*click)();
    const char* program;
};

struct LauncherCase {
    const char* name;
    const char* mainPath;
    void (FormEdit::*click)();
    // With nullptr the case expects an empty call list.
    const char* program;   // nullptr: nothing starts
    // True when the entry's main file is passed as the single argument; false when the program
    // starts alone.
    bool withFile;
};

class ItemEditorLaunchers : public ItemEditorTest, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(ItemEditorLaunchers, StartTheKindsProgramWithTheEntryOrAlone)
{
    const LauncherCase& c = GetParam();
    // Rows 3 and 4 of the extension table make LOG a text type and CSV a picture type. So run.log
    // goes to the text editor with the file, while sheet.csv starts it without one.
    ExtType()[3] = {QStringLiteral("LOG"), QStringLiteral("TEXT")};
    ExtType()[4] = {QStringLiteral("CSV"), QStringLiteral("PICTURE")};
    useEntry(test::ShowingWorld::entry(c.mainPath));
    FormEdit& target = *editor;
    (target.*c.click)();
    const auto calls = launches();
    if (!c.program) {
        EXPECT_TRUE(calls.empty());
        return;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].program, u8(c.program));
    EXPECT_EQ(calls[0].arguments, c.withFile ? QStringList{host(c.mainPath)} : QStringList{});
}

// Each case is named after its name field. The viewer button picks its program by extension:
// room.wrl goes to the vrml program and ball.NFF to the nff program. For cat.jpg it starts
// nothing. The animation button passes the file both for clip.avi and for cat.jpg inside a folder
// named clips.avi.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemEditorLaunchers,
    ::testing::Values(
        LauncherCase{"PictureAlways", R"(C:\Book\notes.txt)", &FormEdit::CommandMsPaint_Click, R"(C:\Programs\paint)", true},
        LauncherCase{"TextTxt", R"(C:\Book\notes.txt)", &FormEdit::CommandText_Click, R"(C:\Programs\text editor)", true},
        LauncherCase{"TextDat", R"(C:\Book\table.DAT)", &FormEdit::CommandText_Click, R"(C:\Programs\text editor)", true},
        LauncherCase{"TextByExtensionTable", R"(C:\Book\run.log)", &FormEdit::CommandText_Click,
                     R"(C:\Programs\text editor)", true},
        LauncherCase{"TextOtherType", R"(C:\Book\sheet.csv)", &FormEdit::CommandText_Click, R"(C:\Programs\text editor)",
                     false},
        LauncherCase{"TextPicture", R"(C:\Book\cat.jpg)", &FormEdit::CommandText_Click, R"(C:\Programs\text editor)",
                     false},
        LauncherCase{"Vrml", R"(C:\Book\room.wrl)", &FormEdit::CommandPrismcast_Click, R"(C:\Programs\vrml)", true},
        LauncherCase{"Nff", R"(C:\Book\ball.NFF)", &FormEdit::CommandPrismcast_Click, R"(C:\Programs\nff)", true},
        LauncherCase{"ViewerNoModel", R"(C:\Book\cat.jpg)", &FormEdit::CommandPrismcast_Click, nullptr, false},
        LauncherCase{"Animation", R"(C:\Book\clip.avi)", &FormEdit::CommandAVI_Click, R"(C:\Programs\animation)", true},
        LauncherCase{"AnimationFolder", R"(C:\clips.avi\cat.jpg)", &FormEdit::CommandAVI_Click,
                     R"(C:\Programs\animation)", true},
        LauncherCase{"AnimationPicture", R"(C:\Book\cat.jpg)", &FormEdit::CommandAVI_Click, R"(C:\Programs\animation)",
                     false},
        LauncherCase{"Web", R"(C:\Book\page.htm)", &FormEdit::CommandIntExp_Click, R"(C:\Programs\browser)", true},
        LauncherCase{"WebMov", R"(C:\Book\film.mov)", &FormEdit::CommandIntExp_Click, R"(C:\Programs\browser)", true},
        LauncherCase{"WebPicture", R"(C:\Book\cat.jpg)", &FormEdit::CommandIntExp_Click, R"(C:\Programs\browser)",
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemEditorTest, WithoutAnEntryEachButtonStartsItsProgramAlone)
{
    // With no rows there is no entry, so every button should start its program with no argument.
    w.setRows({});
    const ButtonCase rows[] = {
        {&FormEdit::CommandMsPaint_Click, R"(C:\Programs\paint)"},
        {&FormEdit::CommandText_Click, R"(C:\Programs\text editor)"},
        {&FormEdit::CommandPrismcast_Click, R"(C:\Programs\nff)"},
        {&FormEdit::CommandAVI_Click, R"(C:\Programs\animation)"},
        {&FormEdit::CommandIntExp_Click, R"(C:\Programs\browser)"},
        {&FormEdit::CommandNotePad_Click, R"(C:\Programs\comment editor)"},
        {&FormEdit::CommandSoundPlayer_Click, R"(C:\Programs\recorder)"},
        {&FormEdit::CommandMidi_Click, R"(C:\Programs\midi)"},
    };
    // The shown picture is hidden. Otherwise the paint button would pass it as Temp.bmp, as the
    // next test shows.
    ui(*w.main).Picture2->hide();
    FormEdit& target = *editor;
    for (const auto& row : rows) {
        // The calls are cleared per button, so each row must add exactly one launch.
        w.env.launcher.calls.clear();
        (target.*row.click)();
        ASSERT_EQ(launches().size(), 1u) << row.program;
        EXPECT_EQ(launches()[0].program, u8(row.program));
        EXPECT_TRUE(launches()[0].arguments.isEmpty()) << row.program;
    }
    // Without an entry none of the three modes is switched on, and the save frame stays hidden.
    EXPECT_FALSE(editor->CommentMode || editor->SoundMode || editor->MidiMode);
    EXPECT_FALSE(editor->FrameSave->isVisible());
    // The delay button does not open its frame either when there is no entry.
    editor->CommandWaitTime_Click();
    EXPECT_FALSE(editor->FrameAddDelay->isVisible());
}

TEST_F(ItemEditorTest, WithoutAnEntryTheShownPictureGoesToThePictureEditor)
{
    w.setRows({});
    // A 6 by 4 red image. The checks below read back its size and the pixel at (2, 2) from the
    // saved Temp.bmp.
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ui(*w.main).Picture2->setPicture(picture);
    ui(*w.main).Picture2->show();
    editor->CommandMsPaint_Click();
    const QString temp = shared().DataDir + QStringLiteral("\\Temp.bmp");
    ASSERT_EQ(launches().size(), 1u);
    EXPECT_EQ(launches()[0].arguments, QStringList{w.env.host(temp)});
    const QImage saved(w.env.host(temp));
    EXPECT_EQ(saved.size(), QSize(6, 4));
    EXPECT_EQ(saved.pixelColor(2, 2), QColor(Qt::red));
}

// ---- comment mode ---------------------------------------------------------------------

TEST_F(ItemEditorTest, ANewCommentIsWrittenToTheEntryOnlyByTheRunButton)
{
    // The main file is written as a real picture, because the run button shows the entry again
    // afterwards.
    w.env.writeBytes(u8(R"(C:\Book\cat.jpg)"), test::fixture(QStringLiteral("red-page.png")));
    useEntry(test::ShowingWorld::entry(R"(C:\Book\cat.jpg)"));
    const QString working = FormEdit::commentWorkingFile();

    editor->CommandNotePad_Click();
    EXPECT_TRUE(editor->CommentMode);
    EXPECT_TRUE(editor->InlineCommentEdited);
    // The template is in the working file (UTF-8), not in the entry or the list.
    EXPECT_EQ(w.env.readBytes(working), commentTemplate().toUtf8() + "\r\n");
    EXPECT_TRUE(listModel().currentEntry()->at(3).isEmpty());
    EXPECT_FALSE(w.env.exists(shared().TempListFile));
    EXPECT_TRUE(editor->FrameSave->isVisible());
    EXPECT_TRUE(editor->OptionToComLine->isVisibleTo(editor->FrameSave));
    // In comment mode the save frame sits on the sound button's row. Sound mode puts it on the
    // text button's row, and MIDI mode on the comment button's row.
    EXPECT_EQ(editor->FrameSave->y(), editor->CommandSoundPlayer->y());
    // Choosing a mode only prepares the working file; nothing is launched yet.
    EXPECT_TRUE(launches().empty());

    editor->CommandOpenEdit_Click();
    ASSERT_EQ(launches().size(), 1u);
    EXPECT_EQ(launches()[0].program, u8(R"(C:\Programs\comment editor)"));
    EXPECT_EQ(launches()[0].arguments, QStringList{w.env.host(working)});
    // After opening the editor, the run button turns red and the file name box turns yellow with
    // the save hint. This marks a pending write-back.
    EXPECT_EQ(backColor(editor->CommandDo), kRed);
    EXPECT_EQ(backColor(ui(*w.main).TextFileName), kYellow);
    EXPECT_TRUE(ui(*w.main).TextFileName->text().startsWith(u8("更新するためには")));

    // The editor saves with LF line ends; the user keeps the comment in the list.
    w.env.writeBytes(working, u8("Red cat\nsits\n").toUtf8());
    editor->OptionToComLine->setChecked(true);
    editor->CommandDo_Click();
    // The LF lines become CRLF lines under a "<<<<<" marker line, and the trailing line break is
    // dropped.
    EXPECT_EQ(listModel().currentEntry()->at(3), u8("<<<<<\r\nRed cat\r\nsits"));
    // The list line joins the comment lines after @COMMENT=, each line preceded by the marker. The
    // working file is then deleted, and the colours and the file name return to normal.
    EXPECT_EQ(listCopy(), u8("C:\\Book\\cat.jpg @COMMENT=<<<<<Red cat <<<<<sits ENDCOMMENT\r\n\r\n"));
    EXPECT_FALSE(w.env.exists(working));
    EXPECT_EQ(backColor(editor->CommandDo), kButtonFace);
    EXPECT_EQ(backColor(ui(*w.main).TextFileName), kGrey);
    EXPECT_EQ(ui(*w.main).TextFileName->text(), u8(R"(C:\Book\cat.jpg)"));
    // Shown again at once: the comment window holds the new text.
    EXPECT_EQ(forms().get<FormComment>().caption(), u8("Red cat\r\nsits"));
    // The mode and the frame stay for another round.
    EXPECT_TRUE(editor->CommentMode);
    EXPECT_TRUE(editor->FrameSave->isVisible());
}

TEST_F(ItemEditorTest, TheCommentWindowShowsTheTextAfterTheMarkersLineBreak)
{
    // An entry whose comment field already holds an inline comment under the marker line.
    useEntry(test::ShowingWorld::entry(R"(C:\Book\cat.jpg)", "", "<<<<<\r\nFirst\r\nSecond"));
    editor->CommandNotePad_Click();
    EXPECT_EQ(forms().get<FormComment>().caption(), u8("First\r\nSecond"));
    // The working file receives the whole field, marker included, plus a closing CRLF. The comment
    // window shows only the text after the marker's line break.
    EXPECT_EQ(w.env.readBytes(FormEdit::commentWorkingFile()), QByteArray("<<<<<\r\nFirst\r\nSecond\r\n"));
}

TEST_F(ItemEditorTest, ACommentFileIsOpenedInPlace)
{
    w.env.writeBytes(u8(R"(C:\Book\cat_Com.txt)"), "From the file\r\n");
    useEntry(test::ShowingWorld::entry(R"(C:\Book\cat.jpg)", "", R"(C:\Book\cat_Com.txt)"));
    editor->CommandNotePad_Click();
    // A comment field that names a file is not an inline comment. The working file gets only the
    // ">>>>>" marker and an empty line, and the editor is launched on the named file itself.
    EXPECT_FALSE(editor->InlineCommentEdited);
    EXPECT_EQ(w.env.readBytes(FormEdit::commentWorkingFile()), QByteArray(">>>>>\r\n\r\n"));
    editor->CommandOpenEdit_Click();
    ASSERT_EQ(launches().size(), 1u);
    EXPECT_EQ(launches()[0].arguments, QStringList{host(R"(C:\Book\cat_Com.txt)")});
    // The comment window shows the file's text without its final CRLF.
    EXPECT_EQ(forms().get<FormComment>().caption(), u8("From the file"));
}

TEST_F(ItemEditorTest, AnUnreachableProgramIsAskedForBeforeTheEditorOpens)
{
    useEntry(test::ShowingWorld::entry(R"(C:\Book\cat.jpg)"));
    DirecData().SoundDirectry = fixedText(u8(R"(C:\Programs\gone)"), kPathFieldWidth);
    editor->CommandSoundPlayer_Click();

    // No answer is queued for the question, and no launch follows. The run button still turns red.
    editor->CommandOpenEdit_Click(); // No
    EXPECT_EQ(w.env.messages.questions, QStringList{u8("プログラムがSoundPlayerへ到達できません。今再設定しますか？")});
    EXPECT_TRUE(launches().empty());
    EXPECT_EQ(backColor(editor->CommandDo), kRed);

    // This time the answer is yes, and the file dialog returns the recorder path. The editor then
    // starts the chosen program on the sound working file.
    w.env.messages.answers = {true};
    w.env.dialogs.paths = {u8(R"(C:\Programs\recorder)")};
    editor->CommandOpenEdit_Click();
    ASSERT_EQ(launches().size(), 1u);
    EXPECT_EQ(launches()[0].program, u8(R"(C:\Programs\recorder)"));
    EXPECT_EQ(launches()[0].arguments, QStringList{w.env.host(FormEdit::soundWorkingFile())});
}

TEST_F(ItemEditorTest, AProgramNamedByItsNameInThePathIsReachable)
{
    // Puts the bare name on the program search path for the length of the test.
    const test::ScopedProgramPath path({QStringLiteral("recorder-in-path")});
    useEntry(test::ShowingWorld::entry(R"(C:\Book\cat.jpg)"));
    DirecData().SoundDirectry = fixedText(QStringLiteral("recorder-in-path"), kPathFieldWidth);
    editor->CommandSoundPlayer_Click();
    editor->CommandOpenEdit_Click();
    EXPECT_TRUE(w.env.messages.questions.isEmpty());
    // The raw calls are read here, because the program is a bare name and not a host path. It is
    // reachable, so no question is asked.
    ASSERT_EQ(w.env.launcher.calls.size(), 1u);
    EXPECT_EQ(w.env.launcher.calls[0].program, QStringLiteral("recorder-in-path"));
}

// ---- sound and MIDI mode --------------------------------------------------------------

TEST_F(ItemEditorTest, ARecordingBecomesTheCompanionOnlyOnceItWasSaved)
{
    w.env.writeBytes(u8(R"(C:\Book\cat.jpg)"), test::fixture(QStringLiteral("red-page.png")));
    useEntry(test::ShowingWorld::entry(R"(C:\Book\cat.jpg)"));
    const QString working = FormEdit::soundWorkingFile();
    editor->CommandSoundPlayer_Click();
    // Sound mode starts the recorder on an empty wave file, and the list-line option is hidden.
    EXPECT_EQ(w.env.readBytes(working), emptyWaveFile());
    EXPECT_FALSE(editor->OptionToComLine->isVisibleTo(editor->FrameSave));
    EXPECT_EQ(editor->FrameSave->y(), editor->CommandText->y());
    editor->CommandOpenEdit_Click();

    // The recorder has not saved yet.
    editor->CommandDo_Click();
    EXPECT_EQ(w.env.messages.shown.size(), 1);
    EXPECT_TRUE(listModel().currentEntry()->at(1).isEmpty());
    EXPECT_EQ(backColor(editor->CommandDo), kRed);
    EXPECT_FALSE(w.env.exists(u8(R"(C:\Book\cat.wav)")));

    // Once a recording is saved, the run button copies it next to the main file under its base
    // name with .wav. It stores that path in field 1 and deletes the working file.
    w.env.writeBytes(working, test::fixture(QStringLiteral("tiny-chime.wav")));
    editor->CommandDo_Click();
    EXPECT_EQ(listModel().currentEntry()->at(1), u8(R"(C:\Book\cat.wav)"));
    EXPECT_EQ(w.env.readBytes(u8(R"(C:\Book\cat.wav)")), test::fixture(QStringLiteral("tiny-chime.wav")));
    EXPECT_FALSE(w.env.exists(working));
    // Shown again: the new companion plays.
    EXPECT_EQ(w.sound.waves, QStringList{u8(R"(C:\Book\cat.wav)")});
}

TEST_F(ItemEditorTest, ANewMidiFileIsAskedForUnderTheWorkingName)
{
    useEntry(test::ShowingWorld::entry(R"(C:\Book\cat.jpg)"));
    editor->CommandMidi_Click();
    EXPECT_EQ(editor->FrameSave->y(), editor->CommandNotePad->y());
    editor->CommandOpenEdit_Click();
    // Opening the MIDI editor writes only CRLF into the working file. With no companion the
    // program starts without arguments, and the hint asks the user to save as MidiTemp.mid.
    EXPECT_EQ(w.env.readBytes(FormEdit::midiWorkingFile()), QByteArray("\r\n"));
    EXPECT_EQ(ui(*w.main).TextFileName->text(),
              u8("更新するためには、") + shared().DataDir + u8("\\MidiTemp.midとして上書き保存してください。"));
    ASSERT_EQ(launches().size(), 1u);
    EXPECT_EQ(launches()[0].program, u8(R"(C:\Programs\midi)"));
    EXPECT_TRUE(launches()[0].arguments.isEmpty());

    // An entry with a MIDI companion opens it.
    w.env.launcher.calls.clear();
    // With a MIDI companion in field 1, the editor opens that file instead.
    useEntry(test::ShowingWorld::entry(R"(C:\Book\cat.jpg)", R"(C:\Book\tune.mid)"));
    editor->CommandOpenEdit_Click();
    ASSERT_EQ(launches().size(), 1u);
    EXPECT_EQ(launches()[0].arguments, QStringList{host(R"(C:\Book\tune.mid)")});
}

// ---- delay ----------------------------------------------------------------------------

TEST_F(ItemEditorTest, TheDelayFrameShowsWholeSecondsAndStoresOnlyNumbers)
{
    ListEntry row = test::ShowingWorld::entry(R"(C:\Book\cat.jpg)");
    // Field 2 holds the delay. The frame shows only whole seconds, so 2.5 appears as 2.
    row[2] = QStringLiteral("2.5");
    useEntry(row);
    editor->CommandWaitTime_Click();
    EXPECT_TRUE(editor->FrameAddDelay->isVisible());
    EXPECT_EQ(editor->TextWait->text(), QStringLiteral("2"));

    // Text that is not a plain number stores 9999 in the entry and puts no @DELAY in the list
    // line. The test counts 21 beeps for it.
    editor->TextWait->setText(u8("5 @OPTION=FORMMAXIMAMSIZE ENDOPTION"));
    editor->CommandAddWait_Click();
    EXPECT_EQ(listModel().currentEntry()->at(2), QStringLiteral("9999"));
    EXPECT_EQ(listCopy(), u8("C:\\Book\\cat.jpg\r\n\r\n"));
    EXPECT_EQ(w.env.beeper.beeps, 21);
    EXPECT_EQ(backColor(editor->CommandAddWait), kButtonFace);

    // Surrounding blanks are trimmed, and 3.5 is written into the list line as is. The frame stays
    // open until the end button.
    editor->TextWait->setText(u8(" 3.5 "));
    editor->CommandAddWait_Click();
    EXPECT_EQ(listCopy(), u8("C:\\Book\\cat.jpg @DELAY=3.5 ENDDELAY\r\n\r\n"));
    EXPECT_TRUE(editor->FrameAddDelay->isVisible());
    editor->CommandEndWait_Click();
    EXPECT_FALSE(editor->FrameAddDelay->isVisible());
}

// ---- around the window ----------------------------------------------------------------

TEST_F(ItemEditorTest, SteppingHidesTheFramesAndKeepsTheMode)
{
    for (const char* name : {R"(C:\Book\a.png)", R"(C:\Book\b.png)"})
        w.env.writeBytes(u8(name), test::fixture(QStringLiteral("red-page.png")));
    w.setRows({test::ShowingWorld::entry(R"(C:\Book\a.png)"), test::ShowingWorld::entry(R"(C:\Book\b.png)")});
    listModel().setCurrentIndex(1);
    editor->CommandSoundPlayer_Click();
    editor->CommandWaitTime_Click();
    ASSERT_TRUE(editor->FrameSave->isVisible());
    ASSERT_TRUE(editor->FrameAddDelay->isVisible());
    // Stepping to the second row hides both frames but keeps sound mode on for the next entry.
    CommandRight_Click();
    EXPECT_EQ(listModel().currentIndex(), 2);
    EXPECT_FALSE(editor->FrameSave->isVisible());
    EXPECT_FALSE(editor->FrameAddDelay->isVisible());
    EXPECT_TRUE(editor->SoundMode);
}

TEST_F(ItemEditorTest, ThePrintHintStandsLeftOfTheWindowOnItsBottomEdge)
{
    editor->move(600, 200);
    editor->PicturePrinter_Click();
    FormPrint* hint = forms().ifLoaded<FormPrint>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    const QRect here = editor->frameGeometry();
    // For an editor of width W at left 600, the hint's left edge is at 600 minus W. Its bottom
    // edge matches the editor's bottom edge.
    EXPECT_EQ(hint->frameGeometry().left(), here.left() - here.width());
    EXPECT_EQ(hint->frameGeometry().bottom(), here.bottom());
}

TEST_F(ItemEditorTest, ClosingBringsTheMainWindowBack)
{
    w.main->hide();
    // Unloading the editor makes its hidden main window visible again.
    forms().unload<FormEdit>();
    EXPECT_TRUE(w.main->isVisible());
}

} // namespace
} // namespace vt
