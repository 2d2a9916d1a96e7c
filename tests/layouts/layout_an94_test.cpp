// an94's own over the push-selector template: the bolt that closes at its normal speed again
// when rebuilt, the barrel group that carries the front sight and rides back with the bolt, the
// drum rear sight's frames, the two-frame safety as built and over presses and refits, the
// selector's touch area, and the parts only it has or lacks. What it shares with aek971s and
// asval is checked gun by gun in layout_push_selector_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/sprite.hpp"
#include "layouts/families/push_selector/push_selector.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_an94_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

class An94Built : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"an94"};
};

// ---- bolt group ----

// A rebuilt bolt starts again at the normal closing speed, whatever was in force.
TEST_F(An94Built, ARebuiltBoltClosesAtTheNormalSpeed) {
    auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_NE(t, nullptr);
    t->close_speed = 1;
    g.rebuild("bolt");
    EXPECT_DOUBLE_EQ(g.mech<host::BoltTravel>("bolt")->close_speed, 60);
}

// ---- barrel group ----

// The barrel group rests on its marker and moves; the front sight and its shadow ride in the
// barrel's groups and take no touch. A new muzzle anchors the group again, now with the front
// sight among its contents, on the same marker.
TEST_F(An94Built, TheFrontSightRidesInTheMovingBarrelGroup) {
    auto& h = g.host();
    EXPECT_DOUBLE_EQ(h.barrelGroup->x - g.cx(), -12);
    EXPECT_DOUBLE_EQ(h.barrelGroup->y - g.cy(), -101);
    const auto* motion = host::recordOf<host::GroupMotion>(h.barrelGroup.get());
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->is_move);
    EXPECT_DOUBLE_EQ(motion->start_x, h.barrelGroup->x);
    EXPECT_DOUBLE_EQ(motion->start_y, h.barrelGroup->y);

    engine::DisplayObject* sight = g.part("frontsight");
    ASSERT_NE(sight, nullptr);
    EXPECT_EQ(sight->parent(), h.barrelGroup.get());
    EXPECT_EQ(g.part("frontsight_shadow")->parent(), h.barrelShadowGroup.get());
    EXPECT_FALSE(sight->onTouch);
    EXPECT_FALSE(g.record("frontsight")->is_body);

    const engine::Bounds before = sight->contentBounds();
    h.barrelGroup->x -= 30;
    const engine::Bounds moved = sight->contentBounds();
    EXPECT_NEAR(moved.xMin, before.xMin - 30, 1e-9);
    h.barrelGroup->x += 30;

    g.rebuild("muzzle");
    EXPECT_DOUBLE_EQ(h.barrelGroup->x - g.cx(), -12);
    EXPECT_DOUBLE_EQ(h.barrelGroup->y - g.cy(), -101);
    EXPECT_EQ(g.part("frontsight")->parent(), h.barrelGroup.get());
    const engine::Bounds after = g.part("frontsight")->contentBounds();
    EXPECT_NEAR(after.xMin, before.xMin, 1e-9);
    EXPECT_NEAR(after.yMin, before.yMin, 1e-9);
}

// Drawn by hand, the bolt takes the barrel group back 0.8 of its travel over the first 50 and
// no further, never turning it; let go, both come home.
TEST(An94BarrelGroup, RidesBackWithTheBoltAndComesHome) {
    GunInHand g("an94");
    ASSERT_TRUE(g.loaded());
    auto& group = *g.h().barrelGroup;
    const double restX = group.x, restY = group.y;
    g.down(0, "cockhandle");
    struct Step {
        double by, barrelBack;
    };
    for (const Step& s : {Step{25, 20}, Step{25, 40}, Step{60, 40}}) {
        g.move(0, s.by, 0);
        SCOPED_TRACE("barrel back " + std::to_string(s.barrelBack));
        EXPECT_NEAR(group.x - restX, s.barrelBack, 1e-6);
        EXPECT_DOUBLE_EQ(group.y, restY);
        EXPECT_DOUBLE_EQ(group.rotation, 0);
    }
    g.up(0);
    g.wait(500);
    EXPECT_DOUBLE_EQ(group.x, restX);
    EXPECT_EQ(g.status("bolt").text(), "closed");
}

// ---- rear sight ----

// The drum is a sprite of 40 frames of 50 by 35, whatever rear-sight part is asked for, built on
// its first; each tap turns it on a frame, round from the last to the first.
TEST(An94RearSight, TheDrumStepsThroughItsFortyFrames) {
    GunInHand g("an94");
    ASSERT_TRUE(g.loaded());
    host::Request r = g.h().custom.requestFor("rearsight");
    r.parts_id = "rearsight02";
    g.h().module->generateParts(r);
    auto* drum = dynamic_cast<engine::Sprite*>(g.part("rearsight"));
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(host::findRecord(drum)->type, std::optional<std::string>("an94sprite"));
    EXPECT_EQ(drum->length(), 40);
    EXPECT_DOUBLE_EQ(drum->width(), 50);
    EXPECT_DOUBLE_EQ(drum->height(), 35);
    EXPECT_EQ(drum->frame(), 1);
    EXPECT_FALSE(drum->isPlaying());
    const double cx = g.h().Screen.CENTER_X, cy = g.h().Screen.CENTER_Y;
    EXPECT_DOUBLE_EQ(drum->x - cx, 205);
    EXPECT_DOUBLE_EQ(drum->y - cy, -132);
    for (int tap = 1; tap <= 40; ++tap) {
        g.tap("rearsight");
        const int expected = tap % 40 + 1;
        ASSERT_EQ(drum->frame(), expected) << "tap " << tap;
        EXPECT_EQ(g.status("rearSightNo").integer(), expected);
    }
}

// ---- selector and safety ----

// Built, the safety button stands off safe on the first of its two frames.
TEST_F(An94Built, TheSafetyButtonStartsOnItsFirstFrame) {
    auto* safety = dynamic_cast<engine::Sprite*>(g.part("safety"));
    ASSERT_NE(safety, nullptr);
    EXPECT_EQ(g.record("safety")->type, std::optional<std::string>("pushsprite"));
    EXPECT_EQ(safety->length(), 2);
    EXPECT_EQ(safety->frame(), 1);
    EXPECT_DOUBLE_EQ(safety->x - g.cx(), 168);
    EXPECT_DOUBLE_EQ(safety->y - g.cy(), -46);
}

// Each press of the button moves it to its other position and shows that position's frame; a
// refit keeps the gun where it stands, status and frame agreeing.
TEST(An94Safety, PressesAndRefitsKeepStatusAndFrameTogether) {
    GunInHand g("an94");
    ASSERT_TRUE(g.loaded());
    auto rebuild = [&] {
        host::Request r = g.h().custom.requestFor("safety");
        g.h().module->generateParts(r);
    };
    struct Step {
        bool press;
        int no;
        bool safe;
    };
    for (const Step& s :
         {Step{true, 2, true}, Step{false, 2, true}, Step{true, 1, false}, Step{false, 1, false}}) {
        if (s.press)
            g.tap("safety");
        else
            rebuild();
        SCOPED_TRACE(std::string(s.press ? "pressed" : "rebuilt") + " to " + std::to_string(s.no));
        auto* safety = dynamic_cast<engine::Sprite*>(g.part("safety"));
        ASSERT_NE(safety, nullptr);
        EXPECT_EQ(g.status("safetyNo").integer(), s.no);
        EXPECT_EQ(safety->frame(), s.no);
        EXPECT_EQ(g.status("isSafety").isTrue(), s.safe);
    }
}

// The selector's area over its place steps it round full, burst and single; it lies clear of
// the trigger and of the safety button, so that neither touch is taken for the other.
TEST(An94Selector, ItsTouchAreaStepsItRoundClearOfItsNeighbours) {
    GunInHand g("an94");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* area = g.part("selector_touch");
    ASSERT_NE(area, nullptr);
    const engine::Bounds a = area->contentBounds();
    const engine::Bounds button = g.part("selector")->contentBounds();
    const double x = (button.xMin + button.xMax) / 2, y = (button.yMin + button.yMax) / 2;
    EXPECT_TRUE(a.xMin <= x && x <= a.xMax);
    EXPECT_TRUE(a.yMin <= y && y <= a.yMax);
    for (const char* neighbour : {"trigger", "safety"}) {
        SCOPED_TRACE(neighbour);
        const engine::Bounds n = g.part(neighbour)->contentBounds();
        const bool apart =
            n.xMax <= a.xMin || a.xMax <= n.xMin || n.yMax <= a.yMin || a.yMax <= n.yMin;
        EXPECT_TRUE(apart);
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(g.part("selector"));
    ASSERT_NE(sprite, nullptr);
    const int fires[] = {2, 1, 999};
    for (int i = 0; i < 3; ++i) {
        g.tap("selector_touch");
        EXPECT_EQ(g.status("selectedNo").integer(), (i + 1) % 3 + 1);
        EXPECT_EQ(sprite->frame(), (i + 1) % 3 + 1);
        EXPECT_EQ(g.status("selectedFireNum").integer(), fires[i]);
        EXPECT_FALSE(g.status("isSafety").isTrue());
    }
}

// ---- the an94's own parts ----

// The gas tube carries the lower rail and reads "gastube"; the trigger assembly, take-down and
// stock release levers stand where they belong; there is no cleaning rod and no rear-sight base,
// and asking for either builds nothing.
TEST_F(An94Built, ItsOwnPartsAndTheOnesItLacks) {
    auto& h = g.host();
    const host::PartRecord* tube = g.record("gastube");
    ASSERT_NE(tube, nullptr);
    ASSERT_TRUE(tube->rails);
    EXPECT_EQ(*tube->rails, host::Strings{"bottom,-158,-23,5"});
    EXPECT_FALSE(g.record("barrel")->rails);
    EXPECT_EQ(h.partsInfo["gastube"].name_en, "gastube");
    EXPECT_EQ(h.partsInfo["cover"].name_en, "Gasblock");
    EXPECT_TRUE(h.partsInfo["cover"].is_custom);
    EXPECT_FALSE(h.partsInfo["handguard"].is_custom);
    struct Placed {
        const char* name;
        double dx, dy;
    };
    for (const Placed& p : {Placed{"gastube", -285, -57}, Placed{"triggerguard", 216, -30},
                            Placed{"takedownlever", -99, -97},
                            Placed{"stockreleaselever", 286, -56}, Placed{"grip", 231, -41}}) {
        SCOPED_TRACE(p.name);
        const engine::DisplayObject* part = g.part(p.name);
        ASSERT_NE(part, nullptr);
        EXPECT_DOUBLE_EQ(part->x - g.cx(), p.dx);
        EXPECT_DOUBLE_EQ(part->y - g.cy(), p.dy);
    }
    const size_t inMain = h.gunMain->numChildren();
    for (const char* absent : {"unit", "rearsight_base"}) {
        SCOPED_TRACE(absent);
        g.rebuild(absent);
        EXPECT_EQ(g.part(absent), nullptr);
        EXPECT_EQ(h.gunMain->numChildren(), inMain);
    }
}

}  // namespace

}  // namespace layout_an94_test
