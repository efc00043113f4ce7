/*
 * Tests the rotating store of recent pictures and the helpers around it: entry paths in the data
 * folder, rotation and emptying, the store size read from a text, blank-picture sizes, picture
 * formats by extension, save-name proposals, file filters and stored window positions. Each store
 * test builds a fresh TestEnvironment and pushes pictures by calling rotateStore and then writing
 * entry 0. It then reads the entries back by content, so their order and any dropped pictures are
 * visible. The parameterized suites pair an input text with the exact value the helper must
 * return, including out-of-range and malformed inputs.
 */
#include <gtest/gtest.h>

#include "core/PictureStore.h"
#include "platform/Services.h"
#include "core/Shared.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// The store's files by content: entry k holds the text of the picture pushed.
QStringList storeContents(test::TestEnvironment& env, int upTo)
{
    // Reads entries 0 to upTo inclusive, so upTo 3 gives four strings. A missing file shows as
    // "-", so gaps keep their place.
    QStringList contents;
    for (int k = 0; k <= upTo; ++k) {
        const QString path = storeEntryPath(k);
        contents << (env.exists(path) ? QString::fromLatin1(env.readBytes(path)) : QStringLiteral("-"));
    }
    return contents;
}

// Mimics a new picture. rotateStore(lastIndex) shifts the entries up so entry 0 is free, then the
// picture is written as entry 0. Writing first would let the rotation move the new picture to
// entry 1.
void push(test::TestEnvironment& env, int lastIndex, const char* picture)
{
    rotateStore(lastIndex);
    env.writeBytes(storeEntryPath(0), picture);
}

TEST(PictureStore, EntriesAreNamedLastPicAndTheirNumberInTheDataFolder)
{
    test::TestEnvironment env;
    EXPECT_EQ(storeEntryPath(0), shared().DataDir + QStringLiteral("\\LastPic0.png"));
    EXPECT_EQ(storeEntryPath(12), shared().DataDir + QStringLiteral("\\LastPic12.png"));
}

// With lastIndex 2 the store holds entries 0 to 2. After a, b and c it reads c, b, a. The fourth
// push drops a instead of moving it to entry 3, which stays "-".
TEST(PictureStore, PushesKeepTheNewestFirstAndDropTheOldestBeyondTheSize)
{
    test::TestEnvironment env;
    push(env, 2, "a");
    EXPECT_EQ(storeContents(env, 3), (QStringList{"a", "-", "-", "-"}));
    push(env, 2, "b");
    push(env, 2, "c");
    EXPECT_EQ(storeContents(env, 3), (QStringList{"c", "b", "a", "-"}));
    push(env, 2, "d");
    EXPECT_EQ(storeContents(env, 3), (QStringList{"d", "c", "b", "-"}));
}

// Both lastIndex 0 and lastIndex -1 mean nothing is shifted: the second push overwrites entry 0,
// and entry 1 never appears.
TEST(PictureStore, AStoreOfOneOrLessOnlyReplacesEntryZero)
{
    for (int last : {0, -1}) {
        test::TestEnvironment env;
        push(env, last, "a");
        push(env, last, "b");
        EXPECT_EQ(storeContents(env, 1), (QStringList{"b", "-"})) << last;
    }
}

// Four pushes at lastIndex 4 give d, c, b, a. The push at lastIndex 1 moves only d into entry 1,
// over c, and leaves b and a at 2 and 3. emptyStore(1) then removes entries 0 and 1 only.
TEST(PictureStore, ALoweredSizeLeavesTheEntriesAboveItAlone)
{
    test::TestEnvironment env;
    for (const char* p : {"a", "b", "c", "d"})
        push(env, 4, p);
    push(env, 1, "e");
    EXPECT_EQ(storeContents(env, 4), (QStringList{"e", "d", "b", "a", "-"}));
    emptyStore(1);
    EXPECT_EQ(storeContents(env, 4), (QStringList{"-", "-", "b", "a", "-"}));
}

struct SizeCase {
    const char* text;
    int lastIndex;
};

class StoreSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(StoreSizes, GiveTheLastIndexWithinTheScrollBarsRange)
{
    // storeLastIndex takes the leading integer, subtracts one and never goes above 32767. "3
    // pictures" gives 2 and "2.5" gives 1. Text without a leading number, or a value of 0 or less,
    // gives -1. 32768 and anything larger give 32767.
    EXPECT_EQ(storeLastIndex(QString::fromLatin1(GetParam().text)), GetParam().lastIndex);
}

INSTANTIATE_TEST_SUITE_P(Texts, StoreSizes,
                         ::testing::Values(SizeCase{"10", 9}, SizeCase{"1", 0}, SizeCase{"0", -1},
                                           SizeCase{"abc", -1}, SizeCase{"-5", -1}, SizeCase{"3 pictures", 2},
                                           SizeCase{"2.5", 1}, SizeCase{"1000000000", 32767}, SizeCase{"32768", 32767},
                                           SizeCase{"99999999999", 32767}));

struct BlankCase {
    const char* width;
    const char* height;
    QSize size;
};

class BlankSizes : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankSizes, StayWithinOneToTenThousandPixels)
{
    const BlankCase& c = GetParam();
    EXPECT_EQ(blankPictureSize(QString::fromLatin1(c.width), QString::fromLatin1(c.height)), c.size);
}

// Each side is read as a leading integer and held to 1..10000. "abc", 0 and -20 become 1, "12.5"
// becomes 12, and 32767 or 1000000000 become 10000.
INSTANTIATE_TEST_SUITE_P(Texts, BlankSizes,
                         ::testing::Values(BlankCase{"400", "300", {400, 300}}, BlankCase{"32767", "32767", {10000, 10000}},
                                           BlankCase{"0", "-20", {1, 1}}, BlankCase{"abc", "12.5", {1, 12}},
                                           BlankCase{"1000000000", "640", {10000, 640}}));

struct FormatCase {
    const char* path;
    std::optional<PictureFormat> format;
};

class PathFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PathFormats, FollowTheFinalExtensionOnly)
{
    // Only the extension after the last "." of the file name counts, in any case. A ".png" on a
    // folder, a further extension, ".jpeg", an extension with no name before it, no extension and
    // the empty path all give no format.
    EXPECT_EQ(pictureFormatOfPath(QString::fromLatin1(GetParam().path)), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathFormats,
    ::testing::Values(FormatCase{"C:\\p\\cat.jpg", PictureFormat::Jpg}, FormatCase{"C:\\p\\cat.PNG", PictureFormat::Png},
                      FormatCase{"C:\\p\\cat.Bmp", PictureFormat::Bmp},
                      FormatCase{"C:\\shots.png\\clip.avi", std::nullopt},
                      FormatCase{"C:\\p\\cat.bmp.txt", std::nullopt}, FormatCase{"C:\\p\\cat.jpeg", std::nullopt},
                      FormatCase{"C:\\p\\.png", std::nullopt}, FormatCase{"C:\\p\\cat", std::nullopt},
                      FormatCase{"", std::nullopt}));

struct ProposalCase {
    const char* entry;
    PictureFormat format;
    const char* proposal;
};

class SaveProposals : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(SaveProposals, NameTheEntrysFileWithTheFormatsSuffix)
{
    const ProposalCase& c = GetParam();
    EXPECT_EQ(proposedSaveName(QString::fromLatin1(c.entry), c.format), QString::fromLatin1(c.proposal));
}

// A recognized picture extension is replaced by the target format's suffix. Any other entry gives
// only that format's wildcard, such as "*.bmp", even when a folder name holds ".png".
INSTANTIATE_TEST_SUITE_P(
    Entries, SaveProposals,
    ::testing::Values(ProposalCase{"C:\\p\\cat.jpg", PictureFormat::Bmp, "C:\\p\\cat_mod.BMP"},
                      ProposalCase{"C:\\p\\cat.jpg", PictureFormat::Png, "C:\\p\\cat_mod.png"},
                      ProposalCase{"C:\\p\\cat.PNG", PictureFormat::Jpg, "C:\\p\\cat_mod.jpg"},
                      // A "." in a folder or in the name stays: only the extension goes.
                      ProposalCase{"C:\\p.d\\cat.jpg", PictureFormat::Bmp, "C:\\p.d\\cat_mod.BMP"},
                      ProposalCase{"C:\\p\\cat.tar.bmp", PictureFormat::Png, "C:\\p\\cat.tar_mod.png"},
                      ProposalCase{"C:\\p\\song.mp3", PictureFormat::Bmp, "*.bmp"},
                      ProposalCase{"C:\\shots.png\\clip.avi", PictureFormat::Png, "*.png"},
                      ProposalCase{"C:\\p\\notes.txt", PictureFormat::Jpg, "*.jpg"}));

TEST(PictureStore, FormatsCarryTheirSuffixesAndFilters)
{
    // The BMP suffix is upper case and the others are lower case; the proposals above carry these
    // texts exactly, as in cat_mod.BMP.
    EXPECT_EQ(pictureFormatInfo(PictureFormat::Bmp).suffix, QStringLiteral("_mod.BMP"));
    EXPECT_EQ(pictureFormatInfo(PictureFormat::Png).suffix, QStringLiteral("_mod.png"));
    EXPECT_EQ(pictureFormatInfo(PictureFormat::Jpg).suffix, QStringLiteral("_mod.jpg"));
    // Each filter entry is offered once: "(*.bmp)", not "(*.bmp) (*.bmp)".
    EXPECT_EQ(qtFileFilter(pictureFormatInfo(PictureFormat::Bmp).filter), QStringLiteral("(*.bmp);;(*.*) (*)"));
    EXPECT_EQ(qtFileFilter(pictureFormatInfo(PictureFormat::Png).filter), QStringLiteral("(*.png);;(*.*) (*)"));
    EXPECT_EQ(qtFileFilter(pictureFormatInfo(PictureFormat::Jpg).filter), QStringLiteral("(*.jpg);;(*.*) (*)"));
}

struct PositionCase {
    int stored;
    int placed;
};

class WindowPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(WindowPositions, StayOnTheScreen)
{
    // With a screen extent of 10000, the stored values 0, 4000 and 8000 are kept, while 8001 and
    // -15 are placed at 0.
    EXPECT_EQ(storedWindowPosition(GetParam().stored, 10000), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(Values, WindowPositions,
                         ::testing::Values(PositionCase{0, 0}, PositionCase{4000, 4000}, PositionCase{8000, 8000},
                                           PositionCase{8001, 0}, PositionCase{-15, 0}));

} // namespace

namespace {

// Entry names match in any case: LASTPIC0.PNG and lastpic1.png rotate to entries 1 and 2.
// LastPic01.png has a leading zero in its number, so it is no entry and stays untouched.
TEST(PictureStore, EntriesAreFoundWhateverTheCaseOfTheirNames)
{
    test::TestEnvironment env;
    env.writeBytes(shared().DataDir + QStringLiteral("\\LASTPIC0.PNG"), "a");
    env.writeBytes(shared().DataDir + QStringLiteral("\\lastpic1.png"), "b");
    env.writeBytes(shared().DataDir + QStringLiteral("\\LastPic01.png"), "not an entry");
    rotateStore(9);
    EXPECT_EQ(storeContents(env, 2), (QStringList{"-", "a", "b"}));
    EXPECT_EQ(env.readBytes(shared().DataDir + QStringLiteral("\\LastPic01.png")), QByteArray("not an entry"));
}

} // namespace
