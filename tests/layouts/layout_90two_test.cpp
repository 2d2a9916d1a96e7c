// 90two and aps, the double-action pistols whose levers ride on the slide: their round columns
// placed from the magazine, the slide group standing by its corner closed and held open with
// the lever (and 90two's firing-pin block) riding in it, aps's catch stations and magazine path,
// a rebuilt lever whose drawn angle and selected position agree, the muzzle offsets each reads,
// aps's smaller rounds and cut case frames, and the accessory on aps's rail-less frame.
#include <gtest/gtest.h>

#include <cmath>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_90two_test {

namespace {

using gun_test::BuiltGun;
using gun_test::Offset;
using gun_test::StoredMagazineGun;

bool registered(const char* gun) {
    return layouts::findGun(gun) != nullptr;
}

engine::Point drawnAt(host::Host& h, const std::string& name) {
    engine::DisplayObject* o = h.parts.get(name);
    if (!o) return {1e9, 1e9};
    return gun_test::inLayer(*o, h.gunMain.get());
}

}  // namespace

// Round place 1 stands at an offset from the magazine image; each further place adds the step
// times a factor that starts at 1.5 and falls by 0.8 a round to 1 (a double column). A ten-round
// magazine is drawn so the steps after the fourth show the plain step.
TEST(NinetyTwoAndAps, RoundPlacesRunDownTheColumnFromTheMagazine) {
    struct Place {
        const char* gun;
        int round;
        double x, y;
    };
    const Place places[] = {
        {"90two", 1, 159, -177},     {"90two", 2, 167.7, -145.5}, {"90two", 3, 174.66, -120.3},
        {"90two", 4, 180.46, -99.3}, {"90two", 5, 186.26, -78.3}, {"90two", 10, 215.26, 26.7},
        {"aps", 1, 189, -200},       {"aps", 2, 194.7, -170},     {"aps", 3, 199.26, -146},
        {"aps", 4, 203.06, -126},    {"aps", 5, 206.86, -106},    {"aps", 10, 225.86, -6},
    };
    for (const char* gun : {"90two", "aps"}) {
        SCOPED_TRACE(gun);
        if (!registered(gun)) GTEST_SKIP() << gun << " is not registered";
        StoredMagazineGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.fit("magazine02");
        auto& h = g.host();
        ASSERT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 10);
        ASSERT_EQ(h.magazineAmmoPlace.size(), 10u);
        ASSERT_EQ(h.parts.list("magazine_ammo").size(), 10u);
        for (const Place& p : places) {
            if (std::string(p.gun) != gun) continue;
            SCOPED_TRACE(p.round);
            const host::AmmoPlace& at = h.magazineAmmoPlace[size_t(p.round - 1)];
            EXPECT_NEAR(at.x - g.cx(), p.x, 1e-9);
            EXPECT_NEAR(at.y - g.cy(), p.y, 1e-9);
            EXPECT_NEAR(at.rotation, 0, 1e-9);
        }
        // The insert rounds wait at round place 1.
        for (const auto& round : h.parts.list("insert_ammo")) {
            EXPECT_NEAR(round->x, h.magazineAmmoPlace[0].x, 1e-9);
            EXPECT_NEAR(round->y, h.magazineAmmoPlace[0].y, 1e-9);
        }
    }
}

// The slide group stands where its corner of the slide image lies (90two: bottom right, aps:
// bottom middle) and, built held open, the held-open stroke further back; the lever and 90two's
// firing-pin block ride in it, while the slide's image left on the frame keeps its place.
TEST(NinetyTwoAndAps, SlideGroupAndItsRidersStandBackWhenBuiltHeldOpen) {
    struct Case {
        const char* gun;
        Offset group;
        double stroke;
        std::vector<const char*> riders;
    };
    const Case cases[] = {
        {"90two", {351, -148}, 175, {"cocker", "frontsight", "rearsight", "selector", "afpb"}},
        {"aps", {2, -150}, 230, {"cocker", "frontsight", "rearsight", "selector"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        app::GunSession closed, held;
        ASSERT_TRUE(closed.load(c.gun));
        ASSERT_TRUE(held.load(c.gun, {{"isBoltstopEnabled", host::Value(true)}}));
        host::Host& a = *closed.host();
        host::Host& b = *held.host();
        const double cx = a.Screen.CENTER_X, cy = a.Screen.CENTER_Y;
        EXPECT_NEAR(a.cockerGroup->x, cx + c.group.dx, 1e-9);
        EXPECT_NEAR(a.cockerGroup->y, cy + c.group.dy, 1e-9);
        EXPECT_NEAR(b.cockerGroup->x, cx + c.group.dx + c.stroke, 1e-9);
        EXPECT_NEAR(b.cockerGroup->y, cy + c.group.dy, 1e-9);
        for (const char* rider : c.riders) {
            SCOPED_TRACE(rider);
            ASSERT_NE(a.parts.get(rider), nullptr);
            EXPECT_EQ(a.parts.get(rider)->parent(), a.cockerGroup.get());
            engine::Point p = drawnAt(a, rider), q = drawnAt(b, rider);
            EXPECT_NEAR(q.x - p.x, c.stroke, 1e-6);
            EXPECT_NEAR(q.y - p.y, 0, 1e-6);
        }
        engine::Point p = drawnAt(a, "cocker_sub"), q = drawnAt(b, "cocker_sub");
        EXPECT_NEAR(q.x, p.x, 1e-6);
        EXPECT_NEAR(q.y, p.y, 1e-6);
        // The stroke is the carrier's, the held-open stop behind its closed place.
        const auto* travel = host::findRecord(a.parts.get("bolt"))->as<host::BoltTravel>();
        ASSERT_NE(travel, nullptr);
        EXPECT_NEAR(travel->stop_x - travel->start_x, c.stroke, 1e-9);
    }
}

// The carriers' stations as the slide runs back: neither barrel turns, and aps's barrel does not
// move at all (both of its barrel stations lie at the closed place).
TEST(NinetyTwoAndAps, CarrierStationsLeaveTheBarrelUnturned) {
    struct Case {
        const char* gun;
        double start, barrelEnd, cockEnd, extract, insert, stop, end;
    };
    const Case cases[] = {
        {"90two", -37, -7, 33, 133, 133, 138, 145},
        {"aps", 2, 2, 52, 182, 184, 232, 237},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* t = g.mech<host::BoltTravel>("bolt");
        ASSERT_NE(t, nullptr);
        const double cx = g.cx();
        EXPECT_NEAR(t->start_x - cx, c.start, 1e-9);
        EXPECT_NEAR(t->barrel_start_x - cx, c.start, 1e-9);
        EXPECT_NEAR(t->barrel_end_x - cx, c.barrelEnd, 1e-9);
        EXPECT_NEAR(t->cock_end_x - cx, c.cockEnd, 1e-9);
        EXPECT_NEAR(t->extract_x - cx, c.extract, 1e-9);
        EXPECT_NEAR(t->insert_x - cx, c.insert, 1e-9);
        EXPECT_NEAR(t->stop_x - cx, c.stop, 1e-9);
        EXPECT_NEAR(t->end_x - cx, c.end, 1e-9);
        EXPECT_EQ(t->barrel_start_degree, 0);
        EXPECT_EQ(t->barrel_end_degree, 0);
        EXPECT_FALSE(t->barrel_unlock_degree.has_value());
        // The barrel group turns about a marker on the barrel's own height.
        EXPECT_NEAR(g.part("barrel_center")->y, g.part("barrel")->y, 1e-9);
    }
}

// Drawn back by hand, the slide takes the lever (and its group) and the drawn carrier with it;
// the barrel group never turns: 90two's follows the slide straight back over the first 30 of
// its travel (its share 0.99 of that stretch) and stops, aps's stays where it is.
TEST(NinetyTwoAndAps, SlideDrawnBackCarriesTheLeverAndLeavesTheBarrelUnturned) {
    struct Case {
        const char* gun;
        double barrelTravel;
    };
    const Case cases[] = {{"90two", 30 * 0.99}, {"aps", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        gun_test::GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        const double groupX = h.cockerGroup->x, barrelX = h.barrelGroup->x;
        const double boltX = g.part("bolt")->x;
        const engine::Point lever = drawnAt(h, "selector");
        g.down(1, "cockhandle");
        g.move(1, 120, 0);
        const double back = h.cockerGroup->x - groupX;
        ASSERT_GT(back, 60);
        EXPECT_NEAR(g.part("bolt")->x - boltX, back, 1e-6);
        EXPECT_NEAR(drawnAt(h, "selector").x - lever.x, back, 1e-6);
        EXPECT_NEAR(drawnAt(h, "selector").y, lever.y, 1e-6);
        EXPECT_NEAR(h.barrelGroup->rotation, 0, 1e-9);
        EXPECT_NEAR(h.barrelGroup->x - barrelX, c.barrelTravel, 1e-6);
        g.up(1);
        g.wait(400);
        EXPECT_NEAR(h.cockerGroup->x, groupX, 1e-6);
        EXPECT_NEAR(h.barrelGroup->x, barrelX, 1e-6);
        EXPECT_NEAR(h.barrelGroup->rotation, 0, 1e-9);
    }
}

// aps's catch at the heel of the grip slides back along x: rest at its own place, the magazine
// let go 7 further back, the end 8 back; it sets no knock of its own.
TEST(NinetyTwoAndAps, ApsCatchSlidesBackFromItsPlace) {
    if (!registered("aps")) GTEST_SKIP() << "aps is not registered";
    BuiltGun g("aps");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* c = g.part("magazinecatch");
    gun_test::expectAt(c, g, {374, 261});
    const auto* s = g.mech<host::SlidingCatch>("magazinecatch");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g.record("magazinecatch")->type, std::optional<std::string>("right"));
    EXPECT_NEAR(s->start_x - g.cx(), 374, 1e-9);
    EXPECT_NEAR(s->release_x - g.cx(), 381, 1e-9);
    EXPECT_NEAR(s->end_x - g.cx(), 382, 1e-9);
    EXPECT_FALSE(s->is_knock.value_or(false));
    EXPECT_FALSE(s->start_y.has_value());
    // No label is offered for it: the catch is not customisable.
    EXPECT_FALSE(g.host().partsInfo.at("magazinecatch").is_custom);
}

// The magazine paths out of the grip: start at the magazine image, a slow point a tenth of the
// way, the end far below.
TEST(NinetyTwoAndAps, MagazinePathsDropOutOfTheGrip) {
    struct Case {
        const char* gun;
        Offset start, slow, end;
    };
    const Case cases[] = {
        {"90two", {89, -200}, {102, -150}, {219, 300}},
        {"aps", {120, -230}, {128, -180}, {200, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const host::PartRecord* rec = host::findRecord(g.host().magazineGroup.get());
        const host::MagazinePath* p = rec ? rec->as<host::MagazinePath>() : nullptr;
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->start_x - g.cx(), c.start.dx, 1e-9);
        EXPECT_NEAR(p->start_y - g.cy(), c.start.dy, 1e-9);
        EXPECT_NEAR(p->slow_x - g.cx(), c.slow.dx, 1e-9);
        EXPECT_NEAR(p->slow_y - g.cy(), c.slow.dy, 1e-9);
        EXPECT_NEAR(p->end_x - g.cx(), c.end.dx, 1e-9);
        EXPECT_NEAR(p->end_y - g.cy(), c.end.dy, 1e-9);
        EXPECT_EQ(p->start_degree, 0);
        EXPECT_EQ(p->slow_degree, 0);
        EXPECT_EQ(p->end_degree, 0);
    }
}

// A lever built anew starts in the gun's own position (90two fire, aps full), drawn at its
// angle; handed an angle, it is drawn there and the selected position is the one it shows, so
// that a lever drawn on safe is never taken for full.
TEST(NinetyTwoAndAps, RebuiltLeverShowsTheSelectedPosition) {
    struct Case {
        const char* gun;
        std::optional<double> rotation;
        double drawn;
        int selected;
        bool safe;
        int fireNum;
    };
    const Case cases[] = {
        {"90two", std::nullopt, 0, 1, false, 1}, {"90two", -63, -63, 2, true, 0},
        {"aps", std::nullopt, 0, 3, false, 999}, {"aps", 160, 160, 1, true, 0},
        {"aps", 100, 100, 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + std::to_string(c.rotation.value_or(-1)));
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("selector", [&](host::Request& r) { r.rotation = c.rotation; });
        auto& h = g.host();
        engine::DisplayObject* lever = g.part("selector");
        ASSERT_NE(lever, nullptr);
        EXPECT_EQ(lever->parent(), h.cockerGroup.get());
        EXPECT_NEAR(lever->rotation, c.drawn, 1e-9);
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), c.selected);
        EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), c.selected);
        EXPECT_EQ(h.gunStatus.get("isSafety").isTrue(), c.safe);
        EXPECT_EQ(h.gunStatus.get("selectedFireNum").integer(), c.fireNum);
    }
}

// 90two's muzzle stands on the bore's line whatever the device's vertical offset and moves by
// its horizontal one alone; aps's takes both. A screw-on device asks for a threaded barrel.
TEST(NinetyTwoAndAps, MuzzleTakesTheOffsetsItsGunReads) {
    struct Case {
        const char* gun;
        const char* barrel;
        const char* muzzle;
        double dx, dy;  // from the barrel's front end and the bore's line
        bool fitted;
    };
    const Case cases[] = {
        {"90two", "barrel02", "muzzle03", 4, 0, true},
        {"90two", "barrel02", "muzzle02", 0, 0, true},
        {"90two", "barrel03", "muzzle03", 0, 0, false},
        {"aps", "barrel02", "muzzle03", 4, -2, true},
        {"aps", "barrel03", "muzzle03", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.barrel + " " + c.muzzle);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        h.custom.fit("barrel", std::string(c.barrel));
        h.custom.fit("muzzle", std::string(c.muzzle));
        engine::DisplayObject* barrel = g.part("barrel");
        engine::DisplayObject* muzzle = g.part("muzzle");
        ASSERT_NE(barrel, nullptr);
        ASSERT_NE(muzzle, nullptr);
        const auto* points = g.mech<host::BarrelPoints>("barrel");
        ASSERT_NE(points, nullptr);
        const double front = barrel->x - barrel->width() * barrel->xScale;
        EXPECT_NEAR(muzzle->x, front + c.dx, 1e-9);
        EXPECT_NEAR(muzzle->y, points->firepoint_y + c.dy, 1e-9);
        EXPECT_EQ(g.record("muzzle")->parts_id,
                  c.fitted ? std::optional<std::string>(c.muzzle) : std::nullopt);
    }
}

// 90two's barrel takes colour patterns: its layers lie in the barrel group with the barrel's
// anchors and place, hidden until a pattern is chosen, which shows its own layer alone.
TEST(NinetyTwoAndAps, NinetyTwoBarrelLayersLieWithTheBarrel) {
    if (!registered("90two")) GTEST_SKIP() << "90two is not registered";
    BuiltGun g("90two");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fit("barrel", std::string("barrel02"));
    engine::DisplayObject* barrel = g.part("barrel");
    ASSERT_NE(barrel, nullptr);
    for (const char* name : {"barrel_layer1", "barrel_layer2"}) {
        SCOPED_TRACE(name);
        engine::DisplayObject* layer = g.part(name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->parent(), h.barrelGroup.get());
        EXPECT_FALSE(layer->isVisible);
        EXPECT_EQ(layer->anchorX, 1);
        EXPECT_EQ(layer->anchorY, 0.5);
        EXPECT_EQ(layer->x, barrel->x);
        EXPECT_EQ(layer->y, barrel->y);
    }
    EXPECT_EQ(g.part("barrel_layer3"), nullptr);
    h.custom.choosePattern("barrel", std::string("02"));
    ASSERT_NE(g.part("barrel_layer2"), nullptr);
    EXPECT_FALSE(g.part("barrel_layer1")->isVisible);
    EXPECT_TRUE(g.part("barrel_layer2")->isVisible);
    // The default barrel offers none.
    h.custom.fit("barrel", std::nullopt);
    EXPECT_EQ(g.part("barrel_layer1"), nullptr);
}

// aps draws its rounds smaller than the sheet's frames: 0.95 in the magazine, 0.9 inserted and
// taken back out of the chamber; its spinning cases are cut 130 by 50 and shrink to 0.85.
TEST(NinetyTwoAndAps, ApsRoundsAndCasesAreDrawnSmaller) {
    if (!registered("aps")) GTEST_SKIP() << "aps is not registered";
    StoredMagazineGun g("aps");
    ASSERT_TRUE(g.loaded());
    g.fit("magazine01");
    auto& h = g.host();
    ASSERT_EQ(h.parts.list("magazine_ammo").size(), 20u);
    for (const auto& round : h.parts.list("magazine_ammo")) {
        EXPECT_NEAR(round->xScale, 0.95, 1e-9);
        EXPECT_NEAR(round->yScale, 0.95, 1e-9);
    }
    ASSERT_FALSE(h.parts.list("insert_ammo").empty());
    for (const auto& round : h.parts.list("insert_ammo")) EXPECT_NEAR(round->xScale, 0.9, 1e-9);
    ASSERT_FALSE(h.parts.list("remove_ammo").empty());
    for (const auto& round : h.parts.list("remove_ammo")) EXPECT_NEAR(round->xScale, 0.9, 1e-9);
    for (size_t i = 1; i < h.extractAmmoGroup.size(); ++i) {
        const host::PartRecord* rec = host::findRecord(h.extractAmmoGroup[i].get());
        const host::Cartridge* c = rec ? rec->as<host::Cartridge>() : nullptr;
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->endXscale, std::optional<double>(0.85));
    }
    for (const auto& spun : h.parts.list("extract_ammo")) {
        EXPECT_NEAR(spun->width(), 130, 1e-9);
        EXPECT_NEAR(spun->height(), 50, 1e-9);
    }
    // The 90two's rounds keep the sheet's own size.
    if (!registered("90two")) return;
    StoredMagazineGun n("90two");
    ASSERT_TRUE(n.loaded());
    n.fit("magazine02");
    for (const auto& round : n.host().parts.list("magazine_ammo"))
        EXPECT_NEAR(round->xScale, 1, 1e-9);
}

// aps's frame has no rail string, yet the laser fitted to it finds a place under the frame,
// hung ahead of its trigger guard, and is put in its slot.
TEST(NinetyTwoAndAps, ApsRaillessFrameTakesFrameAccessories) {
    if (!registered("aps")) GTEST_SKIP() << "aps is not registered";
    BuiltGun g("aps");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    EXPECT_FALSE(g.record("receiverlower")->rails.has_value());
    h.custom.fitAccessory(1, std::string("accessory01"));
    engine::Group& slot = *h.mountGroup[1];
    EXPECT_EQ(slot.parent(), h.gunMain.get());
    const host::PartRecord* rec = host::findRecord(&slot);
    const host::SlotRecord* s = rec ? rec->as<host::SlotRecord>() : nullptr;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->arrow, std::optional<std::string>("down"));
    ASSERT_NE(g.part("accessory1"), nullptr);
    const engine::Bounds frame = g.part("receiverlower")->contentBounds();
    const engine::Bounds guard = g.part("triggerguard")->contentBounds();
    const engine::Bounds a = g.part("accessory1")->contentBounds();
    // It hangs from the guard's top, its middle ahead of the guard, under the frame's front.
    EXPECT_NEAR(a.yMin, guard.yMin, 1);
    EXPECT_LE((a.xMin + a.xMax) / 2, guard.xMin);
    EXPECT_GE((a.xMin + a.xMax) / 2, frame.xMin);
}

// Categories the gun does not list build nothing, and the 90two's firing-pin block is never
// offered for customising while its takedown lever and guide are.
TEST(NinetyTwoAndAps, UnlistedCategoriesBuildNothing) {
    for (const char* gun : {"90two", "aps"}) {
        SCOPED_TRACE(gun);
        if (!registered(gun)) GTEST_SKIP() << gun << " is not registered";
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("backstrap");
        EXPECT_EQ(g.part("backstrap"), nullptr);
        EXPECT_FALSE(g.host().partsInfo.count("backstrap"));
    }
    if (!registered("90two")) return;
    BuiltGun g("90two");
    ASSERT_TRUE(g.loaded());
    auto& info = g.host().partsInfo;
    EXPECT_FALSE(info.count("afpb"));
    EXPECT_TRUE(info.at("takedownlever").is_custom);
    EXPECT_TRUE(info.at("guide").is_custom);
    engine::DisplayObject* block = g.part("afpb");
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(static_cast<bool>(block->onTouch));
    const auto* b = g.mech<host::FiringPinBlock>("afpb");
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->start_y - g.cy(), -201, 1e-9);
    EXPECT_NEAR(b->end_y - g.cy(), -208, 1e-9);
    EXPECT_NEAR(block->y, b->start_y, 1e-9);
}

}  // namespace layout_90two_test
