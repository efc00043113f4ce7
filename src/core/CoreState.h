#pragma once

namespace vt {

// Puts the core's shared state back to how it is when the program starts: the
// shared values and the list model, the settings record, the tables read from the
// data folder (extension types, auto-start words), the list reader's, the list
// editor's and the command line's values. The hooks the windows install stay.
void resetCoreState();

} // namespace vt
