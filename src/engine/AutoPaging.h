#pragma once

namespace vt {

// Stops automatic paging when it runs (the paging window's stop button).
void stopAutomaticPaging();

} // namespace vt
