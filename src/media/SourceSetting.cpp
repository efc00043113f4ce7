#include "SourceSetting.h"

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

namespace vt {
namespace {

// What the hooks share. Made once and never destroyed: a streaming thread may
// still pass a hook while the process ends.
struct Window {
    std::mutex mutex;
    std::condition_variable closed;
    // Read without the mutex by every hook first, so that outside a window a hook
    // costs one load.
    std::atomic<bool> open{false};
    std::thread::id settingThread;
    std::uint64_t number = 0;
    // The elements made by the setting thread in this window: only compared, never
    // used, since one may be gone by the time a streaming thread looks.
    std::unordered_set<const void*> madeNow;
};

Window& window()
{
    static auto* const shared = new Window;
    return *shared;
}

// GStreamer calls a hook with its tracer and the time first, then the hook's own
// arguments.
void elementMade(GObject*, GstClockTime, GstElement* element)
{
    Window& w = window();
    if (!w.open.load(std::memory_order_acquire))
        return;
    const std::lock_guard lock(w.mutex);
    if (w.open.load(std::memory_order_relaxed) && std::this_thread::get_id() == w.settingThread)
        w.madeNow.insert(element);
}

// The pad and every object above it: its element, the bins around that.
std::vector<const void*> padAndAbove(GstPad* pad)
{
    std::vector<const void*> chain;
    auto* object = static_cast<GstObject*>(gst_object_ref(pad));
    while (object) {
        chain.push_back(object);
        GstObject* parent = gst_object_get_parent(object);
        gst_object_unref(object);
        object = parent;
    }
    return chain;
}

void padLinking(GObject*, GstClockTime, GstPad* source, GstPad*)
{
    Window& w = window();
    if (!w.open.load(std::memory_order_acquire))
        return;
    {
        const std::lock_guard lock(w.mutex);
        if (!w.open.load(std::memory_order_relaxed) || std::this_thread::get_id() == w.settingThread)
            return;
    }
    const std::vector<const void*> chain = padAndAbove(source);
    std::unique_lock lock(w.mutex);
    bool ofTheNewSource = false;
    for (const void* object : chain)
        ofTheNewSource = ofTheNewSource || w.madeNow.count(object) > 0;
    if (!ofTheNewSource)
        return;
    const std::uint64_t number = w.number;
    w.closed.wait_for(lock, std::chrono::milliseconds(SourceSetting::kLongestHoldMs), [&w, number] {
        return !w.open.load(std::memory_order_relaxed) || w.number != number;
    });
}

// A tracer of the process's own that only carries the two hooks.
struct GateTracer {
    GstTracer parent;
};
struct GateTracerClass {
    GstTracerClass parentClass;
};

G_DEFINE_TYPE(GateTracer, vt_gate_tracer, GST_TYPE_TRACER)

void vt_gate_tracer_class_init(GateTracerClass*) {}

void vt_gate_tracer_init(GateTracer* self)
{
    gst_tracing_register_hook(GST_TRACER(self), "element-new", G_CALLBACK(elementMade));
    gst_tracing_register_hook(GST_TRACER(self), "pad-link-pre", G_CALLBACK(padLinking));
}

void installHooksOnce()
{
    static const bool installed = [] {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        // The tracing system keeps the tracer for as long as the process runs.
        auto* tracer = static_cast<GstTracer*>(g_object_new(vt_gate_tracer_get_type(), nullptr));
        gst_object_ref_sink(tracer);
        gst_object_unref(tracer);
        return true;
    }();
    (void)installed;
}

} // namespace

SourceSetting::SourceSetting()
{
    installHooksOnce();
    Window& w = window();
    const std::lock_guard lock(w.mutex);
    w.settingThread = std::this_thread::get_id();
    ++w.number;
    w.madeNow.clear();
    w.open.store(true, std::memory_order_release);
}

SourceSetting::~SourceSetting()
{
    Window& w = window();
    {
        const std::lock_guard lock(w.mutex);
        w.open.store(false, std::memory_order_release);
        w.madeNow.clear();
        w.settingThread = {};
    }
    w.closed.notify_all();
}

} // namespace vt
