// The program ends while a player still opens a source: its streaming thread is
// held where it joins the decoder's stream to the player, for far longer than the
// test may take. Deleting that player would wait for the held thread (and, in the
// lock-up the guard keeps away, wait for ever); it is left to the end of the
// process instead, so that this program, run on its own by ctest, ends at once
// after its one test.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/MediaPlayers.h"
#include "mainwindow/FormMain.h"
#include "platform/FormRegistry.h"
#include "support/TestEnvironment.h"
#include "support/TracingHooks.h"
#include "support/Waits.h"

namespace vt {
namespace {

// Made once and never destroyed: the held thread still looks at it while the
// process ends.
std::atomic<bool>& joinHeld()
{
    static auto* const held = new std::atomic<bool>(false);
    return *held;
}

void linked(GObject*, GstClockTime, GstPad*, GstPad* sink, GstPadLinkReturn)
{
    if (!test::ofAnInputSelector(sink))
        return;
    joinHeld() = true;
    std::this_thread::sleep_for(std::chrono::minutes(10));
}

TEST(EndWhileOpening, TheProgramEndsWhileAPlayerStillOpens)
{
    test::addTracingHooks({{"pad-link-post", G_CALLBACK(linked)}});

    test::TestEnvironment env;
    forms().get<FormMain>();
    const QString wave = QStringLiteral(R"(C:\Media\chime.wav)");
    env.writeBytes(wave, test::fixture(QStringLiteral("tiny-chime.wav")));
    mediaPlayer2().open(wave);
    ASSERT_TRUE(test::waitFor([] { return joinHeld().load(); }));
    // A stop and the main window's end, as when the user closes the program.
    mediaPlayer2().stop();
    forms().destroyAll();
}

} // namespace
} // namespace vt
