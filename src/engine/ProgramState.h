#pragma once

namespace vt {

// Puts the program's shared state back to how it is when the program starts: every
// window unloaded and deleted, the shared values and the list model, the settings
// record, the tables read from the data folder (extension types, auto-start words),
// the list reader's and the command line's values, the showing state, the picture
// read ahead, every window's values that survive its unload, and the programs
// started from entries. The services, the drives and the media are installed
// separately and stay as they are.
void resetProgramState();

} // namespace vt
