#pragma once

#include <cstdint>

#include <QString>

namespace vt {

// Hover help: shows the text in the balloon window at left and top (twips, screen
// coordinates) for one second, on every second request, and never while automatic
// paging runs. Returns at once; a timer hides the balloon, and a newer balloon
// replaces the one still shown and starts its second afresh.
void ShowMouseMessage(std::int16_t left, std::int16_t top, const QString& text);

// A balloon position in twips as ShowMouseMessage takes it. A window far out on a
// wide desktop can lie beyond 16 bits: the balloon then stands at the nearest place
// that fits instead of wrapping round to the other side of the screen.
std::int16_t hintPosition(int twips);

} // namespace vt
