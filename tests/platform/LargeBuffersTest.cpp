#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Application.h"

namespace vt {
namespace {

// Once the process is prepared, a buffer of several megabytes (the text of a long
// list) comes from the heap, and freed it stays there for the next operation
// instead of going back to the system, whose pages would be faulted in again.
TEST(LargeBuffers, ComeFromTheHeapAndStayForTheNextOperation)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the allocator of this build keeps buffers its own way";
#else
    prepareProcessEnvironment();
    constexpr std::size_t kSize = 8 * 1024 * 1024;
    const struct mallinfo2 before = mallinfo2();
    void* buffer = std::malloc(kSize);
    ASSERT_NE(buffer, nullptr);
    std::memset(buffer, 1, kSize);
    const struct mallinfo2 holding = mallinfo2();
    std::free(buffer);
    const struct mallinfo2 after = mallinfo2();
    // Not a mapping of its own, which would go back to the system when freed.
    EXPECT_EQ(holding.hblkhd, before.hblkhd);
    // Freed, its room stays with the heap.
    EXPECT_EQ(after.arena, holding.arena);
    EXPECT_GE(after.fordblks, kSize);
#endif
}

} // namespace
} // namespace vt
