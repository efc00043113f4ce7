/*
 * Keeps the 17-row extension table in the program states and fills it from ExtType.dat.
 * readExtTypeFile turns the file into lines, readExtTypeLines maps each used line to a row, and
 * isTextByExtType looks rows up afterwards. PutExtTypeToArray only writes the default text when no
 * file exists, so a read that follows it finds the default rows.
 */
#include "core/ExtTypeTable.h"

#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/ProgramStates.h"
#include "platform/Values.h"

namespace vt {
namespace {

// Reading stops at the 51st skipped line of the file: a file of comments only, or
// a missing one, ends the read instead of leaving rows to chance.
constexpr int kMaxSkippedLines = 50;

// Lines 21 and 22 end with a blank after "="; the other extension lines end at it.
constexpr const char16_t* kDefaultExtType[] = {
    u"'ここでは、ファイル選択の時に頻繁に使う、表示させたい拡張子を指定できます。",
    u"'頭から17行までの所で定義してください。（17種類指定できます。）",
    u"'行の中には、ｴｸｽﾃﾝｼｮﾝの名前と「 =\u3000」、それとこれをテキストとして使う場合は",
    u"'TEXTと追加してください。別の字ではテキストとは判断しません。",
    u"",
    u"BMP =",
    u"JPG =",
    u"ICO =",
    u"XV3 =",
    u"CO =",
    u"WRL =",
    u"NFF =",
    u"WAV =",
    u"MID =",
    u"MOV =",
    u"MPG =",
    u"AVI =",
    u"TXT = TEXT",
    u"DAT = TEXT",
    u"EXE =",
    u"HLP = ",
    u"LST = ",
};

ExtTypeRow rowOfLine(const QString& line)
{
    // Only the first "=" splits: "A = B = C" gives ("A", "B = C").
    const qsizetype at = line.indexOf(u'=');
    if (at < 0)
        return {QStringLiteral("?"), QString()};
    return {stripBlanks(line.left(at)).toUpper(), stripBlanks(line.mid(at + 1)).toUpper()};
}

// The key of a value kept in the program states.
struct ExtTypeKey {};

} // namespace

ExtTypeTable& ExtType()
{
    return programStates().get<ExtTypeKey, ExtTypeTable>();
}

ExtTypeReadResult readExtTypeLines(const QStringList& lines, ExtTypeTable& table)
{
    ExtTypeReadResult result;
    qsizetype next = 0;
    QString testCharacter;
    for (int row = 0; row < kExtTypeRows; ++row) {
        QString line;
        for (;;) {
            // Past the end a line reads empty, so the test character of the last line carries on.
            // After a data line, each remaining row becomes ("?", ""). After a comment line, every
            // further read counts as skipped.
            line = next < lines.size() ? lines.at(next) : QString();
            if (next < lines.size())
                ++next;
            if (!line.isEmpty())
                testCharacter = line.left(1);
            if (!testCharacter.isEmpty() && testCharacter != QStringLiteral("'"))
                break;
            ++result.skipped;
            // Without this cap, a file whose last line starts with "'" would loop forever past its
            // end. With the cap, the 51st skip ends the read.
            if (result.skipped > kMaxSkippedLines) {
                result.stopped = true;
                return result;
            }
        }
        table[row] = rowOfLine(line);
        result.rowsFilled = row + 1;
    }
    return result;
}

ExtTypeReadResult readExtTypeFile(const QString& virtualPath, ExtTypeTable& table)
{
    return readExtTypeLines(readSettingsLines(virtualPath).value_or(QStringList()), table);
}

ExtTypeReadResult ReadExtType()
{
    return readExtTypeFile(extTypePath(), ExtType());
}

void PutExtTypeToArray()
{
    EnsureDataFolder();
    if (FileExists(extTypePath()) != True)
        WriteTextFile(defaultExtTypeText(), extTypePath());
}

bool isTextByExtType(const QString& extension, const ExtTypeTable& table)
{
    const QString upper = extension.toUpper();
    for (const ExtTypeRow& row : table) {
        // A duplicate extension matches only its first row. An empty extension matches a row never
        // read, whose type is empty, so the answer is false.
        if (row[0] == upper)
            return stripBlanks(row[1]).toUpper() == QStringLiteral("TEXT");
    }
    return false;
}

QString defaultExtTypeText()
{
    return joinDefaultLines(kDefaultExtType);
}

QString extTypePath()
{
    return dataFilePath(u"ExtType.dat");
}

} // namespace vt
