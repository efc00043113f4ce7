#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "core/CommandVocabulary.h"
#include "core/Shared.h"

namespace vt {

// The text rules of list files, free of windows and files, so that the reader, the
// writer, the tests and a fuzzer share one copy of them.
//
// A list file holds one entry per line: the main path, then blocks written as "@",
// a keyword, "=", the value and the keyword's end word ("@WITH=a.wav ENDWITH").
// Lines whose first non-blank character is "'" are comments. Blanks here are
// U+0020 only, as in every list file the program writes.

// The five blocks in the order the writer puts them; the index is also the order in
// which a keyword is compared.
enum ListBlock : int { BlockWith = 0, BlockDelay, BlockComment, BlockFileComment, BlockOption, kListBlockCount };

// Keywords and end words of the five blocks in the vocabulary in force (English
// words or aliases; aliases are held in upper case).
struct BlockWords {
    std::array<QString, kListBlockCount> keyword;
    std::array<QString, kListBlockCount> endWord;
};

// The block words of a vocabulary table (slots 23 to 32).
BlockWords blockWordsOf(const CommandWordTable& table);
// The block words of the vocabulary loaded now.
BlockWords blockWordsInForce();

// The table column of a block's value.
int blockColumn(ListBlock block);

// The row an entry starts as: no companion, no delay ("9999"), no comment, no option.
ListEntry defaultListRow();

// The marker that opens an inline comment, in the file and in the table.
inline const QString& commentMarker()
{
    static const QString marker = QStringLiteral("<<<<<");
    return marker;
}

// The 1-based place of the inline comment marker in column 3 of an entry, 0 when
// there is none.
qsizetype inlineMarkerPosition(const QString& column);
// Column 3 holds an inline comment when its marker stands at one of its first four
// places (a few blanks may precede it); anything else names a comment file.
bool isInlineComment(const QString& column);
// The text of an inline comment as it is shown: from the character after the
// marker and the CR LF that follows it.
QString inlineCommentText(const QString& column);

// What reading one entry line found besides the row.
struct ListLineMarks {
    bool hasWith = false;     // a WITH keyword stood on the line
    bool hasComment = false;  // a COMMENT or FILECOMMENT keyword stood on the line
    // " There is no word ENDWITH" (and so on) when a block lacks its end word; the
    // rest of the line is then not read.
    QString missingEndWord;
};

// The lines of one read (of a list, or of the list editor's text) whose block lacks
// its end word. The first is told in its own box as it is met; the others are
// counted and told together in one message when the read ends, so that a list of
// many such lines asks for one answer more, not for one answer each.
class MissingEndWords {
public:
    // Notes the line of entry `entry` (counted from 1) and its message. True for the
    // first line of the read, whose message is shown at once.
    bool note(qsizetype entry, const QString& message);
    qsizetype count() const { return count_; }
    // The message of the first such line; empty when there was none.
    const QString& firstMessage() const { return first_; }
    // The one message that counts the further lines and names their entries and end
    // words (the first kNamedAtMost of them); empty when there were none.
    QString furtherMessage() const;

    // The further lines named in the message at most.
    static constexpr qsizetype kNamedAtMost = 20;

private:
    qsizetype count_ = 0;
    QString first_;
    QStringList named_;
};

// The result of reading one entry line: its row and what was found besides it.
struct ParsedListLine : ListLineMarks {
    ListEntry row = defaultListRow();
};

// Reads one entry line. Keywords are compared after upper-casing; an unknown
// keyword is met again by every later pass, so it hides the blocks after it. The
// end word is searched from the "=" on, first as a whole word (a blank before it;
// a blank, "@" or the end of the line after it) so that a value such as a path
// through the desktop folder "デスクトップ" is not cut at the alias "デス"; only
// when no whole word stands there is the first plain occurrence taken. The end word
// counts in small letters and as the vocabulary holds it: the whole-word search
// takes the earlier of the two, the plain search small letters first.
ParsedListLine parseListLine(const QString& line, const BlockWords& words);

// The same reading for the many lines of one list: what depends only on the
// vocabulary (the end words in small letters, which keywords can match at all) is
// prepared once.
class ListLineParser {
public:
    explicit ListLineParser(const BlockWords& words);
    ParsedListLine parse(const QString& line) const;
    // The same on a line that is a part of a larger text (the list reader keeps the
    // lines as places in the one text it decoded).
    ParsedListLine parse(QStringView line) const;
    // The same into a row that holds an earlier entry: every column is set, and a
    // column's text goes into the string already there when no one else shares it
    // and it has about the room. A list read over the one before then writes into
    // that one's strings instead of freeing each and making a new one.
    ListLineMarks parseInto(QStringView line, ListEntry& row) const;

private:
    int blockOf(QStringView keyword) const;

    BlockWords words_;
    std::array<QString, kListBlockCount> endWordLower_;
    // A keyword matches only a text whose upper-case form it is; one that is its own
    // upper-case form also matches that text exactly, without upper-casing it.
    std::array<bool, kListBlockCount> keywordIsUpper_{};
    // The last value read for each block, shared by the rows that repeat it.
    mutable std::array<QString, kListBlockCount> lastValue_;
};

// The position of the end word for a value that starts at `from`, -1 when absent.
qsizetype findEndWord(const QString& line, const QString& endWord, qsizetype from);

// True for a comment line: its first non-blank character is "'".
bool isListCommentLine(QStringView line);

// The value of a COMMENT block in the table form: "<<<<<", then each comment line
// preceded by CR LF. The file form writes the lines one after the other, each
// opened by "<<<<<"; a value without any marker is kept on one line after the
// marker.
QString commentValueToTable(const QString& value);

// The table form of an inline comment back in the file form, on one line: each
// line after the marker but the last, stripped of its blanks, followed by one blank
// and the marker of the next line ("<<<<<Hello <<<<<World"). Reading the file form
// gives the table back with that blank at the end of each line but the last, and
// writing that table gives the same file form again. Any line break (CR LF, a lone
// CR or a lone LF) separates lines, however many there are.
QString commentTableToFile(const QString& column);

// "EG" when the list text holds an English block keyword in capitals ("@WITH",
// "@DELAY", "@COMMENT", "@FILECOMMENT", "@OPTION"; comment lines count too),
// else "JP" for the aliases.
QString listLanguageFor(const QString& listText);
QString listLanguageFor(QStringView listText);

// One line of a list as the normalise pass keeps it: stripped of blanks and of CR,
// LF and NUL characters at its ends. Nothing for a line that holds nothing else.
std::optional<QString> keptListLine(const QString& rawLine);

// True when keptListLine keeps the line exactly as it is: it is not empty, holds no
// NUL, and neither end is a blank, CR or LF.
bool isKeptAsIs(QStringView rawLine);
// The same for a line of a text that is known to hold no NUL at all when
// `mayHoldNul` is false: the line is then not searched for one.
bool isKeptAsIs(QStringView rawLine, bool mayHoldNul);

// The kept lines joined into the working copy's text: lines joined by CR LF,
// without blanks at the ends of the whole and without a line end after the last
// line (the file writer adds it).
QString joinKeptLines(const QStringList& lines);

// The whole normalise pass on a text, without windows: every kept line is passed
// through `convert` (the placeholder-drive resolution; unchanged when empty).
struct NormalizedList {
    QStringList lines;  // the kept lines after conversion
    QString text;       // joinKeptLines(lines)
};
NormalizedList normalizeListText(const QString& text,
                                 const std::function<QString(const QString&)>& convert = {});

// The message of a list that is too long to open.
QString tooManyEntriesMessage(qsizetype count);

// A list of this many kept lines or more is refused.
inline constexpr qsizetype kListRefusalCount = 32763;

} // namespace vt
