// The hang watchdog's own program (support/TestWatchdog.h), run by
// WatchdogTest.cmake with a limit of a few seconds: tests that each stay under the
// limit, while all of them together run past it, must pass and let the process end
// as usual; a test that deadlocks must fail with the stacks of every thread. The
// deadlock is disabled, so that a plain run of this program passes.

#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "support/TestWatchdog.h"

namespace vt::test {

// Both sides of the deadlock have names of their own, kept out of line and
// exported (the program links with -rdynamic), so that gdb's stacks and the
// process's own stacks both name them.
[[gnu::noinline]] void deadlockedWorkerWaitsForHeldMutex(std::mutex& held)
{
    ::pthread_setname_np(::pthread_self(), "vt-deadlocked");
    std::lock_guard lock(held);
}

[[gnu::noinline]] void mainThreadJoinsDeadlockedWorker(std::thread& worker)
{
    worker.join();
    // Keeps the call out of the tail position, so that this frame stays on the stack.
    asm volatile("" ::: "memory");
}

namespace {

TEST(DeliberateHang, DISABLED_MainThreadJoinsWorkerBlockedOnItsMutex)
{
    std::mutex held;
    std::lock_guard lock(held);
    std::thread worker([&held] { deadlockedWorkerWaitsForHeldMutex(held); });
    mainThreadJoinsDeadlockedWorker(worker);
}

// Each test takes two fifths of the limit, so that only a watchdog that counts
// from the start of each test lets all of them pass.
class UnderTheLimit : public ::testing::TestWithParam<int> {};

TEST_P(UnderTheLimit, Passes)
{
    const char* limit = std::getenv("VT_TEST_HANG_LIMIT_S");
    const int limitMs = 1000 * (limit ? std::atoi(limit) : kDefaultHangLimitS);
    std::this_thread::sleep_for(std::chrono::milliseconds(limitMs * 2 / 5));
}

INSTANTIATE_TEST_SUITE_P(Watchdog, UnderTheLimit, ::testing::Range(0, 4));

// Says on stderr that the process ended as usual; the watchdog's _exit must skip it.
struct SaysAtDestruction {
    ~SaysAtDestruction() { std::fputs("static destructors ran\n", stderr); }
} saysAtDestruction;

} // namespace
} // namespace vt::test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::atexit([] { std::fputs("atexit handlers ran\n", stderr); });
    vt::test::installHangWatchdog();
    return RUN_ALL_TESTS();
}
