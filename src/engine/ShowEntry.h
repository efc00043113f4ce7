#pragma once

namespace vt {

// Shows the entry of the list table at CurrentIndex with the viewer of its kind.
void TakeMainAction();

} // namespace vt
