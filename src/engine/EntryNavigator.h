#pragma once

#include <cstdint>

namespace vt {

// The one way the current entry of the loaded list moves. The list model keeps the
// index; windows and paging move it only through here. The counters, the entry
// slider and the navigation bar follow the announcement of the index, so an index
// is announced once the entry is taken, and only then.

// Makes the row the current entry and announces it.
void setCurrentEntry(std::int32_t row);

// Moves the current entry without announcing it, while a step looks for its entry:
// a showing (TakeMainAction) or the entry slider's change handler reads the row
// through the model and announces it once it has taken the entry, so that the
// counters keep showing the entry before while it resolves a placeholder drive or
// finds the file missing; a step stopped at an end of the list, and a run of
// automatic paging setting out one step before its first entry, leave them on the
// entry shown.
void stepCurrentEntry(std::int32_t row);

// Announces the current entry once a step has taken it.
void announceCurrentEntry();

} // namespace vt
