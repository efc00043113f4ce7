/*
 * Finds the first row whose column-0 path contains a word, ignoring letter case, scanning from row
 * 1 up in one of three directions.
 */
#include "mainwindow/ListSearch.h"

#include <algorithm>

namespace vt {

int findEntryByWord(const std::vector<ListEntry>& rows, const QString& word, int total, int shown,
                    SearchDirection direction)
{
    const QString wanted = word.trimmed().toUpper();
    // last is the smaller of total and the table's last index: total 10 over 6 rows gives 5, so no
    // loop indexes past the table.
    const int last = std::min<long long>(total, static_cast<long long>(rows.size()) - 1);
    auto matches = [&](int row) {
        const QString& path = rows[static_cast<std::size_t>(row)][0];
        return !path.isEmpty() && path.toUpper().contains(wanted);
    };
    switch (direction) {
    case SearchDirection::FromTop:
        for (int row = 1; row <= last; ++row)
            if (matches(row))
                return row;
        break;
    case SearchDirection::Forward:
        for (int row = std::max(shown + 1, 1); row <= last; ++row)
            if (matches(row))
                return row;
        break;
    case SearchDirection::Backward:
        // A shown number beyond the table starts the backward scan at its last row.
        for (int row = std::min(shown - 1, last); row >= 1; --row)
            if (matches(row))
                return row;
        break;
    }
    return 0;
}

} // namespace vt
