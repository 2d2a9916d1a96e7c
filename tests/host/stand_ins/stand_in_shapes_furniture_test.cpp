// Drawn furniture (grips, stocks, magazines, bipods, accessories): every shape fills the box it
// is given at any size, reaches the edges where the real part meets the gun or the ground, and
// leaves clear the openings where parts behind it must show through.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/shapes.hpp"
#include "engine/texture.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/stand_in_pixels.hpp"

namespace stand_in_shapes_furniture_test {

namespace {

using namespace stand_in_test;

// Solid enough to count as the part rather than its fringe.
constexpr int kSolid = 65;

SurfacePtr drawFurniture(const std::string& name, double w, double h, double ppu = 2,
                         int count = 0) {
    host::ShapeDetail d;
    d.count = count;
    return {host::drawShape(name, host::shadeOf(host::Finish::Polymer), d, w, h, ppu),
            SDL_FreeSurface};
}

// A place given as fractions of the box.
struct Spot {
    double x, y;
};
Uint8 alphaAtSpot(const SDL_Surface* s, Spot at) {
    return alphaAt(s, std::min(int(at.x * s->w), s->w - 1), std::min(int(at.y * s->h), s->h - 1));
}

enum Edge { Left = 1, Right = 2, Top = 4, Bottom = 8, AllEdges = 15 };

struct FurnitureCase {
    const char* name;
    double w, h;
    int edges;                // the box edges the part reaches
    std::vector<Spot> clear;  // openings and margins that must stay see-through
    std::vector<Spot> solid;  // places the body must cover
};

const std::vector<FurnitureCase>& furnitureCases() {
    static const std::vector<FurnitureCase> cases = {
        {"grip", 40, 60, Top | Bottom, {{0.02, 0.9}, {0.98, 0.4}}, {{0.05, 0.01}, {0.95, 0.01}}},
        {"grip_wood", 40, 60, Top | Bottom, {{0.02, 0.9}}, {{0.05, 0.01}, {0.95, 0.01}}},
        {"grip_panel", 30, 50, AllEdges, {{0.02, 0.98}}, {{0.5, 0.5}}},
        {"thumbrest", 50, 60, AllEdges, {{0.02, 0.9}}, {{0.6, 0.5}}},
        {"grip_guard", 70, 130, AllEdges, {{0.3, 0.4}, {0.05, 0.95}}, {{0.75, 0.5}, {0.4, 0.78}}},
        {"trigger_housing",
         240,
         160,
         AllEdges,
         {{0.44, 0.6}, {0.05, 0.6}, {0.95, 0.9}, {0.4, 0.95}},
         {{0.5, 0.2}, {0.74, 0.97}, {0.4, 0.77}}},
        {"trigger_housing_rear_grip",
         310,
         200,
         Left | Right | Top,
         {{0.68, 0.4}, {0.3, 0.4}, {0.5, 0.8}, {0.95, 0.8}},
         {{0.5, 0.1}, {0.9, 0.45}, {0.7, 0.585}}},
        {"trigger_housing_mid_grip",
         200,
         223,
         Left | Right | Bottom,
         {{0.5, 0.2}, {0.95, 0.3}, {0.2, 0.9}, {0.85, 0.8}},
         {{0.5, 0.5}, {0.5, 0.83}, {0.2, 0.985}}},
        {"stock", 180, 60, AllEdges, {{0.05, 0.9}}, {{0.02, 0.25}, {0.99, 0.5}}},
        {"stock_skeleton", 180, 60, AllEdges, {{0.56, 0.4}, {0.05, 0.9}}, {{0.99, 0.5}}},
        {"stock_thumbhole", 180, 60, AllEdges, {{0.3, 0.36}, {0.5, 0.95}}, {{0.2, 0.97}}},
        {"stock_folding", 180, 60, Left | Right | Top | Bottom, {{0.6, 0.45}}, {{0.98, 0.5}}},
        {"stock_telescopic", 180, 60, AllEdges, {{0.15, 0.65}}, {{0.1, 0.17}, {0.9, 0.9}}},
        {"stock_cheek", 180, 70, AllEdges, {{0.2, 0.1}, {0.05, 0.95}}, {{0.6, 0.05}}},
        {"stock_rifle_grip",
         300,
         60,
         AllEdges,
         {{0.45, 0.12}, {0.15, 0.8}, {0.5, 0.8}},
         {{0.15, 0.2}, {0.68, 0.8}, {0.9, 0.5}}},
        {"stock_rifle",
         300,
         60,
         AllEdges,
         {{0.45, 0.12}, {0.15, 0.8}, {0.68, 0.8}},
         {{0.15, 0.2}, {0.9, 0.5}}},
        {"stock_butt", 60, 80, AllEdges, {{0.45, 0.5}}, {{0.1, 0.5}, {0.85, 0.5}}},
        {"stock_tube", 180, 60, Left, {{0.9, 0.5}, {0.5, 0.8}}, {{0.4, 0.17}}},
        {"stock_butt_slide", 180, 60, Top | Right | Bottom, {{0.1, 0.5}}, {{0.9, 0.5}}},
        {"stock_butt_on_tube", 180, 60, AllEdges, {{0.1, 0.5}}, {{0.1, 0.17}, {0.9, 0.5}}},
        // The struts leave the room under them clear, where the grip hangs with the butt home.
        {"stock_butt_struts",
         180,
         60,
         AllEdges,
         {{0.3, 0.25}, {0.3, 0.6}, {0.5, 0.9}},
         {{0.1, 0.14}, {0.5, 0.36}, {0.9, 0.5}}},
        // Struts along the edges of a box as deep as the receiver's side leave the controls
        // between them clear, and the butt is a short plate at the rear.
        {"stock_butt_struts_edges",
         180,
         60,
         AllEdges,
         {{0.3, 0.4}, {0.5, 0.6}, {0.5, 0.95}, {0.8, 0.5}},
         {{0.1, 0.03}, {0.5, 0.8}, {0.95, 0.5}}},
        {"stock_cheek_riser", 180, 60, Top, {{0.2, 0.5}, {0.65, 0.6}}, {{0.65, 0.06}}},
        {"stock_lever", 180, 60, 0, {{0.1, 0.1}, {0.9, 0.9}}, {{0.53, 0.49}}},
        {"cheek_pad", 60, 24, AllEdges, {{0.5, 0.85}}, {{0.5, 0.3}}},
        {"butt_pad", 14, 60, AllEdges, {}, {{0.5, 0.5}}},
        {"magazine_curved",
         50,
         90,
         Top | Bottom,
         {{0.97, 0.95}, {0.05, 0.3}},
         {{0.03, 0.005}, {0.97, 0.005}}},
        {"magazine_straight", 30, 70, Top | Bottom, {{0.97, 0.02}}, {{0.5, 0.5}}},
        {"magazine_pistol", 20, 60, AllEdges, {{0.02, 0.3}}, {{0.5, 0.5}}},
        {"magazine_drum", 90, 100, Top | Bottom, {{0.03, 0.03}, {0.03, 0.97}}, {{0.5, 0.6}}},
        {"magazine_belt",
         100,
         80,
         Left | Right | Bottom,
         {{0.62, 0.12}, {0.05, 0.9}},
         {{0.6, 0.7}}},
        {"magazine_box", 60, 90, AllEdges, {}, {{0.5, 0.5}}},
        {"speedloader", 40, 40, AllEdges, {{0.03, 0.03}}, {{0.5, 0.5}}},
        {"speedloader", 80, 20, Left | Right | Bottom, {}, {{0.5, 0.8}}},
        {"spring", 100, 10, Left | Right, {}, {}},
        {"spring", 10, 80, Top | Bottom, {}, {}},
        {"bipod", 160, 30, AllEdges, {}, {{0.5, 0.25}, {0.5, 0.7}}},
        // Taller than wide, its legs stand down from the clamp across its top.
        {"bipod", 30, 160, AllEdges, {{0.47, 0.6}}, {{0.5, 0.05}, {0.25, 0.5}, {0.7, 0.5}}},
        {"bipod_leg", 100, 12, Left | Right, {}, {{0.3, 0.5}}},
        {"bipod_leg", 12, 100, Top | Bottom, {}, {{0.5, 0.3}}},
        {"bipod_foot", 20, 24, Top | Bottom, {{0.05, 0.05}}, {{0.5, 0.6}}},
        {"bipod_mount", 50, 20, AllEdges, {{0.02, 0.98}}, {{0.5, 0.3}, {0.5, 0.9}}},
        {"dot_sight", 60, 40, AllEdges, {{0.03, 0.03}}, {{0.5, 0.5}}},
        {"holo_sight", 70, 50, AllEdges, {{0.33, 0.3}}, {{0.4, 0.65}}},
        {"scope", 200, 50, AllEdges, {{0.1, 0.95}, {0.2, 0.02}}, {{0.5, 0.4}}},
        {"light", 70, 30, Left | Right | Bottom, {{0.1, 0.95}}, {{0.5, 0.4}}},
        {"laser", 50, 25, AllEdges, {{0.02, 0.95}}, {{0.5, 0.4}}},
        {"foregrip", 30, 70, AllEdges, {{0.03, 0.95}}, {{0.5, 0.5}}},
        {"launcher", 160, 50, AllEdges, {{0.77, 0.73}, {0.3, 0.8}}, {{0.3, 0.25}, {0.5, 0.02}}},
        {"monopod", 24, 70, Top | Bottom, {{0.1, 0.4}}, {{0.5, 0.4}}},
        {"popup_sight", 30, 24, AllEdges, {{0.51, 0.22}, {0.1, 0.2}}, {{0.5, 0.8}}},
    };
    return cases;
}

std::string caseName(const FurnitureCase& c) {
    return std::string(c.name) + " " + std::to_string(int(c.w)) + "x" + std::to_string(int(c.h));
}

TEST(StandInShapesFurniture, EveryShapeIsInTheTable) {
    for (const FurnitureCase& c : furnitureCases())
        EXPECT_EQ(host::shapeTable().count(c.name), 1u) << c.name;
}

TEST(StandInShapesFurniture, ReachesTheEdgesItPromises) {
    for (const FurnitureCase& c : furnitureCases()) {
        SurfacePtr s = drawFurniture(c.name, c.w, c.h);
        ASSERT_TRUE(s) << caseName(c);
        auto reaches = [&](Edge e, bool solid, const char* side) {
            EXPECT_TRUE(!(c.edges & e) || solid) << caseName(c) << " should reach its " << side;
        };
        reaches(Left, columnShows(s.get(), 0, kSolid), "left");
        reaches(Right, columnShows(s.get(), s->w - 1, kSolid), "right");
        reaches(Top, rowShows(s.get(), 0, kSolid), "top");
        reaches(Bottom, rowShows(s.get(), s->h - 1, kSolid), "bottom");
    }
}

TEST(StandInShapesFurniture, OpeningsStayClearAndBodiesCover) {
    for (const FurnitureCase& c : furnitureCases()) {
        SurfacePtr s = drawFurniture(c.name, c.w, c.h);
        for (Spot at : c.clear)
            EXPECT_EQ(alphaAtSpot(s.get(), at), 0)
                << caseName(c) << " should be clear at " << at.x << ", " << at.y;
        for (Spot at : c.solid)
            EXPECT_GT(alphaAtSpot(s.get(), at), 200)
                << caseName(c) << " should be solid at " << at.x << ", " << at.y;
    }
}

TEST(StandInShapesFurniture, AnySizeGivesThePictureAskedFor) {
    struct Size {
        double w, h, ppu;
    };
    const Size sizes[] = {{4, 60, 2}, {60, 4, 2},    {1, 1, 1},    {5, 5, 1},
                          {16, 3, 1}, {700, 200, 1}, {0.2, 0.2, 1}};
    for (const FurnitureCase& c : furnitureCases()) {
        for (const Size& z : sizes) {
            SurfacePtr s = drawFurniture(c.name, z.w, z.h, z.ppu);
            ASSERT_TRUE(s) << c.name;
            EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
            EXPECT_EQ(s->w, std::max(1, int(z.w * z.ppu + 0.5))) << c.name;
            EXPECT_EQ(s->h, std::max(1, int(z.h * z.ppu + 0.5))) << c.name;
            EXPECT_TRUE(anythingShows(s.get())) << c.name << " " << z.w << "x" << z.h;
        }
    }
}

// A trigger housing carries its grip's root down to the foot of its box, where a grip of its
// own hangs on: the root's foot spans the stretch the grip's top fills and no more, so the
// two meet edge to edge, and the trigger hangs in the guard ahead of it.
TEST(StandInShapesFurniture, ATriggerHousingsGripRootMeetsTheGripBelowIt) {
    const double w = 240, h = 160, gripFront = 0.6125, gripBack = 0.8625;
    SurfacePtr housing = drawFurniture("trigger_housing", w, h, 1);
    SurfacePtr grip = drawFurniture("grip", w * (gripBack - gripFront), 110, 1);
    const int foot = housing->h - 1;
    for (double at = gripFront + 0.01; at < gripBack - 0.01; at += 0.02) {
        EXPECT_GT(alphaAtSpot(housing.get(), {at, 1}), kSolid) << "root's foot at " << at;
        const double ofGrip = (at - gripFront) / (gripBack - gripFront);
        EXPECT_GT(alphaAtSpot(grip.get(), {ofGrip, 0}), kSolid) << "grip's top at " << ofGrip;
    }
    EXPECT_EQ(alphaAt(housing.get(), int(w * (gripFront - 0.03)), foot), 0);
    EXPECT_EQ(alphaAt(housing.get(), int(w * (gripBack + 0.03)), foot), 0);
    // The guard's opening runs from the housing's underside to the bow, around the trigger.
    for (double y = 0.42; y < 0.7; y += 0.04)
        for (double x = 0.4; x < 0.5; x += 0.02)
            EXPECT_EQ(alphaAtSpot(housing.get(), {x, y}), 0) << x << ", " << y;
}

// The rightmost solid column along a row: where the magazine's back edge is at that height.
int backAt(const SDL_Surface* s, int y) {
    for (int x = s->w - 1; x >= 0; --x)
        if (alphaAt(s, x, y) > 128) return x;
    return -1;
}

// A rifle's grip drawn in a box that spans its guard too: the share ahead, left for the guard,
// stays clear (but for the top's swell against the guard), and the grip behind it is the grip drawn
// in a box of its own width.
TEST(StandInShapesFurniture, AGripBehindItsGuardIsTheGripAloneInItsShare) {
    for (const char* shape : {"grip", "grip_wood"}) {
        SCOPED_TRACE(shape);
        const SurfacePtr alone = drawFurniture(shape, 40, 60);
        const SurfacePtr spanning = drawFurniture(shape, 160, 60, 2, 75);
        const int ahead = spanning->w - alone->w;
        // The top's front swells a little ahead of the grip, where it meets the guard.
        for (int x = 0; x < ahead * 0.95; ++x) EXPECT_FALSE(columnShows(spanning.get(), x)) << x;
        int differing = 0;
        for (int y = 0; y < alone->h; ++y)
            for (int x = 0; x < alone->w; ++x)
                differing += alphaAt(alone.get(), x, y) != alphaAt(spanning.get(), ahead + x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(StandInShapesFurniture, LongerMagazinesCurveFurther) {
    SurfacePtr short10 = drawFurniture("magazine_curved", 50, 90, 2, 10);
    SurfacePtr long40 = drawFurniture("magazine_curved", 50, 90, 2, 40);
    SurfacePtr unknown = drawFurniture("magazine_curved", 50, 90, 2, 0);
    const int y = short10->h * 4 / 5;
    EXPECT_LT(backAt(long40.get(), y), backAt(short10.get(), y));
    EXPECT_LT(backAt(unknown.get(), y), backAt(short10.get(), y));
    // However far it bends, the top still fills the well.
    EXPECT_EQ(backAt(long40.get(), 0), long40->w - 1);
}

// The share of a box's pixels from x0 to x1 (fractions of its width) that are solid.
double solidShare(const SDL_Surface* s, double x0, double x1) {
    int solid = 0, all = 0;
    for (int x = int(x0 * s->w); x < int(x1 * s->w); ++x)
        for (int y = 0; y < s->h; ++y, ++all) solid += alphaAt(s, x, y) > kSolid;
    return all ? double(solid) / all : 0;
}

// A folding stock's box holds its folded frames too, ahead of the hinge: the stock and each
// piece that shares its box are drawn behind the hinge the count places, and nowhere ahead.
// Any whole stock may be fitted in such a box, a fixed or a skeleton one as well.
TEST(StandInShapesFurniture, AFoldingStockLiesBehindItsHingeInItsBox) {
    const char* shapes[] = {
        "stock_folding",          "stock_telescopic",  "stock_tube",  "stock_butt_slide",
        "stock_butt_on_tube",     "stock_cheek_riser", "stock_lever", "stock",
        "stock_skeleton",         "stock_thumbhole",   "stock_cheek", "stock_butt_struts",
        "stock_butt_struts_edges"};
    for (const char* name : shapes) {
        SCOPED_TRACE(name);
        SurfacePtr whole = drawFurniture(name, 400, 120, 1, 0);
        SurfacePtr atRest = drawFurniture(name, 400, 120, 1, 50);
        EXPECT_GT(solidShare(whole.get(), 0, 0.5), 0);
        EXPECT_EQ(solidShare(atRest.get(), 0, 0.49), 0);
        EXPECT_GT(solidShare(atRest.get(), 0.5, 1), 0);
    }
}

// A whole stock at rest starts at the hinge, where it meets the receiver, and runs to the back
// of its box: it keeps the length it has, not squeezed into a strip or floating behind the gun.
TEST(StandInShapesFurniture, AWholeStockAtRestSpansFromItsHingeToTheBoxsBack) {
    const double w = 500, h = 140;
    for (const char* name : {"stock_folding", "stock_telescopic", "stock", "stock_skeleton",
                             "stock_thumbhole", "stock_cheek"}) {
        for (int count : {0, 44, 56}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(count));
            SurfacePtr s = drawFurniture(name, w, h, 1, count);
            const int hinge = int(w * count / 100);
            EXPECT_TRUE(columnShows(s.get(), hinge + 2, kSolid));
            EXPECT_TRUE(columnShows(s.get(), s->w - 1, kSolid));
        }
    }
}

// The solid rows of a column: where a part crosses it, top to bottom.
std::pair<int, int> solidRows(const SDL_Surface* s, int x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < s->h; ++y)
        if (alphaAt(s, x, y) > kSolid) {
            if (top < 0) top = y;
            bottom = y;
        }
    return {top, bottom};
}

// A stock whose box stands clear behind its receiver is drawn on forward over the reach to it,
// the whole pressed into its box: it meets the receiver at the drawing's front on the line its
// fore part runs on (its tube, its hinge, its wrist), no column is left empty from there into
// the box, and it still runs on back through the box; one whose fore part is a piece ahead of
// the stock (a tube to its hinge, a buffer tube) keeps the stock in the box as ever, where a
// frame or a fixed stock is drawn longer. A shape that cannot run on so, or a box holding folded
// frames ahead of the hinge, has no such line.
TEST(StandInShapesFurniture, AStockDrawnOnToItsReceiverRunsUnbrokenOverTheReach) {
    const double w = 240, h = 90, reach = 60;
    struct Reaching {
        const char* name;
        bool keepsTheBox;
    };
    for (const Reaching& c :
         {Reaching{"stock_telescopic", true}, Reaching{"stock_tube", true},
          Reaching{"buffer_tube", true}, Reaching{"stock_folding", false}, Reaching{"stock", false},
          Reaching{"stock_skeleton", false}, Reaching{"stock_cheek", false}}) {
        SCOPED_TRACE(c.name);
        host::ShapeDetail d;
        const auto line = host::stockReachLine(c.name, w, h, d);
        ASSERT_TRUE(line);
        d.reachAhead = reach;
        SurfacePtr s{host::drawShape(c.name, host::shadeOf(host::Finish::Polymer), d, w, h, 1),
                     SDL_FreeSurface};
        const int row = int(*line), boxFront = int(s->w * reach / (w + reach));
        for (int x = 1; x <= 4; ++x) EXPECT_GT(alphaAt(s.get(), x, row), kSolid) << x;
        for (int x = 1; x <= boxFront + 2; ++x)
            ASSERT_TRUE(columnShows(s.get(), x, kSolid)) << "a gap at " << x;
        EXPECT_TRUE(columnShows(s.get(), int(s->w * 0.8), kSolid));
        // Spread back out, such a box holds the stock as it is drawn without the reach.
        SurfacePtr plain = drawFurniture(c.name, w, h, 1);
        for (double u : c.keepsTheBox ? std::vector<double>{0.5, 0.9} : std::vector<double>{}) {
            const int at = int((reach + w * u) / (w + reach) * s->w);
            const auto [top, bottom] = solidRows(s.get(), at);
            const auto [plainTop, plainBottom] = solidRows(plain.get(), int(w * u));
            EXPECT_NEAR(top, plainTop, 2) << u;
            EXPECT_NEAR(bottom, plainBottom, 2) << u;
        }
        d.count = 40;
        EXPECT_FALSE(host::stockReachLine(c.name, w, h, d));
    }
    for (const char* name : {"stock_butt_slide", "stock_rifle", "stock_thumbhole", "grip"})
        EXPECT_FALSE(host::stockReachLine(name, w, h, {})) << name;
}

// Where a row first turns clear behind `from` (an opening in the stock), in the drawing's
// columns: none where it stays solid to the box's back.
std::optional<int> clearBehind(const SDL_Surface* s, int row, int from) {
    for (int x = from; x < s->w; ++x)
        if (alphaAt(s, x, row) <= kSolid) return x;
    return std::nullopt;
}

// A fixed stock run on forward with the foot its neck meets the receiver by keeps its own
// proportions over its box, as it is drawn without the reach, and its neck runs forward from the
// comb's line (a cheek stock's wrist raised to the receiver's rear, where it is) down to that
// foot at the receiver, whether shallower than the wrist (a receiver's rear alone) or deeper (a
// lower's tail it sits on, the underside level along it until the belly falls to it), unbroken
// over the reach. So does a skeleton stock, its opening where its box puts it, not spread.
TEST(StandInShapesFurniture, AFixedStockRunOnForwardKeepsItsProportionsAndMeetsByItsNeck) {
    const double w = 240, h = 90, reach = 80;
    struct Necked {
        const char* name;
        double wristTop;  // a cheek stock's raised wrist (0: the comb's own line)
    };
    for (const Necked& c : {Necked{"stock", 0}, Necked{"stock_cheek", 0},
                            Necked{"stock_cheek", 0.1}, Necked{"stock_skeleton", 0}})
        for (const double foot : {0.45, 0.75}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.wristTop) + " " +
                         std::to_string(foot));
            host::ShapeDetail d;
            d.reachAhead = reach;
            d.neckFoot = foot;
            d.wristTop = c.wristTop;
            SurfacePtr s{host::drawShape(c.name, host::shadeOf(host::Finish::Polymer), d, w, h, 1),
                         SDL_FreeSurface};
            SurfacePtr plain = drawFurniture(c.name, w, h, 1);
            const auto column = [&](double x) { return int((reach + x) / (w + reach) * s->w); };
            for (const double u : {0.5, 0.9}) {
                const auto [top, bottom] = solidRows(s.get(), column(w * u));
                const auto [plainTop, plainBottom] = solidRows(plain.get(), int(w * u));
                EXPECT_NEAR(top, plainTop, 2) << u;
                // A neck deeper than the wrist runs level back until the belly falls to it.
                EXPECT_NEAR(bottom, std::max<double>(plainBottom, foot * h), 2) << u;
            }
            const auto [neckTop, neckFoot] = solidRows(s.get(), 2);
            EXPECT_NEAR(neckTop, c.wristTop > 0 ? c.wristTop * h : solidRows(plain.get(), 2).first,
                        2);
            EXPECT_NEAR(neckFoot, foot * h, 2);
            for (int x = 1; x <= column(0) + 2; ++x)
                ASSERT_TRUE(columnShows(s.get(), x, kSolid)) << "a gap at " << x;
            // An opening behind the fore part stands where the box puts it.
            const int row = int(h * 0.3);
            const auto opening = clearBehind(s.get(), row, column(w * 0.1));
            const auto plainOpening = clearBehind(plain.get(), row, int(w * 0.1));
            ASSERT_EQ(opening.has_value(), plainOpening.has_value());
            if (opening) {
                EXPECT_NEAR(*opening, column(*plainOpening), 3);
            }
        }
}

// A cheek stock's comb stands low in its box under the cheek piece; where its receiver's rear
// stands higher at the wrist, the wrist rises ahead of the piece to meet it (ShapeDetail's
// wristTop) and the stock behind is drawn as ever.
TEST(StandInShapesFurniture, ACheekStocksWristRisesToTheRearAheadOfItsPiece) {
    const double w = 240, h = 90;
    SurfacePtr plain = drawFurniture("stock_cheek", w, h, 1);
    host::ShapeDetail d;
    d.wristTop = 0.1;
    SurfacePtr raised{
        host::drawShape("stock_cheek", host::shadeOf(host::Finish::Polymer), d, w, h, 1),
        SDL_FreeSurface};
    EXPECT_NEAR(solidRows(raised.get(), 2).first, d.wristTop * h, 2);
    EXPECT_GT(solidRows(plain.get(), 2).first, d.wristTop * h + 10) << "the comb alone is low";
    EXPECT_EQ(solidRows(raised.get(), 2).second, solidRows(plain.get(), 2).second);
    for (const double u : {0.5, 0.9})
        EXPECT_EQ(solidRows(raised.get(), int(w * u)), solidRows(plain.get(), int(w * u))) << u;
}

// A skeleton stock whose fore part stands over a trigger's guard is drawn clear of it: from
// ahead of the guard (`openFrom`) back to behind its rear leg (`strutFrom`) the stock is its
// upper strut alone, the lower strut leaving a web there that runs down to the belly, and behind
// it and ahead of the opening the stock is drawn as ever. Its belly, as the rule reads it to find
// a stock standing round the trigger, is where its drawing ends at every column, over the reach
// too.
TEST(StandInShapesFurniture, ASkeletonStockClearsTheGuardUnderItsForePart) {
    const double w = 300, h = 100;
    struct Clear {
        double reach, openFrom, strutFrom;
    };
    for (const Clear& c : {Clear{0, 0.35, 0.5}, Clear{60, -0.1, 0.1}}) {
        SCOPED_TRACE(c.reach);
        host::ShapeDetail plain;
        plain.reachAhead = c.reach;
        host::ShapeDetail cleared = plain;
        cleared.openFrom = c.openFrom;
        cleared.strutFrom = c.strutFrom;
        const auto draw = [&](const host::ShapeDetail& d) {
            return SurfacePtr{
                host::drawShape("stock_skeleton", host::shadeOf(host::Finish::Polymer), d, w, h, 1),
                SDL_FreeSurface};
        };
        SurfacePtr was = draw(plain), now = draw(cleared);
        // A column `x` back from the box's front, in the drawing pressed over the reach and box.
        const auto column = [&](double x) { return int((c.reach + x) / (w + c.reach) * now->w); };
        const auto bellyAt = [&](double x) {
            const auto belly = host::stockBellyAt("stock_skeleton", w, h, plain, x);
            EXPECT_TRUE(belly) << x;
            return belly.value_or(0);
        };
        for (double x : {w * 0.6, w * 0.9})
            EXPECT_NEAR(solidRows(was.get(), column(x)).second, bellyAt(x), 2) << x;
        // Over the guard: the upper strut alone, where the lower strut crossed below it.
        const double over = w * (std::max(c.openFrom, 0.0) + c.strutFrom) / 2;
        const auto [wasTop, wasFoot] = solidRows(was.get(), column(over));
        const auto [top, foot] = solidRows(now.get(), column(over));
        EXPECT_NEAR(top, wasTop, 1);
        EXPECT_GT(wasFoot, h * 0.5);
        EXPECT_LT(foot, h * 0.25) << "the stock reaches down over the guard";
        // Behind its rear leg: a web from the upper strut down to the belly, unbroken.
        const double web = w * c.strutFrom + 3;
        const auto [webTop, webFoot] = solidRows(now.get(), column(web));
        EXPECT_NEAR(webFoot, bellyAt(web), 2);
        EXPECT_GE(opaqueInColumn(now.get(), column(web)), webFoot - webTop - 2);
        // Further back, the opening and the lower strut as ever.
        for (double x : {w * 0.7, w * 0.9}) {
            const auto [nowTop, nowFoot] = solidRows(now.get(), column(x));
            const auto [plainTop, plainFoot] = solidRows(was.get(), column(x));
            EXPECT_NEAR(nowTop, plainTop, 1) << x;
            EXPECT_NEAR(nowFoot, plainFoot, 1) << x;
            EXPECT_NEAR(opaqueInColumn(now.get(), column(x)), opaqueInColumn(was.get(), column(x)),
                        2)
                << x;
        }
    }
    EXPECT_FALSE(host::stockBellyAt("stock", w, h, {}, w / 2));
    EXPECT_FALSE(host::stockBellyAt("stock_skeleton", w, h, {}, -1));
}

// A thumbhole stock cleared of a guard under its fore part keeps no moulded grip round it: over
// the guard its comb alone, no deeper than a skeleton stock's upper strut (its strut foot as the
// rule reads it), behind it the bridge over the gun's own grip with the hole for the thumb above
// it, the belly behind as ever. Where the plain shape moulds its grip, the rule reads so, and its
// belly is where its drawing ends.
TEST(StandInShapesFurniture, AThumbholeStockClearsTheGuardUnderItsForePart) {
    const double w = 336, h = 132;
    host::ShapeDetail plain, cleared;
    cleared.openFrom = 0.02;
    cleared.strutFrom = 0.3;
    const auto draw = [&](const host::ShapeDetail& d) {
        return SurfacePtr{
            host::drawShape("stock_thumbhole", host::shadeOf(host::Finish::Polymer), d, w, h, 1),
            SDL_FreeSurface};
    };
    SurfacePtr was = draw(plain), now = draw(cleared);
    for (double x : {w * 0.08, w * 0.2, w * 0.6, w * 0.9}) {
        const auto belly = host::stockBellyAt("stock_thumbhole", w, h, plain, x);
        ASSERT_TRUE(belly) << x;
        EXPECT_NEAR(solidRows(was.get(), int(x)).second, *belly, 2) << x;
    }
    EXPECT_TRUE(host::stockGripMouldedAt("stock_thumbhole", w, h, plain, w * 0.2));
    EXPECT_FALSE(host::stockGripMouldedAt("stock_thumbhole", w, h, plain, w * 0.6));
    EXPECT_FALSE(host::stockGripMouldedAt("stock_skeleton", w, h, plain, w * 0.2));
    // Over the guard: the comb alone, where the moulded grip came down to the box's foot.
    const double over = w * 0.16;
    EXPECT_GT(solidRows(was.get(), int(over)).second, h * 0.8);
    const auto foot = host::stockStrutFootAt("stock_thumbhole", w, h, cleared, over);
    ASSERT_TRUE(foot);
    EXPECT_NEAR(solidRows(now.get(), int(over)).second, *foot, 2);
    EXPECT_LT(*foot, h * 0.25);
    // No grip of its own anywhere: from the front back past the bridge's front, nothing below
    // the bridge, and the hole above it.
    int holed = 0;
    for (int x = 1; x < int(w * 0.5); ++x) {
        const auto [top, bottom] = solidRows(now.get(), x);
        if (x < w * 0.4) {
            EXPECT_LE(bottom, h * 0.66) << x;
        }
        if (x > w * 0.3 && opaqueInColumn(now.get(), x) < bottom - top - 4) ++holed;
    }
    EXPECT_GT(holed, int(w * 0.06)) << "no hole for the thumb behind the bridge's front";
    // Further back, the belly as ever.
    for (double x : {w * 0.7, w * 0.9})
        EXPECT_NEAR(solidRows(now.get(), int(x)).second, solidRows(was.get(), int(x)).second, 1)
            << x;
}

// The pad across a folding frame's butt is the height of the butt it ends: it stands no
// higher and no lower than the struts reaching it (just ahead of it, give or take their
// slope), whatever the box's proportions.
// A one-piece rifle stock drawn with the magazine out fills its inlet over the magazine's
// stretch from the inlet's floor up to the level it is given, no higher and nowhere else along
// the inlet; a stretch with no level given leaves the inlet as the stock's form draws it.
TEST(StandInShapesFurniture, ARifleStocksInletIsRaisedOverTheMagazinesStretchAlone) {
    const double w = 300, h = 60, ppu = 2;
    struct Raise {
        double top;
        bool filled;  // the inlet under that level, over the stretch, is drawn solid
    };
    for (const char* name : {"stock_rifle", "stock_rifle_grip"})
        for (const Raise r : {Raise{6, true}, Raise{0, false}}) {
            SCOPED_TRACE(std::string(name) + " raised to " + std::to_string(r.top));
            host::ShapeDetail d;
            d.magazineFrom = 120;
            d.magazineTo = 160;
            d.inletTop = r.top;
            const SurfacePtr s{
                host::drawShape(name, host::shadeOf(host::Finish::Wood), d, w, h, ppu),
                SDL_FreeSurface};
            ASSERT_TRUE(s);
            const auto at = [&](double x, double y) {
                return alphaAt(s.get(), int(x * ppu), int(y * ppu));
            };
            // Over the stretch, between the level and the inlet's floor (a quarter down).
            EXPECT_EQ(at(140, 10) > kSolid, r.filled);
            // Above the level, and along the inlet ahead of and behind the stretch, it is open.
            EXPECT_EQ(at(140, 4), 0);
            EXPECT_EQ(at(110, 10), 0);
            EXPECT_EQ(at(170, 10), 0);
            // The floor itself is the stock's, raised or not.
            EXPECT_GT(at(140, 16), kSolid);
        }
}

TEST(StandInShapesFurniture, AFoldingStocksPadIsAsTallAsItsButt) {
    struct Box {
        double w, h;
        int count;
    };
    for (const Box& b : {Box{400, 120, 0}, Box{760, 300, 48}, Box{744, 279, 20}}) {
        SCOPED_TRACE(std::to_string(int(b.w)) + "x" + std::to_string(int(b.h)));
        SurfacePtr s = drawFurniture("stock_folding", b.w, b.h, 1, b.count);
        const double front = b.w * b.count / 100, rest = b.w - front;
        const auto [padTop, padBottom] = solidRows(s.get(), s->w - 3);
        const auto [buttTop, buttBottom] = solidRows(s.get(), int(front + rest * 0.9));
        const int slack = std::max(2, int(b.h * 0.05));
        EXPECT_GE(padTop, buttTop - slack);
        EXPECT_LE(padBottom, buttBottom + slack);
        EXPECT_GT(padBottom - padTop, (buttBottom - buttTop) * 0.9);
    }
}

// The pieces of a folding telescopic stock, each drawn in the whole stock's box, make one
// stock: the tube and the butt reach the hinge and the butt plate between them, and a cheek
// riser or a lever is a small piece of the box, not another stock over it.
TEST(StandInShapesFurniture, AStocksPiecesInOneBoxAreItsPieces) {
    const double w = 440, h = 184;
    SurfacePtr tube = drawFurniture("stock_tube", w, h, 1, 45);
    SurfacePtr butt = drawFurniture("stock_butt_slide", w, h, 1, 45);
    const int hinge = int(w * 0.45) + 2;
    EXPECT_TRUE(columnShows(tube.get(), hinge, kSolid));
    EXPECT_FALSE(columnShows(butt.get(), hinge, kSolid));
    EXPECT_TRUE(columnShows(butt.get(), butt->w - 1, kSolid));
    const double buttShare = solidShare(butt.get(), 0, 1);
    for (const char* piece : {"stock_cheek_riser", "stock_lever"}) {
        SurfacePtr s = drawFurniture(piece, w, h, 1, 45);
        EXPECT_LT(solidShare(s.get(), 0, 1), buttShare / 3) << piece;
    }
}

// A telescopic butt with no body ahead of it carries the tube it slides on to the front of its
// box, where the buffer tube on the receiver ends, within the height the whole stock's tube
// has; and
// that buffer tube lies along the bore even in a box no longer than it is tall, its castle nut
// at the receiver and the tube running out of the box's back to meet the butt's.
TEST(StandInShapesFurniture, TheButtRidesATubeThatMeetsTheReceiversBufferTube) {
    const double w = 279, h = 188;
    SurfacePtr butt = drawFurniture("stock_butt_on_tube", w, h, 1);
    SurfacePtr whole = drawFurniture("stock_telescopic", w, h, 1);
    const auto front = solidRows(butt.get(), 1);
    EXPECT_GE(front.first, 0);
    const auto wholeTube = solidRows(whole.get(), int(w * 0.2));
    EXPECT_GE(front.first, wholeTube.first);
    EXPECT_LE(front.second, wholeTube.second);
    EXPECT_GT(front.second - front.first, h / 10);

    SurfacePtr buffer = drawFurniture("buffer_tube", 28, 30, 4);
    const auto nut = solidRows(buffer.get(), 2);
    const auto tube = solidRows(buffer.get(), buffer->w - 1);
    EXPECT_LE(nut.first, 1);
    EXPECT_GE(nut.second, buffer->h - 2);
    EXPECT_GT(tube.first, nut.first);
    EXPECT_LT(tube.second, nut.second);
    EXPECT_GT(tube.second - tube.first, buffer->h / 2);
}

// Shallower lowers hang their grips elsewhere along the housing, and their boxes reach past
// them: wherever the grip's top lies, the root fills it and stops there, the trigger hangs in a
// loop closed beneath it, and nothing is drawn above the housing's top.
TEST(StandInShapesFurniture, EachTriggerHousingMeetsItsGripAndGuardsItsTrigger) {
    struct Housing {
        const char* name;
        double w, h;
        double top;                  // the housing's top, under its receiver
        double gripFront, gripBack;  // the grip's top across the box
        double foot;                 // the row the grip's top lies on
        double trigger;              // where the trigger hangs in the box
        double bow;                  // the guard's foot below it
    };
    const Housing housings[] = {
        {"trigger_housing", 240, 160, 0, 0.6125, 0.8625, 1, 0.45, 0.8},
        {"trigger_housing_rear_grip", 310, 200, 0, 0.774, 1.0, 0.515, 0.69, 0.6},
        {"trigger_housing_mid_grip", 200, 223, 0.3655, 0.35, 0.65, 0.856, 0.165, 1},
    };
    for (const Housing& c : housings) {
        SCOPED_TRACE(c.name);
        SurfacePtr s = drawFurniture(c.name, c.w, c.h, 2);
        const int foot = std::min(s->h - 1, int(s->h * c.foot) - 1);
        for (double at = c.gripFront + 0.01; at < c.gripBack - 0.01; at += 0.02)
            EXPECT_GT(alphaAt(s.get(), int(s->w * at), foot), kSolid) << "root's foot at " << at;
        EXPECT_EQ(alphaAt(s.get(), int(s->w * (c.gripFront - 0.03)), foot), 0);
        if (c.gripBack < 1) {
            EXPECT_EQ(alphaAt(s.get(), int(s->w * (c.gripBack + 0.03)), foot), 0);
        }
        if (c.top > 0) {
            EXPECT_FALSE(rowShows(s.get(), int(s->h * c.top) - 2));
        }
        const auto [top, bottom] = solidRows(s.get(), int(s->w * c.trigger));
        // Down the trigger's column: the housing, the opening, then the guard's bow below it.
        bool opened = false;
        for (int y = top; y <= bottom && !opened; ++y)
            opened = alphaAt(s.get(), int(s->w * c.trigger), y) == 0;
        EXPECT_TRUE(opened);
        EXPECT_NEAR(bottom, s->h * c.bow, 3);
    }
}

// How opaque a part paints at a content point, as the gun draws it (0 off its drawing).
double paintedAt(const engine::DisplayObject& part, engine::Point p) {
    const auto* image = dynamic_cast<const engine::Image*>(&part);
    if (!image || !image->texture() || !part.isShown()) return 0;
    const engine::Bounds b = part.localBounds();
    const engine::Point l = part.contentToLocal(p);
    const double u = (l.x - b.xMin) / (b.xMax - b.xMin), v = (l.y - b.yMin) / (b.yMax - b.yMin);
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;
    const engine::Texture& t = *image->texture();
    const engine::TextureRegion& r = image->region();
    const double rw = r.w > 0 ? r.w : t.pixelWidth(), rh = r.h > 0 ? r.h : t.pixelHeight();
    return (t.pixel(int(r.x + u * rw), int(r.y + v * rh)) & 0xff) / 255.0;
}

bool paints(const engine::DisplayObject& part, engine::Point p) {
    return paintedAt(part, p) >= 0.5;
}

// A gun's lower with what it meets: the receiver over it, the grip and trigger hanging from it.
struct LowerOnTheGun {
    const engine::DisplayObject *upper, *lower, *grip, *trigger;

    // Down the grip's middle from the upper's underside to the grip's top, something of the gun
    // is painted all the way, the lower itself at both joins.
    void expectJoinsUpperToGrip() const {
        const engine::Bounds u = upper->contentBounds(), g = grip->contentBounds();
        const double x = (g.xMin + g.xMax) / 2;
        for (double y = u.yMax - 1; y <= g.yMin + 1; y += 1)
            EXPECT_TRUE(paints(*upper, {x, y}) || paints(*lower, {x, y}) || paints(*grip, {x, y}))
                << "a gap at " << x << ", " << y;
        EXPECT_TRUE(paints(*lower, {x, u.yMax + 2})) << "under the upper";
        EXPECT_TRUE(paints(*lower, {x, g.yMin + 1})) << "at the grip's top";
    }

    // What the lower's box holds above the upper's underside is hidden behind the upper (inside
    // its rounded-off corners), and behind the upper's end it rises no higher than the upper.
    void expectNothingAboveTheUpper() const {
        const engine::Bounds u = upper->contentBounds(), l = lower->contentBounds();
        for (double y = l.yMin + 0.5; y < u.yMax; y += 2)
            for (double x = l.xMin + 0.5; x < std::min(l.xMax, u.xMax - 3); x += 2)
                EXPECT_TRUE(!paints(*lower, {x, y}) || paints(*upper, {x, y}))
                    << "the lower shows over the upper at " << x << ", " << y;
        for (double x = u.xMax; x < l.xMax; x += 2)
            EXPECT_FALSE(paints(*lower, {x, u.yMin})) << "above the upper at " << x;
    }

    // The trigger shows in the guard's loop, closed just beneath it.
    void expectGuardsTheTrigger() const {
        const engine::Bounds t = trigger->contentBounds();
        const double x = (t.xMin + t.xMax) / 2;
        EXPECT_FALSE(paints(*lower, {x, (t.yMin + t.yMax) / 2})) << "over the trigger";
        bool bow = false;
        for (double y = t.yMax; y < t.yMax + 20 && !bow; y += 1) bow = paints(*lower, {x, y});
        EXPECT_TRUE(bow) << "no guard beneath the trigger";
    }
};

void expectLowerMeetsItsParts(gun_test::BuiltGun& g) {
    const LowerOnTheGun on{g.part("receiverupper"), g.part("receiverlower"), g.part("grip"),
                           g.part("trigger")};
    ASSERT_TRUE(on.upper && on.lower && on.grip && on.trigger);
    on.expectJoinsUpperToGrip();
    on.expectNothingAboveTheUpper();
    on.expectGuardsTheTrigger();
}

// On the built gun, a lower drawn without its picture closes the gap between its receiver and
// its grip, shows nothing above the receiver, and guards its trigger: the gun's own lower and
// every other lower it can be fitted with.
TEST(StandInShapesFurniture, EachDrawnLowerMeetsItsUpperAndItsGripOnTheGun) {
    for (const char* gun : {"ia2", "ia2762ass", "ia2762car", "cz806", "cz806nt"}) {
        SCOPED_TRACE(gun);
        gun_test::BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        expectLowerMeetsItsParts(g);
        for (const auto* item : g.alternatives("receiverlower")) {
            SCOPED_TRACE(item->parts_id);
            g.host().custom.fit("receiverlower", item->parts_id);
            expectLowerMeetsItsParts(g);
        }
    }
}

}  // namespace

}  // namespace stand_in_shapes_furniture_test
