// The zlib stream of a picture's rows: whatever bytes go in, in whatever pieces, zlib inflates
// them back with their checksum right; and the Huffman codes stay within deflate's lengths.
#include "engine/png_deflate.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/png_huffman.hpp"

namespace png_deflate_test {

namespace {

using Bytes = std::vector<uint8_t>;

// What goes into the stream: bytes, or zeros added as zeros.
struct Piece {
    Bytes bytes;
    size_t zeros = 0;
};

Bytes randomBytes(size_t n, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(n);
    for (uint8_t& b : bytes) b = uint8_t(random());
    return bytes;
}

Bytes repeated(const Bytes& pattern, size_t n) {
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = pattern[i % pattern.size()];
    return bytes;
}

// A drawn frame's rows as the PNG writer gives them, three bytes a pixel, each row less the row
// above: flat ground, a part shaded from top to bottom, specks; each row after its filter byte.
Bytes filteredPicture(size_t w, size_t h) {
    Bytes rows;
    for (size_t y = 0; y < h; ++y) {
        rows.push_back(2);
        for (size_t x = 0; x < w; ++x) {
            const bool part = x >= w / 4 && x < w * 3 / 4 && y >= h / 3 && y < h * 2 / 3;
            const bool speck = (x * 7 + y * 13) % 97 == 0;
            const uint8_t shade = part ? uint8_t(1 + y % 2) : 0;
            rows.insert(rows.end(), {shade, shade, uint8_t(speck ? x + y : shade)});
        }
    }
    return rows;
}

Bytes compressed(const std::vector<Piece>& pieces, size_t pixelBytes) {
    Bytes stream;
    engine::PngDeflate deflate(
        [&stream](const uint8_t* data, size_t n) {
            stream.insert(stream.end(), data, data + n);
            return std::string();
        },
        pixelBytes);
    for (const Piece& piece : pieces) {
        EXPECT_TRUE(deflate.add(piece.bytes.data(), piece.bytes.size()));
        if (piece.zeros) {
            EXPECT_TRUE(deflate.addZeros(piece.zeros));
        }
    }
    EXPECT_TRUE(deflate.finish()) << deflate.error();
    return stream;
}

// zlib's inflate of the stream, which checks its header and Adler-32; nothing where it fails or
// the bytes are not `size` many.
std::optional<Bytes> inflated(const Bytes& stream, size_t size) {
    Bytes out(size + 1);
    uLongf n = uLongf(out.size());
    if (uncompress(out.data(), &n, stream.data(), uLong(stream.size())) != Z_OK || n != size)
        return std::nullopt;
    out.resize(n);
    return out;
}

Bytes joined(const std::vector<Piece>& pieces) {
    Bytes all;
    for (const Piece& piece : pieces) {
        all.insert(all.end(), piece.bytes.begin(), piece.bytes.end());
        all.insert(all.end(), piece.zeros, 0);
    }
    return all;
}

// The same bytes in pieces of 1 to 7 bytes.
std::vector<Piece> smallPieces(const Bytes& bytes) {
    std::vector<Piece> pieces;
    for (size_t at = 0, k = 0; at < bytes.size(); ++k) {
        const size_t n = std::min(bytes.size() - at, 1 + k % 7);
        pieces.push_back({Bytes(bytes.begin() + long(at), bytes.begin() + long(at + n))});
        at += n;
    }
    return pieces;
}

}  // namespace

TEST(PngDeflate, WhatGoesInInflatesBackWithItsChecksum) {
    const Bytes picture = filteredPicture(640, 90);
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
    } cases[] = {
        {"nothing", {}},
        {"one byte", {{{42}}}},
        {"a run of 257 bytes", {{Bytes(257, 9)}}},
        {"a run of 258 bytes", {{Bytes(258, 9)}}},
        {"a run of 259 bytes", {{Bytes(259, 0)}}},
        {"a run of 260 bytes", {{Bytes(260, 0)}}},
        {"long zeros", {{Bytes(3'000'000, 0)}}},
        {"random bytes", {{randomBytes(200'000, 1)}}},
        {"a pixel again and again, three bytes", {{repeated({1, 2, 3}, 10'000)}}},
        {"a pixel again and again, four bytes", {{repeated({1, 2, 3, 4}, 10'000)}}},
        {"pixels repeated between random bytes",
         {{randomBytes(7, 2)},
          {repeated({5, 6, 7}, 300)},
          {randomBytes(5, 3)},
          {repeated({5, 6, 7, 8}, 301)},
          {randomBytes(1, 4)}}},
        {"a filtered picture", {{picture}}},
        {"a filtered picture, a few bytes at a time", smallPieces(picture)},
        // More symbols than one block holds, and more bytes than are parsed at a time.
        {"random bytes across blocks", {{randomBytes((1 << 16) + 1, 5)}}},
        {"random bytes across two blocks", {{randomBytes(3 << 16, 6)}}},
        {"a run across the bytes parsed at a time",
         {{randomBytes((1 << 16) - 100, 7)}, {Bytes(500, 3)}, {randomBytes(10, 8)}}},
        {"zeros added as zeros, after bytes and alone",
         {{{7, 7, 7}, 5},
          {{1}, 63},
          {{}, 64},
          {{2}, 65},
          {{3, 0, 0}, 1000},
          {{}, 261},
          {{4}, 0},
          {{}, 300'000},
          {randomBytes(40, 9), 0}}},
    };
    for (const Case& c : cases) {
        for (const size_t pixelBytes : {3u, 4u}) {
            SCOPED_TRACE(std::string(c.what) + ", pixels of " + std::to_string(pixelBytes));
            const Bytes stream = compressed(c.pieces, pixelBytes);
            ASSERT_GE(stream.size(), 6u);
            EXPECT_EQ(stream[0], 0x78);
            EXPECT_EQ((stream[0] << 8 | stream[1]) % 31, 0) << "the header's check bits";
            const Bytes expected = joined(c.pieces);
            const std::optional<Bytes> back = inflated(stream, expected.size());
            ASSERT_TRUE(back) << "zlib inflates the stream";
            EXPECT_TRUE(*back == expected) << "the bytes inflated are those that went in";
        }
    }
}

TEST(PngDeflate, RepeatsShrinkWhatRepeats) {
    // A screen of flat ground is some 2.7 MB of zeros; a shaded part, one pixel's bytes again.
    EXPECT_LT(compressed({{{}, 2'764'800}}, 3).size(), 12'000u);
    EXPECT_LT(compressed({{repeated({1, 1, 2}, 100'000)}}, 3).size(), 500u);
    EXPECT_LT(compressed({{repeated({1, 1, 2, 0}, 100'000)}}, 4).size(), 500u);
}

TEST(PngDeflate, FailuresOfTheSinkAreSaid) {
    engine::PngDeflate deflate([](const uint8_t*, size_t) { return std::string("disk full"); }, 3);
    deflate.add(randomBytes(1000, 10).data(), 1000);
    EXPECT_FALSE(deflate.finish());
    EXPECT_EQ(deflate.error(), "disk full");
}

TEST(PngHuffman, CodesStayWithinTheirLongestLengthAndComplete) {
    // Counts that grow as Fibonacci's numbers would give the rarest symbols codes as long as there
    // are symbols: they must be cut to the limit, and the code stay complete (the space of codes
    // of every length filled exactly), or readers refuse it.
    std::vector<uint32_t> fibonacci(30);
    fibonacci[0] = fibonacci[1] = 1;
    for (size_t i = 2; i < fibonacci.size(); ++i)
        fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
    struct Case {
        const char* what;
        std::vector<uint32_t> counts;
        int maxBits;
    } cases[] = {
        {"Fibonacci counts, 15 bits", fibonacci, 15},
        {"Fibonacci counts, 7 bits",
         std::vector<uint32_t>(fibonacci.begin(), fibonacci.begin() + 19), 7},
        {"counts all the same", std::vector<uint32_t>(286, 5), 15},
        {"one symbol", {0, 0, 9, 0}, 15},
        {"no symbol", {0, 0, 0}, 7},
        {"two symbols, far apart in count", {1, 0, 1'000'000}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> lengths(c.counts.size());
        engine::huffmanLengths(c.counts.data(), c.counts.size(), c.maxBits, lengths.data());
        uint64_t room = 0;
        for (size_t s = 0; s < lengths.size(); ++s) {
            EXPECT_LE(lengths[s], c.maxBits);
            if (c.counts[s]) {
                EXPECT_GT(lengths[s], 0) << "symbol " << s << " has a code";
            }
            if (lengths[s]) room += uint64_t(1) << (c.maxBits - lengths[s]);
            for (size_t t = 0; t < lengths.size(); ++t) {
                if (c.counts[s] > c.counts[t] && lengths[t]) {
                    EXPECT_LE(lengths[s], lengths[t]) << "a commoner symbol's code is no longer";
                }
            }
        }
        EXPECT_EQ(room, uint64_t(1) << c.maxBits) << "the code is complete";
    }
}

TEST(PngHuffman, AStreamWhoseCountsWouldGiveCodesTooLongInflates) {
    // Bytes that occur once, once, twice, four times and so on to 16,384 times, in one block,
    // each after a byte of its own (which takes one bit): the rarest would take 16 bits however
    // the code is built. Neither the byte before nor the pixel before (three back) is ever the
    // same, so nothing is written as a repeat.
    constexpr uint8_t kBetween = 255;
    Bytes bytes;
    for (uint32_t k = 0; k < 16; ++k)
        for (uint32_t n = 0; n < (k == 0 ? 1u : 1u << (k - 1)); ++n)
            bytes.insert(bytes.end(), {kBetween, uint8_t(k * 11)});
    const Bytes stream = compressed({{bytes}}, 3);
    const std::optional<Bytes> back = inflated(stream, bytes.size());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == bytes);
}

}  // namespace png_deflate_test
