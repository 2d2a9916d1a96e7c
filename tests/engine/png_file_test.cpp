// Headless pictures written as PNG: read back pixel for pixel, and failures said.
#include "engine/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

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
