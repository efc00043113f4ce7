/*
 * Exercises DeleteFolder and isProtectedFolder against real files in a temporary world, where
 * virtual paths such as C:\x map to host folders. DeleteFolder's outcome is read from three
 * places: whether files still exist, the main caption, and the recorded beeps and questions. SetUp
 * sets the caption to "before"; a delete empties it and a refusal sets kNotDeleted. Each refused
 * case names a survivor file, so a delete that wrongly went ahead shows up as a missing file, not
 * just a wrong caption. The isProtectedFolder cases reach host system folders through a Z: drive
 * mapped to "/" and only ask, never delete.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/FileOps.h"
#include "core/Shared.h"
#include "platform/Drives.h"
#include "support/QtPrinters.h"
#include "support/RecordingCaption.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// The caption expected after every refused delete, compared exactly with the main caption.
const QString kNotDeleted = QStringLiteral("Folder Not Deleated");

// C: is a temporary folder; D: is mapped to a folder inside it, so that the mapped
// root of another drive can be tried for real without danger.
class DeleteFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps the drive table the environment already built and only adds D:, so the other
        // drives keep their mappings.
        QMap<QChar, QString> roots = drives().roots();
        roots.insert(u'D', env.root() + QStringLiteral("/drive-d"));
        setDrives(DriveTable(roots));
        // A file in the data folder under BaseDir; the refused cases name it as their survivor.
        write("C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran", "settings");
        write("C:\\drive-d\\on-d.txt", "d");
        // A known caption, so a test can tell an untouched caption from one that was cleared or
        // replaced.
        setMainCaption(QStringLiteral("before"));
    }
    // Returns the host path a virtual path maps to, for calls that go straight to the file system.
    QString h(const char* virtualPath) const { return env.host(QString::fromUtf8(virtualPath)); }
    void write(const char* virtualPath, const QByteArray& bytes) const
    {
        env.writeBytes(QString::fromUtf8(virtualPath), bytes);
    }
    bool exists(const char* virtualPath) const { return env.exists(QString::fromUtf8(virtualPath)); }

    test::TestEnvironment env;
    test::RecordingCaption caption;
};

TEST_F(DeleteFolderTest, DeletesTheWholeTree)
{
    write("C:\\tree\\a.txt", "a");
    write("C:\\tree\\sub\\deeper\\b.txt", "b");
    write("C:\\tree\\.hidden", "h");
    write("C:\\tree\\ro\\locked.txt", "r");
    // A read-only file inside a folder without write permission; the tree must still go, with no
    // question and no beep.
    QFile::setPermissions(h("C:\\tree\\ro\\locked.txt"), QFileDevice::ReadOwner);
    QFile::setPermissions(h("C:\\tree\\ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    DeleteFolder(QStringLiteral("C:\\tree"));
    EXPECT_FALSE(exists("C:\\tree"));
    EXPECT_EQ(mainCaption(), QString());
    EXPECT_EQ(env.beeper.beeps, 0);
    EXPECT_TRUE(env.messages.questions.isEmpty());
}

TEST_F(DeleteFolderTest, ASymlinkedFolderInsideIsRemovedAsALink)
{
    write("C:\\outside\\keep.txt", "keep");
    write("C:\\tree\\a.txt", "a");
    // Links inside the tree point to a folder outside, a file outside, and BaseDir. Each must be
    // removed as a link, not followed, so the targets checked below survive.
    ASSERT_TRUE(QFile::link(h("C:\\outside"), h("C:\\tree") + QStringLiteral("/linked-folder")));
    ASSERT_TRUE(QFile::link(h("C:\\outside\\keep.txt"), h("C:\\tree") + QStringLiteral("/linked-file")));
    ASSERT_TRUE(QFile::link(h("C:\\Vellumtroves"), h("C:\\tree") + QStringLiteral("/linked-base")));

    DeleteFolder(QStringLiteral("C:\\tree"));
    EXPECT_FALSE(exists("C:\\tree"));
    EXPECT_EQ(env.readBytes(QStringLiteral("C:\\outside\\keep.txt")), QByteArray("keep"));
    EXPECT_TRUE(exists("C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"));
}

TEST_F(DeleteFolderTest, ALinkToAFolderIsRemovedAsALink)
{
    write("C:\\outside\\keep.txt", "keep");
    // Here the folder named for deletion is itself a link; only the link goes.
    ASSERT_TRUE(QFile::link(h("C:\\outside"), env.root() + QStringLiteral("/link")));
    DeleteFolder(QStringLiteral("C:\\link"));
    EXPECT_FALSE(exists("C:\\link"));
    EXPECT_TRUE(exists("C:\\outside\\keep.txt"));
}

TEST_F(DeleteFolderTest, AMissingFolderDoesNothing)
{
    DeleteFolder(QStringLiteral("C:\\missing"));
    // Unlike a refusal, a missing folder leaves the caption at "before" and makes no beep.
    EXPECT_EQ(mainCaption(), QStringLiteral("before"));
    EXPECT_EQ(env.beeper.beeps, 0);
}

TEST_F(DeleteFolderTest, WildcardsAreNotExpanded)
{
    write("C:\\tree1\\a.txt", "a");
    write("C:\\tree2\\b.txt", "b");
    // * and ? are taken literally, so neither call matches tree1 or tree2.
    DeleteFolder(QStringLiteral("C:\\tree*"));
    DeleteFolder(QStringLiteral("C:\\tree?"));
    EXPECT_TRUE(exists("C:\\tree1\\a.txt"));
    EXPECT_TRUE(exists("C:\\tree2\\b.txt"));
}

TEST_F(DeleteFolderTest, TheCurrentFolderMovesOutOfTheDeletedFolder)
{
    write("C:\\work\\a.txt", "a");
    // After the delete CurrentFolder is expected to be WindowsDir, not the removed folder.
    shared().CurrentFolder = QStringLiteral("C:\\work");
    DeleteFolder(QStringLiteral("C:\\work"));
    EXPECT_FALSE(exists("C:\\work"));
    EXPECT_EQ(shared().CurrentFolder, shared().WindowsDir);
}

// Folders a delete must never touch; each is tried for real and must survive.
struct RefusedCase {
    const char* name;
    // The virtual path handed to DeleteFolder exactly as written, with its dots, letter case and
    // separators.
    const char* path;
    const char* survivor; // a file that must still be there
};

class RefusedFolders : public DeleteFolderTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFolders, AreLeftWholeWithAReport)
{
    // Each refusal must give exactly one beep and kNotDeleted as caption.
    DeleteFolder(QString::fromUtf8(GetParam().path));
    EXPECT_TRUE(exists(GetParam().survivor));
    EXPECT_EQ(mainCaption(), kNotDeleted);
    EXPECT_EQ(env.beeper.beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFolders,
    ::testing::Values(
        RefusedCase{"DriveRoot", "C:\\", "C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"},
        RefusedCase{"DriveWithoutSeparator", "C:", "C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"},
        RefusedCase{"DotDotToTheRoot", "C:\\Vellumtroves\\..", "C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"},
        RefusedCase{"MappedRootOfAnotherDrive", "D:\\", "C:\\drive-d\\on-d.txt"},
        RefusedCase{"MappedRootSeenFromC", "C:\\drive-d", "C:\\drive-d\\on-d.txt"},
        RefusedCase{"BaseDir", "C:\\Vellumtroves", "C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"},
        RefusedCase{"BaseDirWithSeparator", "C:\\Vellumtroves\\", "C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"},
        RefusedCase{"BaseDirInOtherCase", "c:\\VELLUMTROVES", "C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"},
        RefusedCase{"DataDir", "C:\\Vellumtroves\\ForProgramRun_ZQX",
                    "C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"},
        RefusedCase{"DataDirByDotDot", "C:\\Vellumtroves\\x\\..\\ForProgramRun_ZQX",
                    "C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeleteFolderTest, ALinkToBaseDirIsRefused)
{
    // The link itself must also survive: a link whose target is BaseDir is refused like BaseDir.
    ASSERT_TRUE(QFile::link(h("C:\\Vellumtroves"), env.root() + QStringLiteral("/base-link")));
    DeleteFolder(QStringLiteral("C:\\base-link"));
    EXPECT_TRUE(exists("C:\\base-link"));
    EXPECT_TRUE(exists("C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"));
    EXPECT_EQ(mainCaption(), kNotDeleted);
}

TEST_F(DeleteFolderTest, ARelativePathDoesNothing)
{
    write("C:\\Vellumtroves\\rel\\a.txt", "a");
    shared().CurrentFolder = QStringLiteral("C:\\Vellumtroves");
    // A relative name and an empty one are ignored without a beep, even though rel exists under
    // the current folder.
    DeleteFolder(QStringLiteral("rel"));
    DeleteFolder(QString());
    EXPECT_TRUE(exists("C:\\Vellumtroves\\rel\\a.txt"));
    EXPECT_EQ(env.beeper.beeps, 0);
}

TEST_F(DeleteFolderTest, AFolderBesideTheKeptOnesCanGo)
{
    // Being inside BaseDir is not enough to be refused; this sibling of the data folder is
    // deleted.
    write("C:\\Vellumtroves\\Copies\\a.jpg", "a");
    DeleteFolder(QStringLiteral("C:\\Vellumtroves\\Copies"));
    EXPECT_FALSE(exists("C:\\Vellumtroves\\Copies"));
    EXPECT_TRUE(exists("C:\\Vellumtroves\\ForProgramRun_ZQX\\DirecData.ran"));
    EXPECT_EQ(mainCaption(), QString());
}

// Paths outside the temporary world are only asked about, never deleted.
struct GuardCase {
    const char* name;
    // A QString rather than const char*, because some cases are built at run time from host paths.
    QString path;
};

class ProtectedFolderGuard : public ::testing::TestWithParam<GuardCase> {
protected:
    // Constructing it gives the cases their drive mapping, including Z: for "/".
    test::TestEnvironment env;
};

TEST_P(ProtectedFolderGuard, IsProtected)
{
    // The path is printed on failure because the run-time cases differ from machine to machine.
    EXPECT_TRUE(isProtectedFolder(GetParam().path)) << GetParam().path.toStdString();
}

QString virtualOf(const QString& host)
{
    // The test world maps Z: to "/", so every host path has a Z: form.
    return QStringLiteral("Z:") + QString(host).replace(u'/', u'\\');
}

// These must be protected without touching disk: empty, blank, relative, network and
// unmapped-drive paths, the root, and each top system folder in any case or through .. — plus a
// top folder that does not exist yet.
INSTANTIATE_TEST_SUITE_P(
    Table, ProtectedFolderGuard,
    ::testing::Values(GuardCase{"Empty", QString()}, GuardCase{"Blank", QStringLiteral("   ")},
                      GuardCase{"Relative", QStringLiteral("some\\folder")},
                      GuardCase{"NetworkPath", QStringLiteral("\\\\server\\share")},
                      GuardCase{"Slash", QStringLiteral("Z:\\")},
                      GuardCase{"SlashByDotDot", QStringLiteral("Z:\\tmp\\..")},
                      GuardCase{"HomeFolder", virtualOf(QDir::homePath())},
                      GuardCase{"AboveTheTestRoot", virtualOf(QDir::tempPath())},
                      GuardCase{"UnmappedDrive", QStringLiteral("Q:\\folder")},
                      GuardCase{"Bin", QStringLiteral("Z:\\bin")}, GuardCase{"Boot", QStringLiteral("Z:\\boot")},
                      GuardCase{"Dev", QStringLiteral("Z:\\dev")}, GuardCase{"Etc", QStringLiteral("Z:\\etc")},
                      GuardCase{"Lib", QStringLiteral("Z:\\lib")}, GuardCase{"Lib64", QStringLiteral("Z:\\lib64")},
                      GuardCase{"Proc", QStringLiteral("Z:\\proc")}, GuardCase{"Sys", QStringLiteral("Z:\\sys")},
                      GuardCase{"Usr", QStringLiteral("Z:\\usr")}, GuardCase{"Var", QStringLiteral("Z:\\var")},
                      GuardCase{"EtcInCapitals", QStringLiteral("Z:\\ETC\\")},
                      GuardCase{"EtcByDotDot", QStringLiteral("Z:\\usr\\..\\etc")},
                      GuardCase{"TopFolderNotMadeYet", QStringLiteral("Z:\\no-such-top-folder")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProtectedFolderGuardRoots, FoldersAboveBaseDirAreProtectedEvenBeforeItExists)
{
    test::TestEnvironment env;
    // BaseDir does not exist yet; the folders above it are still protected.
    ASSERT_FALSE(QFileInfo::exists(env.root() + QStringLiteral("/Vellumtroves")));
    // env.root() is C:'s root, and both it and its parent lie above where BaseDir would be, so
    // both are protected.
    EXPECT_TRUE(isProtectedFolder(virtualOf(env.root())));
    EXPECT_TRUE(isProtectedFolder(virtualOf(QFileInfo(env.root()).path())));
    QDir().mkpath(env.root() + QStringLiteral("/other"));
    // A new folder beside where BaseDir would go is not protected.
    EXPECT_FALSE(isProtectedFolder(QStringLiteral("C:\\other")));
}

TEST(ProtectedFolderGuardRoots, ALinkToASystemFolderIsRefusedAndFoldersInsideTheSystemTreesAreNot)
{
    test::TestEnvironment env;
    // A link in C: whose target is /etc is judged by that target.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc"), env.root() + QStringLiteral("/etc-link")));
    EXPECT_TRUE(isProtectedFolder(QStringLiteral("C:\\etc-link")));
    // Where /bin is a link to /usr/bin, the folder it leads to is a top folder too.
    if (QFileInfo(QStringLiteral("/bin")).isSymLink()) {
        EXPECT_TRUE(isProtectedFolder(virtualOf(QFileInfo(QStringLiteral("/bin")).canonicalFilePath())));
    }
    // Only the top folders are kept: a folder further down may be emptied.
    EXPECT_FALSE(isProtectedFolder(QStringLiteral("Z:\\var\\tmp\\some-folder")));
    // A folder named etc under the test root is not a top folder of "/", so it is not protected.
    EXPECT_FALSE(isProtectedFolder(virtualOf(env.root() + QStringLiteral("/etc"))));
}

TEST(ProtectedFolderGuardRoots, ALinkedDriveRootDoesNotHideTheFoldersAboveBaseDir)
{
    test::TestEnvironment env;
    // C: is mapped through a link (a/link -> b/real); BaseDir below it is not made
    // yet. The folder b holds C:'s real root, so it lies above BaseDir.
    const QString world = QFileInfo(env.root()).path();
    QDir().mkpath(world + QStringLiteral("/b/real"));
    QDir().mkpath(world + QStringLiteral("/a"));
    ASSERT_TRUE(QFile::link(world + QStringLiteral("/b/real"), world + QStringLiteral("/a/link")));
    // Replaces the whole drive table: C: reaches b/real through a/link, and Z: stays "/" so
    // virtualOf still works.
    setDrives(DriveTable({{u'C', world + QStringLiteral("/a/link")}, {u'Z', QStringLiteral("/")}}));
    ASSERT_FALSE(QFileInfo::exists(world + QStringLiteral("/b/real/Vellumtroves")));
    // b is above the resolved root b/real, not above the link path a/link, so finding it needs the
    // link resolved.
    EXPECT_TRUE(isProtectedFolder(virtualOf(world + QStringLiteral("/b"))));
    EXPECT_TRUE(isProtectedFolder(virtualOf(world + QStringLiteral("/b/real"))));
    QDir().mkpath(world + QStringLiteral("/b/beside"));
    // b/beside shares b with C:'s real root but is not on the path to it, so it may be deleted.
    EXPECT_FALSE(isProtectedFolder(virtualOf(world + QStringLiteral("/b/beside"))));
}

} // namespace
