/*
 * Tests how placeholder drive tokens such as "?:" and "*:" in list entries are rewritten from the
 * drive pair held in placeholderDrives(). ConvertForcedDrive and applyDriveStep perform the
 * rewrite. FormHatenaDrive asks for a missing drive and saves a new pair. The pair, the list
 * model, the form registry and the main window's shown name are shared state. Each test builds a
 * fresh TestEnvironment before touching them, and a step that cannot name a drive opens the window
 * instead of rewriting.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ListModel.h"
#include "corewindows/FormHatenaDrive.h"
#include "core/PlaceholderDrives.h"
#include "core/Shared.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/FormRegistry.h"
#include "platform/Values.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

// Every literal here is UTF-8 and goes through this helper.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The drives in force while a shown entry waits for the drive of "?:".
PlaceholderDriveState askingForADrive()
{
    PlaceholderDriveState drives;
    // Only the request flag is set; the exit tests below add a forced drive where they need one.
    drives.AskDriveRequested = True;
    return drives;
}

// --- the placeholder drives and the drive window ----------------------------------

TEST(PlaceholderDrives, NamedAskDriveClosesTheDriveWindow)
{
    test::TestEnvironment env;
    forms().get<FormHatenaDrive>().show();
    // The pair names E: for the token "?:", and the open window is unloaded once the conversion
    // uses it.
    setDrivePair(QString(), text("E:"));
    EXPECT_EQ(ConvertForcedDrive(text(R"(?:\a.jpg)")), text(R"(E:\a.jpg)"));
    EXPECT_EQ(forms().ifLoaded<FormHatenaDrive>(), nullptr);
}

TEST(PlaceholderDrives, UnnamedAskDriveNeitherWaitsNorOpensTheWindow)
{
    test::TestEnvironment env;
    // Without a named drive the path comes back unchanged, no window loads and the clock never
    // pumps, so nothing waits.
    EXPECT_EQ(ConvertForcedDrive(text(R"(?:\a.jpg)")), text(R"(?:\a.jpg)"));
    EXPECT_EQ(forms().ifLoaded<FormHatenaDrive>(), nullptr);
    EXPECT_EQ(env.clock.pumps, 0);
}

// --- showing an entry ------------------------------------------------------------

struct DriveStepCase {
    const char* name;
    // The Before fields are the pair set beforehand; main, with and comment fill columns 0, 1 and
    // 3; the expected fields are those columns afterwards and tokenAfter and forcedAfter the pair
    // afterwards.
    const char* tokenBefore;
    const char* forcedBefore;
    const char* main;
    const char* with;
    const char* comment;
    const char* expectedMain;
    const char* expectedWith;
    const char* expectedComment;
    const char* tokenAfter;
    const char* forcedAfter;
};

// Lets gtest name a failing case instead of dumping its bytes.
void PrintTo(const DriveStepCase& c, std::ostream* os)
{
    *os << c.name;
}


// The program runs from D:; the delay and option columns never change.
const DriveStepCase kDriveStepCases[] = {
    {"AskPairUpperCasesTheRest", "?:", "E:", R"(?:\pics\a.jpg)", "", "", R"(E:\PICS\A.JPG)", "", "", "?:", "E:"},
    {"TextBeforeTokenIsDropped", "?:", "E:", R"(x?:\pics\a.jpg)", "", "", R"(E:\PICS\A.JPG)", "", "", "?:", "E:"},
    {"ProgramDriveFound", "", "", R"(*:\pics\a.jpg)", R"(*:\s\b.wav)", "", R"(D:\PICS\A.JPG)", R"(D:\S\B.WAV)", "",
     "*:", "D:"},
    {"CommentFilePathResolved", "?:", "E:", R"(?:\a.jpg)", "", R"(?:\c\note.txt)", R"(E:\A.JPG)", "",
     R"(E:\C\NOTE.TXT)", "?:", "E:"},
    {"InlineCommentUntouched", "?:", "E:", R"(?:\a.jpg)", "", "<<<<<\r\nsee ?:\\x", R"(E:\A.JPG)", "",
     "<<<<<\r\nsee ?:\\x", "?:", "E:"},
    {"DrivePairFromWindow", "D:", "E:", R"(d:\pics\a.jpg)", R"(D:\s\b.wav)", "", R"(E:\PICS\A.JPG)", R"(E:\S\B.WAV)",
     "", "D:", "E:"},
    {"MainPathWithoutTokenLeavesRow", "D:", "E:", R"(C:\pics\a.jpg)", R"(D:\s\b.wav)", "", R"(C:\pics\a.jpg)",
     R"(D:\s\b.wav)", "", "D:", "E:"},
    {"PlainEntryUntouched", "", "", R"(C:\pics\a.jpg)", "", "", R"(C:\pics\a.jpg)", "", "", "", ""},
};

// A rewritten path is upper-cased after its drive and loses any text before the token; "*:"
// resolves to the program's drive D: and sets the pair to "*:" and D:; a comment file path is
// rewritten, an inline comment starting with <<<<< is not; with the pair D: and E: a main path on
// another drive leaves the whole row alone.
class DriveStepTable : public ::testing::TestWithParam<DriveStepCase> {};

TEST_P(DriveStepTable, RewritesThePathColumns)
{
    test::TestEnvironment env;
    ScopedProgramFolder program(text(R"(D:\Tools\)"));
    const DriveStepCase& c = GetParam();
    setDrivePair(text(c.tokenBefore), text(c.forcedBefore));
    // Held as a reference, so the checks below see the pair as applyDriveStep left it.
    const PlaceholderDriveState& s = placeholderDrives();
    // Columns are main, with, delay, comment and option; delay and option hold "?:" text to show
    // they are never rewritten.
    listModel().FileData.push_back({text(c.main), text(c.with), text("?:9"), text(c.comment), text("?:OPT")});
    // The count is the row count less one, and the pushed row is then chosen as index 1.
    listModel().setItemCount(static_cast<std::int32_t>(listModel().FileData.size()) - 1);
    listModel().setCurrentIndex(1);

    // true lets the showing go on; none of these cases loads the window.
    EXPECT_TRUE(applyDriveStep());
    const ListEntry& row = listModel().FileData[1];
    EXPECT_EQ(row[0], text(c.expectedMain));
    EXPECT_EQ(row[1], text(c.expectedWith));
    EXPECT_EQ(row[2], text("?:9"));
    EXPECT_EQ(row[3], text(c.expectedComment));
    EXPECT_EQ(row[4], text("?:OPT"));
    EXPECT_EQ(s.DriveToken, text(c.tokenAfter));
    EXPECT_EQ(s.ForcedDrive, text(c.forcedAfter));
    EXPECT_EQ(forms().ifLoaded<FormHatenaDrive>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PlaceholderDrives, DriveStepTable, ::testing::ValuesIn(kDriveStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlaceholderDrives, DriveStepAsksForUnnamedDriveAndEndsTheShowing)
{
    test::TestEnvironment env;
    // The entry shown before lies on C:.
    ui(forms().get<FormMain>()).TextFileName->setText(text(R"(C:\pics\before.jpg)"));
    const PlaceholderDriveState& s = placeholderDrives();
    // No pair is set and the entry uses "?:", so the step cannot name a drive.
    listModel().FileData.push_back({text(R"(?:\pics\a.jpg)"), {}, text("9999"), {}, {}});
    listModel().setItemCount(static_cast<std::int32_t>(listModel().FileData.size()) - 1);
    listModel().setCurrentIndex(1);

    // false ends the showing: the request flag is set, the window is opened and the path stays
    // unrewritten.
    EXPECT_FALSE(applyDriveStep());
    EXPECT_EQ(s.AskDriveRequested, True);
    FormHatenaDrive* window = forms().ifLoaded<FormHatenaDrive>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The shown entry lies on C:, yet the token combo holds "?:", the token still waiting for a
    // drive.
    EXPECT_EQ(window->ComboHatenaDrive->currentText(), text("?:"));
    EXPECT_EQ(listModel().FileData[1][0], text(R"(?:\pics\a.jpg)"));
}

// --- the drive window ---------------------------------------------------------------

class DriveWindowTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
};

TEST_F(DriveWindowTest, OpensWithItsSentenceAndDriveChoices)
{
    FormHatenaDrive& form = forms().get<FormHatenaDrive>();
    EXPECT_EQ(form.CommandExit->text(), text("終了"));
    EXPECT_EQ(form.CommandDo->text(), text("設定"));
    EXPECT_EQ(form.Label1->text(), text("ﾄﾞﾗｲﾌﾞ"));
    EXPECT_EQ(form.Label3->text(), text("の名前を"));
    EXPECT_EQ(form.Label4->text(), text("に置き換えて実行します"));
    EXPECT_EQ(form.Label2->text(), text(".LST ﾌｧｲﾙのある所はここで調べてください"));
    // The token list runs from "?:" through N: (13 entries), the replacement list from C: through
    // N: (12).
    EXPECT_EQ(form.ComboHatenaDrive->count(), 13);
    EXPECT_EQ(form.ComboHatenaDrive->itemText(0), text("?:"));
    EXPECT_EQ(form.ComboHatenaDrive->itemText(12), text("N:"));
    EXPECT_EQ(form.ComboHatenaDrive->currentText(), text("?:"));
    EXPECT_EQ(form.ComboNewDrive->count(), 12);
    EXPECT_EQ(form.ComboNewDrive->itemText(0), text("C:"));
    EXPECT_EQ(form.ComboNewDrive->itemText(11), text("N:"));
    // The load names the current drive as the replacement.
    EXPECT_EQ(form.ComboNewDrive->currentText(), form.Drive1->drive().toUpper());
    EXPECT_EQ(form.File1->pattern(), text("*.Lst"));
}

// The load takes the drive of the shown name and upper-cases it: g: gives G:.
TEST_F(DriveWindowTest, LoadTakesTheDriveOfTheShownEntry)
{
    ui(forms().get<FormMain>()).TextFileName->setText(text(R"(g:\book\a.jpg)"));
    FormHatenaDrive& form = forms().get<FormHatenaDrive>();
    EXPECT_EQ(form.ComboHatenaDrive->currentText(), text("G:"));
}

TEST_F(DriveWindowTest, FolderAndDriveChangesFollowTheLists)
{
    env.writeBytes(text(R"(C:\books\one.lst)"), "C:\\a.jpg\r\n");
    env.writeBytes(text(R"(C:\books\two.txt)"), "x\r\n");
    FormHatenaDrive& form = forms().get<FormHatenaDrive>();

    // A folder change refills the file list with only the .lst file.
    form.Dir1->setPath(text(R"(C:\books)"));
    ASSERT_EQ(form.File1->count(), 1);
    EXPECT_EQ(form.File1->item(0)->text(), text("one.lst"));
    EXPECT_EQ(form.File1->path(), text(R"(C:\books)"));

    // A drive change moves the folder and file lists to that drive's root and names it as the
    // replacement.
    form.Drive1->setDrive(text("Z:"));
    EXPECT_EQ(form.Dir1->path(), text("Z:\\"));
    EXPECT_EQ(form.File1->path(), text("Z:\\"));
    EXPECT_EQ(form.ComboNewDrive->currentText(), text("Z:"));
}

struct DoCase {
    const char* name;
    // hatena and newDrive are typed into the two combos; token and forced are the pair expected
    // afterwards and shownAfter the main window's name afterwards.
    const char* hatena;
    const char* newDrive;
    const char* token;
    const char* forced;
    const char* shownAfter;
};

void PrintTo(const DoCase& c, std::ostream* os)
{
    *os << c.name;
}


// Input is trimmed, upper-cased and cut after the colon, so " d:\x " gives D:; input without a
// colon gives an empty drive, and the shown name then loses its "?:" and keeps only the rest.
const DoCase kDoCases[] = {
    {"PlainPair", "?:", "E:", "?:", "E:", R"(E:\book\a.jpg)"},
    {"TrimmedUpperCasedCutAfterColon", " d:\\x ", "f:\\y", "D:", "F:", R"(F:\book\a.jpg)"},
    {"NoColonGivesNothing", "abc", "E", "", "", R"(\book\a.jpg)"},
};

class DriveWindowDo : public ::testing::TestWithParam<DoCase> {};

TEST_P(DriveWindowDo, SetsThePairAndRenamesTheShownEntry)
{
    test::TestEnvironment env;
    const DoCase& c = GetParam();
    FormMain& main = forms().get<FormMain>();
    ui(main).TextFileName->setText(text(R"(?:\book\a.jpg)"));
    FormHatenaDrive& form = forms().get<FormHatenaDrive>();
    form.ComboHatenaDrive->setEditText(text(c.hatena));
    form.ComboNewDrive->setEditText(text(c.newDrive));

    // The save replaces the token in the main window's shown name with the new drive.
    form.CommandDo_Click();

    EXPECT_EQ(placeholderDrives().DriveToken, text(c.token));
    EXPECT_EQ(placeholderDrives().ForcedDrive, text(c.forced));
    EXPECT_EQ(ui(main).TextFileName->text(), text(c.shownAfter));
    // 21 beeps is the same count as BeepLong, and afterwards the button is light green while the
    // window stays open.
    EXPECT_EQ(env.beeper.beeps, 21);
    EXPECT_EQ(backColor(form.CommandDo), kLightGreen);
    EXPECT_NE(forms().ifLoaded<FormHatenaDrive>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PlaceholderDrives, DriveWindowDo, ::testing::ValuesIn(kDoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveWindowTest, DoButtonIsYellowWhileSaving)
{
    FormHatenaDrive& form = forms().get<FormHatenaDrive>();
    std::uint32_t during = 0;
    // The colour is read inside the first pump of the save, while the button is still yellow.
    env.clock.atPump[1] = [&] { during = backColor(form.CommandDo); };
    form.CommandDo_Click();
    EXPECT_EQ(during, kYellow);
}

TEST_F(DriveWindowTest, ExitWithPendingQuestionAndNoDriveStays)
{
    // A pending request with no forced drive keeps the window open and shows one message instead.
    setPlaceholderDrives(askingForADrive());
    FormHatenaDrive& form = forms().get<FormHatenaDrive>();
    form.CommandExit_Click();
    EXPECT_EQ(env.messages.shown, QStringList{text("ﾄﾞﾗｲﾌﾞがまだ指定されていませんので指定してください")});
    EXPECT_EQ(forms().ifLoaded<FormHatenaDrive>(), &form);
}

TEST_F(DriveWindowTest, ExitWithPendingQuestionAndDriveCloses)
{
    // Once a forced drive is set, exit closes the window even with the request still pending.
    PlaceholderDriveState drives = askingForADrive();
    drives.ForcedDrive = text("E:");
    setPlaceholderDrives(drives);
    forms().get<FormHatenaDrive>().CommandExit_Click();
    EXPECT_TRUE(env.messages.shown.isEmpty());
    EXPECT_EQ(forms().ifLoaded<FormHatenaDrive>(), nullptr);
}

TEST_F(DriveWindowTest, ExitWithoutQuestionCloses)
{
    // Without a pending request exit closes at once, showing nothing.
    forms().get<FormHatenaDrive>().CommandExit_Click();
    EXPECT_TRUE(env.messages.shown.isEmpty());
    EXPECT_EQ(forms().ifLoaded<FormHatenaDrive>(), nullptr);
}

} // namespace
} // namespace vt
