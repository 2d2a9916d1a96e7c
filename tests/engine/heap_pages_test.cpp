// The heap a headless command draws in: once grown in large pages, buffers of every size are
// still served apart, hold what is written in them, and come back cleared where asked.
#include "engine/heap_pages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

namespace heap_pages_test {

struct Buffer {
    unsigned char* bytes;
    size_t size;
};

TEST(LargeHeapPages, BuffersOfEverySizeStayApartAndWhole) {
    engine::preferLargeHeapPages();
    engine::preferLargeHeapPages();  // a second call changes nothing
    // Small ones, pictures' sizes, one past the reserve's half (mapped on its own).
    const std::vector<size_t> sizes = {
        24, 4096, size_t(1) << 20, size_t(3) << 20, size_t(24) << 20, size_t(40) << 20};
    for (int pass = 0; pass < 2; ++pass) {  // the second served from what the first gave back
        std::vector<Buffer> buffers;
        for (size_t i = 0; i < sizes.size(); ++i) {
            auto* bytes = static_cast<unsigned char*>(std::malloc(sizes[i]));
            ASSERT_NE(bytes, nullptr) << sizes[i];
            std::memset(bytes, int(i + 1), sizes[i]);
            buffers.push_back({bytes, sizes[i]});
        }
        for (size_t i = 0; i < buffers.size(); ++i) {
            const Buffer& b = buffers[i];
            EXPECT_EQ(b.bytes[0], i + 1) << b.size;
            EXPECT_EQ(b.bytes[b.size - 1], i + 1) << b.size;
            for (size_t j = i + 1; j < buffers.size(); ++j) {
                const auto a0 = reinterpret_cast<uintptr_t>(b.bytes);
                const auto b0 = reinterpret_cast<uintptr_t>(buffers[j].bytes);
                EXPECT_TRUE(a0 + b.size <= b0 || b0 + buffers[j].size <= a0) << b.size;
            }
        }
        for (const Buffer& b : buffers) std::free(b.bytes);
    }
    // Memory given back full of bytes comes again cleared when asked so.
    const size_t size = size_t(3) << 20;
    auto* cleared = static_cast<unsigned char*>(std::calloc(size, 1));
    ASSERT_NE(cleared, nullptr);
    size_t set = 0;
    for (size_t k = 0; k < size; ++k) set += cleared[k] != 0;
    EXPECT_EQ(set, 0u);
    std::free(cleared);
}

// A session's heap: a buffer as large as a build's share of memory comes from the heap, and once
// freed stays there for the next build rather than being given back to the system.
TEST(KeptFreedHeap, ABuildsWorthOfMemoryFreedStaysInTheHeap) {
    engine::keepFreedHeap();
    engine::keepFreedHeap();  // a second call changes nothing
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer's allocator serves every buffer";
#endif
#endif
    const size_t size = size_t(8) << 20;
    auto* bytes = static_cast<unsigned char*>(std::malloc(size));
    ASSERT_NE(bytes, nullptr);
    std::memset(bytes, 1, size);
    auto* const end = static_cast<unsigned char*>(sbrk(0));
    EXPECT_LE(bytes + size, end) << "mapped on its own, not taken from the heap";
    std::free(bytes);
    EXPECT_EQ(sbrk(0), end) << "the freed top of the heap was given back";
#endif
}

}  // namespace heap_pages_test
