/*
 * Drives the settings windows through their click handlers inside a fresh TestEnvironment and
 * checks what each one writes, loads, shows or starts. The environment holds the data folder,
 * records beeps, message boxes and program launches, and reads back file bytes. The alias editor
 * and the send-rule editor both save their text box to a list file with CRLF line ends and then
 * reload the in-memory tables built from it. The send window's combo list is rebuilt from that
 * same file, so saving in the settings window changes what the send window offers. Forms are
 * reached through forms(): get loads a window on first use, and ifLoaded gives null once it is
 * unloaded.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/ListModel.h"
#include "core/AutoStart.h"
#include "core/CommandVocabulary.h"
#include "corewindows/FormSendApliSet.h"
#include "corewindows/FormSendTo.h"
#include "corewindows/FormSetCommand.h"
#include "core/Shared.h"
#include "listeditor/FormEditText.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/TextCodec.h"
#include "support/FormMainTestAccess.h"
#include "support/TestEnvironment.h"

using namespace vt;
using vt::test::TestEnvironment;

namespace {

// Data folder the environment serves; every list file these tests check lives under it.
const QString kData = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\");

// Encodes text with the CP932 codec and unwraps the result, so fixture files carry the bytes a
// real list file would have.
QByteArray cp932(const QString& text)
{
    return *textcodec::toCp932(text);
}

} // namespace

TEST(AliasEditor, SaveWritesTheFileAndLoadsTheNewAliases)
{
    TestEnvironment env;
    // Called before the editor is fetched so the alias table and the editor's text start from the
    // defaults.
    PutCommandToArray();
    FormSetCommand& editor = forms().get<FormSetCommand>();
    EXPECT_TRUE(crLfText(editor.Text1).startsWith(QStringLiteral("＝　の右側に")));

    editor.Text1->setPlainText(QStringLiteral("STOPSOUND = abc\nwith=und"));
    // Saving splits lines on LF, writes each with CRLF, trims spaces around '=' and upper-cases
    // each alias. The example gives "abc" as ABC, while ENDWITH, which the text leaves out, keeps
    // its default.
    editor.CommandDo_Click();

    EXPECT_EQ(env.readBytes(kData + QStringLiteral("CommandList.txt")), QByteArray("STOPSOUND = abc\r\nwith=und\r\n"));
    EXPECT_EQ(CommandWord()[SlotStopSound], QStringLiteral("ABC"));
    EXPECT_EQ(CommandWord()[SlotWith], QStringLiteral("UND"));
    EXPECT_EQ(CommandWord()[SlotEndWith], QStringLiteral("ENDWITH"));
    // Saving signals with 21 beeps and turns the button light green, and the send-rule save checks
    // the same pair.
    EXPECT_EQ(env.beeper.beeps, 21);
    EXPECT_EQ(backColor(editor.CommandDo), kLightGreen);
}

TEST(AliasEditor, ResetRewritesTheDefaultWithoutAsking)
{
    TestEnvironment env;
    env.writeBytes(kData + QStringLiteral("CommandList.txt"), "STOPSOUND = abc\r\n");
    FormSetCommand& editor = forms().get<FormSetCommand>();

    // Reset overwrites the custom file with the default text plus a final CRLF and asks nothing
    // first, so the question log stays empty.
    editor.CommandInitialSet_Click();

    EXPECT_TRUE(env.messages.questions.isEmpty());
    EXPECT_EQ(env.readBytes(kData + QStringLiteral("CommandList.txt")),
              textcodec::encodeFile(defaultCommandListText() + QStringLiteral("\r\n")));
    EXPECT_EQ(CommandWord()[SlotStopSound], QStringLiteral("サウンドストップ"));
    EXPECT_EQ(crLfText(editor.Text1), defaultCommandListText());
}

TEST(AliasEditor, ExitUnloadsAndShowsTheListEditor)
{
    TestEnvironment env;
    // Exit unloads the alias editor and brings the list editor up visible in its place.
    forms().get<FormSetCommand>().CommandExit_Click();
    EXPECT_EQ(forms().ifLoaded<FormSetCommand>(), nullptr);
    ASSERT_NE(forms().ifLoaded<FormEditText>(), nullptr);
    EXPECT_TRUE(forms().ifLoaded<FormEditText>()->isVisible());
}

TEST(SendWindow, DefaultFileGivesAnEmptyList)
{
    TestEnvironment env;
    FormSendTo& send = forms().get<FormSendTo>();
    // Just loading the window creates the list file when it is missing, and the default file gives
    // no programs.
    EXPECT_TRUE(env.exists(kData + QStringLiteral("SendToList.txt")));
    EXPECT_EQ(send.ComboSend->count(), 0);
    EXPECT_EQ(send.windowTitle(), QStringLiteral("実行ｱﾌﾟﾘｹｰｼｮﾝ選択"));
}

TEST(SendWindow, SendStartsTheChosenProgramWithTheEntryAsOneArgument)
{
    TestEnvironment env;
    env.writeBytes(QStringLiteral("C:\\apps\\my viewer.exe"), "x");
    // A line starting with an apostrophe is a comment, and lines with commas are rules. The combo
    // ends up with two entries, the first being the bare program path.
    env.writeBytes(kData + QStringLiteral("SendToList.txt"),
                   cp932(QStringLiteral("'comment\r\nC:\\apps\\my viewer.exe\r\nSHOW_TEXT,AUTO_START,.LOG\r\n"
                                        "C:\\apps\\my viewer.exe, AUTO_START,.JPG\r\n")));
    FormSendTo& send = forms().get<FormSendTo>();
    ASSERT_EQ(send.ComboSend->count(), 2);
    EXPECT_EQ(send.ComboSend->itemText(0), QStringLiteral("C:\\apps\\my viewer.exe"));

    // Nothing is started while no list is loaded.
    send.ComboSend->setCurrentIndex(0);
    // With no list loaded the click starts nothing.
    send.CommandDo_Click();
    EXPECT_TRUE(env.launcher.calls.empty());

    // The row's name has spaces on both sides and holds a space and an apostrophe. The launch
    // below expects it trimmed and passed as one argument, mapped through env.host, with no
    // quoting or splitting.
    listModel().FileData.push_back({QStringLiteral(" C:\\pics\\a b'c.jpg "), {}, QStringLiteral("9999"), {}, {}});

    listModel().setItemCount(static_cast<std::int32_t>(listModel().FileData.size()) - 1);
    listModel().setCurrentIndex(1);
    send.CommandDo_Click();
    ASSERT_EQ(env.launcher.calls.size(), 1u);
    EXPECT_EQ(env.launcher.calls[0].program, env.host(QStringLiteral("C:\\apps\\my viewer.exe")));
    EXPECT_EQ(env.launcher.calls[0].arguments, QStringList{env.host(QStringLiteral("C:\\pics\\a b'c.jpg"))});
}

TEST(SendWindow, OpensOneButtonHeightAboveTheMainWindowsSendButtonWithRightEdgesAligned)
{
    TestEnvironment env;
    FormMain& main = forms().get<FormMain>();
    main.move(300, 400);
    main.show();
    FormSendTo& send = forms().get<FormSendTo>();
    const QPoint buttonTopLeft = ui(main).CommandSendTo->mapToGlobal(QPoint(0, 0));
    // The right edges match, and the window's bottom sits one button height above the button's
    // top.
    EXPECT_EQ(send.x() + send.width(), buttonTopLeft.x() + ui(main).CommandSendTo->width());
    EXPECT_EQ(send.y() + send.height(), buttonTopLeft.y() - ui(main).CommandSendTo->height());
}

TEST(SendWindow, SettingsButtonHidesTheMainWindowAndExitShowsItAgain)
{
    TestEnvironment env;
    forms().get<FormMain>().show();
    // Opening the send settings hides the main window, and their Exit unloads them and shows it
    // again.
    forms().get<FormSendTo>().CommandSetting_Click();
    EXPECT_FALSE(forms().get<FormMain>().isVisible());
    ASSERT_NE(forms().ifLoaded<FormSendApliSet>(), nullptr);
    EXPECT_TRUE(forms().ifLoaded<FormSendApliSet>()->isVisible());

    forms().ifLoaded<FormSendApliSet>()->CommandExit_Click();
    EXPECT_EQ(forms().ifLoaded<FormSendApliSet>(), nullptr);
    EXPECT_TRUE(forms().get<FormMain>().isVisible());
}

TEST(SendSettings, SaveRebuildsTheRulesAndTheSendList)
{
    TestEnvironment env;
    FormSendTo& send = forms().get<FormSendTo>();
    FormSendApliSet& settings = forms().get<FormSendApliSet>();
    EXPECT_EQ(crLfText(settings.Text1), defaultSendToListText());

    settings.Text1->setPlainText(QStringLiteral("Z:\\usr\\bin\\viewer\nSHOW_TEXT,AUTO_START,.LOG"));
    // Saving rewrites the file and the auto-start rules together. Rule row 1 then starts with
    // SHOW_TEXT, a .log path maps to it, and the open send window's combo is refilled with the one
    // program line.
    settings.CommandDo_Click();

    EXPECT_EQ(env.readBytes(kData + QStringLiteral("SendToList.txt")),
              QByteArray("Z:\\usr\\bin\\viewer\r\nSHOW_TEXT,AUTO_START,.LOG\r\n"));
    EXPECT_EQ(AutoStart()[1][0], QStringLiteral("SHOW_TEXT"));
    EXPECT_EQ(CheckAutoWith(QStringLiteral("C:\\x\\a.log")), QStringLiteral("SHOW_TEXT"));
    ASSERT_EQ(send.ComboSend->count(), 1);
    EXPECT_EQ(send.ComboSend->itemText(0), QStringLiteral("Z:\\usr\\bin\\viewer"));
    EXPECT_EQ(env.beeper.beeps, 21);
    EXPECT_EQ(backColor(settings.CommandDo), kLightGreen);

    // Reset puts the default text back and empties the combo again.
    settings.CommandReset_Click();
    EXPECT_EQ(crLfText(settings.Text1), defaultSendToListText());
    EXPECT_EQ(send.ComboSend->count(), 0);
}

TEST(SendSettings, ProgramBrowserBuildsThePathAndTogglesThePattern)
{
    TestEnvironment env;
    env.writeBytes(QStringLiteral("C:\\APP.EXE"), "x");
    env.writeBytes(QStringLiteral("C:\\tools\\run.exe"), "x");
    env.writeBytes(QStringLiteral("C:\\tools\\readme.txt"), "x");
    FormSendApliSet& settings = forms().get<FormSendApliSet>();

    settings.Dir1->setPath(QStringLiteral("C:\\"));
    // From the root the chosen file's path gets no doubled separator, giving C:\APP.EXE.
    settings.File1->setCurrentRow(0);
    settings.File1_Click();
    EXPECT_EQ(settings.TextDirectry->text(), QStringLiteral("C:\\APP.EXE"));

    settings.Dir1->setPath(QStringLiteral("C:\\tools"));
    // The list shows only .exe files at first, so readme.txt is hidden and one row remains.
    EXPECT_EQ(settings.File1->count(), 1);
    settings.File1->setCurrentRow(0);
    settings.File1_Click();
    EXPECT_EQ(settings.TextDirectry->text(), QStringLiteral("C:\\tools\\run.exe"));

    // Each click swaps the button's caption and the file filter, with 2 files and then 1. The
    // option stays unchecked, so it works as a toggle and not as a choice.
    settings.OptionZenbuHyouji_Click();
    EXPECT_EQ(settings.OptionZenbuHyouji->text(), QStringLiteral("Exe表示"));
    EXPECT_EQ(settings.File1->count(), 2);
    EXPECT_FALSE(settings.OptionZenbuHyouji->isChecked());
    settings.OptionZenbuHyouji_Click();
    EXPECT_EQ(settings.OptionZenbuHyouji->text(), QStringLiteral("全部表示"));
    EXPECT_EQ(settings.File1->count(), 1);
}
