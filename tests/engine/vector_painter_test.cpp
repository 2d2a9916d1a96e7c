// A drawing's picture starts clear wherever its memory was before, and comes out with straight
// alpha: clear where nothing is drawn, the colour itself where a shape covers it.
#include "engine/vector_painter.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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

// Texture drawn with coarse edges leaves the drawing after it as fine as before: the setting
// ends at the restore that closes it, and the coarse line is still smoothed at its edges.
TEST(VectorPainterPicture, CoarseEdgesEndAtTheirRestore) {
    const auto slant = [](engine::VectorPainter& p, double x) {
        p.moveTo(x, 1);
        p.lineTo(x + 7, 19);
        p.stroke({0.3f, 0.3f, 0.3f, 1}, 1.3);
    };
    engine::VectorPainter coarse(40, 20, 3), fine(40, 20, 3);
    coarse.save();
    coarse.coarseEdges();
    slant(coarse, 2);
    coarse.restore();
    slant(coarse, 22);
    slant(fine, 2);
    slant(fine, 22);
    SurfacePtr c(coarse.toSurface(), SDL_FreeSurface), f(fine.toSurface(), SDL_FreeSurface);
    ASSERT_TRUE(c && f);
    int differs = 0, partlyCoveredCoarse = 0;
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x) {
            if (x >= c->w / 2) {
                EXPECT_EQ(pixelAt(*c, x, y), pixelAt(*f, x, y)) << x << "," << y;
                continue;
            }
            differs += pixelAt(*c, x, y) != pixelAt(*f, x, y);
            uint8_t r, g, b, a;
            SDL_GetRGBA(pixelAt(*c, x, y), c->format, &r, &g, &b, &a);
            partlyCoveredCoarse += a > 0 && a < 255;
        }
    EXPECT_GT(differs, 0);  // the coarse line is drawn otherwise
    EXPECT_GT(partlyCoveredCoarse, 10);
}

// Gradient fills, each drawn again inside a clip over the whole picture, where the painter leaves
// the compositing to cairo a run of pixels at a time: the pictures must be the same, to the bit
// where the gradient runs down the picture (its colour the same along a row), and within a step
// of one in a channel where it runs across (pixman starts a row's colours where its run starts).
struct GradientCase {
    const char* name;
    void (*path)(engine::VectorPainter&);
    bool across = false;
};

const GradientCase kGradientCases[] = {
    {"ellipse", [](engine::VectorPainter& p) { p.ellipse(20, 12, 15, 9); }},
    {"ring filled even-odd",
     [](engine::VectorPainter& p) {
         p.setEvenOdd(true);
         p.ellipse(20, 13, 16, 11);
         p.ellipse(22, 12, 7, 5);
     }},
    {"rounded box past the picture's edges",
     [](engine::VectorPainter& p) { p.roundedRect(-5, 3.3, 60, 30, 6); }},
    {"curved outline",
     [](engine::VectorPainter& p) {
         p.moveTo(2.2, 20);
         p.curveTo(10, -4, 30, 30, 39.6, 4.1);
         p.lineTo(35, 26);
         p.close();
     }},
    {"box scaled down the picture",
     [](engine::VectorPainter& p) {
         p.scale(1.5, 0.75);
         p.roundedRect(2.5, 4, 20, 24, 3);
     }},
    {"ellipse shaded across", [](engine::VectorPainter& p) { p.ellipse(21, 13, 17, 11); }, true},
    {"box turned",
     [](engine::VectorPainter& p) {
         p.rotate(30);
         p.roundedRect(8, -4, 24, 14, 2);
     },
     true},
};

// The largest difference between two pictures' bytes.
int largestDifference(const SDL_Surface& a, const SDL_Surface& b) {
    int most = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w * 4; ++x) {
            const int d = static_cast<const uint8_t*>(a.pixels)[y * a.pitch + x] -
                          static_cast<const uint8_t*>(b.pixels)[y * b.pitch + x];
            most = std::max(most, std::abs(d));
        }
    return most;
}

SurfacePtr gradientPicture(const GradientCase& c, bool clipped) {
    engine::VectorPainter p(41, 27, 2.5);
    if (clipped) {
        p.rect(0, 0, p.width(), p.height());
        p.clip();
    }
    // Something under the gradient, partly see-through, so what lies beneath shows in the sum.
    p.rect(3, 3, 20, 10);
    p.fill(engine::Paint::flat({0.2f, 0.6f, 0.3f, 0.7f}));
    c.path(p);
    const double x1 = c.across ? 38 : 0, y1 = c.across ? 2 : 25;
    p.fill(engine::Paint::linear(0, 2, x1, y1,
                                 {{0, {0.9f, 0.8f, 0.7f, 1}},
                                  {0.3, {0.3f, 0.35f, 0.4f, 0.5f}},
                                  {1, {0.1f, 0.1f, 0.05f, 1}}}),
           true);
    p.stroke({0, 0, 0, 1}, 0.8);  // the path kept for the outline after the fill
    return SurfacePtr(p.toSurface(), SDL_FreeSurface);
}

TEST(VectorPainterGradient, FillsAsCairoDoesRunByRun) {
    for (const GradientCase& c : kGradientCases) {
        SCOPED_TRACE(c.name);
        const SurfacePtr fast = gradientPicture(c, false), runs = gradientPicture(c, true);
        ASSERT_TRUE(fast && runs);
        ASSERT_EQ(fast->pitch, runs->pitch);
        EXPECT_LE(largestDifference(*fast, *runs), c.across ? 1 : 0);
        int painted = 0;
        for (int y = 0; y < fast->h; ++y)
            for (int x = 0; x < fast->w; ++x) painted += pixelAt(*fast, x, y) != 0;
        EXPECT_GT(painted, fast->w * fast->h / 4);  // the gradient was drawn at all
    }
}

}  // namespace

}  // namespace vector_painter_test
