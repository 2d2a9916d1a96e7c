// A drawn part standing clear of its gun is joined to it by one rule wherever the gun is placed:
// a part as far off as a join reaches is joined at any scale the gun is shown at, and a sight is
// joined on a post or a base however far ahead of the barrel a shorter barrel leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/vector_painter.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/join.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/solid_part.hpp"

namespace stand_in_join_test {

using stand_in_test::solidPart;

struct Case {
    const char* name;
    const char* shape;          // what the part apart is drawn as
    double scale;               // of the whole gun on the screen
    engine::Bounds apart, gun;  // in the gun's units: the part apart and the rest of the gun
    engine::Point landing;      // where the join meets the gun, in the gun's units
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class StandInJoin : public testing::TestWithParam<Case> {};

TEST_P(StandInJoin, JoinsAPartApartToTheGun) {
    const Case& c = GetParam();
    engine::Assets assets;
    engine::Group root;
    root.xScale = root.yScale = c.scale;
    host::Parts parts;
    auto apart = solidPart(assets, c.apart.xMin, c.apart.yMin, c.apart.width(), c.apart.height());
    auto gun = solidPart(assets, c.gun.xMin, c.gun.yMin, c.gun.width(), c.gun.height());
    for (const auto& [name, part] : {std::pair{"apart", apart}, std::pair{"gun", gun}}) {
        root.insert(part);
        parts.put(name, part);
    }
    host::StandInJoins joins;
    joins.add(apart, {c.shape, host::shadeOf(host::Finish::Blued), {}, false, std::nullopt});
    joins.settle(parts, root, assets);
    ASSERT_TRUE(apart->underlay()) << "no join drawn";
    // The join reaches into the gun's drawing where it lands.
    const engine::Point at = root.localToContent(c.landing);
    EXPECT_TRUE(host::PaintedPart(*apart).paints(at)) << "the join stops short of the gun";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandInJoin,
    testing::Values(
        // 50 units behind the gun at its height: a join reaches that far however large the gun
        // is shown (here 62.5 content units).
        Case{"PartBesideAGunShownLarge", "", 1.25, {0, 0, 20, 10}, {70, 0, 170, 10}, {70.5, 5}},
        // A front sight ahead of a short barrel at its height stands on a base run back to it.
        Case{"SightFarAheadOfTheBarrel",
             "front_sight",
             1,
             {0, 0, 15, 20},
             {175, 10, 400, 30},
             {175.5, 15}},
        // A sight ahead of the barrel and above it: a base out of its foot, bent down onto it.
        Case{"SightAheadAndAboveTheBarrel",
             "front_sight",
             1,
             {0, 0, 150, 25},
             {230, 50, 500, 75},
             {235, 50.5}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A part whose drawing another rule draws away from its box (moved along by its pose, moved and
// stretched, or shifted against its holder) is joined where it is drawn: the join bridges the gap
// from the drawing to the gun, not one carried past it by the move again.
struct MovedCase {
    const char* name;
    std::optional<engine::Transform> pose;  // in shares of the box
    std::optional<engine::Point> heldShift;
};

class StandInJoinMoved : public testing::TestWithParam<MovedCase> {};

TEST_P(StandInJoinMoved, JoinsThePartWhereItIsDrawn) {
    const MovedCase& c = GetParam();
    engine::Assets assets;
    engine::Group root;
    host::Parts parts;
    // The box 0..20 along, drawn 30 along from it: 50 units short of the gun at 100.
    auto apart = solidPart(assets, 0, 0, 20, 10);
    auto gun = solidPart(assets, 100, 0, 100, 10);
    for (const auto& [name, part] : {std::pair{"apart", apart}, std::pair{"gun", gun}}) {
        root.insert(part);
        parts.put(name, part);
    }
    apart->setPose(c.pose);
    apart->setHeldShift(c.heldShift);
    host::StandInJoins joins;
    joins.add(apart, {"", host::shadeOf(host::Finish::Blued), {}, false, std::nullopt});
    joins.settle(parts, root, assets);
    ASSERT_TRUE(apart->underlay()) << "no join drawn";
    // Somewhere across the gun's height, all along the gap.
    const host::PaintedPart drawn(*apart);
    for (const double x : {51.0, 75.0, 99.0}) {
        bool across = false;
        for (double y = 0.5; y < 10 && !across; y += 1) across = drawn.paints({x, y});
        EXPECT_TRUE(across) << "no join across the gap at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandInJoinMoved,
    testing::Values(MovedCase{"MovedAlongByItsPose", engine::Transform::translate(1.5, 0), {}},
                    MovedCase{"MovedAndStretched", engine::Transform{1, 0, 0, 2, 1.5, -0.5}, {}},
                    MovedCase{"ShiftedAgainstItsHolder", std::nullopt, engine::Point{30, 0}}),
    [](const testing::TestParamInfo<MovedCase>& info) { return std::string(info.param.name); });

// Two legs drawn one over the other, the near one the user works, and the lower section hung
// below them a gap apart: a post up from it meets both legs at once. Whichever leg lies first in
// memory (which turns on what was built before, another gun in the same process) the section
// is joined up to the legs.
TEST(StandInJoinTie, APartMeetingTwoPartsAtOnceIsJoinedWhicheverLiesFirstInMemory) {
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near leg first in memory" : "far leg first in memory");
        engine::Assets assets;
        engine::Group root;
        host::Parts parts;
        auto first = solidPart(assets, 40, 10, 10, 30);
        auto second = solidPart(assets, 40, 10, 10, 30);
        if (std::less<>{}(second.get(), first.get())) std::swap(first, second);
        auto nearLeg = nearFirst ? first : second, farLeg = nearFirst ? second : first;
        nearLeg->onTouch = [](const engine::TouchEvent&) { return true; };
        auto foot = solidPart(assets, 40, 43, 10, 30), farFoot = solidPart(assets, 40, 43, 10, 30);
        for (const auto& [name, part] : {std::pair{"gun", solidPart(assets, 0, 0, 100, 20)},
                                         std::pair{"leg", nearLeg}, std::pair{"leg_far", farLeg},
                                         std::pair{"foot", foot}, std::pair{"foot_far", farFoot}}) {
            root.insert(part);
            parts.put(name, part);
        }
        host::StandInJoins joins;
        joins.add(foot, {"", host::shadeOf(host::Finish::Blued), {}, false, std::nullopt});
        joins.settle(parts, root, assets);
        ASSERT_TRUE(foot->underlay()) << "the lower section is left apart";
        EXPECT_TRUE(host::PaintedPart(*foot).paints({45, 41.5})) << "the join stops short";
    }
}

// A clamp standing clear above the gun with the folded legs drawn on from its side: the piece is
// held by the clamp's post in the pose it was joined in, and still is in each pose after it, so
// the legs reach the gun by no second post of their own.
TEST(StandInJoinHeld, APieceHeldByOnePartsJoinIsJoinedByItAloneInEveryPose) {
    engine::Assets assets;
    engine::Group root;
    host::Parts parts;
    auto clamp = solidPart(assets, 90, 30, 20, 10), legs = solidPart(assets, 110, 30, 70, 6);
    for (const auto& [name, part] : {std::pair{"gun", solidPart(assets, 0, 50, 200, 10)},
                                     std::pair{"clamp", clamp}, std::pair{"legs", legs}}) {
        root.insert(part);
        parts.put(name, part);
    }
    host::StandInJoins joins;
    for (const auto& part : {clamp, legs})
        joins.add(part, {"", host::shadeOf(host::Finish::Blued), {}, false, std::nullopt});
    int poses = 0;
    joins.settle(parts, root, assets, [&](const std::function<void()>& settleHere) {
        for (; poses < 3; ++poses) settleHere();
    });
    ASSERT_EQ(poses, 3);
    EXPECT_TRUE(clamp->underlay()) << "the clamp stands clear of the gun";
    EXPECT_FALSE(legs->underlay()) << "the legs are drawn a second post";
}

// Two sights butted end to end above a rail, each fitted by a slot of its own: each is mounted on
// the rail, not on its neighbour, and stands on a post down to the rail whichever of them would
// reach it first.
TEST(StandInJoinSlots, PartsOfTwoSlotsMeetingEachOtherEachReachTheGun) {
    engine::Assets assets;
    engine::Group root;
    host::Parts parts;
    auto rail = solidPart(assets, 0, 50, 300, 10);
    root.insert(rail);
    parts.put("rail", rail);
    host::StandInJoins joins;
    std::vector<std::shared_ptr<engine::Image>> sights;
    for (int slot = 1; slot <= 2; ++slot) {
        auto group = std::make_shared<engine::Group>();
        host::record(*group).mech = host::SlotRecord{};
        root.insert(group);
        // The second stands a unit lower: the nearer to the rail, it would reach first.
        sights.push_back(solidPart(assets, 50.0 * slot, 30 + slot, 50, 15));
        group->insert(sights.back());
        parts.put("accessory" + std::to_string(slot), sights.back());
        joins.add(sights.back(), {"", host::shadeOf(host::Finish::Blued), {}, false, std::nullopt});
    }
    joins.settle(parts, root, assets);
    for (size_t i = 0; i < sights.size(); ++i) {
        SCOPED_TRACE("sight " + std::to_string(i + 1));
        const auto& sight = sights[i];
        ASSERT_TRUE(sight->underlay()) << "held only by the sight beside it";
        bool onRail = false;
        for (double x = sight->x + 0.5; x < sight->x + sight->width() && !onRail; x += 1)
            onRail = host::PaintedPart(*sight).paints({x, 50.5});
        EXPECT_TRUE(onRail) << "the post stops short of the rail";
    }
}

}  // namespace stand_in_join_test

namespace stand_in_join_test {

// A part paints nowhere outside the box it gives for where it may paint, turned, scaled and
// with its join drawn beneath it: a search asks only the parts whose box holds a point, and one
// that left a painted point out would miss the part there. Squashed flat, it may paint anywhere.
struct WithinCase {
    const char* name;
    double rotation, xScale, yScale;
    bool joined;  // a join drawn beneath it, reaching out of its box
};

class StandInPaintedWithin : public testing::TestWithParam<WithinCase> {};

TEST_P(StandInPaintedWithin, PaintsNowhereOutsideTheBoxItGives) {
    const WithinCase& c = GetParam();
    engine::Assets assets;
    engine::Group root;
    root.x = 40, root.y = 30;
    auto part = solidPart(assets, 10, 5, 30, 12);
    part->rotation = c.rotation;
    part->xScale = c.xScale, part->yScale = c.yScale;
    if (c.joined)
        part->setUnderlay(
            engine::Image::Underlay{solidPart(assets, 0, 0, 6, 20)->texture(), {12, 10, 18, 30}});
    root.insert(part);
    const host::PaintedPart painted(*part);
    const engine::Bounds within = painted.paintsWithin();
    int paints = 0;
    for (double y = -60; y <= 160; y += 0.5)
        for (double x = -60; x <= 160; x += 0.5)
            if (painted.paints({x, y})) {
                ++paints;
                EXPECT_TRUE(within.xMin <= x && x <= within.xMax && within.yMin <= y &&
                            y <= within.yMax)
                    << "paints at " << x << ", " << y << " outside the box it gives";
            }
    EXPECT_GT(paints, 0) << "the part paints nowhere";
}

INSTANTIATE_TEST_SUITE_P(Cases, StandInPaintedWithin,
                         testing::Values(WithinCase{"AsPlaced", 0, 1, 1, false},
                                         WithinCase{"TurnedAndScaled", 30, 1.5, 0.75, false},
                                         WithinCase{"JoinedBeneath", 0, 1, 1, true},
                                         WithinCase{"TurnedWithItsJoin", -60, 1.25, 1.25, true},
                                         WithinCase{"Mirrored", 0, -1, 1, true}),
                         [](const testing::TestParamInfo<WithinCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StandInPaintedWithin, APartSquashedFlatMayPaintAnywhere) {
    engine::Assets assets;
    auto part = solidPart(assets, 10, 5, 30, 12);
    part->xScale = 0;
    const engine::Bounds within = host::PaintedPart(*part).paintsWithin();
    EXPECT_TRUE(within.xMin < -1e9 && within.xMax > 1e9 && within.yMin < -1e9 && within.yMax > 1e9);
}

}  // namespace stand_in_join_test
