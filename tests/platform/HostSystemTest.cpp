#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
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

} // namespace
} // namespace vt
