#include "engine/pixel_memory.hpp"

#include <SDL.h>

#include <cstdint>
#include <utility>

// Under AddressSanitizer the pixels are ordinary memory, whose ends it watches.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIXEL_MEMORY_ORDINARY 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PIXEL_MEMORY_ORDINARY 1
#endif
#if defined(__linux__) && !defined(PIXEL_MEMORY_ORDINARY)
#define PIXEL_MEMORY_LARGE_PAGES 1
#include <sys/mman.h>
#endif

namespace engine {

namespace {
#if defined(PIXEL_MEMORY_LARGE_PAGES)
constexpr size_t kLargePage = size_t(2) << 20;
#endif
}  // namespace

PixelMemory::PixelMemory(size_t bytes) {
#if defined(PIXEL_MEMORY_LARGE_PAGES)
    // Whole large pages, and one more so that the pixels can begin where a large page does.
    const size_t rounded = (bytes + kLargePage - 1) & ~(kLargePage - 1);
    const size_t mapped = rounded + kLargePage;
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) {
        mapped_ = p;
        mappedBytes_ = mapped;
        const auto start = (reinterpret_cast<uintptr_t>(p) + kLargePage - 1) & ~(kLargePage - 1);
        data_ = reinterpret_cast<void*>(start);
        madvise(data_, rounded, MADV_HUGEPAGE);  // a request: small pages serve where it fails
        return;                                  // zero, as the system gives memory
    }
#endif
    data_ = SDL_SIMDAlloc(bytes);
    if (data_) SDL_memset(data_, 0, bytes);
}

PixelMemory::~PixelMemory() {
    release();
}

PixelMemory::PixelMemory(PixelMemory&& other) noexcept {
    *this = std::move(other);
}

PixelMemory& PixelMemory::operator=(PixelMemory&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        mapped_ = std::exchange(other.mapped_, nullptr);
        mappedBytes_ = std::exchange(other.mappedBytes_, 0);
    }
    return *this;
}

void PixelMemory::release() {
#if defined(PIXEL_MEMORY_LARGE_PAGES)
    if (mapped_) {
        munmap(mapped_, mappedBytes_);
        data_ = mapped_ = nullptr;
        return;
    }
#endif
    if (data_) SDL_SIMDFree(data_);
    data_ = nullptr;
}

}  // namespace engine
