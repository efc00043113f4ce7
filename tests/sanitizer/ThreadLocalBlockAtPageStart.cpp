// The leak check at exit must run to its end when a thread-local block of a loaded
// module lies at the start of a page.
//
// With its interception of __tls_get_addr on, the sanitizer's runtime takes such a
// block for the layout of an old C library and reads a start and a size out of the
// allocator's own header in front of it; the leak check then scans memory from an
// address that is no memory at all, and dies with "Tracer caught signal 11". The
// media framework's plug-ins and their libraries have thread-local data, so the
// engine's and the selection window's tests met this now and then, at random. This
// program lays a block there on purpose, so that the options the tests run under
// are shown to hold every time, not by chance.

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The freed chunks must come back at once, for the module's block to take one.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}

namespace {

constexpr std::uintptr_t kPage = 4096;
// The allocator's header in front of a small chunk.
constexpr std::uintptr_t kHeader = 16;
// As large as the module's block, so that both come from the same size class.
constexpr std::size_t kBlockSize = 48;
constexpr int kChunks = 200000;
void* kept[kChunks];

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    auto touch = reinterpret_cast<char* (*)()>(dlsym(module, "touchThreadLocalBlock"));
    if (!touch) {
        std::fprintf(stderr, "the module has no touchThreadLocalBlock\n");
        return 1;
    }

    // Free a few chunks of the block's size that start a page; the first use of
    // the module's thread-local data takes one of them. The others stay allocated
    // and reachable, so that the leak check has nothing to report.
    int freed = 0;
    for (int i = 0; i < kChunks && freed < 4; ++i) {
        kept[i] = std::malloc(kBlockSize);
        if (reinterpret_cast<std::uintptr_t>(kept[i]) % kPage == kHeader) {
            std::free(kept[i]);
            kept[i] = nullptr;
            ++freed;
        }
    }
    const auto block = reinterpret_cast<std::uintptr_t>(touch());
    if (block % kPage != kHeader) {
        // The layout this program depends on is gone: say so rather than pass
        // without having shown anything.
        std::fprintf(stderr, "the thread-local block lies at %#jx, not at a page's start\n",
                     static_cast<std::uintmax_t>(block));
        return 1;
    }
    std::fprintf(stderr, "the thread-local block lies at %#jx; the leak check follows at exit\n",
                 static_cast<std::uintmax_t>(block));
    return 0;
}
