#pragma once

namespace vt {

// The start-up procedure: prepares the program's folders and settings and shows the
// first window.
void Main();

} // namespace vt
