/*
 * Checks how style presets are read and applied. The first line of a preset file is split into
 * comma fields, and only plain names are looked up in the data folder. Loading a preset then
 * applies its usable fields to the comment window, the main window's picture box or its text box.
 * The two parameterised suites call the pure helpers row by row. The fixture writes real preset
 * files into a ShowingWorld's data folder, calls the load functions and reads the controls back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTextEdit>

#include "core/Shared.h"
#include "engine/StylePresets.h"
#include "mainwindow/FormComment.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"

namespace vt {
namespace {

using test::u8;

// ---- the preset line --------------------------------------------------------------

struct LineCase {
    // Row name, which is also used as the suffix of the instantiated test name.
    const char* name;
    const char* line;
    QStringList fields;
};

// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

// Spaces around a field are trimmed (" 9 " gives "9", "Non " gives "Non"), quoted fields keep
// their inner commas, and an empty line gives no fields rather than one empty field.
const LineCase kLineCases[] = {
    {"AsTheStyleWindowWritesIt", "MS UI Gothic,12,&H00FF8080&,0", {"MS UI Gothic", "12", "&H00FF8080&", "0"}},
    {"PictureBackground", "Non,Non,12632256,Non ", {"Non", "Non", "12632256", "Non"}},
    {"QuotedFieldsKeepTheirCommas", "\"Font, Bold\", 9 ,\"&HFF\",  0", {"Font, Bold", "9", "&HFF", "0"}},
    {"OnlyTwoFields", "Serif,14", {"Serif", "14"}},
    {"EmptyLine", "", {}},
};

class PresetLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PresetLineTest, SplitsTheFirstLineIntoFields)
{
    EXPECT_EQ(presetLineFields(QString::fromUtf8(GetParam().line)), GetParam().fields);
}

// The lambda names each instance after its row, so row names must be unique and usable as gtest
// name parts.
INSTANTIATE_TEST_SUITE_P(Rows, PresetLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    const char* preset;
    bool plain;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

// A name is plain only if it is non-empty and has no slash, backslash or drive colon; non-ASCII
// names pass, as the alias row shows.
const NameCase kNameCases[] = {
    {"NumberedPreset", "COMMENTSET1.DAT", true},
    {"AliasPreset", "コメントセット1.DAT", true},
    {"UpOneFolder", "..\\DIRECDATA.RAN", false},
    {"Slash", "A/B.DAT", false},
    {"Backslash", "SUB\\B.DAT", false},
    {"Drive", "C:X.DAT", false},
    {"Empty", "", false},
};

class PresetNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PresetNameTest, OnlyPlainNamesBecomeFiles)
{
    EXPECT_EQ(isPlainPresetName(QString::fromUtf8(GetParam().preset)), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Rows, PresetNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- loading presets onto the windows ---------------------------------------------------

class StylePresetsTest : public ::testing::Test {
protected:
    // A preset file of the data folder, under the name as given (any case).
    void putPreset(const char* fileName, const char* line) const
    {
        // Writes the line with a CRLF ending through the file text codec, at DataDir under exactly
        // the case given, so tests can show that lookup ignores case.
        world.env.writeBytes(shared().DataDir + u'\\' + u8(fileName), textcodec::encodeFile(u8(line) + u8("\r\n")));
    }

    test::ShowingWorld world;
    FormMain& main = *world.main;
};

TEST_F(StylePresetsTest, CommentPresetFoundWhateverTheCaseOfItsFileName)
{
    putPreset("commentSet1.dat", "MS UI Gothic,12,&H00FF8080&,0");
    // The name is trimmed and matched without regard to case, and the upper-cased name is returned
    // rather than the name on disk, commentSet1.dat.
    EXPECT_EQ(loadCommentPreset(u8("  commentset1.dat ")), u8("COMMENTSET1.DAT"));

    // Loading the preset loads the comment window but must not show it.
    FormComment* comment = forms().ifLoaded<FormComment>();
    ASSERT_NE(comment, nullptr);
    EXPECT_FALSE(comment->isVisible());
    EXPECT_EQ(comment->Label1->font().family(), u8("MS UI Gothic"));
    EXPECT_DOUBLE_EQ(comment->Label1->font().pointSizeF(), 12);
    // The third field &H00FF8080& becomes the window's back colour 0xFF8080, and the fourth field
    // 0 becomes the label's fore colour.
    EXPECT_EQ(backColor(comment), 0xFF8080u);
    EXPECT_EQ(foreColor(comment->Label1), 0u);
}

TEST_F(StylePresetsTest, PictureBackgroundUsesOnlyTheThirdField)
{
    // The Non fields and the trailing space are ignored; only the third field, 12632256, is
    // applied, which the test expects as 0xC0C0C0.
    putPreset("PICTBACKCOL2.DAT", "Non,Non,12632256,Non ");
    setBackColor(ui(main).Picture1, 0x123456);
    loadPictureBackPreset(u8("PICTBACKCOL2.DAT"));
    EXPECT_EQ(backColor(ui(main).Picture1), 0xC0C0C0u);
}

TEST_F(StylePresetsTest, TextPresetAppliesEachUsableFieldOnItsOwn)
{
    setBackColor(ui(main).Text1, 0x111111);
    setForeColor(ui(main).Text1, 0x222222);
    ui(main).Text1->setFont(QFont(u8("Monospace"), 10));

    // abc is not a size and zzz is not a colour, so the size stays 10 and the back colour stays
    // 0x111111, while the name and fore colour change.
    putPreset("TEXTSET1.DAT", "Serif,abc,zzz,&H0000FF");
    loadTextPreset(u8("TEXTSET1.DAT"));
    EXPECT_EQ(ui(main).Text1->font().family(), u8("Serif"));
    EXPECT_DOUBLE_EQ(ui(main).Text1->font().pointSizeF(), 10);
    EXPECT_EQ(backColor(ui(main).Text1), 0x111111u);
    EXPECT_EQ(foreColor(ui(main).Text1), 0x0000FFu);

    // Two fields: font name and size, both colours stay.
    putPreset("TEXTSET2.DAT", "Sans,14");
    loadTextPreset(u8("TEXTSET2.DAT"));
    EXPECT_EQ(ui(main).Text1->font().family(), u8("Sans"));
    EXPECT_DOUBLE_EQ(ui(main).Text1->font().pointSizeF(), 14);
    EXPECT_EQ(backColor(ui(main).Text1), 0x111111u);
    EXPECT_EQ(foreColor(ui(main).Text1), 0x0000FFu);
}

TEST_F(StylePresetsTest, MissingPresetChangesNothingAndMakesTheDataFolder)
{
    setBackColor(ui(main).Picture1, 0x123456);
    // The preset is absent; loading must not show a message or change the colour, yet the data
    // folder exists afterwards.
    ASSERT_FALSE(world.env.exists(shared().DataDir + u8("\\PICTBACKCOL1.DAT")));
    loadCommentPreset(u8("COMMENTSET2.DAT"));
    loadPictureBackPreset(u8("PICTBACKCOL1.DAT"));
    // A missing comment preset leaves the comment window unloaded.
    EXPECT_EQ(forms().ifLoaded<FormComment>(), nullptr);
    EXPECT_EQ(backColor(ui(main).Picture1), 0x123456u);
    EXPECT_TRUE(world.env.messages.shown.isEmpty());
    EXPECT_TRUE(world.env.exists(shared().DataDir));
}

TEST_F(StylePresetsTest, NameThatLeavesTheDataFolderIsNotRead)
{
    world.env.writeBytes(shared().BaseDir + u8("\\OUTSIDE.DAT"), "Non,Non,255,Non\r\n");
    setBackColor(ui(main).Picture1, 0x123456);
    loadPictureBackPreset(u8("..\\OUTSIDE.DAT"));
    EXPECT_EQ(backColor(ui(main).Picture1), 0x123456u);
}

} // namespace
} // namespace vt
