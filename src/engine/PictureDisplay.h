#pragma once

namespace vt {

// Prepares the picture area of the main window for the next picture.
void PrepareShow();

} // namespace vt
