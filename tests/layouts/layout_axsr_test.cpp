// The chassis bolt actions axsr and hecate2: the cocker group and its riders, the safeties (axsr's
// turned up to safe, hecate2's sliding one with a touch target that stays where it started),
// hecate2's parts moved by their items' offsets with their labels kept, the round places, the
// stock's rail and the accessory monopod, hecate2's carrying handle, where accessories mount on
// guns that build no cover, and the group-anchor rule's worked examples.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/runtime/group_anchor.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "tests/cocker_region.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_axsr_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

// ---- bolt group ----

// hecate2's cocker is alone in its group, so its region spans 50 to 120 behind the bolt and 80
// above to 60 below it, wherever the bolt stood when the cocker was built.
TEST(AxsrHecateBolt, Hecate2CockerRegionFollowsTheBoltItWasBuiltOn) {
    gun_test::expectCockerRegionFollowsTheBolt(
        "hecate2", 260, {50, 120, -80, 60}, [](BuiltGun& g, bool) {
            EXPECT_EQ(g.record("cocker")->id, "cockhandle");
            // The bolt's travel stays on its built-in place.
            EXPECT_EQ(g.mech<host::BoltTravel>("bolt")->start_x, g.cx() + 152);
        });
}

// axsr's group stands 167 behind and 40 below the bolt; the indicator and the bolt end ride in
// it, ahead of the cocker on one height, and move with the bolt. hecate2's indicator stands
// fixed in the receiver with a longer throw.
TEST(AxsrHecateBolt, IndicatorsAndBoltEnd) {
    BuiltGun a("axsr");
    ASSERT_TRUE(a.loaded());
    const auto& bolt = *a.part("bolt");
    auto* cockerGroup = a.part("cocker")->parent();
    ASSERT_TRUE(cockerGroup);
    EXPECT_EQ(cockerGroup->x, bolt.x + 167);
    EXPECT_EQ(cockerGroup->y, bolt.y + 40);
    const auto* cocker = a.part("cocker");
    for (const auto& [name, dx] : {std::pair{"indicator", -16.0}, std::pair{"bolttail", -20.0}}) {
        SCOPED_TRACE(name);
        const auto* o = a.part(name);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->parent(), cockerGroup);
        EXPECT_EQ(o->x - cocker->x, dx);
        EXPECT_EQ(o->y - cocker->y, -6);
    }
    EXPECT_EQ(a.mech<host::CockingIndicator>("indicator")->end_x -
                  a.mech<host::CockingIndicator>("indicator")->start_x,
              4);
    EXPECT_TRUE(a.host().partsInfo.at("bolttail").is_custom);
    EXPECT_FALSE(a.host().partsInfo.at("bolt").is_custom);
    // The striker is cocked over the same stretch that throws the case out.
    const auto* t = a.mech<host::BoltTravel>("bolt");
    EXPECT_EQ(t->cock_end_x, t->extract_x);

    BuiltGun h("hecate2");
    ASSERT_TRUE(h.loaded());
    h.rebuild("bolt", [&](host::Request& r) {
        r.x = h.cx() + 300;
        r.is_replace = true;
    });
    h.rebuild("indicator", [](host::Request& r) { r.is_replace = true; });
    const auto* ind = h.part("indicator");
    const auto* ci = h.mech<host::CockingIndicator>("indicator");
    ASSERT_TRUE(ind && ci);
    EXPECT_EQ(ind->parent(), h.host().gunMain.get());
    EXPECT_EQ(ind->x, h.cx() + 262);
    EXPECT_EQ(ind->y, h.cy() - 38);
    EXPECT_EQ(ci->end_x - ci->start_x, 11);
    EXPECT_FALSE(h.part("bolttail"));
    const auto* ht = h.mech<host::BoltTravel>("bolt");
    EXPECT_EQ(ht->extract_x - ht->cock_end_x, 67);
    // Both build a shadow for the handle only.
    for (BuiltGun* g : {&a, &h}) {
        EXPECT_TRUE(g->part("cockhandle_shadow"));
        EXPECT_FALSE(g->part("bolt_shadow"));
    }
}

// ---- safeties ----

// axsr's rotary safety starts on fire at 0 degrees; a tap turns it up to -80, safe, and the
// bolt stays free.
TEST(AxsrHecateSafety, AxsrTurnsUpToSafeLeavingTheBoltFree) {
    GunInHand g("axsr");
    ASSERT_TRUE(g.loaded());
    EXPECT_EQ(g.status("selectedNo").integer(), 2);
    EXPECT_EQ(g.status("selectedOrgNo").integer(), 2);
    EXPECT_EQ(g.part("selector")->rotation, 0);
    EXPECT_FALSE(g.part("selector_touch"));
    g.tap("selector");
    g.wait(500);
    EXPECT_EQ(g.status("selectedNo").integer(), 1);
    EXPECT_TRUE(g.status("isSafety").isTrue());
    EXPECT_NEAR(g.part("selector")->rotation, -80, 1e-6);
    EXPECT_FALSE(g.status("isBoltLocked").isTrue());
}

// hecate2's safety slides 6 back for safe; the touch target is made where the lever starts
// and stays there, and works the lever both ways.
TEST(AxsrHecateSafety, Hecate2SlidesThroughItsTouchTargetWhichStaysPut) {
    GunInHand g("hecate2");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
    auto* lever = g.part("selector");
    auto* touch = g.part("selector_touch");
    ASSERT_TRUE(lever && touch);
    EXPECT_EQ(g.status("selectedNo").integer(), 1);
    EXPECT_EQ(lever->x, cx + 262);
    EXPECT_EQ(lever->y, cy - 26);
    EXPECT_EQ(lever->parent(), h.gunMain.get());
    EXPECT_EQ(touch->x, lever->x);
    EXPECT_EQ(touch->y, lever->y);
    EXPECT_EQ(touch->anchorX, lever->anchorX);
    EXPECT_EQ(touch->anchorY, lever->anchorY);
    EXPECT_EQ(host::findRecord(touch)->id, "selector");
    EXPECT_NE(host::findRecord(touch)->is_body, std::optional<bool>(true));

    g.tap("selector_touch");
    g.wait(300);
    EXPECT_EQ(g.status("selectedNo").integer(), 2);
    EXPECT_TRUE(g.status("isSafety").isTrue());
    EXPECT_TRUE(g.status("isBoltLocked").isTrue());
    EXPECT_NEAR(lever->x, cx + 268, 1e-6);
    EXPECT_EQ(touch->x, cx + 262) << "the touch target stays where the lever started";
    // On safe the bolt is locked: a drag on the cocker leaves it closed.
    g.drag("cocker", 200);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    g.tap("selector_touch");
    g.wait(300);
    EXPECT_EQ(g.status("selectedNo").integer(), 1);
    EXPECT_NEAR(lever->x, cx + 262, 1e-6);
}

// A sliding lever rebuilt with a turn shows it turned, but where it stands along x says which
// position it is on: fire, as built. A new touch target replaces the old one at the start point.
TEST(AxsrHecateSafety, Hecate2LeverRebuiltTurnedStaysOnFire) {
    BuiltGun g("hecate2");
    ASSERT_TRUE(g.loaded());
    auto oldTouch = g.host().parts.ptr("selector_touch");
    ASSERT_TRUE(oldTouch);
    g.rebuild("selector", [](host::Request& r) {
        r.rotation = 15;
        r.is_replace = true;
    });
    const auto* lever = g.part("selector");
    ASSERT_TRUE(lever);
    EXPECT_EQ(lever->rotation, 15);
    EXPECT_EQ(lever->x, g.cx() + 262);
    EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), 1);
    EXPECT_EQ(g.host().gunStatus.get("selectedOrgNo").integer(), 1);
    EXPECT_FALSE(oldTouch->parent()) << "the old touch target is taken off";
    EXPECT_NE(g.part("selector_touch"), oldTouch.get());
    EXPECT_EQ(g.part("selector_touch")->x, g.cx() + 262);
}

// ---- item offsets and labels ----

struct OffsetCase {
    const char* category;
    std::optional<std::string> parts_id;
    double x, y;            // from the screen centre
    double labelX, labelY;  // custom offsets
};

// hecate2's grip, mounter and bipod move by their items' offsets, each where given, and their
// labels move back by the same, so part and label stay together for every part fitted.
TEST(AxsrHecateOffsets, Hecate2PartsMoveByTheirItemsAndKeepTheirLabels) {
    const OffsetCase cases[] = {
        {"grip", "grip02", 278, 3, 86, 10},          // offsetX -6 only
        {"grip", "grip03", 284, 3, 80, 10},          // no offsets
        {"mounter", "mounter02", 59, -68, 70, -55},  // offsetY 5 only
        {"mounter", "mounter03", 51, -76, 78, -47},
        {"bipod", "bipod02", -126, -19, -30, 55},  // 10, -5
        {"bipod", "bipod01", -136, -14, -20, 50},  // the built-in bipod, no offsets
        {"bipod", "bipod03", -128, -14, -28, 50},  // offsetX 8 only
    };
    BuiltGun g("hecate2");
    ASSERT_TRUE(g.loaded());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.parts_id.value_or("default"));
        g.host().custom.fit(c.category, c.parts_id);
        const auto* part = g.part(c.category);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->x - g.cx(), c.x);
        EXPECT_EQ(part->y - g.cy(), c.y);
        const auto& info = g.host().partsInfo.at(c.category);
        EXPECT_EQ(info.custom_offset_x, c.labelX);
        EXPECT_EQ(info.custom_offset_y, c.labelY);
    }
    // The bipod's legs ride on its body: the near leg at body -56, +41.
    g.host().custom.fit("bipod", "bipod02");
    const auto* foot = g.part("bipod_foot");
    ASSERT_TRUE(foot);
    EXPECT_EQ(foot->x - g.cx(), -182);
    EXPECT_EQ(foot->y - g.cy(), 22);
    EXPECT_EQ(host::findRecord(foot)->type, "rotation_right");
    for (const char* piece : {"bipod_foot2", "bipod_foot_far", "bipod_foot_far2", "bipod_spring"}) {
        EXPECT_EQ(g.part(piece)->x, foot->x) << piece;
        EXPECT_EQ(g.part(piece)->y, foot->y) << piece;
    }
    EXPECT_EQ(g.part("bipod_foot_far")->anchorX, foot->anchorX);
    EXPECT_EQ(g.part("bipod_foot_far2")->anchorX, g.part("bipod_foot2")->anchorX);
    // The mounter's rail moves with it.
    g.host().custom.fit("mounter", "mounter02");
    std::vector<double> mounterRails;
    for (const auto& r : g.host().actions.accessory.rails(""))
        if (r.part == "mounter") mounterRails.push_back(r.y - g.cy());
    EXPECT_EQ(mounterRails, std::vector<double>{-76});
}

// axsr's mounter moves by its item's offsets but its label is fixed and not offered; its bipod
// does not move with a bipod's offsets.
TEST(AxsrHecateOffsets, AxsrMounterMovesWithAFixedLabelAndItsBipodStays) {
    BuiltGun g("axsr");
    ASSERT_TRUE(g.loaded());
    g.host().custom.fit("mounter", "mounter02");
    EXPECT_EQ(g.part("mounter")->x - g.cx(), -217);
    EXPECT_EQ(g.part("mounter")->y - g.cy(), -61);
    const auto& info = g.host().partsInfo.at("mounter");
    EXPECT_EQ(info.custom_offset_x, 0);
    EXPECT_EQ(info.custom_offset_y, 0);
    EXPECT_FALSE(info.is_custom);
    EXPECT_FALSE(g.record("mounter")->rails);
    g.host().custom.fit("bipod", "bipod02");
    EXPECT_EQ(g.part("bipod")->x - g.cx(), -240);
    EXPECT_EQ(g.part("bipod")->y - g.cy(), -5);
    EXPECT_EQ(g.part("bipod_foot")->x - g.cx(), -269);
    EXPECT_EQ(g.host().partsInfo.at("bipod").custom_offset_x, -70);
}

// ---- magazine ----

// Five rounds stagger by 1.8 falling by a fifth a round; nothing bends. Built, the even rounds
// lie behind the odd ones and the magazine over them all.
TEST(AxsrHecateMagazine, FiveRoundsLieAtTheirPlaces) {
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"axsr", {0, 9.9, 17.82, 24.156, 29.656}},
        {"hecate2", {0, 14.4, 25.92, 35.136, 43.136}},
    };
    for (const auto& [gun, dy] : cases) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit("magazine", "magazine02");
        auto& h = g.host();
        ASSERT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 5);
        ASSERT_GE(h.magazineAmmoPlace.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(h.magazineAmmoPlace[i].y - h.magazineAmmoPlace[0].y, dy[i], 1e-9);
            EXPECT_EQ(h.magazineAmmoPlace[i].x, h.magazineAmmoPlace[0].x);
            EXPECT_EQ(h.magazineAmmoPlace[i].rotation, 0);
        }
        auto rounds = h.parts.list("magazine_ammo");
        ASSERT_EQ(rounds.size(), 5u);
        auto& group = *h.magazineGroup;
        std::vector<int> order;
        for (int n : {2, 4, 1, 3, 5}) order.push_back(group.indexOf(rounds[size_t(n - 1)].get()));
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        EXPECT_EQ(group.indexOf(g.part("magazine")), int(group.numChildren()) - 1);
    }
    EXPECT_EQ(layouts::hecate2().magazine.column.recoil_back, 30);
    EXPECT_EQ(layouts::axsr().magazine.column.recoil_back, 45);
}

// ---- stock, handle and accessories ----

// axsr's stock carries one rail on its underside, built or replaced; hecate2's none.
TEST(AxsrHecateStock, AxsrStockCarriesItsUndersideRail) {
    BuiltGun g("axsr");
    ASSERT_TRUE(g.loaded());
    for (std::optional<std::string> stock : {std::optional<std::string>{}, {"stock03"}}) {
        SCOPED_TRACE(stock.value_or("default"));
        if (stock) g.host().custom.fit("stock", stock);
        const auto* rec = g.record("stock");
        ASSERT_TRUE(rec && rec->rails && rec->default_rails);
        EXPECT_EQ(*rec->rails, host::Strings{"bottom,118,190,45"});
        EXPECT_EQ(*rec->default_rails, *rec->rails);
        EXPECT_TRUE(g.part("stock_butt_touch"));
        EXPECT_TRUE(g.part("stock_cheek_touch"));
        EXPECT_FALSE(g.part("stock_monopod"));
    }
    BuiltGun h("hecate2");
    ASSERT_TRUE(h.loaded());
    EXPECT_FALSE(h.record("stock")->rails);
    EXPECT_TRUE(h.part("stock_monopod_touch"));
}

// The accessory monopod goes under the butt and hangs its leg folded behind its clamp; a tap
// unfolds it. Asked for a monopod and a launcher at once, both builders run, the monopod's
// first. hecate2 has no monopod builder: the same item is a plain accessory there.
TEST(AxsrHecateAccessory, MonopodHangsItsLegUnderTheButt) {
    {
        GunInHand g("axsr");
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        h.custom.fitAccessory(1, "accessory08");
        ASSERT_TRUE(g.part("accessory1"));
        auto* leg = g.part("accessory1_leg");
        ASSERT_TRUE(leg);
        const auto& slot = *h.mountGroup[1];
        EXPECT_EQ(slot.indexOf(leg), 0) << "the leg hangs behind the clamp";
        const auto* stock = g.part("stock");
        EXPECT_EQ(slot.y, stock->y + 45);
        EXPECT_GE(slot.x, stock->x + 118);
        EXPECT_LE(slot.x, stock->x + 190);
        const double folded = leg->yScale;
        g.tap("accessory1");
        EXPECT_TRUE(g.status("accessory1_on").isTrue());
        EXPECT_GT(leg->yScale, folded);
        g.tap("accessory1");
        EXPECT_EQ(leg->yScale, folded);
    }
    BuiltGun a("axsr");
    ASSERT_TRUE(a.loaded());
    host::ItemRecord both = *a.item("accessory08");
    both.parts_id = "accessory90";
    both.gl_name = "launcher40";
    a.addItem(both);
    a.host().custom.fitAccessory(1, "accessory90");
    ASSERT_TRUE(a.part("accessory1_leg") && a.part("accessory1_glsight"));
    const auto& slot = *a.host().mountGroup[1];
    EXPECT_LT(slot.indexOf(a.part("accessory1_leg")), slot.indexOf(a.part("accessory1_glsight")));

    BuiltGun h("hecate2");
    ASSERT_TRUE(h.loaded());
    host::ItemRecord plain = *a.item("accessory08");
    plain.accessories->arrows = {"up"};
    plain.accessories->default_arrow = "up";
    h.addItem(plain);
    h.host().custom.fitAccessory(1, "accessory08");
    EXPECT_TRUE(h.part("accessory1"));
    EXPECT_FALSE(h.part("accessory1_leg"));
}

// Neither gun builds a cover, the category their slots were told to mount on: the accessories
// take the rails of the parts that carry them, axsr's hand guard (on the upper receiver's line)
// and hecate2's mounter; sights the receiver's rail where there is one.
TEST(AxsrHecateAccessory, AccessoriesMountOnTheRailedPartsNotAMissingCover) {
    struct Case {
        const char* gun;
        const char* light;  // where an accessory facing up goes
        double y;           // that rail's line, from the screen centre
        double xFrom, xTo;
        double leftY, leftFrom, leftTo;  // the side rail, where the laser goes facing left
    };
    for (const Case& c : {Case{"axsr", "accessory03", -69, -318, 284, -38, -200, -60},
                          Case{"hecate2", "accessory03", -81, -168, 285, -39, -114, 1}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_FALSE(g.part("cover"));
        EXPECT_FALSE(g.part("cover_shadow"));
        for (const char* id : {c.light, "accessory01"}) {
            SCOPED_TRACE(id);
            g.host().custom.fitAccessory(1, id);
            ASSERT_TRUE(g.part("accessory1")) << "detached";
            const auto& slot = *g.host().mountGroup[1];
            EXPECT_NEAR(slot.y - g.cy(), c.y, 1e-6);
            EXPECT_GE(slot.x - g.cx(), c.xFrom);
            EXPECT_LE(slot.x - g.cx(), c.xTo);
        }
        g.host().custom.fitAccessory(2, "accessory04");
        ASSERT_TRUE(g.part("accessory2")) << "detached";
        EXPECT_EQ(g.store().slot(g.id(), 2)->arrow, std::optional<std::string>("left"));
        const auto& side = *g.host().mountGroup[2];
        EXPECT_NEAR(side.y - g.cy(), c.leftY, 1e-6);
        EXPECT_GE(side.x - g.cx(), c.leftFrom);
        EXPECT_LE(side.x - g.cx(), c.leftTo);
    }
}

// hecate2's carrying handle: 20 frames from the sheet named after its category, lying on its
// first frame over the receiver; a tap unfolds it, the next folds it back.
TEST(AxsrHecateHandle, Hecate2HandleFoldsAndUnfoldsOnATap) {
    GunInHand g("hecate2");
    ASSERT_TRUE(g.loaded());
    auto* handle = dynamic_cast<engine::Sprite*>(g.part("handle"));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->length(), 20);
    EXPECT_EQ(handle->x - g.h().Screen.CENTER_X, -61);
    EXPECT_EQ(handle->y - g.h().Screen.CENTER_Y, -125);
    EXPECT_EQ(handle->anchorX, 0);
    EXPECT_EQ(handle->anchorY, 0.5);
    EXPECT_EQ(g.frame("handle"), 1);
    EXPECT_FALSE(g.h().partsInfo.at("handle").is_custom);
    g.tap("handle");
    g.wait(600);
    EXPECT_EQ(g.frame("handle"), 20);
    g.tap("handle");
    g.wait(600);
    EXPECT_EQ(g.frame("handle"), 1);
    GunInHand a("axsr");
    ASSERT_TRUE(a.loaded());
    EXPECT_FALSE(a.part("handle"));
}

// ---- the group-anchor rule ----

// The worked examples: the marker's place in the group's box is its anchor, and the group
// stands at the marker with its members where they were drawn.
TEST(AxsrHecateGroupAnchor, WorkedExamples) {
    struct Case {
        engine::Bounds box;
        engine::Point marker;
        double anchorX, anchorY;
    };
    const Case cases[] = {
        {{560, 300, 600, 380}, {570, 316}, 0.25, 0.2},
        {{100, 300, 900, 360}, {580, 330}, 0.6, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marker.x << "," << c.marker.y);
        engine::Group group;
        auto member = std::make_shared<engine::Rect>(c.box.width(), c.box.height());
        member->anchorX = member->anchorY = 0;
        member->x = c.box.xMin;
        member->y = c.box.yMin;
        group.insert(member);
        layouts::settleOnMarker(group, c.marker);
        EXPECT_NEAR(group.anchorX, c.anchorX, 1e-9);
        EXPECT_NEAR(group.anchorY, c.anchorY, 1e-9);
        EXPECT_EQ(group.x, c.marker.x);
        EXPECT_EQ(group.y, c.marker.y);
        engine::Point corner = group.localTransform().apply(engine::Point{c.box.xMin, c.box.yMin});
        EXPECT_NEAR(corner.x, c.box.xMin, 1e-9);
        EXPECT_NEAR(corner.y, c.box.yMin, 1e-9);
    }
}

// The whole gun is placed before the muzzle is fitted again: the rebuilt muzzle and its group
// stand where they stood.
TEST(AxsrHecateGroupAnchor, MuzzleRebuiltAfterTheGunIsPlacedStaysInPlace) {
    for (const char* gun : {"axsr", "hecate2"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.module().insertGroup();
        engine::Bounds before = g.part("muzzle")->contentBounds();
        engine::Bounds barrel = g.part("barrel")->contentBounds();
        for (std::optional<std::string> muzzle : {std::optional<std::string>{}, {"muzzle03"}}) {
            g.rebuild("muzzle", [&](host::Request& r) {
                r.parts_id = muzzle;
                r.is_replace = true;
            });
            g.rebuild("muzzle", [](host::Request& r) {
                r.parts_id.reset();
                r.is_replace = true;
            });
            engine::Bounds after = g.part("muzzle")->contentBounds();
            EXPECT_NEAR(after.xMin, before.xMin, 1e-6);
            EXPECT_NEAR(after.yMin, before.yMin, 1e-6);
            EXPECT_NEAR(g.part("barrel")->contentBounds().xMin, barrel.xMin, 1e-6);
        }
    }
}

// ---- the frame ----

// Each builds only its own categories: asked for another's, nothing is built.
TEST(AxsrHecateFrame, EachBuildsOnlyItsOwnCategories) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"axsr", {"triggerguard", "trunions", "handle", "cover"}},
        {"hecate2", {"handguard", "bottomrail", "unit", "bolttail", "cover"}},
    };
    for (const auto& [gun, others] : cases) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const auto& list = g.module().createPartsList();
        for (const char* category : others) {
            SCOPED_TRACE(category);
            EXPECT_EQ(std::count(list.begin(), list.end(), category), 0);
            g.rebuild(category, [](host::Request& r) { r.is_replace = true; });
            EXPECT_TRUE(g.host().parts.namesOf(category).empty());
        }
    }
    // Only hecate2 makes the second muzzle smoke.
    BuiltGun a("axsr"), h("hecate2");
    ASSERT_TRUE(a.loaded() && h.loaded());
    EXPECT_FALSE(a.host().engine.particles.emitter("SmokeExtra"));
    EXPECT_TRUE(h.host().engine.particles.emitter("SmokeExtra"));
}

}  // namespace

}  // namespace layout_axsr_test
