/*
 * Keeps one StopToken per program state, shared by every stop control.
 */
#include "core/StopToken.h"

#include "platform/ProgramStates.h"

namespace vt {

StopToken& userStop()
{
    return programStates().get<StopToken>();
}

} // namespace vt
