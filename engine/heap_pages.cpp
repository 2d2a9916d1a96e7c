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
// The largest buffer the allocator's own settings would come to take from the heap (on a
// 64-bit system), and twice that kept free at its top, as it comes to keep after such a buffer.
constexpr size_t kLargestHeapBuffer = size_t(32) << 20;
bool largePages = false;
}  // namespace
#endif

void keepFreedHeap() {
#if defined(HEAP_PAGES_LARGE)
    static bool done = false;
    if (done || largePages) return;
    done = true;
    mallopt(M_MMAP_THRESHOLD, int(kLargestHeapBuffer));
    mallopt(M_TRIM_THRESHOLD, int(kLargestHeapBuffer * 2));
#endif
}

void preferLargeHeapPages() {
#if defined(HEAP_PAGES_LARGE)
    if (largePages) return;
    largePages = true;
    // Buffers up to half the reserve from the heap, which is never shrunk and is grown by the
    // whole reserve at once.
    mallopt(M_MMAP_THRESHOLD, int(kReserve / 2));
    mallopt(M_TRIM_THRESHOLD, int(kReserve * 2));
    mallopt(M_TOP_PAD, int(kReserve));
    // The heap's end moved on to where a large page begins, so that the reserve is large pages
    // from its first byte: the heap's end lies anywhere in a large page, and the small pages up
    // to the next one would serve the first few hundred allocations. The allocator leaves a
    // gap that another has made in the heap, and uses what it had left first.
    const auto current = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t start = (current + kLargePage - 1) & ~(kLargePage - 1);
    if (start > current && sbrk(intptr_t(start - current)) == reinterpret_cast<void*>(-1)) return;
    // A buffer too large for what the heap has left grows it by itself and the reserve. The
    // allocator writes at the buffer's start and just past its end, and the first large page
    // of the reserve, written before it is asked for, is small pages: the buffer stays, never
    // written, over all of that page but the two small pages the writes fall in, which serve
    // the next small allocations.
    static void* const keptOutOfUse = std::malloc(kLargePage - 2 * size_t(sysconf(_SC_PAGESIZE)));
    if (!keptOutOfUse) return;
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t to = end & ~(kLargePage - 1);
    // A request: small pages serve where the system gives no large ones.
    if (to > start) madvise(reinterpret_cast<void*>(start), to - start, MADV_HUGEPAGE);
#endif
}

}  // namespace engine
