#include "support/WindowWorld.h"

#include "engine/MediaDisplay.h"
#include "engine/ProgramState.h"
#include "mainwindow/ProgramStart.h"
#include "support/MediaFakes.h"

namespace vt::test {

ProgramWorld windowWorld()
{
    ProgramWorld world;
    world.reset = resetProgramState;
    world.begin = [] {
        displayCallLog().clear();
        displayCallObserver() = [](const QString& call) { displayCallLog() << call; };
        // The core reaches the windows through hooks, as in the program.
        installWindowHooks();
    };
    world.end = [] { displayCallObserver() = nullptr; };
    return world;
}

} // namespace vt::test
