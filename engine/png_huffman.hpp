// The Huffman codes of a deflate block: lengths no longer than a limit, and the codes they give.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The length in bits of each symbol's code, given how often each occurs (counts[0..n)): about
// the shortest codes for those counts whose lengths stay within maxBits, as deflate's codes must
// (15 bits, the code lengths' own code 7). The code is always complete: every reader of deflate
// takes it, even where no symbol or one alone occurs (two symbols are then given one bit each).
// n is at most 320, and 2^maxBits at least n.
void huffmanLengths(const uint32_t* counts, size_t n, int maxBits, uint8_t* lengths);

// Deflate's canonical code of each symbol from its length, its bits reversed, as they go into the
// stream lowest bit first; 0 where the length is 0.
void huffmanCodes(const uint8_t* lengths, size_t n, uint16_t* codes);

}  // namespace engine
