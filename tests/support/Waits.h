#pragma once

#include <functional>

namespace vt::test {

// A test that waits for something to come (a window shown, a medium's end, a
// process's answer) guards only against a hang: the wait ends as soon as the thing
// has come, and its limit lies far beyond what a loaded machine needs, so that a
// slow run passes and only a real hang fails. A look that checks that something
// does NOT happen is no such wait; it must be written so that a slow machine
// cannot make it fail.
inline constexpr int kHangLimitMs = 60'000;
// A whole run of another program that does much before it ends (an install, a
// browser that loads a book's pages): twice that.
inline constexpr int kProgramRunLimitMs = 2 * kHangLimitMs;

// Handles events until `done` or `limitMs` have passed; true when `done`. It looks
// after each turn of the event loop, and at least every few milliseconds, since
// what it looks at may change without an event of this process (another process,
// a thread).
bool waitFor(const std::function<bool()>& done, int limitMs = kHangLimitMs);

} // namespace vt::test
