#pragma once

#include <cstdint>

namespace vt {

// The one way the current entry of the loaded list moves. The list model keeps the
// index; windows and paging move it only through here, and a move is announced: the
// counters, the entry slider and the navigation bar follow the model's signal.
// Announcing the index the counters already show changes nothing on the screen.

// Makes the row the current entry and announces it.
void setCurrentEntry(std::int32_t row);

// Moves the current entry without announcing it, while a step looks for its entry:
// a showing (TakeMainAction) announces the row once it takes the entry, so that
// the counters keep showing the entry before while it resolves a placeholder drive
// or finds the file missing; a step stopped at an end of the list leaves them on
// the entry shown.
void stepCurrentEntry(std::int32_t row);

} // namespace vt
