#pragma once

#include <array>

#include <QString>

namespace vt {

// One row of the list table: 0 the main file, 1 the companion file, 2 the delay as
// text ("9999" = not set), 3 the comment (inline comments start with "<<<<<", else
// the path of a comment file), 4 the option command word.
using ListEntry = std::array<QString, 5>;

} // namespace vt
