#include "engine/png_deflate.hpp"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <utility>

#include "engine/png_huffman.hpp"

#if defined(__SSE2__) && defined(__x86_64__)
#define PNG_DEFLATE_SSE2 1
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// The added bytes parsed at a time, and the symbols a block of codes is made for: a block's
// codes follow the picture as it changes down the screen, each costing some fifty bytes.
constexpr size_t kInputBytes = 1 << 16;
constexpr size_t kBlockSymbols = 1 << 16;
// What the stream holds before it goes to the sink, and the most a block writes: its header, and
// its symbols' codes, none longer than five bytes; and the header and checksum of the stream.
constexpr size_t kHeldBytes = 1 << 16;
constexpr size_t kLongestHeader = 1024, kLongestSymbol = 5;
constexpr size_t kStreamRoom =
    kHeldBytes + kLongestHeader + kLongestSymbol * (kBlockSymbols + 1) + 8;
// Deflate's shortest and longest repeats, its longest codes, and the code lengths' own.
constexpr size_t kShortestRepeat = 3, kLongestRepeat = 258;
constexpr int kLongestCode = 15, kLongestLengthCode = 7;
constexpr size_t kLiteralCodes = 286, kDistanceCodes = 30, kEndOfBlock = 256;
// A run of zeros at least this long goes into the checksum at once rather than byte by byte;
// one added as zeros at least this long is written as repeats without being looked at.
constexpr size_t kZerosSummedAtOnce = 32, kZerosWrittenAtOnce = 64;
constexpr uint32_t kAdlerModulus = 65521;

// The repeat lengths' codes (257 on) start at these lengths, with this many extra bits.
constexpr uint16_t kRepeatBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kRepeatExtraBits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// Each repeat length's code, less 257.
constexpr std::array<uint8_t, kLongestRepeat + 1> kRepeatCodeOf = [] {
    std::array<uint8_t, kLongestRepeat + 1> codeOf{};
    for (size_t length = kShortestRepeat, code = 0; length <= kLongestRepeat; ++length) {
        while (code + 1 < 29 && kRepeatBase[code + 1] <= length) ++code;
        codeOf[length] = uint8_t(code);
    }
    return codeOf;
}();

// The order the code lengths' own code lengths are written in.
constexpr uint8_t kLengthCodeOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                          11, 4,  12, 3, 13, 2, 14, 1, 15};

uint64_t word(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The place in memory of the first byte of w that is not zero; w is not zero.
size_t firstNonZeroByte(uint64_t w) {
    if constexpr (std::endian::native == std::endian::little)
        return size_t(std::countr_zero(w)) / 8;
    else
        return size_t(std::countl_zero(w)) / 8;
}

// The bytes after which the sum of sums could pass 32 bits before being taken modulo.
constexpr size_t kAdlerBytesUnreduced = 5552;

// Adler-32's two sums taken on over p[0..n): sixteen bytes a step with SSE2 (the bytes' sum,
// and their sum weighted 16 down to 1, which is what the sum of sums gains from them less 16
// times the sum before them), else zlib's loop.
void adlerOf(const uint8_t* p, size_t n, uint32_t& sum, uint32_t& sumOfSums) {
#if defined(PNG_DEFLATE_SSE2)
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (n >= 16) {
        const size_t steps = std::min(n, kAdlerBytesUnreduced) / 16;
        // The sums before each step, added up: 16 times that goes to the sum of sums.
        __m128i sumsBefore = _mm_cvtsi32_si128(int(sum * steps));
        __m128i sums = zero, weighted = zero;
        for (size_t k = 0; k < steps; ++k, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            sumsBefore = _mm_add_epi32(sumsBefore, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
            weighted = _mm_add_epi32(weighted,
                                     _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), firstWeights));
            weighted = _mm_add_epi32(weighted,
                                     _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), lastWeights));
        }
        n -= 16 * steps;
        const __m128i sumsOfSums = _mm_add_epi32(weighted, _mm_slli_epi32(sumsBefore, 4));
        uint32_t lanes[4], sumLanes[4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), sumsOfSums);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sumLanes), sums);
        sumOfSums = uint32_t((uint64_t(sumOfSums) + lanes[0] + lanes[1] + lanes[2] + lanes[3]) %
                             kAdlerModulus);
        sum = (sum + sumLanes[0] + sumLanes[2]) % kAdlerModulus;
    }
    for (; n > 0; --n, ++p) {
        sum += *p;
        sumOfSums += sum;
    }
    sum %= kAdlerModulus;
    sumOfSums %= kAdlerModulus;
#else
    const uLong adler = adler32(uLong(sumOfSums) << 16 | sum, p, uInt(n));
    sum = uint32_t(adler & 0xFFFF);
    sumOfSums = uint32_t(adler >> 16);
#endif
}

// Bits into memory lowest first, four bytes at a time, into room made for them beforehand.
struct BitWriter {
    uint8_t* out;
    uint64_t buffer;
    int count;

    void put(uint64_t bits, int n) {
        buffer |= bits << count;
        count += n;
        if (count >= 32) {
            const auto four = uint32_t(buffer);
            out[0] = uint8_t(four), out[1] = uint8_t(four >> 8), out[2] = uint8_t(four >> 16);
            out[3] = uint8_t(four >> 24);
            out += 4, buffer >>= 32, count -= 32;
        }
    }

    void toWholeBytes() {
        for (; count > 0; count -= 8, buffer >>= 8) *out++ = uint8_t(buffer);
        count = 0;
    }
};

// The code lengths of both codes as one sequence, runs of a length written as repeats of it
// (16: 3 to 6 more, 17 and 18: 3 to 10 and 11 to 138 zeros), in a code of their own.
void writeCodeLengths(BitWriter& bits, const uint8_t* lengths, size_t literalCodes,
                      size_t distanceCodes) {
    uint8_t sequence[kLiteralCodes + kDistanceCodes];
    std::copy(lengths, lengths + literalCodes, sequence);
    std::copy(lengths + kLiteralCodes, lengths + kLiteralCodes + distanceCodes,
              sequence + literalCodes);
    const size_t n = literalCodes + distanceCodes;

    struct Piece {
        uint8_t symbol, extra;
    };
    Piece pieces[kLiteralCodes + kDistanceCodes];
    size_t count = 0;
    uint32_t counts[19] = {};
    auto piece = [&](uint8_t symbol, uint8_t extra) {
        pieces[count++] = {symbol, extra};
        ++counts[symbol];
    };
    for (size_t i = 0; i < n;) {
        const uint8_t length = sequence[i];
        size_t run = 1;
        while (i + run < n && sequence[i + run] == length) ++run;
        i += run;
        if (length == 0) {
            for (; run >= 11; run -= std::min<size_t>(run, 138))
                piece(18, uint8_t(std::min<size_t>(run, 138) - 11));
            if (run >= 3) piece(17, uint8_t(run - 3)), run = 0;
        } else {
            piece(length, 0), --run;
            for (; run >= 3; run -= std::min<size_t>(run, 6))
                piece(16, uint8_t(std::min<size_t>(run, 6) - 3));
        }
        for (; run > 0; --run) piece(length, 0);
    }

    uint8_t codeLengths[19];
    uint16_t codes[19];
    huffmanLengths(counts, 19, kLongestLengthCode, codeLengths);
    huffmanCodes(codeLengths, 19, codes);
    size_t written = 19;
    while (written > 4 && codeLengths[kLengthCodeOrder[written - 1]] == 0) --written;
    bits.put(literalCodes - 257, 5);
    bits.put(distanceCodes - 1, 5);
    bits.put(written - 4, 4);
    for (size_t k = 0; k < written; ++k) bits.put(codeLengths[kLengthCodeOrder[k]], 3);
    static constexpr int kExtraBits[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};
    for (size_t k = 0; k < count; ++k) {
        const Piece& p = pieces[k];
        bits.put(codes[p.symbol], codeLengths[p.symbol]);
        bits.put(p.extra, kExtraBits[p.symbol]);
    }
}

}  // namespace

PngDeflate::PngDeflate(Sink out, size_t pixelBytes)
    : out_(std::move(out)), pixelBytes_(pixelBytes) {
    assert(pixelBytes >= 1 && pixelBytes <= 4);
    input_.reserve(kInputBytes);
    symbols_.resize(kBlockSymbols);
    // The zlib header: deflate with a 32 KiB window, compressed quickly, its check bits making
    // it a multiple of 31.
    bytes_ = std::make_unique_for_overwrite<uint8_t[]>(kStreamRoom);
    bytes_[byteCount_++] = 0x78;
    bytes_[byteCount_++] = 0x01;
}

bool PngDeflate::add(const uint8_t* data, size_t n) {
    while (n > 0 && error_.empty()) {
        const size_t taken = std::min(n, kInputBytes - input_.size());
        input_.insert(input_.end(), data, data + taken);
        data += taken, n -= taken;
        if (input_.size() == kInputBytes) {
            // The last bytes wait for those after them, which a repeat may run on into.
            parse(kInputBytes - kLongestRepeat);
            keepOnlyHistory();
        }
    }
    return error_.empty();
}

bool PngDeflate::finish() {
    if (!error_.empty()) return false;
    parse(input_.size());
    adlerUpTo(input_.size());
    writeBlock(true);
    for (const uint32_t half : {adlerSumOfSums_, adlerSum_}) {
        bytes_[byteCount_++] = uint8_t(half >> 8);
        bytes_[byteCount_++] = uint8_t(half);
    }
    flushBytes();
    return error_.empty();
}

bool PngDeflate::addZeros(size_t n) {
    if (n < kZerosWrittenAtOnce) {
        static constexpr uint8_t kZeros[kZerosWrittenAtOnce] = {};
        return add(kZeros, n);
    }
    if (!error_.empty()) return false;
    // The bytes before the zeros, their repeats ending where the zeros begin.
    parse(input_.size());
    adlerUpTo(input_.size());
    size_t left = n;
    if (input_.empty() || input_.back() != 0) literal(0), --left;
    for (size_t length; left > 0; left -= length) {
        length = std::min(left, kLongestRepeat);
        // Never fewer than the shortest repeat left for the last one.
        if (left > length && left - length < kShortestRepeat) length = left - kShortestRepeat;
        repeat(length, 1);
    }
    adlerOfZeros(n);
    input_.assign(pixelBytes_, 0);
    parsed_ = adlerFrom_ = pixelBytes_;
    return error_.empty();
}

// Greedy: at each byte the longer of the repeats of the byte before and of the pixel before, or
// the byte itself where neither is three bytes long.
void PngDeflate::parse(size_t end) {
    const uint8_t* p = input_.data();
    const size_t back = pixelBytes_;
    size_t i = parsed_;
    for (; i < end && i < back; ++i) literal(p[i]);  // the stream's first pixel: none before it
    while (i < end) {
        const uint8_t byte = p[i];
        if (p[i - 1] != byte && p[i - back] != byte) {
            literal(byte);
            ++i;
            continue;
        }
        const size_t limit = std::min(kLongestRepeat, input_.size() - i);
        size_t length = 0, distance = 1;
        if (p[i - 1] == byte) length = repeatLength(i, 1, limit);
        if (length < limit && p[i - back] == byte) {
            if (const size_t pixels = repeatLength(i, back, limit); pixels > length)
                length = pixels, distance = back;
        }
        if (length < kShortestRepeat) {
            literal(byte);
            ++i;
            continue;
        }
        if (byte == 0 && distance == 1 && length >= kZerosSummedAtOnce) {
            adlerUpTo(i);
            adlerOfZeros(length);
            adlerFrom_ = i + length;
        }
        repeat(length, distance);
        i += length;
    }
    parsed_ = i;
}

void PngDeflate::literal(uint8_t byte) {
    symbols_[symbolCount_++] = byte;
    ++literalCounts_[byte];
    if (symbolCount_ == kBlockSymbols) [[unlikely]]
        writeBlock(false);
}

void PngDeflate::repeat(size_t length, size_t distance) {
    symbols_[symbolCount_++] =
        uint16_t(kEndOfBlock + (length - kShortestRepeat) * 4 + distance - 1);
    ++literalCounts_[kEndOfBlock + 1 + kRepeatCodeOf[length]];
    ++distanceCounts_[distance - 1];
    if (symbolCount_ == kBlockSymbols) [[unlikely]]
        writeBlock(false);
}

size_t PngDeflate::repeatLength(size_t at, size_t distance, size_t limit) const {
    const uint8_t* here = input_.data() + at;
    const uint8_t* before = here - distance;
    size_t k = 0;
    for (; k + 8 <= limit; k += 8)
        if (const uint64_t differ = word(here + k) ^ word(before + k))
            return k + firstNonZeroByte(differ);
    while (k < limit && here[k] == before[k]) ++k;
    return k;
}

void PngDeflate::keepOnlyHistory() {
    adlerUpTo(parsed_);
    const size_t kept = std::min(parsed_, pixelBytes_);
    input_.erase(input_.begin(), input_.begin() + ptrdiff_t(parsed_ - kept));
    parsed_ = adlerFrom_ = kept;
}

void PngDeflate::writeBlock(bool last) {
    literalCounts_[kEndOfBlock] = 1;
    uint8_t lengths[kLiteralCodes + kDistanceCodes];
    uint8_t* distanceLengths = lengths + kLiteralCodes;
    huffmanLengths(literalCounts_.data(), kLiteralCodes, kLongestCode, lengths);
    huffmanLengths(distanceCounts_.data(), kDistanceCodes, kLongestCode, distanceLengths);
    uint16_t codes[kLiteralCodes], distanceCodes[kDistanceCodes];
    huffmanCodes(lengths, kLiteralCodes, codes);
    huffmanCodes(distanceLengths, kDistanceCodes, distanceCodes);

    // Codes past the last one used are left out of the header.
    size_t literalsUsed = kLiteralCodes, distancesUsed = kDistanceCodes;
    while (lengths[literalsUsed - 1] == 0) --literalsUsed;
    while (distancesUsed > 1 && distanceLengths[distancesUsed - 1] == 0) --distancesUsed;
    // Room for the header and the longest codes of every symbol, cut back to what was written.
    BitWriter bits{bytes_.get() + byteCount_, bitBuffer_, bitCount_};
    bits.put(last ? 0b101 : 0b100, 3);  // the last block or not; dynamic codes
    writeCodeLengths(bits, lengths, literalsUsed, distancesUsed);

    // Each repeat length's code with its extra bits after it, as one piece of the stream.
    uint32_t repeatBits[kLongestRepeat + 1 - kShortestRepeat];
    uint8_t repeatBitCount[kLongestRepeat + 1 - kShortestRepeat];
    for (size_t length = kShortestRepeat; length <= kLongestRepeat; ++length) {
        const size_t code = kRepeatCodeOf[length], symbol = kEndOfBlock + 1 + code;
        repeatBits[length - kShortestRepeat] = codes[symbol] | uint32_t(length - kRepeatBase[code])
                                                                   << lengths[symbol];
        repeatBitCount[length - kShortestRepeat] =
            uint8_t(lengths[symbol] + kRepeatExtraBits[code]);
    }
    for (size_t k = 0; k < symbolCount_; ++k) {
        const uint16_t symbol = symbols_[k];
        if (symbol < kEndOfBlock) {
            bits.put(codes[symbol], lengths[symbol]);
        } else {
            const size_t repeat = symbol - kEndOfBlock, length = repeat >> 2, distance = repeat & 3;
            bits.put(repeatBits[length], repeatBitCount[length]);
            bits.put(distanceCodes[distance], distanceLengths[distance]);
        }
    }
    bits.put(codes[kEndOfBlock], lengths[kEndOfBlock]);
    if (last) bits.toWholeBytes();
    byteCount_ = size_t(bits.out - bytes_.get());
    bitBuffer_ = bits.buffer, bitCount_ = bits.count;

    symbolCount_ = 0;
    literalCounts_.fill(0);
    distanceCounts_.fill(0);
    if (byteCount_ >= kHeldBytes) flushBytes();
}

void PngDeflate::adlerUpTo(size_t end) {
    if (end <= adlerFrom_) return;
    adlerOf(input_.data() + adlerFrom_, end - adlerFrom_, adlerSum_, adlerSumOfSums_);
    adlerFrom_ = end;
}

void PngDeflate::adlerOfZeros(size_t n) {
    // Zeros leave the sum as it is and add it once a zero to the sum of sums.
    adlerSumOfSums_ =
        uint32_t((adlerSumOfSums_ + uint64_t(n % kAdlerModulus) * adlerSum_) % kAdlerModulus);
}

void PngDeflate::flushBytes() {
    if (byteCount_ == 0 || !error_.empty()) return;
    if (std::string why = out_(bytes_.get(), byteCount_); !why.empty()) error_ = std::move(why);
    byteCount_ = 0;
}

}  // namespace engine
