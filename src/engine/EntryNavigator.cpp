#include "engine/EntryNavigator.h"

#include "core/ListModel.h"

namespace vt {

void setCurrentEntry(std::int32_t row)
{
    ListModel& list = listModel();
    list.setCurrentIndex(row);
    list.announceCurrentIndex();
}

void stepCurrentEntry(std::int32_t row)
{
    listModel().setCurrentIndex(row);
}

} // namespace vt
