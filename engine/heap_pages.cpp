#include "engine/heap_pages.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Under AddressSanitizer its own allocator serves every buffer.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_PAGES_UNTOUCHED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_PAGES_UNTOUCHED 1
#endif
#if defined(__linux__) && defined(__GLIBC__) && !defined(HEAP_PAGES_UNTOUCHED)
#define HEAP_PAGES_LARGE 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

#if defined(HEAP_PAGES_LARGE)
namespace {
constexpr size_t kLargePage = size_t(2) << 20;
// More than a headless build of the largest gun takes, so that its buffers all come from the
// reserve; the memory is the system's until a page of it is first written.
constexpr size_t kReserve = size_t(64) << 20;
}  // namespace
#endif

void preferLargeHeapPages() {
#if defined(HEAP_PAGES_LARGE)
    static bool done = false;
    if (done) return;
    done = true;
    // Buffers up to half the reserve from the heap, which is never shrunk and is grown by the
    // whole reserve at once.
    mallopt(M_MMAP_THRESHOLD, int(kReserve / 2));
    mallopt(M_TRIM_THRESHOLD, int(kReserve * 2));
    mallopt(M_TOP_PAD, int(kReserve));
    const auto start = reinterpret_cast<uintptr_t>(sbrk(0));
    // A buffer too large for what the heap has left grows it; given back, it stays in the heap.
    // Held where the compiler cannot see it, which would leave out the pair.
    void* volatile grow = std::malloc(kReserve / 4);
    std::free(grow);
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t from = (start + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t to = end & ~(kLargePage - 1);
    // A request: small pages serve where the system gives no large ones.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

}  // namespace engine
