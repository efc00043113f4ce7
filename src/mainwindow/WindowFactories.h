#pragma once

namespace vt {

// Registers, for each window that other window folders reach through a port
// (src/ports/), how the window is made. Called once at the program's start, before
// any window is loaded, and by each test environment.
void registerWindowFactories();

} // namespace vt
