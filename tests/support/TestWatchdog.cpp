#include "support/TestWatchdog.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vt::test {
namespace {

// gdb gets this long to attach and write the stacks; then it gets SIGTERM, on which
// it detaches, and a few seconds later SIGKILL. The limit is kept by timeout(1), a
// process of its own: while gdb holds this process stopped, no thread of it could
// count the time.
constexpr const char* kDebuggerLimitS = "60";
constexpr const char* kDebuggerKillAfterS = "5";
// How long a thread gets to write its own stack on the stack signal. A thread that
// blocks signals, or sleeps in the kernel where signals wait, never does.
constexpr int kThreadStackWaitMs = 1000;
constexpr int kMostThreads = 1024;

// Writes to stderr with write(2) alone. Once a test hangs, the report uses neither
// the heap nor stdio's locks: the hung thread may hold either.
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...)
{
    char line[4096];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length <= 0)
        return;
    const size_t size = std::min(static_cast<size_t>(length), sizeof line - 1);
    for (size_t written = 0; written < size;) {
        const ssize_t now = ::write(STDERR_FILENO, line + written, size - written);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return;
        written += static_cast<size_t>(now);
    }
}

// Reads a small /proc file into `text`, its last newline dropped; "?" when it
// cannot be read.
void readProcFile(const char* path, char* text, size_t size)
{
    std::snprintf(text, size, "?");
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ssize_t length;
    do
        length = ::read(fd, text, size - 1);
    while (length < 0 && errno == EINTR);
    ::close(fd);
    if (length <= 0)
        return;
    text[length] = '\0';
    if (text[length - 1] == '\n')
        text[length - 1] = '\0';
}

// The stack a thread writes of itself on the stack signal. Only the thread asked
// for writes: one that answers after the writer has given up on it stays silent,
// so that the stacks do not mix.
std::atomic<pid_t> stackAskedOf{0};
std::atomic<bool> stackWritten{false};

void writeStackHere()
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

void writeOwnStack(int)
{
    const int savedErrno = errno;
    if (::gettid() == stackAskedOf.load()) {
        writeStackHere();
        stackWritten.store(true);
    }
    errno = savedErrno;
}

// Every writer of stacks holds it: one thread at a time is asked for its stack,
// and one report does not run into another. The watchdog holds it from its report
// to the end of the process. Each holder waits for bounded times only (a thread's
// answer, gdb's limit), so that no holder keeps the others waiting for good.
std::mutex stacksMutex;

// What the stacks need, made once, by the first writer or by installHangWatchdog
// at the start: once a test hangs, the report uses neither the heap nor stdio's
// locks, as the hung thread may hold either. Never freed: a thread may write
// stacks up to the process's last moment.
struct StackWriting {
    explicit StackWriting(std::string debuggerName) : debugger(std::move(debuggerName))
    {
        // backtrace() loads the unwinder on its first call, which allocates: done
        // here, its calls from the signal handler later allocate nothing.
        void* frame[1];
        ::backtrace(frame, 1);

        // The process id is written in at the time.
        debuggerArguments = {"timeout", "--kill-after", kDebuggerKillAfterS, kDebuggerLimitS,
            debugger.c_str(), "-p", pidText, "-batch", "-nx",
            // No question about, nor download of, debug information.
            "-iex", "set debuginfod enabled off", "-ex", "set pagination off",
            "-ex", "thread apply all bt",
            // gdb exits 0 even when it could not attach; the detach, its last
            // command, fails then, and so does gdb.
            "-ex", "detach", nullptr};
        ::posix_spawn_file_actions_init(&debuggerFiles);
        ::posix_spawn_file_actions_addopen(&debuggerFiles, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_adddup2(&debuggerFiles, STDERR_FILENO, STDOUT_FILENO);
    }

    const std::string debugger;
    char pidText[16] = {};
    std::vector<const char*> debuggerArguments;
    posix_spawn_file_actions_t debuggerFiles;
};
StackWriting* stackWriting = nullptr;

// With stacksMutex held.
StackWriting& preparedStackWriting()
{
    if (!stackWriting) {
        const char* debugger = std::getenv("VT_TEST_HANG_GDB");
        stackWriting = new StackWriting(debugger && *debugger ? debugger : "gdb");
    }
    return *stackWriting;
}

// A signal of the range left to programs, which none of the libraries here uses.
// Its handler, once set, stays: a thread that answers late must not meet the
// default action, which ends the process.
int stackSignal()
{
    return SIGRTMIN + 7;
}

void setStackSignalHandler()
{
    struct sigaction action = {};
    action.sa_handler = writeOwnStack;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(stackSignal(), &action, nullptr);
}

// True when gdb attached and wrote the stacks. With stacksMutex held.
bool writeStacksWithDebugger(StackWriting& writing)
{
    std::snprintf(writing.pidText, sizeof writing.pidText, "%d", static_cast<int>(::getpid()));
    // Under Yama's ptrace_scope 1 only an ancestor may attach, and gdb is a
    // child: this process lets any process attach. Without Yama there is
    // nothing to allow, and the call fails harmlessly.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    // posix_spawn, not fork: fork takes the allocator's locks in its handlers,
    // which a hung thread may hold.
    pid_t child;
    const int spawnError = ::posix_spawnp(&child, writing.debuggerArguments[0], &writing.debuggerFiles,
        nullptr, const_cast<char* const*>(writing.debuggerArguments.data()), environ);
    if (spawnError != 0) {
        say("(%s cannot be started: %s; the threads as the process sees them follow)\n",
            writing.debuggerArguments[0], std::strerror(spawnError));
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            say("(the wait for %s failed: %s)\n", writing.debugger.c_str(), std::strerror(errno));
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    if (WIFEXITED(status))
        say("(%s gave no stacks, exit status %d; the threads as the process sees them follow)\n",
            writing.debugger.c_str(), WEXITSTATUS(status));
    else
        say("(%s gave no stacks, ended by signal %d; the threads as the process sees them follow)\n",
            writing.debugger.c_str(), WTERMSIG(status));
    return false;
}

// One thread by its id and name, with what the kernel says it waits in, and the
// stack it writes itself on the stack signal. The calling thread is marked with
// `callerNote` and writes its stack at once when `callerStack`. With stacksMutex
// held.
void writeThread(pid_t tid, const char* callerNote, bool callerStack)
{
    const pid_t self = ::gettid();
    char path[64], name[64], state[512], wchan[128], systemCall[256];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/comm", tid);
    readProcFile(path, name, sizeof name);
    std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", tid);
    readProcFile(path, state, sizeof state);
    std::snprintf(path, sizeof path, "/proc/self/task/%d/wchan", tid);
    readProcFile(path, wchan, sizeof wchan);
    std::snprintf(path, sizeof path, "/proc/self/task/%d/syscall", tid);
    readProcFile(path, systemCall, sizeof systemCall);
    // The state follows the name, which ends in the stat line's last ')'.
    const char* afterName = std::strrchr(state, ')');
    const char stateLetter = afterName && afterName[1] == ' ' ? afterName[2] : '?';
    say("\nThread %d \"%s\"%s: state %c, wait channel %s, system call %s\n", tid, name,
        tid == self ? callerNote : "", stateLetter, wchan[0] ? wchan : "-", systemCall);
    if (tid == self) {
        if (callerStack)
            writeStackHere();
        return;
    }

    setStackSignalHandler();
    stackWritten.store(false);
    stackAskedOf.store(tid);
    if (::tgkill(::getpid(), tid, stackSignal()) != 0) {
        say("  (no stack: %s)\n", std::strerror(errno));
        stackAskedOf.store(0);
        return;
    }
    bool written = false;
    for (int waitedMs = 0; waitedMs < kThreadStackWaitMs && !written; waitedMs += 10) {
        const timespec pause = {0, 10'000'000};
        ::nanosleep(&pause, nullptr);
        written = stackWritten.load();
    }
    stackAskedOf.store(0);
    if (!written)
        say("  (no stack: the thread took no signal within %d ms)\n", kThreadStackWaitMs);
}

// The ids of the process's threads, read with getdents64, which unlike opendir
// allocates nothing.
int listThreads(pid_t* threads)
{
    int count = 0;
    const int fd = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        say("(/proc/self/task cannot be read: %s)\n", std::strerror(errno));
        return 0;
    }
    alignas(dirent64) char entries[8192];
    ssize_t length;
    while ((length = ::getdents64(fd, entries, sizeof entries)) > 0) {
        for (ssize_t at = 0; at < length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            char* end = nullptr;
            const long tid = std::strtol(entry->d_name, &end, 10);
            if (end != entry->d_name && *end == '\0' && count < kMostThreads)
                threads[count++] = static_cast<pid_t>(tid);
        }
    }
    ::close(fd);
    return count;
}

// "<why>; the stacks of every thread follow", then gdb's stacks, or each thread as
// the process sees it. With stacksMutex held.
void writeAllStacks(const char* why, const char* callerNote, bool callerStack)
{
    StackWriting& writing = preparedStackWriting();
    say("%s; the stacks of every thread follow\n", why);
    if (writeStacksWithDebugger(writing))
        return;
    pid_t threads[kMostThreads];
    const int count = listThreads(threads);
    for (int i = 0; i < count; ++i)
        writeThread(threads[i], callerNote, callerStack);
}

class HangWatchdog : public ::testing::EmptyTestEventListener {
public:
    explicit HangWatchdog(int limitS) : limitS_(limitS)
    {
        {
            std::lock_guard lock(stacksMutex);
            preparedStackWriting();
        }
        thread_ = std::thread([this] { watch(); });
    }

    ~HangWatchdog() override
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        std::string name = std::string(test.test_suite_name()) + "." + test.name();
        {
            std::lock_guard lock(mutex_);
            testName_ = std::move(name);
            deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(limitS_);
            armed_ = true;
        }
        wake_.notify_one();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // The thread wakes at the old deadline, finds itself disarmed (or armed
        // anew by the next test) and waits again.
        std::lock_guard lock(mutex_);
        armed_ = false;
    }

private:
    void watch()
    {
        ::pthread_setname_np(::pthread_self(), "vt-watchdog");
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (!armed_)
                wake_.wait(lock);
            else if (std::chrono::steady_clock::now() >= deadline_)
                reportHangAndExit();
            else
                wake_.wait_until(lock, deadline_);
        }
    }

    // Runs with the mutex held, so that the test's name stays as it is; a test that
    // ends meanwhile waits in OnTestEnd until the process ends. The stacks' mutex
    // too stays held, so that no other writer's stacks come into the report.
    [[noreturn]] void reportHangAndExit()
    {
        const char* name = testName_.c_str();
        char why[1024];
        std::snprintf(why, sizeof why, "FAIL: %s ran past %d s", name, limitS_);
        stacksMutex.lock();
        writeAllStacks(why, " (the watchdog)", false);
        say("FAIL: %s ran past %d s; the process ends\n", name, limitS_);
        // Not exit(): the atexit handlers and the static destructors would wait for
        // the locks and the threads of the hung test.
        ::_exit(kHangExitCode);
    }

    const int limitS_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string testName_;
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    bool stopping_ = false;
    // Last: it starts once everything above is in place.
    std::thread thread_;
};

int hangLimitFromEnvironment()
{
    const char* text = std::getenv("VT_TEST_HANG_LIMIT_S");
    if (!text || !*text)
        return kDefaultHangLimitS;
    char* end = nullptr;
    const long limit = std::strtol(text, &end, 10);
    if (*end != '\0' || limit <= 0 || limit > 24 * 3600) {
        std::fprintf(stderr, "VT_TEST_HANG_LIMIT_S=\"%s\" is no number of seconds; the limit stays %d s\n",
            text, kDefaultHangLimitS);
        return kDefaultHangLimitS;
    }
    return static_cast<int>(limit);
}

} // namespace

void installHangWatchdog()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new HangWatchdog(hangLimitFromEnvironment()));
}

void writeThreadStack(pid_t tid)
{
    std::lock_guard lock(stacksMutex);
    preparedStackWriting();
    writeThread(tid, " (this thread)", true);
}

void writeAllThreadStacks(const char* why)
{
    std::lock_guard lock(stacksMutex);
    writeAllStacks(why, " (this thread)", true);
}

bool writeMainThreadStackOnRendererGaveUp(const char* message)
{
    if (!message || !std::strstr(message, kRendererGaveUpWarning))
        return false;
    static int stacksWritten = 0;
    std::lock_guard lock(stacksMutex);
    if (stacksWritten == kMostRendererGaveUpStacks)
        return false;
    ++stacksWritten;
    preparedStackWriting();
    say("the program's thread did not answer the video renderer within 1 s; where it is now"
        " (%d of at most %d such stacks):\n", stacksWritten, kMostRendererGaveUpStacks);
    writeThread(::getpid(), " (this thread)", true);
    return true;
}

} // namespace vt::test
