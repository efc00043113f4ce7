// Preset files as the style window saves them: one CP932 line of font name, font
// size, back colour and text colour, read back by the engine's preset loaders; typed
// names that would leave the data folder or replace the program's own files are
// refused, and a file that cannot be written is reported instead of beeped.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "apps/FormSetFontAndColor.h"
#include "apps/StyleKinds.h"
#include "core/CommandVocabulary.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "engine/StylePresets.h"
#include "platform/TextCodec.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

const QString kData = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\");
constexpr int kLongBeep = 21;

class StylePresetFilesTest : public ::testing::Test {
protected:
    StylePresetFilesTest() { SetCommandWords(QStringLiteral("EG")); }
    ~StylePresetFilesTest() override { forms().destroyAll(); }

    // The style window opened for a kind, its fields reset to the built-in values.
    FormSetFontAndColor& resetWindow(StyleKind kind)
    {
        FormSetFontAndColor& style = forms().get<FormSetFontAndColor>();
        style.prepareFor(kind);
        style.CommandReset_Click();
        env.beeper.beeps = 0;
        return style;
    }

    QByteArray saveAs(FormSetFontAndColor& style, const QString& name)
    {
        style.Combo1->setEditText(name);
        style.CommandSaveAs_Click();
        return env.readBytes(kData + name + QStringLiteral(".dat"));
    }

    test::TestEnvironment env;
};

struct PresetCase {
    const char* name;
    StyleKind kind;
    QByteArray line;
};

// The files right after a reset of each kind, byte for byte.
TEST_F(StylePresetFilesTest, SavedLinesAfterAResetMatchTheFormat)
{
    const PresetCase cases[] = {
        {"COMMENTSET1", StyleKind::Comment, "MS UI Gothic,9,&H00FF8080&,0\r\n"},
        {"TEXTSET2", StyleKind::Text, "MS UI Gothic,9,&H808040,&HC0C0C0\r\n"},
        // The text colour field keeps its one trailing blank.
        {"PICTBACKCOL3", StyleKind::PictBack, "Non,Non,&HC0C0C0,Non \r\n"},
        // The editor view has no slots, but a reached save writes its four values.
        {"MyEditor", StyleKind::EditText, "MS UI Gothic,9,&HF4C657,&H80000008\r\n"},
    };
    for (const PresetCase& c : cases) {
        FormSetFontAndColor& style = resetWindow(c.kind);
        EXPECT_EQ(saveAs(style, QString::fromLatin1(c.name)), c.line) << c.name;
        EXPECT_EQ(env.beeper.beeps, kLongBeep) << c.name;
    }
}

// Fields padded in the record are written trimmed, and trimmed in the record too;
// a second save under one name leaves only its own line.
TEST_F(StylePresetFilesTest, FieldsAreTrimmedAndASecondSaveReplacesTheFirst)
{
    SettingsRecord& r = DirecData();
    r.TextFontName = fixedText(QStringLiteral("IPAGothic"), kStyleFieldWidth);
    r.TextFontSize = QString(QStringLiteral("10.5")) + QString(11, QChar(0));
    r.TextBackColor = fixedText(QStringLiteral("12632256"), kStyleFieldWidth);
    r.TextForeColor = fixedText(QStringLiteral("&HFF&"), kStyleFieldWidth);
    FormSetFontAndColor& style = forms().get<FormSetFontAndColor>();
    style.prepareFor(StyleKind::Text);
    EXPECT_EQ(saveAs(style, QStringLiteral("TEXTSET1")), QByteArray("IPAGothic,10.5,12632256,&HFF&\r\n"));
    EXPECT_EQ(r.TextFontSize, fixedText(QStringLiteral("10.5"), kStyleFieldWidth));

    r.TextFontName = fixedText(QStringLiteral("Other"), kStyleFieldWidth);
    EXPECT_EQ(saveAs(style, QStringLiteral("TEXTSET1")), QByteArray("Other,10.5,12632256,&HFF&\r\n"));
}

// With no matching kind (the comment word of the other vocabulary) the line is
// three commas.
TEST_F(StylePresetFilesTest, NoMatchingKindWritesThreeCommas)
{
    SettingsRecord record;
    EXPECT_EQ(presetLine(record, StyleKind::None), QStringLiteral(",,,\r\n"));
    setPresetKind(QStringLiteral("NOSUCHKIND"));
    EXPECT_EQ(styleKindOf(presetKind()), StyleKind::None);
}

// An alias slot name is written in CP932 and found by the loader with its
// upper-cased name; the loader reads back what was written.
TEST_F(StylePresetFilesTest, AliasNamedPresetIsWrittenInCp932AndLoadsBack)
{
    FormSetFontAndColor& style = resetWindow(StyleKind::Comment);
    const QString alias = QStringLiteral("コメントセット2");
    saveAs(style, alias);
    const QString host = env.host(kData + alias + QStringLiteral(".dat"));
    ASSERT_TRUE(QFile::exists(host));
    EXPECT_TRUE(QFileInfo(host).fileName().toUtf8() == (alias + QStringLiteral(".dat")).toUtf8());

    const std::optional<QStringList> fields = readPresetFields(alias + QStringLiteral(".dat"));
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(*fields, (QStringList{QStringLiteral("MS UI Gothic"), QStringLiteral("9"),
                                    QStringLiteral("&H00FF8080&"), QStringLiteral("0")}));
}

struct NameCase {
    const char* name;
    bool accepted;
};

TEST_F(StylePresetFilesTest, OnlyPlainNamesThatAreNotTheProgramsOwnFilesAreAccepted)
{
    const NameCase cases[] = {
        {"COMMENTSET1", true},
        {"my style", true},
        {"  TEXTSET3  ", true},
        {"", false},
        {"   ", false},
        {"..\\DirecData", false},
        {"..", false},
        {"sub\\name", false},
        {"a/b", false},
        {"C:name", false},
        {"ExtType", false},
        {"exttype", false},
        {"OtherExtType", false},
        {"AccessPass", false},
        {"AccessLockDir", false},
        {"PictureSizeAllowVal", false},
        {"StartFromWhere", false},
        {"Temp", false},
        {"TempList0", false},
        {"DelTempF", false},
        {"TempList", true},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(!presetNameProblem(QString::fromLatin1(c.name)).has_value(), c.accepted) << c.name;
}

// A refused name writes nothing, anywhere, and says why instead of beeping.
TEST_F(StylePresetFilesTest, RefusedNamesWriteNothingAndSayWhy)
{
    env.writeBytes(kData + QStringLiteral("ExtType.dat"), "PNG,PIC\r\n");
    FormSetFontAndColor& style = resetWindow(StyleKind::Comment);
    for (const char* name : {"ExtType", "..\\..\\Escaped", "C:Escaped", ""}) {
        env.messages.shown.clear();
        saveAs(style, QString::fromLatin1(name));
        EXPECT_EQ(env.messages.shown.size(), 1) << name;
        EXPECT_EQ(env.beeper.beeps, 0) << name;
    }
    EXPECT_EQ(env.readBytes(kData + QStringLiteral("ExtType.dat")), QByteArray("PNG,PIC\r\n"));
    EXPECT_FALSE(env.exists(QStringLiteral("C:\\Escaped.dat")));
    EXPECT_FALSE(env.exists(QStringLiteral("C:\\Vellumtroves\\Escaped.dat")));
    EXPECT_FALSE(env.exists(kData + QStringLiteral(".dat")));
}

// A preset that cannot be written (a folder stands in its place) is reported, not
// beeped as saved, and what stood there is untouched.
TEST_F(StylePresetFilesTest, AFailedWriteIsReportedAndNotBeeped)
{
    ASSERT_TRUE(QDir().mkpath(env.host(kData + QStringLiteral("COMMENTSET1.dat"))));
    FormSetFontAndColor& style = resetWindow(StyleKind::Comment);
    saveAs(style, QStringLiteral("COMMENTSET1"));
    EXPECT_EQ(env.beeper.beeps, 0);
    ASSERT_EQ(env.messages.shown.size(), 1);
    EXPECT_TRUE(env.messages.shown.first().contains(QStringLiteral("COMMENTSET1")));
    EXPECT_TRUE(QFileInfo(env.host(kData + QStringLiteral("COMMENTSET1.dat"))).isDir());
}

} // namespace
} // namespace vt
