#pragma once

// Hooks inside the media framework for the tests that hold its streaming threads
// at chosen moments: GStreamer's tracing calls each hook on the thread that passes
// the hooked point, with its tracer and the time first, then the point's own
// arguments (see GStreamer's GstTracer hooks).

#include <gst/gst.h>

#include <initializer_list>
#include <utility>

namespace vt::test {

// Adds the hooks, by the name of the hooked point ("pad-link-post", ...), for the
// rest of the process.
void addTracingHooks(std::initializer_list<std::pair<const char*, GCallback>> hooks);

// The pad belongs to an input selector: the input of a media player, where the
// decoder's streams join it.
bool ofAnInputSelector(GstPad* pad);

} // namespace vt::test
