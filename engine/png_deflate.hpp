// The zlib stream of a PNG picture's filtered rows, written in one quick pass.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A headless picture's rows, each filtered against the row above, are mostly long runs of zeros
// (the flat ground), and within a part runs of one pixel's bytes again and again (a shade that
// changes evenly from row to row). So the only repeats looked for are those of the byte before
// and of the pixel before, found eight bytes a step, never a search of what came further back;
// the literals and repeats of each stretch of the stream are then written as one block of
// Huffman codes made for them. The stream is an ordinary zlib stream any reader inflates.
class PngDeflate {
  public:
    // `out` takes the compressed bytes in order; it returns why it could not, or "".
    using Sink = std::function<std::string(const uint8_t*, size_t)>;
    // `pixelBytes` (1 to 4): how far back the pixel before begins.
    PngDeflate(Sink out, size_t pixelBytes);

    // Each returns false once something failed, error() then saying what.
    bool add(const uint8_t* data, size_t n);
    // As add() of n zeros, which a caller that knows them to be zeros (rows the same as the row
    // above) need not make or have looked at.
    bool addZeros(size_t n);
    bool finish();
    const std::string& error() const { return error_; }

  private:
    void parse(size_t end);
    void literal(uint8_t byte);
    void repeat(size_t length, size_t distance);
    size_t repeatLength(size_t at, size_t distance, size_t limit) const;
    void keepOnlyHistory();
    void writeBlock(bool last);
    void adlerUpTo(size_t end);
    void adlerOfZeros(size_t n);
    void flushBytes();

    Sink out_;
    size_t pixelBytes_;
    // The bytes added not yet parsed, after the few before them that a repeat reaches back to.
    std::vector<uint8_t> input_;
    size_t parsed_ = 0, adlerFrom_ = 0;  // places in input_
    uint32_t adlerSum_ = 1, adlerSumOfSums_ = 0;
    // The block being gathered: each symbol a literal byte (< 256) or 256 + a repeat, as its
    // length less 3 times 4 and its distance less 1; and how often each code is used.
    std::vector<uint16_t> symbols_;
    size_t symbolCount_ = 0;
    std::array<uint32_t, 286> literalCounts_{};
    std::array<uint32_t, 30> distanceCounts_{};
    uint64_t bitBuffer_ = 0;  // the bits after the stream's last whole byte
    int bitCount_ = 0;
    // The stream written, not yet in `out`: room made once for what a block may write after
    // less than kHeldBytes (the bytes untouched until written).
    std::unique_ptr<uint8_t[]> bytes_;
    size_t byteCount_ = 0;
    std::string error_;
};

}  // namespace engine
