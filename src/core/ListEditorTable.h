#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/CommandVocabulary.h"
#include "core/ListEntry.h"
#include "core/ListParse.h"
#include "core/StopToken.h"

namespace vt {

// The list editor's own table and everything it does without a window: reading
// list text into rows, the aligned view the selection window shows while the
// editor is open, the standard list text and the scratch-file text written back,
// and the field operations with their one-level undo.
//
// The aligned view holds one row per entry, every row padded with blanks to the
// same width and ended by CR LF, so that the row under the caret follows from the
// caret's offset alone (CR LF counted as two characters). The width is taken from
// the rows rendered, at every render, so that no row is ever wider than the view.

// Which field an operation acts on: one of the six fields, "no field chosen"
// (the hidden seventh option), or no option selected at all.
enum class EditTarget { Unselected, None, Main, With, Comment, CommentFile, Delay, Option };

enum class FieldOperation { Add, Cut, Copy, Paste };

// The texts of the editor's fields as the user left them.
struct EditorFieldTexts {
    QString main;
    QString with;
    QString comment;
    QString commentFile;
    QString delay;
    QString option;
};

// The rows read from one list text.
struct EditorParse {
    std::vector<ListEntry> rows;  // entries in file order (no unused row 0)
    int maxLineLen = 0;           // the longest line of the text, comment lines too
    MissingEndWords missingEndWords;  // the lines whose block lacks its end word
};

// Reads list text (normalised: placeholder drives already resolved) into rows.
// Empty, blank and comment lines give no row; every line counts for the width.
EditorParse parseEditorText(const QString& text, const BlockWords& words);

// DataDir\TempFile.txt: the editor's scratch copy of a list text, written from the
// list text box or from the table and read back by the parse.
QString editorScratchPath();

// Normalises the scratch file (empty lines out, placeholder drives resolved) and
// reads it. Nothing when the user stopped the normalising: a stopped pass says
// nothing of the list's length, so the table must stay as it was.
std::optional<EditorParse> readEditorScratchFile(const BlockWords& words, StopToken& stop);

// The comment column as the standard text writes it: the lines of an inline
// comment joined on one line, each after the first opened by a blank and the
// marker, the blanks around each line but the last cleaned away. Any line break
// (CR LF, a lone CR or LF) ends a line; every line is kept, however many.
QString inlineCommentFileForm(const QString& column);

// True when column 3 holds an inline comment (the marker anywhere in it); any
// other non-empty value is the path of a comment file.
bool holdsCommentMarker(const QString& column);

// One row of the aligned view, before padding: the comment column shown as it is
// under the COMMENT keyword, line breaks and all.
QString editorRowText(const ListEntry& row, const BlockWords& words);

// One row as standard list text: an inline comment in its file form under
// COMMENT, anything else in column 3 under FILECOMMENT.
QString standardLineOf(const ListEntry& row, const BlockWords& words);

// The 24 command words that an option block may hold, as slots of CommandWord:
// 1 to 22, 33 and 34.
const std::array<int, 24>& optionWordSlots();


// An option word in the other language: to English when `toEnglish`, the alias of
// the English word otherwise. Only an exact match converts; anything else stays.
QString convertOptionWord(const QString& word, const CommandWordTable& aliases, bool toEnglish);

// The field boxes of the editor filled from one row.
struct EditorRowFields {
    bool hasMain = false, hasWith = false, hasDelay = false, hasComment = false, hasCommentFile = false,
         hasOption = false;
    QString main, with, delay, comment, commentFile, option;
};
EditorRowFields fieldsOfRow(const ListEntry& row);

class ListEditorTable {
public:
    // ---- the table --------------------------------------------------------------------
    // Number of rows in use; rows 1 to EditItemCount() are the entries.
    std::int32_t EditItemCount() const { return static_cast<std::int32_t>(EditItem.size()) - 1; }
    // The row, or nothing for a number outside the table.
    ListEntry* row(std::int32_t r);
    const ListEntry* row(std::int32_t r) const;
    // The row the caret selected (EditCurRow + 1), or nothing.
    ListEntry* currentRow() { return row(EditCurRow + 1); }

    // The rows of a parse replace the table. From list text: the undo copy belongs
    // to another table and is dropped.
    void takeRows(std::vector<ListEntry> rows, int maxLineLen);
    void takeRowsFromListText(std::vector<ListEntry> rows, int maxLineLen);
    // No rows, no undo copy (a list was opened in the selection window).
    void clear();
    void forgetUndo() { UndoItem.reset(); }

    // ---- the aligned view -------------------------------------------------------------
    // The whole view. The last row's blank delay becomes "9999" first; the width
    // (MaxLineLen) becomes that of the longest row rendered.
    QString renderView(const BlockWords& words);
    // Characters one row takes in the view, its CR LF included.
    int rowStride() const { return MaxLineLen + 10; }
    // The view row under a caret offset; a caret past the last row lies on the last
    // row (0 for an empty table).
    std::int16_t rowAtOffset(qsizetype offset) const;
    qsizetype offsetOfRow(int viewRow) const { return static_cast<qsizetype>(viewRow) * rowStride(); }
    // The caret offset of the next or previous row from EditCurRow (the offset is
    // one character into the row), or nothing at the first or last row.
    std::optional<qsizetype> caretForStep(int step) const;

    // ---- writing back -------------------------------------------------------------------
    // The standard list text of every row, each line padded to the view's width when
    // shorter (never cut) and ended by CR LF. Empty for an empty table.
    QString standardText(const BlockWords& words) const;
    // The scratch-file text: the option words converted first (in the table), lines
    // not padded, the whole without blanks at its ends.
    QString fileText(const BlockWords& words, const CommandWordTable& aliases, bool toEnglish);

    // ---- editing ------------------------------------------------------------------------
    // One field operation on the current row. True when the change must be finished
    // (beep, rebuild or mark pending): add, cut and paste with any target but None.
    // A row outside the table changes no cell.
    bool apply(FieldOperation operation, EditTarget target, const EditorFieldTexts& fields);
    // A "New Line" row before the current row, which becomes the current row.
    void insertLine();
    // Back to the copy taken by the last add, cut, paste or insert. False (nothing
    // changes) when there is no copy.
    bool undo();
    bool canUndo() const { return UndoItem.has_value(); }

    // Row 0 is never used.
    std::vector<ListEntry> EditItem = std::vector<ListEntry>(1);
    // The selected row of the view, counted from 0.
    std::int16_t EditCurRow = 0;
    // The width of the view's rows less 8 blanks of margin.
    int MaxLineLen = 0;

    // The window's own clipboard of one field, and the last non-blank comment typed
    // or loaded (recalled by Esc). Both outlive the editor window.
    QString ClipText;
    QString LastCommentText;

private:
    void keepUndoCopy() { UndoItem = EditItem; }
    std::optional<std::vector<ListEntry>> UndoItem;
};

// The one editor table of the program.
ListEditorTable& listEditor();

} // namespace vt
