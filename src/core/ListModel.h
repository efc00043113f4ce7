#pragma once

#include <cstdint>
#include <vector>

#include <QObject>

#include "core/CommandVocabulary.h"
#include "core/ListEntry.h"
#include "platform/Values.h"

namespace vt {

// The loaded list: its table of entries, how many of them count, which one is
// current, and what the parser found in the last line it read or the entry shown.
//
// The table keeps one row more than the entries: row 0 is never used, rows 1 to
// ItemCount are the entries. The current row is valid only inside both bounds
// (1..ItemCount and inside the table), since a shorter list may be opened while a
// showing runs the event pump. Windows follow the signals instead of writing each
// other's counters.
class ListModel : public QObject {
    Q_OBJECT
public:
    ListModel() = default;

    // Rows 1 to ItemCount hold the entries; row 0 is not used.
    std::vector<ListEntry> FileData = std::vector<ListEntry>(1);
    // True when the last line read, or the shown entry, holds a WITH block.
    std::int16_t HasWith = False;
    // True when the last line read, or the shown entry, holds a COMMENT or FILECOMMENT block.
    std::int16_t HasComment = False;
    // The command words in force for the loaded list: English, or the user's aliases.
    CommandWordTable commandWords = englishCommandWordTable();

    std::int32_t itemCount() const { return itemCount_; }
    // Counts every change of the whole table (a list read into it, a new count, the
    // table cleared), so that work that waits between rows can tell that the list it
    // started on is no longer the loaded one.
    std::uint64_t generation() const { return generation_; }
    std::int32_t currentIndex() const { return currentIndex_; }

    // A new count is announced, also when the value stays: the total counters of
    // the windows are set again from it.
    void setItemCount(std::int32_t count);
    // The index moves without a word while a step looks for its entry (a step past
    // either end comes back, a showing may find the file missing); the counters
    // follow only when the entry is taken, through announceCurrentIndex.
    void setCurrentIndex(std::int32_t index) { currentIndex_ = index; }
    void announceCurrentIndex();
    // While a list is read, the count follows the rows read without announcing
    // them: the counters keep showing the previous list until the reading ends, and
    // a stop keeps the rows read with the counters as they were.
    void setRowsRead(std::int32_t count) { itemCount_ = count; }

    // Whether a row number names an entry: 1..ItemCount and inside the table.
    bool isEntry(std::int32_t row) const;
    // The row of an entry, or nothing when the row names none.
    const ListEntry* entry(std::int32_t row) const;
    ListEntry* entry(std::int32_t row);
    // The current entry, or nothing when no entry is current.
    const ListEntry* currentEntry() const { return entry(currentIndex_); }
    ListEntry* currentEntry() { return entry(currentIndex_); }
    // One column of the current entry; empty when no entry is current.
    QString currentColumn(int column) const;

    // A fresh table of `rows` entries (all empty), no entry counted and none current.
    // Hands back the rows of the table before, so that a reader may write the new
    // entries into their strings instead of freeing them one by one.
    std::vector<ListEntry> resetTable(std::size_t rows);
    // Takes back the rows resetTable handed out once the reader is done with them:
    // their strings go, and the next fresh table is made in their storage, which a
    // long list would otherwise take anew from the system at every open.
    void recycleRows(std::vector<ListEntry> rows);
    // Back to the state at start: no list.
    void clear();

signals:
    void currentIndexChanged(std::int32_t index);
    void itemCountChanged(std::int32_t count);

private:
    std::int32_t itemCount_ = 0;
    std::int32_t currentIndex_ = 0;
    std::uint64_t generation_ = 0;
    // Storage for the next fresh table: no rows, the room of an earlier table.
    std::vector<ListEntry> spareRows_;
};

// The one list model of the program.
ListModel& listModel();

} // namespace vt
