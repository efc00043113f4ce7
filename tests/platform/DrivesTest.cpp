/*
 * Tests DriveTable, which maps virtual paths made of a drive letter and backslashes onto host
 * folders and back. toHost cleans dots and doubled separators, stops ".." at the drive root, makes
 * a slash inside a name an underscore and matches names on disk without regard to case. It gives
 * an empty string for unmapped, driveless or over-long paths. toVirtual picks the longest root
 * that holds a host path, and Z: at "/" catches the rest. Further tests cover reading
 * VELLUMTROVE_DRIVES, which each test saves and restores, as well as file attributes and the
 * toHostPath/toVirtualPath shorthands.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Drives.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// A table with C: in a temporary folder, D: nested inside C:'s root (so that the
// longest root must win) and Z: at "/".
class DriveTableTest : public ::testing::Test {
protected:
    // C's root is a real folder with D's root inside it, so case lookups and longest-root matching
    // have folders on disk to work with.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        c = dir.path() + QStringLiteral("/c");
        d = c + QStringLiteral("/deep");
        QDir().mkpath(d);
    }
    // D is given in lower case with a trailing slash, so the table itself must upper-case letters
    // and clean roots.
    DriveTable table() const { return DriveTable({{u'C', c}, {u'd', d + u'/'}, {u'Z', QStringLiteral("/")}}); }

    // Makes an empty file, creating its parent folders first.
    void touch(const QString& host) const
    {
        QDir().mkpath(QFileInfo(host).absolutePath());
        QFile f(host);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QString c;
    QString d;
};

TEST_F(DriveTableTest, RootsAreKeptUpperCaseAndClean)
{
    const DriveTable t = table();
    // Letter lookups ignore case, and D's root comes back without its trailing slash.
    EXPECT_TRUE(t.hasDrive(u'c'));
    EXPECT_TRUE(t.hasDrive(u'D'));
    EXPECT_FALSE(t.hasDrive(u'E'));
    EXPECT_EQ(t.rootOf(u'd'), d);
}

TEST_F(DriveTableTest, APathLongerThanTheHostOpensNamesNothing)
{
    const DriveTable t = table();
    const qsizetype longest = DriveTable::kLongestHostPath;
    // "C:\" takes three characters, so this virtual path is exactly kLongestHostPath long and
    // still maps; one more character gives an empty result.
    const QString atTheLimit = QStringLiteral("C:\\") + QString(longest - 3, u'a');
    EXPECT_EQ(t.toHost(atTheLimit), c + u'/' + QString(longest - 3, u'a'));
    EXPECT_TRUE(t.toHost(atTheLimit + u'a').isEmpty());
    // A list line of megabytes: folder names that a look-up would split and join.
    EXPECT_TRUE(t.toHost(QStringLiteral("C:\\") + QStringLiteral("folder\\").repeated(1 << 20)).isEmpty());
}

struct ToHostCase {
    const char* name;
    const char* virtualPath;
    const char* expected; // relative to C:'s root; "<none>" for an empty result
};

class ToHost : public DriveTableTest, public ::testing::WithParamInterface<ToHostCase> {};

// Expected paths are appended to C's root, even for D:, because D's root is C's "/deep".
TEST_P(ToHost, MapsAndClampsAtTheRoot)
{
    const ToHostCase& p = GetParam();
    const QString host = table().toHost(QString::fromUtf8(p.virtualPath));
    if (QByteArray(p.expected) == "<none>")
        EXPECT_TRUE(host.isEmpty()) << host.toStdString();
    else
        EXPECT_EQ(host, c + QString::fromUtf8(p.expected));
}

// In DotDotCannotClimb the first ".." leaves "a" and the next two stop at the root, so "etc" lands
// under C's root and not the host's /etc. In SlashInsideAName "/" is no separator, so
// "a/../../etc" is one name with each slash made "_".
INSTANTIATE_TEST_SUITE_P(
    Table, ToHost,
    ::testing::Values(ToHostCase{"File", "C:\\a\\b.txt", "/a/b.txt"},
                      ToHostCase{"LowerCaseDrive", "c:\\a", "/a"},
                      ToHostCase{"DriveOnly", "C:", ""},
                      ToHostCase{"DriveRoot", "C:\\", ""},
                      ToHostCase{"DotDotAtRoot", "C:\\..", ""},
                      ToHostCase{"DotDotCannotClimb", "C:\\a\\..\\..\\..\\etc", "/etc"},
                      ToHostCase{"DotsAndDoubledSeparators", "C:\\a\\.\\\\b\\..\\c.txt", "/a/c.txt"},
                      ToHostCase{"SlashInsideAName", "C:\\a/../../etc", "/a_.._.._etc"},
                      ToHostCase{"OtherDrive", "D:\\x.txt", "/deep/x.txt"},
                      ToHostCase{"UnmappedDrive", "Q:\\x.txt", "<none>"},
                      ToHostCase{"NoDrive", "a\\b.txt", "<none>"},
                      ToHostCase{"Empty", "", "<none>"},
                      ToHostCase{"NetworkPath", "\\\\server\\share", "<none>"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ToVirtualCase {
    const char* name;
    const char* hostUnderC; // appended to C:'s root, or an absolute path when it starts with "!"
    const char* expected;
};

class ToVirtual : public DriveTableTest, public ::testing::WithParamInterface<ToVirtualCase> {};

TEST_P(ToVirtual, LongestRootWins)
{
    const ToVirtualCase& p = GetParam();
    const QString raw = QString::fromUtf8(p.hostUnderC);
    // A leading "!" marks a host path outside C's folder, which is used as it stands.
    const QString host = raw.startsWith(u'!') ? raw.mid(1) : c + raw;
    EXPECT_EQ(table().toVirtual(host), QString::fromUtf8(p.expected));
}

// In PrefixIsNoMatch, /deeper starts with the text of D's root but is not inside it, so it stays
// on C:. In Uncleaned, the host path is cleaned before matching.
INSTANTIATE_TEST_SUITE_P(
    Table, ToVirtual,
    ::testing::Values(ToVirtualCase{"FileOnC", "/a/b.txt", "C:\\a\\b.txt"},
                      ToVirtualCase{"RootOfC", "", "C:\\"},
                      ToVirtualCase{"NestedRootWins", "/deep/x.txt", "D:\\x.txt"},
                      ToVirtualCase{"NestedRootItself", "/deep", "D:\\"},
                      ToVirtualCase{"PrefixIsNoMatch", "/deeper/x.txt", "C:\\deeper\\x.txt"},
                      ToVirtualCase{"Uncleaned", "/a/./b/../c.txt", "C:\\a\\c.txt"},
                      ToVirtualCase{"OutsideEveryRootButZ", "!/etc/hosts", "Z:\\etc\\hosts"},
                      ToVirtualCase{"SlashItself", "!/", "Z:\\"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveTableTest, SiblingOfCGoesToZ)
{
    // The folder "cx" shares its first letter with C's root folder "c" but lies beside it, so only
    // Z: at "/" holds it. The virtual form is Z: followed by the whole host path with backslashes.
    const QString sibling = dir.path() + QStringLiteral("/cx/f.txt");
    const QString expected = QStringLiteral("Z:") + QString(sibling).replace(u'/', u'\\');
    EXPECT_EQ(table().toVirtual(sibling), expected);
}

TEST_F(DriveTableTest, WithoutZAPathOutsideEveryRootHasNoVirtualForm)
{
    // Only C: is in this table, so /etc/hosts lies under no root and gives an empty string.
    const DriveTable t({{u'C', c}});
    EXPECT_EQ(t.toVirtual(QStringLiteral("/etc/hosts")), QString());
}

TEST_F(DriveTableTest, RoundTripBothWays)
{
    const DriveTable t = table();
    // The cases include a space, a non-Latin name and a bare drive root, which must come back as
    // "C:\" with its separator.
    for (const char* v : {"C:\\a\\b c\\表.jpg", "D:\\x\\y", "Z:\\etc\\hosts", "C:\\"}) {
        const QString virtualPath = QString::fromUtf8(v);
        EXPECT_EQ(t.toVirtual(t.toHost(virtualPath)), virtualPath) << v;
    }
}

TEST_F(DriveTableTest, ExistingNamesAreFoundWithoutRegardToCase)
{
    // The names on disk have mixed case; a virtual path in any case resolves to them.
    touch(c + QStringLiteral("/Vellumtroves/ForProgramRun_ZQX/COMMENTSET1.dat"));
    touch(c + QStringLiteral("/TempList.lst"));
    const DriveTable t = table();
    EXPECT_EQ(t.toHost(QStringLiteral("C:\\vellumtroves\\forprogramrun_zqx\\COMMENTSET1.DAT")),
              c + QStringLiteral("/Vellumtroves/ForProgramRun_ZQX/COMMENTSET1.dat"));
    EXPECT_EQ(t.toHost(QStringLiteral("C:\\TempList.Lst")), c + QStringLiteral("/TempList.lst"));
    // A missing name below a found folder keeps its letters (a file yet to be made).
    EXPECT_EQ(t.toHost(QStringLiteral("C:\\VELLUMTROVES\\New\\File.TXT")),
              c + QStringLiteral("/Vellumtroves/New/File.TXT"));
}

TEST_F(DriveTableTest, AnExactNameIsPreferredToOneDifferingInCase)
{
    // Both a.txt and A.txt exist, which takes a case-sensitive host file system, and each exact
    // spelling wins over the other.
    touch(c + QStringLiteral("/a.txt"));
    touch(c + QStringLiteral("/A.txt"));
    const DriveTable t = table();
    EXPECT_EQ(t.toHost(QStringLiteral("C:\\A.txt")), c + QStringLiteral("/A.txt"));
    EXPECT_EQ(t.toHost(QStringLiteral("C:\\a.txt")), c + QStringLiteral("/a.txt"));
}

TEST_F(DriveTableTest, CreatingAFileWhoseNameDiffersInCaseReusesTheEntry)
{
    test::TestEnvironment env;
    // The second write names the same file in another case, so it replaces the first one's
    // contents rather than making a second entry; a third spelling then reads it.
    env.writeBytes(QStringLiteral("C:\\TempList.lst"), "one");
    env.writeBytes(QStringLiteral("C:\\TEMPLIST.LST"), "two");
    const QStringList entries = QDir(env.root()).entryList(QDir::Files);
    EXPECT_EQ(entries, QStringList{QStringLiteral("TempList.lst")});
    EXPECT_EQ(env.readBytes(QStringLiteral("c:\\templist.lst")), QByteArray("two"));
}

struct NormalizeCase {
    const char* name;
    const char* input;
    const char* expected;
};

class Normalize : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(Normalize, CleansAndClamps)
{
    // normalize works on virtual text alone. It upper-cases the drive, drops trailing and doubled
    // separators and "." parts, and stops ".." at the root. Text with no drive, such as a web
    // address, is left as it is.
    EXPECT_EQ(DriveTable::normalize(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, Normalize,
                         ::testing::Values(NormalizeCase{"Plain", "C:\\a\\b", "C:\\a\\b"},
                                           NormalizeCase{"DriveUpperCased", "c:\\a", "C:\\a"},
                                           NormalizeCase{"TrailingSeparator", "C:\\a\\", "C:\\a"},
                                           NormalizeCase{"DriveOnly", "C:", "C:\\"},
                                           NormalizeCase{"DotDotClamped", "C:\\..\\..\\x", "C:\\x"},
                                           NormalizeCase{"DotDotInside", "C:\\a\\b\\..\\c", "C:\\a\\c"},
                                           NormalizeCase{"Dot", "C:\\.\\a\\.", "C:\\a"},
                                           NormalizeCase{"DoubledSeparators", "C:\\\\a\\\\\\b", "C:\\a\\b"},
                                           NormalizeCase{"NoDriveUnchanged", "a\\..\\b", "a\\..\\b"},
                                           NormalizeCase{"WebAddressUnchanged", "http://x/y", "http://x/y"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// VELLUMTROVE_DRIVES

class DrivesVariable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Whether the variable was set is kept apart from its value, so TearDown can unset it
        // rather than leave it set to an empty value.
        hadValue = qEnvironmentVariableIsSet("VELLUMTROVE_DRIVES");
        saved = qgetenv("VELLUMTROVE_DRIVES");
    }
    void TearDown() override
    {
        if (hadValue)
            qputenv("VELLUMTROVE_DRIVES", saved);
        else
            qunsetenv("VELLUMTROVE_DRIVES");
    }
    bool hadValue = false;
    QByteArray saved;
};

TEST_F(DrivesVariable, DefaultsAreHomeAndSlash)
{
    // Without the variable, C: is the cleaned home folder and Z: is "/".
    qunsetenv("VELLUMTROVE_DRIVES");
    const DriveTable t = DriveTable::fromEnvironment();
    EXPECT_EQ(t.roots().keys(), (QList<QChar>{u'C', u'Z'}));
    EXPECT_EQ(t.rootOf(u'C'), QDir::cleanPath(QDir::homePath()));
    EXPECT_EQ(t.rootOf(u'Z'), QStringLiteral("/"));
}

TEST_F(DrivesVariable, AddsAndOverridesDrives)
{
    // Items are "letter=folder" split by ";". Letters are upper-cased and trailing slashes
    // dropped, and a default that is not named, here Z:, stays.
    qputenv("VELLUMTROVE_DRIVES", "C=/some/dir;d=/media/stick/");
    const DriveTable t = DriveTable::fromEnvironment();
    EXPECT_EQ(t.rootOf(u'C'), QStringLiteral("/some/dir"));
    EXPECT_EQ(t.rootOf(u'D'), QStringLiteral("/media/stick"));
    EXPECT_EQ(t.rootOf(u'Z'), QStringLiteral("/"));
    EXPECT_EQ(t.toHost(QStringLiteral("d:\\x.jpg")), QStringLiteral("/media/stick/x.jpg"));
}

TEST_F(DrivesVariable, SkipsMalformedItems)
{
    // The items skipped are empty ones, a relative folder, a two-letter key, an empty folder, a
    // digit, one with no "=", an empty key and a non-ASCII letter. K survives once the spaces
    // around it are trimmed.
    qputenv("VELLUMTROVE_DRIVES",
             ";;E=relative/dir;FF=/x;G=;1=/one;H/x;=/nothing; K=/spaced ;Ä=/umlaut;L=/ok");
    const DriveTable t = DriveTable::fromEnvironment();
    EXPECT_EQ(t.roots().keys(), (QList<QChar>{u'C', u'K', u'L', u'Z'}));
    EXPECT_EQ(t.rootOf(u'K'), QStringLiteral("/spaced"));
    EXPECT_EQ(t.rootOf(u'L'), QStringLiteral("/ok"));
}

// ---------------------------------------------------------------------------
// Attributes

TEST(FileAttributes, ReadOnlyHiddenFolderAndLinks)
{
    test::TestEnvironment env;
    env.writeBytes(QStringLiteral("C:\\plain.txt"), "x");
    env.writeBytes(QStringLiteral("C:\\locked.txt"), "x");
    // Owner and group may only read, so the file counts as read-only.
    QFile::setPermissions(env.host(QStringLiteral("C:\\locked.txt")), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // A leading dot makes a file or a folder hidden.
    env.writeBytes(QStringLiteral("C:\\.hidden"), "x");
    QDir().mkpath(env.root() + QStringLiteral("/folder"));
    QDir().mkpath(env.root() + QStringLiteral("/.hiddenfolder"));
    // One link points to a folder and one to nothing.
    ASSERT_TRUE(QFile::link(env.root() + QStringLiteral("/folder"), env.root() + QStringLiteral("/folderlink")));
    ASSERT_TRUE(QFile::link(env.root() + QStringLiteral("/gone"), env.root() + QStringLiteral("/dangling")));

    EXPECT_EQ(fileAttributes(QStringLiteral("C:\\plain.txt")), AttrNormal);
    // The attribute lookup ignores case, as toHost does.
    EXPECT_EQ(fileAttributes(QStringLiteral("C:\\PLAIN.TXT")), AttrNormal);
    EXPECT_EQ(fileAttributes(QStringLiteral("C:\\locked.txt")), AttrReadOnly);
    EXPECT_EQ(fileAttributes(QStringLiteral("C:\\.hidden")), AttrHidden);
    EXPECT_EQ(fileAttributes(QStringLiteral("C:\\folder")), AttrDirectory);
    EXPECT_EQ(fileAttributes(QStringLiteral("C:\\.hiddenfolder")), AttrDirectory | AttrHidden);
    // A link is an entry of its own: never a folder, removable as a plain entry.
    EXPECT_EQ(fileAttributes(QStringLiteral("C:\\folderlink")), AttrNormal);
    EXPECT_EQ(fileAttributes(QStringLiteral("C:\\dangling")), AttrNormal);
    // -1 covers both a missing file and an unmapped drive.
    EXPECT_EQ(fileAttributes(QStringLiteral("C:\\missing.txt")), -1);
    EXPECT_EQ(fileAttributes(QStringLiteral("Q:\\x.txt")), -1);
}

TEST(DriveSwitch, SetDrivesChangesTheShorthands)
{
    // While a TestEnvironment exists, the free functions map C: to its root in both directions.
    test::TestEnvironment env;
    EXPECT_EQ(toHostPath(QStringLiteral("C:\\x")), env.root() + QStringLiteral("/x"));
    EXPECT_EQ(toVirtualPath(env.root() + QStringLiteral("/x")), QStringLiteral("C:\\x"));
}

} // namespace
