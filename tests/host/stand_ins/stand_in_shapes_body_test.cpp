// Drawn receivers, covers, frames, slides and guards: each fills its box to the edges it
// reaches, keeps its openings clear so the parts behind show, and draws in any box at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/texture.hpp"
#include "host/catalogue.hpp"
#include "host/stand_ins/grip_fit.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/stand_in_pixels.hpp"

namespace stand_in_shapes_body_test {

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
    {"receiver_lower", 240, 110, {{0.555, 0.55}}},  // guard loop (the well's side is closed)
    {"receiver_stamped", 300, 80, {{0.27, 0.8}}},   // magazine notch
    {"receiver_inner", 200, 40, {}},
    {"cover", 240, 40, {}},
    {"carrying_handle_bridge", 420, 70, {{0.5, 0.8}}},  // under the grip bar, between the feet
    {"feed_cover", 200, 60, {}},
    // Turned up: clear beneath the lid behind the hinge's bracket, between the pawls.
    {"feed_cover_raised", 200, 60, {{0.3, 0.8}, {0.47, 0.9}}},
    {"frame", 180, 130, {{0.3, 0.45}, {0.08, 0.85}}},           // guard loop, clear under the guard
    {"revolver_frame", 170, 120, {{0.34, 0.36}, {0.53, 0.8}}},  // cylinder window, guard loop
    // Frames lower than their cylinders: the window opens through the top (and the front).
    {"revolver_frame_eight", 230, 150, {{0.2, 0.15}, {0.36, 0.6}}},
    {"revolver_frame_snub", 150, 100, {{0.2, 0.2}, {0.26, 0.75}}},
    {"revolver_frame_low_bore", 150, 100, {{0.45, 0.2}, {0.46, 0.8}}},
    {"revolver_frame_low_bore_long", 180, 100, {{0.6, 0.2}, {0.59, 0.8}}},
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
    {"magwell_straight", 40, 70, {}},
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

// What clamps under a pistol frame with no rail hangs where the frame says its underside is:
// the dust cover is drawn down to its foot there, and nothing below it ahead of the guard,
// whose front leg stands where the frame says; any other shape has no such underside.
TEST(StandInShapesBody, FramesTellTheUndersideAheadOfTheirGuard) {
    constexpr double kScale = 2;
    for (const char* name : {"frame", "frame_round_guard", "frame_steel", "frame_steel_railed"})
        for (int count : {0, 44, 58}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(count));
            const double w = 560, h = 290;
            const auto under = host::frameUnderside(name, w, h, {count});
            ASSERT_TRUE(under.has_value());
            const Surface s = draw(name, w, h, kScale, count);
            const int x = int(under->guardFront * 0.5 * kScale);
            const int foot = int(under->dustBottom * kScale);
            EXPECT_GT(alphaAt(s.get(), x, foot - 3), kSolid);
            EXPECT_EQ(alphaAt(s.get(), x, foot + 3), 0);
            // Behind the guard's front the guard's leg is drawn below the dust cover.
            EXPECT_GT(alphaAt(s.get(), int((under->guardFront + 4) * kScale), foot + 3), kSolid);
        }
    EXPECT_FALSE(host::frameUnderside("slide", 560, 290, {}).has_value());
    EXPECT_FALSE(host::frameUnderside("revolver_frame", 560, 290, {}).has_value());
}

// A receiver tells where it opens its ejection port on its side, as its drawing cuts it: dark
// across the port, the body's own shade just ahead of its front and just below its foot; a
// receiver drawing no port there tells none.
TEST(StandInShapesBody, AReceiverTellsWhereItCutsItsSidePort) {
    constexpr double kScale = 2;
    for (const auto& [name, w, h] :
         {std::tuple{"receiver_stamped", 300.0, 80.0}, std::tuple{"receiver_stamped", 250.0, 88.0},
          std::tuple{"receiver_upper", 260.0, 70.0}}) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(w));
        const auto port = host::sidePort(name, w, h);
        ASSERT_TRUE(port.has_value());
        const Surface s = draw(name, w, h, kScale);
        const auto light = [&](double x, double y) {
            const auto* px = static_cast<const Uint8*>(s->pixels) + int(y * kScale) * s->pitch +
                             4 * int(x * kScale);
            return px[0] + px[1] + px[2];
        };
        const double midX = (port->xMin + port->xMax) / 2, midY = (port->yMin + port->yMax) / 2;
        const int inside = light(midX, midY);
        // Ahead of its front near its top, above the charging slot running forward from it.
        EXPECT_LT(inside, light(port->xMin - 2, port->yMin + 1)) << "ahead of the port's front";
        EXPECT_LT(inside, light(midX, port->yMax + 1)) << "below the port's foot";
        EXPECT_EQ(light(port->xMin + 2, midY), inside) << "across the port";
    }
    EXPECT_FALSE(host::sidePort("receiver_lower", 240, 110).has_value());
    EXPECT_FALSE(host::sidePort("dust_cover", 250, 36).has_value());
}

// The grip's front stands where the part's count puts it, so a layout's trigger stays inside
// the guard ahead of the grip; a frame drawn from the slide's foot to the butt still opens
// its guard under the dust cover and keeps the grip solid below it.
TEST(StandInShapesBody, FrameGripFrontFollowsItsCount) {
    const Surface forward = draw("frame", 640, 350, 1, 45);
    const Surface back = draw("frame", 640, 350, 1, 62);
    const int belowGuard = int(forward->h * 0.8);
    EXPECT_LT(frontOfRow(forward.get(), belowGuard) + 0.1, frontOfRow(back.get(), belowGuard));
    const int guardMiddle = int(back->h * 0.3);
    EXPECT_LT(alphaAt(back.get(), int(back->w * 0.5), guardMiddle), kSolid);
    EXPECT_GT(alphaAt(back.get(), int(back->w * 0.72), guardMiddle), kSolid);
    // A grip asked for at the very front or the very rear, or a sliver of a box, still draws.
    for (int count : {1, 100, 1000}) {
        EXPECT_NE(draw("frame", 640, 350, 1, count), nullptr) << count;
        EXPECT_NE(draw("frame", 3, 2, 1, count), nullptr) << count;
    }
}

// A frame or lower drawn round a trigger hung elsewhere than its own guard opens its guard where
// it is asked to, as its own guard says it does: the opening clear there, the part solid where
// its own guard's bow stood. A frame keeps its grip (the guard's rear); a lower's magazine well
// gives way to a guard moved over it.
TEST(StandInShapesBody, AGuardAskedForElsewhereOpensThere) {
    struct Moved {
        const char* name;
        double w, h;
        double front, rear;  // where the opening is asked for, shares of the length
        int count;
    };
    const Moved cases[] = {{"frame", 560, 290, 0.36, 0, 56},
                           {"frame_steel", 560, 290, 0.36, 0, 56},
                           {"receiver_lower", 240, 110, 0.1, 0.36, 0},
                           {"receiver_lower", 240, 110, 0.6, 0.86, 0}};
    constexpr double kScale = 2;
    for (const Moved& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.front));
        host::ShapeDetail d{c.count};
        const auto own = host::ownGuard(c.name, c.w, c.h, d);
        ASSERT_TRUE(own.has_value());
        d.guardFront = c.w * c.front;
        d.guardRear = c.rear > 0 ? c.w * c.rear : own->rear;
        d.guardBottom = own->bottom * 0.9;
        const auto moved = host::ownGuard(c.name, c.w, c.h, d);
        ASSERT_TRUE(moved.has_value());
        // A frame's round bow stands a little ahead of where it is asked for, clear of the
        // trigger's foot under its curve.
        EXPECT_NE(moved->front, own->front);
        EXPECT_LE(moved->front, d.guardFront);
        if (c.rear > 0) {
            EXPECT_NEAR(moved->rear, d.guardRear, 1);
        }
        const Surface s(
            host::drawShape(c.name, host::shadeOf(host::Finish::Blued), d, c.w, c.h, kScale),
            SDL_FreeSurface);
        ASSERT_TRUE(s);
        const auto px = [&](double x, double y) {
            return alphaAt(s.get(), int(x * kScale), int(y * kScale));
        };
        const double y = moved->bottom - moved->bar * 3;
        // Inside the opening, and the bar below it.
        EXPECT_EQ(px((moved->front + moved->rear) / 2, y), 0);
        EXPECT_GT(px((moved->front + moved->rear) / 2, moved->bottom - moved->bar / 2), kSolid);
        // The bow's front leg, and clear ahead of it where the own guard's opening stood.
        EXPECT_GT(px(moved->front + moved->bar / 2, y), kSolid);
        if (own->front + own->bar * 2 < moved->front) {
            EXPECT_EQ(px(own->front + own->bar * 2, y), 0);
        }
    }
}

// A lower's guard drawn round a trigger whose blade's tip reaches forward to the corner ahead of
// its foot, asked to keep that corner clear, stands its bow further ahead and lower, the corner of
// the opening asked for left open, and the magazine well's walls stay where the opening asked for
// puts them (a bow carried ahead never takes the well away).
TEST(StandInShapesBody, ALowersBowAskedToClearTheTipLeavesTheCornerOpen) {
    struct Case {
        const char* name;
        double w, h;
        double front, rear;  // where the opening is asked for, shares of the length
    };
    const Case cases[] = {{"receiver_lower", 240, 110, 0.5, 0.8},
                          {"receiver_lower_grip", 360, 120, 0.2, 0.5},
                          {"receiver_lower", 330, 80, 0.55, 0.75},
                          {"receiver_lower", 240, 110, 0.28, 0.6}};
    constexpr double kScale = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.front));
        host::ShapeDetail d;
        d.guardFront = c.w * c.front;
        d.guardRear = c.w * c.rear;
        d.guardBottom = c.h * 0.85;
        const auto asked = host::ownGuard(c.name, c.w, c.h, d);
        ASSERT_TRUE(asked.has_value());
        const double cornerX = asked->front + asked->bar + 2,
                     cornerY = asked->bottom - asked->bar - 2;
        const auto drawnAt = [&](bool clearTip, double x, double y) {
            d.guardBowClear = clearTip;
            const Surface s(
                host::drawShape(c.name, host::shadeOf(host::Finish::Blued), d, c.w, c.h, kScale),
                SDL_FreeSurface);
            return alphaAt(s.get(), int(x * kScale), int(y * kScale));
        };
        EXPECT_EQ(drawnAt(true, cornerX, cornerY), 0) << "the corner left open";
        d.guardBowClear = true;
        const auto cleared = host::ownGuard(c.name, c.w, c.h, d);
        ASSERT_TRUE(cleared.has_value());
        EXPECT_LT(cleared->front, asked->front);
        EXPECT_GT(cleared->bottom, asked->bottom);
        // Below the body ahead of the bow, both drawings stand alike: the well's walls where
        // they stood.
        const double wallY = c.h * 0.9;
        for (double x = c.w * 0.05; x < cleared->front - 1; x += 2)
            EXPECT_EQ(drawnAt(true, x, wallY) > kSolid, drawnAt(false, x, wallY) > kSolid) << x;
    }
}

// A part drawn without its own guard (the guard drawn round the trigger stands in its place)
// leaves nothing where that guard's bar was, and keeps the rest of its drawing.
TEST(StandInShapesBody, APartDrawnWithoutItsGuardLeavesNoBar) {
    struct Case {
        const char* name;
        double w, h;
    };
    const Case cases[] = {{"receiver_lower", 240, 110},
                          {"revolver_frame", 420, 348},
                          {"revolver_frame_eight", 420, 300},
                          {"revolver_frame_snub", 300, 260},
                          {"revolver_frame_low_bore", 420, 320}};
    constexpr double kScale = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::ShapeDetail d;
        const auto own = host::ownGuard(c.name, c.w, c.h, d);
        ASSERT_TRUE(own.has_value());
        ASSERT_TRUE(own->drawnWithout);
        const auto barAt = [&](bool guardless) {
            d.guardless = guardless;
            const Surface s(
                host::drawShape(c.name, host::shadeOf(host::Finish::Blued), d, c.w, c.h, kScale),
                SDL_FreeSurface);
            return alphaAt(s.get(), int((own->front + own->rear) / 2 * kScale),
                           int((own->bottom - own->bar / 2) * kScale));
        };
        EXPECT_GT(barAt(false), kSolid);
        EXPECT_EQ(barAt(true), 0);
    }
}

// A lower drawn without its own guard, the guard drawn round a trigger hanging further back
// than its own loop, hangs its grip's tab behind that guard's rear: the tab stands over none of
// the trigger's swing ahead of it, and still hangs below the body behind it.
TEST(StandInShapesBody, ALowersGripTabStandsBehindTheGuardDrawnFromIt) {
    constexpr double w = 240, h = 100, kScale = 2;
    const auto tabAt = [&](double rear, double x) {
        host::ShapeDetail d;
        d.guardless = true;
        d.drawnGuardRear = rear;
        const Surface s(
            host::drawShape("receiver_lower", host::shadeOf(host::Finish::Blued), d, w, h, kScale),
            SDL_FreeSurface);
        // Below the body's underside, above the tab's foot.
        return alphaAt(s.get(), int(x * kScale), int(h * 0.45 * kScale));
    };
    const double ownFront = w * 0.76, behind = w * 0.85;
    EXPECT_GT(tabAt(0, ownFront), kSolid) << "the tab where the shape draws it";
    EXPECT_EQ(tabAt(behind, ownFront), 0) << "the tab over the swing ahead of the guard's rear";
    EXPECT_GT(tabAt(behind, behind + w * 0.03), kSolid) << "no tab behind the guard";
}

// A carrying handle bridging the receiver stands on the feet it tells the rule that draws them
// on down: each foot's middle is drawn down to the foot it is asked for, the bar between them is
// open beneath, and the bar and the rail on its top stay as its box drew them, however far the
// feet run on below the box.
TEST(StandInShapesBody, ACarryingHandleStandsOnTheFeetItTells) {
    constexpr double kW = 420, kH = 86, kPpu = 2;
    host::ShapeDetail drawnDown;
    drawnDown.footBox = 70 / kH;
    drawnDown.footFront = 1;
    drawnDown.footRear = 0.9;
    const auto feet = host::handleBridgeFeet("carrying_handle_bridge", kW, kH * drawnDown.footBox);
    ASSERT_TRUE(feet);
    EXPECT_FALSE(host::handleBridgeFeet("cover", kW, kH));
    const auto footOf = [](const SDL_Surface* s, int x) {
        for (int y = s->h - 1; y >= 0; --y)
            if (alphaAt(s, x, y) > kSolid) return y;
        return -1;
    };
    const auto topOf = [](const SDL_Surface* s, int x) {
        for (int y = 0; y < s->h; ++y)
            if (alphaAt(s, x, y) > kSolid) return y;
        return -1;
    };
    const Surface s(host::drawShape("carrying_handle_bridge", host::shadeOf(host::Finish::Blued),
                                    drawnDown, kW, kH, kPpu),
                    SDL_FreeSurface);
    const Surface box(host::drawShape("carrying_handle_bridge", host::shadeOf(host::Finish::Blued),
                                      {}, kW, kH * drawnDown.footBox, kPpu),
                      SDL_FreeSurface);
    ASSERT_TRUE(s && box);
    for (const auto& [foot, share] :
         {std::pair{feet->front, drawnDown.footFront}, std::pair{feet->rear, drawnDown.footRear}}) {
        const int x = int((foot.first + foot.second) / 2 * kPpu);
        EXPECT_NEAR(footOf(s.get(), x), kH * share * kPpu, 2) << "the foot at " << x;
        // Just inside the foot, below the bar, the hand's room.
        const double inside = foot.first > 0 ? foot.first - 4 : foot.second + 4;
        EXPECT_EQ(alphaAt(s.get(), int(inside * kPpu), int(kH * 0.8 * kPpu)), 0)
            << "inside the foot at " << inside;
    }
    for (const double along : {0.3, 0.5, 0.7}) {
        const int x = int(s->w * along);
        EXPECT_EQ(topOf(s.get(), x), topOf(box.get(), x)) << "the top " << along << " along";
        EXPECT_EQ(footOf(s.get(), x), footOf(box.get(), x)) << "the bar " << along << " along";
    }
}

// A lower's magazine well is closed on its side between its walls whatever part draws the
// guard: drawn without its own guard, with the trigger's swing behind the well or not known, the
// well is as closed as with the guard; with the swing between its walls, the well stays open
// round the trigger's pull there.
TEST(StandInShapesBody, ALowersWellIsClosedClearOfTheTriggersSwing) {
    constexpr double w = 240, h = 110, kScale = 2;
    struct Case {
        const char* what;
        bool guardless;
        double swingFrom, swingTo;
        bool closed;
    };
    const Case cases[] = {
        {"with its own guard", false, 0, 0, true},
        {"without it, the swing not known", true, 0, 0, true},
        {"without it, the swing behind the well", true, w * 0.45, w * 0.6, true},
        {"without it, the swing between the walls", true, w * 0.15, w * 0.28, false},
        {"without it, the swing across the rear wall", true, w * 0.33, w * 0.45, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::ShapeDetail d;
        d.guardless = c.guardless;
        d.swingFrom = c.swingFrom;
        d.swingTo = c.swingTo;
        const Surface s(
            host::drawShape("receiver_lower", host::shadeOf(host::Finish::Blued), d, w, h, kScale),
            SDL_FreeSurface);
        ASSERT_TRUE(s);
        // Between the walls, below the body's underside.
        const int a = alphaAt(s.get(), int(w * 0.19 * kScale), int(h * 0.7 * kScale));
        if (c.closed)
            EXPECT_GT(a, kSolid);
        else
            EXPECT_EQ(a, 0);
    }
}

// A magazine seated further back than a lower's well, or across a stamped receiver's notch,
// stands in the part all the same: the part's side is closed over where the magazine stands,
// never over the guard's opening, under the guard's bar or across the trigger's swing, and a
// magazine inside the shape's own well leaves the shape as it draws itself.
TEST(StandInShapesBody, APartsSideIsClosedOverTheMagazineStandingInIt) {
    constexpr double kScale = 2;
    // Along the box and down it, as shares of its width and height.
    struct Case {
        const char* what;
        const char* shape;
        bool guardless;
        double swingFrom, swingTo, magazineFrom, magazineTo;
        double solidX, solidY, clearX, clearY;
    };
    const Case cases[] = {{"a lower, behind its well up to its guard", "receiver_lower", false, 0,
                           0, 0.2, 0.55, 0.4, 0.9, 0.55, 0.9},
                          {"a lower drawn without its guard, ahead of the trigger's swing",
                           "receiver_lower", true, 0.5, 0.6, 0.2, 0.7, 0.45, 0.9, 0.55, 0.9},
                          {"a lower drawn without its guard, past its grip tab's front",
                           "receiver_lower", true, 0, 0, 0.3, 0.8, 0.8, 0.9, 0.95, 0.9},
                          {"a lower whose magazine stands in its own well", "receiver_lower", false,
                           0, 0, 0.1, 0.28, 0.2, 0.9, 0.4, 0.9},
                          {"a stamped receiver, across its notch", "receiver_stamped", false, 0, 0,
                           0.15, 0.3, 0.27, 0.8, 0.1, 0.95},
                          {"a stamped receiver, behind its notch", "receiver_stamped", false, 0, 0,
                           0.5, 0.7, 0.6, 0.9, 0.27, 0.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool lower = std::string(c.shape) == "receiver_lower";
        const double w = lower ? 240 : 300, h = lower ? 110 : 60;
        host::ShapeDetail d;
        d.guardless = c.guardless;
        d.swingFrom = c.swingFrom * w;
        d.swingTo = c.swingTo * w;
        d.magazineFrom = c.magazineFrom * w;
        d.magazineTo = c.magazineTo * w;
        const Surface s(
            host::drawShape(c.shape, host::shadeOf(host::Finish::Blued), d, w, h, kScale),
            SDL_FreeSurface);
        ASSERT_TRUE(s);
        const auto at = [&](double x, double y) {
            return alphaAt(s.get(), int(x * w * kScale), int(y * h * kScale));
        };
        EXPECT_GT(at(c.solidX, c.solidY), kSolid) << "the side open where it stands closed";
        EXPECT_EQ(at(c.clearX, c.clearY), 0) << "the side closed where it stands open";
    }
}

// A lower's magazine well shows no catch of its own on its rear wall: the gun's catch is a part
// the layout lays and draws where the finger works it, and a button in the lower's picture would
// be a second catch that answers no finger. Across the wall, at every height, the body is shaded
// as it is beside the wall's edges.
TEST(StandInShapesBody, ALowersWellWallHoldsNoCatch) {
    struct Case {
        const char* name;
        double w, h;
    };
    const Case cases[] = {{"receiver_lower", 240, 110},
                          {"receiver_lower", 330, 80},
                          {"receiver_lower_grip", 240, 110}};
    constexpr double kScale = 2;
    const auto colourAt = [](const SDL_Surface* s, int x, int y) {
        const Uint8* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x;
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(int(c.w)));
        const Surface s = draw(c.name, c.w, c.h, kScale);
        ASSERT_TRUE(s);
        // The well's side: closed between its walls (the magazine rises inside it), solid from
        // the body's underside to the foot.
        const double wellMiddle = c.w * 0.19, wallRear = c.w * 0.31, wallBack = c.w * 0.38;
        ASSERT_GT(alphaAt(s.get(), int(wellMiddle * kScale), int(c.h * 0.7 * kScale)), kSolid);
        const int edge = int((wallRear + (wallBack - wallRear) * 0.12) * kScale);
        const int middle = int((wallRear + wallBack) / 2 * kScale);
        for (double y = 0.42; y < 0.95; y += 0.01) {
            const int row = int(c.h * y * kScale);
            ASSERT_GT(alphaAt(s.get(), middle, row), kSolid) << y;
            const auto a = colourAt(s.get(), edge, row), b = colourAt(s.get(), middle, row);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(a[i], b[i], 8) << "at " << y << " of the height";
        }
    }
}

}  // namespace

// ---- Pistols as the app draws them ----

namespace {

// The texel a drawn image paints at a content point (RGBA, alpha in the low byte), where its
// drawing lies in its box; 0 off it.
uint32_t texelAt(const engine::DisplayObject& o, engine::Point at) {
    const engine::Bounds b = o.localBounds();
    const auto* image = dynamic_cast<const engine::Image*>(&o);
    engine::Point l = o.contentToLocal(at);
    if (image) l = image->posing().inverse().apply(l);
    const double u = (l.x - b.xMin) / (b.xMax - b.xMin), v = (l.y - b.yMin) / (b.yMax - b.yMin);
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1) || !image || !image->texture()) return 0;
    const engine::Texture& t = *image->texture();
    const engine::TextureRegion& r = image->region();
    const double rw = r.w > 0 ? r.w : t.pixelWidth(), rh = r.h > 0 ? r.h : t.pixelHeight();
    return t.pixel(int(r.x + u * rw), int(r.y + v * rh));
}

bool paintsAt(const engine::DisplayObject& o, engine::Point at) {
    return int(texelAt(o, at) & 0xff) > kSolid;
}

// The pistols: guns whose catalogue draws their frame as a pistol frame.
std::vector<std::string> pistolIds() {
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    std::vector<std::string> ids;
    for (const std::string& id : gun_test::registeredGunIds()) {
        const auto& sizes = catalogue.gun(id).defaultSizes;
        const auto frame = sizes.find("receiverlower");
        if (frame != sizes.end() && frame->second.stand_in &&
            frame->second.stand_in->shape.value_or("").starts_with("frame"))
            ids.push_back(id);
    }
    return ids;
}

class DrawnPistol : public testing::TestWithParam<std::string> {};

// The frame rises to the slide: along the dust cover, the first row the frame paints lies no
// lower than the slide's last, so no strip of background shows between them.
TEST_P(DrawnPistol, FrameMeetsTheSlideAtItsFoot) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* slide = g.part("cocker");
    const engine::DisplayObject* frame = g.part("receiverlower");
    ASSERT_TRUE(slide && frame);
    const engine::Bounds s = slide->contentBounds(), f = frame->contentBounds();
    const double x0 = std::max(s.xMin, f.xMin), x1 = std::min(s.xMax, f.xMax);
    ASSERT_LT(x0, x1) << "the frame lies beside the slide";
    for (double share : {0.15, 0.3, 0.45}) {
        const double x = x0 + (x1 - x0) * share;
        double foot = s.yMax;
        while (foot > s.yMin && !paintsAt(*slide, {x, foot})) foot -= 1;
        double top = std::max(f.yMin, s.yMin);
        while (top < f.yMax && !paintsAt(*frame, {x, top})) top += 1;
        EXPECT_LE(top, foot + 2) << "at " << x << ": the frame starts " << top - foot
                                 << " below the slide's foot";
    }
}

// Pistols of one line share a layout, slide box and all, yet each slide is drawn as its own:
// the plain slide, the long one with its window, the one with serrations at the front too.
TEST(DrawnPistolLine, EachSlideLooksItsOwn) {
    const std::vector<std::string> line = {"g17", "g34", "g45"};
    std::vector<std::vector<uint32_t>> looks;
    for (const std::string& id : line) {
        gun_test::BuiltGun g(id);
        ASSERT_TRUE(g.loaded());
        const engine::DisplayObject* slide = g.part("cocker");
        ASSERT_TRUE(slide);
        const engine::Bounds b = slide->contentBounds();
        std::vector<uint32_t> look;
        for (int i = 0; i < 80; ++i)
            for (int k = 0; k < 10; ++k)
                look.push_back(texelAt(*slide, {b.xMin + (b.xMax - b.xMin) * (i + 0.5) / 80,
                                                b.yMin + (b.yMax - b.yMin) * (k + 0.5) / 10}));
        looks.push_back(look);
    }
    const auto channel = [](uint32_t c, int i) { return int(c >> (8 * i) & 0xff); };
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b) {
            int differ = 0;
            for (size_t i = 0; i < looks[a].size(); ++i)
                for (int c = 0; c < 4; ++c)
                    if (std::abs(channel(looks[a][i], c) - channel(looks[b][i], c)) > 40) {
                        ++differ;
                        break;
                    }
            // A feature of its own (a window, a row of serrations) changes a few in a hundred.
            EXPECT_GT(differ, int(looks[a].size()) / 100) << line[a] << " and " << line[b];
        }
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnPistol, testing::ValuesIn(pistolIds()),
                         gun_test::gunName);

// How far past the frame's drawn grip a grip's drawing may reach: its anti-aliased edge.
constexpr double kGripEdge = 2;

// Whether `p` lies inside the simple `outline` (a grip's reach stepped back to a back strap is
// not convex), or within `by` of it; a negative `by`, at least that far inside.
bool nearOutline(const std::vector<engine::Point>& outline, engine::Point p, double by) {
    bool in = false;
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const engine::Point a = outline[i], b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            in = !in;
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        nearest = std::min(nearest, std::hypot(a.x + dx * t - p.x, a.y + dy * t - p.y));
    }
    return (in ? nearest : -nearest) >= -by;
}

// The texel the drawing `t` paints at a content point, laid in `o`'s box; 0 off it.
uint32_t texelOf(const engine::DisplayObject& o, const engine::Texture& t, engine::Point at) {
    const engine::Bounds b = o.localBounds();
    const engine::Point l = o.contentToLocal(at);
    const double u = (l.x - b.xMin) / (b.xMax - b.xMin), v = (l.y - b.yMin) / (b.yMax - b.yMin);
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;
    return t.pixel(int(u * t.pixelWidth()), int(v * t.pixelHeight()));
}

// What the grip's drawing does wrong on the frame's grip: where it paints past its reach (the
// frame's drawn grip, carried back to a back strap behind it), below the frame's butt (over the
// body of a magazine standing on below it, whatever the reach says) or where no part it reaches
// over paints (off the frame, over the dust cover, the tang or the guard); and where it leaves
// clear, within its reach, what its own drawing paints (the background showing where the grip
// should be). The points
// of a 1-unit grid over the grip's box; none if the grip lies on no frame's grip (a grip hung
// below a frame of its own).
struct GripFault {
    std::vector<engine::Point> past, short_;
};

GripFault gripOffItsFrame(gun_test::BuiltGun& g) {
    const engine::DisplayObject* frame = g.part("receiverlower");
    const engine::DisplayObject* grip = g.part("grip");
    if (!frame || !grip || !grip->isShown() || !frame->isShown()) return {};
    const auto* fit = g.host().utools.gripFit().fitOf(grip);
    if (!fit) return {};
    const auto onContent = [&](const std::vector<engine::Point>& local) {
        std::vector<engine::Point> out;
        for (engine::Point p : local) out.push_back(grip->localToContent(p));
        return out;
    };
    const auto reach = onContent(fit->reach.reach), clip = onContent(fit->reach.clip);
    const auto frameGrip = onContent(fit->reach.frameGrip);
    double butt = -std::numeric_limits<double>::infinity();
    for (engine::Point p : frameGrip) butt = std::max(butt, p.y);
    std::vector<const engine::DisplayObject*> under = {frame};
    for (const char* beside : {"magazine", "backstrap"})
        if (const auto* o = g.part(beside); o && o->isShown()) under.push_back(o);
    const auto paintedNear = [&](engine::Point p) {
        for (const engine::DisplayObject* o : under)
            for (engine::Point d : {engine::Point{0, 0},
                                    {kGripEdge, 0},
                                    {-kGripEdge, 0},
                                    {0, kGripEdge},
                                    {0, -kGripEdge}})
                if (paintsAt(*o, {p.x + d.x, p.y + d.y})) return true;
        return false;
    };
    // A magazine drawn round its column paints in its underlay: it counts where its box lies.
    const auto* magazine = g.part("magazine");
    const auto magazineHere = [&](engine::Point p) {
        if (!magazine || !magazine->isShown()) return false;
        const engine::Bounds b = magazine->contentBounds();
        return p.x >= b.xMin && p.x <= b.xMax && p.y >= b.yMin && p.y <= b.yMax;
    };
    // The panel's own drawing paints there and all round, clear of its own anti-aliased edge.
    const auto ownPaintsAround = [&](engine::Point p) {
        for (engine::Point d : {engine::Point{0, 0},
                                {kGripEdge, 0},
                                {-kGripEdge, 0},
                                {0, kGripEdge},
                                {0, -kGripEdge}})
            if (int(texelOf(*grip, *fit->own, {p.x + d.x, p.y + d.y}) & 0xff) <= kSolid)
                return false;
        return true;
    };
    GripFault fault;
    const engine::Bounds b = grip->contentBounds();
    for (double y = b.yMin + 0.5; y < b.yMax; y += 1)
        for (double x = b.xMin + 0.5; x < b.xMax; x += 1) {
            const bool paints = paintsAt(*grip, {x, y});
            // Past the frame's grip, the reach is grip of its own, carried down and back.
            if (paints && (!nearOutline(reach, {x, y}, kGripEdge) || y > butt + kGripEdge ||
                           (nearOutline(frameGrip, {x, y}, -kGripEdge) &&
                            !(paintedNear({x, y}) || magazineHere({x, y})))))
                fault.past.push_back({x, y});
            // Where it is cut away round a magazine catch, the frame and the catch show.
            const engine::Point local = grip->contentToLocal({x, y});
            const bool cut = fit->cut && local.x >= fit->cut->xMin - kGripEdge &&
                             local.x <= fit->cut->xMax + kGripEdge &&
                             local.y >= fit->cut->yMin - kGripEdge &&
                             local.y <= fit->cut->yMax + kGripEdge;
            if (!paints && !cut && ownPaintsAround({x, y}) &&
                nearOutline(clip, {x, y}, -2 * kGripEdge))
                fault.short_.push_back({x, y});
        }
    return fault;
}

std::string describePast(const std::vector<engine::Point>& past) {
    if (past.empty()) return "";
    engine::Bounds b;
    for (engine::Point p : past) b.add(p);
    return std::to_string(past.size()) + " points, over " + std::to_string(b.xMin) + "," +
           std::to_string(b.yMin) + ".." + std::to_string(b.xMax) + "," + std::to_string(b.yMax);
}

// The gun's back strap: the part its catalogue draws as one, whatever the layout calls it (a
// spring housing).
const engine::DisplayObject* backStrapOf(gun_test::BuiltGun& g) {
    for (const auto& [category, size] : g.host().data.gun(g.id()).defaultSizes)
        if (size.stand_in && size.stand_in->shape == "backstrap")
            if (const engine::DisplayObject* strap = g.part(category)) return strap;
    return nullptr;
}

// A pistol's frame, its grip laid on the frame's grip and the back strap drawn behind that grip,
// with the grip's fit (for the frame's grip as the frame draws it) and the strap's front as its
// own drawing stands: row by row down a 1-unit grid, the first point it paints back from the
// frame's grip's back, no further back than the grip is across at its top. None where the grip
// lies on no frame's grip or no strap is drawn behind it (a spring housing at the butt's foot or
// behind the hammer): whatever the fit made of the strap, it is found where it is drawn.
struct StrapMeeting {
    const engine::DisplayObject* frame;
    const engine::DisplayObject* grip;
    const engine::DisplayObject* strap;
    const host::StandInGripFit::Fitted* fit;
    std::vector<engine::Point> front;  // the strap's drawn front, top down
    // Where the frame's grip's back (its top back to its back foot) stands at height `y`; above
    // the grip's top, under the tang, where that top ends.
    static double backOfFrameGrip(engine::Point top, engine::Point foot, double y) {
        if (y <= top.y || std::abs(foot.y - top.y) < 1e-9) return top.x;
        return top.x + (foot.x - top.x) * (std::min(y, foot.y) - top.y) / (foot.y - top.y);
    }
    engine::Point onContent(engine::Point local) const { return grip->localToContent(local); }
};
std::optional<StrapMeeting> strapMeeting(gun_test::BuiltGun& g) {
    const engine::DisplayObject* frame = g.part("receiverlower");
    const engine::DisplayObject* grip = g.part("grip");
    const engine::DisplayObject* strap = backStrapOf(g);
    if (!frame || !grip || !strap || !grip->isShown() || !frame->isShown() || !strap->isShown())
        return std::nullopt;
    const auto* fit = g.host().utools.gripFit().fitOf(grip);
    if (!fit || fit->reach.frameGrip.size() < 5) return std::nullopt;
    StrapMeeting met{frame, grip, strap, fit, {}};
    const engine::Point topFront = met.onContent(fit->reach.frameGrip[0]);
    const engine::Point topBack = met.onContent(fit->reach.frameGrip[1]);
    const engine::Point backFoot = met.onContent(fit->reach.frameGrip[2]);
    double foot = -std::numeric_limits<double>::infinity();
    for (engine::Point p : fit->reach.frameGrip) foot = std::max(foot, met.onContent(p).y);
    const double across = std::hypot(topBack.x - topFront.x, topBack.y - topFront.y);
    const double way = topBack.x > topFront.x ? 1 : -1;
    // The strap may be drawn past its box, up to the tang: looked for from the frame's top.
    for (double y = std::floor(frame->contentBounds().yMin) + 0.5; y < foot; y += 1) {
        const double back = StrapMeeting::backOfFrameGrip(topBack, backFoot, y);
        for (double d = 0; d < across; d += 1)
            if (paintsAt(*strap, {back + way * d, y})) {
                met.front.push_back({back + way * d, y});
                break;
            }
    }
    if (met.front.empty()) return std::nullopt;
    return met;
}

// Where background shows between a grip laid on a pistol frame's grip and the back strap drawn
// behind it: the points of a 1-unit grid, down the strap's drawn front from its top (under the
// tang) to the frame's grip's foot, from the frame's grip's back to just short of that front,
// that nothing the gun draws paints (a hammer or a lever under the tang closes it as well as
// the frame). None where no strap is drawn behind the grip.
std::vector<engine::Point> gapToTheBackStrap(gun_test::BuiltGun& g) {
    const auto met = strapMeeting(g);
    if (!met) return {};
    const engine::Point backTop = met->onContent(met->fit->reach.frameGrip[1]);
    const engine::Point backFoot = met->onContent(met->fit->reach.frameGrip[2]);
    const double way = backTop.x > met->onContent(met->fit->reach.frameGrip[0]).x ? 1 : -1;
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn, g.host().gunShadow.get());
    std::vector<host::PaintedPart> parts;
    for (const engine::DisplayObject* o : drawn) parts.emplace_back(*o);
    std::vector<engine::Point> gap;
    for (engine::Point front : met->front) {
        const double back = StrapMeeting::backOfFrameGrip(backTop, backFoot, front.y);
        for (double d = 0; d < way * (front.x - back) - kGripEdge; d += 1) {
            const engine::Point at{back + way * d, front.y};
            if (std::none_of(parts.begin(), parts.end(),
                             [&](const host::PaintedPart& o) { return o.paints(at); }))
                gap.push_back(at);
        }
    }
    return gap;
}

// Where a back strap standing behind a pistol frame's grip is not drawn from the tang to the
// butt: `gap`, the points of a 1-unit grid up its top (its front to its top's rear) from the
// frame's grip's top to the tang's underside that nothing paints; `below`, those its drawing
// paints below the frame's grip's foot. Both empty where the grip meets no back strap.
struct StrapSpanFault {
    std::vector<engine::Point> gap, below;
};
StrapSpanFault strapOffItsGrip(gun_test::BuiltGun& g) {
    const auto met = strapMeeting(g);
    if (!met) return {};
    const auto& [frame, grip, strap, fit, front] = *met;
    const auto onContent = [&](engine::Point local) { return met->onContent(local); };
    double gripTop = std::numeric_limits<double>::infinity(), foot = -gripTop;
    for (engine::Point p : fit->reach.frameGrip) {
        gripTop = std::min(gripTop, onContent(p).y);
        foot = std::max(foot, onContent(p).y);
    }
    const engine::Bounds box = frame->contentBounds();
    const engine::Bounds sb = strap->localBounds();
    std::vector<const engine::DisplayObject*> parts = {frame, grip, strap};
    StrapSpanFault f;
    for (double share = host::kBackStrapFront; share <= 0.7; share += 0.05) {
        const double x = strap->localToContent({sb.xMin + sb.width() * share, sb.yMin}).x;
        std::vector<engine::Point> open;
        double y = std::floor(gripTop) + 0.5;
        for (; y > box.yMin && !paintsAt(*frame, {x, y}); y -= 1)
            if (std::none_of(parts.begin(), parts.end(), [&](const engine::DisplayObject* o) {
                    return paintsAt(*o, {x, y});
                }))
                open.push_back({x, y});
        // Only under a tang: a strap standing behind its end has nothing to reach up to.
        if (y > box.yMin) f.gap.insert(f.gap.end(), open.begin(), open.end());
        for (double d = std::ceil(foot + kGripEdge) + 0.5; d < foot + sb.height(); d += 1)
            if (paintsAt(*strap, {x, d})) f.below.push_back({x, d});
    }
    return f;
}

class GripOnItsFrame : public testing::TestWithParam<std::string> {
  protected:
    // `check` with the gun as built and with each grip, then each back strap, of its catalogue
    // fitted in turn.
    static void eachGrip(gun_test::BuiltGun& g,
                         const std::function<void(const std::string& as)>& check) {
        check("as built");
        std::vector<std::string> categories = {"grip"};
        for (const auto& [category, size] : g.host().data.gun(g.id()).defaultSizes)
            if (size.stand_in && size.stand_in->shape == "backstrap")
                categories.push_back(category);
        for (const std::string& category : categories)
            for (const host::ItemRecord* item : g.alternatives(category)) {
                g.host().custom.fit(category, item->parts_id);
                g.host().utools.resettleStandIns();
                check(item->parts_id);
            }
    }
};

// A grip part laid over a pistol frame's grip is drawn on that grip, the frame showing round
// it: never up over the dust cover, down past the frame's butt over the magazine standing on
// below it, or back past the back strap; and it fills the grip, back to the back strap behind
// it, so no background shows where the grip is. So with each grip and back strap of the gun's
// catalogue fitted.
TEST_P(GripOnItsFrame, GripIsDrawnWithinTheFramesGrip) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    eachGrip(g, [&](const std::string& as) {
        const GripFault f = gripOffItsFrame(g);
        EXPECT_TRUE(f.past.empty()) << as << ": past its reach at " << describePast(f.past);
        EXPECT_TRUE(f.short_.empty()) << as << ": short of its reach at " << describePast(f.short_);
    });
}

// Where the layout stands a back strap upright behind a raked grip, or clear behind the whole
// grip, the grip reaches back to meet it down its whole height, from under the tang to the
// butt: the gun's grip is one piece, no sliver of background between the grip and the strap as
// the strap is drawn. So with each grip and back strap of the gun's catalogue fitted.
TEST_P(GripOnItsFrame, GripMeetsTheBackStrapBehindIt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    eachGrip(g, [&](const std::string& as) {
        const auto gap = gapToTheBackStrap(g);
        EXPECT_TRUE(gap.empty()) << as << ": background at " << describePast(gap);
    });
}

// A back strap runs the grip's back from under the tang down to the butt, wherever the layout
// put its box: no background between the tang and the strap's top, no strap hanging below the
// butt. So with each grip and back strap of the gun's catalogue fitted.
TEST_P(GripOnItsFrame, BackStrapSpansTheGripFromTangToButt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    eachGrip(g, [&](const std::string& as) {
        const StrapSpanFault f = strapOffItsGrip(g);
        EXPECT_TRUE(f.gap.empty())
            << as << ": background under the tang at " << describePast(f.gap);
        EXPECT_TRUE(f.below.empty()) << as << ": strap below the butt at " << describePast(f.below);
    });
}

INSTANTIATE_TEST_SUITE_P(Registered, GripOnItsFrame,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace

}  // namespace stand_in_shapes_body_test
