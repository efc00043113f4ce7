/*
 * Gives the program's single ShowingState, kept in the program states.
 */
#include "engine/ShowingState.h"
#include "platform/ProgramStates.h"

namespace vt {

ShowingState& showingState()
{
    return programStates().get<ShowingState>();
}

} // namespace vt
