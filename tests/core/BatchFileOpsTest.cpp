/*
 * Tests the batch file helpers: building target names from a serial number, a replaced word or
 * lower case, reading the start number, checking names, folders and edited targets, and the
 * question and delete-scope texts; then BatchRun on a temporary drive. A BatchSettings value and a
 * list of source rows go into a BatchRun together with a SerialNumbering shared between runs;
 * nextRow picks the next row that takes part, current() shows its target, and perform, skip or
 * back act on it, while done() and failed() count the outcomes. The last tests cover deleting a
 * target folder and renaming a file inside one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/BatchFileOps.h"
#include "core/Shared.h"
#include "platform/Drives.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

using namespace vt;
using vt::test::u8;

namespace {

// ---- names ---------------------------------------------------------------------------

TEST(BatchNamesTest, SerialNamesKeepEverythingAfterTheFirstDot)
{
    struct Row {
        const char* prefix;
        std::int64_t number;
        const char* source;
        const char* expected;
    };
    // The prefix is trimmed, the number is padded to three digits and left whole when longer, and
    // the extension is everything from the first dot of the file name; a dot in a folder name does
    // not count, so noext gets none.
    for (const Row& r : std::vector<Row>{
             {"pic", 8, R"(C:\a\x.jpg)", "pic008.jpg"},
             {" pic ", 1234, R"(C:\a\y.png)", "pic1234.png"},
             {"p", 0, R"(C:\a\a.b.jpg)", "p000.b.jpg"},
             {"p", 5, R"(C:\a.dir\noext)", "p005"},
             // Past what a 16-bit number holds: no wrap to a negative number.
             {"p", 40000, R"(C:\a\z.tif)", "p40000.tif"},
             {"p", std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1, R"(C:\a\z.tif)", "p2147483648.tif"},
         })
        EXPECT_EQ(serialFileName(u8(r.prefix), r.number, u8(r.source)), u8(r.expected)) << r.source;
}

TEST(BatchNamesTest, TheWordIsReplacedOnceWhereItStandsInTheNameItself)
{
    struct Row {
        const char* name;
        const char* word;
        const char* replacement;
        const char* expected; // "" = no match
    };
    // The word is found without regard to case and replaced at its first place only, in the file
    // name; the replacement is trimmed, so " x " becomes "x"; an empty word never matches.
    for (const Row& r : std::vector<Row>{
             {"IMG_img.jpg", "img", "photo", "photo_img.jpg"},
             {"a-IMG-b.jpg", "img", " x ", "a-x-b.jpg"},
             {"plain.jpg", "img", "photo", ""},
             // Upper-casing "ß" gives "SS": positions in an upper-cased copy would cut
             // this name one character too far.
             {"straße_cat.jpg", "cat", "dog", "straße_dog.jpg"},
             {"ßcat.jpg", "CAT", "dog", "ßdog.jpg"},
             {"写真_IMG.jpg", "img", "絵", "写真_絵.jpg"},
             {"a.b", "", "x", ""},
         }) {
        const std::optional<QString> got = replacedFileName(u8(r.name), u8(r.word), u8(r.replacement));
        // An empty expected text stands for no result.
        if (*r.expected == 0)
            EXPECT_FALSE(got.has_value()) << r.name;
        else
            EXPECT_EQ(got.value_or(QStringLiteral("<none>")), u8(r.expected)) << r.name;
    }
}

TEST(BatchNamesTest, LowerCaseTouchesOnlyTheFileName)
{
    // Only the last part of the path is lowered; the folder names keep their case.
    EXPECT_EQ(lowerCaseFileName(u8(R"(C:\Dst\Sub\ABC.JPG)")), u8(R"(C:\Dst\Sub\abc.jpg)"));
    EXPECT_EQ(lowerCaseFileName(u8("NAME.TXT")), u8("name.txt"));
}

TEST(BatchNamesTest, StartNumbersAreWholeNumbersInRange)
{
    struct Row {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // Blanks are trimmed; anything but plain digits is refused, and so is any value above
    // 999999999, so at most nine digits pass.
    for (const Row& r : std::vector<Row>{{"000", 0},
                                         {" 8 ", 8},
                                         {"999999999", 999999999},
                                         {"1000000000", std::nullopt},
                                         {"40000", 40000},
                                         {"abc", std::nullopt},
                                         {"", std::nullopt},
                                         {"-1", std::nullopt},
                                         {"1.5", std::nullopt},
                                         {"99999999999999999999", std::nullopt}})
        EXPECT_EQ(parseSerialStart(u8(r.text)), r.expected) << r.text;
}

TEST(BatchNamesTest, PlainTargetNamesAndFolders)
{
    // An apostrophe, a double dot inside the name and non-ASCII letters are allowed; separators, a
    // drive colon, wildcards, control characters, a leading blank and the names "." and ".." are
    // not.
    for (const char* good : {"a.jpg", "it's.jpg", "a..b.jpg", "写真.png"})
        EXPECT_TRUE(isPlainTargetName(u8(good))) << good;
    for (const char* bad : {"", ".", "..", "a\\b", "a/b", "C:a", "a*.jpg", "a?.jpg", "a\tb", " a.jpg", "a\x01"})
        EXPECT_FALSE(isPlainTargetName(u8(bad))) << bad;
    // A folder path needs a drive and no ".." step; the drive alone is enough.
    EXPECT_TRUE(isPlainFolderPath(u8(R"(C:\a\b)")));
    EXPECT_TRUE(isPlainFolderPath(u8("C:")));
    EXPECT_FALSE(isPlainFolderPath(u8(R"(C:\a\..\b)")));
    EXPECT_FALSE(isPlainFolderPath(u8(R"(a\b)")));
}

TEST(BatchNamesTest, AnEditedTargetStaysAPlainNameInTheTargetFolder)
{
    BatchSettings s;
    // The folder is given with blanks and a trailing backslash; accepted targets come back in its
    // own spelling, C:\Dst.
    s.targetFolder = u8(R"( C:\Dst\ )");
    struct Row {
        const char* edited;
        const char* expected; // "" = refused
    };
    for (const Row& r : std::vector<Row>{{R"(C:\Dst\new.jpg)", R"(C:\Dst\new.jpg)"},
                                         {R"( c:\dst\new.jpg )", R"(C:\Dst\new.jpg)"},
                                         {"new.jpg", R"(C:\Dst\new.jpg)"},
                                         {R"(C:\Other\new.jpg)", ""},
                                         {R"(C:\Dst\..\new.jpg)", ""},
                                         {R"(C:\Dst\sub\new.jpg)", ""},
                                         {R"(C:\Dst\)", ""},
                                         {"..", ""},
                                         {"a/b.jpg", ""}}) {
        // A bare name or a path straight inside the target folder is accepted, compared without
        // regard to case; another folder, a subfolder, "..", the folder itself or a separator is
        // refused.
        const std::optional<QString> got = acceptedEditedTarget(s, u8(r.edited));
        if (*r.expected == 0)
            EXPECT_FALSE(got.has_value()) << r.edited;
        else
            EXPECT_EQ(got.value_or(QString()), u8(r.expected)) << r.edited;
    }
}

// The delete question's second line counts the files the run deletes, each once, and
// names the folders they are in.
TEST(BatchNamesTest, TheDeleteScopeNamesTheFilesAndTheirFolders)
{
    struct Row {
        const char* name;
        bool all;
        QStringList sources;
        const char* expected;
    };
    const QStringList six = {u8(R"(C:\a\1.jpg)"), u8(R"(C:\b\2.jpg)"), u8(R"(C:\c\3.jpg)"), u8(R"(C:\d\4.jpg)"),
                             u8(R"(C:\e\5.jpg)"), u8(R"(C:\f\6.jpg)"), u8(R"(C:\g\7.jpg)")};
    // The word is matched anywhere in the path, so C:\Cats counts; a path given twice in other
    // letters counts once, blank rows are skipped, a drive root keeps its backslash, and after
    // five folders the rest are given as a count: 7 folders, 5 named, 2 counted.
    const std::vector<Row> rows = {
        {"one folder", true, {u8(R"(C:\Src\one.txt)"), u8(R"(C:\Src\two.txt)")},
         R"(消去するファイル: 2 個 (場所: C:\Src))"},
        {"a file named twice counts once", true,
         {u8(R"(C:\Src\one.txt)"), u8(R"(c:\src\ONE.txt)"), u8("  "), u8(R"(D:\Pics\cat.jpg)")},
         R"(消去するファイル: 2 個 (場所: C:\Src、D:\Pics))"},
        {"a file at a drive root", true, {u8(R"(C:\top.jpg)")}, R"(消去するファイル: 1 個 (場所: C:\))"},
        {"only the rows with the word", false,
         {u8(R"(C:\Src\cat1.jpg)"), u8(R"(C:\Dog\dog.jpg)"), u8(R"(C:\Cats\x.jpg)")},
         R"(消去するファイル: 2 個 (場所: C:\Src、C:\Cats))"},
        {"many folders", true, six,
         R"(消去するファイル: 7 個 (場所: C:\a、C:\b、C:\c、C:\d、C:\e ほか 2 か所))"},
        {"nothing to delete", false, {u8(R"(C:\Dog\dog.jpg)")}, "消去するファイルはありません。"},
    };
    for (const Row& r : rows) {
        BatchSettings s;
        s.kind = BatchKind::Delete;
        s.allRows = r.all;
        s.word = u8("cat");
        EXPECT_EQ(deleteScopeLine(s, r.sources), u8(r.expected)) << r.name;
    }
}

TEST(BatchNamesTest, StartQuestionsAndRequiredBoxes)
{
    BatchSettings s;
    s.word = u8("cat");
    s.prefix = u8("pic");
    s.replacement = u8("dog");
    s.targetFolder = u8(R"(C:\Dst)");
    s.kind = BatchKind::Serial;
    // The start text is trimmed before it goes into the question.
    EXPECT_EQ(batchStartQuestion(s, u8(" 8 ")),
              u8("すべてのファイルを　pic に 8 から始まる連続番号を付けて、全ファイルをコピーします"));
    s.allRows = false;
    EXPECT_EQ(batchStartQuestion(s, u8("8")),
              u8("cat を含むファイルのみ pic に 8 から始まる連続番号を付けて、全ファイルをコピーします"));
    s.kind = BatchKind::Replace;
    EXPECT_EQ(batchStartQuestion(s, {}),
              u8("cat を dogに置き換えてファイルをコピーします(ディレクトリー名は対象としません)"));
    s.kind = BatchKind::Delete;
    EXPECT_EQ(batchStartQuestion(s, {}), u8("cat を含むファイルのみ消去します"));

    struct Row {
        BatchKind kind;
        bool all;
        const char* blank; // the box left blank
        bool filled;
    };
    // Copy over all rows needs only the target; choosing by word needs the word; Delete needs no
    // target; Serial needs the prefix and Replace the replacement. A box holding only blanks
    // counts as empty.
    for (const Row& r : std::vector<Row>{{BatchKind::Copy, true, "word", true},
                                         {BatchKind::Copy, true, "target", false},
                                         {BatchKind::Copy, false, "word", false},
                                         {BatchKind::Delete, true, "target", true},
                                         {BatchKind::Delete, false, "word", false},
                                         {BatchKind::Serial, true, "prefix", false},
                                         {BatchKind::Serial, true, "word", true},
                                         {BatchKind::Replace, false, "replacement", false}}) {
        BatchSettings t;
        t.kind = r.kind;
        t.allRows = r.all;
        t.word = u8("w");
        t.prefix = u8("p");
        t.replacement = u8("r");
        t.targetFolder = u8(R"(C:\Dst)");
        const QString blank = QStringLiteral("  ");
        // Blanks the one box the row names, leaving the others filled.
        if (QString::fromLatin1(r.blank) == u"word")
            t.word = blank;
        else if (QString::fromLatin1(r.blank) == u"target")
            t.targetFolder = blank;
        else if (QString::fromLatin1(r.blank) == u"prefix")
            t.prefix = blank;
        else
            t.replacement = blank;
        EXPECT_EQ(requiredBoxesFilled(t), r.filled) << r.blank;
    }
}

// ---- runs on a temporary drive --------------------------------------------------------

class BatchRunTest : public ::testing::Test {
protected:
    // Creates C:\Dst and four source files whose bytes name their own path, so each copy can be
    // traced back to its source.
    BatchRunTest()
    {
        QDir().mkpath(env.host(u8(R"(C:\Dst)")));
        for (const char* name : {R"(C:\Src\IMG_one.jpg)", R"(C:\Src\cat.png)", R"(C:\Src\ABC.JPG)", R"(C:\Src\noext)"})
            put(name, QByteArray("bytes of ") + name);
    }

    void put(const char* path, const QByteArray& bytes) const { env.writeBytes(u8(path), bytes); }
    QByteArray bytes(const char* path) const { return env.readBytes(u8(path)); }
    bool exists(const char* path) const { return QFileInfo::exists(env.host(u8(path))); }

    // The names in a folder of the temporary drive, as they are on disk.
    QStringList namesIn(const char* folder) const
    {
        // Names come back as stored on disk, hidden ones included, so case changes and leftovers
        // show.
        return QDir(env.host(u8(folder))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static QStringList rows()
    {
        return {u8(R"(C:\Src\IMG_one.jpg)"), u8("  "), u8(R"( C:\Src\cat.png )"), u8(R"(C:\Src\ABC.JPG)"),
                u8(R"(C:\Src\noext)")};
    }

    // Runs straight through and returns the targets built, in order.
    QStringList runAll(BatchRun& run)
    {
        QStringList targets;
        // nextRow(false) goes on without confirmation, and perform with no argument uses the
        // target the run built.
        while (run.nextRow(false)) {
            targets << run.current().target;
            run.perform();
        }
        return targets;
    }

    test::TestEnvironment env;
    // One SerialNumbering is shared by the fixture's runs; some tests set its storedStart and
    // counter by hand.
    SerialNumbering serial;
};

struct OperationCase {
    const char* name;
    BatchKind kind;
    bool allRows;
    const char* word;
    const char* replacement;
    const char* prefix;
    std::int32_t start;
    bool lowerCase;
    QStringList expectedInDst;
};

class BatchOperationTest : public BatchRunTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(BatchOperationTest, CopiesTheRowsThatTakePartUnderTheirNames)
{
    const OperationCase& c = GetParam();
    BatchSettings s;
    s.kind = c.kind;
    s.allRows = c.allRows;
    s.word = u8(c.word);
    s.replacement = u8(c.replacement);
    s.prefix = u8(c.prefix);
    s.targetFolder = u8(R"(C:\Dst)");
    s.lowerCase = c.lowerCase;
    // The settings are checked complete and accepted first, so a failure further down points at
    // the run itself.
    ASSERT_TRUE(requiredBoxesFilled(s));
    ASSERT_EQ(batchRefusal(s), QString());
    BatchRun run(s, rows(), serial, c.start);
    runAll(run);
    EXPECT_EQ(namesIn(R"(C:\Dst)"), c.expectedInDst);
    EXPECT_EQ(run.failed(), 0);
    // done counts performed rows only; the blank row adds neither to it nor to failed.
    EXPECT_EQ(run.done(), c.expectedInDst.size());
    // The sources stay as they were.
    EXPECT_EQ(namesIn(R"(C:\Src)"), (QStringList{"ABC.JPG", "IMG_one.jpg", "cat.png", "noext"}));
    if (c.expectedInDst.contains(u8("IMG_one.jpg"))) {
        EXPECT_EQ(bytes(R"(C:\Dst\IMG_one.jpg)"), QByteArray(R"(bytes of C:\Src\IMG_one.jpg)"));
    }
}

// Serial numbers follow the row order, the blank row takes none and the extension keeps its case
// (.JPG). By the word "a", cat.png and ABC.JPG take part. Numbers past 32767 go on without
// wrapping.
INSTANTIATE_TEST_SUITE_P(
    Operations, BatchOperationTest,
    ::testing::Values(
        OperationCase{"PlainCopy", BatchKind::Copy, true, "", "", "", 0, false,
                      {"ABC.JPG", "IMG_one.jpg", "cat.png", "noext"}},
        OperationCase{"CopyByWord", BatchKind::Copy, false, "img", "", "", 0, false, {"IMG_one.jpg"}},
        OperationCase{"SerialWithStartAndPrefix", BatchKind::Serial, true, "", "", "pic", 8, false,
                      {"pic008.jpg", "pic009.png", "pic010.JPG", "pic011"}},
        OperationCase{"SerialByWord", BatchKind::Serial, false, "a", "", "s", 1, false, {"s001.png", "s002.JPG"}},
        OperationCase{"ReplacedWord", BatchKind::Replace, false, "img", "photo", "", 0, false, {"photo_one.jpg"}},
        OperationCase{"LowerCase", BatchKind::Copy, true, "", "", "", 0, true,
                      {"abc.jpg", "cat.png", "img_one.jpg", "noext"}},
        OperationCase{"SerialPastSixteenBits", BatchKind::Serial, true, "", "", "n", 32766, false,
                      {"n32766.jpg", "n32767.png", "n32768.JPG", "n32769"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchRunTest, DeleteRemovesExactlyTheRowsFilesAndNothingElse)
{
    // A second IMG file and a folder named with the word exist, so the wildcard and the folder row
    // can be seen to delete neither.
    put(R"(C:\Src\IMG_two.jpg)", "two");
    put(R"(C:\Src\imgdir\inside.jpg)", "inside");
    BatchSettings s;
    s.kind = BatchKind::Delete;
    s.allRows = false;
    s.word = u8("img");
    // Four rows: a real file with the word, a wildcard, a folder, and a file without the word that
    // takes no part.
    BatchRun run(s,
                 {u8(R"(C:\Src\IMG_one.jpg)"), u8(R"(C:\Src\IMG*.jpg)"), u8(R"(C:\Src\imgdir)"),
                  u8(R"(C:\Src\cat.png)")},
                 serial);
    runAll(run);
    EXPECT_EQ(namesIn(R"(C:\Src)"), (QStringList{"ABC.JPG", "IMG_two.jpg", "cat.png", "noext"}));
    EXPECT_TRUE(exists(R"(C:\Src\imgdir\inside.jpg)"));
    EXPECT_EQ(run.done(), 1);
    // A wildcard names no one file, and a folder is never deleted.
    EXPECT_EQ(run.failed(), 2);
}

TEST_F(BatchRunTest, ACopyOntoItsOwnSourceIsRefusedAndTheFileKept)
{
    struct Row {
        const char* name;
        BatchKind kind;
        const char* target;
        const char* word;
        bool lowerCase;
    };
    for (const Row& r : std::vector<Row>{
             {"own folder", BatchKind::Copy, R"(C:\Src)", "", false},
             {"unchanged replacement", BatchKind::Replace, R"(C:\Src)", "cat", false},
             // Names are looked up regardless of case: abc.jpg is ABC.JPG itself.
             {"lower case on a case-blind drive", BatchKind::Copy, R"(C:\Src)", "", true},
             {"folder named in other letters", BatchKind::Copy, R"(c:\SRC)", "", false},
         }) {
        BatchSettings s;
        s.kind = r.kind;
        // The Replace case runs only over rows holding the word, so only cat.png takes part.
        s.allRows = r.kind != BatchKind::Replace;
        s.word = u8(r.word);
        s.replacement = u8(r.word);
        s.targetFolder = u8(r.target);
        s.lowerCase = r.lowerCase;
        BatchRun run(s, {u8(R"(C:\Src\cat.png)"), u8(R"(C:\Src\ABC.JPG)")}, serial);
        runAll(run);
        EXPECT_EQ(bytes(R"(C:\Src\cat.png)"), QByteArray(R"(bytes of C:\Src\cat.png)")) << r.name;
        EXPECT_EQ(bytes(R"(C:\Src\ABC.JPG)"), QByteArray(R"(bytes of C:\Src\ABC.JPG)")) << r.name;
        EXPECT_EQ(run.done(), 0) << r.name;
        // Every row that takes part is refused and counted as failed: one for Replace, two for the
        // others.
        EXPECT_EQ(run.failed(), r.kind == BatchKind::Replace ? 1 : 2) << r.name;
        EXPECT_EQ(namesIn(R"(C:\Src)"), (QStringList{"ABC.JPG", "IMG_one.jpg", "cat.png", "noext"})) << r.name;
    }
}

TEST_F(BatchRunTest, AnEditedTargetThatIsTheSourceIsRefused)
{
    BatchSettings s;
    s.targetFolder = u8(R"(C:\Src)");
    BatchRun run(s, {u8(R"(C:\Src\cat.png)")}, serial);
    ASSERT_TRUE(run.nextRow(true));
    // Names are compared without regard to case, so CAT.PNG is cat.png itself and perform returns
    // false.
    EXPECT_FALSE(run.perform(u8(R"(C:\Src\CAT.PNG)")));
    EXPECT_EQ(bytes(R"(C:\Src\cat.png)"), QByteArray(R"(bytes of C:\Src\cat.png)"));
}

TEST_F(BatchRunTest, AnExistingTargetIsReplacedOnlyByACompleteCopy)
{
    put(R"(C:\Dst\cat.png)", "old target");
    BatchSettings s;
    s.targetFolder = u8(R"(C:\Dst)");
    BatchRun run(s, {u8(R"(C:\Src\cat.png)"), u8(R"(C:\Src\missing.png)")}, serial);
    // missing.png has no source file, so its row fails while cat.png replaces the old target.
    runAll(run);
    EXPECT_EQ(bytes(R"(C:\Dst\cat.png)"), QByteArray(R"(bytes of C:\Src\cat.png)"));
    EXPECT_EQ(run.failed(), 1);

    // A copy that fails (the disk is full) leaves the old target whole.
    put(R"(C:\Dst\ABC.JPG)", "old target");
    BatchRun second(s, {u8(R"(C:\Src\ABC.JPG)")}, serial);
    {
        // While the full disk lasts the copy cannot complete, and afterwards the old target still
        // holds its own bytes.
        test::ScopedFullDisk full(4);
        runAll(second);
    }
    EXPECT_EQ(bytes(R"(C:\Dst\ABC.JPG)"), QByteArray("old target"));
    EXPECT_EQ(second.failed(), 1);
}

// A new target appears only complete, with its source's permissions; a target
// that stands in other letters is that file, replaced rather than given a twin.
TEST_F(BatchRunTest, NewTargetsAppearWholeAndNamesInOtherLettersAreTheSameFile)
{
    // These targets already exist under other spellings of the names the lower-case run builds,
    // cat.png and abc.jpg.
    put(R"(C:\Dst\CAT.PNG)", "old target");
    put(R"(C:\Dst\Abc.Jpg)", "old target");
    QFile::setPermissions(env.host(u8(R"(C:\Src\IMG_one.jpg)")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    BatchSettings s;
    s.targetFolder = u8(R"(C:\Dst)");
    s.lowerCase = true;
    BatchRun run(s, {u8(R"(C:\Src\IMG_one.jpg)"), u8(R"(C:\Src\cat.png)"), u8(R"(C:\Src\ABC.JPG)")}, serial);
    while (run.nextRow(false))
        EXPECT_TRUE(run.perform()) << run.current().target.toStdString();
    // The existing files keep their spelling and take the new bytes; only img_one.jpg is new.
    EXPECT_EQ(namesIn(R"(C:\Dst)"), (QStringList{"Abc.Jpg", "CAT.PNG", "img_one.jpg"}));
    EXPECT_EQ(bytes(R"(C:\Dst\CAT.PNG)"), QByteArray(R"(bytes of C:\Src\cat.png)"));
    EXPECT_EQ(bytes(R"(C:\Dst\Abc.Jpg)"), QByteArray(R"(bytes of C:\Src\ABC.JPG)"));
    EXPECT_EQ(bytes(R"(C:\Dst\img_one.jpg)"), QByteArray(R"(bytes of C:\Src\IMG_one.jpg)"));
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // The owner bits set on the source are carried over to the new copy.
    EXPECT_EQ(QFile::permissions(env.host(u8(R"(C:\Dst\img_one.jpg)"))) & owner, owner);

    // A copy that fails leaves nothing where the new target would have stood.
    BatchSettings other;
    other.targetFolder = u8(R"(C:\Empty)");
    QDir().mkpath(env.host(u8(R"(C:\Empty)")));
    BatchRun failing(other, {u8(R"(C:\Src\cat.png)")}, serial);
    {
        test::ScopedFullDisk full(4);
        runAll(failing);
    }
    EXPECT_EQ(failing.failed(), 1);
    // The folder stays empty: neither a partial file nor any other leftover remains.
    EXPECT_EQ(QDir(env.host(u8(R"(C:\Empty)"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(BatchRunTest, ABuiltNameThatIsNoPlainNameIsRefused)
{
    BatchSettings s;
    s.kind = BatchKind::Serial;
    // A prefix that climbs out of the target folder makes built names that are not plain names, so
    // the settings are refused before any row runs.
    s.prefix = u8(R"(..\..\evil)");
    s.targetFolder = u8(R"(C:\Dst)");
    EXPECT_NE(batchRefusal(s), QString());
    s.kind = BatchKind::Replace;
    s.replacement = u8("a/b");
    EXPECT_NE(batchRefusal(s), QString());
    s.replacement = u8("x");
    // With a plain replacement, a missing target folder or one reached through ".." is still
    // refused.
    s.targetFolder = u8(R"(C:\Nowhere)");
    EXPECT_NE(batchRefusal(s), QString());
    s.targetFolder = u8(R"(C:\Dst\..\Src)");
    EXPECT_NE(batchRefusal(s), QString());
}

TEST_F(BatchRunTest, SkipGivesTheNumberBackAndBackDoesNot)
{
    BatchSettings s;
    s.kind = BatchKind::Serial;
    s.prefix = u8("p");
    s.targetFolder = u8(R"(C:\Dst)");
    // The stored start is 1, and the first confirmed row takes 001 rather than the 50 handed to
    // the run.
    serial.storedStart = 1;
    BatchRun run(s, {u8(R"(C:\Src\IMG_one.jpg)"), u8(R"(C:\Src\cat.png)"), u8(R"(C:\Src\ABC.JPG)")}, serial, 50);
    ASSERT_TRUE(run.nextRow(true));
    EXPECT_EQ(run.current().target, u8(R"(C:\Dst\p001.jpg)"));
    run.perform();
    ASSERT_TRUE(run.nextRow(true));
    EXPECT_EQ(run.current().target, u8(R"(C:\Dst\p002.png)"));
    // Skipping gives 002 back, so the next row takes it.
    run.skip();
    ASSERT_TRUE(run.nextRow(true));
    EXPECT_EQ(run.current().row, 3);
    EXPECT_EQ(run.current().target, u8(R"(C:\Dst\p002.JPG)"));
    // Back returns to row 2 but keeps 002 spent, so row 2 now takes 003.
    run.back();
    ASSERT_TRUE(run.nextRow(true));
    EXPECT_EQ(run.current().row, 2);
    EXPECT_EQ(run.current().target, u8(R"(C:\Dst\p003.png)"));
    // Going on without confirmation keeps the start the confirmed rows used.
    run.perform();
    ASSERT_TRUE(run.nextRow(false));
    EXPECT_EQ(run.current().target, u8(R"(C:\Dst\p004.JPG)"));
    EXPECT_FALSE(run.nextRow(false));
}

TEST_F(BatchRunTest, BackOnTheFirstRowShowsItAgain)
{
    BatchSettings s;
    s.targetFolder = u8(R"(C:\Dst)");
    BatchRun run(s, {u8(R"(C:\Src\cat.png)"), u8(R"(C:\Src\ABC.JPG)")}, serial);
    ASSERT_TRUE(run.nextRow(true));
    // The first row has no earlier row to return to, so nextRow shows row 1 again.
    run.back();
    ASSERT_TRUE(run.nextRow(true));
    EXPECT_EQ(run.current().row, 1);

    // Over the rows containing a word, Back from a row whose predecessor lacks the
    // word shows the same row again.
    s.allRows = false;
    s.word = u8("abc");
    BatchRun selected(s, {u8(R"(C:\Src\cat.png)"), u8(R"(C:\Src\ABC.JPG)")}, serial);
    ASSERT_TRUE(selected.nextRow(true));
    EXPECT_EQ(selected.current().row, 2);
    // Row 1 lacks "abc", so Back from row 2 finds no earlier row taking part and stays on row 2.
    selected.back();
    ASSERT_TRUE(selected.nextRow(true));
    EXPECT_EQ(selected.current().row, 2);
}

TEST_F(BatchRunTest, RestartedNumberingFollowsOnFromTheWaitingRow)
{
    BatchSettings s;
    s.kind = BatchKind::Serial;
    s.prefix = u8("p");
    s.targetFolder = u8(R"(C:\Dst)");
    BatchRun run(s, {u8(R"(C:\Src\IMG_one.jpg)"), u8(R"(C:\Src\cat.png)"), u8(R"(C:\Src\ABC.JPG)")}, serial);
    ASSERT_TRUE(run.nextRow(true));
    run.perform();
    ASSERT_TRUE(run.nextRow(true));
    // "R" with 10 while row 2 waits: row 2 takes 010, row 3 goes on with 011.
    serial.storedStart = 10;
    serial.counter = 0;
    // Tells the run the numbering was restarted, so the waiting row takes the new start and later
    // rows follow on from it.
    run.numberingRestarted();
    // The restarted number is passed in as an edited target.
    run.perform(u8(R"(C:\Dst\p010.png)"));
    ASSERT_TRUE(run.nextRow(true));
    EXPECT_EQ(run.current().target, u8(R"(C:\Dst\p011.JPG)"));
}

// ---- the target folder and its files ----------------------------------------------------

TEST_F(BatchRunTest, FolderDeleteRefusesRootsAndTheProgramsFolders)
{
    QMap<QChar, QString> roots = drives().roots();
    // Drive D is mapped onto a folder under the temporary root so that its root can be refused
    // too.
    roots.insert(u'D', env.root() + QStringLiteral("/drive-d"));
    setDrives(DriveTable(roots));
    QDir().mkpath(env.root() + QStringLiteral("/drive-d"));
    QDir().mkpath(env.host(shared().DataDir));
    // Refused: drive roots with or without a backslash, relative paths, the program's BaseDir and
    // DataDir, an empty text, a missing folder and these Z: folders.
    for (const QString& folder : {u8("C:"), u8(R"(C:\)"), u8(R"(D:\)"), u8("D:"), u8(R"(Src)"), u8(R"(.\Src)"),
                                  shared().BaseDir, shared().DataDir, u8(""), u8(R"(C:\Missing)"), u8(R"(Z:\etc)"),
                                  u8(R"(Z:\usr)"), u8(R"(Z:\var)")})
        EXPECT_NE(folderDeleteRefusal(folder), QString()) << folder.toStdString();
    EXPECT_EQ(folderDeleteRefusal(u8(R"(C:\Src)")), QString());
    // The question names the folder and the count of files it will delete.
    EXPECT_EQ(folderDeleteQuestion(u8(R"(C:\Src)"), 4),
              u8(R"(C:\Src のディレクトリーを消去します。中のファイル 4 個も消去されます。継続しますか？)"));
}

TEST_F(BatchRunTest, FolderDeleteTakesItsNormalFilesAndKeepsAFolderWithMore)
{
    put(R"(C:\Src\.hidden)", "h");
    // The hidden file is not among the normal files: 4 of the 5.
    EXPECT_EQ(normalFilesOf(u8(R"(C:\Src)")).size(), 4);
    // The call reports false when the folder is left standing.
    EXPECT_FALSE(deleteTargetFolder(u8(R"(C:\Src)")));
    // The hidden file keeps the folder; the normal files have gone.
    EXPECT_EQ(namesIn(R"(C:\Src)"), QStringList{".hidden"});

    put(R"(C:\Gone\a.txt)", "a");
    // A trailing backslash is accepted, and a folder holding only normal files goes with them.
    EXPECT_TRUE(deleteTargetFolder(u8(R"(C:\Gone\)")));
    EXPECT_FALSE(exists(R"(C:\Gone)"));
}

TEST_F(BatchRunTest, RenameNeverReplacesAnExistingFile)
{
    put(R"(C:\Dst\old.txt)", "old");
    put(R"(C:\Dst\taken.txt)", "taken");
    struct Row {
        const char* newName;
        RenameOutcome expected;
    };
    // After each refused rename both files are checked untouched; a name differing only in case
    // from another file counts as taken.
    for (const Row& r : std::vector<Row>{{"taken.txt", RenameOutcome::TargetExists},
                                         {"TAKEN.TXT", RenameOutcome::TargetExists},
                                         {R"(..\escaped.txt)", RenameOutcome::NotPlainName},
                                         {"sub/x.txt", RenameOutcome::NotPlainName},
                                         {"..", RenameOutcome::NotPlainName}}) {
        EXPECT_EQ(renameInFolder(u8(R"(C:\Dst)"), u8("old.txt"), u8(r.newName)), r.expected) << r.newName;
        EXPECT_EQ(bytes(R"(C:\Dst\taken.txt)"), QByteArray("taken"));
        EXPECT_EQ(bytes(R"(C:\Dst\old.txt)"), QByteArray("old"));
    }
    // An empty old name means no file was chosen.
    EXPECT_EQ(renameInFolder(u8(R"(C:\Dst)"), QString(), u8("x.txt")), RenameOutcome::NotChosen);
    EXPECT_EQ(renameInFolder(u8(R"(C:\Dst)"), u8("old.txt"), u8("new.txt")), RenameOutcome::Renamed);
    // A successful rename moves old.txt to its new name and leaves taken.txt alone.
    EXPECT_EQ(namesIn(R"(C:\Dst)"), (QStringList{"new.txt", "taken.txt"}));
    // Another case of the file's own name is its own name: it is given that case.
    EXPECT_EQ(renameInFolder(u8(R"(C:\Dst)"), u8("new.txt"), u8("NEW.txt")), RenameOutcome::Renamed);
    EXPECT_EQ(namesIn(R"(C:\Dst)"), (QStringList{"NEW.txt", "taken.txt"}));
}

} // namespace
