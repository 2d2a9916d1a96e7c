// Drawn action parts, controls and sights: every shape fills the box it is given at any size,
// reaches all four edges of its box at the sizes guns give it, faces the way the guns are drawn
// (muzzle to the left) and leaves clear the holes and gaps that parts behind show through.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/stand_ins/shape.hpp"
#include "tests/stand_in_pixels.hpp"

namespace stand_in_shapes_action_test {

namespace {

using namespace stand_in_test;

SurfacePtr draw(const std::string& name, double w, double h, double ppu = 2, int count = 0) {
    return {host::drawShape(name, host::shadeOf(host::Finish::Blued), {count}, w, h, ppu),
            SDL_FreeSurface};
}

// The first solid pixel from the left along a row (the row's width when it has none).
int frontOfRow(const SDL_Surface* s, int y) {
    for (int x = 0; x < s->w; ++x)
        if (alphaAt(s, x, y) > 128) return x;
    return s->w;
}

// Each shape at a size a gun gives it; some at two, where the shape changes with its box.
struct ActionShape {
    const char* name;
    double w, h;
};

const std::vector<ActionShape> kActionShapes = {
    {"bolt", 120, 22},
    {"bolt_round", 110, 18},
    {"bolt_handle", 30, 30},
    {"charging_handle", 90, 10},
    {"charging_handle", 20, 14},
    {"cocking_lever", 90, 80},
    {"cocker", 16, 12},
    {"cocker", 10, 18},
    {"hammer", 30, 34},
    {"trigger", 14, 30},
    {"trigger_safety", 4, 14},
    {"magazine_catch", 12, 10},
    {"lever", 70, 16},
    {"lever", 18, 26},
    {"bolt_stop", 24, 16},
    {"grip_safety", 14, 50},
    {"pin", 6, 6},
    {"pin", 40, 4},
    {"transfer", 5, 24},
    {"indicator", 10, 5},
    {"button", 8, 8},
    {"swivel", 12, 16},
    {"swivel_standing", 12, 16},
    {"cylinder", 60, 44},
    {"crane", 50, 40},
    {"ejector_rod", 70, 6},
    {"front_sight", 10, 24},
    {"front_sight", 24, 18},
    {"front_sight_flip", 24, 28},
    {"front_sight_offset", 36, 60},
    {"rear_sight", 24, 30},
    {"rear_sight_notch", 20, 10},
    {"rear_sight_leaf", 60, 14},
    {"rear_sight_base", 30, 10},
};

std::string label(const ActionShape& shape) {
    return std::string(shape.name) + " " + std::to_string(int(shape.w)) + "x" +
           std::to_string(int(shape.h));
}

TEST(StandInShapesAction, EveryShapeIsInTheTable) {
    for (const ActionShape& shape : kActionShapes)
        EXPECT_TRUE(host::shapeTable().count(shape.name)) << shape.name;
}

TEST(StandInShapesAction, DrawsAtEverySizeAtTheAskedPixelSize) {
    struct Size {
        double w, h, ppu;
    };
    const Size sizes[] = {{30, 30, 2},  {700, 200, 1}, {4, 60, 2},    {60, 4, 2},
                          {16, 3, 1},   {5, 5, 1},     {1, 1, 1},     {1, 1, 0.5},
                          {0.3, 40, 3}, {40, 0.3, 3},  {33, 47, 1.7}, {3, 700, 1}};
    const auto pixels = [](double units, double ppu) {
        return std::max(1, int(std::round(units * ppu)));
    };
    for (const ActionShape& shape : kActionShapes) {
        for (const Size& size : sizes) {
            SurfacePtr s = draw(shape.name, size.w, size.h, size.ppu);
            ASSERT_TRUE(s) << shape.name;
            const std::string at = std::string(shape.name) + " " + std::to_string(size.w) + "x" +
                                   std::to_string(size.h);
            EXPECT_EQ(s->w, pixels(size.w, size.ppu)) << at;
            EXPECT_EQ(s->h, pixels(size.h, size.ppu)) << at;
            EXPECT_EQ(s->format->format, Uint32(SDL_PIXELFORMAT_RGBA32)) << at;
            EXPECT_TRUE(anythingShows(s.get())) << at;
        }
    }
}

TEST(StandInShapesAction, ReachesAllFourEdgesOfItsBox) {
    for (const ActionShape& shape : kActionShapes) {
        for (double ppu : {1.0, 2.0, 4.0}) {
            SurfacePtr s = draw(shape.name, shape.w, shape.h, ppu);
            const std::string at = label(shape) + " at " + std::to_string(ppu);
            EXPECT_TRUE(columnShows(s.get(), 0)) << at << ": front";
            EXPECT_TRUE(columnShows(s.get(), s->w - 1)) << at << ": back";
            EXPECT_TRUE(rowShows(s.get(), 0)) << at << ": top";
            EXPECT_TRUE(rowShows(s.get(), s->h - 1)) << at << ": bottom";
        }
    }
}

TEST(StandInShapesAction, HolesAndGapsStayClear) {
    const ClearSpot open[] = {
        {"swivel", 12, 16, 0.5, 0.62, "inside the sling loop"},
        {"swivel_standing", 12, 16, 0.5, 0.38, "inside the sling loop over its base"},
        {"cocking_lever", 90, 80, 0.9, 0.2, "above the lever, behind its knob"},
        {"bolt_stop", 24, 16, 0.2, 0.3, "the pivot hole"},
        {"rear_sight", 24, 30, 0.475, 0.2, "the aperture"},
        {"rear_sight", 24, 30, 0.1, 0.3, "in front of the leaf"},
        {"rear_sight_notch", 20, 10, 0.5, 0.2, "the notch"},
        {"front_sight", 24, 18, 0.3, 0.35, "between the post and its ear"},
        {"front_sight", 10, 24, 0.05, 0.3, "beside the post"},
        {"front_sight_flip", 24, 28, 0.92, 0.4, "behind the raised arm"},
        {"front_sight_offset", 36, 60, 0.15, 0.3, "beside the post, over the canted body"},
        {"rear_sight_leaf", 60, 14, 0.9, 0.55, "under the raised leaf"},
        {"rear_sight_base", 30, 10, 0.03, 0.3, "under the dovetail's edge"},
        {"hammer", 30, 34, 0.9, 0.6, "under the spur"},
        {"trigger", 14, 30, 0.1, 0.4, "in front of the blade, where the finger goes"},
        {"bolt_handle", 30, 30, 0.15, 0.85, "under the stem"},
        {"bolt_handle", 30, 30, 0.85, 0.15, "over the stem"},
        {"crane", 50, 40, 0.7, 0.25, "above the tube, behind the arm"},
        {"grip_safety", 14, 50, 0.08, 0.7, "in front of the tongue"},
        {"charging_handle", 90, 10, 0.5, 0.1, "above the shaft"},
    };
    for (const ClearSpot& o : open) {
        for (double ppu : {1.0, 3.0}) {
            SurfacePtr s = draw(o.name, o.w, o.h, ppu);
            EXPECT_EQ(alphaAtFraction(s.get(), o.x, o.y), 0)
                << o.name << " at " << ppu << ": " << o.what;
        }
    }
}

// A bolt handle's knob stood up off its foot (clear of a trigger's pull below it) is drawn that
// much higher, its stem still running down to it, and never out of its box's top however far it
// is asked to rise.
TEST(StandInShapesAction, BoltKnobRisesOffItsFoot) {
    constexpr double kW = 80, kH = 132, kPpu = 1;
    constexpr int kCount = 62;  // the knob's foot 62 percent down the box
    // The lowest and the highest painted row in a column.
    const auto rowsIn = [](const SDL_Surface* s, int x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < s->h; ++y)
            if (alphaAt(s, x, y) > 128) {
                if (top < 0) top = y;
                bottom = y;
            }
        return std::pair{top, bottom};
    };
    const auto drawRisen = [&](double rise) {
        host::ShapeDetail d{kCount};
        d.handleRoot = 30;
        d.knobRise = rise;
        return SurfacePtr{
            host::drawShape("bolt_handle", host::shadeOf(host::Finish::Blued), d, kW, kH, kPpu),
            SDL_FreeSurface};
    };
    SurfacePtr foot = drawRisen(0);
    ASSERT_TRUE(foot);
    // The knob's middle column, a little ahead of the box's rear.
    const int knob = int(kW * 0.8);
    const auto [footTop, footBottom] = rowsIn(foot.get(), knob);
    ASSERT_GE(footTop, 0);
    for (const double rise : {4.0, 10.0}) {
        SurfacePtr s = drawRisen(rise);
        ASSERT_TRUE(s);
        const auto [top, bottom] = rowsIn(s.get(), knob);
        EXPECT_NEAR(footBottom - bottom, rise, 1) << "rise " << rise;
        EXPECT_NEAR(footTop - top, rise, 1) << "rise " << rise << ": the knob keeps its size";
        // The stem still runs down to the knob: painted in the column halfway from the root to
        // the knob, above the knob's foot.
        const auto [stemTop, stemBottom] = rowsIn(s.get(), int(kW * 0.45));
        EXPECT_GE(stemTop, 0) << "rise " << rise << ": no stem between root and knob";
        EXPECT_LT(stemBottom, bottom) << "rise " << rise;
    }
    // Asked to rise past the box's top, it stands at the top whole, its size kept.
    SurfacePtr far = drawRisen(kH);
    ASSERT_TRUE(far);
    const auto [farTop, farBottom] = rowsIn(far.get(), knob);
    EXPECT_GE(farTop, 0);
    EXPECT_NEAR(farBottom - farTop, footBottom - footTop, 1) << "the knob is cut at the box's top";
}

TEST(StandInShapesAction, CockingLeverCarrierStandsWhereItsCountPutsIt) {
    // The carrier rides the tube at the box's back: solid across its middle at the count's
    // height (the box's foot without one), clear above and below it there.
    const struct {
        int count;
        double middle;
    } cases[] = {{0, 0.85}, {49, 0.49}, {65, 0.65}};
    for (const auto& c : cases) {
        SurfacePtr s = draw("cocking_lever", 90, 80, 2, c.count);
        const std::string at = "count " + std::to_string(c.count);
        EXPECT_GT(alphaAtFraction(s.get(), 0.95, c.middle), 128) << at;
        EXPECT_EQ(alphaAtFraction(s.get(), 0.95, c.middle - 0.25), 0) << at << ": above";
        if (c.middle + 0.25 < 1) {
            EXPECT_EQ(alphaAtFraction(s.get(), 0.95, c.middle + 0.25), 0) << at << ": below";
        }
    }
}

TEST(StandInShapesAction, TriggerFaceCurvesInTowardsTheBack) {
    // The finger pulls the blade back (right): its face is hollow, the tip reaching forward.
    SurfacePtr s = draw("trigger", 14, 30, 4);
    EXPECT_GT(frontOfRow(s.get(), s->h / 2), frontOfRow(s.get(), s->h * 9 / 10) + 4);
    EXPECT_GT(frontOfRow(s.get(), s->h / 2), frontOfRow(s.get(), 1));
}

TEST(StandInShapesAction, EjectorRodHeadIsAtTheFront) {
    SurfacePtr s = draw("ejector_rod", 70, 6, 3);
    EXPECT_GT(opaqueInColumn(s.get(), 2), opaqueInColumn(s.get(), s->w / 2));
    EXPECT_GT(opaqueInColumn(s.get(), s->w / 2), 0);
}

TEST(StandInShapesAction, ChargingHandleIsABarWhenLongAndAKnobWhenShort) {
    SurfacePtr bar = draw("charging_handle", 90, 10, 3);
    EXPECT_LT(opaqueInColumn(bar.get(), bar->w / 2), bar->h / 2);
    SurfacePtr knob = draw("charging_handle", 20, 14, 3);
    EXPECT_GT(opaqueInColumn(knob.get(), knob->w * 7 / 10), knob->h * 8 / 10);
    EXPECT_LT(opaqueInColumn(knob.get(), 1), knob->h / 2);
}

TEST(StandInShapesAction, CylinderDrawsAnyFluteCount) {
    for (int count : {0, 1, 2, 3, 6, 12, 40}) {
        SurfacePtr s = draw("cylinder", 60, 44, 2, count);
        EXPECT_TRUE(columnShows(s.get(), 0)) << count;
        EXPECT_TRUE(columnShows(s.get(), s->w - 1)) << count;
        // The flutes are cut into the drum, not through it.
        EXPECT_EQ(opaqueInColumn(s.get(), s->w / 2), s->h) << count;
    }
}

}  // namespace

}  // namespace stand_in_shapes_action_test
