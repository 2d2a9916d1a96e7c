// Memory for the pixels of a headless picture, taken from the system in one piece.
#pragma once

#include <cstddef>

namespace engine {

// A 1280x720 picture spans 900 pages of 4 KiB, and the first write to each page stops the
// program in the kernel: on Linux the memory is asked for in pages of 2 MiB where the system
// gives them on request, a few stops instead of hundreds; elsewhere it is ordinary memory.
// The bytes start at zero.
class PixelMemory {
  public:
    PixelMemory() = default;
    explicit PixelMemory(size_t bytes);
    ~PixelMemory();
    PixelMemory(PixelMemory&& other) noexcept;
    PixelMemory& operator=(PixelMemory&& other) noexcept;
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    // Null where the memory could not be had.
    void* data() const { return data_; }

  private:
    void release();
    void* data_ = nullptr;
    void* mapped_ = nullptr;  // what the system gave, data_ within it; null for ordinary memory
    size_t mappedBytes_ = 0;
};

}  // namespace engine
