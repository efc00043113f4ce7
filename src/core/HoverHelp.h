#pragma once

#include <cstdint>

#include <QString>

namespace vt {

// Hover help: shows the text in the balloon window at left and top (twips, screen
// coordinates) for one second, on every second request, and never while automatic
// paging runs. Returns at once; a timer hides the balloon, and a newer balloon
// replaces the one still shown and starts its second afresh.
void ShowMouseMessage(std::int16_t left, std::int16_t top, const QString& text);

} // namespace vt
