#include "support/TracingHooks.h"

namespace vt::test {
namespace {

// A tracer of the tests' own that carries whatever hooks are added to it.
struct TestTracer {
    GstTracer parent;
};
struct TestTracerClass {
    GstTracerClass parentClass;
};

G_DEFINE_TYPE(TestTracer, vt_test_tracer, GST_TYPE_TRACER)

void vt_test_tracer_class_init(TestTracerClass*) {}
void vt_test_tracer_init(TestTracer*) {}

} // namespace

void addTracingHooks(std::initializer_list<std::pair<const char*, GCallback>> hooks)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    auto* tracer = static_cast<GstTracer*>(g_object_new(vt_test_tracer_get_type(), nullptr));
    gst_object_ref_sink(tracer);
    for (const auto& [point, hook] : hooks)
        gst_tracing_register_hook(tracer, point, hook);
    // The tracing system keeps the tracer for as long as the process runs.
    gst_object_unref(tracer);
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

} // namespace vt::test
