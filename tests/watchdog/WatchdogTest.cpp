// The hang watchdog's own program (support/TestWatchdog.h), run by
// WatchdogTest.cmake with a limit of a few seconds: tests that each stay under the
// limit, while all of them together run past it, must pass and let the process end
// as usual; a test that deadlocks must fail with the stacks of every thread. The
// deadlock is disabled, so that a plain run of this program passes.
//
// The stacks a test asks for itself, and the main thread's stack on the video
// renderer's warning, are checked here too: each such test checks what was written
// and writes it on, so that WatchdogTest.cmake sees whether gdb or the process
// itself wrote the stacks.

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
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

// The main thread stays in here while `elsewhere` runs on a thread of its own.
[[gnu::noinline]] void mainThreadHeldWhile(const std::function<void()>& elsewhere)
{
    std::thread other(elsewhere);
    other.join();
    asm volatile("" ::: "memory");
}

// A thread that waits in here until `released`; `waiting` says it has come.
struct HeldWorker {
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    bool released = false;
};

[[gnu::noinline]] void workerHeldUntilReleased(HeldWorker& held)
{
    ::pthread_setname_np(::pthread_self(), "vt-held");
    std::unique_lock lock(held.mutex);
    held.waiting = true;
    held.changed.notify_all();
    held.changed.wait(lock, [&] { return held.released; });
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

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

const char* const kRendererGaveUpHeading =
    "the program's thread did not answer the video renderer within 1 s; where it is now";

// A test asks for every thread's stack: a thread held elsewhere is named, with the
// function it waits in, whether gdb or the process itself wrote the stacks.
TEST(ThreadStacks, EveryThreadIsNamedWithTheFunctionItWaitsIn)
{
    HeldWorker held;
    std::thread worker([&held] { workerHeldUntilReleased(held); });
    {
        std::unique_lock lock(held.mutex);
        held.changed.wait(lock, [&] { return held.waiting; });
    }
    ::testing::internal::CaptureStderr();
    writeAllThreadStacks("a test asks where its threads are");
    const std::string output = ::testing::internal::GetCapturedStderr();
    {
        std::lock_guard lock(held.mutex);
        held.released = true;
    }
    held.changed.notify_all();
    worker.join();
    std::fputs(output.c_str(), stderr);

    EXPECT_EQ(output.rfind("a test asks where its threads are; the stacks of every thread follow\n", 0), 0u);
    EXPECT_NE(output.find("\"vt-held\""), std::string::npos);
    EXPECT_NE(output.find("workerHeldUntilReleased"), std::string::npos);
    EXPECT_EQ(output.find("(no stack:"), std::string::npos);
}

// The video renderer's warning, from another thread while the main thread is held,
// writes the main thread's stack at once, naming the function that holds it; any
// other message writes nothing.
TEST(HeldMainThread, OnlyTheRenderersWarningWritesWhereTheMainThreadIs)
{
    ASSERT_EQ(::gettid(), ::getpid()) << "the tests run on the main thread";
    const struct {
        const char* message;
        bool writes;
    } cases[] = {
        {kRendererGaveUpWarning, true},
        {"Failed to start video surface", false},
        {"QObject::connect: No such signal QObject::nothing()", false},
        {"", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message);
        ::testing::internal::CaptureStderr();
        bool wrote = false;
        mainThreadHeldWhile([&] { wrote = writeMainThreadStackOnRendererGaveUp(each.message); });
        const std::string output = ::testing::internal::GetCapturedStderr();
        std::fputs(output.c_str(), stderr);

        EXPECT_EQ(wrote, each.writes);
        if (!each.writes) {
            EXPECT_EQ(output, "");
            continue;
        }
        EXPECT_EQ(output.rfind(kRendererGaveUpHeading, 0), 0u);
        EXPECT_NE(output.find("\nThread " + std::to_string(::getpid()) + " \""), std::string::npos);
        EXPECT_NE(output.find("mainThreadHeldWhile"), std::string::npos);
        EXPECT_EQ(output.find("(no stack:"), std::string::npos);
    }
}

// Warned again and again, the process writes kMostRendererGaveUpStacks stacks in
// all, numbered, and then no more.
TEST(HeldMainThread, StacksEndAtTheLimit)
{
    ::testing::internal::CaptureStderr();
    int written = 0;
    mainThreadHeldWhile([&] {
        for (int i = 0; i < kMostRendererGaveUpStacks; ++i)
            written += writeMainThreadStackOnRendererGaveUp(kRendererGaveUpWarning);
    });
    bool writtenPastTheLimit = true;
    mainThreadHeldWhile([&] { writtenPastTheLimit = writeMainThreadStackOnRendererGaveUp(kRendererGaveUpWarning); });
    const std::string output = ::testing::internal::GetCapturedStderr();
    std::fputs(output.c_str(), stderr);

    EXPECT_GE(written, 1);
    EXPECT_FALSE(writtenPastTheLimit);
    EXPECT_EQ(occurrences(output, kRendererGaveUpHeading), written);
    EXPECT_EQ(occurrences(output, "mainThreadHeldWhile"), written);
    const std::string last = "(" + std::to_string(kMostRendererGaveUpStacks) + " of at most "
        + std::to_string(kMostRendererGaveUpStacks) + " such stacks)";
    EXPECT_NE(output.find(last), std::string::npos);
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
