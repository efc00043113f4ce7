#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "core/CommandLine.h"
#include "core/Pacing.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "platform/Drives.h"
#include "platform/Values.h"
#include "support/CommandLineBooks.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

using test::CommandLineTest;
using test::kScratch;
using test::kTempList;
using test::CommandLineLists;
using test::ListCase;

// Command lines without a folder to walk: the folders are walked by the selection
// window (tests/mainwindow/CommandLineStartTest.cpp).
const ListCase kListCases[] = {
    {"OneFile", R"(C:\a\b.jpg)", "C:\\a\\b.jpg\r\n"},
    {"BlanksStayInsidePaths", "C:\\My Pictures\\b.jpg\nC:\\x y\\c d.png",
     "C:\\My Pictures\\b.jpg\r\nC:\\x y\\c d.png\r\n"},
    {"MissingFileIsStillAnEntry", R"(C:\gone.jpg)", "C:\\gone.jpg\r\n"},
    {"MissingFolderGivesNothing", "C:\\nothere\nC:\\a.jpg", "C:\\a.jpg\r\n"},
    {"ListGivesItsEntriesWithFolderResolved", R"(C:\books\story.lst)",
     "C:\\books\\a.jpg @WITH=C:\\books\\a.wav ENDWITH\r\nC:\\books\\sub\\readme @DELAY=2.5 ENDDELAY\r\nC:\\abs\\b.jpg\r\n"},
    {"PercentSignIsNoListFolder", R"(C:\books\percent.lst)",
     "C:\\deals\\50%off.jpg\r\nC:\\50%\\x.jpg @WITH=C:\\books\\a.wav ENDWITH\r\n"},
    {"ListEntriesKeepTheirOrderAroundLinesLeftOutOrResolved", R"(C:\books\mixed.lst)",
     "C:\\a\\1.jpg\r\nC:\\a\\2.jpg\r\nC:\\a\\3.jpg\r\nC:\\a\\4.jpg\r\nC:\\a\\5.jpg\r\nC:\\books\\6.jpg\r\n"
     "C:\\a\\7.jpg\r\nC:\\a\\8.jpg\r\n"},
    {"ListWithoutPathOnFirstLineIsOneEntry", R"(C:\books\notes.lst)", "C:\\books\\notes.lst\r\n"},
    {"UnreadableListIsOneEntry", R"(C:\books\absent.lst)", "C:\\books\\absent.lst\r\n"},
};

TEST_P(CommandLineLists, WritesTheTemporaryList)
{
    expectTheCasesList();
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineLists, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, PipeNamedLikeAListIsOneEntryAndHoldsNothingUp)
{
    // A reader that opened it would wait for a writer for good.
    ASSERT_EQ(mkfifo(QFile::encodeName(env.host(QStringLiteral("C:\\books\\pipe.lst"))).constData(), 0600), 0);
    EXPECT_EQ(makeList({QStringLiteral("C:\\books\\pipe.lst")}), QByteArray("C:\\books\\pipe.lst\r\n"));
}

TEST_F(CommandLineTest, ScratchFileNotesEachPathsPositionsAndKind)
{
    shared().CommandLinePaths = {QStringLiteral("C:\\a\\b.jpg"), QStringLiteral("C:\\photos")};
    ASSERT_TRUE(ParseCommandLine(userStop()));
    EXPECT_EQ(env.readBytes(kScratch), QByteArray("Pos, 0, 2, 7,11\r\nPos, 1, 13, 0,0\r\nC:\\a\\b.jpg C:\\photos\r\n"));
    EXPECT_EQ(commandLineState().CommandLineText, QStringLiteral("C:\\a\\b.jpg C:\\photos"));
}

TEST_F(CommandLineTest, CommandLinesLongerThanSixteenBitsKeepEveryPath)
{
    QStringList arguments;
    QByteArray expected;
    for (int i = 0; i < 400; ++i) {
        const QString path = QStringLiteral("C:\\a rather long folder name for the test\\another level of folders\\picture %1.jpg")
                                 .arg(i, 4, 10, QLatin1Char('0'));
        arguments << path;
        expected += path.toLatin1() + "\r\n";
    }
    ASSERT_GT(arguments.join(u' ').size(), 32767);
    EXPECT_EQ(makeList(arguments), expected);
}

// A list of `lines` entries "C:\books\pageN.jpg".
QByteArray pagesList(int lines)
{
    QByteArray list;
    for (int i = 0; i < lines; ++i)
        list += "C:\\books\\page" + QByteArray::number(i) + ".jpg\r\n";
    return list;
}

TEST_F(CommandLineTest, StopWhileCopyingAListKeepsWhatWasWritten)
{
    const QByteArray list = pagesList(kPumpStride + 40);
    env.writeBytes(QStringLiteral("C:\\books\\long.lst"), list);
    shared().CommandLinePaths = {QStringLiteral("C:\\books\\long.lst")};
    ASSERT_TRUE(ParseCommandLine(userStop()));
    // The next pumps: the scratch record, the copy's first line, then the line
    // kPumpStride after it (the test clock stands still), where the stop comes.
    const std::int64_t start = env.clock.pumps;
    env.clock.atPump[start + 3] = [] { userStop().request(); };
    EXPECT_EQ(MakeListFromCommandLine(userStop()), ListMaking::Stopped);
    EXPECT_EQ(env.readBytes(kTempList), pagesList(kPumpStride));
    EXPECT_TRUE(env.exists(kScratch));
}

TEST_F(CommandLineTest, CopyOfALongListPumpsOnlyNowAndThen)
{
    const QByteArray list = pagesList(2000);
    env.writeBytes(QStringLiteral("C:\\books\\long.lst"), list);
    shared().CommandLinePaths = {QStringLiteral("C:\\books\\long.lst")};
    ASSERT_TRUE(ParseCommandLine(userStop()));
    const std::int64_t start = env.clock.pumps;
    EXPECT_EQ(MakeListFromCommandLine(userStop()), ListMaking::Written);
    EXPECT_EQ(env.readBytes(kTempList), list);
    // One pump for each of the two lines of the scratch file, and in the copy one
    // at the first line and then every kPumpStride lines.
    EXPECT_EQ(env.clock.pumps - start, 2 + (2000 + kPumpStride - 1) / kPumpStride);
}

TEST_F(CommandLineTest, TemporaryListThatCannotBeWrittenKeepsTheOldOne)
{
    env.writeBytes(kTempList, "C:\\old\\a.jpg\r\n");
    shared().CommandLinePaths = {QStringLiteral("C:\\a.jpg")};
    ASSERT_TRUE(ParseCommandLine(userStop()));
    {
        const test::ScopedFullDisk full;
        EXPECT_EQ(MakeListFromCommandLine(userStop()), ListMaking::NotWritten);
    }
    EXPECT_EQ(env.readBytes(kTempList), QByteArray("C:\\old\\a.jpg\r\n"));
    EXPECT_EQ(env.messages.shown.size(), 1);
    EXPECT_TRUE(env.messages.shown.value(0).endsWith(QStringLiteral("\r\n") + kTempList));
    // The positions stay for another try.
    EXPECT_TRUE(env.exists(kScratch));
}

} // namespace
} // namespace vt

namespace vt {
namespace {

struct ArgumentCase {
    const char* name;
    const char* argument; // "<C>" stands for C:'s host root
    const char* path; // "" = a host name inside the working folder
};

// Arguments in the program's own form stay as they are; host paths get their
// virtual form.
const ArgumentCase kArgumentCases[] = {
    {"DriveLetterForm", "C:\\book\\a.lst", "C:\\book\\a.lst"},
    {"LowerCaseDriveLetter", "d:\\pictures", "d:\\pictures"},
    {"UnmappedDriveStaysAsWritten", "Q:\\x.jpg", "Q:\\x.jpg"},
    {"HostPathUnderC", "<C>/book/a.lst", "C:\\book\\a.lst"},
    {"HostPathElsewhere", "/usr/share", "Z:\\usr\\share"},
    {"DriveWithoutBackslashIsAHostName", "C:book", ""},
    {"DriveAndSlashIsAHostName", "C:/book", ""},
};

class CommandLineArguments : public ::testing::TestWithParam<ArgumentCase> {
protected:
    test::TestEnvironment env;
};

TEST_P(CommandLineArguments, BecomeVirtualPaths)
{
    const ArgumentCase& c = GetParam();
    const QString argument = QString::fromUtf8(c.argument).replace(QStringLiteral("<C>"), env.root());
    const QString path = commandLineArgumentPath(argument);
    if (*c.path)
        EXPECT_EQ(path, QString::fromUtf8(c.path));
    else // a relative host name: taken inside the working folder
        EXPECT_EQ(path, toVirtualPath(QDir::current().absoluteFilePath(argument)));
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineArguments, ::testing::ValuesIn(kArgumentCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vt
