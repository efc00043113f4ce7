#pragma once

#include "support/TestEnvironment.h"

namespace vt::test {

// The world of the tests that drive windows: each TestEnvironment unloads every
// window and puts the whole program's state back (the showing included), records
// the display routines called, and installs the hooks through which the core
// reaches the windows, as the program's start does.
ProgramWorld windowWorld();

} // namespace vt::test
