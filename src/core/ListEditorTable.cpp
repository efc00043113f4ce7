/*
 * Turns list text into the editor's table of rows and back again. parseEditorText feeds rows to
 * takeRows, and renderView builds the padded view; the view's width sets rowStride, which
 * rowAtOffset and caretForStep use to map caret offsets to rows. standardText and fileText write
 * the rows back as list lines through listLineAround. The rows live in EditItem with an unused row
 * 0, and EditCurRow counts view rows from 0, so row EditCurRow + 1 is the current one. apply and
 * insertLine keep a one-level undo copy before they change rows, and takeRowsFromListText drops
 * that copy.
 */
#include "core/ListEditorTable.h"

#include <algorithm>

#include "core/ListReader.h"
#include "core/ListWriter.h"
#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/ProgramStates.h"
#include "platform/TextCodec.h"

namespace vt {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Marks a delay column with no delay of its own; fieldsOfRow, renderView, apply's cut and
// insertLine all rely on this exact text.
const QString kNotSet = QStringLiteral("9999");
// Blanks after the widest row of the view.
constexpr int kViewMargin = 8;

// The lines of a comment, split at every line break: CR LF, a lone CR or a lone LF.
QStringList commentLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // A CR directly followed by LF is one break: skipping the LF keeps "a CR LF b" at two
        // lines instead of three with an empty one between.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // The text after the last break is always added, so an empty text gives one empty line and a
    // text ending in a break gives an empty last line.
    lines << text.mid(start);
    return lines;
}

// An empty column writes no comment block; a column with the marker becomes an inline comment in
// its joined file form.
std::optional<CommentBlock> standardCommentOf(const QString& column)
{
    if (column.isEmpty())
        return std::nullopt;
    if (holdsCommentMarker(column))
        return CommentBlock{BlockComment, inlineCommentFileForm(column)};
    // Whatever else stands in the column is a comment file: written as one, it
    // reads back into the column unchanged, whatever the file's name.
    return CommentBlock{BlockFileComment, column};
}

} // namespace

EditorParse parseEditorText(const QString& text, const BlockWords& words)
{
    EditorParse parse;
    const ListLineParser parser(words);
    for (const QString& line : splitLines(text)) {
        // The width is taken before blank and comment lines are skipped, so every line of the text
        // counts for it.
        parse.maxLineLen = std::max<int>(parse.maxLineLen, static_cast<int>(line.size()));
        if (stripBlanks(line).isEmpty() || isListCommentLine(line))
            continue;
        ParsedListLine parsed = parser.parse(line);
        parse.rows.push_back(parsed.row);
        if (!parsed.missingEndWord.isEmpty())
            parse.missingEndWords.note(static_cast<qsizetype>(parse.rows.size()), parsed.missingEndWord);
    }
    return parse;
}

QString editorScratchPath()
{
    return dataFilePath(u"TempFile.txt");
}

std::optional<EditorParse> readEditorScratchFile(const BlockWords& words, StopToken& stop)
{
    const QString path = editorScratchPath();
    // Normalising rewrites the file before it is read, and a stop raised during it returns nothing
    // so the caller keeps its table.
    NormalizeListFile(path, stop);
    if (stop.requested())
        return std::nullopt;
    QString text;
    // A missing scratch file reads as empty text and gives a parse without rows.
    if (FileExists(path) == True)
        text = ReadTextFile(path, stop);
    // The reader clears the stop request; one raised while it read ends the parse.
    if (stop.requested())
        return std::nullopt;
    return parseEditorText(text, words);
}

bool holdsCommentMarker(const QString& column)
{
    return column.contains(commentMarker());
}

QString inlineCommentFileForm(const QString& column)
{
    const QStringList lines = commentLines(column);
    // A single-line column comes back unchanged, its blanks included.
    if (lines.size() == 1)
        return column;
    const QString& marker = commentMarker();
    QString form;
    // For the column "M CR LF  a  CR LF b", with M the marker, the lines are "M", " a ", "b". The
    // first line equals the marker, giving "M"; the second gives "a M"; the last is kept as it is,
    // giving "Ma Mb".
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - 1) {
            form += lines[i];
            break;
        }
        const QString cleaned = stripBlanks(lines[i]);
        // The first line opens with the marker; when nothing follows it there, the
        // marker alone opens the next line.
        if (i == 0 && cleaned == marker)
            form += marker;
        else
            form += cleaned + u' ' + marker;
    }
    return form;
}

QString editorRowText(const ListEntry& row, const BlockWords& words)
{
    // Any non-empty column 3, a file path included, is shown under the comment block as it stands.
    std::optional<CommentBlock> comment;
    if (!row[3].isEmpty())
        comment = CommentBlock{BlockComment, row[3]};
    return listLineAround(row, words, comment);
}

QString standardLineOf(const ListEntry& row, const BlockWords& words)
{
    return listLineAround(row, words, standardCommentOf(row[3]));
}

const std::array<int, 24>& optionWordSlots()
{
    static const std::array<int, 24> optionSlots = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                              13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 33, 34};
    return optionSlots;
}

QString convertOptionWord(const QString& word, const CommandWordTable& aliases, bool toEnglish)
{
    for (int slot : optionWordSlots()) {
        const QString english = englishCommandWord(slot);
        // Slots are tried in order and the first exact match wins, in either direction.
        if (toEnglish && word == aliases[slot])
            return english;
        if (!toEnglish && word == english)
            return aliases[slot];
    }
    return word;
}

EditorRowFields fieldsOfRow(const ListEntry& row)
{
    EditorRowFields fields;
    if (!row[0].isEmpty()) {
        fields.hasMain = true;
        fields.main = row[0];
    }
    if (!row[1].isEmpty()) {
        fields.hasWith = true;
        fields.with = row[1];
    }
    // "9999", with blanks around it ignored, counts as no delay and leaves the delay box unfilled.
    if (stripBlanks(row[2]) != kNotSet) {
        fields.hasDelay = true;
        fields.delay = row[2];
    }
    if (!row[3].isEmpty()) {
        // Column 3 fills the comment-file box only when it contains ".TXT" in any case and no
        // marker; any other non-empty text fills the comment box.
        if (row[3].toUpper().contains(QStringLiteral(".TXT")) && !holdsCommentMarker(row[3])) {
            fields.hasCommentFile = true;
            fields.commentFile = row[3];
        } else {
            fields.hasComment = true;
            fields.comment = row[3];
        }
    }
    if (!row[4].isEmpty()) {
        fields.hasOption = true;
        fields.option = row[4];
    }
    return fields;
}

// ---- ListEditorTable -------------------------------------------------------------------

ListEditorTable& listEditor()
{
    // The one table is held in the program states, so its rows, clipboard and last comment stay
    // across editor windows.
    return programStates().get<ListEditorTable>();
}

ListEntry* ListEditorTable::row(std::int32_t r)
{
    // Row 0 and any number past the count give null, so callers can pass EditCurRow + 1 without
    // checking it.
    return r >= 1 && r <= EditItemCount() ? &EditItem[static_cast<std::size_t>(r)] : nullptr;
}

const ListEntry* ListEditorTable::row(std::int32_t r) const
{
    return r >= 1 && r <= EditItemCount() ? &EditItem[static_cast<std::size_t>(r)] : nullptr;
}

void ListEditorTable::takeRows(std::vector<ListEntry> rows, int maxLineLen)
{
    // Resetting to the single unused row 0 before moving the rows in makes parse row i become
    // table row i; the undo copy is left as it was.
    EditItem.assign(1, ListEntry{});
    EditItem.insert(EditItem.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    MaxLineLen = maxLineLen;
}

void ListEditorTable::takeRowsFromListText(std::vector<ListEntry> rows, int maxLineLen)
{
    takeRows(std::move(rows), maxLineLen);
    forgetUndo();
}

void ListEditorTable::clear()
{
    takeRowsFromListText({}, 0);
}

QString ListEditorTable::renderView(const BlockWords& words)
{
    const std::int32_t count = EditItemCount();
    // This changes the table itself, not just the view, so the last row keeps "9999" afterwards.
    if (ListEntry* last = row(count); last && stripBlanks((*last)[2]).isEmpty())
        (*last)[2] = kNotSet;
    QStringList rows;
    rows.reserve(count);
    int widest = 0;
    for (std::int32_t r = 1; r <= count; ++r) {
        rows << editorRowText(EditItem[static_cast<std::size_t>(r)], words);
        widest = std::max<int>(widest, static_cast<int>(rows.back().size()));
    }
    MaxLineLen = widest;
    const int width = MaxLineLen + kViewMargin;
    QString view;
    view.reserve(static_cast<qsizetype>(count) * rowStride());
    for (const QString& text : rows) {
        view += text;
        // The blanks go straight into the view, without a string of their own.
        view.resize(view.size() + width - text.size(), u' ');
        view += kCrLf;
    }
    return view;
}

std::int16_t ListEditorTable::rowAtOffset(qsizetype offset) const
{
    // A negative offset counts as 0. With a stride of 40, offset 85 gives row 2, clamped to the
    // last row; an empty table gives max(-1, 0) = 0.
    const qsizetype viewRow = std::max<qsizetype>(offset, 0) / rowStride();
    const qsizetype lastRow = std::max<qsizetype>(EditItemCount() - 1, 0);
    return static_cast<std::int16_t>(std::min(viewRow, lastRow));
}

std::optional<qsizetype> ListEditorTable::caretForStep(int step) const
{
    // Valid targets run from 0 to EditItemCount() - 1. With EditCurRow 2, step 1 and a stride of
    // 40, the caret goes to 3 × 40 + 1 = 121.
    const int target = EditCurRow + step;
    if (target < 0 || target >= EditItemCount())
        return std::nullopt;
    return offsetOfRow(target) + 1;
}

QString ListEditorTable::standardText(const BlockWords& words) const
{
    // The width comes from the last renderView and is not recomputed here, since this method is
    // const.
    const int width = MaxLineLen + kViewMargin;
    QString text;
    text.reserve(static_cast<qsizetype>(EditItemCount()) * rowStride());
    for (std::int32_t r = 1; r <= EditItemCount(); ++r) {
        const QString line = standardLineOf(EditItem[static_cast<std::size_t>(r)], words);
        // A line that grew past the width since the last render is kept whole.
        text += line;
        if (line.size() < width)
            text.resize(text.size() + width - line.size(), u' ');
        text += kCrLf;
    }
    return text;
}

QString ListEditorTable::fileText(const BlockWords& words, const CommandWordTable& aliases, bool toEnglish)
{
    QStringList lines;
    for (std::int32_t r = 1; r <= EditItemCount(); ++r) {
        ListEntry& entry = EditItem[static_cast<std::size_t>(r)];
        if (!entry[4].isEmpty())
            entry[4] = convertOptionWord(entry[4], aliases, toEnglish);
        lines << standardLineOf(entry, words);
    }
    return stripBlanks(lines.join(kCrLf));
}

bool ListEditorTable::apply(FieldOperation operation, EditTarget target, const EditorFieldTexts& fields)
{
    if (target == EditTarget::None)
        return false;
    const bool changes = operation != FieldOperation::Copy;
    // The undo copy is taken even when no row is selected or the target is Unselected, so such a
    // call still replaces the earlier copy.
    if (changes)
        keepUndoCopy();
    ListEntry* entry = currentRow();
    if (!entry || target == EditTarget::Unselected)
        return changes;

    int column = 0;
    QString added;
    switch (target) {
    case EditTarget::Main:
        column = 0;
        added = stripBlanks(fields.main);
        break;
    case EditTarget::With:
        column = 1;
        added = stripBlanks(fields.with);
        break;
    case EditTarget::Delay:
        column = 2;
        added = stripBlanks(fields.delay);
        break;
    case EditTarget::Comment:
        column = 3;
        // A typed comment is marked as inline text unless it carries the marker.
        added = holdsCommentMarker(fields.comment) ? fields.comment : QStringLiteral("<<<<< ") + fields.comment;
        break;
    case EditTarget::CommentFile:
        column = 3;
        added = stripBlanks(fields.commentFile);
        break;
    case EditTarget::Option:
        column = 4;
        added = stripBlanks(fields.option);
        break;
    default:
        return changes;
    }
    QString& cell = (*entry)[static_cast<std::size_t>(column)];
    switch (operation) {
    case FieldOperation::Add:
        cell = added;
        break;
    case FieldOperation::Copy:
        ClipText = cell;
        break;
    case FieldOperation::Cut:
        ClipText = cell;
        // A cut delay becomes "9999" rather than empty, so the row keeps a valid delay column.
        cell = column == 2 ? kNotSet : QString();
        break;
    case FieldOperation::Paste:
        cell = ClipText;
        break;
    }
    return changes;
}

void ListEditorTable::insertLine()
{
    keepUndoCopy();
    // Before the current row; from a caret past the end, after the last row.
    const std::int32_t at = std::clamp<std::int32_t>(EditCurRow + 1, 1, EditItemCount() + 1);
    EditItem.insert(EditItem.begin() + at, ListEntry{QStringLiteral("New Line"), QString(), kNotSet, QString(), QString()});
    EditCurRow = static_cast<std::int16_t>(at - 1);
}

bool ListEditorTable::undo()
{
    if (!UndoItem)
        return false;
    // The copy is kept after restoring, so a second undo restores the same copy again.
    EditItem = *UndoItem;
    // An empty copy is refilled with row 0 so that EditItemCount() never drops below 0.
    if (EditItem.empty())
        EditItem.assign(1, ListEntry{});
    return true;
}

} // namespace vt
