#pragma once

#include <vector>

#include <QString>

#include "core/Shared.h"

namespace vt {

enum class SearchDirection {
    FromTop,  // rows 1 .. total
    Forward,  // shown + 1 .. total
    Backward, // shown - 1 .. 1
};

// The first row, in the direction's order, whose main file path holds the word
// (letters in either case; an empty path never matches). `total` and `shown` are
// the counters' numbers; rows beyond the table are not examined. No wrap-around.
// 0 when no row matches.
int findEntryByWord(const std::vector<ListEntry>& rows, const QString& word, int total, int shown,
                    SearchDirection direction);

} // namespace vt
