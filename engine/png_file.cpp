#include "engine/png_file.hpp"

#include <SDL.h>
#include <zlib.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/png_deflate.hpp"

#if defined(__SSE2__) && defined(__x86_64__)
#define PNG_FILE_SSE2 1
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Every headless picture is written once and read by a test or a person: rows filtered against
// the row above (the flat ground and the parts' long edges become runs of zeros, a shade that
// changes evenly down a part one pixel's bytes again and again), compressed in one pass that
// looks only for those repeats (PngDeflate), write a screen in a fraction of zlib's fastest time,
// for a file within a few hundredths of what zlib's default level makes of the same rows. A
// picture opaque everywhere, as every drawn frame is, leaves its alphas out: a quarter fewer
// bytes to filter and compress, the same pixels read back.
constexpr uint8_t kPngFilterUp = 2;  // each byte less the one above it
constexpr uint8_t kPngColourWithAlpha = 6, kPngColour = 2;

using PngFile = std::unique_ptr<FILE, int (*)(FILE*)>;

void putBigEndian(uint8_t* out, uint32_t v) {
    out[0] = uint8_t(v >> 24), out[1] = uint8_t(v >> 16), out[2] = uint8_t(v >> 8);
    out[3] = uint8_t(v);
}

std::string errnoText() {
    return errno ? std::strerror(errno) : "cannot write";
}

bool writeChunk(FILE* file, const char (&type)[5], const uint8_t* data, size_t n) {
    uint8_t head[8], tail[4];
    putBigEndian(head, uint32_t(n));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (n) crc = crc32(crc, data, uInt(n));
    putBigEndian(tail, uint32_t(crc));
    return std::fwrite(head, 1, 8, file) == 8 && (n == 0 || std::fwrite(data, 1, n, file) == n) &&
           std::fwrite(tail, 1, 4, file) == 4;
}

// out = row - above, byte by byte: sixteen bytes a step with SSE2, else eight, the high bit of
// each byte taken apart so that no borrow crosses into the next byte.
void subtractRow(uint8_t* out, const uint8_t* row, const uint8_t* above, size_t n) {
    size_t i = 0;
#if defined(PNG_FILE_SSE2)
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi8(a, b));
    }
#endif
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    for (; i + 8 <= n; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, row + i, 8);
        std::memcpy(&b, above + i, 8);
        const uint64_t d = ((a | kHigh) - (b & ~kHigh)) ^ ((a ^ ~b) & kHigh);
        std::memcpy(out + i, &d, 8);
    }
    for (; i < n; ++i) out[i] = uint8_t(row[i] - above[i]);
}

const uint8_t* rowOf(const SDL_Surface& s, int y) {
    return static_cast<const uint8_t*>(s.pixels) + ptrdiff_t(y) * s.pitch;
}

bool opaque(const SDL_Surface& s) {
    // The bytes of four pixels at once, and their alphas alone (bytes R, G, B, A).
    const uint8_t alphaBytes[16] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    for (int y = 0; y < s.h; ++y) {
        const uint8_t* row = rowOf(s, y);
        int x = 0;
#if defined(PNG_FILE_SSE2)
        const __m128i alphas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alphaBytes));
        __m128i all = _mm_set1_epi8(-1);
        for (; x + 4 <= s.w; x += 4)
            all =
                _mm_and_si128(all, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(all, alphas), alphas)) != 0xFFFF)
            return false;
#else
        uint64_t alphas, all = ~uint64_t(0);
        std::memcpy(&alphas, alphaBytes, 8);
        for (; x + 2 <= s.w; x += 2) {
            uint64_t two;
            std::memcpy(&two, row + 4 * x, 8);
            all &= two;
        }
        if ((all & alphas) != alphas) return false;
#endif
        for (; x < s.w; ++x)
            if (row[4 * x + 3] != 255) return false;
    }
    return true;
}

// The colours of a row of RGBA pixels, their alphas left out: four pixels a step as two words
// in and a word and a half out where the machine puts a word's low byte first.
void coloursOf(uint8_t* out, const uint8_t* rgba, int w) {
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 4 <= w; x += 4, out += 12, rgba += 16) {
            uint64_t first, second;  // pixels 0 and 1, 2 and 3
            std::memcpy(&first, rgba, 8);
            std::memcpy(&second, rgba + 8, 8);
            const uint64_t head =
                (first & 0xFFFFFF) | ((first >> 8) & 0xFFFFFF000000) | (second << 48);
            const auto tail = uint32_t(((second >> 16) & 0xFF) | ((second >> 24) & 0xFFFFFF00));
            std::memcpy(out, &head, 8);
            std::memcpy(out + 8, &tail, 4);
        }
    }
    for (; x < w; ++x, out += 3, rgba += 4) std::memcpy(out, rgba, 3);
}

// Pixels [from, to) of a row filtered against the row above, `channels` bytes a pixel, added to
// the stream: subtracted as RGBA, then their alphas left out where the file has none.
bool addFiltered(PngDeflate& stream, const uint8_t* row, const uint8_t* above, size_t from,
                 size_t to, int channels, std::vector<uint8_t>& room) {
    if (from == to) return true;
    const size_t pixels = to - from;
    uint8_t* difference = room.data();  // room for 7 bytes a pixel
    subtractRow(difference, row + 4 * from, above + 4 * from, 4 * pixels);
    if (channels == 4) return stream.add(difference, 4 * pixels);
    uint8_t* colours = difference + 4 * pixels;
    coloursOf(colours, difference, int(pixels));
    return stream.add(colours, 3 * pixels);
}

// Pixels the same as the row above, whose filtered bytes are all zeros, go to the stream as zeros
// without being filtered where at least this many are the same in a row. They are looked for
// sixteen at a time (any such run holds sixteen that start on a multiple of sixteen), then four.
constexpr size_t kSamePixelsAsZeros = 32, kBlockLookedAt = 16, kPixelsLookedAt = 4;

template <size_t kPixels>
bool samePixels(const uint8_t* row, const uint8_t* above, size_t x) {
#if defined(PNG_FILE_SSE2)
    __m128i same = _mm_set1_epi8(-1);
    for (size_t k = 0; k < 4 * kPixels; k += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + 4 * x + k));
        same = _mm_and_si128(same, _mm_cmpeq_epi8(a, b));
    }
    return _mm_movemask_epi8(same) == 0xFFFF;
#else
    return std::memcmp(row + 4 * x, above + 4 * x, 4 * kPixels) == 0;
#endif
}

// Where the pixels the same as above from x on end (x, and the end, on a multiple of four).
size_t endOfSamePixels(const uint8_t* row, const uint8_t* above, size_t x, size_t w) {
    while (x + kBlockLookedAt <= w && samePixels<kBlockLookedAt>(row, above, x))
        x += kBlockLookedAt;
    while (x + kPixelsLookedAt <= w && samePixels<kPixelsLookedAt>(row, above, x))
        x += kPixelsLookedAt;
    return x;
}

// The picture's rows, `channels` bytes a pixel (RGBA, or RGB where opaque), filtered and
// compressed into IDAT chunks. The first row is filtered against a row of zeros, which leaves
// it as it is.
std::string writeRows(FILE* file, const SDL_Surface& s, int channels) {
    PngDeflate stream(
        [file](const uint8_t* data, size_t n) {
            return writeChunk(file, "IDAT", data, n) ? std::string() : errnoText();
        },
        size_t(channels));
    const auto w = size_t(s.w);
    const std::vector<uint8_t> zeros(4 * w);
    std::vector<uint8_t> room(7 * w);
    for (int y = 0; y < s.h; ++y) {
        const uint8_t *row = rowOf(s, y), *above = y > 0 ? rowOf(s, y - 1) : zeros.data();
        if (!stream.add(&kPngFilterUp, 1)) return stream.error();
        size_t differentFrom = 0;
        for (size_t x = 0; x + kBlockLookedAt <= w;) {
            if (!samePixels<kBlockLookedAt>(row, above, x)) {
                x += kBlockLookedAt;
                continue;
            }
            size_t start = x;
            while (start >= differentFrom + kPixelsLookedAt &&
                   samePixels<kPixelsLookedAt>(row, above, start - kPixelsLookedAt))
                start -= kPixelsLookedAt;
            const size_t end = endOfSamePixels(row, above, x + kBlockLookedAt, w);
            if (end - start >= kSamePixelsAsZeros) {
                if (!addFiltered(stream, row, above, differentFrom, start, channels, room) ||
                    !stream.addZeros((end - start) * size_t(channels)))
                    return stream.error();
                differentFrom = end;
            }
            x = (end + kBlockLookedAt - 1) / kBlockLookedAt * kBlockLookedAt;
        }
        if (!addFiltered(stream, row, above, differentFrom, w, channels, room))
            return stream.error();
    }
    return stream.finish() ? "" : stream.error();
}

}  // namespace

std::string writePNG(const SDL_Surface& s, const std::string& path) {
    if (!s.format || s.format->format != SDL_PIXELFORMAT_RGBA32)
        return "the pixels are not 32-bit RGBA";
    if (s.w <= 0 || s.h <= 0) return "the picture is empty";
    errno = 0;
    PngFile file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return std::strerror(errno);

    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t header[13];
    putBigEndian(header, uint32_t(s.w));
    putBigEndian(header + 4, uint32_t(s.h));
    // 8 bits a channel, colour with or without alpha, deflate, the row filters, not interlaced.
    const bool withoutAlpha = opaque(s);
    const uint8_t format[5] = {8, withoutAlpha ? kPngColour : kPngColourWithAlpha, 0, 0, 0};
    std::memcpy(header + 8, format, 5);
    if (std::fwrite(kSignature, 1, 8, file.get()) != 8 ||
        !writeChunk(file.get(), "IHDR", header, sizeof header))
        return std::strerror(errno);
    if (std::string problem = writeRows(file.get(), s, withoutAlpha ? 3 : 4); !problem.empty())
        return problem;
    if (!writeChunk(file.get(), "IEND", nullptr, 0)) return std::strerror(errno);
    if (std::fclose(file.release()) != 0) return std::strerror(errno);
    return "";
}

}  // namespace engine
