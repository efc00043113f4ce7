#include "engine/ShowingState.h"

namespace vt {

ShowingState& showingState()
{
    static ShowingState state;
    return state;
}

} // namespace vt
