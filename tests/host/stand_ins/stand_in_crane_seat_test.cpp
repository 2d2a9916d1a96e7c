// A revolver's crane pivots in its frame: the knuckle at the foot of its arm lies within the
// frame's drawing, at rest and swung out, for the crane turns about it; and the cylinder it
// swings out is drawn about where it stands in the frame's window, as seen side-on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/sprite.hpp"
#include "engine/touch.hpp"
#include "host/actions/family_mechanism.hpp"
#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_crane_seat_test {

namespace {

// How far up from the lowest point the crane paints its foot is looked at: the knuckle's rim.
constexpr double kFoot = 3;
constexpr double kStep = 0.5;

// The points of the crane's foot that the frame does not paint beneath, and how many it paints.
struct Foot {
    int points = 0, offFrame = 0;
    double lowest = 0;
};
Foot footOf(const engine::DisplayObject& crane, const engine::DisplayObject& frame) {
    const host::PaintedPart craneDrawn(crane, false), frameDrawn(frame, false);
    const engine::Bounds b = crane.contentBounds();
    Foot foot;
    std::optional<double> lowest;
    for (double y = b.yMax; y >= b.yMin && !lowest; y -= kStep)
        for (double x = b.xMin; x <= b.xMax && !lowest; x += kStep)
            if (craneDrawn.paints({x, y})) lowest = y;
    if (!lowest) return foot;
    foot.lowest = *lowest;
    for (double y = *lowest; y >= *lowest - kFoot; y -= kStep)
        for (double x = b.xMin; x <= b.xMax; x += kStep) {
            if (!craneDrawn.paints({x, y})) continue;
            ++foot.points;
            if (!frameDrawn.paints({x, y})) ++foot.offFrame;
        }
    return foot;
}

class CraneInItsFrame : public testing::TestWithParam<std::string> {};

TEST_P(CraneInItsFrame, KnuckleLiesWithinTheFrameAtRestAndSwungOut) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto* crane = dynamic_cast<engine::Sprite*>(g.part("crane"));
    const engine::DisplayObject* frame = g.part("receiverlower");
    ASSERT_TRUE(crane && frame);
    const Foot rest = footOf(*crane, *frame);
    ASSERT_GT(rest.points, 0) << "the crane paints nothing";
    EXPECT_EQ(rest.offFrame, 0) << "of " << rest.points << " points of the knuckle at rest, at "
                                << rest.lowest;
    crane->setSequence("open");
    crane->setFrame(crane->length());
    const Foot out = footOf(*crane, *frame);
    ASSERT_GT(out.points, 0);
    EXPECT_EQ(out.offFrame, 0) << "of " << out.points << " points of the knuckle swung out, at "
                               << out.lowest;
}

// Where the image is drawn, in content coordinates: its box as its pose and shift draw it.
engine::Bounds drawnBounds(const engine::Image& image) {
    return (image.contentTransform() * image.posing()).apply(image.localBounds());
}

// A real crane swings its cylinder out to the side: seen side-on the cylinder and its rod stay
// about where they stand closed, moved at most a little, never dropped or lifted out of the
// frame's window (over the guard and the trigger, or over the top strap), and a finger on the
// cylinder as drawn works it.
TEST_P(CraneInItsFrame, SwungOutTheCylinderIsDrawnInItsWindow) {
    constexpr double kMoved = 0.1;  // of the cylinder's height, at most
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::FamilyMechanism* family = g.host().actions.family.get();
    ASSERT_TRUE(family);
    std::vector<const engine::Image*> pieces;
    for (const char* name : {"cylinder", "ejectrod"})
        if (const auto* image = dynamic_cast<const engine::Image*>(g.part(name)))
            pieces.push_back(image);
    ASSERT_FALSE(pieces.empty());
    std::vector<engine::Bounds> rest;
    for (const engine::Image* piece : pieces) rest.push_back(drawnBounds(*piece));
    const double most = kMoved * rest.front().height();
    int n = 0;
    family->eachPose([&] {
        if (n++ == 0) return;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const engine::Bounds out = drawnBounds(*pieces[i]);
            EXPECT_LE(std::abs(out.yMin - rest[i].yMin), most)
                << pieces[i]->name << " swung out is drawn from " << out.yMin
                << " where closed from " << rest[i].yMin;
            EXPECT_LE(std::abs(out.xMin - rest[i].xMin), most) << pieces[i]->name;
        }
        const engine::Bounds drawn = drawnBounds(*pieces.front());
        const engine::Group* root = pieces.front()->parent();
        while (root->parent()) root = root->parent();
        const auto hits = engine::TouchDispatcher::hitTest(*root, (drawn.xMin + drawn.xMax) / 2,
                                                           (drawn.yMin + drawn.yMax) / 2);
        EXPECT_TRUE(!hits.empty() && hits.front() == pieces.front())
            << "a finger on the swung-out cylinder finds "
            << (hits.empty() ? std::string("nothing") : hits.front()->name);
    });
    EXPECT_EQ(n, 2) << "the cylinder swung out once";
}

INSTANTIATE_TEST_SUITE_P(Revolvers, CraneInItsFrame,
                         testing::ValuesIn(gun_test::familyGunIds("revolver")), gun_test::gunName);

}  // namespace

}  // namespace stand_in_crane_seat_test
