/*
 * Checks what the file and folder lists show for one sample folder. The fixture writes the folder
 * through the test environment using program-style paths. It then adds links and a pipe with host
 * calls on the folder's host path. Each test sets a path, and sometimes a pattern or a refresh
 * hold, and compares the shown rows with the expected names.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "platform/FileListControls.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

// Collects the text of each item from index `from` to the end, trimmed at both ends, so padding
// around a name does not affect the comparisons.
QStringList rows(const QListWidget& box, int from = 0)
{
    QStringList texts;
    for (int i = from; i < box.count(); ++i)
        texts << box.item(i)->text().trimmed();
    return texts;
}

// A folder with every kind of entry the lists tell apart: plain files in mixed
// case, a hidden file and folder, folders, links to a file, to a folder and to
// nothing, and a pipe.
class FileListsTest : public ::testing::Test {
protected:
    FileListsTest()
    {
        for (const char* name : {"C:\\f\\b.jpg", "C:\\f\\A.jpg", "C:\\f\\c.JPG", "C:\\f\\note.txt", "C:\\f\\.hidden.jpg",
                                 "C:\\f\\Zeta\\in.jpg", "C:\\f\\alpha\\in.jpg", "C:\\f\\.git\\in.jpg"})
            env.writeBytes(QString::fromUtf8(name), "x");
        // The links and the pipe are made with host calls, so they need the host folder that
        // env.host maps "C:\f" to, not the program-style path.
        const QString f = env.host(QStringLiteral("C:\\f"));
        QFile::link(f + QStringLiteral("/b.jpg"), f + QStringLiteral("/linked.jpg"));
        QFile::link(f + QStringLiteral("/alpha"), f + QStringLiteral("/linkedFolder"));
        // Nothing is ever written as gone.jpg, so this link points at nothing.
        QFile::link(f + QStringLiteral("/gone.jpg"), f + QStringLiteral("/dangling.jpg"));
        ::mkfifo(QFile::encodeName(f + QStringLiteral("/pipe.jpg")).constData(), 0600);
    }

    test::TestEnvironment env;
};

TEST_F(FileListsTest, FileListShowsTheMatchingFilesSortedWithoutRegardToCase)
{
    FileListBox files;
    files.setPath(QStringLiteral("C:\\f"));
    // With no pattern set, note.txt is listed. The hidden file, the folders, the dangling link and
    // the pipe are not. Case is ignored in the order, so A, b and c come first, and the link to a
    // file counts as a file.
    EXPECT_EQ(rows(files), (QStringList{QStringLiteral("A.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.JPG"),
                                        QStringLiteral("linked.jpg"), QStringLiteral("note.txt")}));
    files.setPattern(QStringLiteral("*.jpg"));
    EXPECT_EQ(rows(files), (QStringList{QStringLiteral("A.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.JPG"),
                                        QStringLiteral("linked.jpg")}));
    // names() must give the same entries, in the same order, as the shown rows.
    EXPECT_EQ(files.names(), rows(files));
}

TEST_F(FileListsTest, FolderListShowsTheChainThenTheVisibleSubfoldersSorted)
{
    DirListBox dir;
    dir.setPath(QStringLiteral("C:\\f"));
    // The drive and "f" come first as the chain down to the folder. After them come the subfolders
    // in case-blind order. The hidden .git is left out, and the link to a folder counts as a
    // folder.
    EXPECT_EQ(rows(dir), (QStringList{QStringLiteral("C:\\"), QStringLiteral("f"), QStringLiteral("alpha"),
                                      QStringLiteral("linkedFolder"), QStringLiteral("Zeta")}));
}

TEST_F(FileListsTest, DroppingAHeldListingLeavesTheListEmptyUntilItIsRead)
{
    FileListBox files;
    files.setPath(QStringLiteral("C:\\f\\alpha"));
    ASSERT_EQ(files.count(), 1);
    // Without a hold there is nothing put off to drop.
    EXPECT_FALSE(files.dropHeldListing());
    {
        const FileListRefreshHold hold(&files);
        files.setPath(QStringLiteral("C:\\f"));
        // True because setPath ran under the hold, so its listing was put off and is now dropped.
        EXPECT_TRUE(files.dropHeldListing());
        // Never the files of the folder before.
        EXPECT_EQ(files.count(), 0);
        EXPECT_TRUE(files.names().isEmpty());
    }
    // Ending the hold does not list the folder again once the listing was dropped, but the new
    // path is kept.
    EXPECT_EQ(files.count(), 0);
    EXPECT_EQ(files.path(), QStringLiteral("C:\\f"));
    files.refresh();
    // An explicit refresh reads C:\f with no pattern, giving the five rows of the first test.
    EXPECT_EQ(files.count(), 5);
    EXPECT_EQ(files.names(), rows(files));
}

} // namespace
} // namespace vt
