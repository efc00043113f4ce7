/*
 * Gives the whole program one ProgramStates, made on first call.
 */
#include "platform/ProgramStates.h"

namespace vt {

ProgramStates& programStates()
{
    static ProgramStates states;
    return states;
}

} // namespace vt
