// f2000: the round column behind the trigger, the sliding trigger's stops, the bolt group with
// the swing handle 420 ahead of the bolt, the selector disc rebuilt on a frame, the port cover
// worked by a tap, the hand guard moved by its item's offsets and carrying the accessories, the
// muzzle moved both ways by its record, and the drawing order of the pieces that overlap.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/sprite.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_f2000_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;
using gun_test::Offset;
using gun_test::StoredMagazineGun;

// Rounds down the column, from the first round's place by the magazine's top-left corner: a
// double column stepped 2.6 times at first, the factor shrinking to once by round 7, bent
// forward from round 18 and more from round 26.
TEST(F2000Magazine, RoundPlacesDownTheColumn) {
    StoredMagazineGun g("f2000");
    ASSERT_TRUE(g.loaded());
    g.fit("magazine01");
    const auto& places = g.host().magazineAmmoPlace;
    ASSERT_EQ(places.size(), 30u);
    struct Case {
        int round;
        double dx, dy, degree;  // from round 1
    };
    const Case cases[] = {
        {1, 0, 0, 0},
        {2, 0, 15.6, 0.52},
        {3, 0, 28.08, 0.936},
        {6, 0, 52.44096, 1.748032},
        {7, 0, 58.44096, 1.948032},
        {17, 0, 118.44096, 3.948032},
        {18, -1, 125.04096, 4.848032},
        {26, -9.6, 177.84096, 11.948032},
        {30, -16, 204.24096, 15.148032},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        const host::AmmoPlace& p = places[size_t(c.round - 1)];
        EXPECT_NEAR(p.x, g.cx() + 212 + c.dx, 1e-6);
        EXPECT_NEAR(p.y, g.cy() - 108 + c.dy, 1e-6);
        EXPECT_NEAR(p.rotation, c.degree, 1e-6);
    }
    expectAt(g.part("magazine"), g, {134, -108});
    // Straight down: the slow point 30 below the start, the end 600 below, nothing turned.
    const auto* path = host::findRecord(g.host().magazineGroup.get())->as<host::MagazinePath>();
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(path->slow_y, path->start_y + 30, 1e-9);
    EXPECT_NEAR(path->end_y, path->start_y + 600, 1e-9);
    EXPECT_FALSE(path->medium_x.has_value());
    EXPECT_DOUBLE_EQ(path->slow_degree, 0);
    EXPECT_DOUBLE_EQ(path->end_degree, 0);
}

// With nothing stored the default magazine is drawn empty.
TEST(F2000Magazine, EmptyStoreDrawsTheDefaultMagazineWithoutRounds) {
    StoredMagazineGun g("f2000");
    ASSERT_TRUE(g.loaded());
    g.module().createGunLayout(g.id());
    auto& s = g.host().gunStatus;
    EXPECT_EQ(s.get("maxMagazineNum").integer(-1), 0);
    EXPECT_EQ(s.get("nowMagazineInsertNum").integer(-1), 0);
    EXPECT_TRUE(g.host().parts.list("magazine_ammo").empty());
    EXPECT_EQ(g.record("magazine")->parts_id, std::optional<std::string>("magazine01"));
}

// The trigger slides back 15 from where its group stands, through its stops as x positions; a
// request's rotation turns the group and its shadow twin alike, none leaves both at 0.
TEST(F2000Trigger, SlideStopsFromTheGroupsRestPlace) {
    for (std::optional<double> rotation : {std::optional<double>(), std::optional<double>(5)}) {
        SCOPED_TRACE(rotation.value_or(0));
        BuiltGun g("f2000");
        ASSERT_TRUE(g.loaded());
        g.rebuild("trigger", [&](host::Request& r) { r.rotation = rotation; });
        const engine::Group& group = *g.host().triggerGroup;
        expectAt(&group, g, {-80, -22});
        expectAt(g.part("trigger"), g, {-80, -22});
        EXPECT_DOUBLE_EQ(group.rotation, rotation.value_or(0));
        EXPECT_DOUBLE_EQ(g.host().triggerShadowGroup->rotation, rotation.value_or(0));
        const host::PartRecord* rec = host::findRecord(&group);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->type, "slide");
        const auto* tg = rec->as<host::TriggerGroup>();
        ASSERT_NE(tg, nullptr);
        EXPECT_TRUE(tg->fire_step);
        struct Stop {
            const char* name;
            std::optional<double> at;
            double dx;
        };
        const Stop stops[] = {{"start", tg->start_x, -80}, {"lock", tg->lock_x, -79},
                              {"ready", tg->ready_x, -78}, {"fire", tg->fire_x, -72},
                              {"fire2", tg->fire2_x, -67}, {"end", tg->end_x, -65}};
        for (const Stop& s : stops) {
            SCOPED_TRACE(s.name);
            ASSERT_TRUE(s.at.has_value());
            EXPECT_NEAR(*s.at, g.cx() + s.dx, 1e-9);
        }
    }
}

// The bolt far back, the cocker group's corner 13 above it, and the handle 420 ahead of it:
// ten frames that swing out and do not come back by themselves.
TEST(F2000BoltGroup, HandleSwingsFarAheadOfTheBolt) {
    BuiltGun g("f2000");
    ASSERT_TRUE(g.loaded());
    expectAt(g.part("bolt"), g, {200, -115});
    expectAt(g.host().cockerGroup.get(), g, {200, -128});
    expectAt(g.part("cockhandle"), g, {-220, -141});
    const host::PartRecord* rec = g.record("cockhandle");
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->type, "swing");
    EXPECT_EQ(rec->offset_x, std::optional<double>(-420));
    EXPECT_EQ(rec->offset_y, std::optional<double>(-26));
    const auto* handle = g.mech<host::ChargingHandle>("cockhandle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->is_handlereturn, std::optional<bool>(false));
    const auto* sprite = dynamic_cast<const engine::Sprite*>(g.part("cockhandle"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->length(), 10);
    EXPECT_EQ(sprite->frame(), 1);
    const auto* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->cock_up);
    EXPECT_NEAR(t->stop_x, g.cx() + 200 + 185, 1e-9);
    EXPECT_NEAR(t->end_x, g.cx() + 200 + 190, 1e-9);
}

// Pulled back, the handle swings out to its fifth frame and, let go, stays out; pushed
// forward, it folds back in.
TEST(F2000BoltGroup, HandleStaysOutTillPushedForward) {
    gun_test::GunInHand g("f2000");
    ASSERT_TRUE(g.loaded());
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_NE(t, nullptr);
    const double stroke = t->end_x - t->start_x;
    auto* handle = dynamic_cast<engine::Sprite*>(g.part("cockhandle"));
    ASSERT_NE(handle, nullptr);
    g.drag("cockhandle", stroke);
    EXPECT_EQ(handle->frame(), 5);
    g.wait(500);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(handle->frame(), 5);
    g.drag("cockhandle", -40);
    EXPECT_EQ(handle->frame(), 1);
    g.wait(300);
    EXPECT_EQ(handle->frame(), 1);
}

// Built plainly the disc shows full (frame 20); asked for a frame it shows the position whose
// frames hold it, held to the sheet, and the gun status follows what it shows.
TEST(F2000Selector, RebuiltOnAFrameShowsAndSelectsThatPosition) {
    struct Case {
        std::optional<int> frame;
        int shown, selectedNo;
        bool safe;
    };
    const Case cases[] = {
        {std::nullopt, 20, 3, false},
        {10, 10, 2, false},
        {7, 10, 2, false},
        {1, 1, 1, true},
        {99, 20, 3, false},  // past the sheet: its last frame
        {0, 1, 1, true},     // before it: its first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.value_or(-1));
        BuiltGun g("f2000");
        ASSERT_TRUE(g.loaded());
        g.rebuild("selector", [&](host::Request& r) { r.frame = c.frame; });
        const auto* disc = dynamic_cast<const engine::Sprite*>(g.part("selector"));
        ASSERT_NE(disc, nullptr);
        EXPECT_EQ(disc->length(), 20);
        EXPECT_EQ(disc->frame(), c.shown);
        EXPECT_DOUBLE_EQ(disc->rotation, 0);
        auto& s = g.host().gunStatus;
        EXPECT_EQ(s.get("selectedNo").integer(), c.selectedNo);
        EXPECT_EQ(s.get("selectedOrgNo").integer(), c.selectedNo);
        EXPECT_EQ(s.get("isSafety").isTrue(), c.safe);
    }
    // Left on safe, a plain rebuild puts the disc back on full and the gun off safe.
    BuiltGun g("f2000");
    ASSERT_TRUE(g.loaded());
    g.rebuild("selector", [](host::Request& r) { r.frame = 1; });
    ASSERT_TRUE(g.host().gunStatus.get("isSafety").isTrue());
    g.rebuild("selector", [](host::Request& r) { r.frame.reset(); });
    EXPECT_EQ(dynamic_cast<const engine::Sprite*>(g.part("selector"))->frame(), 20);
    EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), 3);
    EXPECT_FALSE(g.host().gunStatus.get("isSafety").isTrue());
}

// A tap swings the cover open about its hinge to -110, the next shuts it; rebuilt, it is shut.
TEST(F2000Port, TapOpensAndShutsTheCover) {
    gun_test::GunInHand g("f2000");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* cover = g.part("port");
    ASSERT_NE(cover, nullptr);
    EXPECT_NEAR(cover->anchorX, 0.07, 1e-9);
    EXPECT_NEAR(cover->anchorY, 0.14, 1e-9);
    EXPECT_DOUBLE_EQ(cover->rotation, 0);
    g.tap("port");
    g.wait(300);
    EXPECT_TRUE(g.status("isPortOpen").isTrue());
    EXPECT_NEAR(g.part("port")->rotation, -110, 1e-9);
    g.tap("port");
    g.wait(300);
    EXPECT_FALSE(g.status("isPortOpen").isTrue());
    EXPECT_NEAR(g.part("port")->rotation, 0, 1e-9);

    g.tap("port");
    g.wait(300);
    host::Request r = g.h().custom.requestFor("port", std::nullopt);
    g.session().module()->generateParts(r);
    g.wait(100);
    EXPECT_NEAR(g.part("port")->rotation, 0, 1e-9);
}

// The hand guard stands where its item's offsets put it, its colour layers with it; a variant
// carries its own offsets.
TEST(F2000Handguard, ItemOffsetsMoveItAndItsLayers) {
    struct Case {
        std::optional<std::string> guard;
        Offset at;
        bool layers;
    };
    const Case cases[] = {
        {std::nullopt, {-217, -37}, false},
        {"handguard02", {-205, -40}, true},   // offsetX 12, offsetY -3
        {"handguard03", {-205, -40}, false},  // a variant of it, with the same offsets
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guard.value_or("default"));
        BuiltGun g("f2000");
        ASSERT_TRUE(g.loaded());
        g.rebuild("handguard", [&](host::Request& r) {
            r.parts_id = c.guard;
            r.is_changeable = true;
        });
        expectAt(g.part("handguard"), g, c.at);
        EXPECT_EQ(g.part("handguard_layer1") != nullptr, c.layers);
        if (c.layers) expectAt(g.part("handguard_layer1"), g, c.at);
    }
}

// The muzzle device sits at the barrel's front end, moved both ways by its own record; a
// screw-on device on an unthreaded barrel gives way to the default muzzle, unmoved.
TEST(F2000Muzzle, ItsRecordMovesItBothWays) {
    struct Case {
        std::optional<std::string> barrel, muzzle;
        Offset fromFront;
        std::optional<std::string> built;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, {0, -116}, std::nullopt},
        {std::nullopt, "muzzle04", {-4, -115}, "muzzle04"},  // offsetX -4, offsetY 1
        {"barrel03", "muzzle04", {0, -116}, std::nullopt},   // unthreaded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barrel.value_or("default") + " " + c.muzzle.value_or("default"));
        BuiltGun g("f2000");
        ASSERT_TRUE(g.loaded());
        g.rebuild("barrel", [&](host::Request& r) { r.parts_id = c.barrel; });
        g.rebuild("muzzle", [&](host::Request& r) { r.parts_id = c.muzzle; });
        const engine::DisplayObject* barrel = g.part("barrel");
        const engine::DisplayObject* muzzle = g.part("muzzle");
        ASSERT_NE(muzzle, nullptr);
        EXPECT_NEAR(muzzle->x, barrel->x - barrel->width() + c.fromFront.dx, 1e-9);
        EXPECT_NEAR(muzzle->y, g.cy() + c.fromFront.dy, 1e-9);
        EXPECT_EQ(g.record("muzzle")->parts_id, c.built);
    }
}

// Accessories ride on the hand guard: the rails they are offered are the upper receiver's top
// rail and the barrel's bottom rail; a sight lands on the top one, a light under the barrel.
TEST(F2000Accessories, MountOnTheRailsAroundTheHandguard) {
    struct Case {
        const char* accessory;
        const char* part;
        const char* side;
        Offset rail;  // its x start and height, from the centre
        double length;
    };
    const Case cases[] = {
        {"accessory01", "receiverupper", "top", {-112 - 146, -139 - 42}, 146 + 168},
        {"accessory03", "barrel", "bottom", {160 - 517, -125 + 60}, 517 - 315},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accessory);
        BuiltGun g("f2000");
        ASSERT_TRUE(g.loaded());
        bool offered = false;
        for (const auto& rail : g.host().actions.accessory.rails("handguard")) {
            if (rail.part != c.part || rail.side != c.side) continue;
            offered = true;
            EXPECT_NEAR(rail.xStart, g.cx() + c.rail.dx, 1e-9);
            EXPECT_NEAR(rail.xEnd, g.cx() + c.rail.dx + c.length, 1e-9);
            EXPECT_NEAR(rail.y, g.cy() + c.rail.dy, 1e-9);
        }
        EXPECT_TRUE(offered);
        g.host().custom.fitAccessory(1, std::string(c.accessory));
        const engine::Group& slot = *g.host().mountGroup.at(1);
        EXPECT_NEAR(slot.y, g.cy() + c.rail.dy, 1e-9);
        EXPECT_GE(slot.x, g.cx() + c.rail.dx - 1e-9);
        EXPECT_LE(slot.x, g.cx() + c.rail.dx + c.length + 1e-9);
    }
}

// Where pieces overlap: the handle over its own shadow (both in the main layer), the upper
// receiver's near image over the trigger group, the port cover over the lower receiver, the
// selector disc over the hand guard.
TEST(F2000Restack, OverlappingPiecesInOrder) {
    BuiltGun g("f2000");
    ASSERT_TRUE(g.loaded());
    auto stack = gun_test::stackingOf(g.objects());
    struct Pair {
        const char* under;
        const char* over;
    };
    const Pair pairs[] = {
        {"cockhandle_shadow", "cockhandle"}, {"triggerGroup", "receiverupper_near"},
        {"receiverupper", "barrelGroup"},    {"receiverlower", "port"},
        {"handguard", "selector"},           {"receiverinner2", "magazineGroup"}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.under) + " < " + p.over);
        ASSERT_TRUE(stack.count(p.under));
        ASSERT_TRUE(stack.count(p.over));
        EXPECT_EQ(stack[p.under].first, stack[p.over].first);
        EXPECT_LT(stack[p.under].second, stack[p.over].second);
    }
}

}  // namespace

}  // namespace layout_f2000_test
