// A revolver's crane pivots in its frame: the knuckle at the foot of its arm lies within the
// frame's drawing, at rest and swung out, for the crane turns about it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/sprite.hpp"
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

INSTANTIATE_TEST_SUITE_P(Revolvers, CraneInItsFrame,
                         testing::ValuesIn(gun_test::familyGunIds("revolver")), gun_test::gunName);

}  // namespace

}  // namespace stand_in_crane_seat_test
