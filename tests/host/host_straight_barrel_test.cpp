// A barrel that recoils straight back with the carrier instead of tilting: it keeps step with the
// carrier up to its stop and never turns, its shadow and muzzle with it, while its locking block
// lets go once the barrel has run the unlocking share of its stroke; a tilting barrel with a
// block lets go at the unlocking angle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gun_fixture.hpp"
#include "tests/recoil_pistol_fixture.hpp"

namespace host_straight_barrel_test {

namespace {

using gun_test::RecoilPistolInHand;
using gun_test::RecoilPistolOptions;

struct BarrelPose {
    double x, y, rotation;
};

BarrelPose barrelPose(host::Host& h) {
    return {h.barrelGroup->x, h.barrelGroup->y, h.barrelGroup->rotation};
}

// The status of the barrel's locking block: "locked", "unlocked", or "none" where the gun
// keeps none.
std::string blockState(host::Host& h) {
    const host::Value& v = h.gunStatus.get("isBarrelLocked");
    if (v.isNil()) return "none";
    return v.isTrue() ? "locked" : "unlocked";
}

double carrierX(host::Host& h) {
    return h.parts.get("bolt")->x;
}

}  // namespace

// The hand draws the slide back step by step: at each draw the barrel stands behind its closed
// place by as much as the carrier (up to its 100-unit stop), level, its shadow and muzzle with
// it, and the block is locked only short of 40 units (0.4 of the stroke); the slide goes with the
// carrier while the slide's second image stays on the frame.
TEST(HostStraightBarrel, RidesStraightBackWithTheCarrierAndUnlocksAtTheShare) {
    RecoilPistolInHand g;
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.h();
    const host::PartRecord* grec = host::findRecord(h.barrelGroup.get());
    ASSERT_NE(grec, nullptr);
    const host::GroupMotion* motion = grec->as<host::GroupMotion>();
    ASSERT_NE(motion, nullptr);
    // Laid out for the straight reading: the stroke runs from where the group was settled.
    ASSERT_TRUE(motion->is_blowback.value_or(false));
    EXPECT_FALSE(motion->is_move);
    ASSERT_TRUE(motion->start_blowback_x && motion->end_blowback_x);
    EXPECT_DOUBLE_EQ(*motion->start_blowback_x, h.barrelGroup->x);
    EXPECT_DOUBLE_EQ(*motion->end_blowback_x - *motion->start_blowback_x, 100);

    const BarrelPose rest = barrelPose(h);
    EXPECT_EQ(h.gunStatus.get("barrelX").number(-1), 0);
    const double carrierRest = carrierX(h);
    const double slideRest = h.cockerGroup->x;
    engine::DisplayObject* sub = h.parts.get("cocker_sub");
    ASSERT_NE(sub, nullptr);
    const engine::Point subRest = gun_test::inLayer(*sub, h.gunMain.get());
    // The muzzle as drawn in the gun's main layer, outside the barrel group.
    auto muzzleAt = [&] { return gun_test::inLayer(*h.parts.get("muzzle"), h.gunMain.get()); };
    const engine::Point muzzleRest = muzzleAt();
    EXPECT_EQ(blockState(h), "locked");
    // No round to strip: the slide eases forward by hand without binding on one.
    h.actions.mechanism.setMagazineRounds(0);

    struct Step {
        double draw;  // the hand's stroke from closed
        double back;  // the barrel behind its closed place
        const char* block;
    };
    const std::vector<Step> steps = {
        {20, 20, "locked"},     {39, 39, "locked"},     {40, 40, "unlocked"},
        {70, 70, "unlocked"},   {100, 100, "unlocked"}, {150, 100, "unlocked"},
        {183, 100, "unlocked"}, {60, 60, "unlocked"},   {30, 30, "locked"},
    };
    gun_test::GunInHand& hand = g.hand();
    hand.down(0, "cockhandle");
    double at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("drawn " + std::to_string(s.draw));
        hand.move(0, s.draw - at, 0, 4);
        at = s.draw;
        ASSERT_NEAR(carrierX(h) - carrierRest, s.draw, 1e-6);
        // The slide rides with the carrier; its second image stays on the frame.
        EXPECT_NEAR(h.cockerGroup->x - slideRest, s.draw, 1e-6);
        EXPECT_EQ(gun_test::inLayer(*sub, h.gunMain.get()).x, subRest.x);
        const BarrelPose p = barrelPose(h);
        EXPECT_NEAR(p.x - rest.x, s.back, 1e-6);
        EXPECT_DOUBLE_EQ(p.y, rest.y);
        EXPECT_DOUBLE_EQ(p.rotation, 0);
        EXPECT_DOUBLE_EQ(h.barrelShadowGroup->x, p.x);
        EXPECT_DOUBLE_EQ(h.barrelShadowGroup->rotation, 0);
        const engine::Point muzzle = muzzleAt();
        EXPECT_NEAR(muzzle.x - muzzleRest.x, s.back, 1e-6);
        EXPECT_NEAR(muzzle.y, muzzleRest.y, 1e-6);
        EXPECT_EQ(blockState(h), std::string(s.block));
        // The status says as much.
        EXPECT_NEAR(h.gunStatus.get("barrelX").number(), s.back, 1e-6);
        EXPECT_EQ(h.gunStatus.get("barrelDegree").number(-1), 0);
    }
    // Let go, the slide runs home and brings the barrel back under its block.
    hand.up(0);
    hand.wait(600);
    EXPECT_EQ(h.gunStatus.get("bolt").text(), "closed");
    EXPECT_NEAR(barrelPose(h).x, rest.x, 1e-6);
    EXPECT_EQ(blockState(h), "locked");
}

// Built held open the barrel stands at its stop with the block out; the slide stop lets the
// slide home and the barrel comes back locked.
TEST(HostStraightBarrel, HeldOpenStandsAtTheStopUnlocked) {
    RecoilPistolInHand g({}, {{"isBoltstopEnabled", host::Value(true)}});
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.h();
    const host::GroupMotion* motion =
        host::findRecord(h.barrelGroup.get())->as<host::GroupMotion>();
    ASSERT_NE(motion, nullptr);
    ASSERT_EQ(h.gunStatus.get("bolt").text(), "held");
    EXPECT_NEAR(h.barrelGroup->x, *motion->end_blowback_x, 1e-6);
    EXPECT_DOUBLE_EQ(h.barrelGroup->rotation, 0);
    EXPECT_EQ(blockState(h), "unlocked");
    g.hand().tap("boltstop");
    g.hand().wait(600);
    EXPECT_EQ(h.gunStatus.get("bolt").text(), "closed");
    EXPECT_NEAR(h.barrelGroup->x, *motion->start_blowback_x, 1e-6);
    EXPECT_EQ(blockState(h), "locked");
}

// What the barrel does at a draw of 30 and of 90 units, by how the gun lays it out: the straight
// barrel with and without a block, and the template's tilting barrel (0 to 0.5 degrees over the
// first 100 units, moving back a fifth of that) with no block, and with one that lets go at 0.4
// degrees (80 units).
TEST(HostStraightBarrel, EachReadingOfTheBarrelAtTwoDraws) {
    struct Case {
        const char* name;
        RecoilPistolOptions options;
        double back30, degree30, back90, degree90;
        const char* block30;
        const char* block90;
    };
    RecoilPistolOptions noBlock;
    noBlock.lockingBlock = false;
    RecoilPistolOptions tilting;
    tilting.blowbackStroke.reset();
    tilting.lockingBlock = false;
    tilting.unlockDegree.reset();
    RecoilPistolOptions tiltingBlocked = tilting;
    tiltingBlocked.lockingBlock = true;
    tiltingBlocked.unlockDegree = 0.4;
    const std::vector<Case> cases = {
        {"straight, locking block", {}, 30, 0, 90, 0, "locked", "unlocked"},
        {"straight, no block", noBlock, 30, 0, 90, 0, "none", "none"},
        {"tilting, no block", tilting, 6, 0.15, 18, 0.45, "none", "none"},
        {"tilting, locking block", tiltingBlocked, 6, 0.15, 18, 0.45, "locked", "unlocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecoilPistolInHand g(c.options);
        ASSERT_TRUE(g.loaded());
        host::Host& h = g.h();
        const BarrelPose rest = barrelPose(h);
        gun_test::GunInHand& hand = g.hand();
        hand.down(0, "cockhandle");
        hand.move(0, 30, 0, 4);
        EXPECT_NEAR(barrelPose(h).x - rest.x, c.back30, 1e-6);
        EXPECT_NEAR(barrelPose(h).rotation, c.degree30, 1e-9);
        EXPECT_EQ(blockState(h), std::string(c.block30));
        hand.move(0, 60, 0, 4);
        EXPECT_NEAR(barrelPose(h).x - rest.x, c.back90, 1e-6);
        EXPECT_NEAR(barrelPose(h).rotation, c.degree90, 1e-9);
        EXPECT_EQ(blockState(h), std::string(c.block90));
        EXPECT_NEAR(h.gunStatus.get("barrelX").number(), c.back90, 1e-6);
        EXPECT_NEAR(h.gunStatus.get("barrelDegree").number(), c.degree90, 1e-9);
        hand.up(0);
    }
}

}  // namespace host_straight_barrel_test
