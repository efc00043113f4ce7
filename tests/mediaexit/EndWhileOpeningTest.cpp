// The program ends while a player still opens a source: its streaming thread is
// held where it joins the decoder's stream to the player, for far longer than the
// test may take. Deleting that player would wait for the held thread (and, in the
// lock-up the guard keeps away, wait for ever); it is left to the end of the
// process instead, so that this program, run on its own by ctest, ends at once
// after its one test.

#include <gtest/gtest.h>

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/MediaPlayers.h"
#include "mainwindow/FormMain.h"
#include "platform/FormRegistry.h"
#include "support/TestEnvironment.h"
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

bool ofAnInputSelector(GstPad* pad)
{
    GstElement* element = gst_pad_get_parent_element(pad);
    if (!element)
        return false;
    GstElementFactory* factory = gst_element_get_factory(element);
    const bool selector = factory && g_str_equal(GST_OBJECT_NAME(factory), "input-selector");
    gst_object_unref(element);
    return selector;
}

void linked(GObject*, GstClockTime, GstPad*, GstPad* sink, GstPadLinkReturn)
{
    if (!ofAnInputSelector(sink))
        return;
    joinHeld() = true;
    std::this_thread::sleep_for(std::chrono::minutes(10));
}

struct HoldingTracer {
    GstTracer parent;
};
struct HoldingTracerClass {
    GstTracerClass parentClass;
};

G_DEFINE_TYPE(HoldingTracer, vt_holding_tracer, GST_TYPE_TRACER)

void vt_holding_tracer_class_init(HoldingTracerClass*) {}

void vt_holding_tracer_init(HoldingTracer* self)
{
    gst_tracing_register_hook(GST_TRACER(self), "pad-link-post", G_CALLBACK(linked));
}

TEST(EndWhileOpening, TheProgramEndsWhileAPlayerStillOpens)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    auto* tracer = static_cast<GstTracer*>(g_object_new(vt_holding_tracer_get_type(), nullptr));
    gst_object_ref_sink(tracer);
    gst_object_unref(tracer);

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
