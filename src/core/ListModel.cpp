/*
 * Keeps the loaded list's table and counters: row access checks both the count and the table size,
 * every whole-table change bumps the generation, and resetTable hands out the old rows while
 * recycleRows returns their cleared storage for the next reset.
 */
#include "core/ListModel.h"

namespace vt {

void ListModel::setItemCount(std::int32_t count)
{
    itemCount_ = count;
    ++generation_;
    emit itemCountChanged(count);
}

void ListModel::announceCurrentIndex()
{
    emit currentIndexChanged(currentIndex_);
}

bool ListModel::isEntry(std::int32_t row) const
{
    // Both bounds matter: with a count of 5 but a table of 3 rows, rows 3 to 5 are refused.
    return row >= 1 && row <= itemCount_ && static_cast<std::size_t>(row) < FileData.size();
}

const ListEntry* ListModel::entry(std::int32_t row) const
{
    return isEntry(row) ? &FileData[static_cast<std::size_t>(row)] : nullptr;
}

ListEntry* ListModel::entry(std::int32_t row)
{
    return isEntry(row) ? &FileData[static_cast<std::size_t>(row)] : nullptr;
}

QString ListModel::currentColumn(int column) const
{
    const ListEntry* row = currentEntry();
    return row ? row->at(static_cast<std::size_t>(column)) : QString();
}

std::vector<ListEntry> ListModel::resetTable(std::size_t rows)
{
    std::vector<ListEntry> previous = std::move(FileData);
    FileData = std::move(spareRows_);
    FileData.resize(rows);
    spareRows_ = {};
    ++generation_;
    return previous;
}

void ListModel::recycleRows(std::vector<ListEntry> rows)
{
    // clear drops the strings but keeps the capacity, which resetTable later resizes into.
    rows.clear();
    spareRows_ = std::move(rows);
}

void ListModel::clear()
{
    FileData.assign(1, ListEntry{});
    HasWith = False;
    HasComment = False;
    commandWords = englishCommandWordTable();
    itemCount_ = 0;
    currentIndex_ = 0;
    ++generation_;
}

ListModel& listModel()
{
    static ListModel model;
    return model;
}

} // namespace vt
