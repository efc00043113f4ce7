// A loaded module with thread-local data of its own: the C library allocates the
// block of each thread on the heap at the thread's first use of it.

namespace {
thread_local char block[48];
}

extern "C" __attribute__((visibility("default"))) char* touchThreadLocalBlock()
{
    block[0] = 1;
    return block;
}
