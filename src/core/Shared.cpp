/*
 * Holds the process's one SharedState, and resetShared also empties the list model.
 */
#include "core/Shared.h"

#include "core/ListModel.h"

namespace vt {

SharedState& shared()
{
    static SharedState state;
    return state;
}

void resetShared()
{
    shared() = SharedState();
    listModel().clear();
}

} // namespace vt
