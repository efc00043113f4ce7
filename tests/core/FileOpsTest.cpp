/*
 * Tests the file operations driven by text commands: CopyFileSpec and MoveFileSpec take
 * "source,destination", DeleteFileFso and KillFileChecked take one path, MakeFolderTree builds
 * folders, and BrowseFolder returns a dialog's choice. Each test runs in a TestEnvironment that
 * maps virtual drive paths to a temporary host folder and records messages, questions, answers,
 * beeps and dialogs. Outcomes are read back as host files plus those records. FileOpsCaptionTest
 * adds a caption recorder and starts from "before", so a test can tell an operation that empties,
 * replaces or leaves the caption.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/FileOps.h"
#include "core/Shared.h"
#include "platform/Drives.h"
#include "support/QtPrinters.h"
#include "support/RecordingCaption.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// The caption expected after a move refused for wildcards.
const QString kMoveRefused = QStringLiteral("[*] と [?] は使うことができません。");
// The question expected before a read-only file is deleted, as the KillFileChecked table shows.
const QString kAskReadOnly = QStringLiteral("このファイルは読み出し専用です。それでも消去しますか？");

void makeReadOnly(const QString& host)
{
    // Leaves only read bits, so the owner loses write permission too.
    QFile::setPermissions(host, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

class FileOpsTest : public ::testing::Test {
protected:
    QString h(const char* virtualPath) const { return env.host(QString::fromUtf8(virtualPath)); }
    QByteArray read(const char* virtualPath) const { return env.readBytes(QString::fromUtf8(virtualPath)); }
    void write(const char* virtualPath, const QByteArray& bytes) const
    {
        env.writeBytes(QString::fromUtf8(virtualPath), bytes);
    }
    bool exists(const char* virtualPath) const { return env.exists(QString::fromUtf8(virtualPath)); }
    // Lists every entry, hidden and system ones included, so a leftover temporary file would show.
    QStringList entries(const char* virtualFolder) const
    {
        return QDir(h(virtualFolder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }

    test::TestEnvironment env;
};

// The tests that read the caption the operations leave.
class FileOpsCaptionTest : public FileOpsTest {
protected:
    void SetUp() override { setMainCaption(QStringLiteral("before")); }

    test::RecordingCaption caption;
};

// ---------------------------------------------------------------------------
// CopyFileSpec

TEST_F(FileOpsCaptionTest, CopyMakesTheFolderAndEndsWithAnEmptyCaption)
{
    write("C:\\src\\a.jpg", "picture bytes");
    // The text is split at the comma, and the missing folders new and new\deeper are made before
    // the copy lands.
    CopyFileSpec(QStringLiteral("C:\\src\\a.jpg,C:\\new\\deeper\\b.jpg"));
    EXPECT_EQ(read("C:\\new\\deeper\\b.jpg"), QByteArray("picture bytes"));
    EXPECT_EQ(read("C:\\src\\a.jpg"), QByteArray("picture bytes"));
    // A successful copy leaves the caption empty, not "before".
    EXPECT_EQ(mainCaption(), QString());
}

TEST_F(FileOpsTest, CopyReplacesAnExistingDestinationWhole)
{
    write("C:\\a.txt", "new");
    write("C:\\b.txt", "old content that is longer");
    CopyFileSpec(QStringLiteral("C:\\a.txt,C:\\b.txt"));
    // The destination is replaced whole; the longer old content leaves no tail behind.
    EXPECT_EQ(read("C:\\b.txt"), QByteArray("new"));
    // No temporary file is left beside it.
    EXPECT_EQ(entries("C:\\"), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
}

TEST_F(FileOpsTest, TheCopysTemporaryHasTheOneNameFormBesideItsDestination)
{
    // The name form that the clean-up before a run knows: "<name>.vttmp-XXXXXX".
    write("C:\\src\\a.jpg", "picture bytes");
    // An empty file makes C:\dst exist, so the temporary can be made beside b.jpg.
    write("C:\\dst\\.keep", "");
    const QString temporary = copyToTemporaryBeside(h("C:\\src\\a.jpg"), h("C:\\dst\\b.jpg"));
    ASSERT_FALSE(temporary.isEmpty());
    const QFileInfo info(temporary);
    EXPECT_EQ(info.absolutePath(), h("C:\\dst"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^b\\.jpg\\.vttmp-[A-Za-z0-9]{6}$")).match(info.fileName()).hasMatch())
        << info.fileName().toStdString();
    // Renaming the temporary over the destination completes the copy, after which the bytes match
    // the source.
    ASSERT_TRUE(renameOverFile(temporary, h("C:\\dst\\b.jpg")));
    EXPECT_EQ(read("C:\\dst\\b.jpg"), QByteArray("picture bytes"));
}

TEST_F(FileOpsTest, CopyAcceptsBlanksAndCommasInTheDestination)
{
    write("C:\\a.txt", "x");
    // Only the first comma splits, so the destination keeps its blank and its comma.
    CopyFileSpec(QStringLiteral("C:\\a.txt,C:\\with blank, and comma.txt"));
    EXPECT_EQ(read("C:\\with blank, and comma.txt"), QByteArray("x"));
}

TEST_F(FileOpsCaptionTest, CopyOfAMissingSourceChangesNothing)
{
    write("C:\\b.txt", "keep");
    CopyFileSpec(QStringLiteral("C:\\missing.txt,C:\\b.txt"));
    EXPECT_EQ(read("C:\\b.txt"), QByteArray("keep"));
    // Even with nothing copied, the caption ends empty.
    EXPECT_EQ(mainCaption(), QString());
}

TEST_F(FileOpsTest, CopyOntoAReadOnlyDestinationLeavesItAlone)
{
    write("C:\\a.txt", "new");
    write("C:\\b.txt", "protected");
    makeReadOnly(h("C:\\b.txt"));
    CopyFileSpec(QStringLiteral("C:\\a.txt,C:\\b.txt"));
    // A read-only destination is not forced open, and its content stays.
    EXPECT_EQ(read("C:\\b.txt"), QByteArray("protected"));
}

// A copy that fails says so, naming both files, and leaves the destination as it
// was; copies that succeed or have nothing to do say nothing.
struct FailedCopyCase {
    const char* name;
    // A virtual path; what it points to is set up from prepare before the copy.
    const char* destination;
    const char* prepare; // "read-only", "folder", "file-as-folder" or "full-disk"
};

class FailedCopyTable : public FileOpsTest, public ::testing::WithParamInterface<FailedCopyCase> {};

TEST_P(FailedCopyTable, IsToldWithBothNamesAndChangesNothing)
{
    const FailedCopyCase& c = GetParam();
    const QString destination = QString::fromUtf8(c.destination);
    const std::string prepare = c.prepare;
    write("C:\\a.txt", "new");
    // prepare "none", used for the unmapped drive, matches no branch, so nothing is set up.
    if (prepare == "read-only") {
        env.writeBytes(destination, "old");
        makeReadOnly(env.host(destination));
    } else if (prepare == "folder") {
        QDir().mkpath(env.host(destination));
    } else if (prepare == "file-as-folder") {
        // plain.txt is a file, so C:\plain.txt\b.txt has no folder to go in.
        write("C:\\plain.txt", "old");
    } else if (prepare == "full-disk") {
        env.writeBytes(destination, "old");
    }
    bool copied = true;
    if (prepare == "full-disk") {
        // The full disk lasts only for this scope, so the set-up writes above and the reads below
        // are unaffected.
        const test::ScopedFullDisk full;
        copied = CopyFileSpec(QStringLiteral("C:\\a.txt,") + destination);
    } else {
        copied = CopyFileSpec(QStringLiteral("C:\\a.txt,") + destination);
    }
    EXPECT_FALSE(copied);
    // Exactly one message, equal to copyFailedMessage for the source and destination as typed.
    EXPECT_EQ(env.messages.shown, QStringList{copyFailedMessage(QStringLiteral("C:\\a.txt"), destination)});
    const QString shown = env.messages.shown.value(0);
    EXPECT_TRUE(shown.contains(QStringLiteral("複製できませんでした"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(destination)) << shown.toStdString();
    // Old bytes can be checked only where the destination existed as a file; the source is checked
    // in every case.
    if (prepare == "read-only" || prepare == "full-disk") {
        EXPECT_EQ(env.readBytes(destination), QByteArray("old"));
    }
    if (prepare == "file-as-folder") {
        EXPECT_EQ(read("C:\\plain.txt"), QByteArray("old"));
    }
    EXPECT_EQ(read("C:\\a.txt"), QByteArray("new"));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedCopyTable,
    ::testing::Values(FailedCopyCase{"ReadOnlyDestination", "C:\\b.txt", "read-only"},
                      FailedCopyCase{"DestinationIsAFolder", "C:\\b.txt", "folder"},
                      FailedCopyCase{"FolderIsAFile", "C:\\plain.txt\\b.txt", "file-as-folder"},
                      FailedCopyCase{"UnmappedDrive", "Q:\\b.txt", "none"},
                      FailedCopyCase{"FullDisk", "C:\\b.txt", "full-disk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileOpsTest, CopiesThatSucceedOrHaveNothingToDoSayNothing)
{
    write("C:\\a.txt", "new");
    EXPECT_TRUE(CopyFileSpec(QStringLiteral("C:\\a.txt,C:\\b.txt")));
    // Copying a file onto itself counts as success with nothing to do.
    EXPECT_TRUE(CopyFileSpec(QStringLiteral("C:\\a.txt,C:\\a.txt")));
    // A read-only file copied onto itself is whole already.
    makeReadOnly(h("C:\\b.txt"));
    EXPECT_TRUE(CopyFileSpec(QStringLiteral("C:\\b.txt,C:\\b.txt")));
    // A missing source also returns true and shows no message.
    EXPECT_TRUE(CopyFileSpec(QStringLiteral("C:\\missing.txt,C:\\c.txt")));
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

TEST_F(FileOpsTest, AFailedCopyNeverLeavesTheDestinationDeleted)
{
    // The source is made write-only so it cannot be read; root could still read it, hence the
    // skip.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions are not enforced for root";
    write("C:\\a.txt", "new");
    write("C:\\b.txt", "old");
    QFile::setPermissions(h("C:\\a.txt"), QFileDevice::WriteOwner);
    CopyFileSpec(QStringLiteral("C:\\a.txt,C:\\b.txt"));
    // The failed read must not cost the destination its old bytes.
    EXPECT_EQ(read("C:\\b.txt"), QByteArray("old"));
}

// The same file named in two ways: nothing may be lost.
struct SameFileCase {
    const char* name;
    // The source,destination text; both halves reach C:\dir\Same.txt, by path or through a link.
    const char* pairText;
    const char* setup; // "plain", "hardlink" or "symlink"
};

class SameFile : public FileOpsTest, public ::testing::WithParamInterface<SameFileCase> {
protected:
    void SetUp() override
    {
        write("C:\\dir\\Same.txt", "precious");
        const QString setup = QString::fromUtf8(GetParam().setup);
        if (setup == u"hardlink") {
            // A hard link gives the same file a second name with a different path.
            ASSERT_EQ(::link(QFile::encodeName(h("C:\\dir\\Same.txt")).constData(),
                             QFile::encodeName(env.root() + QStringLiteral("/dir/hard.txt")).constData()),
                      0);
        }
        if (setup == u"symlink") {
            // A symbolic link named soft.txt leading to Same.txt.
            ASSERT_TRUE(QFile::link(h("C:\\dir\\Same.txt"), env.root() + QStringLiteral("/dir/soft.txt")));
        }
    }
};

TEST_P(SameFile, CopyOntoItselfKeepsTheFile)
{
    CopyFileSpec(QString::fromUtf8(GetParam().pairText));
    // Whatever the operation decides, the one file's content must survive.
    EXPECT_EQ(read("C:\\dir\\Same.txt"), QByteArray("precious"));
}

TEST_P(SameFile, MoveOntoItselfKeepsTheFile)
{
    MoveFileSpec(QString::fromUtf8(GetParam().pairText));
    EXPECT_EQ(read("C:\\dir\\Same.txt"), QByteArray("precious"));
}

// The same file reached by exact path, other letter case, a .. detour, a hard link either way
// round, and a symbolic link.
INSTANTIATE_TEST_SUITE_P(
    Table, SameFile,
    ::testing::Values(SameFileCase{"SamePath", "C:\\dir\\Same.txt,C:\\dir\\Same.txt", "plain"},
                      SameFileCase{"OtherCase", "C:\\dir\\Same.txt,c:\\DIR\\same.TXT", "plain"},
                      SameFileCase{"DotDot", "C:\\dir\\Same.txt,C:\\dir\\..\\dir\\Same.txt", "plain"},
                      SameFileCase{"HardLink", "C:\\dir\\Same.txt,C:\\dir\\hard.txt", "hardlink"},
                      SameFileCase{"HardLinkReversed", "C:\\dir\\hard.txt,C:\\dir\\Same.txt", "hardlink"},
                      SameFileCase{"SymbolicLink", "C:\\dir\\Same.txt,C:\\dir\\soft.txt", "symlink"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Wildcards refuse the whole operation.

struct WildcardCase {
    const char* name;
    const char* pairText;
};

class Wildcards : public FileOpsCaptionTest, public ::testing::WithParamInterface<WildcardCase> {
protected:
    void SetUp() override
    {
        FileOpsCaptionTest::SetUp();
        // a.txt and ab.txt match the wildcards used, and keep.txt is what a star destination or an
        // expanded source could overwrite.
        write("C:\\a.txt", "a");
        write("C:\\ab.txt", "ab");
        write("C:\\dest\\keep.txt", "keep");
    }
    void expectNothingChanged()
    {
        // Only a.txt and ab.txt remain at the root, so nothing was copied or moved there.
        EXPECT_EQ(QDir(env.root()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("a.txt"), QStringLiteral("ab.txt")}));
        EXPECT_EQ(read("C:\\a.txt"), QByteArray("a"));
        EXPECT_EQ(entries("C:\\dest"), QStringList{QStringLiteral("keep.txt")});
        EXPECT_EQ(read("C:\\dest\\keep.txt"), QByteArray("keep"));
    }
};

TEST_P(Wildcards, MoveIsRefusedAndTheCaptionSaysSo)
{
    MoveFileSpec(QString::fromUtf8(GetParam().pairText));
    expectNothingChanged();
    // A refused move sets kMoveRefused, while a refused copy below ends with an empty caption.
    EXPECT_EQ(mainCaption(), kMoveRefused);
}

TEST_P(Wildcards, CopyIsRefusedAndTheCaptionEndsEmpty)
{
    CopyFileSpec(QString::fromUtf8(GetParam().pairText));
    expectNothingChanged();
    EXPECT_EQ(mainCaption(), QString());
}

// A wildcard in either half refuses the whole operation.
INSTANTIATE_TEST_SUITE_P(Table, Wildcards,
                         ::testing::Values(WildcardCase{"StarInSource", "C:\\*.txt,C:\\dest\\keep.txt"},
                                           WildcardCase{"QuestionInSource", "C:\\a?.txt,C:\\dest\\x.txt"},
                                           WildcardCase{"StarInDestination", "C:\\a.txt,C:\\dest\\*.txt"},
                                           WildcardCase{"QuestionInDestination", "C:\\a.txt,C:\\dest\\?"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// MoveFileSpec

TEST_F(FileOpsCaptionTest, MoveMakesTheFolderAndLeavesTheCaptionAlone)
{
    write("C:\\a.jpg", "a");
    // The missing folder x is made; unlike a copy, a move leaves the caption at "before".
    MoveFileSpec(QStringLiteral("C:\\a.jpg,C:\\x\\b.jpg"));
    EXPECT_FALSE(exists("C:\\a.jpg"));
    EXPECT_EQ(read("C:\\x\\b.jpg"), QByteArray("a"));
    EXPECT_EQ(mainCaption(), QStringLiteral("before"));
}

TEST_F(FileOpsTest, MoveReplacesAnExistingDestination)
{
    write("C:\\a.txt", "new");
    write("C:\\store\\b.txt", "old");
    MoveFileSpec(QStringLiteral("C:\\a.txt,C:\\store\\b.txt"));
    EXPECT_FALSE(exists("C:\\a.txt"));
    EXPECT_EQ(read("C:\\store\\b.txt"), QByteArray("new"));
    // Only b.txt remains in store; the old file is replaced, not kept beside it.
    EXPECT_EQ(entries("C:\\store"), QStringList{QStringLiteral("b.txt")});
}

TEST_F(FileOpsTest, MoveOfAMissingSourceLeavesTheDestination)
{
    write("C:\\b.txt", "keep");
    MoveFileSpec(QStringLiteral("C:\\missing.txt,C:\\b.txt"));
    // A missing source does not remove the destination.
    EXPECT_EQ(read("C:\\b.txt"), QByteArray("keep"));
}

TEST_F(FileOpsTest, AFailedMoveNeverLeavesTheDestinationDeleted)
{
    // The destination is a folder: the rename fails, and both stay.
    write("C:\\a.txt", "a");
    write("C:\\b.txt\\inside.txt", "inside");
    MoveFileSpec(QStringLiteral("C:\\a.txt,C:\\b.txt"));
    EXPECT_EQ(read("C:\\a.txt"), QByteArray("a"));
    EXPECT_EQ(read("C:\\b.txt\\inside.txt"), QByteArray("inside"));
}

TEST_F(FileOpsTest, MoveAcrossFileSystemsCopiesThenRemoves)
{
    // /dev/shm is usually a separate in-memory file system; the test skips when it cannot be used.
    QTemporaryDir other(QStringLiteral("/dev/shm/vt-move-XXXXXX"));
    if (!other.isValid())
        GTEST_SKIP() << "no second file system here";
    struct stat a {};
    struct stat b {};
    ::stat(QFile::encodeName(env.root()).constData(), &a);
    ::stat(QFile::encodeName(other.path()).constData(), &b);
    // Equal st_dev means one file system, where the cross-system path would not be exercised.
    if (a.st_dev == b.st_dev)
        GTEST_SKIP() << "the second folder is on the same file system";
    DriveTable table = drives();
    QMap<QChar, QString> roots = table.roots();
    roots.insert(u'D', other.path());
    // D: maps to the second file system for this test only.
    setDrives(DriveTable(roots));

    write("C:\\a.txt", "travels");
    QFile existing(other.path() + QStringLiteral("/b.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    MoveFileSpec(QStringLiteral("C:\\a.txt,D:\\b.txt"));
    EXPECT_FALSE(exists("C:\\a.txt"));
    EXPECT_EQ(read("D:\\b.txt"), QByteArray("travels"));
    // Only b.txt is left there, so nothing temporary stays after the copy and removal.
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("b.txt")});
}

// ---------------------------------------------------------------------------
// DeleteFileFso

TEST_F(FileOpsCaptionTest, DeleteFileFsoDeletesOneFileAndEndsWithAnEmptyCaption)
{
    write("C:\\a.txt", "a");
    write("C:\\b.txt", "b");
    // A.TXT names a.txt in other case, and only that file goes.
    DeleteFileFso(QStringLiteral("C:\\A.TXT"));
    EXPECT_FALSE(exists("C:\\a.txt"));
    EXPECT_TRUE(exists("C:\\b.txt"));
    EXPECT_EQ(mainCaption(), QString());
}

TEST_F(FileOpsCaptionTest, DeleteFileFsoOfNothingLeavesTheCaption)
{
    DeleteFileFso(QStringLiteral("C:\\missing.txt"));
    DeleteFileFso(QStringLiteral("   "));
    // Neither a missing file nor a blank path touches the caption.
    EXPECT_EQ(mainCaption(), QStringLiteral("before"));
}

TEST_F(FileOpsTest, DeleteFileFsoNeverExpandsWildcards)
{
    write("C:\\a.txt", "a");
    write("C:\\b.txt", "b");
    // * and ? are taken literally here, so no file is deleted.
    DeleteFileFso(QStringLiteral("C:\\*.txt"));
    DeleteFileFso(QStringLiteral("C:\\?.txt"));
    EXPECT_TRUE(exists("C:\\a.txt"));
    EXPECT_TRUE(exists("C:\\b.txt"));
}

TEST_F(FileOpsTest, CopyOntoALinkReplacesTheFileItLeadsTo)
{
    write("C:\\new.txt", "new");
    write("C:\\store\\target.txt", "old");
    ASSERT_TRUE(QFile::link(h("C:\\store\\target.txt"), env.root() + QStringLiteral("/link.txt")));
    ASSERT_TRUE(QFile::link(env.root() + QStringLiteral("/store/later.txt"), env.root() + QStringLiteral("/dangling.txt")));
    // Copying onto a link writes through it: the link stays a link and its target gets the new
    // bytes.
    CopyFileSpec(QStringLiteral("C:\\new.txt,C:\\link.txt"));
    // The missing target of a dangling link, later.txt, is created with the copied bytes.
    CopyFileSpec(QStringLiteral("C:\\new.txt,C:\\dangling.txt"));
    EXPECT_TRUE(QFileInfo(h("C:\\link.txt")).isSymLink());
    EXPECT_TRUE(QFileInfo(h("C:\\dangling.txt")).isSymLink());
    EXPECT_EQ(read("C:\\store\\target.txt"), QByteArray("new"));
    EXPECT_EQ(read("C:\\store\\later.txt"), QByteArray("new"));
    // No temporary file is left beside either file.
    EXPECT_EQ(entries("C:\\store"), (QStringList{QStringLiteral("later.txt"), QStringLiteral("target.txt")}));
}

TEST_F(FileOpsTest, DeleteFileFsoRemovesALinkNotItsTarget)
{
    write("C:\\target.txt", "t");
    ASSERT_TRUE(QFile::link(h("C:\\target.txt"), env.root() + QStringLiteral("/link.txt")));
    // Only the link goes; its target keeps its bytes.
    DeleteFileFso(QStringLiteral("C:\\link.txt"));
    EXPECT_FALSE(exists("C:\\link.txt"));
    EXPECT_EQ(read("C:\\target.txt"), QByteArray("t"));
}

// ---------------------------------------------------------------------------
// KillFileChecked

TEST_F(FileOpsTest, KillFileCheckedDeletesANormalFileWithoutAsking)
{
    write("C:\\a.txt", "a");
    KillFileChecked(QStringLiteral("C:\\a.txt"));
    EXPECT_FALSE(exists("C:\\a.txt"));
    // A normal file needs no question, and its delete does not beep.
    EXPECT_TRUE(env.messages.questions.isEmpty());
    EXPECT_EQ(env.beeper.beeps, 0);
}

struct KillCase {
    const char* name;
    const char* path;
    // When set, write permission is removed before the call.
    bool readOnly;
    // The reply queued for the one question the call may ask.
    bool answer;
    const char* question; // "" for none
    bool deleted;
    // The exact beep count expected; in the table it is non-zero only when a question was answered
    // yes and the file was deleted.
    int beeps;
};

class KillFileCheckedTable : public FileOpsTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillFileCheckedTable, AsksForProtectedFilesAndBeepsOnlyAfterADelete)
{
    const KillCase& c = GetParam();
    write(c.path, "x");
    if (c.readOnly)
        makeReadOnly(h(c.path));
    // Queues one reply; cases that ask nothing leave it unused.
    env.messages.answers = {c.answer};
    KillFileChecked(QString::fromUtf8(c.path));
    const QString question = QString::fromUtf8(c.question);
    // Either exactly the expected question or none at all.
    EXPECT_EQ(env.messages.questions, question.isEmpty() ? QStringList() : QStringList{question});
    EXPECT_EQ(!exists(c.path), c.deleted);
    EXPECT_EQ(env.beeper.beeps, c.beeps);
}

// Hidden files here are dot names. Each read-only or hidden file asks once: yes deletes it with 21
// beeps, and no keeps it silently.
INSTANTIATE_TEST_SUITE_P(
    Table, KillFileCheckedTable,
    ::testing::Values(
        KillCase{"ReadOnlyYes", "C:\\ro.txt", true, true, "このファイルは読み出し専用です。それでも消去しますか？", true, 21},
        KillCase{"ReadOnlyNo", "C:\\ro.txt", true, false, "このファイルは読み出し専用です。それでも消去しますか？", false, 0},
        KillCase{"HiddenYes", "C:\\.hidden", false, true, "このファイルは隠しファイルです。それでも消去しますか？", true, 21},
        KillCase{"HiddenNo", "C:\\.hidden", false, false, "このファイルは隠しファイルです。それでも消去しますか？", false, 0},
        // Read-only and hidden together: no question, and the plain delete fails.
        KillCase{"ReadOnlyHidden", "C:\\.both", true, true, "", false, 0},
        KillCase{"NormalInOtherCase", "C:\\Plain.TXT", false, true, "", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileOpsTest, KillFileCheckedRefusesAFolder)
{
    write("C:\\folder\\inside.txt", "x");
    env.messages.answers = {true};
    // Even with yes queued, a folder is neither asked about nor removed.
    KillFileChecked(QStringLiteral("C:\\folder"));
    EXPECT_TRUE(exists("C:\\folder\\inside.txt"));
    EXPECT_TRUE(env.messages.questions.isEmpty());
    EXPECT_EQ(env.beeper.beeps, 0);
}

TEST_F(FileOpsTest, KillFileCheckedOfNothingDoesNothing)
{
    write("C:\\a.txt", "a");
    KillFileChecked(QStringLiteral("C:\\missing.txt"));
    KillFileChecked(QString());
    // Missing, empty and wildcard paths all do nothing.
    KillFileChecked(QStringLiteral("C:\\*.txt"));
    EXPECT_TRUE(exists("C:\\a.txt"));
    EXPECT_TRUE(env.messages.questions.isEmpty());
    EXPECT_EQ(env.beeper.beeps, 0);
}

TEST_F(FileOpsTest, KillFileCheckedRemovesLinksAsLinks)
{
    write("C:\\target.txt", "t");
    write("C:\\folder\\inside.txt", "x");
    makeReadOnly(h("C:\\target.txt"));
    ASSERT_TRUE(QFile::link(h("C:\\target.txt"), env.root() + QStringLiteral("/filelink")));
    ASSERT_TRUE(QFile::link(h("C:\\folder"), env.root() + QStringLiteral("/folderlink")));
    // Links to a read-only file, to a folder and to nothing; each must go as a link.
    ASSERT_TRUE(QFile::link(env.root() + QStringLiteral("/gone"), env.root() + QStringLiteral("/dangling")));

    env.messages.answers = {true};
    KillFileChecked(QStringLiteral("C:\\filelink"));
    KillFileChecked(QStringLiteral("C:\\folderlink"));
    KillFileChecked(QStringLiteral("C:\\dangling"));

    EXPECT_FALSE(exists("C:\\filelink"));
    EXPECT_FALSE(exists("C:\\folderlink"));
    EXPECT_FALSE(exists("C:\\dangling"));
    // The targets are untouched, the read-only one keeps its permissions.
    EXPECT_EQ(read("C:\\target.txt"), QByteArray("t"));
    EXPECT_FALSE(QFileInfo(h("C:\\target.txt")).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(exists("C:\\folder\\inside.txt"));
    // Exactly one read-only question is asked across the three calls.
    EXPECT_EQ(env.messages.questions, QStringList{kAskReadOnly});
}

TEST_F(FileOpsTest, KillFileCheckedAnsweredYesButNotDeletedDoesNotBeep)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions are not enforced for root";
    write("C:\\locked\\ro.txt", "x");
    makeReadOnly(h("C:\\locked\\ro.txt"));
    const QString folder = h("C:\\locked");
    // Without write permission on the folder, the file inside cannot be unlinked, so yes still
    // leaves it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    env.messages.answers = {true};
    KillFileChecked(QStringLiteral("C:\\locked\\ro.txt"));
    // Write permission is restored before the checks, so the file can be removed afterwards.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(env.messages.questions, QStringList{kAskReadOnly});
    EXPECT_TRUE(exists("C:\\locked\\ro.txt"));
    // Beeps follow an actual delete, not the answer.
    EXPECT_EQ(env.beeper.beeps, 0);
}

// ---------------------------------------------------------------------------
// MakeFolderTree

struct TreeCase {
    const char* name;
    const char* path;
    QStringList made; // host folders under C:'s root that must exist afterwards
    // The CurrentFolder expected after the call.
    const char* current;
};

class MakeFolderTreeTable : public FileOpsTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(MakeFolderTreeTable, CreatesEveryMissingLevel)
{
    // CurrentFolder starts at an existing C:\work, under which the relative case builds.
    shared().CurrentFolder = QStringLiteral("C:\\work");
    QDir().mkpath(env.root() + QStringLiteral("/work"));
    MakeFolderTree(QString::fromUtf8(GetParam().path));
    for (const QString& folder : GetParam().made)
        EXPECT_TRUE(QFileInfo(env.root() + u'/' + folder).isDir()) << folder.toStdString();
    EXPECT_EQ(shared().CurrentFolder, QString::fromUtf8(GetParam().current));
}

// Levels that exist in other letter case are reused, and blanks and line ends are trimmed from the
// path first.
INSTANTIATE_TEST_SUITE_P(
    Table, MakeFolderTreeTable,
    ::testing::Values(TreeCase{"TwoLevels", "C:\\a\\b", {"a", "a/b"}, "C:\\a"},
                      TreeCase{"TrailingSeparator", "C:\\a\\b\\", {"a", "a/b"}, "C:\\a\\b"},
                      TreeCase{"Deep", "C:\\a\\b\\c\\d", {"a/b/c/d"}, "C:\\a\\b\\c"},
                      TreeCase{"ExistingLevelsInOtherCase", "C:\\WORK\\new", {"work/new"}, "C:\\WORK"},
                      TreeCase{"TrimmedFirst", " C:\\t\\u\r\n", {"t/u"}, "C:\\t"},
                      TreeCase{"RelativeToTheCurrentFolder", "rel", {"work/rel"}, "C:\\work"},
                      // The two folders that FolderExists answers without looking.
                      TreeCase{"BelowTheDataFolder", "C:\\Vellumtroves\\ForProgramRun_ZQX\\html\\",
                               {"Vellumtroves/ForProgramRun_ZQX/html"}, "C:\\Vellumtroves\\ForProgramRun_ZQX\\html"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileOpsTest, MakeFolderTreeEndsWhenALevelCannotBeMade)
{
    write("C:\\blocker", "a file where a folder should be");
    // A file in the way of the first level ends the build, and that file stays a file.
    MakeFolderTree(QStringLiteral("C:\\blocker\\a\\b"));
    EXPECT_TRUE(QFileInfo(h("C:\\blocker")).isFile());
}

// ---------------------------------------------------------------------------
// BrowseFolder

TEST_F(FileOpsTest, BrowseFolderGivesTheFolderWithoutTrailingSeparator)
{
    // Three queued dialog results: a drive root, a folder with a trailing separator, and an empty
    // one for nothing chosen.
    env.dialogs.paths = {QStringLiteral("D:\\"), QStringLiteral("C:\\pics\\"), QString()};
    EXPECT_EQ(BrowseFolder(QStringLiteral("出力先")), QStringLiteral("D:"));
    EXPECT_EQ(BrowseFolder(QStringLiteral("出力先")), QStringLiteral("C:\\pics"));
    EXPECT_EQ(BrowseFolder(QStringLiteral("出力先")), QString());
    // One dialog per call, each titled with the text passed in.
    EXPECT_EQ(env.dialogs.titles.size(), 3);
    EXPECT_EQ(env.dialogs.titles.first(), QStringLiteral("出力先"));
}

} // namespace
