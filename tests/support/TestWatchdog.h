#pragma once

namespace vt::test {

// A test that hangs fails on its own, with what every thread waits for, instead of
// running into ctest's limit for the whole program, which kills it without a word
// about where it stood. The watchdog, a thread of its own, is armed at the start of
// each test and disarmed at its end. When one test runs past the limit, it writes
// "FAIL: <Suite.Test> ran past <N> s; ..." and the stacks of every thread to stderr
// and ends the process with kHangExitCode through _exit: the hung thread may hold
// any lock, so neither the atexit handlers nor the static destructors may run.
//
// The stacks come from gdb attached to the process, for at most a minute. Without
// gdb, or when it cannot attach, the process says itself where each of its threads
// is: its name, its kernel wait channel and system call, and a stack that each
// thread writes from a signal handler.
//
// The limit is five minutes, far beyond any single test here. The environment
// can change it: VT_TEST_HANG_LIMIT_S (whole seconds) for the watchdog's own
// test, which hangs on purpose, and VT_TEST_HANG_GDB for the debugger to run
// (the program's name or path, "gdb" by default).
//
// Call once, after ::testing::InitGoogleTest; Google Test owns the listener.
void installHangWatchdog();

inline constexpr int kDefaultHangLimitS = 300;
// As timeout(1) ends on its limit.
inline constexpr int kHangExitCode = 124;

} // namespace vt::test
