// fal over its template: the push catch and its larger area work the magazine alike, the near
// receiver wall keeps its colour layers on it after a restack, the bipod spring stands from
// the body as as50's does, the sliding rear sight's two ends, the hand guard's top edge as the
// accessories' one rail, and the parts placed from their items and from the bolt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/families/battle_rifle/battle_rifle.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_fal_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

constexpr const char* kGun = "fal";

// Refits `category` with the part `parts_id` in its second colour pattern.
void refitInPattern(BuiltGun& g, const std::string& category, const std::string& parts_id) {
    g.rebuild(category, [&](host::Request& r) {
        r.parts_id = parts_id;
        r.pattern_id = "02";
        r.is_changeable = true;
        r.is_replace = true;
    });
}

// A press on either the catch or its larger area drops the magazine and a second brings the
// next one in: both are push buttons, the area no turning catch with no angles.
TEST(FalCatch, CatchAndItsAreaArePushedAlike) {
    for (const char* pressed : {"magazinecatch", "magazinecatch_touch"}) {
        SCOPED_TRACE(pressed);
        GunInHand g(kGun);
        ASSERT_TRUE(g.loaded());
        const auto* area = host::findRecord(g.part("magazinecatch_touch"));
        const auto* button = host::findRecord(g.part("magazinecatch"));
        ASSERT_TRUE(area && button);
        EXPECT_EQ(area->type, button->type);
        EXPECT_EQ(area->type, std::optional<std::string>("push"));
        EXPECT_EQ(area->id, std::optional<std::string>("magazinecatch"));
        ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
        g.tap(pressed);
        g.wait(1500);
        EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
        g.tap(pressed);
        g.wait(1500);
        EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
    }
}

// The area (80 by 100) stands ahead of the catch, over the magazine's top: a finger on the
// magazine in the gun presses the catch.
TEST(FalCatch, AreaStandsOverTheMagazineAheadOfTheCatch) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* area = g.part("magazinecatch_touch");
    gun_test::expectAt(g.part("magazinecatch"), g, {120, -9});
    gun_test::expectAt(area, g, {63, 10});
    EXPECT_EQ(area->width(), 80);
    EXPECT_EQ(area->height(), 100);
    engine::Bounds a = area->contentBounds();
    engine::Bounds mag = g.part("magazine")->contentBounds();
    engine::Bounds button = g.part("magazinecatch")->contentBounds();
    const double midX = (a.xMin + a.xMax) / 2, midY = (a.yMin + a.yMax) / 2;
    EXPECT_TRUE(midX > mag.xMin && midX < mag.xMax && midY > mag.yMin && midY < mag.yMax);
    EXPECT_LT(a.xMin, button.xMin);
}

// With two colour patterns on the upper receiver, each pattern layer of the near wall lies on
// the near wall after a restack, not under every part of the gun.
TEST(FalNearImage, NearLayersAreRestackedOnTheNearWall) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    refitInPattern(g, "receiverupper", "receiverupper02");
    ASSERT_EQ(h.utools.getLayoutsPatterns(true, "02", "receiverupper02").size(), 2u);
    const engine::Group& main = *h.gunMain;
    const int near = main.indexOf(g.part("receiverupper_near"));
    ASSERT_GE(near, 0);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const std::string suffix = "_layer" + std::to_string(i);
        const engine::DisplayObject* nearLayer = g.part("receiverupper_near" + suffix);
        const engine::DisplayObject* layer = g.part("receiverupper" + suffix);
        ASSERT_TRUE(nearLayer && layer);
        EXPECT_EQ(main.indexOf(nearLayer), near + i);
        EXPECT_GT(main.indexOf(layer), main.indexOf(g.part("receiverupper")));
        gun_test::expectAt(nearLayer, g, {129, -50});
        gun_test::expectAt(layer, g, {129, -50});
        EXPECT_FALSE(nearLayer->isVisible);
    }
    // The near wall with its layers lies under the magazine, the bolt and the receiver.
    EXPECT_LT(near + 2, main.indexOf(h.magazineGroup.get()));
    EXPECT_LT(near + 2, main.indexOf(g.part("bolt")));
    EXPECT_LT(near + 2, main.indexOf(g.part("receiverupper")));
}

// The spring stands from the bipod's body as as50's stands from its body, whatever the two
// bodies' places; the legs pivot at fal's body itself.
TEST(FalBipod, SpringStandsFromTheBodyAsOnAs50) {
    BuiltGun fal(kGun), as50("as50");
    ASSERT_TRUE(fal.loaded() && as50.loaded());
    auto from = [](BuiltGun& g, const char* piece) {
        const engine::DisplayObject* p = g.part(piece);
        const engine::DisplayObject* body = g.part("bipod");
        EXPECT_TRUE(p && body) << piece;
        return p && body ? engine::Point{p->x - body->x, p->y - body->y} : engine::Point{};
    };
    engine::Point want = from(as50, "bipod_spring");
    engine::Point got = from(fal, "bipod_spring");
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    gun_test::expectAt(fal.part("bipod_spring"), fal, {-344, -49});
    for (const char* leg : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"}) {
        SCOPED_TRACE(leg);
        gun_test::expectAt(fal.part(leg), fal, {-340, -60});
        EXPECT_EQ(fal.part(leg)->rotation, 0);
        EXPECT_EQ(fal.part(leg)->anchorX, 0.04);
        EXPECT_EQ(fal.part(leg)->anchorY, 0.64);
    }
}

// The rear sight is built at its start and carries both ends in content units, with no label.
TEST(FalRearSight, BuiltAtItsStartWithBothEnds) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    gun_test::expectAt(g.part("rearsight"), g, {269, -110});
    const auto* s = g.mech<host::RearSightSteps>("rearsight");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g.record("rearsight")->type, std::optional<std::string>("slide_silent"));
    EXPECT_NEAR(s->start_x, g.cx() + 269, 1e-9);
    EXPECT_NEAR(s->start_y, g.cy() - 110, 1e-9);
    EXPECT_NEAR(s->end_x, g.cx() + 299, 1e-9);
    ASSERT_TRUE(s->end_y);
    EXPECT_NEAR(*s->end_y, g.cy() - 105, 1e-9);
    EXPECT_FALSE(g.host().partsInfo.count("rearsight"));
}

// No part of the gun carries rails, so the hand guard's top edge is the one rail (a sight's
// place on it: the battle rifles' table): an accessory that mounts only below is refused.
TEST(FalAccessory, OnlyTheHandGuardTopEdgeTakesAccessories) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const auto& name : h.parts.names()) {
        const auto* rec = host::findRecord(h.parts.get(name));
        EXPECT_FALSE(rec && rec->rails && !rec->rails->empty()) << name << " carries rails";
    }
    h.custom.fitAccessory(1, std::string("accessory03"));
    EXPECT_TRUE(h.parts.has("accessory1")) << "a light mounted up is placed";
    host::ItemRecord below = *g.item("accessory03");
    below.parts_id = "accessory91";
    below.accessories->default_arrow = "down";
    below.accessories->arrows = {"down"};
    below.accessories->keyed.clear();
    g.addItem(below);
    h.custom.fitAccessory(2, std::string("accessory91"));
    EXPECT_FALSE(h.parts.has("accessory2"));
    EXPECT_FALSE(g.store().slot(g.id(), 2)) << "not detached";
}

// A hand guard item's offsets move the guard and all its pattern layers, anchored by its muzzle
// end; a screw-on muzzle on the unthreaded barrel leaves the default muzzle at the barrel's end.
TEST(FalItems, HandGuardLayersFollowItsOffsetsAndTheThreadRuleHolds) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    refitInPattern(g, "handguard", "handguard02");
    const host::ItemRecord* guard = g.item("handguard02");
    ASSERT_TRUE(guard && guard->offsetX && guard->offsetY);
    for (const char* name : {"handguard", "handguard_layer1", "handguard_layer2"}) {
        SCOPED_TRACE(name);
        gun_test::expectAt(g.part(name), g, {-22 + *guard->offsetX, -73 + *guard->offsetY});
        EXPECT_EQ(g.part(name)->anchorX, 1);
        EXPECT_EQ(g.part(name)->anchorY, 0.5);
    }

    g.host().custom.fit("barrel", std::string("barrel03"));
    ASSERT_NE(g.item("barrel03")->is_screw, 1);
    g.host().custom.fit("muzzle", std::string("muzzle02"));
    const engine::DisplayObject* muzzle = g.part("muzzle");
    const engine::DisplayObject* barrel = g.part("barrel");
    ASSERT_TRUE(muzzle && barrel);
    EXPECT_EQ(host::findRecord(muzzle)->parts_id, std::nullopt);
    EXPECT_NEAR(muzzle->x, barrel->x - barrel->width(), 1e-9);
    EXPECT_NEAR(muzzle->y, g.cy() - 62, 1e-9);
}

// The image-less handle stands 70 ahead of and 2 below the bolt; the cocker group stands 80
// behind the bolt even when the gun is built held open, since the cocker does not ride the bolt.
TEST(FalBolt, HandleFromTheBoltAndCockerGroupFixed) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    gun_test::expectAt(g.part("cockhandle"), g, {5, -64});
    gun_test::expectAt(h.cockerGroup.get(), g, {155, -43});
    h.setGunStatus("isBoltstopEnabled", true);
    g.rebuild("cocker", [](host::Request& r) { r.is_replace = true; });
    gun_test::expectAt(h.cockerGroup.get(), g, {155, -43});
    const auto* link = g.mech<host::CockerLink>("cocker");
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->is_boltlink);
}

// The drawn cocker and the handle's area ahead of it each draw the bolt back and chamber a
// round; the carrying handle drawn over the cocker still swings up at a tap on its middle.
TEST(FalBolt, TheDrawnCockerAndTheHandlesAreaBothDrawTheBolt) {
    for (const char* grabbed : {"cocker", "cockhandle"}) {
        SCOPED_TRACE(grabbed);
        GunInHand g(kGun);
        ASSERT_TRUE(g.loaded());
        ASSERT_NE(g.status("chamber").text(), "round");
        g.down(0, grabbed);
        g.move(0, 150, 0);
        g.up(0);
        g.wait(500);
        EXPECT_EQ(g.status("chamber").text(), "round");
        g.tap("handle");
        EXPECT_TRUE(g.status("isHandleUp").isTrue());
    }
}

// The three-position lever is built on full.
TEST(FalSelector, BuiltOnFull) {
    GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    EXPECT_EQ(g.status("selectedNo").integer(), 3);
    EXPECT_EQ(g.status("selectedFireNum").integer(), 999);
    EXPECT_EQ(g.part("selector")->rotation, 160);
}

// A tap on the carrying handle lifts it at once and its picture swings up through the 20
// frames in a few hundredths of a second; the next tap lays it down the same way.
TEST(FalCarryingHandle, ATapSwingsItThroughItsFrames) {
    GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    ASSERT_EQ(g.frame("handle"), 1);
    struct Step {
        bool up;
        int from, to;
    };
    for (const Step& s : {Step{true, 1, 20}, Step{false, 20, 1}}) {
        SCOPED_TRACE(s.up ? "lifted" : "laid down");
        g.tap("handle");
        EXPECT_EQ(g.status("isHandleUp").isTrue(), s.up);
        const int midway = g.frame("handle");
        EXPECT_NE(midway, s.from);
        EXPECT_NE(midway, s.to);
        g.wait(400);
        EXPECT_EQ(g.frame("handle"), s.to);
    }
}

}  // namespace

}  // namespace layout_fal_test
