// Headless pictures written as PNG: read back pixel for pixel, flat ones and opaque ones too,
// and failures said.
#include "engine/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/temp_dir.hpp"

namespace png_file_test {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SurfacePtr surface(SDL_Surface* s) {
    return SurfacePtr(s, SDL_FreeSurface);
}

// Every byte of every channel differs from its neighbours above and to the left, so a
// filter or a carry between bytes that went wrong shows; the alpha runs through 0 and 255.
SurfacePtr busyPicture(int w, int h) {
    SurfacePtr s = surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + 4 * x;
            p[0] = uint8_t(x * 37 + y * 11);
            p[1] = uint8_t(255 - x * 5 + y * 93);
            p[2] = uint8_t((x ^ y) * 29);
            p[3] = uint8_t(x % 3 == 0 ? 255 : x % 3 == 1 ? 0 : x * 7 + y);
        }
    }
    return s;
}

// The rows of `picture` that differ from the file's pixels read back as RGBA.
int rowsReadBackWrong(const std::string& path, const SDL_Surface& picture) {
    SurfacePtr loaded = surface(IMG_Load(path.c_str()));
    if (!loaded) return -1;
    SurfacePtr back = surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (back->w != picture.w || back->h != picture.h) return -1;
    int wrong = 0;
    for (int y = 0; y < picture.h; ++y)
        wrong += std::memcmp(static_cast<uint8_t*>(back->pixels) + y * back->pitch,
                             static_cast<const uint8_t*>(picture.pixels) + y * picture.pitch,
                             size_t(picture.w) * 4) != 0;
    return wrong;
}

// A file's colour type (6 with alpha, 2 without), and its IDAT chunks' stream inflated by zlib,
// which checks the stream's checksum; nothing where it does not inflate.
struct PngInside {
    int colourType = -1;
    std::optional<std::vector<uint8_t>> rows;
};

PngInside inside(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    auto bigEndian = [&](size_t at) {
        return uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 |
               uint32_t(file[at + 2]) << 8 | file[at + 3];
    };
    PngInside result;
    std::vector<uint8_t> stream;
    size_t expected = 0;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t n = bigEndian(at);
        const std::string type(file.begin() + long(at) + 4, file.begin() + long(at) + 8);
        if (type == "IHDR") {
            result.colourType = file[at + 17];
            const size_t channels = result.colourType == 2 ? 3 : 4;
            expected = (bigEndian(at + 8) * channels + 1) * bigEndian(at + 12);
        }
        if (type == "IDAT")
            stream.insert(stream.end(), file.begin() + long(at) + 8,
                          file.begin() + long(at) + 8 + n);
        at += 12 + n;
    }
    std::vector<uint8_t> rows(expected + 1);
    uLongf size = uLongf(rows.size());
    if (uncompress(rows.data(), &size, stream.data(), uLong(stream.size())) == Z_OK &&
        size == expected) {
        rows.resize(size);
        result.rows = std::move(rows);
    }
    return result;
}

}  // namespace

TEST(PngFile, PicturesReadBackPixelForPixel) {
    gun_test::TempDir dir("png");
    struct Case {
        const char* what;
        int w, h;
        bool paddedRows;  // each row followed by bytes the picture does not hold
    } cases[] = {
        {"a screen", 1280, 720, false},
        {"one pixel", 1, 1, false},
        {"odd sizes", 13, 7, false},
        {"rows padded", 21, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfacePtr picture = busyPicture(c.w, c.h);
        std::vector<uint8_t> padded;
        SurfacePtr written = surface(nullptr);
        if (c.paddedRows) {
            const int pitch = c.w * 4 + 12;
            padded.assign(size_t(pitch) * size_t(c.h), 0xA5);
            for (int y = 0; y < c.h; ++y)
                std::memcpy(padded.data() + y * pitch,
                            static_cast<uint8_t*>(picture->pixels) + y * picture->pitch,
                            size_t(c.w) * 4);
            written = surface(SDL_CreateRGBSurfaceWithFormatFrom(padded.data(), c.w, c.h, 32, pitch,
                                                                 SDL_PIXELFORMAT_RGBA32));
        }
        const SDL_Surface& source = c.paddedRows ? *written : *picture;
        const std::string path = (dir.path() / "picture.png").string();
        ASSERT_EQ(engine::writePNG(source, path), "");

        SurfacePtr loaded = surface(IMG_Load(path.c_str()));
        ASSERT_TRUE(loaded) << IMG_GetError();
        SurfacePtr back =
            surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_EQ(back->w, c.w);
        ASSERT_EQ(back->h, c.h);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            wrong += std::memcmp(static_cast<uint8_t*>(back->pixels) + y * back->pitch,
                                 static_cast<uint8_t*>(picture->pixels) + y * picture->pitch,
                                 size_t(c.w) * 4) != 0;
        EXPECT_EQ(wrong, 0) << "rows that differ";
    }
}

TEST(PngFile, FlatAndOpaquePicturesReadBackPixelForPixel) {
    // A drawn frame is mostly flat ground, whose rows come out as long runs of zeros once
    // filtered against the row above, written apart from the bytes between them; and opaque
    // everywhere, which leaves the alphas out of the file. Runs of every length about where they
    // start to be written apart, with few or many bytes between them, and runs that end the
    // picture or its first row, all read back as they were drawn.
    struct Case {
        const char* what;
        int w, h;
        // The colour of pixel (x, y), alpha included.
        uint32_t (*pixel)(int x, int y);
        int colourType;
    } cases[] = {
        {"flat ground around a busy box", 1280, 720,
         [](int x, int y) {
             const bool box = x >= 400 && x < 900 && y >= 200 && y < 500;
             return box ? uint32_t(x * 31 + y * 17) | 0xFF000000u : 0xFFC8CCD0u;
         },
         2},
        {"specks ever further apart, row by row", 700, 120,
         [](int x, int y) {
             // Runs of zeros from two bytes to some 2,500, about where they start to be written
             // apart among them.
             const int gap = 1 + y * 7;
             return x % gap == 0 ? 0xFF102030u + uint32_t(y) : 0xFF808080u;
         },
         2},
        {"pairs of specks a few bytes apart", 900, 40,
         [](int x, int y) {
             const int at = x % 450;
             return at == 0 || at == 1 + y % 12 ? 0xFF0000FFu : 0xFFFFFFFFu;
         },
         2},
        {"a part shaded from top to bottom, on ground as wide as no four pixels", 1283, 90,
         [](int x, int y) {
             // Rows the same as above but for a stretch that starts and ends anywhere.
             const bool part = x >= 101 + y % 5 && x < 1130 - y % 3 && y >= 10;
             return part ? 0xFF000000u | uint32_t(y * 0x010203) : 0xFFC8CCD0u;
         },
         2},
        {"flat everywhere", 640, 360, [](int, int) { return 0xFF112233u; }, 2},
        {"flat but for its first row", 500, 50,
         [](int x, int y) { return y == 0 ? 0xFF000000u + uint32_t(x) : 0xFFFFFFFFu; }, 2},
        {"flat, one pixel not quite opaque", 1280, 100,
         [](int x, int y) { return x == 700 && y == 60 ? 0xFE808080u : 0xFF808080u; }, 6},
        {"clear ground around a part half seen through", 999, 80,
         [](int x, int y) { return x > 300 && x < 700 && y > 20 ? 0x80402010u + uint32_t(y) : 0u; },
         6},
    };
    gun_test::TempDir dir("png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfacePtr picture =
            surface(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const uint32_t p = c.pixel(x, y);  // A, B, G, R from the top byte
                uint8_t* at = static_cast<uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
                at[0] = uint8_t(p), at[1] = uint8_t(p >> 8), at[2] = uint8_t(p >> 16);
                at[3] = uint8_t(p >> 24);
            }
        const std::string path = (dir.path() / "picture.png").string();
        ASSERT_EQ(engine::writePNG(*picture, path), "");
        const PngInside file = inside(path);
        EXPECT_EQ(file.colourType, c.colourType);
        EXPECT_TRUE(file.rows) << "zlib inflates the whole stream, its checksum right";
        EXPECT_EQ(rowsReadBackWrong(path, *picture), 0) << "rows that differ";
    }
}

TEST(PngFile, FailuresAreSaidAndNothingIsClaimedWritten) {
    gun_test::TempDir dir("png");
    SurfacePtr rgba = busyPicture(4, 4);
    SurfacePtr rgb = surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
    EXPECT_NE(engine::writePNG(*rgba, (dir.path() / "no-such-folder" / "x.png").string()), "");
    EXPECT_NE(engine::writePNG(*rgba, dir.path().string()), "");  // a folder
    EXPECT_NE(engine::writePNG(*rgb, (dir.path() / "rgb.png").string()), "");
#if defined(__linux__)
    // A full disk: every write fails.
    EXPECT_NE(engine::writePNG(*busyPicture(64, 64), "/dev/full"), "");
#endif
}

}  // namespace png_file_test
