// Where the program's small objects come from: blocks of a few sizes kept for reuse.
#pragma once

#include <cstddef>

namespace engine {

// A gun's build makes and lets go of some three thousand small objects (names, nodes of maps,
// shared pointers' counts, short vectors), and letting the last gun go frees as many again: the
// C library's allocator keeps only a few freed blocks of each size at hand and sorts the rest
// back into its heap, a sixth of a warm build's instructions. Every `new` of up to
// kSmallBlockLargest bytes is served instead from blocks of that size rounded up to 16 bytes,
// carved from one reserve and kept, once freed, on the freeing thread's list of that size, each
// list taken first; larger objects, and any once the reserve is spent, come from the C
// library. The memory of a freed small block is never given back to the system, only reused.
// Under AddressSanitizer, which checks every allocation itself, `new` is left as it is.
constexpr size_t kSmallBlockLargest = 4096;

// Whether `p` was given out from the small blocks' reserve (false wherever they are not used).
bool isSmallBlock(const void* p);

}  // namespace engine
