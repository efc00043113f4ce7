#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>

#include "core/CommandLine.h"
#include "core/Pacing.h"
#include "core/Shared.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ProgramStart.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/FormRegistry.h"
#include "platform/Values.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kTempList = QStringLiteral("C:\\Vellumtroves\\TempList.lst");
const QString kScratch = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\TempList0.dat");

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest()
    {
        QDir().mkpath(env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX")));
        env.writeBytes(QStringLiteral("C:\\photos\\p.jpg"), "p");
        env.writeBytes(QStringLiteral("C:\\photos\\inner\\r.jpg"), "r");
        env.writeBytes(QStringLiteral("C:\\my.photos\\q.jpg"), "q");
        env.writeBytes(QStringLiteral("C:\\books\\story.lst"), test::fixture(QStringLiteral("list-with-folder-token.lst")));
        env.writeBytes(QStringLiteral("C:\\books\\notes.lst"), test::fixture(QStringLiteral("list-first-line-comment.lst")));
        // "%" alone is part of a name; only "%:" is the list's folder.
        env.writeBytes(QStringLiteral("C:\\books\\percent.lst"),
                       "C:\\deals\\50%off.jpg\r\nC:\\50%\\x.jpg @WITH=%:\\s\\a.wav ENDWITH\r\n");
        // Entries in runs broken by every kind of line the copy does not take as it
        // stands: a note without a path, an empty line, a "%:" entry, other line ends,
        // and a last line without one.
        env.writeBytes(QStringLiteral("C:\\books\\mixed.lst"),
                       "C:\\a\\1.jpg\r\nC:\\a\\2.jpg\r\nnote without a path\r\nC:\\a\\3.jpg\nC:\\a\\4.jpg\r\n\r\n"
                       "C:\\a\\5.jpg\r\n%:\\6.jpg\r\nC:\\a\\7.jpg\rC:\\a\\8.jpg");
    }

    // Runs the scan and the list making as the start does, and returns the list.
    QByteArray makeList(const QStringList& arguments)
    {
        shared().CommandLinePaths = arguments;
        EXPECT_TRUE(ParseCommandLine());
        EXPECT_EQ(MakeListFromCommandLine(), ListMaking::Written);
        return env.readBytes(kTempList);
    }

    test::TestEnvironment env;
};

struct ListCase {
    const char* name;
    const char* arguments;  // one path per line
    const char* expected;   // TempList.lst
};

void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}


const ListCase kListCases[] = {
    {"OneFile", R"(C:\a\b.jpg)", "C:\\a\\b.jpg\r\n"},
    {"BlanksStayInsidePaths", "C:\\My Pictures\\b.jpg\nC:\\x y\\c d.png",
     "C:\\My Pictures\\b.jpg\r\nC:\\x y\\c d.png\r\n"},
    {"MissingFileIsStillAnEntry", R"(C:\gone.jpg)", "C:\\gone.jpg\r\n"},
    {"FolderGivesItsTreeBreadthFirst", R"(C:\photos)", "C:\\photos\\p.jpg\r\nC:\\photos\\inner\\r.jpg\r\n"},
    {"FileThenFolder", "C:\\a.jpg\nC:\\photos", "C:\\a.jpg\r\nC:\\photos\\p.jpg\r\nC:\\photos\\inner\\r.jpg\r\n"},
    {"FolderThenFileStayApart", "C:\\photos\nC:\\z.jpg",
     "C:\\photos\\p.jpg\r\nC:\\photos\\inner\\r.jpg\r\nC:\\z.jpg\r\n"},
    {"FolderWithDotInItsName", R"(C:\my.photos)", "C:\\my.photos\\q.jpg\r\n"},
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

class CommandLineLists : public CommandLineTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(CommandLineLists, WritesTheTemporaryList)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(makeList(text(c.arguments).split(u'\n')), QByteArray(c.expected));
    EXPECT_FALSE(env.exists(kScratch));
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineLists, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, PipeNamedLikeAListIsOneEntryAndHoldsNothingUp)
{
    // A reader that opened it would wait for a writer for good.
    ASSERT_EQ(mkfifo(QFile::encodeName(env.host(QStringLiteral("C:\\books\\pipe.lst"))).constData(), 0600), 0);
    EXPECT_EQ(makeList({QStringLiteral("C:\\books\\pipe.lst")}), QByteArray("C:\\books\\pipe.lst\r\n"));
}

TEST_F(CommandLineTest, MissingFolderDoesNotWalkTheFolderShownBefore)
{
    // The selection window already shows a folder with files.
    forms().get<FormSelectFile>().Dir1->setPath(QStringLiteral("C:\\photos"));
    EXPECT_EQ(makeList({QStringLiteral("C:\\nothere")}), QByteArray());
}

TEST_F(CommandLineTest, ScratchFileNotesEachPathsPositionsAndKind)
{
    shared().CommandLinePaths = {QStringLiteral("C:\\a\\b.jpg"), QStringLiteral("C:\\photos")};
    ASSERT_TRUE(ParseCommandLine());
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
    ASSERT_TRUE(ParseCommandLine());
    // The next pumps: the scratch record, the copy's first line, then the line
    // kPumpStride after it (the test clock stands still), where the stop comes.
    const std::int64_t start = env.clock.pumps;
    env.clock.atPump[start + 3] = [] { shared().StopFlag = True; };
    EXPECT_EQ(MakeListFromCommandLine(), ListMaking::Stopped);
    EXPECT_EQ(env.readBytes(kTempList), pagesList(kPumpStride));
    EXPECT_TRUE(env.exists(kScratch));
}

TEST_F(CommandLineTest, CopyOfALongListPumpsOnlyNowAndThen)
{
    const QByteArray list = pagesList(2000);
    env.writeBytes(QStringLiteral("C:\\books\\long.lst"), list);
    shared().CommandLinePaths = {QStringLiteral("C:\\books\\long.lst")};
    ASSERT_TRUE(ParseCommandLine());
    const std::int64_t start = env.clock.pumps;
    EXPECT_EQ(MakeListFromCommandLine(), ListMaking::Written);
    EXPECT_EQ(env.readBytes(kTempList), list);
    // One pump for each of the two lines of the scratch file, and in the copy one
    // at the first line and then every kPumpStride lines.
    EXPECT_EQ(env.clock.pumps - start, 2 + (2000 + kPumpStride - 1) / kPumpStride);
}

// A temporary list that cannot be written (a full disk, a data folder that takes no
// files) keeps the old files and opens nothing; the user is told which file it was.
struct UnwritableCase {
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

TEST_P(CommandLineUnwritable, KeepsTheOldFilesAndOpensNothing)
{
    const UnwritableCase& c = GetParam();
    const QString workingCopy = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\TempList.Lst");
    env.writeBytes(kTempList, "C:\\old\\a.jpg\r\n");
    env.writeBytes(workingCopy, "C:\\old\\b.jpg\r\n");
    if (c.dataFolderIsAFile) {
        ASSERT_TRUE(QDir(env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX"))).removeRecursively());
        env.writeBytes(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX"), "not a folder");
    }
    shared().CommandLinePaths = {QStringLiteral("C:\\photos")};
    {
        std::optional<test::ScopedFullDisk> full;
        if (c.fullDisk)
            full.emplace();
        StartWithFile();
    }
    ASSERT_EQ(env.messages.shown.size(), 1);
    EXPECT_TRUE(env.messages.shown.front().endsWith(QStringLiteral("\r\n") + kScratch));
    EXPECT_EQ(env.readBytes(kTempList), QByteArray("C:\\old\\a.jpg\r\n"));
    if (!c.dataFolderIsAFile)
        EXPECT_EQ(env.readBytes(workingCopy), QByteArray("C:\\old\\b.jpg\r\n"));
    EXPECT_EQ(shared().ListLoaded, False);
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineUnwritable, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, TemporaryListThatCannotBeWrittenKeepsTheOldOne)
{
    env.writeBytes(kTempList, "C:\\old\\a.jpg\r\n");
    shared().CommandLinePaths = {QStringLiteral("C:\\a.jpg")};
    ASSERT_TRUE(ParseCommandLine());
    {
        const test::ScopedFullDisk full;
        EXPECT_EQ(MakeListFromCommandLine(), ListMaking::NotWritten);
    }
    EXPECT_EQ(env.readBytes(kTempList), QByteArray("C:\\old\\a.jpg\r\n"));
    EXPECT_EQ(env.messages.shown.size(), 1);
    EXPECT_TRUE(env.messages.shown.value(0).endsWith(QStringLiteral("\r\n") + kTempList));
    // The positions stay for another try.
    EXPECT_TRUE(env.exists(kScratch));
}

TEST_F(CommandLineTest, ProgramsOwnTemporaryListIsRefused)
{
    shared().CommandLinePaths = {QStringLiteral("C:\\Vellumtroves\\tempLIST.Lst")};
    StartWithFile();
    EXPECT_EQ(env.messages.shown,
              QStringList{QStringLiteral("*****C:\\VELLUMTROVES\\TEMPLIST.LST*****\r\n"
                                         "This file name is ocupied by this program. Please select other files")});
    EXPECT_TRUE(env.programEnd.ended);
    EXPECT_FALSE(env.exists(kScratch));
    EXPECT_FALSE(env.exists(kTempList));
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
}

TEST_F(CommandLineTest, NoPathsMakesNoList)
{
    StartWithFile();
    EXPECT_EQ(env.readBytes(kScratch), QByteArray("\r\n"));
    EXPECT_FALSE(env.exists(kTempList));
    EXPECT_EQ(shared().ListLoaded, False);
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
}

TEST_F(CommandLineTest, MainWindowLoadOpensTheListOfThePaths)
{
    shared().CommandLinePaths = {QStringLiteral("C:\\photos"), QStringLiteral("C:\\a b\\c.jpg")};
    FormMain& main = forms().get<FormMain>();
    EXPECT_EQ(env.readBytes(kTempList), QByteArray("C:\\photos\\p.jpg\r\nC:\\photos\\inner\\r.jpg\r\nC:\\a b\\c.jpg\r\n"));
    EXPECT_FALSE(env.exists(kScratch));
    EXPECT_TRUE(main.CheckUsePrismcast->isChecked());
    EXPECT_EQ(shared().ListLoaded, True);
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(env.programEnd.ended);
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
