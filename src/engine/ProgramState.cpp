#include "engine/ProgramState.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/AutoStart.h"
#include "core/CommandLine.h"
#include "core/ExtTypeTable.h"
#include "core/ListEditorTable.h"
#include "core/ListReader.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/MediaDisplay.h"
#include "engine/MediaDisplayParts.h"
#include "engine/PictureLoader.h"
#include "engine/ShowingState.h"
#include "platform/FormRegistry.h"

namespace vt {

void resetProgramState()
{
    forms().destroyAll();
    // Windows unloaded before are waiting for their deferred deletion: it runs now,
    // while the services they may still call are installed.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetShared();
    resetDirecData();
    setReadProgressSink(nullptr);
    listReader() = ListReaderState{};
    listEditor() = ListEditorTable{};
    commandLineState() = CommandLineState{};
    ExtType() = ExtTypeTable{};
    AutoStart() = AutoStartTable{};
    MatchedAutoStart().clear();
    showingState() = ShowingState{};
    KindCode().clear();
    picturePrefetcher().clear();
    media::forgetStartedPrograms();
}

} // namespace vt
