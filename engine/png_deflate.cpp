#include "engine/png_deflate.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// A run of zeros at least this long is written as repeats; a shorter one is left in the bytes
// zlib compresses. Going to the runs and back costs zlib a block of its own (its codes worked
// out, its matches forgotten): about what compressing a thousand zeros costs it.
constexpr size_t kLongRun = 1024;
// Between two long runs at most this many bytes (a row's filter byte, a speck) are written as
// literals of the runs' block rather than handed to zlib and back.
constexpr size_t kFewLiterals = 32;
// What the stream holds before it goes to the sink, and zlib's room to write a piece at a time.
constexpr size_t kHeldBytes = 1 << 16;
constexpr size_t kZlibRoom = 1 << 14;
// zlib's table of where it last saw each three bytes, which each block of its own clears: a
// small one (4 KiB) clears quickly and finds the matches of a picture's rows nearly as well.
constexpr int kHashLevel = 4;
// Deflate's longest repeat.
constexpr size_t kLongestRepeat = 258;

uint64_t word(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The place in memory of the last byte of w that is not zero; w is not zero.
size_t lastNonZeroByte(uint64_t w) {
    if constexpr (std::endian::native == std::endian::little)
        return size_t(63 - std::countl_zero(w)) / 8;
    else
        return size_t(63 - std::countr_zero(w)) / 8;
}

size_t firstNonZeroByte(uint64_t w) {
    if constexpr (std::endian::native == std::endian::little)
        return size_t(std::countr_zero(w)) / 8;
    else
        return size_t(std::countl_zero(w)) / 8;
}

// How many of p[0..n) are zero before the first that is not.
size_t zerosAt(const uint8_t* p, size_t n) {
    size_t k = 0;
    for (; k + 8 <= n; k += 8)
        if (const uint64_t w = word(p + k)) return k + firstNonZeroByte(w);
    while (k < n && p[k] == 0) ++k;
    return k;
}

// Where the first run of kLongRun zeros at or after `from` begins; n where none does.
size_t nextLongRun(const uint8_t* p, size_t from, size_t n) {
    size_t runStart = from, k = from;
    for (; k + 8 <= n; k += 8) {
        if (const uint64_t w = word(p + k)) {
            runStart = k + lastNonZeroByte(w) + 1;
        } else if (k + 8 - runStart >= kLongRun) {
            return runStart;
        }
    }
    for (; k < n; ++k) {
        if (p[k]) runStart = k + 1;
        if (k + 1 - runStart >= kLongRun) return runStart;
    }
    return n;
}

// The repeat lengths' symbols (257 on) start at these lengths, with this many extra bits.
constexpr uint16_t kRepeatBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kRepeatExtraBits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

}  // namespace

PngDeflate::PngDeflate(Sink out) : out_(std::move(out)) {
    bytes_.reserve(kHeldBytes + kZlibRoom);
    // The zlib header: deflate with a 32 KiB window, the check bits that make it a multiple of
    // 31; the deflate stream itself is raw, its Adler-32 worked out here over every byte.
    bytes_.push_back(0x78);
    bytes_.push_back(0x01);
    adler_ = adler32(0, nullptr, 0);
}

PngDeflate::~PngDeflate() {
    if (zlibStarted_) deflateEnd(&z_);
}

bool PngDeflate::add(const uint8_t* data, size_t n) {
    size_t i = 0;
    while (i < n && error_.empty()) {
        const size_t zeros = zerosAt(data + i, n - i);
        if (zeros >= kLongRun) {
            runOfZeros(zeros);
            i += zeros;
            continue;
        }
        const size_t end = nextLongRun(data, i + zeros, n);
        if (coder_ == Coder::Runs && end - i <= kFewLiterals)
            literals(data + i, end - i);
        else
            compressed(data + i, end - i);
        i = end;
    }
    if (bytes_.size() >= kHeldBytes) flushBytes();
    return error_.empty();
}

bool PngDeflate::finish() {
    if (!error_.empty()) return false;
    if (coder_ == Coder::Runs) endRuns();
    if (!zlibStarted_) compressed(nullptr, 0);
    flushZlib(Z_FINISH);
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(uint8_t(adler_ >> shift));
    flushBytes();
    return error_.empty();
}

void PngDeflate::runOfZeros(size_t n) {
    if (coder_ != Coder::Runs) startRuns();
    putLiteral(0);
    size_t left = n - 1;
    for (; left >= 3; left -= std::min(left, kLongestRepeat))
        putRepeat(std::min(left, kLongestRepeat));
    for (; left > 0; --left) putLiteral(0);
    // n zeros leave the sum of the bytes as it is and add it n times to the sum of sums.
    adler_ = adler32_combine(adler_, (uLong(n % 65521) << 16) | 1, z_off_t(n));
}

void PngDeflate::literals(const uint8_t* data, size_t n) {
    for (size_t i = 0; i < n; ++i) putLiteral(data[i]);
    adler_ = adler32(adler_, data, uInt(n));
}

void PngDeflate::compressed(const uint8_t* data, size_t n) {
    if (coder_ == Coder::Runs) endRuns();
    if (!zlibStarted_) {
        // The fastest level: every picture is written once and read by a test or a person.
        if (deflateInit2(&z_, 1, Z_DEFLATED, -15, kHashLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
            fail("cannot start compressing");
            return;
        }
        zlibStarted_ = true;
    }
    coder_ = Coder::Zlib;
    if (n == 0) return;
    adler_ = adler32(adler_, data, uInt(n));
    z_.next_in = const_cast<Bytef*>(data);
    z_.avail_in = uInt(n);
    flushZlib(Z_NO_FLUSH);
}

void PngDeflate::startRuns() {
    // A full flush ends zlib's block on a byte and forgets what it saw: nothing it writes later
    // reaches back past the runs' blocks, whose bytes it never saw.
    if (coder_ == Coder::Zlib) flushZlib(Z_FULL_FLUSH);
    putBits(0b010, 3);  // not the last block; fixed codes
    coder_ = Coder::Runs;
}

void PngDeflate::endRuns() {
    putCode(0, 7);  // the end of the block
    // An empty stored block brings the stream to a whole byte, where zlib's blocks begin.
    putBits(0, 3);
    if (bitCount_ % 8) putBits(0, 8 - bitCount_ % 8);
    for (const uint8_t b : {0x00, 0x00, 0xFF, 0xFF}) bytes_.push_back(b);
    coder_ = Coder::None;
}

void PngDeflate::flushZlib(int flush) {
    uint8_t room[kZlibRoom];
    for (;;) {
        z_.next_out = room;
        z_.avail_out = uInt(sizeof room);
        const int result = deflate(&z_, flush);
        if (result == Z_STREAM_ERROR) {
            fail("cannot compress the pixels");
            return;
        }
        bytes_.insert(bytes_.end(), room, room + (sizeof room - z_.avail_out));
        if (result == Z_STREAM_END) return;
        if (flush != Z_FINISH && z_.avail_out > 0 && z_.avail_in == 0) return;
    }
}

void PngDeflate::flushBytes() {
    if (bytes_.empty() || !error_.empty()) return;
    if (std::string why = out_(bytes_.data(), bytes_.size()); !why.empty()) fail(std::move(why));
    bytes_.clear();
}

void PngDeflate::putBits(uint32_t bits, int count) {
    bitBuffer_ |= uint64_t(bits) << bitCount_;
    bitCount_ += count;
    for (; bitCount_ >= 8; bitCount_ -= 8, bitBuffer_ >>= 8) bytes_.push_back(uint8_t(bitBuffer_));
}

void PngDeflate::putCode(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    putBits(reversed, length);
}

void PngDeflate::putLiteral(uint8_t byte) {
    if (byte < 144)
        putCode(0x30 + byte, 8);
    else
        putCode(0x190 + byte - 144, 9);
}

void PngDeflate::putRepeat(size_t length) {
    int k = 28;
    while (kRepeatBase[k] > length) --k;
    const int symbol = 257 + k;
    if (symbol < 280)
        putCode(uint32_t(symbol - 256), 7);
    else
        putCode(uint32_t(0xC0 + symbol - 280), 8);
    putBits(uint32_t(length - kRepeatBase[k]), kRepeatExtraBits[k]);
    putCode(0, 5);  // one byte back
}

void PngDeflate::fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
}

}  // namespace engine
