/*
 * Pins down the text and path procedures: trimming of blanks, CR, LF and NUL; splitting backslash
 * paths into folder, name and title; padding and replacing text; and the disk queries FileExists,
 * FolderExists and GetFileSizeText. The pure text procedures are checked through parameterized
 * tables of TextCase rows, whose names become test names through rowName. Disk tests run inside a
 * test::TestEnvironment, which, as the expectations show, maps the C: drive onto env.root() and
 * records the messages shown. Each test builds its files before it asks.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/PathText.h"
#include "core/Shared.h"
#include "platform/Drives.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// One row: a procedure's input and what it gives. Texts are UTF-8; "\0" inside a
// row is written with the length-aware helper below.
struct TextCase {
    const char* name;
    QString input;
    QString expected;
};

// fromUtf8 with an explicit length keeps embedded NULs. For example, "  \r\nabc\0  " is 2 + 2 + 3
// + 1 + 2 = 10 bytes, and a length of 9 would drop the last blank.
QString withNul(const char* text, int length)
{
    return QString::fromUtf8(text, length);
}

// Hands the row's name to gtest as the parameter name, so the names in a table must be unique.
std::string rowName(const ::testing::TestParamInfo<TextCase>& info)
{
    return info.param.name;
}

// ---------------------------------------------------------------------------

class TrimCrLfNullTable : public ::testing::TestWithParam<TextCase> {};

// The procedure both returns the cleaned text and writes it back into its argument, so both are
// checked against the same expectation.
TEST_P(TrimCrLfNullTable, CleansBothEndsAndTheArgument)
{
    QString variable = GetParam().input;
    EXPECT_EQ(TrimCrLfNull(variable), GetParam().expected);
    EXPECT_EQ(variable, GetParam().expected);
}

// Blanks, CR, LF and NUL go from either end, but the rows show that order matters. "  \r\n" before
// the text is removed entirely, while blanks that follow a leading CR LF stay: "\r\n  abc" gives "
// abc". Tabs and anything between the ends are kept.
INSTANTIATE_TEST_SUITE_P(
    Table, TrimCrLfNullTable,
    ::testing::Values(TextCase{"BlanksCrLfNulAround", withNul("  \r\nabc\0  ", 10), "abc"},
                      TextCase{"BlanksAfterLeadingCrLfStay", "\r\n  abc", "  abc"},
                      TextCase{"AllNul", QString(15, QChar(0)), ""},
                      TextCase{"AllBlanks", QString(20, u' '), ""},
                      TextCase{"TrailingMixture", withNul("abc \r\n \0 \r", 10), "abc"},
                      TextCase{"InnerCrLfStays", "a\r\nb", "a\r\nb"},
                      TextCase{"TabIsNeverRemoved", "\tabc\t", "\tabc\t"},
                      TextCase{"Empty", "", ""},
                      TextCase{"BlanksInsideStay", " a b ", "a b"}),
    rowName);

// The host path of a path read with stray line ends: trimmed as above, and the
// caller's own text stays as it was.
TEST(TrimmedHostPath, TrimsLikeTheProcedureAndLeavesTheTextAlone)
{
    test::TestEnvironment env;
    QString path = withNul(" \r\nC:\\pics\\a.jpg\0\r\n ", 20);
    const QString before = path;
    // Trimming takes off " \r\n" at the front and "\0\r\n " at the back. The backslash path then
    // becomes a host path with forward slashes under the root. The next check shows the caller's
    // text is not modified, unlike with TrimCrLfNull.
    EXPECT_EQ(trimmedHostPath(path), env.root() + QStringLiteral("/pics/a.jpg"));
    EXPECT_EQ(path, before);
    // Text that trims to nothing gives the same host path as an empty QString.
    EXPECT_EQ(trimmedHostPath(QStringLiteral("  \r\n")), toHostPath(QString()));
}

class TrimFixStrTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TrimFixStrTable, FixedFieldValue)
{
    EXPECT_EQ(TrimFixStr(GetParam().input), GetParam().expected);
}

// Fixed-width fields come back either NUL-filled when never written, or blank-padded after a
// value. "9" plus 14 blanks gives "9", and "&HFF" plus three NULs (7 bytes) gives "&HFF". Here,
// unlike in TrimCrLfNull's rows, blanks after a leading CR are removed too.
INSTANTIATE_TEST_SUITE_P(Table, TrimFixStrTable,
                         ::testing::Values(TextCase{"NeverWritten", QString(15, QChar(0)), ""},
                                           TextCase{"NumberAndBlanks", "9" + QString(14, u' '), "9"},
                                           TextCase{"BlanksAfterLeadingCr", "\r  MS UI Gothic   ", "MS UI Gothic"},
                                           TextCase{"ValueThenNuls", withNul("&HFF\0\0\0", 7), "&HFF"}),
                         rowName);

class CutTailYenTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(CutTailYenTable, TrailingSeparatorsGo)
{
    EXPECT_EQ(CutTailYen(GetParam().input), GetParam().expected);
}

// The text is trimmed first, then every trailing backslash goes. A drive root "C:\" becomes "C:",
// and three trailing separators all disappear.
INSTANTIATE_TEST_SUITE_P(Table, CutTailYenTable,
                         ::testing::Values(TextCase{"Folder", "C:\\a\\", "C:\\a"},
                                           TextCase{"DriveRoot", "C:\\", "C:"},
                                           TextCase{"Several", "C:\\a\\\\\\", "C:\\a"},
                                           TextCase{"NoSeparator", "C:\\a", "C:\\a"},
                                           TextCase{"Blanks", "    ", ""},
                                           TextCase{"TrimmedFirst", " C:\\a\\\r\n", "C:\\a"}),
                         rowName);

class FixDoubleYenTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(FixDoubleYenTable, FirstPairOnly)
{
    EXPECT_EQ(FixDoubleYen(GetParam().input), GetParam().expected);
}

// Only the first pair of backslashes is folded into one, so in TripleLosesOne three backslashes
// become two. When a pair is found the surrounding blanks survive; when none is found the text is
// trimmed instead.
INSTANTIATE_TEST_SUITE_P(Table, FixDoubleYenTable,
                         ::testing::Values(TextCase{"TwoPairs", "C:\\\\a\\\\b", "C:\\a\\\\b"},
                                           TextCase{"PairKeepsBlanks", " C:\\\\a ", " C:\\a "},
                                           TextCase{"NoPairTrimsBlanks", "  C:\\a  ", "C:\\a"},
                                           TextCase{"TripleLosesOne", "C:\\\\\\a", "C:\\\\a"}),
                         rowName);

class GetParentFolderTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(GetParentFolderTable, UpToTheLastSeparator)
{
    EXPECT_EQ(GetParentFolder(GetParam().input), GetParam().expected);
}

// The result keeps the last backslash itself. A name without one gives empty text, and a path
// already ending in a separator comes back whole.
INSTANTIATE_TEST_SUITE_P(Table, GetParentFolderTable,
                         ::testing::Values(TextCase{"File", "C:\\a\\b.jpg", "C:\\a\\"},
                                           TextCase{"RootFile", "C:\\a.jpg", "C:\\"},
                                           TextCase{"NoSeparator", "a.jpg", ""},
                                           TextCase{"TrailingSeparator", "C:\\a\\", "C:\\a\\"},
                                           TextCase{"Japanese", "C:\\表示\\ソ.jpg", "C:\\表示\\"}),
                         rowName);

class GetFileNameOnlyTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(GetFileNameOnlyTable, AfterTheLastSeparator)
{
    EXPECT_EQ(GetFileNameOnly(GetParam().input), GetParam().expected);
}

// Text without a backslash gives empty text here, whereas GetFileNameOfPath returns it whole.
INSTANTIATE_TEST_SUITE_P(Table, GetFileNameOnlyTable,
                         ::testing::Values(TextCase{"File", "C:\\a\\b.jpg", "b.jpg"},
                                           TextCase{"NoSeparator", "b.jpg", ""},
                                           TextCase{"TrailingSeparator", "C:\\a\\", ""}),
                         rowName);

class GetFileNameOfPathTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(GetFileNameOfPathTable, WebAddressesSplitAtSlash)
{
    EXPECT_EQ(GetFileNameOfPath(GetParam().input), GetParam().expected);
}

// A slash also counts as a separator, so the part after the last separator of either kind is
// returned, even when a backslash stands before it.
INSTANTIATE_TEST_SUITE_P(Table, GetFileNameOfPathTable,
                         ::testing::Values(TextCase{"File", "C:\\a\\b.jpg", "b.jpg"},
                                           TextCase{"NoSeparator", "b.jpg", "b.jpg"},
                                           TextCase{"WebAddress", "http://host/dir/page.html", "page.html"},
                                           TextCase{"WebAddressWithBackslash", "http://host/a\\b/c.htm", "c.htm"}),
                         rowName);

// The name a copy gets is one plain name whatever the list's path holds.
TEST(PlainFileName, IsTheLastPartWithoutSeparatorsClimbsOrControlCharacters)
{
    // Both separators split the path. A last part that is empty, "." or ".." becomes "_", and each
    // NUL or line-end character inside the name becomes "_" as well.
    const struct {
        const char* name;
        QString path;
        QString expected;
    } rows[] = {
        {"file", QStringLiteral("C:\\a\\b.jpg"), QStringLiteral("b.jpg")},
        {"slash climbing out", QStringLiteral("C:\\m\\/../../.profile"), QStringLiteral(".profile")},
        {"slash in the name", QStringLiteral("C:\\m\\a/b.jpg"), QStringLiteral("b.jpg")},
        {"ends in a climb", QStringLiteral("C:\\m\\a/.."), QStringLiteral("_")},
        {"ends in a point", QStringLiteral("C:\\m\\."), QStringLiteral("_")},
        {"ends in a separator", QStringLiteral("C:\\m\\"), QStringLiteral("_")},
        {"NUL and a line end", QStringLiteral("C:\\m\\a") + QChar(0) + QStringLiteral("b\n.jpg"),
         QStringLiteral("a_b_.jpg")},
        {"web address", QStringLiteral("http://host/dir/page.html"), QStringLiteral("page.html")},
        {"no separator", QStringLiteral("b.jpg"), QStringLiteral("b.jpg")},
    };
    // The row name is streamed into each failure so that the failing row can be told apart.
    for (const auto& row : rows)
        EXPECT_EQ(plainFileName(row.path), row.expected) << row.name;
}

class GetFileTitleTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(GetFileTitleTable, BeforeTheFirstPoint)
{
    EXPECT_EQ(GetFileTitle(GetParam().input), GetParam().expected);
}

// The title ends at the first point, not the last: "photo.2004.jpg" gives "photo". A name with no
// point, or one that starts with a point, gives empty text.
INSTANTIATE_TEST_SUITE_P(Table, GetFileTitleTable,
                         ::testing::Values(TextCase{"Plain", "photo.jpg", "photo"},
                                           TextCase{"TwoPoints", "photo.2004.jpg", "photo"},
                                           TextCase{"NoPoint", "photo", ""},
                                           TextCase{"LeadingPoint", ".hidden", ""}),
                         rowName);

class GetLastFolderNameTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(GetLastFolderNameTable, FolderNamedOrHolding)
{
    EXPECT_EQ(GetLastFolderName(GetParam().input), GetParam().expected);
}

// The rows show that a last part holding a point is taken as a file, and the folder before it is
// returned. A last part without a point is returned itself. A trailing separator, or a file
// directly in the root, gives empty text.
INSTANTIATE_TEST_SUITE_P(Table, GetLastFolderNameTable,
                         ::testing::Values(TextCase{"FileInFolder", "C:\\a\\b.jpg", "a"},
                                           TextCase{"FileInRoot", "C:\\b.jpg", ""},
                                           TextCase{"NoSeparator", "ab", "ab"},
                                           TextCase{"Folder", "C:\\a\\b", "b"},
                                           TextCase{"FolderWithSeparator", "C:\\a\\b\\", ""},
                                           TextCase{"DeepFile", "C:\\x\\y\\z.txt", "y"}),
                         rowName);

// ---------------------------------------------------------------------------

TEST(PadLineText, PadsOrReportsATooLongLine)
{
    test::TestEnvironment env;
    EXPECT_EQ(PadLineText(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(PadLineText(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_TRUE(env.messages.shown.isEmpty());
    // A text longer than the width gives empty text and shows the message. A text of exactly the
    // width comes back unpadded and shows nothing.
    EXPECT_EQ(PadLineText(QStringLiteral("abc"), 2), QString());
    EXPECT_EQ(env.messages.shown, QStringList{QStringLiteral(" Line text is bigger than you want")});
}

struct ReplaceCase {
    const char* name;
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
};

class ReplaceTextTable : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTextTable, EveryOccurrenceLeftToRight)
{
    // Both procedures get the same row and must agree with each other, so a change to one shows up
    // against the other.
    const ReplaceCase& c = GetParam();
    const QString result = ReplaceText(QString::fromUtf8(c.text), QString::fromUtf8(c.find),
                                       QString::fromUtf8(c.replacement));
    EXPECT_EQ(result, QString::fromUtf8(c.expected));
    EXPECT_EQ(SerchAndReplace(QString::fromUtf8(c.text), QString::fromUtf8(c.find), QString::fromUtf8(c.replacement)),
              result);
}

// Matching is case-sensitive and runs left to right without overlap: in "aaa", "aa" is replaced
// once, leaving "ba". Inserted text is not searched again, and an empty find returns the text
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceTextTable,
    ::testing::Values(ReplaceCase{"Every", "a-b-c", "-", "+", "a+b+c"},
                      ReplaceCase{"CaseSensitive", "Aa", "a", "x", "Ax"},
                      ReplaceCase{"NoOverlap", "aaa", "aa", "b", "ba"},
                      ReplaceCase{"ReplacementNotSearchedAgain", "ab", "a", "aa", "aab"},
                      ReplaceCase{"Drive", "?:\\a\\?:", "?:", "D:", "D:\\a\\D:"},
                      ReplaceCase{"EmptyFindChangesNothing", "abc", "", "x", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Tests that look at the disk.

class PathDiskTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each test has an environment of its own.
    test::TestEnvironment env;
};

struct ExistsCase {
    const char* name;
    const char* path;
    std::int16_t expected;
};

class FileExistsTable : public PathDiskTest, public ::testing::WithParamInterface<ExistsCase> {
protected:
    // Creates an ordinary file, two files whose names start with a point, a folder whose name
    // contains a point, and a symbolic link to the ordinary file.
    void SetUp() override
    {
        env.writeBytes(QStringLiteral("C:\\pics\\Photo.JPG"), "x");
        env.writeBytes(QStringLiteral("C:\\pics\\.secret.jpg"), "x");
        env.writeBytes(QStringLiteral("C:\\hidden\\.only.txt"), "x");
        QDir().mkpath(env.root() + QStringLiteral("/pics/sub.folder"));
        QFile::link(env.root() + QStringLiteral("/pics/Photo.JPG"), env.root() + QStringLiteral("/pics/link.jpg"));
    }
};

TEST_P(FileExistsTable, NormalFilesOnly)
{
    EXPECT_EQ(FileExists(QString::fromUtf8(GetParam().path)), GetParam().expected);
}

// Matching ignores case and trims the path first. Hidden files, folders and a file named with a
// trailing separator count as missing. A link to a file counts as present, and a wildcard counts
// only when a visible file matches it. A web address gives True; blank, empty, driveless and
// unmapped-drive paths give False.
INSTANTIATE_TEST_SUITE_P(
    Table, FileExistsTable,
    ::testing::Values(ExistsCase{"Exact", "C:\\pics\\Photo.JPG", True},
                      ExistsCase{"OtherCase", "c:\\PICS\\photo.jpg", True},
                      ExistsCase{"WithCrLfAndBlanks", " C:\\pics\\Photo.JPG\r\n", True},
                      ExistsCase{"Missing", "C:\\pics\\none.jpg", False},
                      ExistsCase{"HiddenFile", "C:\\pics\\.secret.jpg", False},
                      ExistsCase{"Folder", "C:\\pics\\sub.folder", False},
                      ExistsCase{"FileWithTrailingSeparator", "C:\\pics\\Photo.JPG\\", False},
                      ExistsCase{"LinkToAFile", "C:\\pics\\link.jpg", True},
                      ExistsCase{"WildcardMatches", "C:\\pics\\*.jpg", True},
                      ExistsCase{"QuestionMarkMatches", "C:\\pics\\Phot?.jpg", True},
                      ExistsCase{"WildcardNoMatch", "C:\\pics\\*.png", False},
                      ExistsCase{"WildcardOnlyHidden", "C:\\hidden\\*.txt", False},
                      ExistsCase{"WildcardMissingFolder", "C:\\nowhere\\*.jpg", False},
                      ExistsCase{"WebAddress", "http://example.invalid/a.jpg", True},
                      ExistsCase{"Blank", "   ", False},
                      ExistsCase{"Empty", "", False},
                      ExistsCase{"UnmappedDrive", "Q:\\pics\\Photo.JPG", False},
                      ExistsCase{"NoDrive", "pics\\Photo.JPG", False}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileExistsTable, APathLongerThanTheHostOpensNamesNothing)
{
    // It would lead to a file once its ".." were resolved, but no host path that
    // long can be opened; nor can a pattern of megabytes.
    const QString detour = QStringLiteral("x\\..\\").repeated(1100);
    // "x\..\" is five characters, so 1100 copies put 5500 characters between the drive and
    // "pics\Photo.JPG".
    EXPECT_EQ(FileExists(QStringLiteral("C:\\") + detour + QStringLiteral("pics\\Photo.JPG")), False);
    // 1 << 22 places 4,194,304 letters after the wildcard.
    EXPECT_EQ(FileExists(QStringLiteral("C:\\pics\\*") + QString(1 << 22, u'a')), False);
}

TEST_F(PathDiskTest, FolderExistsLooksExceptForTheTwoFixedFolders)
{
    QDir().mkpath(env.root() + QStringLiteral("/Real/Folder"));
    env.writeBytes(QStringLiteral("C:\\file.txt"), "x");
    EXPECT_EQ(FolderExists(QStringLiteral("C:\\Real\\Folder")), True);
    // Case, a trailing separator and a trailing CR LF make no difference, and a bare drive letter,
    // with or without its backslash, counts as a folder.
    EXPECT_EQ(FolderExists(QStringLiteral("C:\\REAL\\folder\\")), True);
    EXPECT_EQ(FolderExists(QStringLiteral("C:\\Real\\Folder\r\n")), True);
    EXPECT_EQ(FolderExists(QStringLiteral("C:\\")), True);
    EXPECT_EQ(FolderExists(QStringLiteral("C:")), True);
    EXPECT_EQ(FolderExists(QStringLiteral("C:\\Missing")), False);
    EXPECT_EQ(FolderExists(QStringLiteral("C:\\file.txt")), False);
    // A path without a drive, a network share, empty text and an unmapped drive all give False.
    EXPECT_EQ(FolderExists(QStringLiteral("Real\\Folder")), False);
    EXPECT_EQ(FolderExists(QStringLiteral("\\\\server\\share")), False);
    EXPECT_EQ(FolderExists(QStringLiteral("")), False);
    EXPECT_EQ(FolderExists(QStringLiteral("Q:\\")), False);
    // Not created yet, yet answered without looking.
    ASSERT_FALSE(QFileInfo::exists(env.root() + QStringLiteral("/Vellumtroves")));
    EXPECT_EQ(FolderExists(shared().BaseDir), True);
    EXPECT_EQ(FolderExists(shared().DataDir), True);
    // Only the exact texts are answered without looking.
    EXPECT_EQ(FolderExists(shared().DataDir.toLower()), False);
}

TEST_F(PathDiskTest, FileSizeTextInDecimalMegabytes)
{
    env.writeBytes(QStringLiteral("C:\\big.bin"), QByteArray(1500000, 'x'));
    env.writeBytes(QStringLiteral("C:\\small.bin"), QByteArray(51000, 'x'));
    env.writeBytes(QStringLiteral("C:\\empty.bin"), QByteArray());
    // The size is the byte count divided by 1,000,000, shown to three decimals: 1,500,000 bytes
    // give "1.500MB" and 51,000 bytes give "0.051MB".
    EXPECT_EQ(GetFileSizeText(QStringLiteral("C:\\big.bin")), QStringLiteral("1.500MB"));
    EXPECT_EQ(GetFileSizeText(QStringLiteral("C:\\small.bin")), QStringLiteral("0.051MB"));
    EXPECT_EQ(GetFileSizeText(QStringLiteral("C:\\empty.bin")), QStringLiteral("0.000MB"));
    // A missing file with an extension reads as 0.000MB. A path without a drive, or a name without
    // an extension, gives empty text.
    EXPECT_EQ(GetFileSizeText(QStringLiteral("C:\\x.jpg")), QStringLiteral("0.000MB"));
    EXPECT_EQ(GetFileSizeText(QStringLiteral("big.bin")), QString());
    EXPECT_EQ(GetFileSizeText(QStringLiteral("C:\\noextension")), QString());
}

TEST(WindowsDir, IsTheSharedFolder)
{
    test::TestEnvironment env;
    EXPECT_EQ(GetWindowsDir(), shared().WindowsDir);
}

} // namespace
