/*
 * Tests program start from command-line paths. Each path becomes lines of a temporary list at
 * kTempList: folders are walked into their files, while missing paths and the program's own
 * temporary list are refused. If the list cannot be written, the old files stay, one message names
 * the scratch file and no list or main window opens. The helpers in support/CommandLineBooks.h
 * supply the book on drive C:, the fixture, makeList and expectTheCasesList.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QCheckBox>
#include <QDir>

#include "core/CommandLine.h"
#include "core/Shared.h"
#include "engine/PlayState.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ProgramStart.h"
#include "platform/FileListControls.h"
#include "platform/FormRegistry.h"
#include "platform/Values.h"
#include "support/CommandLineBooks.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

using test::CommandLineTest;
using test::kScratch;
using test::kTempList;
using test::CommandLineLists;
using test::ListCase;

// Command lines that name folders: the selection window walks their trees.
const ListCase kFolderCases[] = {
    {"FolderGivesItsTreeBreadthFirst", R"(C:\photos)", "C:\\photos\\p.jpg\r\nC:\\photos\\inner\\r.jpg\r\n"},
    {"FileThenFolder", "C:\\a.jpg\nC:\\photos", "C:\\a.jpg\r\nC:\\photos\\p.jpg\r\nC:\\photos\\inner\\r.jpg\r\n"},
    {"FolderThenFileStayApart", "C:\\photos\nC:\\z.jpg",
     "C:\\photos\\p.jpg\r\nC:\\photos\\inner\\r.jpg\r\nC:\\z.jpg\r\n"},
    {"FolderWithDotInItsName", R"(C:\my.photos)", "C:\\my.photos\\q.jpg\r\n"},
};

// Runs each case of kFolderCases: a folder's own files come before those of its subfolders, files
// and folders keep their command-line order, and a folder with a dot in its name is walked like
// any other folder.
TEST_P(CommandLineLists, WritesTheTemporaryList)
{
    expectTheCasesList();
}

INSTANTIATE_TEST_SUITE_P(CommandLineFolders, CommandLineLists, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, MissingFolderDoesNotWalkTheFolderShownBefore)
{
    // The selection window already shows a folder with files.
    forms().get<FormSelectFile>().Dir1->setPath(QStringLiteral("C:\\photos"));
    // The missing folder yields an empty list even though Dir1 already shows C:\photos with files
    // in it.
    EXPECT_EQ(makeList({QStringLiteral("C:\\nothere")}), QByteArray());
}

// A temporary list that cannot be written (a full disk, a data folder that takes no
// files) keeps the old files and opens nothing; the user is told which file it was.
struct UnwritableCase {
    // Used as the test-name suffix and printed by PrintTo.
    const char* name;
    bool fullDisk;            // writes fail as on a full disk
    bool dataFolderIsAFile;   // a file stands where the data folder should be
};

void PrintTo(const UnwritableCase& c, std::ostream* os)
{
    *os << c.name;
}

const UnwritableCase kUnwritableCases[] = {
    {"FullDisk", true, false},
    {"DataFolderTakesNoFiles", false, true},
};

class CommandLineUnwritable : public CommandLineTest, public ::testing::WithParamInterface<UnwritableCase> {};

// Both old files are written first so that the test can check they survive the failed start.
TEST_P(CommandLineUnwritable, KeepsTheOldFilesAndOpensNothing)
{
    const UnwritableCase& c = GetParam();
    const QString workingCopy = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\TempList.Lst");
    env.writeBytes(kTempList, "C:\\old\\a.jpg\r\n");
    env.writeBytes(workingCopy, "C:\\old\\b.jpg\r\n");
    if (c.dataFolderIsAFile) {
        // The data folder is replaced by a plain file, so nothing can be created inside it.
        ASSERT_TRUE(QDir(env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX"))).removeRecursively());
        env.writeBytes(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX"), "not a folder");
    }
    shared().CommandLinePaths = {QStringLiteral("C:\\photos")};
    {
        // The optional holds the full disk only around StartWithFile, and only for the full-disk
        // case.
        std::optional<test::ScopedFullDisk> full;
        if (c.fullDisk)
            full.emplace();
        StartWithFile();
    }
    ASSERT_EQ(env.messages.shown.size(), 1);
    // The one message ends with a CR LF and the scratch file's path.
    EXPECT_TRUE(env.messages.shown.front().endsWith(QStringLiteral("\r\n") + kScratch));
    EXPECT_EQ(env.readBytes(kTempList), QByteArray("C:\\old\\a.jpg\r\n"));
    // When the data folder is a file, the working copy inside it cannot exist, so it is checked
    // only in the full-disk case.
    if (!c.dataFolderIsAFile)
        EXPECT_EQ(env.readBytes(workingCopy), QByteArray("C:\\old\\b.jpg\r\n"));
    EXPECT_EQ(playState().ListLoaded, False);
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineUnwritable, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, ProgramsOwnTemporaryListIsRefused)
{
    // The name differs from the program's temporary list only in letter case and is still refused;
    // the message shows it upper-cased between the asterisks.
    shared().CommandLinePaths = {QStringLiteral("C:\\Vellumtroves\\tempLIST.Lst")};
    StartWithFile();
    EXPECT_EQ(env.messages.shown,
              QStringList{QStringLiteral("*****C:\\VELLUMTROVES\\TEMPLIST.LST*****\r\n"
                                         "This file name is ocupied by this program. Please select other files")});
    // The refusal ends the program before any file is written and before the main window is
    // loaded.
    EXPECT_TRUE(env.programEnd.ended);
    EXPECT_FALSE(env.exists(kScratch));
    EXPECT_FALSE(env.exists(kTempList));
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
}

TEST_F(CommandLineTest, NoPathsMakesNoList)
{
    StartWithFile();
    // With no paths the scratch file holds only one CR LF, and no temporary list is made.
    EXPECT_EQ(env.readBytes(kScratch), QByteArray("\r\n"));
    EXPECT_FALSE(env.exists(kTempList));
    EXPECT_EQ(playState().ListLoaded, False);
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
}

TEST_F(CommandLineTest, MainWindowLoadOpensTheListOfThePaths)
{
    shared().CommandLinePaths = {QStringLiteral("C:\\photos"), QStringLiteral("C:\\a b\\c.jpg")};
    // Loading the main window itself builds the list from the paths: the folder's tree first, then
    // the path with a space, kept whole.
    FormMain& main = forms().get<FormMain>();
    EXPECT_EQ(env.readBytes(kTempList), QByteArray("C:\\photos\\p.jpg\r\nC:\\photos\\inner\\r.jpg\r\nC:\\a b\\c.jpg\r\n"));
    // After a successful start the scratch file is gone, the list is loaded and the main window is
    // shown.
    EXPECT_FALSE(env.exists(kScratch));
    EXPECT_TRUE(ui(main).CheckUsePrismcast->isChecked());
    EXPECT_EQ(playState().ListLoaded, True);
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(env.programEnd.ended);
}

} // namespace
} // namespace vt
