/*
 * Tests how the command vocabulary is written, parsed and loaded. PutCommandToArray writes the
 * default alias file only when none exists and then loads aliases from it, WriteDefaultCommandList
 * replaces the file, and EnsureDataFolder makes the data folder. parseAliasLine applies the rule
 * for a single line, and SetCommandWords fills the table read through CommandWord(). That table
 * takes aliases only for the exact language "JP" and otherwise holds the English words. Tests that
 * load aliases end with SetCommandWords("EG"), so the table holds the English words again for the
 * tests that follow.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/CommandVocabulary.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "platform/TextCodec.h"
#include "support/TestEnvironment.h"

using namespace vt;
using vt::test::fixture;
using vt::test::TestEnvironment;

namespace {

// The default aliases of slots 1 to 34, as the alias file defines them.
const QStringList kDefaultAliases = {
    QStringLiteral("サウンドストップ"),      QStringLiteral("最大スクリーン"),
    QStringLiteral("標準スクリーン"),        QStringLiteral("画像スクロール"),
    QStringLiteral("画像サイズ合ワセ"),      QStringLiteral("アニメ普通サイズ"),
    QStringLiteral("アニメフルサイズ"),      QStringLiteral("コメントセット1"),
    QStringLiteral("コメントセット2"),       QStringLiteral("コメントセット3"),
    QStringLiteral("コメントセット4"),       QStringLiteral("コメントセット5"),
    QStringLiteral("テキストセット1"),       QStringLiteral("テキストセット2"),
    QStringLiteral("テキストセット3"),       QStringLiteral("テキストセット4"),
    QStringLiteral("テキストセット5"),       QStringLiteral("画像背景色1"),
    QStringLiteral("画像背景色2"),           QStringLiteral("画像背景色3"),
    QStringLiteral("画像背景色4"),           QStringLiteral("画像背景色5"),
    QStringLiteral("ト"),                    QStringLiteral("デス"),
    QStringLiteral("オクレ"),                QStringLiteral("デス"),
    QStringLiteral("コメント"),              QStringLiteral("デス"),
    QStringLiteral("ファイルコメント"),      QStringLiteral("デス"),
    QStringLiteral("オプションコマンド"),    QStringLiteral("デス"),
    QStringLiteral("リスト自動スタート_ON"), QStringLiteral("リスト自動スタート_OFF"),
};

// Splits on LF and drops one trailing CR from each piece, so "a\r\nb\r\n" gives "a", "b" and a
// final empty element. Index 0 is the file's first line.
QList<QByteArray> crLfLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// Every slot from 1 to kCommandWordCount must hold its English word, which proves that no alias is
// left in the table.
void expectEnglishWords()
{
    for (int slot = 1; slot <= kCommandWordCount; ++slot)
        EXPECT_EQ(CommandWord()[slot], englishCommandWord(slot)) << "slot " << slot;
}

} // namespace

// --- The default alias file ------------------------------------------------------

TEST(CommandVocabulary, PutCommandToArrayWritesTheDefaultFileByteForByte)
{
    TestEnvironment env;
    // The data folder is absent beforehand, so PutCommandToArray has to create the folder as well
    // as the file.
    ASSERT_FALSE(env.exists(shared().DataDir));
    PutCommandToArray();

    const QByteArray written = env.readBytes(commandListPath());
    EXPECT_EQ(written, fixture(QStringLiteral("default-command-list.txt")));
    EXPECT_EQ(written.size(), 1181);
    EXPECT_EQ(written.count("\r\n"), 40);
    EXPECT_TRUE(written.endsWith("LISTAUTOSTARTOFF = \x83\x8a\x83\x58\x83\x67\x8e\xa9\x93\xae\x83\x58\x83\x5e\x81\x5b\x83\x67_OFF\r\n"));

    // The indices below are zero-based, so lines[3] is the file's fourth line.
    const QList<QByteArray> lines = crLfLines(written);
    // Line 1 opens with a full-width equals sign and an ideographic space (CP932).
    EXPECT_TRUE(lines[0].startsWith("\x81\x81\x81\x40"));
    // With no ASCII '=', this line defines nothing under the alias rule (see
    // FullWidthEqualsIsNoEquals).
    EXPECT_FALSE(lines[0].contains('='));
    // Line 3: two blanks, an apostrophe and an ideographic space after its first words.
    EXPECT_TRUE(lines[2].contains("  '\x81\x40"));
    EXPECT_EQ(lines[5], QByteArray());
    // This line starts with an apostrophe, so under the alias rule it defines nothing (see
    // ApostropheAtTheStart).
    EXPECT_EQ(textcodec::fromCp932(lines[3]), QStringLiteral("'STOPSOUND = サウンドストップ"));
    EXPECT_EQ(textcodec::fromCp932(lines[36]), QStringLiteral("OPTION=オプションコマンド"));
    EXPECT_EQ(textcodec::fromCp932(lines[17]), QStringLiteral("COMMENTSET5 = コメントセット5"));
}

TEST(CommandVocabulary, PutCommandToArrayLoadsTheDefaultAliases)
{
    TestEnvironment env;
    PutCommandToArray();
    for (int slot = 1; slot <= kCommandWordCount; ++slot)
        EXPECT_EQ(CommandWord()[slot], kDefaultAliases.at(slot - 1)) << "slot " << slot;
    // The five closing words share a single alias in the default file.
    for (int slot : {SlotEndWith, SlotEndDelay, SlotEndComment, SlotEndFileComment, SlotEndOption})
        EXPECT_EQ(CommandWord()[slot], QStringLiteral("デス"));
    SetCommandWords(QStringLiteral("EG"));
}

TEST(CommandVocabulary, PutCommandToArrayNeverChangesAnExistingFile)
{
    TestEnvironment env;
    // The existing file is the user's own, and its aliases must be loaded in place of the
    // defaults.
    const QByteArray own = fixture(QStringLiteral("command-list-odd-aliases.txt"));
    env.writeBytes(commandListPath(), own);
    PutCommandToArray();
    EXPECT_EQ(env.readBytes(commandListPath()), own);
    EXPECT_EQ(CommandWord()[SlotStopSound], QStringLiteral("ABC"));
    SetCommandWords(QStringLiteral("EG"));
}

TEST(CommandVocabulary, TheResetOverwritesUserAliases)
{
    TestEnvironment env;
    env.writeBytes(commandListPath(), fixture(QStringLiteral("command-list-odd-aliases.txt")));
    // The reset replaces the file whatever it held before, and returns true once the default has
    // been written.
    ASSERT_TRUE(WriteDefaultCommandList());
    EXPECT_EQ(env.readBytes(commandListPath()), fixture(QStringLiteral("default-command-list.txt")));
}

TEST(CommandVocabulary, TheDataFolderIsCreatedOnlyWhenItHoldsNoFile)
{
    TestEnvironment env;
    // The first call creates the empty folder, and the second call must leave the file now inside
    // it untouched.
    EnsureDataFolder();
    EXPECT_TRUE(env.exists(shared().DataDir));
    env.writeBytes(shared().DataDir + QStringLiteral("\\keep.dat"), "x");
    EnsureDataFolder();
    EXPECT_EQ(env.readBytes(shared().DataDir + QStringLiteral("\\keep.dat")), QByteArray("x"));
}

// --- The alias rule of one line --------------------------------------------------

struct AliasCase {
    const char* name;
    const char16_t* line;
    int slot;               // 0: the line defines nothing
    // Read only when slot is nonzero, so cases that define nothing pass nullptr.
    const char16_t* alias;
};

class AliasLine : public ::testing::TestWithParam<AliasCase> {};

TEST_P(AliasLine, FollowsTheRule)
{
    const AliasCase& c = GetParam();
    // The rule splits at the first ASCII '=', trims only ordinary blanks (not tab or U+3000),
    // upper-cases the alias, and needs the left side to equal an English command word exactly. A
    // line holding an apostrophe anywhere defines nothing. For example, "WITH = a=b" gives slot 23
    // with alias "A=B".
    const std::optional<AliasDefinition> definition = parseAliasLine(QString::fromUtf16(c.line));
    if (c.slot == 0) {
        EXPECT_FALSE(definition.has_value());
        return;
    }
    ASSERT_TRUE(definition.has_value());
    EXPECT_EQ(definition->slot, c.slot);
    EXPECT_EQ(definition->alias, QString::fromUtf16(c.alias));
}

INSTANTIATE_TEST_SUITE_P(
    CommandVocabulary, AliasLine,
    ::testing::Values(
        AliasCase{"Plain", u"STOPSOUND = サウンドストップ", 1, u"サウンドストップ"},
        AliasCase{"SmallLettersAreUpperCased", u"stopsound = abc", 1, u"ABC"},
        AliasCase{"NoBlanksAroundEquals", u"OPTION=オプションコマンド", 31, u"オプションコマンド"},
        AliasCase{"SplitAtTheFirstEquals", u"WITH = a=b", 23, u"A=B"},
        AliasCase{"InnerBlankKept", u"COMMENT = a b", 27, u"A B"},
        AliasCase{"TabIsNotABlank", u"DELAY = \tX", 25, u"\tX"},
        AliasCase{"IdeographicSpaceIsNotABlank", u"DELAY = \u3000X", 25, u"\u3000X"},
        AliasCase{"ApostropheAtTheStart", u"'STOPSOUND = サウンドストップ", 0, nullptr},
        AliasCase{"ApostropheAsARemark", u"STOPSOUND = ストップ ' remark", 0, nullptr},
        AliasCase{"FullWidthEqualsIsNoEquals", u"＝\u3000の右側に", 0, nullptr},
        AliasCase{"NoEquals", u"STOPSOUND", 0, nullptr},
        AliasCase{"NothingBeforeEquals", u" = 空", 0, nullptr},
        AliasCase{"NothingAfterEquals", u"STOPSOUND =   ", 0, nullptr},
        AliasCase{"UnknownWord", u"STOPMUSIC = 止め", 0, nullptr},
        AliasCase{"WordIsComparedWhole", u"WITHX = ト", 0, nullptr},
        AliasCase{"EmptyLine", u"", 0, nullptr}),
    [](const ::testing::TestParamInfo<AliasCase>& info) { return std::string(info.param.name); });

// --- Loading the vocabulary ------------------------------------------------------

TEST(CommandVocabulary, OddAliasFileLoadsOnlyItsValidDefinitions)
{
    TestEnvironment env;
    env.writeBytes(commandListPath(), fixture(QStringLiteral("command-list-odd-aliases.txt")));
    SetCommandWords(QStringLiteral("JP"));

    // Slots that no valid line defines keep their English word, and where a word is defined twice
    // the later line wins.
    const CommandWordTable& words = CommandWord();
    EXPECT_EQ(words[SlotStopSound], QStringLiteral("ABC"));
    EXPECT_EQ(words[SlotFormMaximamSize], QStringLiteral("大画面"));
    EXPECT_EQ(words[SlotFormNormalSize], QStringLiteral("FORMNORMALSIZE"));
    EXPECT_EQ(words[SlotPictureScroll], QStringLiteral("PICTURESCROLL"));
    EXPECT_EQ(words[SlotPutPictureInImage], QStringLiteral("PUTPICTUREINIMAGE"));
    EXPECT_EQ(words[SlotWith], QStringLiteral("と=も"));  // the later line wins
    EXPECT_EQ(words[SlotDelay], QStringLiteral("おくれ"));
    EXPECT_EQ(words[SlotComment], QStringLiteral("A B"));
    EXPECT_EQ(words[SlotEndComment], QStringLiteral("デス"));
    EXPECT_EQ(words[SlotEndWith], QStringLiteral("デス"));
    EXPECT_EQ(words[SlotOption], QStringLiteral("OPTION"));
    SetCommandWords(QStringLiteral("EG"));
}

TEST(CommandVocabulary, OnlyJpLoadsTheAliases)
{
    TestEnvironment env;
    env.writeBytes(commandListPath(), fixture(QStringLiteral("default-command-list.txt")));
    // Only the exact string "JP" loads aliases: lower case, a trailing blank, an empty string and
    // "JPN" all give English. Each pass loads "JP" first, so the English check proves that
    // switching language replaces loaded aliases.
    for (const QString lang : {QStringLiteral("EG"), QStringLiteral("jp"), QStringLiteral("JP "),
                               QStringLiteral(""), QStringLiteral("JPN")}) {
        SetCommandWords(QStringLiteral("JP"));
        ASSERT_EQ(CommandWord()[SlotWith], QStringLiteral("ト"));
        SetCommandWords(lang);
        expectEnglishWords();
    }
}

TEST(CommandVocabulary, AMissingAliasFileLeavesTheEnglishWords)
{
    TestEnvironment env;
    // Without an alias file, even "JP" leaves every slot at its English word.
    SetCommandWords(QStringLiteral("JP"));
    expectEnglishWords();
}

TEST(CommandVocabulary, AliasFileIsReadWithAnyLineEndAndUtf8)
{
    TestEnvironment env;
    // A file saved by a Linux editor: UTF-8 with a byte-order mark, LF line ends.
    env.writeBytes(commandListPath(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("WITH = と\nENDWITH = まで\rDELAY = 遅れ").toUtf8());
    // The byte-order mark is dropped and the text is read as UTF-8, while LF and a lone CR each
    // end a line.
    SetCommandWords(QStringLiteral("JP"));
    EXPECT_EQ(CommandWord()[SlotWith], QStringLiteral("と"));
    EXPECT_EQ(CommandWord()[SlotEndWith], QStringLiteral("まで"));
    EXPECT_EQ(CommandWord()[SlotDelay], QStringLiteral("遅れ"));
    SetCommandWords(QStringLiteral("EG"));
}

TEST(CommandVocabulary, SlotsOutsideTheTableReadEmpty)
{
    // commandWord returns an empty string outside slots 1 to 34 (the 34 entries of
    // kDefaultAliases), rather than failing.
    for (int slot : {-1, 0, 35, 1000})
        EXPECT_TRUE(commandWord(slot).isEmpty()) << slot;
    EXPECT_EQ(englishCommandWord(SlotListAutoStartOff), QStringLiteral("LISTAUTOSTARTOFF"));
    // Slots are consecutive, so SlotPictBackCol1 + 4 is the fifth background-colour slot.
    EXPECT_EQ(englishCommandWord(SlotPictBackCol1 + 4), QStringLiteral("PICTBACKCOL5"));
}
