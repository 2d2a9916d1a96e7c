// A drawing's picture starts clear wherever its memory was before, and comes out with straight
// alpha: clear where nothing is drawn, the colour itself where a shape covers it.
#include "engine/vector_painter.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace vector_painter_test {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

uint32_t pixelAt(const SDL_Surface& s, int x, int y) {
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(s.pixels) + y * s.pitch + x * 4, 4);
    return v;
}

TEST(VectorPainterPicture, StartsClearOverMemoryUsedBefore) {
    // Pictures of one size come and go during a build: the next may be given the same memory.
    for (int i = 0; i < 3; ++i) {
        SurfacePtr used(SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_RGBA32),
                        SDL_FreeSurface);
        ASSERT_TRUE(used);
        std::memset(used->pixels, 0xA5, size_t(used->pitch) * size_t(used->h));
    }
    for (int i = 0; i < 3; ++i) {
        engine::VectorPainter p(37, 23, 1);
        p.rect(10, 5, 8, 6);
        p.fill(engine::Paint::flat({1, 0.5f, 0, 1}));
        SurfacePtr s(p.toSurface(), SDL_FreeSurface);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
        uint8_t r, g, b, a;
        SDL_GetRGBA(pixelAt(*s, 12, 7), s->format, &r, &g, &b, &a);
        EXPECT_EQ(int(r), 255);
        EXPECT_EQ(int(g), 128);
        EXPECT_EQ(int(b), 0);
        EXPECT_EQ(int(a), 255);
        int painted = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) painted += pixelAt(*s, x, y) != 0;
        EXPECT_EQ(painted, 8 * 6);
    }
}

TEST(VectorPainterPicture, AnEdgePartlyCoveredKeepsItsColourAtStraightAlpha) {
    // Half of each pixel of column 4 covered: half alpha, the full colour.
    engine::VectorPainter p(8, 2, 1);
    p.rect(0, 0, 4.5, 2);
    p.fill(engine::Paint::flat({0.2f, 0.4f, 1, 1}));
    SurfacePtr s(p.toSurface(), SDL_FreeSurface);
    ASSERT_TRUE(s);
    uint8_t r, g, b, a;
    SDL_GetRGBA(pixelAt(*s, 4, 1), s->format, &r, &g, &b, &a);
    EXPECT_NEAR(int(a), 128, 1);
    EXPECT_NEAR(int(r), 51, 2);
    EXPECT_NEAR(int(g), 102, 2);
    EXPECT_EQ(int(b), 255);
    EXPECT_EQ(pixelAt(*s, 5, 0), 0u);
    EXPECT_EQ(pixelAt(*s, 7, 1), 0u);
}

}  // namespace

}  // namespace vector_painter_test
