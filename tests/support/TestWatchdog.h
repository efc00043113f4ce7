#pragma once

#include <sys/types.h>

namespace vt::test {

// A test that hangs fails on its own, with what every thread waits for, instead of
// running into ctest's limit for the whole program, which kills it without a word
// about where it stood. The watchdog, a thread of its own, is armed at the start of
// each test and disarmed at its end. When one test runs past the limit, it writes
// "FAIL: <Suite.Test> ran past <N> s; ..." and the stacks of every thread to stderr
// (writeAllThreadStacks) and ends the process with kHangExitCode through _exit: the
// hung thread may hold any lock, so neither the atexit handlers nor the static
// destructors may run.
//
// The limit is five minutes, far beyond any single test here. The environment
// can change it: VT_TEST_HANG_LIMIT_S (whole seconds) for the watchdog's own
// test, which hangs on purpose, and VT_TEST_HANG_GDB for the debugger to run
// (the program's name or path, "gdb" by default).
//
// Call once, after ::testing::InitGoogleTest and while the process has one thread
// only; Google Test owns the listener.
void installHangWatchdog();

inline constexpr int kDefaultHangLimitS = 300;
// As timeout(1) ends on its limit.
inline constexpr int kHangExitCode = 124;

// Where the threads of this process stand, for the watchdog and for any test that
// wants its failure to say so. Both write to stderr with write(2) alone, take
// neither the heap nor stdio's locks once installHangWatchdog has run (it prepares
// what they need), and may be called from any thread: one writer at a time, the
// others wait, so that the stacks do not mix.
//
// One thread of this process, by its kernel id: its name, its state, the kernel's
// wait channel and system call, and the stack it writes itself from a signal
// handler (the calling thread writes its own at once). It takes a second at most:
// a thread that blocks signals, or sleeps in the kernel where signals wait, writes
// no stack, and the line says so. The names in the stack come from the dynamic
// symbol table; a program linked without -rdynamic shows its own functions as
// offsets ("program(+0x1234)"), which `addr2line -Cfe <program> 0x1234` names.
void writeThreadStack(pid_t tid);
// "<why>; the stacks of every thread follow", then the stacks from gdb attached to
// the process, for at most a minute (VT_TEST_HANG_GDB names the debugger, as for
// the watchdog). Without gdb, or when it cannot attach, writeThreadStack of every
// thread.
void writeAllThreadStacks(const char* why);

// Qt's video renderer of the GStreamer back end asks the program's main thread to
// start the picture when a stream's caps reach the video sink, waits 1 s for the
// answer on the streaming thread, then gives up with this warning, and the video
// stays dark. The main thread is then most likely still held by whatever held it,
// which only a stack taken at once shows: gdb would take seconds to attach.
inline constexpr char kRendererGaveUpWarning[] = "Failed to start video surface due to main thread blocked.";
// So many stacks a process writes for the warning at most, so that a run where the
// main thread is held again and again does not flood the log.
inline constexpr int kMostRendererGaveUpStacks = 10;

// Called with the text of every message of the program, from whichever thread
// emits it. When it holds kRendererGaveUpWarning, writes "the program's thread did
// not answer the video renderer within 1 s; where it is now:" and then
// writeThreadStack of the main thread (the one whose id is the process's), up to
// kMostRendererGaveUpStacks times a process; true when it wrote one.
// PictureStartWatch.h calls it from Qt's message handler.
bool writeMainThreadStackOnRendererGaveUp(const char* message);

} // namespace vt::test
