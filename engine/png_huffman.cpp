#include "engine/png_huffman.hpp"

#include <algorithm>
#include <array>
#include <cassert>

namespace engine {

namespace {

constexpr size_t kMostSymbols = 320;
constexpr int kLongestLimit = 15;

// Optimal code lengths, in place, of weights sorted from the lightest (Moffat and Katajainen's
// method): the tree is built in the array itself, then its internal nodes' depths, then the
// leaves' depths. On return w[i] is the length of the i-th lightest symbol's code, the lengths
// never growing from one to the next; n is at least 2.
void minimumRedundancyLengths(uint32_t* w, size_t n) {
    // The tree: w[next] becomes an internal node, the sum of the two lightest of the leaves and
    // nodes not yet joined; a joined node keeps the index of its parent.
    size_t root = 0, leaf = 2;
    w[0] += w[1];
    for (size_t next = 1; next + 1 < n; ++next) {
        if (leaf >= n || w[root] < w[leaf]) {
            w[next] = w[root];
            w[root++] = uint32_t(next);
        } else {
            w[next] = w[leaf++];
        }
        if (leaf >= n || (root < next && w[root] < w[leaf])) {
            w[next] += w[root];
            w[root++] = uint32_t(next);
        } else {
            w[next] += w[leaf++];
        }
    }
    // Each internal node's depth, from the root (w[n - 2]) down.
    w[n - 2] = 0;
    for (size_t next = n - 2; next-- > 0;) w[next] = w[w[next]] + 1;
    // The leaves' depths: at each depth, the places below it not taken by internal nodes.
    size_t available = 1, used = 0, depth = 0;
    ptrdiff_t node = ptrdiff_t(n) - 2, next = ptrdiff_t(n) - 1;
    while (available > 0) {
        while (node >= 0 && w[node] == depth) ++used, --node;
        while (available > used) w[next--] = uint32_t(depth), --available;
        available = 2 * used, ++depth, used = 0;
    }
}

}  // namespace

void huffmanLengths(const uint32_t* counts, size_t n, int maxBits, uint8_t* lengths) {
    assert(n <= kMostSymbols && maxBits <= kLongestLimit && (size_t(1) << maxBits) >= n);
    std::fill(lengths, lengths + n, 0);
    // The symbols that occur, lightest first, as count and symbol in one word.
    std::array<uint64_t, kMostSymbols> order{};
    size_t used = 0;
    for (size_t s = 0; s < n; ++s)
        if (counts[s]) order[used++] = uint64_t(counts[s]) << 16 | s;
    // A code of one symbol is not complete, and some readers refuse it: the first symbols that do
    // not occur are given codes too.
    for (size_t s = 0; used < 2 && s < n; ++s)
        if (!counts[s]) order[used++] = uint64_t(1) << 16 | s;
    std::sort(order.begin(), order.begin() + ptrdiff_t(used));

    std::array<uint32_t, kMostSymbols> depth{};
    for (size_t i = 0; i < used; ++i) depth[i] = uint32_t(order[i] >> 16);
    minimumRedundancyLengths(depth.data(), used);

    // How many codes each length has, those too long cut to the limit; then, while the codes are
    // more than the limit's lengths can tell apart, one code of the longest length goes, and one
    // shorter code becomes two a bit longer: the lengths come out complete again, about as
    // short as the counts allow.
    std::array<uint32_t, kLongestLimit + 1> perLength{};
    for (size_t i = 0; i < used; ++i) ++perLength[std::min<uint32_t>(depth[i], uint32_t(maxBits))];
    uint32_t room = 0;  // in units of one code of the longest length
    for (int bits = 1; bits <= maxBits; ++bits) room += perLength[size_t(bits)] << (maxBits - bits);
    for (; room > (uint32_t(1) << maxBits); --room) {
        --perLength[size_t(maxBits)];
        for (int bits = maxBits - 1; bits > 0; --bits) {
            if (perLength[size_t(bits)]) {
                --perLength[size_t(bits)];
                perLength[size_t(bits) + 1] += 2;
                break;
            }
        }
    }
    // The lightest symbols take the longest codes.
    size_t i = 0;
    for (int bits = maxBits; bits > 0; --bits)
        for (uint32_t k = perLength[size_t(bits)]; k > 0; --k)
            lengths[order[i++] & 0xFFFF] = uint8_t(bits);
}

void huffmanCodes(const uint8_t* lengths, size_t n, uint16_t* codes) {
    std::array<uint16_t, kLongestLimit + 2> perLength{}, next{};
    for (size_t s = 0; s < n; ++s) ++perLength[lengths[s]];
    perLength[0] = 0;
    for (size_t bits = 1; bits <= kLongestLimit; ++bits)
        next[bits] = uint16_t((next[bits - 1] + perLength[bits - 1]) << 1);
    for (size_t s = 0; s < n; ++s) {
        const int length = lengths[s];
        uint32_t code = length ? next[size_t(length)]++ : 0, reversed = 0;
        for (int b = 0; b < length; ++b, code >>= 1) reversed = reversed << 1 | (code & 1);
        codes[s] = uint16_t(reversed);
    }
}

}  // namespace engine
