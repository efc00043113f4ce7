/*
 * Holds the run's play flags in the program states: readers get a const reference through
 * playState(), and each setter writes one flag through the non-const accessor above.
 */
#include "engine/PlayState.h"

#include "platform/ProgramStates.h"

namespace vt {
namespace {

PlayState& state()
{
    return programStates().get<PlayState>();
}

} // namespace

const PlayState& playState()
{
    return state();
}

void setListLoaded(bool loaded)
{
    state().ListLoaded = truth(loaded);
}

void setAutoPagingRunning(bool running)
{
    state().AutoPagingRunning = truth(running);
}

void setMediaEnded(bool ended)
{
    state().MediaEnded = truth(ended);
}

void setWebShown(bool shown)
{
    state().WebShown = truth(shown);
}

} // namespace vt
