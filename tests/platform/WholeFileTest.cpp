#include <gtest/gtest.h>

#include <sys/resource.h>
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

} // namespace
