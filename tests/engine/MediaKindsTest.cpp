/*
 * Tests how a file's media kind comes from its path: CheckExtHat returns a short code string,
 * classifyMainFile and classifyCompanionFile return KindFlags, and CheckMediaKind and
 * CheckWithMediaKind read paths from the shared list model. The extension cases run with an empty
 * extension table, and the path-shape cases run with the parsed default table. RiffContentTest
 * writes real bytes through the test environment so the RIFF header check on DAT files can be
 * seen. setFlags turns KindFlags into a compact name string, and tableOf builds small tables row
 * by row. One test sets the shared ExtType table and resets it to empty at its end.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/ListModel.h"
#include "core/ExtTypeTable.h"
#include "core/Shared.h"
#include "engine/MediaKinds.h"
#include "platform/TextCodec.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// The flags that are set, by name without "Kind"; "" for a picture.
QString setFlags(const KindFlags& f)
{
    QStringList names;
    // The array order fixes the order of names in the result, so XV3 gives "Internet+Xv3" because
    // Internet comes first.
    const std::pair<const char*, std::int16_t> all[] = {
        {"Wrl", f.KindWrl},       {"Nff", f.KindNff},         {"Anime", f.KindAnime},
        {"Wave", f.KindWave},     {"Midi", f.KindMidi},       {"Text", f.KindText},
        {"CdMusic", f.KindCdMusic}, {"Internet", f.KindInternet}, {"Xv3", f.KindXv3},
        {"Co", f.KindCo},         {"Exe", f.KindExe}};
    for (const auto& [name, value] : all) {
        // Only the value True counts, so a flag holding 1 is left out, matching
        // KindFlags::isPicture, where only -1 is true.
        if (value == True)
            names << QString::fromLatin1(name);
    }
    // With no flag set, the empty list joins to "", which is how the cases write a picture.
    return names.join(u'+');
}

// Rows are stored from index 0 in the given order, and duplicates stay as separate rows; the order
// matters because only the first matching row is consulted.
ExtTypeTable tableOf(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    ExtTypeTable table;
    int i = 0;
    for (const auto& [ext, type] : rows)
        table[i++] = {QString::fromLatin1(ext), QString::fromLatin1(type)};
    return table;
}

// Expected results of the three procedures for one extension, with the empty string meaning a
// picture.
struct KindCase {
    const char* extension;
    const char* code;      // CheckExtHat
    const char* main;      // flags of a main file
    const char* companion; // flags of a companion file
};

// Every extension that one of the three procedures names, with an empty extension
// table, so that "table" cases come out as pictures.
const KindCase kKindCases[] = {
    {"JPG", "PIC", "", ""},       {"BMP", "PIC", "", ""},        {"TIF", "PIC", "", ""},
    {"ICO", "PIC", "", ""},       {"PNG", "PIC", "", ""},        {"MPG", "AVI", "Anime", "Anime"},
    {"AVI", "AVI", "Anime", "Anime"}, {"MPEG", "AVI", "Anime", "Anime"}, {"ASF", "AVI", "Anime", "Anime"},
    {"ASX", "AVI", "", ""},       {"WMA", "AVI", "Anime", ""},   {"WMV", "AVI", "Anime", ""},
    {"MOV", "IE", "Internet", "Internet"}, {"SWF", "IE", "Internet", "Internet"},
    {"QT", "IE", "", ""},         {"PDF", "IE", "", ""},         {"ASP", "IE", "", ""},
    {"SND", "SND", "Wave", "Wave"}, {"WAV", "SND", "Wave", "Wave"},
    {"MID", "MIDI", "Midi", "Midi"}, {"MP3", "MIDI", "Midi", "Midi"},
    {"MIDI", "MIDI", "", ""},     {"AIF", "MIDI", "", ""},       {"AIFF", "MIDI", "", ""},
    {"RMI", "NON", "Midi", "Midi"}, {"TXT", "TXT", "Text", "Text"}, {"dat", "TXT", "Text", "Text"},
    {"CDA", "CDM", "CdMusic", "CdMusic"},
    {"HTM", "IE", "Internet", "Internet"}, {"HTML", "IE", "Internet", "Internet"},
    {"GIF", "IE", "Internet", "Internet"},
    {"XV3", "IE", "Internet+Xv3", "Internet+Xv3"}, {"CO", "IE", "Internet+Co", "Internet+Co"},
    {"EXE", "EXE", "Exe", "Exe"}, {"BAT", "EXE", "", ""},      {"HLP", "EXE", "", ""},
    {"CHM", "EXE", "", ""},       {"WRL", "WRL", "Wrl", "Wrl"},  {"NFF", "NFF", "Nff", "Nff"},
    {"SSF", "NFF", "Nff", "Nff"}, {"XYZ", "NON", "", ""},        {"Jpg", "PIC", "", ""},
    {"mid", "MIDI", "Midi", "Midi"},
};

class MediaKindTable : public ::testing::TestWithParam<KindCase> {
protected:
    test::TestEnvironment env;
};

TEST_P(MediaKindTable, EachProcedureAnswersByItsOwnLists)
{
    const KindCase c = GetParam();
    // Every path has a drive colon and a dot, so only the extension decides; the path cases show
    // that a missing colon or dot yields no code.
    const QString path = QStringLiteral("C:\\media\\file.") + QString::fromLatin1(c.extension);
    const ExtTypeTable empty;
    // False is passed as RiffVideo, so DAT and TXT stay TXT here.
    EXPECT_EQ(CheckExtHat(path, False, empty), QString::fromLatin1(c.code));
    EXPECT_EQ(setFlags(classifyMainFile(path, empty).flags), QString::fromLatin1(c.main));
    EXPECT_EQ(setFlags(classifyCompanionFile(path, empty).flags), QString::fromLatin1(c.companion));
}

INSTANTIATE_TEST_SUITE_P(Extensions, MediaKindTable, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) {
                             // Appending the index keeps the generated test names unique even if
                             // an extension appears twice in the table.
                             return std::string(info.param.extension) + "_" + std::to_string(info.index);
                         });

struct PathCase {
    const char* name;
    const char* path;
    // Passed to CheckExtHat as its RiffVideo argument.
    std::int16_t riffVideo;
    const char* code;
    const char* main;
};

// Paths whose shape matters, with the default extension table (TXT and DAT typed TEXT).
const PathCase kPathCases[] = {
    {"NoColonHasNoCode", "b.jpg", False, "", ""},
    {"NoDotHasNoCode", "C:\\a\\readme", False, "", ""},
    {"DotInFolderNameOnly", "C:\\a.b\\c", False, "NON", ""},
    {"TrailingBlankTrimmedForCodeOnly", "C:\\a\\b.wav ", False, "SND", ""},
    {"LeadingBlankOfExtension", "C:\\a\\b. mid", False, "MIDI", ""},
    {"DatIsTextEvenWhileRiff", "C:\\x\\clip.DAT", True, "TXT", "Text"},
    {"LowerDatByTableWhileRiff", "C:\\x\\clip.dat", True, "TXT", "Text"},
    {"LstHasNoMeaning", "C:\\x\\l.lst", False, "NON", ""},
};

class MediaKindPaths : public ::testing::TestWithParam<PathCase> {
protected:
    test::TestEnvironment env;
};

TEST_P(MediaKindPaths, PathShapes)
{
    const PathCase c = GetParam();
    ExtTypeTable table;
    // Parsing the default text gives a table where TXT and DAT are typed TEXT, which keeps DAT as
    // text even when RiffVideo is True.
    readExtTypeLines(splitLines(defaultExtTypeText()), table);
    const QString path = QString::fromLatin1(c.path);
    EXPECT_EQ(CheckExtHat(path, c.riffVideo, table), QString::fromLatin1(c.code));
    EXPECT_EQ(setFlags(classifyMainFile(path, table).flags), QString::fromLatin1(c.main));
}

INSTANTIATE_TEST_SUITE_P(Paths, MediaKindPaths, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MediaKindCode, RiffVideoTurnsTextIntoVideoUnlessTheTableSaysText)
{
    const ExtTypeTable empty;
    // With no TEXT row in the table, RiffVideo True turns both DAT and TXT into AVI.
    EXPECT_EQ(CheckExtHat(QStringLiteral("C:\\x\\clip.DAT"), True, empty), QStringLiteral("AVI"));
    EXPECT_EQ(CheckExtHat(QStringLiteral("C:\\x\\clip.TXT"), True, empty), QStringLiteral("AVI"));
    // Any other value than -1 is false.
    EXPECT_EQ(CheckExtHat(QStringLiteral("C:\\x\\clip.DAT"), 1, empty), QStringLiteral("TXT"));
}

TEST(MediaKindCode, TableRowTypedTextWinsInTheCodeButOnlyOutsideTheListsInTheFlags)
{
    // The WAV type has blanks and lower case and still counts as text. LOG has two rows, and only
    // the first one, typed TEXT, is used.
    const ExtTypeTable table = tableOf({{"JPG", "TEXT"}, {"WAV", " text "}, {"LOG", "TEXT"}, {"LOG", ""}});
    EXPECT_EQ(CheckExtHat(QStringLiteral("C:\\a\\b.jpg"), False, table), QStringLiteral("TXT"));
    EXPECT_EQ(setFlags(classifyMainFile(QStringLiteral("C:\\a\\b.jpg"), table).flags), QStringLiteral("Text"));
    EXPECT_EQ(CheckExtHat(QStringLiteral("C:\\a\\b.wav"), False, table), QStringLiteral("TXT"));
    // WAV is named in the flag lists, so its flags stay Wave even though its code became TXT.
    EXPECT_EQ(setFlags(classifyMainFile(QStringLiteral("C:\\a\\b.wav"), table).flags), QStringLiteral("Wave"));
    EXPECT_EQ(setFlags(classifyCompanionFile(QStringLiteral("C:\\a\\b.log"), table).flags), QStringLiteral("Text"));

    // Only the first matching row is looked at.
    const ExtTypeTable firstNotText = tableOf({{"LOG", "PIC"}, {"LOG", "TEXT"}});
    // The first LOG row is typed PIC, so the result is NON and the later TEXT row is never
    // reached.
    EXPECT_EQ(CheckExtHat(QStringLiteral("C:\\a\\b.log"), False, firstNotText), QStringLiteral("NON"));
    EXPECT_EQ(setFlags(classifyMainFile(QStringLiteral("C:\\a\\b.log"), firstNotText).flags), QString());
}

class RiffContentTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    ExtTypeTable table;

    // Each test starts from the parsed default table, in which DAT is text.
    void SetUp() override { readExtTypeLines(splitLines(defaultExtTypeText()), table); }
};

TEST_F(RiffContentTest, CapitalDatBeginningWithRiffIsVideo)
{
    // The explicit length is needed because the literal contains zero bytes, and QByteArray would
    // otherwise stop at the first one.
    env.writeBytes(QStringLiteral("C:\\x\\clip.DAT"), QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    env.writeBytes(QStringLiteral("C:\\x\\low.dat"), QByteArray("RIFF\x24\x00\x00\x00", 8));
    env.writeBytes(QStringLiteral("C:\\x\\plain.DAT"), "riff is a word\r\n");
    // The bytes before the line break are only "RIF", so they can never match RIFF.
    env.writeBytes(QStringLiteral("C:\\x\\short.DAT"), "RIF\r\nF");
    env.writeBytes(QStringLiteral("C:\\x\\text.DAT"), "hello\r\n");

    const MediaKind clip = classifyMainFile(QStringLiteral("C:\\x\\clip.DAT"), table);
    EXPECT_EQ(setFlags(clip.flags), QStringLiteral("Anime"));
    // The RIFF header turns a Text result into Anime and reports riffVideo alongside the flags.
    EXPECT_TRUE(clip.riffVideo);

    // Small or mixed letters are not looked into.
    const MediaKind low = classifyMainFile(QStringLiteral("C:\\x\\low.dat"), table);
    EXPECT_EQ(setFlags(low.flags), QStringLiteral("Text"));
    EXPECT_FALSE(low.riffVideo);

    // The first four characters are compared in upper case.
    EXPECT_TRUE(classifyMainFile(QStringLiteral("C:\\x\\plain.DAT"), table).riffVideo);
    EXPECT_FALSE(classifyMainFile(QStringLiteral("C:\\x\\short.DAT"), table).riffVideo);
    EXPECT_FALSE(classifyMainFile(QStringLiteral("C:\\x\\text.DAT"), table).riffVideo);

    // A file that cannot be read stays text.
    const MediaKind missing = classifyMainFile(QStringLiteral("C:\\x\\missing.DAT"), table);
    EXPECT_EQ(setFlags(missing.flags), QStringLiteral("Text"));
    EXPECT_FALSE(missing.riffVideo);
}

TEST_F(RiffContentTest, MainFileClearsRiffVideoAndCompanionOnlySetsIt)
{
    env.writeBytes(QStringLiteral("C:\\x\\clip.DAT"), QByteArray("RIFF\x24\x00\x00\x00", 8));
    // Sets the shared table that the list-driven procedures read; it is reset at the end so later
    // tests see an empty table.
    ExtType() = table;
    // Row 0 stays an empty entry. Each row holds a main path and a companion path, and rows 1 and
    // 2 are the ones used.
    listModel().FileData.assign(3, ListEntry{});
    listModel().FileData[1] = {QStringLiteral("C:\\x\\clip.DAT"), QStringLiteral("C:\\x\\voice.wma")};
    listModel().FileData[2] = {QStringLiteral("C:\\x\\a.jpg"), QStringLiteral("C:\\x\\clip.DAT")};
    // The count is 3 - 1 = 2, so valid current indexes are 1 and 2.
    listModel().setItemCount(static_cast<std::int32_t>(listModel().FileData.size()) - 1);

    KindFlags flags;
    std::int16_t riff = False;
    listModel().setCurrentIndex(1);
    // flags and riff are out-parameters, filled from the main path of the current row.
    CheckMediaKind(flags, riff);
    EXPECT_EQ(setFlags(flags), QStringLiteral("Anime"));
    EXPECT_EQ(riff, True);
    // A WMA companion sets no flag and leaves RiffVideo as the main file left it.
    CheckWithMediaKind(flags, riff);
    EXPECT_EQ(setFlags(flags), QString());
    EXPECT_EQ(riff, True);

    listModel().setCurrentIndex(2);
    // The main file a.jpg clears riff back to False, even though it was True before.
    CheckMediaKind(flags, riff);
    EXPECT_EQ(setFlags(flags), QString());
    EXPECT_EQ(riff, False);
    CheckWithMediaKind(flags, riff);
    // The companion clip.DAT has a RIFF header, so it sets Anime and raises riff to True.
    EXPECT_EQ(setFlags(flags), QStringLiteral("Anime"));
    EXPECT_EQ(riff, True);

    // A row out of the table clears the flags and reports nothing.
    listModel().setCurrentIndex(7);
    CheckMediaKind(flags, riff);
    EXPECT_TRUE(flags.isPicture());
    EXPECT_EQ(riff, False);
    ExtType() = ExtTypeTable{};
}

TEST(KindFlagsTest, PictureWhenNoMediumFlagIsSet)
{
    KindFlags f;
    EXPECT_TRUE(f.isPicture());
    // Xv3 and Co do not count as a medium when isPicture decides.
    f.KindXv3 = True; // never alone, and not a medium of its own
    f.KindCo = True;
    EXPECT_TRUE(f.isPicture());
    f.KindCdMusic = 1; // only -1 is true
    EXPECT_TRUE(f.isPicture());
    f.KindCdMusic = True;
    EXPECT_FALSE(f.isPicture());
    f.clear();
    // clear returns every flag to the default-constructed state.
    EXPECT_EQ(f, KindFlags{});
}

} // namespace
