#pragma once

class QWindow;

namespace vt {

// Writes the owner hint of a window once more (WM_TRANSIENT_FOR on X11, naming
// its transient parent), so that the window manager links the two windows again.
// Does nothing on other platforms or without a transient parent.
void restateOwnerHint(QWindow& owned);

} // namespace vt
