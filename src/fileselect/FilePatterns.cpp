/*
 * Builds the ';'-joined wildcard patterns the file list takes, from ticked extension rows, a
 * search word or a typed extension. Also parses the search word file and gives the text of a new
 * one.
 */
#include "fileselect/FilePatterns.h"

#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "platform/TextCodec.h"

namespace vt {

QString extensionPatternOf(const TickedBoxes& ticked, const ExtTypeTable& table)
{
    QString pattern;
    for (int i = 0; i < kExtTypeRows; ++i) {
        // With rows 0 and 2 ticked holding JPG and BMP, the loop builds ";*.JPG;*.BMP", and the
        // leading ';' is removed below to give "*.JPG;*.BMP".
        if (ticked[static_cast<std::size_t>(i)])
            pattern += QStringLiteral(";*.") + table[static_cast<std::size_t>(i)][0];
    }
    pattern = pattern.trimmed();
    if (pattern.startsWith(u';'))
        pattern.remove(0, 1);
    return pattern;
}

QString filePatternOrNone(const QString& pattern)
{
    // A pattern of only blanks also counts as empty here.
    return pattern.trimmed().isEmpty() ? QStringLiteral("*.999") : pattern;
}

QString wordPatternOf(const QString& word, const TickedBoxes& ticked, const ExtTypeTable& table)
{
    // The word "cat" with a JPG row ticked gives "*cat*.JPG". When nothing is ticked, or only rows
    // without an extension are, the result is "*cat*.*".
    const QString wordPattern = u'*' + word.trimmed() + u'*';
    QString pattern;
    for (int i = 0; i < kExtTypeRows; ++i) {
        const QString& extension = table[static_cast<std::size_t>(i)][0];
        if (ticked[static_cast<std::size_t>(i)] && !extension.isEmpty())
            pattern += u';' + wordPattern + u'.' + extension;
    }
    pattern = pattern.trimmed();
    if (pattern.startsWith(u';'))
        pattern.remove(0, 1);
    return pattern.isEmpty() ? wordPattern + QStringLiteral(".*") : pattern;
}

QString otherExtensionPattern(const QString& extension)
{
    return QStringLiteral("*.") + extension.trimmed();
}

QStringList searchWordsOf(const QString& fileText)
{
    QStringList words;
    for (const QString& line : splitLines(fileText)) {
        const QString word = line.trimmed();
        // Lines are trimmed first, so a line that has blanks before its "'" is also a comment.
        if (!word.isEmpty() && !word.startsWith(u'\''))
            words << word;
    }
    return words;
}

QString defaultSearchWordText()
{
    // The first three lines start with "'", so searchWordsOf reads them as comments, and only the
    // remaining lines become words.
    return QStringList{QStringLiteral("'ここに頻繁に検索する単語を登録できます。"),
                       QStringLiteral("'"),
                       QStringLiteral("'"),
                       QStringLiteral("ZBFI"),
                       QStringLiteral("ZIG"),
                       QStringLiteral("T3D"),
                       QStringLiteral("VXPR"),
                       QStringLiteral("SMD"),
                       QStringLiteral("0"),
                       QStringLiteral("9"),
                       QStringLiteral("18"),
                       QStringLiteral("27")}
        .join(QStringLiteral("\r\n"));
}

QString searchWordListPath()
{
    return dataFilePath(u"SerchWordList.txt");
}

} // namespace vt
