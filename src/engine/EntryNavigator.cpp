/*
 * Moves the list model's current index, and announces it either with the move or separately.
 */
#include "engine/EntryNavigator.h"

#include "core/ListModel.h"

namespace vt {

void setCurrentEntry(std::int32_t row)
{
    // The row is set before the announcement, so the announcement reports the new row.
    stepCurrentEntry(row);
    announceCurrentEntry();
}

void stepCurrentEntry(std::int32_t row)
{
    listModel().setCurrentIndex(row);
}

void announceCurrentEntry()
{
    listModel().announceCurrentIndex();
}

} // namespace vt
