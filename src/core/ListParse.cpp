#include "core/ListParse.h"

#include <algorithm>

#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"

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

// True when the text holds `word` at `pos`. The words compared here are a few
// characters long: a plain loop is done before a call into the library would be.
bool holdsAt(QStringView text, QStringView word, qsizetype pos)
{
    if (pos < 0 || word.size() > text.size() - pos)
        return false;
    const char16_t* here = text.utf16() + pos;
    const char16_t* chars = word.utf16();
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (here[i] != chars[i])
            return false;
    }
    return true;
}

// True when `word` stands at `pos` as a whole word: a blank before it, and a blank,
// "@" or the end of the line after it.
bool isWholeWordAt(QStringView line, QStringView word, qsizetype pos)
{
    if (pos <= 0 || line[pos - 1] != u' ' || !holdsAt(line, word, pos))
        return false;
    const qsizetype after = pos + word.size();
    return after == line.size() || line[after] == u' ' || line[after] == u'@';
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The first comment marker in the text at or after `from`, -1 when there is none.
qsizetype indexOfMarker(QStringView text, qsizetype from)
{
    const QString& marker = commentMarker();
    const char16_t first = marker.front().unicode();
    for (qsizetype at = findInLine(text, first, from); at >= 0; at = findInLine(text, first, at + 1)) {
        if (holdsAt(text, marker, at))
            return at;
    }
    return -1;
}

// True when the cell's own string may take a text of `size` characters: no one else
// shares it, it has the room, and at most about twice the room (a short text does
// not hold on to a long one's storage). A list read over the one before then writes
// into that one's strings instead of freeing each and making a new one.
bool canWriteInto(const QString& cell, qsizetype size)
{
    const qsizetype capacity = cell.capacity();
    return cell.isDetached() && capacity >= size && capacity <= 2 * size + 32;
}

// Empties the cell and makes room in it for `size` characters: in its own string
// when canWriteInto, in a new one otherwise.
void clearCellFor(QString& cell, qsizetype size)
{
    if (canWriteInto(cell, size)) {
        cell.resize(0);
        return;
    }
    cell = QString();
    cell.reserve(size);
}

// Makes the cell share the text of `value`, unless it does already: a row read again
// over itself keeps its shared texts (the defaults, a repeated delay) without
// touching their counts.
void shareCell(QString& cell, const QString& value)
{
    if (cell.data_ptr().data() != value.data_ptr().data() || cell.size() != value.size())
        cell = value;
}

// Sets the cell to the text, in its own string when canWriteInto. An empty text is
// set as toString makes it.
void setCell(QString& cell, QStringView text)
{
    if (text.isEmpty() || !canWriteInto(cell, text.size())) {
        cell = text.toString();
        return;
    }
    cell.resize(0);
    cell.append(text);
}

// commentValueToTable on a part of a line, without making a string of the part,
// into the cell (see clearCellFor).
void commentViewToTable(QStringView value, QString& table)
{
    // The text before each marker is a line; the text after the last marker is the
    // last line. Without any marker the value is one line glued to the marker.
    const QString& marker = commentMarker();
    clearCellFor(table, marker.size() + value.size() + 16);
    // A marker in the value becomes a shorter line end, so the table is at most the
    // marker and the value: the parts are copied into that room, which is cut to
    // what they took at the end.
    table.resize(marker.size() + value.size());
    QChar* out = table.data();
    const auto put = [&out](QStringView part) {
        std::copy(part.begin(), part.end(), out);
        out += part.size();
    };
    put(marker);
    qsizetype start = 0;
    bool first = true;
    for (qsizetype m = indexOfMarker(value, 0); m >= 0; m = indexOfMarker(value, start)) {
        if (!first)
            put(kCrLf);
        put(value.sliced(start, m - start));
        first = false;
        start = m + marker.size();
    }
    if (!first)
        put(kCrLf);
    put(value.sliced(start));
    table.resize(out - table.constData());
}

QString commentViewToTable(QStringView value)
{
    QString table;
    commentViewToTable(value, table);
    return table;
}

// The first place at or after `from` where `word` or its small-letter form `lower`
// stands as a whole word; -1 when there is none. One walk looks for the first
// letters of both, and only the places that start with one are compared, not every
// blank of the line: a comment of many words holds few of them.
qsizetype findWholeWord(QStringView line, QStringView word, QStringView lower, qsizetype from)
{
    const char16_t first = word.front().unicode();
    const char16_t lowerFirst = lower.front().unicode();
    for (qsizetype at = findEitherInLine(line, first, lowerFirst, from); at >= 0;
         at = findEitherInLine(line, first, lowerFirst, at + 1)) {
        const char16_t c = line[at].unicode();
        if (c == first && isWholeWordAt(line, word, at))
            return at;
        if (c == lowerFirst && isWholeWordAt(line, lower, at))
            return at;
    }
    return -1;
}

qsizetype findEndWordPrepared(QStringView line, const QString& endWord, const QString& lower, qsizetype from)
{
    if (endWord.isEmpty())
        return -1;
    // The first whole word in either form. A whole word follows a blank, and the
    // blanks counted are those from the character before `from` on.
    const qsizetype start = std::max<qsizetype>(from - 1, 0) + 1;
    const qsizetype whole = findWholeWord(line, endWord, lower, start);
    if (whole >= 0)
        return whole;
    // No whole word: the first plain occurrence, small letters first.
    const qsizetype plainLower = line.indexOf(lower, from);
    if (plainLower >= 0)
        return plainLower;
    return line.indexOf(endWord, from);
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
    return findEndWordPrepared(line, endWord, endWord.toLower(), from);
}

ListLineParser::ListLineParser(const BlockWords& words) : words_(words)
{
    for (int b = 0; b < kListBlockCount; ++b) {
        endWordLower_[b] = words_.endWord[b].toLower();
        keywordIsUpper_[b] = words_.keyword[b] == words_.keyword[b].toUpper();
    }
}

int ListLineParser::blockOf(QStringView keyword) const
{
    // Keywords are compared after upper-casing; the first block whose keyword is
    // equal wins. A text equal to a keyword that is its own upper-case form has that
    // keyword as its upper-case form, so the exact comparison finds the same block.
    for (int b = 0; b < kListBlockCount; ++b) {
        if (keywordIsUpper_[b] && keyword == words_.keyword[b])
            return b;
    }
    const QString upper = keyword.toString().toUpper();
    for (int b = 0; b < kListBlockCount; ++b) {
        if (upper == words_.keyword[b])
            return b;
    }
    return -1;
}

ParsedListLine parseListLine(const QString& line, const BlockWords& words)
{
    return ListLineParser(words).parse(line);
}

ParsedListLine ListLineParser::parse(const QString& line) const
{
    // A line of nothing but its path shares its text with the row.
    if (!line.contains(u'@')) {
        ParsedListLine result;
        result.row[0] = stripBlanks(line);
        return result;
    }
    return parse(QStringView(line));
}

ParsedListLine ListLineParser::parse(QStringView line) const
{
    ParsedListLine result;
    static_cast<ListLineMarks&>(result) = parseInto(line, result.row);
    return result;
}

ListLineMarks ListLineParser::parseInto(QStringView line, ListEntry& row) const
{
    ListLineMarks marks;
    // The columns that no block of the line sets take the values of defaultListRow.
    std::array<bool, std::tuple_size_v<ListEntry>> set{};
    const auto finish = [&] {
        static const ListEntry defaults = defaultListRow();
        for (std::size_t column = 1; column < row.size(); ++column) {
            if (!set[column])
                shareCell(row[column], defaults[column]);
        }
        return std::move(marks);
    };
    const qsizetype firstAt = findInLine(line, u'@');
    if (firstAt < 0 || findInLine(line, u'=') < 0) {
        setCell(row[0], stripBlankEnds(line));
        return finish();
    }
    const QStringView text = line;
    setCell(row[0], stripBlankEnds(text.first(firstAt)));

    // One pass for each "@" of the line. The search for the next block starts at
    // the end word of the last one, so an "@" inside a value is passed over. Each
    // pass starts past the "@" of the one before (the end word lies after its "="),
    // so the passes run out with the "@" of the line.
    qsizetype p = 0;
    for (;;) {
        const qsizetype at = findInLine(line, u'@', p);
        if (at < 0)
            break;
        const qsizetype eq = findInLine(line, u'=', at);
        if (eq < 0)
            break;
        const int block = blockOf(line.sliced(at + 1, eq - at - 1));
        // An unknown keyword is found again by every later pass (the search starts
        // at the same "@"), so nothing after it on the line is read.
        if (block < 0)
            break;

        if (block == BlockWith)
            marks.hasWith = true;
        else if (block == BlockComment || block == BlockFileComment)
            marks.hasComment = true;

        const qsizetype end = findEndWordPrepared(line, words_.endWord[block], endWordLower_[block], eq);
        if (end < 0) {
            marks.missingEndWord = kMissingEndWord[block];
            return finish();
        }
        const QStringView value = stripBlankEnds(text.sliced(eq + 1, std::max<qsizetype>(0, end - eq - 1)));
        const int column = blockColumn(static_cast<ListBlock>(block));
        QString& cell = row[static_cast<std::size_t>(column)];
        set[static_cast<std::size_t>(column)] = true;
        if (block == BlockComment) {
            commentViewToTable(value, cell);
        } else {
            // A value equal to the last one of its block shares its text (delays
            // and options repeat from line to line).
            QString& last = lastValue_[block];
            if (!last.isNull() && value == last) {
                shareCell(cell, last);
            } else {
                setCell(cell, value);
                last = cell;
            }
        }
        p = end;
    }
    return finish();
}

qsizetype inlineMarkerPosition(const QString& column)
{
    return column.indexOf(commentMarker()) + 1;
}

bool isInlineComment(const QString& column)
{
    const qsizetype position = inlineMarkerPosition(column);
    return position >= 1 && position <= 4;
}

QString inlineCommentText(const QString& column)
{
    // The marker's five characters and the CR LF after it are not part of the text.
    return column.mid(inlineMarkerPosition(column) + 6);
}

bool isListCommentLine(QStringView line)
{
    for (QChar c : line) {
        if (c != u' ')
            return c == u'\'';
    }
    return false;
}

QString commentValueToTable(const QString& value)
{
    return commentViewToTable(value);
}

QString commentTableToFile(const QString& column)
{
    // Each line but the last, stripped of its blanks, is followed by one blank and
    // the marker of the next line; the last line stays as it is. The reader keeps
    // that blank at the end of its line, and writing the table read back gives the
    // same text again. A single line without a line break after the marker was read
    // from a value without any marker and goes back without one.
    const QString& marker = commentMarker();
    if (!column.startsWith(marker))
        return column;
    const QStringView body = QStringView(column).sliced(marker.size());
    QString file;
    file.reserve(column.size() + 16);
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (!isLineBreak(body.at(i)))
            continue;
        // The text before the first line break is normally nothing: the marker
        // then opens the first line directly.
        const QStringView line = stripBlankEnds(body.sliced(start, i - start));
        if (start > 0 || !line.isEmpty()) {
            file += line;
            file += u' ';
        }
        file += marker;
        if (body.at(i) == u'\r' && i + 1 < body.size() && body.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    file += body.sliced(start);
    return file;
}

QString listLanguageFor(const QString& listText)
{
    return listLanguageFor(QStringView(listText));
}

QString listLanguageFor(QStringView listText)
{
    static const QString englishKeywords[] = {
        QStringLiteral("WITH"), QStringLiteral("DELAY"), QStringLiteral("COMMENT"),
        QStringLiteral("FILECOMMENT"), QStringLiteral("OPTION"),
    };
    // One walk over the "@" of the text: a long alias list holds none of the
    // keywords, and searching it once for each would read it five times.
    const QStringView text = listText;
    for (qsizetype at = text.indexOf(u'@'); at >= 0; at = text.indexOf(u'@', at + 1)) {
        const QStringView after = text.sliced(at + 1);
        // Each keyword starts with a different letter of these.
        if (after.isEmpty())
            continue;
        const char16_t first = after.front().unicode();
        if (first != u'W' && first != u'D' && first != u'C' && first != u'F' && first != u'O')
            continue;
        for (const QString& keyword : englishKeywords) {
            if (after.startsWith(keyword))
                return QStringLiteral("EG");
        }
    }
    return QStringLiteral("JP");
}

std::optional<QString> keptListLine(const QString& rawLine)
{
    if (rawLine.isEmpty())
        return std::nullopt;
    // Most lines have nothing to strip: they are kept as they are, without a copy.
    if (isKeptAsIs(rawLine))
        return rawLine;
    // NUL characters mean nothing in a path or a comment; left inside a line they
    // would move to its end when the entry is written back, and be trimmed there.
    QString line = rawLine.contains(QChar(0)) ? QString(rawLine).remove(QChar(0)) : rawLine;
    TrimCrLfNull(line);
    if (line.isEmpty())
        return std::nullopt;
    return line;
}

bool isKeptAsIs(QStringView rawLine)
{
    return isKeptAsIs(rawLine, true);
}

bool isKeptAsIs(QStringView rawLine, bool mayHoldNul)
{
    const auto endsNeedTrim = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n' || c == QChar(0); };
    return !rawLine.isEmpty() && !endsNeedTrim(rawLine.front()) && !endsNeedTrim(rawLine.back())
        && (!mayHoldNul || !rawLine.contains(QChar(0)));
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

bool MissingEndWords::note(qsizetype entry, const QString& message)
{
    if (count_++ == 0) {
        first_ = message;
        return true;
    }
    // The message ends with the end word it missed.
    if (named_.size() < kNamedAtMost)
        named_ << QStringLiteral("項目 %1: %2").arg(entry).arg(message.section(u' ', -1));
    return false;
}

QString MissingEndWords::furtherMessage() const
{
    const qsizetype further = count_ - 1;
    if (further <= 0)
        return {};
    QString text = QStringLiteral("ほかに %1 行で、ブロックの終了語が見つかりませんでした。"
                                  "これらの行は、終了語のないブロックから後を読み込んでいません。")
                       .arg(further);
    for (const QString& line : named_)
        text += kCrLf + line;
    if (further > named_.size())
        text += kCrLf + QStringLiteral("ほか %1 行").arg(further - named_.size());
    return text;
}

QString tooManyEntriesMessage(qsizetype count)
{
    // The text's own blank, then the count with the blank of its sign's place.
    return QStringLiteral("選択したファイル数は ") + signedNumberText(count)
        + QStringLiteral("個です。エディターでファイル数を32763個未満にしてください。");
}

} // namespace vt
