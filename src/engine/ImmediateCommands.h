#pragma once

#include <QString>

namespace vt {

// Executing one action word of the command vocabulary at once on the main window,
// with the effect the same word has as an entry's option word. The word is the
// typed text upper-cased and stripped of blanks at both ends, compared with the
// words loaded now (English or aliases) of the action slots 1 to 22 and the two
// auto-start slots; the first equal slot acts. A word equal to none does nothing.
//
// The preset words load the file named after the typed text itself (trimmed, with
// ".dat"), so with aliases loaded an alias reads the preset saved under the alias.
// Returns the slot that acted, 0 when none.
int executeImmediateCommand(const QString& typed);

// The slot of an action word as executeImmediateCommand matches it; 0 for none.
int immediateCommandSlot(const QString& typed);

} // namespace vt
