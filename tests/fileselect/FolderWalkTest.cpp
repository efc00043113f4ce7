#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/Pacing.h"
#include "core/PathText.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "fileselect/FolderWalk.h"
#include "fileselect/FormSelectFile.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/FormRegistry.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kHead = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\Head.txt");
const QString kHead2 = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\Head2.txt");

// The tree every walk test starts from; depth first would give another order.
//   tree: a.jpg b.txt
//   tree\A1: c.jpg          tree\A1\A2: f.jpg      tree\A1\A2\A3: g.jpg
//   tree\B1: d.jpg          tree\B1\B2: e.jpg
const char* const kTreeFiles[] = {
    R"(C:\tree\a.jpg)",       R"(C:\tree\b.txt)",       R"(C:\tree\A1\c.jpg)",        R"(C:\tree\B1\d.jpg)",
    R"(C:\tree\A1\A2\f.jpg)", R"(C:\tree\B1\B2\e.jpg)", R"(C:\tree\A1\A2\A3\g.jpg)",
};

// The whole tree in walk order: the start folder, then level by level, grouped by
// parent.
const char* const kBreadthFirst = "C:\\tree\\a.jpg\r\nC:\\tree\\b.txt\r\n"
                                  "C:\\tree\\A1\\c.jpg\r\nC:\\tree\\B1\\d.jpg\r\n"
                                  "C:\\tree\\A1\\A2\\f.jpg\r\nC:\\tree\\B1\\B2\\e.jpg\r\n"
                                  "C:\\tree\\A1\\A2\\A3\\g.jpg\r\n";

class FolderWalkTest : public ::testing::Test {
protected:
    FolderWalkTest()
    {
        QDir().mkpath(env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX")));
        for (const char* file : kTreeFiles)
            env.writeBytes(text(file), "x");
        controls.Dir1 = &dir;
        controls.File1 = &files;
        controls.progress = &progress;
        controls.addToList = [this] { return addToList; };
        controls.refreshFileFilter = [this] { ++filterRefreshes; };
        controls.stop = &userStop();
    }

    QString walk(const QString& start, const QString& word = {}, const QString& choice = QStringLiteral("INC"),
                 const QString& scope = QStringLiteral("DIR"))
    {
        dir.setPath(start);
        return FileSelectQuick(controls, word, choice, scope);
    }

    QString shownText() const { return listText.toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

    // The file list shows the files of the folder it names, whatever the walk
    // skipped reading on the way.
    void expectFileListCurrent() const
    {
        FileListBox fresh;
        fresh.setPattern(files.pattern());
        fresh.setPath(files.path());
        QStringList shown;
        QStringList expected;
        for (int i = 0; i < files.count(); ++i)
            shown << files.item(i)->text();
        for (int i = 0; i < fresh.count(); ++i)
            expected << fresh.item(i)->text();
        EXPECT_EQ(shown, expected) << files.path().toStdString();
    }

    test::TestEnvironment env;
    DirListBox dir;
    FileListBox files;
    QPlainTextEdit listText;
    QPushButton stop;
    ListTextProgress progress{&listText, &stop};
    bool addToList = false;
    int filterRefreshes = 0;
    FolderWalkControls controls;
};

TEST_F(FolderWalkTest, WalksBreadthFirstAndShowsTheResult)
{
    const QString result = walk(QStringLiteral("C:\\tree"));
    EXPECT_EQ(result, text(kBreadthFirst));
    EXPECT_EQ(shownText(), text(kBreadthFirst));
    // Left on the last folder of the deepest level, the queue files gone.
    EXPECT_EQ(dir.path(), QStringLiteral("C:\\tree\\A1\\A2\\A3"));
    EXPECT_EQ(files.path(), QStringLiteral("C:\\tree\\A1\\A2\\A3"));
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.item(0)->text(), QStringLiteral("g.jpg"));
    EXPECT_FALSE(env.exists(kHead));
    EXPECT_FALSE(env.exists(kHead2));
    EXPECT_EQ(env.beeper.beeps, 1);
    EXPECT_EQ(backColor(&stop), kGrey);
    EXPECT_FALSE(userStop().requested());
    EXPECT_EQ(folderWalkState().FolderCount, 6);
    // The filter is applied again before each of the six listings.
    EXPECT_EQ(filterRefreshes, 6);
}

TEST_F(FolderWalkTest, LinkedFoldersAreNotFollowed)
{
    // Two links that point upward would make the tree endless; a link to a folder
    // beside the tree would list its files a second time.
    env.writeBytes(text(R"(C:\beside\z.jpg)"), "x");
    const auto link = [this](const char* target, const char* at) {
        ASSERT_TRUE(QFile::link(env.host(text(target)), env.host(text(at))));
    };
    link(R"(C:\tree)", R"(C:\tree\A1\up)");
    link(R"(C:\tree\B1)", R"(C:\tree\B1\B2\back)");
    link(R"(C:\beside)", R"(C:\tree\A1\A2\beside)");
    EXPECT_EQ(walk(QStringLiteral("C:\\tree")), text(kBreadthFirst));
    EXPECT_EQ(folderWalkState().FolderCount, 6);
    EXPECT_FALSE(env.exists(kHead));
    // B1\B2 has only a link below it: entered last on its level, it lists nothing,
    // and the file list still ends on the deepest folder with its file.
    EXPECT_EQ(files.path(), QStringLiteral("C:\\tree\\A1\\A2\\A3"));
    expectFileListCurrent();
}

TEST_F(FolderWalkTest, FileListEndsOnTheLastFolderEnteredWhenItsSubfoldersAreNotWalked)
{
    // The last folder of the deepest level read back has a subfolder that is a
    // link: the walk moves the file list there and lists nothing after it.
    QDir().mkpath(env.host(QStringLiteral("C:\\other")));
    env.writeBytes(QStringLiteral("C:\\other\\o.jpg"), "x");
    env.writeBytes(QStringLiteral("C:\\flat\\x.jpg"), "x");
    env.writeBytes(QStringLiteral("C:\\flat\\last\\y.jpg"), "x");
    ASSERT_TRUE(QFile::link(env.host(QStringLiteral("C:\\other")), env.host(QStringLiteral("C:\\flat\\last\\to-other"))));
    EXPECT_EQ(walk(QStringLiteral("C:\\flat")), QStringLiteral("C:\\flat\\x.jpg\r\nC:\\flat\\last\\y.jpg\r\n"));
    EXPECT_EQ(dir.path(), QStringLiteral("C:\\flat\\last"));
    EXPECT_EQ(files.path(), QStringLiteral("C:\\flat\\last"));
    expectFileListCurrent();
}

TEST_F(FolderWalkTest, QueuesEachLevelInHeadFiles)
{
    // Pump 6 is the first of the second level: Head.txt holds the first level,
    // Head2.txt has just been opened.
    QByteArray head;
    bool head2Open = false;
    env.clock.atPump[6] = [&] {
        head = env.readBytes(kHead);
        head2Open = env.exists(kHead2);
    };
    walk(QStringLiteral("C:\\tree"));
    EXPECT_EQ(head, QByteArray("C:\\tree\\A1\r\nC:\\tree\\B1\r\n"));
    EXPECT_TRUE(head2Open);
}

TEST_F(FolderWalkTest, QueueFilesThatCannotBeWrittenDoNotCutTheWalkShort)
{
    // Folders in the way of both queue files: neither can be written.
    QDir().mkpath(env.host(kHead));
    QDir().mkpath(env.host(kHead2));
    EXPECT_EQ(walk(QStringLiteral("C:\\tree")), text(kBreadthFirst));
    EXPECT_EQ(shownText(), text(kBreadthFirst));
}

TEST_F(FolderWalkTest, FolderNamesOutsideCp932SurviveTheQueue)
{
    // The level file starts in CP932 with "a-plain" and must turn to UTF-8 at "café".
    env.writeBytes(text(R"(C:\names\x\a-plain\p.jpg)"), "x");
    env.writeBytes(text(R"(C:\names\x\café\deep\i.jpg)"), "x");
    EXPECT_EQ(walk(QStringLiteral("C:\\names")),
              text("C:\\names\\x\\a-plain\\p.jpg\r\nC:\\names\\x\\café\\deep\\i.jpg\r\n"));
}

struct WordCase {
    const char* name;
    const char* word;
    const char* choice;
    const char* scope;
    const char* expected;
};

void PrintTo(const WordCase& c, std::ostream* os)
{
    *os << c.name;
}


const WordCase kWordCases[] = {
    {"BlankWordTakesAll", "  ", "EXC", "DIR", kBreadthFirst},
    {"IncludeWordAnywhereInPath", "a2", "INC", "DIR", "C:\\tree\\A1\\A2\\f.jpg\r\nC:\\tree\\A1\\A2\\A3\\g.jpg\r\n"},
    {"ExcludeWord", " A2 ", "exc", "DIR",
     "C:\\tree\\a.jpg\r\nC:\\tree\\b.txt\r\nC:\\tree\\A1\\c.jpg\r\nC:\\tree\\B1\\d.jpg\r\nC:\\tree\\B1\\B2\\e.jpg\r\n"},
    {"OtherChoiceIncludes", ".TXT", "ANY", "DIR", "C:\\tree\\b.txt\r\n"},
    {"FileScopeAlsoSearchesFullPath", "B1", "INC", "FILE", "C:\\tree\\B1\\d.jpg\r\nC:\\tree\\B1\\B2\\e.jpg\r\n"},
    {"NothingMatches", "zzz", "INC", "DIR", ""},
};

class FolderWalkWords : public FolderWalkTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(FolderWalkWords, TakesTheFilesTheWordSelects)
{
    const WordCase& c = GetParam();
    EXPECT_EQ(walk(QStringLiteral("C:\\tree"), text(c.word), text(c.choice), text(c.scope)), text(c.expected));
}

INSTANTIATE_TEST_SUITE_P(FolderWalk, FolderWalkWords, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderWalkTest, FilePatternDecidesWhatIsTaken)
{
    files.setPattern(QStringLiteral("*.txt"));
    EXPECT_EQ(walk(QStringLiteral("C:\\tree")), QStringLiteral("C:\\tree\\b.txt\r\n"));
    files.setPattern(QStringLiteral("*.none"));
    EXPECT_EQ(walk(QStringLiteral("C:\\tree")), QString());
    EXPECT_EQ(folderWalkState().FolderCount, 6);
}

TEST_F(FolderWalkTest, AddsToTheEarlierTextWithoutSeparator)
{
    addToList = true;
    listText.setPlainText(QStringLiteral("earlier"));
    const QString result = walk(QStringLiteral("C:\\tree\\B1"));
    EXPECT_EQ(result, QStringLiteral("C:\\tree\\B1\\d.jpg\r\nC:\\tree\\B1\\B2\\e.jpg\r\n"));
    EXPECT_EQ(shownText(), QStringLiteral("earlierC:\\tree\\B1\\d.jpg\r\nC:\\tree\\B1\\B2\\e.jpg\r\n"));
}

TEST_F(FolderWalkTest, EmptyFolderGivesNothing)
{
    QDir().mkpath(env.host(QStringLiteral("C:\\empty")));
    listText.setPlainText(QStringLiteral("earlier"));
    EXPECT_EQ(walk(QStringLiteral("C:\\empty")), QString());
    EXPECT_EQ(shownText(), QString());

    addToList = true;
    listText.setPlainText(QStringLiteral("earlier"));
    EXPECT_EQ(walk(QStringLiteral("C:\\empty")), QString());
    EXPECT_EQ(shownText(), QStringLiteral("earlier"));
}

TEST_F(FolderWalkTest, DriveRootDoesNotDoubleTheSeparator)
{
    env.writeBytes(QStringLiteral("C:\\top.jpg"), "x");
    const QString result = walk(QStringLiteral("C:\\"));
    EXPECT_TRUE(result.startsWith(QStringLiteral("C:\\top.jpg\r\n"))) << result.toStdString();
    EXPECT_FALSE(result.contains(QStringLiteral("\\\\")));
    EXPECT_TRUE(result.contains(QStringLiteral("C:\\tree\\A1\\A2\\A3\\g.jpg\r\n")));
}

TEST_F(FolderWalkTest, AListChangedByAHandlerDuringAListingDoesNotChangeThatListing)
{
    // The event pump runs at the first file of each listing; a click on a filter or
    // a folder there re-reads the file list. The listing goes on with the names it
    // read; the next listings read the list again.
    env.clock.atPump[1] = [this] { files.setPath(QStringLiteral("C:\\tree\\A1\\A2")); };
    EXPECT_EQ(walk(QStringLiteral("C:\\tree")), text(kBreadthFirst));

    // The same for the folder list while its subfolders are walked (pump 2 is the
    // first subfolder's).
    env.clock.pumps = 0;
    env.clock.atPump[1] = [] {};
    env.clock.atPump[2] = [this] { dir.setPath(QStringLiteral("C:\\tree\\A1\\A2")); };
    EXPECT_EQ(walk(QStringLiteral("C:\\tree")), text(kBreadthFirst));

    env.clock.pumps = 0;
    env.clock.atPump[2] = [] {};
    env.clock.atPump[1] = [this] { files.setPattern(QStringLiteral("*.none")); };
    EXPECT_EQ(walk(QStringLiteral("C:\\tree")), QStringLiteral("C:\\tree\\a.jpg\r\nC:\\tree\\b.txt\r\n"));
}

TEST_F(FolderWalkTest, NamesWithBackslashesKeepTheRuleOfTheDoubledSeparator)
{
    // A Linux name may hold "\": a path that would hold "\\" loses one of them.
    const QString odd = env.host(QStringLiteral("C:\\odd"));
    QDir().mkpath(odd);
    for (const char* name : {"a\\b.jpg", "\\lead.jpg", "c\\\\d.jpg"})
        QFile(odd + u'/' + QString::fromUtf8(name)).open(QIODevice::WriteOnly);
    const QStringList lines = splitLines(walk(QStringLiteral("C:\\odd")));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("C:\\odd\\lead.jpg"), QStringLiteral("C:\\odd\\a\\b.jpg"),
                                  QStringLiteral("C:\\oddc\\\\d.jpg")}));
}

// The pumps of a walk of the tree on a clock that stands still: the listing of a
// folder pumps at its first file only, and each subfolder has a pump of its own.
// 1 lists the start folder, 2-5 the first level (a subfolder's pump, then its
// listing's), 6-9 the second, 10-11 the third, 12-17 join the six listings.
struct StopCase {
    const char* name;
    int pump;
    bool stops;
    // A progress text was shown before the stop (the first file of the start
    // folder pumps before its path is shown).
    bool shownBefore = true;
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}


const StopCase kStopCases[] = {
    {"AtTheStartFoldersFirstFile", 1, true, false},
    {"AtTheFirstSubfolder", 2, true},
    {"WhileListingAFirstLevelFolder", 3, true},
    {"AtTheSecondLevel", 6, true},
    {"AtTheDeepestLevel", 11, true},
    {"WhileJoiningTheListings", 13, false},
};

class FolderWalkStops : public FolderWalkTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(FolderWalkStops, StopEndsTheWalkWithNothing)
{
    const StopCase& c = GetParam();
    addToList = true;
    listText.setPlainText(QStringLiteral("earlier"));
    env.clock.atPump[c.pump] = [] { userStop().request(); };
    const QString result = walk(QStringLiteral("C:\\tree"));
    if (c.stops) {
        EXPECT_EQ(result, QString());
        // The list text keeps the last progress text, not the earlier list.
        if (c.shownBefore)
            EXPECT_NE(shownText(), QStringLiteral("earlier"));
        else
            EXPECT_EQ(shownText(), QStringLiteral("earlier"));
        EXPECT_EQ(env.beeper.beeps, 0);
    } else {
        EXPECT_EQ(result, text(kBreadthFirst));
        EXPECT_EQ(env.beeper.beeps, 1);
    }
    EXPECT_FALSE(env.exists(kHead));
    EXPECT_FALSE(env.exists(kHead2));
    EXPECT_FALSE(userStop().requested());
    EXPECT_EQ(backColor(&stop), kGrey);
    expectFileListCurrent();
}

INSTANTIATE_TEST_SUITE_P(FolderWalk, FolderWalkStops, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderWalkTest, ProgressCountsTheJoinedListings)
{
    // The clock moves on by a frame's worth at every pump: every count is shown.
    QStringList progress;
    for (int pump = 12; pump <= 17; ++pump)
        env.clock.atPump[pump] = [&] {
            progress << listText.toPlainText();
            env.clock.now += kProgressIntervalMs;
        };
    walk(QStringLiteral("C:\\tree"));
    // Each text is shown after its pump, so the pumps see the one before.
    EXPECT_EQ(progress.mid(1), (QStringList{QStringLiteral(" 1 of  6"), QStringLiteral(" 2 of  6"),
                                            QStringLiteral(" 3 of  6"), QStringLiteral(" 4 of  6"),
                                            QStringLiteral(" 5 of  6")}));
}

TEST_F(FolderWalkTest, ProgressTextsComeAtMostEveryFortyMillisecondsAndEachStepEndsOnItsLast)
{
    // A folder of 600 files (twelve parts) on a clock that stands still: the box
    // takes the first path, the last path, the first and last part number, and so
    // on, never a text per file.
    const QString folder = env.host(QStringLiteral("C:\\many"));
    QDir().mkpath(folder);
    for (int i = 0; i < 600; ++i) {
        QFile f(folder + QStringLiteral("/f%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList shown;
    QObject::connect(&listText, &QPlainTextEdit::textChanged, [&] { shown << listText.toPlainText(); });
    const QString result = walk(QStringLiteral("C:\\many"));
    EXPECT_EQ(splitLines(result).size(), 600);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("C:\\many\\f000.jpg"), QStringLiteral("C:\\many\\f599.jpg"),
                                  QStringLiteral("12"), QStringLiteral(" 1 of  1"),
                                  QString(result).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))}));
    // The pump ran at the first file and then every kPumpStride files.
    EXPECT_LE(env.clock.pumps, 600 / kPumpStride + 3);
}

TEST_F(FolderWalkTest, OneFolderGivesAtMostItsLimitOfPaths)
{
    const QString folder = env.host(QStringLiteral("C:\\many"));
    QDir().mkpath(folder);
    for (int i = 0; i <= kMaxPathsPerFolder; ++i) {
        QFile f(folder + QStringLiteral("/f%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString result = walk(QStringLiteral("C:\\many"));
    const QStringList lines = splitLines(result);
    ASSERT_EQ(lines.size(), kMaxPathsPerFolder);
    EXPECT_EQ(lines.first(), QStringLiteral("C:\\many\\f00000.jpg"));
    EXPECT_EQ(lines.last(), QStringLiteral("C:\\many\\f34999.jpg"));
}

TEST_F(FolderWalkTest, ListingsAfterTheFolderLimitAreDroppedButCounted)
{
    // The start folder and kMaxListedFolders subfolders fill the listings; the
    // last subfolder is visited and counted, its file left out.
    const QString root = env.host(QStringLiteral("C:\\wide"));
    for (int i = 1; i <= kMaxListedFolders; ++i) {
        const QString sub = root + QStringLiteral("/d%1").arg(i, 4, 10, QLatin1Char('0'));
        QDir().mkpath(sub);
        if (i == 1 || i == kMaxListedFolders)
            QFile(sub + QStringLiteral("/x.jpg")).open(QIODevice::WriteOnly);
    }
    const QString result = walk(QStringLiteral("C:\\wide"));
    EXPECT_EQ(result, QStringLiteral("C:\\wide\\d0001\\x.jpg\r\n"));
    EXPECT_EQ(folderWalkState().FolderCount, kMaxListedFolders + 1);
}

TEST(FolderWalkWindow, SelectionWindowWalksItsOwnFolder)
{
    test::TestEnvironment env;
    QDir().mkpath(env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX")));
    env.writeBytes(QStringLiteral("C:\\tree\\a.jpg"), "x");
    env.writeBytes(QStringLiteral("C:\\tree\\sub\\b.jpg"), "x");
    FormSelectFile& select = forms().get<FormSelectFile>();
    select.Dir1->setPath(QStringLiteral("C:\\tree"));
    const QString result = select.FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR"));
    EXPECT_EQ(result, QStringLiteral("C:\\tree\\a.jpg\r\nC:\\tree\\sub\\b.jpg\r\n"));
    EXPECT_EQ(select.Text1->toPlainText(), QStringLiteral("C:\\tree\\a.jpg\nC:\\tree\\sub\\b.jpg\n"));
    EXPECT_EQ(backColor(select.CommandStop), kGrey);
}

} // namespace
} // namespace vt
