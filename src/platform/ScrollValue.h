#pragma once

class QScrollBar;

namespace vt {

// Scroll-bar properties as the windows set them: a value outside the bar's range,
// or a setting that does not fit 16 bits, is refused and leaves the bar as it was
// (the toolkit itself would clamp it and report a change that was never asked for).
// Each returns whether the setting was taken.
bool setScrollValue(QScrollBar* bar, double value);
bool setScrollMaximum(QScrollBar* bar, double maximum);

} // namespace vt
