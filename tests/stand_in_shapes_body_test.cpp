// Drawn receivers, covers, frames, slides and guards: each fills its box to the edges it
// reaches, keeps its openings clear so the parts behind show, and draws in any box at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/stand_ins/shape.hpp"
#include "stand_in_pixels.hpp"

namespace {

using namespace stand_in_test;
using Surface = SurfacePtr;

Surface draw(const std::string& name, double w, double h, double pixelsPerUnit = 1.5,
             int count = 0) {
    return Surface(
        host::drawShape(name, host::shadeOf(host::Finish::Blued), {count}, w, h, pixelsPerUnit),
        SDL_FreeSurface);
}

// Solid enough to be the part itself rather than its anti-aliased fringe.
constexpr int kSolid = 128;

struct Spot {
    double x, y;
};

struct Case {
    const char* name;
    double w, h;
    std::vector<Spot> open;  // where the part leaves the view through it clear
};

// Every shape reaches all four edges of its box: each is as long and as tall as the part.
const std::vector<Case> kCases = {
    {"receiver_upper", 260, 70, {}},
    {"receiver_lower", 240, 110, {{0.555, 0.55}, {0.19, 0.75}}},  // guard loop, magazine well
    {"receiver_stamped", 300, 80, {{0.27, 0.8}}},                 // magazine notch
    {"receiver_inner", 200, 40, {}},
    {"cover", 240, 40, {}},
    {"feed_cover", 200, 60, {}},
    {"frame", 180, 130, {{0.3, 0.45}, {0.08, 0.85}}},           // guard loop, clear under the guard
    {"revolver_frame", 170, 120, {{0.34, 0.36}, {0.53, 0.8}}},  // cylinder window, guard loop
    {"slide", 200, 40, {}},
    {"magwell", 40, 70, {}},
    {"dust_cover", 60, 16, {}},
    {"trigger_guard", 70, 40, {{0.5, 0.55}}},
    {"backstrap", 20, 80, {}},
    {"side_plate", 80, 50, {}},
    {"shroud", 200, 40, {}},
    {"housing", 80, 50, {}},
    {"plate", 60, 30, {}},
};

TEST(StandInShapesBody, EachShapeIsItsOwnDrawing) {
    for (const Case& c : kCases) EXPECT_TRUE(host::shapeTable().count(c.name)) << c.name;
}

TEST(StandInShapesBody, FillsItsBoxToEveryEdge) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Surface s = draw(c.name, c.w, c.h);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->w, int(std::lround(c.w * 1.5)));
        ASSERT_EQ(s->h, int(std::lround(c.h * 1.5)));
        EXPECT_TRUE(columnShows(s.get(), 0, kSolid)) << "front";
        EXPECT_TRUE(columnShows(s.get(), s->w - 1, kSolid)) << "rear";
        EXPECT_TRUE(rowShows(s.get(), 0, kSolid)) << "top";
        EXPECT_TRUE(rowShows(s.get(), s->h - 1, kSolid)) << "bottom";
    }
}

TEST(StandInShapesBody, OpeningsShowThePartsBehind) {
    for (const Case& c : kCases) {
        const Surface s = draw(c.name, c.w, c.h);
        for (const Spot& o : c.open)
            EXPECT_EQ(alphaAt(s.get(), int(o.x * s->w), int(o.y * s->h)), 0)
                << c.name << " at " << o.x << ", " << o.y;
    }
}

TEST(StandInShapesBody, DrawsInSliversDownToAPixel) {
    struct Box {
        double w, h, pixelsPerUnit;
    };
    const Box boxes[] = {{4, 60, 1}, {60, 4, 1},    {1, 1, 1},    {5, 5, 1},
                         {16, 3, 2}, {700, 200, 1}, {0.3, 0.3, 1}};
    for (const Case& c : kCases)
        for (const Box& b : boxes) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(b.w) + " x " +
                         std::to_string(b.h));
            const Surface s = draw(c.name, b.w, b.h, b.pixelsPerUnit);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->w, std::max(1, int(std::lround(b.w * b.pixelsPerUnit))));
            EXPECT_EQ(s->h, std::max(1, int(std::lround(b.h * b.pixelsPerUnit))));
            EXPECT_TRUE(anythingShows(s.get()));
        }
}

// The serrations at the slide's rear follow the count the part gives.
TEST(StandInShapesBody, SlideSerrationsFollowTheirCount) {
    const Surface few = draw("slide", 200, 40, 2, 4);
    const Surface many = draw("slide", 200, 40, 2, 12);
    const auto groovesAcross = [](const SDL_Surface* s) {
        // Along a row through the rear serrations each groove is one band darker than the
        // slide's side around it.
        const int y = s->h * 3 / 5, from = s->w * 78 / 100;
        std::vector<int> light;
        for (int x = from; x < s->w; ++x) {
            const uint8_t* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            light.push_back(px[0] + px[1] + px[2]);
        }
        double mean = 0;
        for (int l : light) mean += l;
        mean /= double(light.size());
        int bands = 0;
        bool inBand = false;
        for (int l : light) {
            const bool dark = l < mean * 0.8;
            bands += dark && !inBand;
            inBand = dark;
        }
        return bands;
    };
    EXPECT_LT(groovesAcross(few.get()) + 5, groovesAcross(many.get()));
}

}  // namespace
