/*
 * Keeps the 34 English command words in one fixed table indexed by slot and builds the words in
 * force from it. englishCommandWordTable copies that table, and aliasCommandWordTableFrom lays
 * over it each alias that a line of CommandList.txt defines. SetCommandWords stores one of these
 * two tables in the list model's commandWords, which CommandWord() hands out for reading and
 * writing. PutCommandToArray first makes sure the data folder and a CommandList.txt exist, so the
 * aliases are always loaded from a file. On a first run that file is the default text written from
 * kDefaultCommandList.
 */
#include "core/CommandVocabulary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/ListModel.h"
#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"

namespace vt {
namespace {

// Slot 0 is an empty string so that each index equals its CommandSlot number: "STOPSOUND" sits at
// 1 and "LISTAUTOSTARTOFF" at 34. The order here must match the enum, and parseAliasLine looks
// words up in this array alone.
constexpr std::array<const char16_t*, kCommandWordCount + 1> kEnglishWords = {
    u"",
    u"STOPSOUND",
    u"FORMMAXIMAMSIZE",
    u"FORMNORMALSIZE",
    u"PICTURESCROLL",
    u"PUTPICTUREINIMAGE",
    u"ANIMEDEFAULTSIZE",
    u"ANIMEFULLSCREEN",
    u"COMMENTSET1",
    u"COMMENTSET2",
    u"COMMENTSET3",
    u"COMMENTSET4",
    u"COMMENTSET5",
    u"TEXTSET1",
    u"TEXTSET2",
    u"TEXTSET3",
    u"TEXTSET4",
    u"TEXTSET5",
    u"PICTBACKCOL1",
    u"PICTBACKCOL2",
    u"PICTBACKCOL3",
    u"PICTBACKCOL4",
    u"PICTBACKCOL5",
    u"WITH",
    u"ENDWITH",
    u"DELAY",
    u"ENDDELAY",
    u"COMMENT",
    u"ENDCOMMENT",
    u"FILECOMMENT",
    u"ENDFILECOMMENT",
    u"OPTION",
    u"ENDOPTION",
    u"LISTAUTOSTARTON",
    u"LISTAUTOSTARTOFF",
};

// The default alias file. Line 1 opens with a full-width equals sign and line 3
// writes the apostrophe in prose, so the reader skips both; line 4 shows how a
// definition is switched off; line 37 alone has no blanks around its "=". The
// ideographic spaces are written as \u3000 so that they stay visible here.
constexpr const char16_t* kDefaultCommandList[] = {
    u"＝\u3000の右側に、自分だけのｺﾏﾝﾄﾞを設定できます。",
    u"初期設定は英語ですが、英語のままで良いときは、",
    u"行の先頭に  '\u3000を付けてセーブしてください。例えば次のようにします。",
    u"'STOPSOUND = サウンドストップ",
    u"ここから先は定義文です。",
    u"",
    u"STOPSOUND = サウンドストップ",
    u"FORMMAXIMAMSIZE = 最大スクリーン",
    u"FORMNORMALSIZE = 標準スクリーン",
    u"PICTURESCROLL = 画像スクロール",
    u"PUTPICTUREINIMAGE = 画像サイズ合ワセ",
    u"ANIMEDEFAULTSIZE = アニメ普通サイズ",
    u"ANIMEFULLSCREEN = アニメフルサイズ",
    u"COMMENTSET1 = コメントセット1",
    u"COMMENTSET2 = コメントセット2",
    u"COMMENTSET3 = コメントセット3",
    u"COMMENTSET4 = コメントセット4",
    u"COMMENTSET5 = コメントセット5",
    u"TEXTSET1 = テキストセット1",
    u"TEXTSET2 = テキストセット2",
    u"TEXTSET3 = テキストセット3",
    u"TEXTSET4 = テキストセット4",
    u"TEXTSET5 = テキストセット5",
    u"PICTBACKCOL1 = 画像背景色1",
    u"PICTBACKCOL2 = 画像背景色2",
    u"PICTBACKCOL3 = 画像背景色3",
    u"PICTBACKCOL4 = 画像背景色4",
    u"PICTBACKCOL5 = 画像背景色5",
    u"WITH = ト",
    u"ENDWITH = デス",
    u"DELAY = オクレ",
    u"ENDDELAY = デス",
    u"COMMENT = コメント",
    u"ENDCOMMENT = デス",
    u"FILECOMMENT = ファイルコメント",
    u"ENDFILECOMMENT = デス",
    u"OPTION=オプションコマンド",
    u"ENDOPTION = デス",
    u"LISTAUTOSTARTON = リスト自動スタート_ON",
    u"LISTAUTOSTARTOFF = リスト自動スタート_OFF",
};

void putEnglishWords(CommandWordTable& table)
{
    // Slot 0 is skipped and stays an empty, default-constructed QString.
    for (int slot = 1; slot <= kCommandWordCount; ++slot)
        table[slot] = QString::fromUtf16(kEnglishWords[slot]);
}

} // namespace

CommandWordTable englishCommandWordTable()
{
    CommandWordTable table;
    putEnglishWords(table);
    return table;
}

CommandWordTable& CommandWord()
{
    // The table belongs to the list model, so whatever resets or replaces that model also decides
    // which words are in force.
    return listModel().commandWords;
}

QString commandWord(int slot)
{
    // This guard lets callers pass any int: 0, negative numbers and 35 or more give an empty
    // string instead of an out-of-range index.
    if (slot < 1 || slot > kCommandWordCount)
        return {};
    return CommandWord()[slot];
}

QString englishCommandWord(int slot)
{
    if (slot < 1 || slot > kCommandWordCount)
        return {};
    return QString::fromUtf16(kEnglishWords[slot]);
}

std::optional<AliasDefinition> parseAliasLine(const QString& line)
{
    // An apostrophe anywhere drops the whole line, so "'STOPSOUND = ..." is a comment, and so is
    // any line whose alias holds one. The first default line has only a full-width equals sign and
    // no ASCII "=", so it is skipped too.
    if (line.contains(u'\'') || !line.contains(u'='))
        return std::nullopt;
    // The line splits at its first "=". For example " with = to " gives the word "WITH" and the
    // alias "TO", which is slot 23. In "A = B = C" the alias becomes "B = C".
    const qsizetype at = line.indexOf(u'=');
    const QString word = stripBlanks(line.left(at)).toUpper();
    const QString alias = stripBlanks(line.mid(at + 1)).toUpper();
    if (word.isEmpty() || alias.isEmpty())
        return std::nullopt;
    // The word must equal an English word exactly after upper-casing. A misspelt word, or one that
    // is itself an alias, defines nothing.
    for (int slot = 1; slot <= kCommandWordCount; ++slot) {
        if (word == QStringView(kEnglishWords[slot]))
            return AliasDefinition{slot, alias};
    }
    return std::nullopt;
}

CommandWordTable aliasCommandWordTableFrom(const QStringList& aliasFileLines)
{
    // Slots that no line defines keep their English word.
    CommandWordTable table = englishCommandWordTable();
    // Each definition overwrites the slot, so for a word defined twice the later line wins.
    for (const QString& line : aliasFileLines) {
        if (const auto definition = parseAliasLine(line))
            table[definition->slot] = definition->alias;
    }
    return table;
}

CommandWordTable aliasCommandWordTable()
{
    // When the file is missing or unreadable, an empty list is used and the English table comes
    // back unchanged.
    return aliasCommandWordTableFrom(readSettingsLines(commandListPath()).value_or(QStringList()));
}

void SetCommandWords(const QString& lang)
{
    // Any `lang` other than exactly "JP" (including "jp" or an empty text) installs the English
    // words.
    CommandWord() = lang == QStringLiteral("JP") ? aliasCommandWordTable() : englishCommandWordTable();
}

void PutCommandToArray()
{
    EnsureDataFolder();
    // Only a result of exactly True counts as present; any other result writes the default file.
    // An existing file is never rewritten here.
    if (FileExists(commandListPath()) != True)
        WriteDefaultCommandList();
    SetCommandWords(QStringLiteral("JP"));
}

bool WriteDefaultCommandList()
{
    // This overwrites whatever the user has saved. The result tells whether the write succeeded.
    return WriteTextFile(defaultCommandListText(), commandListPath());
}

QString defaultCommandListText()
{
    return joinDefaultLines(kDefaultCommandList);
}

QString commandListPath()
{
    return dataFilePath(u"CommandList.txt");
}

} // namespace vt
