#include "engine/ProgramState.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/CoreState.h"
#include "engine/MediaDisplayParts.h"
#include "platform/FormRegistry.h"

namespace vt {

void resetProgramState()
{
    forms().destroyAll();
    // Windows unloaded before are waiting for their deferred deletion: it runs now,
    // while the services they may still call are installed.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetCoreState();
    media::forgetStartedPrograms();
}

} // namespace vt
