// Drawn long parts (barrels, muzzle devices, hand guards, rails, tubes): every shape fills the
// box it is given at any size, reaches the ends the real part reaches, and leaves clear the
// places where parts behind it must show through.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/stand_ins/shape.hpp"
#include "tests/stand_in_pixels.hpp"

namespace stand_in_shapes_long_test {

namespace {

using namespace stand_in_test;

SurfacePtr draw(const std::string& name, double w, double h, double ppu = 2,
                host::Finish finish = host::Finish::Blued) {
    return {host::drawShape(name, host::shadeOf(finish), {}, w, h, ppu), SDL_FreeSurface};
}

const Uint8* pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x;
}

// How many times a row flips between clear and solid: teeth along a rail's edge.
int flipsAlongRow(const SDL_Surface* s, int y) {
    int flips = 0;
    for (int x = 1; x < s->w; ++x)
        flips += (alphaAt(s, x, y) > 128) != (alphaAt(s, x - 1, y) > 128);
    return flips;
}
int flipsAlongColumn(const SDL_Surface* s, int x) {
    int flips = 0;
    for (int y = 1; y < s->h; ++y)
        flips += (alphaAt(s, x, y) > 128) != (alphaAt(s, x, y - 1) > 128);
    return flips;
}
// Summed brightness of the solid pixels in a column.
double brightnessOfColumn(const SDL_Surface* s, int x) {
    double sum = 0;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* px = pixelAt(s, x, y);
        if (px[3] > 128) sum += px[0] + px[1] + px[2];
    }
    return sum;
}

struct LongShape {
    const char* name;
    bool fillsHeight;  // touches the top and bottom of its box as well as both ends
};

const std::vector<LongShape> kLongShapes = {
    {"barrel", true},      {"barrel_fluted", true},  {"barrel_heavy", true},
    {"barrel_far", true},  {"suppressor", true},     {"muzzle_brake", true},
    {"flash_hider", true}, {"compensator", true},    {"muzzle_cap", true},
    {"handguard", true},   {"handguard_rail", true}, {"handguard_wood", true},
    {"foreend", true},     {"gastube", true},        {"gasblock", true},
    {"tube", true},        {"tube_magazine", true},  {"rail", true},
    {"mounter", true},     {"bayonet", false},       {"ring", true},
    {"rail_side", true},   {"barrel_thread", true},
};

TEST(StandInShapesLong, EveryShapeIsInTheTable) {
    for (const LongShape& shape : kLongShapes)
        EXPECT_TRUE(host::shapeTable().count(shape.name)) << shape.name;
}

TEST(StandInShapesLong, DrawsAtEverySizeAtTheAskedPixelSize) {
    struct Size {
        double w, h, ppu;
    };
    const Size sizes[] = {{240, 24, 2}, {700, 200, 1}, {4, 60, 2},    {60, 4, 2},
                          {16, 3, 1},   {5, 5, 1},     {1, 1, 1},     {1, 1, 0.5},
                          {0.3, 40, 3}, {40, 0.3, 3},  {33, 47, 1.7}, {3, 700, 1}};
    for (const LongShape& shape : kLongShapes) {
        for (const Size& size : sizes) {
            SurfacePtr s = draw(shape.name, size.w, size.h, size.ppu);
            ASSERT_TRUE(s) << shape.name;
            const auto pixels = [](double units, double ppu) {
                return std::max(1, int(std::round(units * ppu)));
            };
            EXPECT_EQ(s->w, pixels(size.w, size.ppu)) << shape.name << " " << size.w;
            EXPECT_EQ(s->h, pixels(size.h, size.ppu)) << shape.name << " " << size.h;
            EXPECT_EQ(s->format->format, Uint32(SDL_PIXELFORMAT_RGBA32));
            EXPECT_TRUE(anythingShows(s.get())) << shape.name << " " << size.w << "x" << size.h;
        }
    }
}

TEST(StandInShapesLong, ReachesTheEndsOfItsBox) {
    struct Size {
        double w, h;
    };
    for (const LongShape& shape : kLongShapes) {
        for (const Size& size : {Size{240, 24}, Size{120, 40}, Size{60, 4}}) {
            SurfacePtr s = draw(shape.name, size.w, size.h);
            const std::string at = std::string(shape.name) + " " + std::to_string(int(size.w));
            EXPECT_TRUE(columnShows(s.get(), 0)) << at << ": muzzle end";
            EXPECT_TRUE(columnShows(s.get(), s->w - 1)) << at << ": rear end";
            if (!shape.fillsHeight) continue;
            EXPECT_TRUE(rowShows(s.get(), 0)) << at << ": top";
            EXPECT_TRUE(rowShows(s.get(), s->h - 1)) << at << ": bottom";
        }
    }
}

// The barrel's end drawn across the gap a device leaves ahead of the barrel runs on a little
// under both: its end columns are shaded as its middle, with no edge drawn down them to ring
// it where it lies over the barrel's front (a plain tube, its ends rounded and edged, did).
TEST(StandInShapesLong, BarrelThreadRunsOnWithNoRingAtItsEnds) {
    for (const double w : {3.0, 6.0, 20.0}) {
        SurfacePtr s = draw("barrel_thread", w, 20);
        const double middle = brightnessOfColumn(s.get(), s->w / 2);
        for (const int x : {0, s->w - 1}) {
            SCOPED_TRACE("width " + std::to_string(w) + ", column " + std::to_string(x));
            EXPECT_TRUE(columnShows(s.get(), x));
            EXPECT_NEAR(brightnessOfColumn(s.get(), x), middle, middle * 0.02);
        }
    }
}

TEST(StandInShapesLong, UprightTubesAndRailsRunTheLengthOfTheirBox) {
    for (const char* name : {"tube", "rail"}) {
        SurfacePtr s = draw(name, 12, 200);
        EXPECT_TRUE(rowShows(s.get(), 0)) << name;
        EXPECT_TRUE(rowShows(s.get(), s->h - 1)) << name;
        EXPECT_TRUE(columnShows(s.get(), 0)) << name;
        EXPECT_TRUE(columnShows(s.get(), s->w - 1)) << name;
    }
}

TEST(StandInShapesLong, RailTeethStandAlongItsTopEdgeOverASolidBase) {
    SurfacePtr lying = draw("rail", 200, 10);
    EXPECT_GT(flipsAlongRow(lying.get(), 2), 20);
    EXPECT_EQ(flipsAlongRow(lying.get(), lying->h - 3), 0);
    // Upright, the teeth face the right-hand side.
    SurfacePtr upright = draw("rail", 10, 200);
    EXPECT_GT(flipsAlongColumn(upright.get(), upright->w - 3), 20);
    EXPECT_EQ(flipsAlongColumn(upright.get(), 2), 0);
    // A rail on top of a hand guard or a mount has its teeth too.
    for (const char* name : {"handguard_rail", "mounter"}) {
        SurfacePtr s = draw(name, 200, 40);
        EXPECT_GT(flipsAlongRow(s.get(), 2), 20) << name;
    }
}

// A rail under the gun with the magazine seated behind a stretch of it cuts no slot there: its
// teeth face down, the row just above its underside solid across the stretch and cut as ever
// elsewhere, wherever the stretch lies along it (at either end, or between).
TEST(StandInShapesLong, ARailUnderLeavesNoSlotOverTheMagazine) {
    const double w = 200, h = 10, ppu = 2;
    const int row = int(h * ppu) - 3;
    struct Stretch {
        double from, to;
    };
    for (const Stretch stretch : {Stretch{150, 200}, Stretch{0, 40}, Stretch{80, 120}}) {
        host::ShapeDetail d;
        d.magazineFrom = stretch.from;
        d.magazineTo = stretch.to;
        const SurfacePtr s{
            host::drawShape("rail_under", host::shadeOf(host::Finish::Blued), d, w, h, ppu),
            SDL_FreeSurface};
        ASSERT_TRUE(s);
        // Clear points along the row: none within the stretch, a slot's worth outside it.
        int clearWithin = 0, clearOutside = 0;
        for (int x = 0; x < s->w; ++x) {
            const double along = (x + 0.5) / ppu;
            if (alphaAt(s.get(), x, row) > 128) continue;
            if (along >= stretch.from && along <= stretch.to)
                ++clearWithin;
            else
                ++clearOutside;
        }
        EXPECT_EQ(clearWithin, 0) << stretch.from << ".." << stretch.to;
        EXPECT_GT(clearOutside, 20) << stretch.from << ".." << stretch.to;
    }
}

TEST(StandInShapesLong, OpenAreasStayClear) {
    const ClearSpot open[] = {
        {"mounter", 120, 40, 0.5, 0.92, "between the clamps"},
        {"bayonet", 200, 40, 0.635, 0.17, "the muzzle ring's hole"},
        {"bayonet", 200, 40, 0.3, 0.1, "above the blade"},
        {"gastube", 200, 10, 0.6, 0.1, "above the thin tube"},
        {"ring", 24, 36, 0.25, 0.02, "a wrench notch in its edge"},
        {"handguard_wood", 220, 40, 0.005, 0.02, "above the tapered nose"},
    };
    for (const ClearSpot& o : open) {
        SurfacePtr s = draw(o.name, o.w, o.h);
        EXPECT_EQ(alphaAtFraction(s.get(), o.x, o.y), 0) << o.name << ": " << o.what;
    }
}

TEST(StandInShapesLong, SlimsTowardsTheMuzzle) {
    for (const char* name : {"barrel", "barrel_fluted", "handguard", "handguard_wood"}) {
        SurfacePtr s = draw(name, 240, 30);
        EXPECT_LT(opaqueInColumn(s.get(), 1), opaqueInColumn(s.get(), s->w - 2)) << name;
    }
}

// A hand guard laid down onto the one beneath it, the gas tube between them: its underside runs
// along the foot line it is given, sloping as that guard's top does, and its top stays where the
// box it was laid from drew it, so that what is fitted on it stands as it did.
TEST(StandInShapesLong, ALaidHandGuardRunsItsUndersideAlongItsFootLine) {
    constexpr double kW = 240, kH = 48, kPpu = 2;
    host::ShapeDetail laid;
    laid.footFront = 0.95;
    laid.footRear = 0.75;
    laid.footBox = 0.6;
    const auto topOf = [](const SDL_Surface* s, int x) {
        for (int y = 0; y < s->h; ++y)
            if (alphaAt(s, x, y) > 128) return y;
        return -1;
    };
    const auto footOf = [](const SDL_Surface* s, int x) {
        for (int y = s->h - 1; y >= 0; --y)
            if (alphaAt(s, x, y) > 128) return y;
        return -1;
    };
    for (const char* name : {"handguard", "handguard_wood", "handguard_upper"}) {
        SCOPED_TRACE(name);
        SurfacePtr s = {
            host::drawShape(name, host::shadeOf(host::Finish::Wood), laid, kW, kH, kPpu),
            SDL_FreeSurface};
        SurfacePtr box = {host::drawShape(name, host::shadeOf(host::Finish::Wood), {}, kW,
                                          kH * laid.footBox, kPpu),
                          SDL_FreeSurface};
        ASSERT_TRUE(s && box);
        // Clear of both ends' rounding.
        for (const double along : {0.25, 0.5, 0.75}) {
            const int x = int(s->w * along);
            const double foot =
                kH * kPpu * (laid.footFront + (laid.footRear - laid.footFront) * along);
            EXPECT_NEAR(footOf(s.get(), x), foot, 2) << "the underside " << along << " along";
            EXPECT_NEAR(topOf(s.get(), x), topOf(box.get(), x), 1)
                << "the top " << along << " along";
        }
    }
}

TEST(StandInShapesLong, FarBarrelAndFlutesAreDarkerThanThePlainBarrel) {
    SurfacePtr plain = draw("barrel", 240, 20, 2, host::Finish::Bright);
    SurfacePtr far = draw("barrel_far", 240, 20, 2, host::Finish::Bright);
    SurfacePtr fluted = draw("barrel_fluted", 240, 20, 2, host::Finish::Bright);
    const int middle = plain->w / 2;
    EXPECT_LT(brightnessOfColumn(far.get(), middle), brightnessOfColumn(plain.get(), middle) * 0.9);
    EXPECT_LT(brightnessOfColumn(fluted.get(), middle),
              brightnessOfColumn(plain.get(), middle) * 0.9);
    // Beyond the flutes the fluted barrel is the plain one.
    EXPECT_NEAR(brightnessOfColumn(fluted.get(), plain->w / 10),
                brightnessOfColumn(plain.get(), plain->w / 10), 1);
}

}  // namespace

}  // namespace stand_in_shapes_long_test
