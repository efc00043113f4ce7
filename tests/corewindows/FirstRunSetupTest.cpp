/*
 * Drives the first run: each test builds a fresh TestEnvironment and a ScopedProgramPath of fake
 * installed programs, clears the settings record and runs Main, which leaves FormSetAccessDirectry
 * loaded for inspection. The checks cover how each path box is coloured and filled from what the
 * search found, the beeps and Done-button colour that sum up that search, the refusal to close
 * before Done, the per-box file chooser, and the settings record that Done writes before FormMain
 * takes over.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "corewindows/FormSetAccessDirectry.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "mainwindow/ProgramStart.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/Services.h"
#include "support/TestEnvironment.h"

using namespace vt;
using vt::test::TestEnvironment;

namespace {

// Foreground colour expected on a path box whose program file exists; kRed marks a box whose
// program does not.
constexpr std::uint32_t kBlue = 0xFF8080;


// Clearing DirecData first means Main finds no stored settings, so the start takes the first-run
// path and the setup form is loaded when Main returns.
FormSetAccessDirectry& firstStart()
{
    resetDirecData();
    Main();
    return forms().get<FormSetAccessDirectry>();
}

} // namespace

TEST(FirstRunSetup, NothingFoundShowsSixRedBoxesAndAGreenDoneButton)
{
    TestEnvironment env;
    vt::test::ScopedProgramPath path;
    FormSetAccessDirectry& setup = firstStart();

    // With nothing on the program path and no files on the virtual drive, every box stays red and
    // shows its own description instead of a path.
    for (int i = 0; i < FormSetAccessDirectry::kBoxCount; ++i) {
        EXPECT_EQ(foreColor(setup.pathBox(i)), vt::kRed) << i;
        EXPECT_EQ(setup.pathBox(i)->text(), FormSetAccessDirectry::descriptiveText(i)) << i;
    }
    // Six beeps when nothing is found, compared with one in the next test where every box is
    // filled.
    EXPECT_EQ(env.beeper.beeps, 6);
    EXPECT_EQ(backColor(setup.CommandExit), kGreen);
    // Both directories are fixed under C:\Vellumtroves, whatever the search found.
    EXPECT_EQ(setup.TextIntialAccessDirectry->text(), QStringLiteral("C:\\Vellumtroves"));
    EXPECT_EQ(setup.TextDirectryProgramRunning->text(), QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX"));
    // Untested defaults still point where the programs would be.
    EXPECT_EQ(TrimFixStr(DirecData().CommentDirectry), QStringLiteral("C:\\WINDOWS\\Notepad.exe"));
    EXPECT_EQ(TrimFixStr(DirecData().PrismcastDirectry), QStringLiteral("C:\\Prismcast\\Prismcast.exe"));
}

TEST(FirstRunSetup, ProgramsOnTheVirtualDriveComeFirstThenLinuxPrograms)
{
    TestEnvironment env;
    // The order here is not the order of preference: gedit is listed first, yet the comment and
    // text boxes take mousepad, so the choice is made by the code under test.
    vt::test::ScopedProgramPath path({QStringLiteral("gedit"), QStringLiteral("mousepad"), QStringLiteral("pinta"),
                     QStringLiteral("audacity"), QStringLiteral("mpv"), QStringLiteral("chromium")});
    // A paint program on the virtual drive wins over the Linux pinta for the picture box.
    env.writeBytes(QStringLiteral("C:\\WINDOWS\\SYSTEM32\\MsPaint.exe"), "x");
    FormSetAccessDirectry& setup = firstStart();

    const QString dir = path.virtualDir();
    EXPECT_EQ(TrimFixStr(DirecData().CommentDirectry), dir + QStringLiteral("\\mousepad"));
    EXPECT_EQ(TrimFixStr(DirecData().TextDirectry), dir + QStringLiteral("\\mousepad"));
    EXPECT_EQ(TrimFixStr(DirecData().PictureDirectry), QStringLiteral("C:\\WINDOWS\\SYSTEM32\\MsPaint.exe"));
    EXPECT_EQ(TrimFixStr(DirecData().SoundDirectry), dir + QStringLiteral("\\audacity"));
    EXPECT_EQ(TrimFixStr(DirecData().AnimationDirectry), dir + QStringLiteral("\\mpv"));
    // Animation and MIDI both resolve to mpv, so one program may fill several boxes.
    EXPECT_EQ(TrimFixStr(DirecData().MidiDirectry), dir + QStringLiteral("\\mpv"));
    EXPECT_EQ(TrimFixStr(DirecData().IntExpDirectry), dir + QStringLiteral("\\chromium"));
    for (int i = 0; i < FormSetAccessDirectry::kBoxCount; ++i)
        EXPECT_EQ(foreColor(setup.pathBox(i)), kBlue) << i;
    EXPECT_EQ(setup.TextPic->text(), QStringLiteral("C:\\WINDOWS\\SYSTEM32\\MsPaint.exe"));
    // All boxes found still gives one beep, and the Done button turns yellow rather than green.
    EXPECT_EQ(env.beeper.beeps, 1);
    EXPECT_EQ(backColor(setup.CommandExit), kYellow);
}

TEST(FirstRunSetup, CloseIsRefusedUntilDone)
{
    TestEnvironment env;
    vt::test::ScopedProgramPath path;
    FormSetAccessDirectry& setup = firstStart();
    // close() returning false means the close was refused; unloading by name meets the same
    // refusal, so the form stays loaded, and no message explains it.
    EXPECT_FALSE(setup.close());
    EXPECT_FALSE(forms().unload(QStringLiteral("FormSetAccessDirectry")));
    EXPECT_NE(forms().ifLoaded<FormSetAccessDirectry>(), nullptr);
    EXPECT_TRUE(env.messages.shown.isEmpty());
    // No record was written: the file stays as the start's read created it, empty.
    EXPECT_TRUE(env.readBytes(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran")).isEmpty());
}

TEST(FirstRunSetup, ChooserSetsTheBoxAndWarnsForAnotherSoundProgram)
{
    TestEnvironment env;
    vt::test::ScopedProgramPath path;
    FormSetAccessDirectry& setup = firstStart();
    env.writeBytes(QStringLiteral("C:\\apps\\rec.exe"), "x");
    // Zero the startup beeps so that only the chooser's beeps are counted below.
    env.beeper.beeps = 0;

    // Each queued path answers the next file dialog; rec.exe exists, so the box turns blue, but
    // because it is not the expected sound program the warning is shown.
    env.dialogs.paths.push_back(QStringLiteral("C:\\apps\\rec.exe"));
    setup.CommandApliPos_Click(3);
    EXPECT_EQ(setup.TextSnd->text(), QStringLiteral("C:\\apps\\rec.exe"));
    EXPECT_EQ(env.messages.shown, QStringList{QStringLiteral("必ず、SNDREC32.EXEを使用してください。")});
    EXPECT_EQ(foreColor(setup.TextSnd), kBlue);

    // sndrec32.exe was never written to the environment, so this choice brings no warning but
    // turns the box red and beeps once.
    env.dialogs.paths.push_back(QStringLiteral("C:\\apps\\sndrec32.exe"));
    setup.CommandApliPos_Click(3);
    EXPECT_EQ(env.messages.shown.size(), 1);
    EXPECT_EQ(foreColor(setup.TextSnd), vt::kRed);
    EXPECT_EQ(env.beeper.beeps, 1);

    // A cancelled dialog changes nothing.
    setup.CommandApliPos_Click(0);
    // No path is queued, so the dialog returns nothing and box 0 keeps its description.
    EXPECT_EQ(setup.TextComment->text(), FormSetAccessDirectry::descriptiveText(0));
    // With no program found, the chooser opens among the installed programs, every
    // file offered before the window's own filter.
    EXPECT_EQ(env.dialogs.openStarts.last(), QStringLiteral("Z:\\usr\\bin"));
    EXPECT_EQ(qtFileFilter(env.dialogs.openFilters.last()),
              QStringLiteral("すべてのﾌｧｲﾙ (*);;コメント用エディター (*.exe)"));
}

TEST(FirstRunSetup, DoneWritesTheRecordTellsAboutPlayersAndOpensTheMainWindow)
{
    TestEnvironment env;
    vt::test::ScopedProgramPath path({QStringLiteral("gedit")});
    FormSetAccessDirectry& setup = firstStart();

    // Only gedit was found, so Done runs with two boxes filled and four still showing
    // descriptions.
    setup.CommandExit_Click();

    // The record is a fixed-length block; decodeSettingsRecord splits it into the fields below,
    // each read through TrimFixStr.
    const QByteArray bytes = env.readBytes(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"));
    ASSERT_EQ(bytes.size(), kSettingsRecordLength);
    const SettingsRecord r = decodeSettingsRecord(bytes);
    const QString gedit = path.virtualDir() + QStringLiteral("\\gedit");
    EXPECT_EQ(TrimFixStr(r.CommentDirectry), gedit);
    EXPECT_EQ(TrimFixStr(r.TextDirectry), gedit);
    // Boxes that never found a program store nothing rather than their description.
    for (const QString& field : {r.PictureDirectry, r.SoundDirectry, r.AnimationDirectry, r.IntExpDirectry})
        EXPECT_EQ(TrimFixStr(field), QString());
    // First run stores default display settings; the colours are compared as exact strings, one in
    // hex-literal form and the rest in decimal.
    EXPECT_EQ(TrimFixStr(r.CommentFontName), QStringLiteral("MS UI Gothic"));
    EXPECT_EQ(TrimFixStr(r.CommentFontSize), QStringLiteral("9"));
    EXPECT_EQ(TrimFixStr(r.CommentBackColor), QStringLiteral("&H00FF8080&"));
    EXPECT_EQ(TrimFixStr(r.CommentForeColor), QStringLiteral("0"));
    EXPECT_EQ(TrimFixStr(r.TextBackColor), QStringLiteral("8421440"));
    EXPECT_EQ(TrimFixStr(r.EditTextBackColor), QStringLiteral("16041559"));
    EXPECT_EQ(TrimFixStr(r.PictBackColor), QStringLiteral("12632256"));
    EXPECT_EQ(r.AutoPageInterval, 3);
    // The last list file stays in its never-set state.
    EXPECT_TRUE(isNeverSet(r.LastListFile));
    EXPECT_EQ(bytes.mid(1445, 100), QByteArray(100, '\0'));

    // Done shows exactly one message, the notice about the viewers.
    ASSERT_EQ(env.messages.shown.size(), 1);
    EXPECT_EQ(env.messages.shown.first(),
              QStringLiteral(" デジタルカメラで良く使われているMOVファイルを見るためにはQuickTimeが、\r\n"
                             "3D画像を見るためにはLattice Viewerが必要です。インストールしてありますか？"));
    // Done ends the first run: the main window is loaded and visible, the setup form is unloaded
    // and StartupInProgress is cleared.
    FormMain* main = forms().ifLoaded<FormMain>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(forms().ifLoaded<FormSetAccessDirectry>(), nullptr);
    EXPECT_EQ(shared().StartupInProgress, False);
    // Done also writes PictureSizeAllowVal.dat holding 20 with CR LF.
    EXPECT_EQ(env.readBytes(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\PictureSizeAllowVal.dat")),
              QByteArray("20\r\n"));
}
