// A hash of bytes taken a word at a time: a short name costs a few steps, a key of tens of
// thousands of bytes a fraction of what the standard hash takes, which mixes every word twice.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace host {

// Mixed from `seed` by `multiplier`: two hashes with their own seeds and multipliers tell apart
// what one alone might not.
inline uint64_t wordHash(std::string_view bytes, uint64_t seed, uint64_t multiplier) {
    uint64_t h = seed ^ bytes.size();
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * multiplier;
        h ^= h >> 32;
    }
    uint64_t rest = 0;
    if (i < bytes.size()) std::memcpy(&rest, bytes.data() + i, bytes.size() - i);
    h = (h ^ rest) * multiplier;
    return h ^ (h >> 29);
}

}  // namespace host
