#include "core/CoreState.h"

#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/ProgramStates.h"

namespace vt {

void resetCoreState()
{
    resetShared();
    // The settings record, the tables, the list reader's and the command line's
    // values, and every other value kept by its owner for the program's run
    // (the showing state, the pictures read ahead, the windows' values that
    // survive their unload): one reset reaches them all.
    programStates().resetAll();
    setReadProgressSink(nullptr);
}

} // namespace vt
