#include "core/ListParse.h"

#include <algorithm>

#include "core/PathText.h"
#include "platform/TextCodec.h"

namespace vt {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Always in these English words, whatever the vocabulary in force.
const std::array<QString, kListBlockCount> kMissingEndWord = {
    QStringLiteral(" There is no word ENDWITH"),
    QStringLiteral(" There is no word ENDDELAY"),
    QStringLiteral(" There is no word ENDCOMMENT"),
    QStringLiteral(" There is no word ENDFILECOMMENT"),
    QStringLiteral(" There is no word ENDOPTION"),
};

// The first occurrence of `word` at or after `from` that stands as a whole word: a
// blank before it, and a blank, "@" or the end of the line after it.
qsizetype findWholeWord(const QString& line, const QString& word, qsizetype from)
{
    qsizetype pos = from;
    while ((pos = line.indexOf(word, pos)) >= 0) {
        const qsizetype after = pos + word.size();
        const bool blankBefore = pos > 0 && line.at(pos - 1) == u' ';
        const bool endAfter = after == line.size() || line.at(after) == u' ' || line.at(after) == u'@';
        if (blankBefore && endAfter)
            return pos;
        ++pos;
    }
    return -1;
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

BlockWords blockWordsOf(const CommandWordTable& table)
{
    BlockWords words;
    for (int b = 0; b < kListBlockCount; ++b) {
        words.keyword[b] = table[SlotWith + 2 * b];
        words.endWord[b] = table[SlotEndWith + 2 * b];
    }
    return words;
}

BlockWords blockWordsInForce()
{
    return blockWordsOf(CommandWord());
}

int blockColumn(ListBlock block)
{
    switch (block) {
    case BlockWith: return 1;
    case BlockDelay: return 2;
    case BlockComment:
    case BlockFileComment: return 3;
    case BlockOption: return 4;
    default: return 0;
    }
}

ListEntry defaultListRow()
{
    return {QString(), QString(), QStringLiteral("9999"), QString(), QString()};
}

qsizetype findEndWord(const QString& line, const QString& endWord, qsizetype from)
{
    if (endWord.isEmpty())
        return -1;
    const QString lower = endWord.toLower();
    const qsizetype wholeLower = findWholeWord(line, lower, from);
    const qsizetype wholeHeld = lower == endWord ? wholeLower : findWholeWord(line, endWord, from);
    if (wholeLower >= 0 && wholeHeld >= 0)
        return std::min(wholeLower, wholeHeld);
    if (wholeLower >= 0 || wholeHeld >= 0)
        return std::max(wholeLower, wholeHeld);
    // No whole word: the first plain occurrence, small letters first.
    const qsizetype plainLower = line.indexOf(lower, from);
    if (plainLower >= 0)
        return plainLower;
    return line.indexOf(endWord, from);
}

ParsedListLine parseListLine(const QString& line, const BlockWords& words)
{
    ParsedListLine result;
    const qsizetype firstAt = line.indexOf(u'@');
    if (firstAt < 0 || !line.contains(u'=')) {
        result.row[0] = stripBlanks(line);
        return result;
    }
    result.row[0] = stripBlanks(line.left(firstAt));

    // One pass for each "@" of the line. The search for the next block starts at
    // the end word of the last one, so an "@" inside a value is passed over.
    const qsizetype passes = line.count(u'@');
    qsizetype p = 0;
    for (qsizetype pass = 0; pass < passes; ++pass) {
        const qsizetype at = line.indexOf(u'@', p);
        if (at < 0)
            break;
        const qsizetype eq = line.indexOf(u'=', at);
        if (eq < 0)
            break;
        const QString keyword = line.mid(at + 1, eq - at - 1).toUpper();
        int block = -1;
        for (int b = 0; b < kListBlockCount; ++b) {
            if (keyword == words.keyword[b]) {
                block = b;
                break;
            }
        }
        // An unknown keyword is found again by every later pass (the search starts
        // at the same "@"), so nothing after it on the line is read.
        if (block < 0)
            break;

        if (block == BlockWith)
            result.hasWith = true;
        else if (block == BlockComment || block == BlockFileComment)
            result.hasComment = true;

        const qsizetype end = findEndWord(line, words.endWord[block], eq);
        if (end < 0) {
            result.missingEndWord = kMissingEndWord[block];
            return result;
        }
        const QString value = stripBlanks(line.mid(eq + 1, std::max<qsizetype>(0, end - eq - 1)));
        const int column = blockColumn(static_cast<ListBlock>(block));
        result.row[column] = block == BlockComment ? commentValueToTable(value) : value;
        p = end;
    }
    return result;
}

bool isListCommentLine(const QString& line)
{
    for (QChar c : line) {
        if (c != u' ')
            return c == u'\'';
    }
    return false;
}

QString commentValueToTable(const QString& value)
{
    const QString& marker = commentMarker();
    QString acc = value;
    qsizetype pieces = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype m = value.indexOf(marker, start);
        if (m < 0)
            break;
        ++pieces;
        const QString piece = value.mid(start, m - start);
        acc = pieces == 1 ? piece : acc + kCrLf + piece;
        start = m + marker.size();
    }
    if (pieces > 0)
        acc += kCrLf + value.mid(start);
    return marker + acc;
}

QString commentTableToFile(const QString& column)
{
    // Split at every line break: CR LF, a lone CR or a lone LF.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < column.size(); ++i) {
        if (!isLineBreak(column.at(i)))
            continue;
        lines << column.mid(start, i - start);
        if (column.at(i) == u'\r' && i + 1 < column.size() && column.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (lines.isEmpty())
        return column;
    lines << column.mid(start);

    QString file = lines.first();
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        file += stripBlanks(lines.at(i)) + u' ' + commentMarker();
    file += lines.last();
    return file;
}

QString listLanguageFor(const QString& listText)
{
    static const QString englishKeywords[] = {
        QStringLiteral("@WITH"), QStringLiteral("@DELAY"), QStringLiteral("@COMMENT"),
        QStringLiteral("@FILECOMMENT"), QStringLiteral("@OPTION"),
    };
    for (const QString& keyword : englishKeywords) {
        if (listText.contains(keyword))
            return QStringLiteral("EG");
    }
    return QStringLiteral("JP");
}

std::optional<QString> keptListLine(const QString& rawLine)
{
    if (rawLine.isEmpty())
        return std::nullopt;
    QString line = TrimCrLfNull(rawLine);
    if (line.isEmpty())
        return std::nullopt;
    return line;
}

QString joinKeptLines(const QStringList& lines)
{
    QString text = stripBlanks(lines.join(kCrLf));
    while (!text.isEmpty() && isLineBreak(text.back()))
        text.chop(1);
    return text;
}

NormalizedList normalizeListText(const QString& text, const std::function<QString(const QString&)>& convert)
{
    NormalizedList result;
    for (const QString& raw : splitLines(text)) {
        std::optional<QString> kept = keptListLine(raw);
        if (!kept)
            continue;
        result.lines << (convert ? convert(*kept) : *kept);
    }
    result.text = joinKeptLines(result.lines);
    return result;
}

QString tooManyEntriesMessage(qsizetype count)
{
    // The count is written as the number formatter of the settings files writes a
    // positive number: with a blank before it.
    return QStringLiteral("選択したファイル数は ") + u' ' + QString::number(count)
        + QStringLiteral("個です。エディターでファイル数を32763個未満にしてください。");
}

} // namespace vt
