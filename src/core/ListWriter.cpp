#include "core/ListModel.h"
#include "core/ListWriter.h"

#include <algorithm>

#include "core/SettingsFiles.h"
#include "core/TextFiles.h"
#include "platform/Values.h"

namespace vt {
void appendListBlock(QString& line, const BlockWords& words, ListBlock block, const QString& value)
{
    line += QStringLiteral(" @") + words.keyword[block] + u'=' + value + u' ' + words.endWord[block];
}

QString listLineAround(const ListEntry& row, const BlockWords& words, const std::optional<CommentBlock>& comment)
{
    QString line = row[0];
    if (!row[1].isEmpty())
        appendListBlock(line, words, BlockWith, row[1]);
    // An empty delay is written too (as an empty value): only "9999" means none.
    if (stripBlanks(row[2]) != QStringLiteral("9999"))
        appendListBlock(line, words, BlockDelay, row[2]);
    if (comment)
        appendListBlock(line, words, comment->block, comment->value);
    if (!row[4].isEmpty())
        appendListBlock(line, words, BlockOption, row[4]);
    return line;
}

QString listLineFromRow(const ListEntry& row, const BlockWords& words)
{
    std::optional<CommentBlock> comment;
    if (!row[3].isEmpty()) {
        if (row[3].startsWith(commentMarker()))
            comment = CommentBlock{BlockComment, commentTableToFile(row[3])};
        else
            comment = CommentBlock{BlockFileComment, row[3]};
    }
    const QString line = listLineAround(row, words, comment);
    // An entry that names no file and holds no block (read from a line such as "@=")
    // would be an empty line, which the reader drops: keep its place in the list.
    if (stripBlanks(line).isEmpty())
        return QStringLiteral("@=");
    return line;
}

QString listTextFromTable(const std::vector<ListEntry>& table, qsizetype rowCount, const BlockWords& words)
{
    const qsizetype last = std::min<qsizetype>(rowCount, static_cast<qsizetype>(table.size()) - 1);
    QString text;
    for (qsizetype i = 1; i <= last; ++i) {
        text += listLineFromRow(table[static_cast<std::size_t>(i)], words);
        text += QStringLiteral("\r\n");
    }
    return stripBlanks(text);
}

void ArrayToFile(const ListModel& list, const QString& workingCopy)
{
    const QString text = listTextFromTable(list.FileData, list.itemCount(), blockWordsInForce());
    // A file that cannot be written keeps its old text, and the change it was to
    // hold is lost at the next start: the user is told which file that is.
    QStringList unwritten;
    if (!workingCopy.isEmpty() && !WriteTextFile(text, workingCopy))
        unwritten << workingCopy;
    WaitTime(100);
    const QString selectFile = dataFilePath(u"SelectFile.txt");
    if (!WriteTextFile(text, selectFile))
        unwritten << selectFile;
    if (!unwritten.isEmpty())
        reportWriteFailed(unwritten.join(QStringLiteral("\r\n")));
}

} // namespace vt
