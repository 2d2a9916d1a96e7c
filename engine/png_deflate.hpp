// The zlib stream of a PNG picture's filtered rows, quick where the picture is flat.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A headless picture is mostly its flat ground, whose rows filtered against the row above are
// long runs of zero bytes: zlib's fastest level spends most of its time comparing them byte by
// byte. Here each long run is written at once as repeats of one zero, in blocks of deflate's
// fixed codes, and zlib compresses only the bytes between the runs. The stream is an ordinary
// zlib stream any reader inflates.
class PngDeflate {
  public:
    // `out` takes the compressed bytes in order; it returns why it could not, or "".
    using Sink = std::function<std::string(const uint8_t*, size_t)>;
    explicit PngDeflate(Sink out);
    ~PngDeflate();
    PngDeflate(const PngDeflate&) = delete;
    PngDeflate& operator=(const PngDeflate&) = delete;

    // Each returns false once something failed, error() then saying what.
    bool add(const uint8_t* data, size_t n);
    bool finish();
    const std::string& error() const { return error_; }

  private:
    enum class Coder { None, Runs, Zlib };
    void runOfZeros(size_t n);
    void literals(const uint8_t* data, size_t n);
    void compressed(const uint8_t* data, size_t n);
    void putBits(uint32_t bits, int count);
    void putCode(uint32_t code, int length);  // a Huffman code, its first bit the highest
    void putLiteral(uint8_t byte);
    void putRepeat(size_t length);  // `length` (3..258) bytes again, one back
    void startRuns();
    void endRuns();
    void flushZlib(int flush);
    void flushBytes();
    void adlerOf(const uint8_t* data, size_t n);
    void fail(std::string why);

    Sink out_;
    z_stream z_{};
    bool zlibStarted_ = false;
    Coder coder_ = Coder::None;
    uint64_t bitBuffer_ = 0;
    int bitCount_ = 0;
    std::vector<uint8_t> bytes_;  // what the runs' blocks and zlib wrote, not yet in `out`
    uLong adler_ = 0;             // of every byte added
    std::string error_;
};

}  // namespace engine
