#include "engine/png_file.hpp"

#include <SDL.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Every headless picture is written once and read by a test or a person: the fastest deflate
// level over rows filtered against the row above (the flat background and the parts' long
// edges become runs of zeros) writes a screen in a fraction of libpng's default time, for a
// file about half as large again.
constexpr int kPngDeflateLevel = 1;
constexpr uint8_t kPngFilterUp = 2;
// The compressed stream goes out in IDAT chunks of this size, so neither the filtered rows nor
// the compressed picture are ever held whole.
constexpr size_t kPngChunkBytes = 1 << 16;

using PngFile = std::unique_ptr<FILE, int (*)(FILE*)>;

void putBigEndian(uint8_t* out, uint32_t v) {
    out[0] = uint8_t(v >> 24), out[1] = uint8_t(v >> 16), out[2] = uint8_t(v >> 8);
    out[3] = uint8_t(v);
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

// out = row - above, byte by byte, eight bytes a step: the high bit of each byte is taken
// apart so that no borrow crosses into the next byte.
void subtractRow(uint8_t* out, const uint8_t* row, const uint8_t* above, size_t n) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, row + i, 8);
        std::memcpy(&b, above + i, 8);
        const uint64_t d = ((a | kHigh) - (b & ~kHigh)) ^ ((a ^ ~b) & kHigh);
        std::memcpy(out + i, &d, 8);
    }
    for (; i < n; ++i) out[i] = uint8_t(row[i] - above[i]);
}

// Compresses the rows into IDAT chunks as they are filtered.
class PngRows {
  public:
    explicit PngRows(FILE* file) : file_(file), packed_(kPngChunkBytes) {}
    ~PngRows() {
        if (started_) deflateEnd(&z_);
    }
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    std::string write(const SDL_Surface& s) {
        if (deflateInit(&z_, kPngDeflateLevel) != Z_OK) return "cannot start compressing";
        started_ = true;
        const size_t rowBytes = size_t(s.w) * 4;
        std::vector<uint8_t> filtered(rowBytes + 1);
        filtered[0] = kPngFilterUp;
        const auto* pixels = static_cast<const uint8_t*>(s.pixels);
        for (int y = 0; y < s.h; ++y) {
            const uint8_t* row = pixels + ptrdiff_t(y) * s.pitch;
            if (y == 0)
                std::memcpy(filtered.data() + 1, row, rowBytes);
            else
                subtractRow(filtered.data() + 1, row, row - s.pitch, rowBytes);
            if (!compress(filtered.data(), filtered.size(), Z_NO_FLUSH)) return failure_;
        }
        if (!compress(nullptr, 0, Z_FINISH)) return failure_;
        return "";
    }

  private:
    bool compress(const uint8_t* data, size_t n, int flush) {
        z_.next_in = const_cast<Bytef*>(data);
        z_.avail_in = uInt(n);
        for (;;) {
            z_.next_out = packed_.data() + held_;
            z_.avail_out = uInt(packed_.size() - held_);
            const int result = deflate(&z_, flush);
            if (result == Z_STREAM_ERROR) return fail("cannot compress the pixels");
            held_ = packed_.size() - z_.avail_out;
            const bool finished = result == Z_STREAM_END;
            if (held_ == packed_.size() || (finished && held_ > 0)) {
                if (!writeChunk(file_, "IDAT", packed_.data(), held_)) return fail(errnoText());
                held_ = 0;
            }
            if (finished || (flush == Z_NO_FLUSH && z_.avail_in == 0 && z_.avail_out > 0))
                return true;
        }
    }
    bool fail(std::string why) {
        failure_ = std::move(why);
        return false;
    }
    static std::string errnoText() { return errno ? std::strerror(errno) : "cannot write"; }

    FILE* file_;
    z_stream z_{};
    bool started_ = false;
    std::vector<uint8_t> packed_;
    size_t held_ = 0;
    std::string failure_;
};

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
    // 8 bits a channel, colour with alpha, deflate, the row filters, not interlaced.
    const uint8_t format[5] = {8, 6, 0, 0, 0};
    std::memcpy(header + 8, format, 5);
    if (std::fwrite(kSignature, 1, 8, file.get()) != 8 ||
        !writeChunk(file.get(), "IHDR", header, sizeof header))
        return std::strerror(errno);
    PngRows rows(file.get());
    if (std::string problem = rows.write(s); !problem.empty()) return problem;
    if (!writeChunk(file.get(), "IEND", nullptr, 0)) return std::strerror(errno);
    if (std::fclose(file.release()) != 0) return std::strerror(errno);
    return "";
}

}  // namespace engine
