#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "core/ListParse.h"
#include "core/Shared.h"

namespace vt {

class ListModel;

// The list table back as list text, the reverse of the list reader: the main path,
// then the blocks in the fixed order WITH, DELAY, COMMENT or FILECOMMENT, OPTION,
// each as a blank, "@", keyword, "=", value, a blank and the end word, in the
// vocabulary in force. Blocks whose column holds its default ("", or "9999" for the
// delay) are left out.

// Column 3 holds an inline comment when it starts with the marker "<<<<<" (that is
// what the reader puts there); anything else is the path of a comment file, written
// unchanged whatever its name.
QString listLineFromRow(const ListEntry& row, const BlockWords& words);

// Appends one block: a blank, "@", the keyword, "=", the value, a blank and the end word.
void appendListBlock(QString& line, const BlockWords& words, ListBlock block, const QString& value);

// The line of a row with the comment block given (none when empty): the main
// path, WITH, DELAY, the comment, OPTION. How column 3 is written is the caller's.
struct CommentBlock {
    ListBlock block = BlockComment;
    QString value;
};
QString listLineAround(const ListEntry& row, const BlockWords& words, const std::optional<CommentBlock>& comment);

// Rows 1 to `rowCount` of the table (never past its last row), one line each ended
// by CR LF, the whole without blanks at its ends.
QString listTextFromTable(const std::vector<ListEntry>& table, qsizetype rowCount, const BlockWords& words);

// Writes the list's table over the working copy of the list (none when the path is
// empty) and over the selection window's list file (DataDir\SelectFile.txt), so
// that entries changed in memory by the item editor reach both. The rows written
// are the list's counted entries. A file that cannot be written keeps its old
// text; one message names every such file.
void ArrayToFile(const ListModel& list, const QString& workingCopy);

} // namespace vt
