// Drawn revolver parts: a cylinder shows its flutes as grooves darker than the drum, one for
// each chamber facing the viewer, moving on as it turns; the rod stays thin behind its head; a
// crane stands below the room it swings through; a barrel's lug hangs under its front only; on
// every revolver the frame leaves its window open where the layout puts the cylinder, and where the
// sights stand over the cylinder a top strap closes over it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/texture.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/stand_in_pixels.hpp"

namespace stand_in_shapes_revolver_test {

namespace {

using namespace stand_in_test;
using Surface = SurfacePtr;

constexpr int kSolid = 128;

Surface draw(const std::string& name, double w, double h, int count = 0, double pixelsPerUnit = 2,
             double turn = 0) {
    return Surface(host::drawShape(name, host::shadeOf(host::Finish::Blued), {count, turn}, w, h,
                                   pixelsPerUnit),
                   SDL_FreeSurface);
}

// How many pixels of two drawings of one size differ markedly in any channel.
int pixelsApart(const SDL_Surface* a, const SDL_Surface* b) {
    int apart = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const uint8_t* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
            const uint8_t* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
            bool differs = false;
            for (int c = 0; c < 4; ++c) differs = differs || std::abs(pa[c] - pb[c]) > 24;
            apart += differs;
        }
    return apart;
}

int lightAt(const SDL_Surface* s, int x, int y) {
    const uint8_t* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return px[0] + px[1] + px[2];
}

// The grooves down the middle of a cylinder: bands where it is markedly darker than the
// unfluted drum at the same height.
int flutesDown(const SDL_Surface* fluted, const SDL_Surface* plain) {
    const int x = fluted->w / 2;
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < fluted->h; ++y) {
        const bool dark = lightAt(fluted, x, y) < lightAt(plain, x, y) * 0.75;
        bands += dark && !inBand;
        inBand = dark;
    }
    return bands;
}

// Where a column's paint starts and ends, as shares of the picture's height.
struct Extent {
    double top = 1, bottom = 0;
};
Extent extentOfColumn(const SDL_Surface* s, double x) {
    Extent e;
    const int col = int(x * s->w);
    for (int y = 0; y < s->h; ++y)
        if (alphaAt(s, col, y) > kSolid) {
            e.top = std::min(e.top, double(y) / s->h);
            e.bottom = std::max(e.bottom, double(y + 1) / s->h);
        }
    return e;
}

struct Shape {
    const char* name;
    bool fillsBox;  // the rod is thin and half hidden in the cylinder: only its front shows
};
const Shape kShapes[] = {{"revolver_cylinder", true},     {"revolver_cylinder_plain", true},
                         {"revolver_crane", true},        {"revolver_ejector_rod", false},
                         {"revolver_barrel", true},       {"revolver_barrel_half_lug", true},
                         {"revolver_grip_adaptor", true}, {"revolver_sight_rail", true}};

TEST(StandInShapesRevolver, FillsItsBoxAndDrawsInSlivers) {
    struct Box {
        double w, h, pixelsPerUnit;
    };
    const Box boxes[] = {{164, 146, 1.5}, {4, 60, 1}, {60, 4, 1}, {1, 1, 1}, {0.3, 0.3, 1}};
    for (const Shape& shape : kShapes)
        for (const Box& b : boxes) {
            SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(b.w) + " x " +
                         std::to_string(b.h));
            const Surface s = draw(shape.name, b.w, b.h, 0, b.pixelsPerUnit);
            ASSERT_TRUE(s);
            EXPECT_TRUE(anythingShows(s.get()));
            if (b.w < 100) continue;
            EXPECT_TRUE(columnShows(s.get(), 0, kSolid)) << "front";
            if (!shape.fillsBox) continue;
            EXPECT_TRUE(columnShows(s.get(), s->w - 1, kSolid)) << "rear";
            EXPECT_TRUE(rowShows(s.get(), 0, kSolid)) << "top";
            EXPECT_TRUE(rowShows(s.get(), s->h - 1, kSolid)) << "bottom";
        }
}

// Down the middle of the drum each flute is a groove darker than the unfluted drum there,
// half the chambers showing.
TEST(StandInShapesRevolver, CylinderFlutesFollowItsChambers) {
    struct Row {
        int chambers, flutes;
    };
    for (const Row r : {Row{6, 3}, Row{8, 4}, Row{5, 3}}) {
        const Surface fluted = draw("revolver_cylinder", 175, 160, r.chambers);
        const Surface plain = draw("revolver_cylinder_plain", 175, 160, r.chambers);
        EXPECT_EQ(flutesDown(fluted.get(), plain.get()), r.flutes) << r.chambers << " chambers";
    }
}

// A cylinder turned part of a chamber shows its flutes, chambers and the rod's knurling moved
// on; turned by a whole chamber, the next stands where the first stood and it is drawn as at
// rest.
TEST(StandInShapesRevolver, TurnedByAChamberTheCylinderLooksAsAtRest) {
    struct Row {
        const char* shape;
        double w, h;
        int chambers;
    };
    for (const Row r :
         {Row{"revolver_cylinder", 175, 160, 6}, Row{"revolver_cylinder", 175, 160, 8},
          Row{"revolver_cylinder_plain", 180, 150, 6}, Row{"revolver_ejector_rod", 340, 90, 0}}) {
        const Surface rest = draw(r.shape, r.w, r.h, r.chambers);
        const Surface part = draw(r.shape, r.w, r.h, r.chambers, 2, 0.5);
        const Surface whole = draw(r.shape, r.w, r.h, r.chambers, 2, 1);
        const int area = rest->w * rest->h;
        EXPECT_GT(pixelsApart(rest.get(), part.get()), area / 500) << r.shape << " half turned";
        EXPECT_LT(pixelsApart(rest.get(), whole.get()), area / 2000) << r.shape << " turned once";
    }
}

// The drum's front shoulder rounds off towards its smaller front face.
TEST(StandInShapesRevolver, CylinderShoulderNarrowsToTheFrontFace) {
    const Surface s = draw("revolver_cylinder", 180, 140, 6);
    const Extent face = extentOfColumn(s.get(), 0.005), drum = extentOfColumn(s.get(), 0.5);
    EXPECT_GT(face.top, drum.top + 0.04);
    EXPECT_LT(face.bottom, drum.bottom - 0.04);
}

// A rod a fraction of its box's height, its head at the front standing well proud of it; the
// rear of its box, inside the cylinder, stays clear.
TEST(StandInShapesRevolver, EjectorRodIsThinBehindItsHead) {
    const Surface s = draw("revolver_ejector_rod", 350, 105);
    const int rod = opaqueInColumn(s.get(), s->w / 2), head = opaqueInColumn(s.get(), s->w / 20);
    EXPECT_GT(rod, 0);
    EXPECT_LT(rod, s->h * 0.3);
    EXPECT_GT(head, rod * 1.8);
    for (int x = s->w * 3 / 4; x < s->w; ++x) ASSERT_FALSE(columnShows(s.get(), x)) << x;
}

// Given the share of its box it swings through, the crane stands below it, down to the box's
// foot; without it the crane stands the whole height.
TEST(StandInShapesRevolver, CraneStandsBelowTheRoomItSwingsThrough) {
    const Surface whole = draw("revolver_crane", 120, 260);
    const Surface low = draw("revolver_crane", 120, 260, 45);
    for (int y = 0; y < int(low->h * 0.44); ++y) ASSERT_FALSE(rowShows(low.get(), y)) << y;
    EXPECT_TRUE(rowShows(low.get(), int(low->h * 0.47), kSolid));
    EXPECT_TRUE(rowShows(low.get(), low->h - 1, kSolid));
    EXPECT_TRUE(rowShows(whole.get(), 0, kSolid));
}

// The lug hangs under the barrel's front, down to the box's foot, and stops short of the rear;
// a half lug stops sooner.
TEST(StandInShapesRevolver, BarrelLugHangsUnderItsFront) {
    const Surface full = draw("revolver_barrel", 480, 120);
    const Surface half = draw("revolver_barrel_half_lug", 480, 120);
    EXPECT_GT(extentOfColumn(full.get(), 0.5).bottom, 0.9);
    EXPECT_LT(extentOfColumn(full.get(), 0.9).bottom, 0.7);
    EXPECT_GT(extentOfColumn(half.get(), 0.2).bottom, 0.9);
    EXPECT_LT(extentOfColumn(half.get(), 0.5).bottom, 0.7);
    // Both are one barrel from the muzzle to the breech along the top.
    for (const Surface* s : {&full, &half})
        for (double x : {0.05, 0.5, 0.9}) EXPECT_LT(extentOfColumn(s->get(), x).top, 0.05) << x;
}

// Where the part lays the round barrel lower (a device on the bottom chamber's line), the muzzle's
// face is that barrel's alone, the rib above set back from it as a shroud, and the lug hangs
// below only where room is left for it.
TEST(StandInShapesRevolver, BarrelLaidOnAGivenLine) {
    const auto drawn = [](double from, double to) {
        host::ShapeDetail d;
        d.tubeFrom = from;
        d.tubeTo = to;
        return Surface(
            host::drawShape("revolver_barrel", host::shadeOf(host::Finish::Blued), d, 480, 120, 2),
            SDL_FreeSurface);
    };
    const Surface low = drawn(0.7, 1), middle = drawn(0.26, 0.66);
    const auto face = extentOfColumn(low.get(), 0.002);
    EXPECT_GT(face.top, 0.68);
    EXPECT_GT(face.bottom, 0.9);
    EXPECT_LT(extentOfColumn(low.get(), 0.5).top, 0.05) << "the shroud runs along the top";
    EXPECT_GT(extentOfColumn(middle.get(), 0.5).bottom, 0.9) << "the lug below";
    EXPECT_LT(extentOfColumn(middle.get(), 0.9).bottom, 0.75);
}

// Given the share of its box left clear above it, the rail lies as far from the box's middle
// up as down, the whole length of the box; its riser stands from under it to the foot, clear of
// the rear where the rear sight stands.
TEST(StandInShapesRevolver, SightRailStandsOnItsRiser) {
    const Surface s = draw("revolver_sight_rail", 150, 130, 42);
    for (int y = 0; y < int(s->h * 0.41); ++y) ASSERT_FALSE(rowShows(s.get(), y)) << y;
    const int railRow = int(s->h * 0.5);
    EXPECT_TRUE(columnShows(s.get(), 1, kSolid));
    EXPECT_GT(alphaAt(s.get(), s->w - 2, railRow), kSolid);
    EXPECT_GT(alphaAt(s.get(), 1, railRow), kSolid);
    EXPECT_TRUE(rowShows(s.get(), s->h - 1, kSolid)) << "the riser's foot";
    EXPECT_EQ(alphaAt(s.get(), s->w - 3, s->h - 2), 0) << "clear under the rail's rear";
}

// The frame's paint (its alpha) at the content point x, y, inside its box.
unsigned framePaintAt(const engine::Image& frame, double x, double y) {
    const engine::Bounds f = frame.contentBounds();
    const engine::Texture& t = *frame.texture();
    const int px = int((x - f.xMin) / (f.xMax - f.xMin) * t.pixelWidth());
    const int py = int((y - f.yMin) / (f.yMax - f.yMin) * t.pixelHeight());
    return t.pixel(px, py) & 0xff;
}

bool insideBox(const engine::DisplayObject& o, double x, double y) {
    const engine::Bounds b = o.contentBounds();
    return x > b.xMin && x < b.xMax && y > b.yMin && y < b.yMax;
}

// Whether the frame's drawing paints solidly at the content point x, y.
bool framePaintsAt(const engine::Image& frame, double x, double y) {
    return insideBox(frame, x, y) && framePaintAt(frame, x, y) > unsigned(kSolid);
}

class DrawnRevolver : public testing::TestWithParam<std::string> {};

// The frame as the gun draws it is clear where the layout puts the cylinder: at the drum's
// middle, halfway down the stretch of it that lies over the frame.
TEST_P(DrawnRevolver, FrameWindowIsOpenWhereTheCylinderSits) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* frame = dynamic_cast<const engine::Image*>(g.part("receiverlower"));
    const engine::DisplayObject* cylinder = g.part("cylinder");
    ASSERT_TRUE(frame && frame->texture() && cylinder);
    const engine::Bounds f = frame->contentBounds(), c = cylinder->contentBounds();
    const double x = (c.xMin + c.xMax) / 2;
    const double y = (std::max(c.yMin, f.yMin) + std::min(c.yMax, f.yMax)) / 2;
    ASSERT_TRUE(insideBox(*frame, x, y));
    EXPECT_EQ(framePaintAt(*frame, x, y), 0u) << "frame at " << x << ", " << y;
}

// The transfer bar lies inside the frame, between the trigger and the hammer: nothing of it is
// seen past the frame's drawing (it ran bare across the guard's rear leg to the grip), with the
// gun's own bar and with each one its catalogue offers.
TEST_P(DrawnRevolver, TransferBarShowsNowhereOutsideTheFrame) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!g.part("transfer")) return;
    for (const std::optional<std::string>& id : g.choices("transfer")) {
        if (id) g.host().custom.fit("transfer", *id);
        const engine::DisplayObject* bar = g.part("transfer");
        const engine::DisplayObject* frame = g.part("receiverlower");
        ASSERT_TRUE(bar && frame);
        const host::PaintedPart drawn(*bar, false), framed(*frame);
        const engine::Bounds b = bar->contentBounds();
        int bare = 0;
        for (double y = b.yMin; y <= b.yMax; y += 1)
            for (double x = b.xMin; x <= b.xMax; x += 1)
                if (drawn.paints({x, y}) && !framed.paints({x, y})) ++bare;
        EXPECT_EQ(bare, 0) << "with " << id.value_or("its own bar");
    }
}

class StrappedRevolver : public testing::TestWithParam<std::string> {};

// On a revolver whose sights stand over its cylinder the frame closes over the drum with a top
// strap: the frame paints along the cylinder's top edge and right under the rear sight's foot.
TEST_P(StrappedRevolver, TopStrapClosesOverTheCylinderUnderTheRearSight) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* frame = dynamic_cast<const engine::Image*>(g.part("receiverlower"));
    const engine::DisplayObject* cylinder = g.part("cylinder");
    const engine::DisplayObject* sight = g.part("rearsight");
    ASSERT_TRUE(frame && frame->texture() && cylinder && sight);
    const engine::Bounds c = cylinder->contentBounds(), r = sight->contentBounds();
    for (double x : {0.3, 0.5, 0.7})
        EXPECT_TRUE(framePaintsAt(*frame, c.xMin + (c.xMax - c.xMin) * x, c.yMin + 2))
            << "over the cylinder at " << x;
    EXPECT_TRUE(framePaintsAt(*frame, (r.xMin + r.xMax) / 2, r.yMax + 3)) << "under the sight";
}

INSTANTIATE_TEST_SUITE_P(Revolvers, StrappedRevolver,
                         testing::Values("2006m", "327mapr8", "327trr8", "cr200ds", "cr30ds",
                                         "cr60ds"),
                         gun_test::gunName);

INSTANTIATE_TEST_SUITE_P(Revolvers, DrawnRevolver,
                         testing::Values("2006m", "327mapr8", "327trr8", "cds", "cr200ds", "cr30ds",
                                         "cr60ds"),
                         gun_test::gunName);

}  // namespace

}  // namespace stand_in_shapes_revolver_test
