#include "engine/ProgramState.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/MediaDisplayParts.h"
#include "platform/FormRegistry.h"
#include "platform/ProgramStates.h"

namespace vt {

void resetProgramState()
{
    forms().destroyAll();
    // Windows unloaded before are waiting for their deferred deletion: it runs now,
    // while the services they may still call are installed.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetShared();
    // The settings record, the tables, the list reader's and the command line's
    // values, the showing state, the pictures read ahead and every window's values
    // that survive its unload.
    programStates().resetAll();
    setReadProgressSink(nullptr);
    media::forgetStartedPrograms();
}

} // namespace vt
