#include "engine/small_blocks.hpp"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SMALL_BLOCKS_LEFT_OUT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SMALL_BLOCKS_LEFT_OUT 1
#endif
#if defined(__linux__) && !defined(SMALL_BLOCKS_LEFT_OUT)
#define SMALL_BLOCKS_USED 1
#include <sys/mman.h>
#endif

#if defined(SMALL_BLOCKS_USED)
namespace {

constexpr size_t kGrain = 16;  // the alignment `new` promises
constexpr size_t kSizes = engine::kSmallBlockLargest / kGrain;
static_assert(kSizes <= 256, "a piece's block size is kept in a byte");
// A thread takes the reserve a piece at a time for each size it is asked for, so that a thread
// that makes a few objects holds little of it.
constexpr size_t kPiece = size_t(64) << 10;
// Address space only: the system gives a page of it memory when it is first written.
constexpr size_t kReserve = size_t(1) << 30;

struct Reserve {
    char* base = nullptr;
    size_t size = 0;  // 0 where the system gave no reserve: every object from the C library
    std::atomic<size_t> taken{0};
    unsigned char sizeOf[kReserve / kPiece]{};  // the block size of each piece, in grains less one
};
// Set before any other static object is made, since their constructors may already ask for memory.
constinit Reserve reserve;

// Each thread's freed blocks of each size, linked through their first word, and the rest of
// the piece it carves new ones from. Zero to begin with, so a thread starts with nothing.
struct Local {
    void* freed[kSizes];
    char* next[kSizes];
    char* end[kSizes];
};
constinit thread_local Local local{};

char* reserveBase() {
    static char* const base = [] {
        void* p = mmap(nullptr, kReserve, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) return static_cast<char*>(nullptr);
        reserve.base = static_cast<char*>(p);
        reserve.size = kReserve;
        return reserve.base;
    }();
    return base;
}

// Past the reserve's size where `p` lies outside it.
size_t offsetInReserve(const void* p) {
    return size_t(reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(reserve.base));
}

void* fromLibrary(size_t bytes) {
    for (;;) {
        if (void* p = std::malloc(bytes ? bytes : 1)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) return nullptr;
        handler();
    }
}

// A block of `grains` from a new piece of the reserve, the rest of the piece kept for more.
[[gnu::noinline]] void* fromNewPiece(size_t grains, size_t bytes) {
    char* base = reserveBase();
    if (!base) return fromLibrary(bytes);
    const size_t at = reserve.taken.fetch_add(kPiece, std::memory_order_relaxed);
    if (at + kPiece > reserve.size) return fromLibrary(bytes);
    reserve.sizeOf[at / kPiece] = static_cast<unsigned char>(grains);
    Local& l = local;
    l.next[grains] = base + at + (grains + 1) * kGrain;
    l.end[grains] = base + at + kPiece;
    return base + at;
}

void* blockOf(size_t bytes) {
    if (bytes > engine::kSmallBlockLargest) return fromLibrary(bytes);
    const size_t grains = bytes ? (bytes - 1) / kGrain : 0;
    Local& l = local;
    if (void* p = l.freed[grains]) {
        l.freed[grains] = *static_cast<void**>(p);
        return p;
    }
    const size_t block = (grains + 1) * kGrain;
    if (size_t(l.end[grains] - l.next[grains]) < block) return fromNewPiece(grains, bytes);
    void* p = l.next[grains];
    l.next[grains] += block;
    return p;
}

void letGo(void* p) noexcept {
    if (!p) return;
    const size_t at = offsetInReserve(p);
    if (at < reserve.size) {
        const size_t grains = reserve.sizeOf[at / kPiece];
        Local& l = local;
        *static_cast<void**>(p) = l.freed[grains];
        l.freed[grains] = p;
        return;
    }
    std::free(p);
}

void* blockOrThrow(size_t bytes) {
    if (void* p = blockOf(bytes)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t bytes) {
    return blockOrThrow(bytes);
}
void* operator new[](size_t bytes) {
    return blockOrThrow(bytes);
}
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    return blockOf(bytes);
}
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept {
    return blockOf(bytes);
}
void operator delete(void* p) noexcept {
    letGo(p);
}
void operator delete[](void* p) noexcept {
    letGo(p);
}
void operator delete(void* p, size_t) noexcept {
    letGo(p);
}
void operator delete[](void* p, size_t) noexcept {
    letGo(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    letGo(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    letGo(p);
}
#endif

namespace engine {

bool isSmallBlock(const void* p) {
#if defined(SMALL_BLOCKS_USED)
    return offsetInReserve(p) < reserve.size;
#else
    (void)p;
    return false;
#endif
}

}  // namespace engine
