#include <gtest/gtest.h>

#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/WholeFile.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

const QString kFolder = QStringLiteral("C:\\Saves");
const QString kTarget = QStringLiteral("C:\\Saves\\DirecData.ran");

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(env.host(kFolder)); }

    QStringList names() const
    {
        return QDir(env.host(kFolder)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Runs a write of the bytes in a child process that the kernel kills with
    // SIGXFSZ once the file passes a few bytes: the write is cut short between
    // making its temporary and renaming it, as when the program is killed.
    void killedWrite(const QByteArray& bytes)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &limit);
            writeWholeFile(kTarget, bytes);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut short";
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    }

    test::TestEnvironment env;
};

// A scratch copy skips only the sync: it replaces the file as whole as a synced
// write does, and a failed one leaves the old file as it was.
const WriteDurability kDurabilities[] = {WriteDurability::Synced, WriteDurability::Scratch};

TEST_F(WholeFileTest, ReplacesTheFileAndLeavesNothingBeside)
{
    for (const WriteDurability durability : kDurabilities) {
        SCOPED_TRACE(durability == WriteDurability::Synced ? "synced" : "scratch");
        env.writeBytes(kTarget, "old");
        ASSERT_TRUE(writeWholeFile(kTarget, "new contents", durability));
        EXPECT_EQ(env.readBytes(kTarget), QByteArray("new contents"));
        EXPECT_EQ(names(), QStringList{QStringLiteral("DirecData.ran")});
    }
}

TEST_F(WholeFileTest, KeepsTheOldFilesPermissionsAndWritesThroughALink)
{
    env.writeBytes(kTarget, "old");
    const QString host = env.host(kTarget);
    ASSERT_EQ(::chmod(QFile::encodeName(host).constData(), 0640), 0);
    const QString link = env.host(kFolder) + QStringLiteral("/link.ran");
    ASSERT_TRUE(QFile::link(host, link));

    ASSERT_TRUE(writeWholeFile(QStringLiteral("C:\\Saves\\link.ran"), "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(env.readBytes(kTarget), QByteArray("through the link"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(host).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(WholeFileTest, ANewFileIsWrittenWholeWithTheModeOfNewFiles)
{
    const mode_t old = ::umask(027);
    for (const WriteDurability durability : kDurabilities) {
        SCOPED_TRACE(durability == WriteDurability::Synced ? "synced" : "scratch");
        QFile::remove(env.host(kTarget));
        ASSERT_TRUE(writeWholeFile(kTarget, "first contents", durability));
        EXPECT_EQ(env.readBytes(kTarget), QByteArray("first contents"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(env.host(kTarget)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(names(), QStringList{QStringLiteral("DirecData.ran")});
    }
    ::umask(old);
}

TEST_F(WholeFileTest, ALinkToAFileNotYetMadeIsWrittenThrough)
{
    const QString link = env.host(kFolder) + QStringLiteral("/link.ran");
    ASSERT_TRUE(QFile::link(env.host(kTarget), link));
    ASSERT_TRUE(writeWholeFile(QStringLiteral("C:\\Saves\\link.ran"), "made through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(env.readBytes(kTarget), QByteArray("made through the link"));
}

TEST_F(WholeFileTest, AFailedNewFileLeavesNothing)
{
    for (const WriteDurability durability : kDurabilities) {
        SCOPED_TRACE(durability == WriteDurability::Synced ? "synced" : "scratch");
        {
            const test::ScopedFullDisk full(8);
            EXPECT_FALSE(writeWholeFile(kTarget, QByteArray(4096, 'x'), durability));
        }
        EXPECT_EQ(names(), QStringList());
    }
}

TEST_F(WholeFileTest, AFailedWriteKeepsTheOldFileAndRemovesItsTemporary)
{
    for (const WriteDurability durability : kDurabilities) {
        SCOPED_TRACE(durability == WriteDurability::Synced ? "synced" : "scratch");
        env.writeBytes(kTarget, "old");
        {
            const test::ScopedFullDisk full(8);
            EXPECT_FALSE(writeWholeFile(kTarget, QByteArray(4096, 'x'), durability));
        }
        EXPECT_EQ(env.readBytes(kTarget), QByteArray("old"));
        EXPECT_EQ(names(), QStringList{QStringLiteral("DirecData.ran")});
    }
}

TEST_F(WholeFileTest, StartUpCleanupRemovesAKilledWritesTemporaryAndNothingOfTheUsers)
{
    env.writeBytes(kTarget, "old");
    // The user's own files, named as other programs name their copies.
    const QStringList users = {QStringLiteral("photo.jpg.backup"), QStringLiteral("DirecData.ran.qCEZzq"),
                               QStringLiteral("notes.txt.vttmp-12345")};
    for (const QString& name : users)
        env.writeBytes(kFolder + u'\\' + name, "mine");

    killedWrite(QByteArray(4096, 'x'));
    EXPECT_EQ(env.readBytes(kTarget), QByteArray("old"));
    // What the killed write left is at most its temporary, under the writer's own
    // name (where the file system makes unnamed temporaries, nothing at all).
    const QRegularExpression temporary(QStringLiteral("^DirecData\\.ran\\.vttmp-[A-Za-z0-9]{6}$"));
    QStringList left;
    for (const QString& name : names()) {
        if (name != QStringLiteral("DirecData.ran") && !users.contains(name))
            left << name;
    }
    EXPECT_LE(left.size(), 1);
    for (const QString& name : left)
        EXPECT_TRUE(temporary.match(name).hasMatch()) << name.toStdString();
    // One left by a write on a file system without unnamed temporaries.
    env.writeBytes(kFolder + QStringLiteral("\\DirecData.ran.vttmp-Q7w2Ez"), "xxxxxxxxxxxxxxxx");

    removeLeftoverWriteTemporaries(kFolder);
    QStringList expected = users;
    expected << QStringLiteral("DirecData.ran");
    expected.sort();
    EXPECT_EQ(names(), expected);
    for (const QString& name : users)
        EXPECT_EQ(env.readBytes(kFolder + u'\\' + name), QByteArray("mine"));
}

// A file that already holds exactly the bytes is left as it is: the same file (its
// inode, its time), so that a settings file written again unchanged at every start
// costs no new file and no wait for the disk. Anything else is replaced.
TEST_F(WholeFileTest, AFileThatAlreadyHoldsTheBytesIsLeftAsItIs)
{
    struct Case {
        const char* name;
        QByteArray old;
        QByteArray written;
        bool leftAsItIs;
    };
    const QByteArray large(64 * 1024 + 1, 'x');
    const Case cases[] = {
        {"same bytes", "C:\\Vellumtroves\r\n", "C:\\Vellumtroves\r\n", true},
        {"one byte differs", "C:\\Vellumtroves\r\n", "C:\\Vellumtrovez\r\n", false},
        {"longer", "abc", "abcd", false},
        {"shorter", "abcd", "abc", false},
        {"empty over empty", "", "", true},
        {"large file, same bytes", large, large, false},
    };
    for (const WriteDurability durability : kDurabilities) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (durability == WriteDurability::Synced ? ", synced" : ", scratch"));
            QFile::remove(env.host(kTarget));
            env.writeBytes(kTarget, c.old);
            const QByteArray host = QFile::encodeName(env.host(kTarget));
            // Written long ago, so that its time shows whether it was written again.
            const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, host.constData(), times, 0), 0);
            struct stat before {};
            ASSERT_EQ(::stat(host.constData(), &before), 0);

            ASSERT_TRUE(writeWholeFile(kTarget, c.written, durability));
            EXPECT_EQ(env.readBytes(kTarget), c.written);
            struct stat after {};
            ASSERT_EQ(::stat(host.constData(), &after), 0);
            const bool same = after.st_ino == before.st_ino && after.st_mtim.tv_sec == before.st_mtim.tv_sec;
            EXPECT_EQ(same, c.leftAsItIs);
            EXPECT_EQ(names(), QStringList{QStringLiteral("DirecData.ran")});
        }
    }
}

// Through a link, a file holding the bytes is left as it is and the link stays.
TEST_F(WholeFileTest, ALinkedFileThatAlreadyHoldsTheBytesIsLeftAsItIs)
{
    env.writeBytes(kTarget, "same");
    const QString link = env.host(kFolder) + QStringLiteral("/link.ran");
    ASSERT_TRUE(QFile::link(env.host(kTarget), link));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(env.host(kTarget)).constData(), &before), 0);
    ASSERT_TRUE(writeWholeFile(QStringLiteral("C:\\Saves\\link.ran"), "same"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(env.host(kTarget)).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(env.readBytes(kTarget), QByteArray("same"));
}

// A pipe at the path is replaced as before, without waiting for a writer to open it
// (the write runs in a child that an alarm ends if it waits).
TEST_F(WholeFileTest, APipeAtThePathIsReplacedWithoutWaiting)
{
    const QByteArray host = QFile::encodeName(env.host(kTarget));
    ASSERT_EQ(::mkfifo(host.constData(), 0644), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(5);
        _exit(writeWholeFile(kTarget, "settings") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the write waited on the pipe";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(env.readBytes(kTarget), QByteArray("settings"));
}

} // namespace
