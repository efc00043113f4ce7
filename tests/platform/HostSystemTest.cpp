/*
 * Checks the host helpers for file identity, program lookup, process existence and making new
 * files, each test in a fresh QTemporaryDir. The fixture's small helpers write, read, stat and
 * list entries by bare name inside that folder. ScopedUmask sets the process umask for one test
 * and puts the old one back. Table-driven cases list each input with its expected outcome, and
 * each ends with a listing check that nothing else was left in the folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/HostSystem.h"

namespace vt {
namespace {

class HostSystemTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.path() + u'/' + QString::fromLatin1(name); }

    void write(const char* name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        // A failed ASSERT in this void helper returns from the helper only, and the test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const char* name) const
    {
        QFile file(path(name));
        // A missing or unopenable file reads as "<unreadable>", so the cases can expect that no
        // destination was made.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    unsigned mode(const char* name) const
    {
        struct stat st {};
        // Keeps the permission, setuid, setgid and sticky bits and drops the file type. Gives 0
        // when stat fails.
        return ::stat(QFile::encodeName(path(name)).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    QStringList names() const
    {
        // Includes hidden and system entries, so a leftover temporary file with a dot name would
        // show in the final listing checks.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }

    QTemporaryDir dir;
};

// Sets the umask for one test and puts the old one back.
class ScopedUmask {
public:
    // umask returns the previous mask, which the destructor puts back.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

TEST_F(HostSystemTest, SameFileIsOneFileOnDiskNotEqualContent)
{
    write("a.txt", "same bytes");
    write("b.txt", "same bytes");
    ASSERT_EQ(::link(QFile::encodeName(path("a.txt")).constData(), QFile::encodeName(path("hard.txt")).constData()), 0);
    ASSERT_TRUE(QFile::link(path("a.txt"), path("soft.txt")));

    struct Case {
        const char* what;
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"itself", "a.txt", "a.txt", true},
        {"a hard link", "a.txt", "hard.txt", true},
        {"a symbolic link, followed", "soft.txt", "a.txt", true},
        {"a copy with equal bytes", "a.txt", "b.txt", false},
        {"a missing file", "a.txt", "missing.txt", false},
        {"two missing files", "missing.txt", "missing.txt", false},
    };
    // A symbolic link is followed to its target. A missing file is never the same as anything, not
    // even itself.
    for (const Case& c : cases)
        EXPECT_EQ(sameHostFile(path(c.a), path(c.b)), c.same) << c.what;
    // The same file through another spelling of its folder.
    EXPECT_TRUE(sameHostFile(path("a.txt"), dir.path() + QStringLiteral("/./a.txt")));
}

TEST_F(HostSystemTest, ProgramsAreFoundInPathByBareName)
{
    const QString shell = findProgramInPath(QStringLiteral("sh"));
    ASSERT_FALSE(shell.isEmpty());
    EXPECT_TRUE(shell.startsWith(u'/'));
    EXPECT_TRUE(findProgramInPath(QStringLiteral("no-such-program-of-vellumtrove")).isEmpty());
}

TEST_F(HostSystemTest, ProcessExistsOnlyForARunningProcess)
{
    EXPECT_TRUE(processExists(::getpid()));
    // 0 and -1 are not process ids and must report false.
    EXPECT_FALSE(processExists(0));
    EXPECT_FALSE(processExists(-1));
    // A child that has been reaped no longer exists.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(processExists(child));
}

TEST_F(HostSystemTest, ACopyToANewNameIsWholeWithTheSourcesModeOrNothing)
{
    // A 077 mask would cut 0640 to 0600 if it applied to the copy. Expecting 0640 shows the
    // source's mode is copied as is.
    const ScopedUmask mask(077);
    write("photo.jpg", QByteArray(300 * 1024, 'p'));
    ::chmod(QFile::encodeName(path("photo.jpg")).constData(), 0640);
    write("locked.txt", "read only");
    ::chmod(QFile::encodeName(path("locked.txt")).constData(), 0444);
    // Created by QFile under the 077 mask, so the source is 0600, and so is its copy.
    write("empty.txt", "");
    write("old.txt", "old contents");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);

    struct Case {
        const char* what;
        const char* source;
        const char* destination;
        // Made or Failed, as returned by copyToUnnamedNewFile.
        UnnamedFile outcome;
        QByteArray bytes;   // what the destination holds afterwards
        unsigned mode = 0;  // its mode, when the copy was made
    };
    const Case cases[] = {
        // The umask of the process does not cut the source's mode.
        {"a file, its mode kept", "photo.jpg", "copy.jpg", UnnamedFile::Made, QByteArray(300 * 1024, 'p'), 0640},
        {"a read-only file stays writable by its owner", "locked.txt", "unlocked.txt", UnnamedFile::Made, "read only", 0644},
        {"an empty file", "empty.txt", "empty copy.txt", UnnamedFile::Made, "", 0600},
        {"a name that stands is not replaced", "photo.jpg", "old.txt", UnnamedFile::Failed, "old contents"},
        {"a pipe is refused without waiting for a writer", "pipe", "from pipe.txt", UnnamedFile::Failed, "<unreadable>"},
        {"a folder is no file", "folder", "from folder.txt", UnnamedFile::Failed, "<unreadable>"},
        {"a missing source", "missing.txt", "from missing.txt", UnnamedFile::Failed, "<unreadable>"},
        {"a missing folder", "photo.jpg", "nowhere/copy.jpg", UnnamedFile::Failed, "<unreadable>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(copyToUnnamedNewFile(path(c.source), path(c.destination)), c.outcome);
        EXPECT_EQ(read(c.destination), c.bytes);
        // The mode is checked only for copies that were made. Failed cases leave mode at 0.
        if (c.outcome == UnnamedFile::Made)
            EXPECT_EQ(mode(c.destination), c.mode);
    }
    // Nothing but the copies made: no temporary stayed beside them.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("copy.jpg"), QStringLiteral("empty copy.txt"),
                                    QStringLiteral("empty.txt"), QStringLiteral("folder"), QStringLiteral("locked.txt"),
                                    QStringLiteral("old.txt"), QStringLiteral("photo.jpg"), QStringLiteral("pipe"),
                                    QStringLiteral("unlocked.txt")}));
}

TEST_F(HostSystemTest, ANewFileOfBytesTakesTheProcesssModeAndNeverReplacesOne)
{
    write("old.txt", "old contents");
    for (const bool sync : {true, false}) {
        SCOPED_TRACE(sync ? "synced" : "not synced");
        // A new file takes 0666 minus the umask: 022 gives 0644 and 077 gives 0600.
        for (const auto& [mask, expected] : {std::pair{mode_t(022), 0644u}, std::pair{mode_t(077), 0600u}}) {
            const ScopedUmask scoped(mask);
            // Removed first, since writeUnnamedNewFile refuses an existing name and every round
            // must make the file anew.
            QFile::remove(path("new.html"));
            EXPECT_EQ(writeUnnamedNewFile(path("new.html"), "<HTML>page</HTML>\r\n", sync), UnnamedFile::Made);
            EXPECT_EQ(read("new.html"), QByteArray("<HTML>page</HTML>\r\n"));
            EXPECT_EQ(mode("new.html"), expected);
        }
        // An existing name is refused and its contents stay as they were, with or without sync.
        EXPECT_EQ(writeUnnamedNewFile(path("old.txt"), "new contents", sync), UnnamedFile::Failed);
        EXPECT_EQ(read("old.txt"), QByteArray("old contents"));
        EXPECT_EQ(writeUnnamedNewFile(path("nowhere/new.html"), "page", sync), UnnamedFile::Failed);
    }
    // Only the file made and the old file remain, so no temporary file was left behind in either
    // mode.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("new.html"), QStringLiteral("old.txt")}));
}

} // namespace
} // namespace vt
