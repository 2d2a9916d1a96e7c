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
    {"frame_round_guard", 180, 130, {{0.3, 0.45}, {0.08, 0.85}}},
    {"frame_steel", 180, 130, {{0.3, 0.45}, {0.08, 0.85}}},
    {"frame_steel_railed", 180, 130, {{0.3, 0.45}, {0.08, 0.85}}},
    {"frame", 640, 110, {{0.3, 0.55}, {0.05, 0.9}}},  // a low frame keeps its guard open
    {"slide", 200, 40, {}},
    {"slide_front_serrations", 200, 40, {}},
    {"slide_long", 200, 40, {{0.33, 0.1}}},      // the window in its top
    {"slide_open_top", 200, 40, {{0.25, 0.1}}},  // the barrel's top bared
    {"slide_single_action", 200, 40, {}},
    {"slide_inside_rails", 200, 40, {}},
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

// Along a row through a slide's serrations (from..to, shares of its length) each groove is
// one band darker than the slide's side around it.
int groovesAcross(const SDL_Surface* s, double from = 0.78, double to = 1) {
    const int y = s->h * 3 / 5;
    std::vector<int> light;
    for (int x = int(s->w * from); x < int(s->w * to); ++x) {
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
}

// The serrations at the slide's rear follow the count the part gives.
TEST(StandInShapesBody, SlideSerrationsFollowTheirCount) {
    const Surface few = draw("slide", 200, 40, 2, 4);
    const Surface many = draw("slide", 200, 40, 2, 12);
    EXPECT_LT(groovesAcross(few.get()) + 5, groovesAcross(many.get()));
}

// Slides of one line tell themselves apart by what is cut in them: serrations at the front as
// well as the rear, or the top opened ahead of the port; a plain slide has neither.
TEST(StandInShapesBody, SlideStylesCutTheirOwnFeatures) {
    const Surface plain = draw("slide", 200, 40, 2, 6);
    const Surface serrated = draw("slide_front_serrations", 200, 40, 2, 6);
    EXPECT_EQ(groovesAcross(plain.get(), 0.02, 0.3), 0);
    EXPECT_GE(groovesAcross(serrated.get(), 0.02, 0.3), 5);
    EXPECT_EQ(groovesAcross(serrated.get()), groovesAcross(plain.get()));
    for (const char* opened : {"slide_long", "slide_open_top"}) {
        SCOPED_TRACE(opened);
        const Surface s = draw(opened, 200, 40, 2);
        int cut = 0;
        for (int x = s->w / 10; x < s->w * 9 / 20; ++x) {
            cut += alphaAt(s.get(), x, 1) == 0;
            EXPECT_GT(alphaAt(plain.get(), x, 1), kSolid) << x;
        }
        EXPECT_GT(cut, s->w / 10);
        // The slide's foot runs on whole under the opening.
        EXPECT_TRUE(rowShows(s.get(), s->h * 9 / 10, kSolid));
    }
}

// The first solid pixel of row y from the front, as a share of the picture's width.
double frontOfRow(const SDL_Surface* s, int y) {
    for (int x = 0; x < s->w; ++x)
        if (alphaAt(s, x, y) > kSolid) return double(x) / s->w;
    return 1;
}

// A squared guard keeps its front leg down to its foot; a round one sweeps back to meet its
// bottom. Only a railed frame's dust cover carries the rail's cross slots.
TEST(StandInShapesBody, FramesShapeTheirGuardAndRail) {
    const Surface squared = draw("frame", 180, 130, 2);
    const Surface round = draw("frame_round_guard", 180, 130, 2);
    const int foot = int(squared->h * 0.6);
    EXPECT_LT(frontOfRow(squared.get(), foot) + 0.1, frontOfRow(round.get(), foot));
    const auto slotDarkens = [](const std::string& name) {
        const Surface s = draw(name, 180, 130, 2);
        const auto light = [&](double x) {
            const uint8_t* px = static_cast<const uint8_t*>(s->pixels) +
                                int(s->h * 0.22) * s->pitch + int(s->w * x) * 4;
            return px[0] + px[1] + px[2];
        };
        return light(0.042) < light(0.065) * 0.7;
    };
    EXPECT_TRUE(slotDarkens("frame"));
    EXPECT_TRUE(slotDarkens("frame_steel_railed"));
    EXPECT_FALSE(slotDarkens("frame_steel"));
}

}  // namespace
