// The battle rifles on the striker pistols' frame, one row a gun: where the magazine lays its
// rounds, where the bolt stops, where the muzzle meets the barrel and the path the magazine
// leaves by; and what holds for every member: the gun hung 62 % across and 48 % down, the
// cocker's shadow twin on the cocker group as the bolt moves, the trigger's twin restacked over
// the barrel's, a bipod without an item record left a placeholder, and a sight placed on the
// gun although its mount part carries no rail strings.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "layouts/registry.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_battle_rifle_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

const std::vector<const char*> kMembers = {"as50", "fal"};

// ---- rounds, bolt points, muzzle and magazine path, as rows ----

// Round `round` of a column long enough to hold it lies at (dx, dy) from the screen centre.
struct RoundCase {
    const char* gun;
    int round;
    double dx, dy;
};

TEST(BattleRifle, RoundsLieDownTheColumn) {
    const std::vector<RoundCase> cases = {
        {"as50", 1, 133, -6},
        {"as50", 2, 132.83, 9.3},
        {"as50", 3, 132.66, 24.6},
        {"as50", 4, 132.49, 39.9},
        {"as50", 10, 131.47, 131.7},
        {"as50", 13, 130.96, 177.6},
        // A double column: the stagger 2.6 shrinks by a fifth a round down to 1 from round 6.
        {"fal", 1, 64, -47},
        {"fal", 2, 64, -34},
        {"fal", 3, 64, -23.6},
        {"fal", 4, 64, -15.28},
        {"fal", 5, 64, -8.624},
        {"fal", 6, 64, -3.2992},
        {"fal", 7, 64, 1.7008},
        {"fal", 20, 64, 66.7008},
    };
    for (const RoundCase& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(std::string(c.gun) + " round " + std::to_string(c.round));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        auto places = layouts::columnPlaces(*column, c.round);
        ASSERT_EQ(places.size(), size_t(c.round));
        EXPECT_NEAR(places.back().x, g.cx() + c.dx, 1e-9);
        EXPECT_NEAR(places.back().y, g.cy() + c.dy, 1e-9);
        EXPECT_NEAR(places.back().rotation, 0, 1e-9);
        // The rounds the magazine holds are laid where the column puts them.
        const auto& held = g.host().magazineAmmoPlace;
        if (size_t(c.round) <= held.size() &&
            c.round <= g.host().gunStatus.get("maxMagazineNum").integer()) {
            EXPECT_NEAR(held[size_t(c.round - 1)].x, places.back().x, 1e-9);
            EXPECT_NEAR(held[size_t(c.round - 1)].y, places.back().y, 1e-9);
        }
    }
}

// A stop of the bolt's travel at dx from the screen centre, as the gun is built.
struct BoltPoint {
    const char* gun;
    const char* field;
    double dx;
};

std::map<std::string, double> boltPoints(const host::BoltTravel& t) {
    return {{"start_x", t.start_x},
            {"lock_x", t.lock_x},
            {"cock_start_x", t.cock_start_x},
            {"cock_end_x", t.cock_end_x},
            {"jammed_x", t.jammed_x},
            {"safety_x", t.safety_x},
            {"sound_x", t.sound_x},
            {"extract_x", t.extract_x},
            {"insert_x", t.insert_x},
            {"stop_x", t.stop_x},
            {"end_x", t.end_x},
            {"barrel_start_x", t.barrel_start_x},
            {"barrel_end_x", t.barrel_end_x}};
}

TEST(BattleRifle, BoltStopsLieBehindTheClosedBolt) {
    const std::vector<BoltPoint> cases = {
        {"as50", "start_x", 177},      {"as50", "lock_x", 179},    {"as50", "cock_start_x", 177},
        {"as50", "cock_end_x", 227},   {"as50", "jammed_x", 207},  {"as50", "safety_x", 277},
        {"as50", "sound_x", 297},      {"as50", "extract_x", 337}, {"as50", "insert_x", 353},
        {"as50", "stop_x", 355},       {"as50", "end_x", 358},     {"as50", "barrel_start_x", 177},
        {"as50", "barrel_end_x", 177}, {"fal", "start_x", 75},     {"fal", "lock_x", 77},
        {"fal", "cock_start_x", 75},   {"fal", "cock_end_x", 125}, {"fal", "jammed_x", 105},
        {"fal", "sound_x", 145},       {"fal", "extract_x", 167},  {"fal", "insert_x", 169},
        {"fal", "stop_x", 180},        {"fal", "end_x", 185},      {"fal", "barrel_start_x", 75},
        {"fal", "barrel_end_x", 75},
    };
    for (const BoltPoint& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(std::string(c.gun) + " " + c.field);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* t = g.mech<host::BoltTravel>("bolt");
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(boltPoints(*t).at(c.field) - g.cx(), c.dx);
        EXPECT_DOUBLE_EQ(g.part("bolt")->x, t->start_x) << "the bolt is built closed";
    }
}

// The muzzle's rear end lies `seat` behind the fitted barrel's front end, at dy from the screen
// centre whatever vertical offset its item gives.
struct MuzzleSeat {
    const char* gun;
    std::optional<const char*> barrel;  // unset: the default barrel
    double seat, dy;
};

TEST(BattleRifle, MuzzleOverlapsTheBarrelsFrontEnd) {
    const std::vector<MuzzleSeat> cases = {
        {"as50", std::nullopt, 17, -27}, {"as50", "barrel02", 17, -27},
        {"as50", "barrel03", 17, -27},   {"fal", std::nullopt, 0, -62},
        {"fal", "barrel02", 0, -62},     {"fal", "barrel03", 0, -62},
    };
    for (const MuzzleSeat& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(std::string(c.gun) + " " + c.barrel.value_or("default barrel"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        if (c.barrel) g.host().custom.fit("barrel", std::string(*c.barrel));
        engine::DisplayObject* barrel = g.part("barrel");
        engine::DisplayObject* muzzle = g.part("muzzle");
        ASSERT_TRUE(barrel && muzzle);
        EXPECT_DOUBLE_EQ(muzzle->x, barrel->x - barrel->width() + c.seat);
        EXPECT_DOUBLE_EQ(muzzle->y, g.cy() + c.dy);
        EXPECT_EQ(muzzle->parent(), g.host().barrelGroup.get());
    }
}

// The path the magazine drops by: all at x (from the centre), through a turned middle point.
struct DropPath {
    const char* gun;
    double x, startY, mediumY, mediumDegree, slowY, slowDegree, endY, endDegree;
};

TEST(BattleRifle, MagazineDropsStraightDown) {
    const std::vector<DropPath> cases = {{"as50", 69, -25, -23, 10, 5, 10, 575, 0},
                                         {"fal", 21, -59, -57, 15, -29, 10, 541, 70}};
    for (const DropPath& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* p = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
        ASSERT_NE(p, nullptr);
        const double cx = g.cx(), cy = g.cy();
        for (double x : {p->start_x, p->medium_x.value_or(-1), p->slow_x, p->end_x})
            EXPECT_DOUBLE_EQ(x - cx, c.x);
        EXPECT_DOUBLE_EQ(p->start_y - cy, c.startY);
        EXPECT_DOUBLE_EQ(p->start_degree, 0);
        EXPECT_DOUBLE_EQ(p->medium_y.value_or(0) - cy, c.mediumY);
        EXPECT_DOUBLE_EQ(p->medium_degree.value_or(0), c.mediumDegree);
        EXPECT_DOUBLE_EQ(p->slow_y - cy, c.slowY);
        EXPECT_DOUBLE_EQ(p->slow_degree, c.slowDegree);
        EXPECT_DOUBLE_EQ(p->end_y - cy, c.endY);
        EXPECT_DOUBLE_EQ(p->end_degree, c.endDegree);
    }
}

// ---- what holds for every member ----

TEST(BattleRifle, GunHangsFromItsFrameAnchor) {
    for (const char* gun : kMembers) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_EQ(layouts::findGun(gun)->family, "battle_rifle");
        EXPECT_DOUBLE_EQ(g.host().gunGlobal->anchorX, 0.62);
        EXPECT_DOUBLE_EQ(g.host().gunGlobal->anchorY, 0.48);
    }
}

// The cocker's shadow twin stands on the cocker group with its anchors once the gun is placed,
// and the cocker's shadow keeps its place under the cocker while the bolt is drawn back (the
// cocker riding with it where it is linked to the bolt).
TEST(BattleRifle, CockerShadowFollowsTheCockerGroup) {
    for (const char* gun : kMembers) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        EXPECT_DOUBLE_EQ(h.cockShadowGroup->x, h.cockerGroup->x);
        EXPECT_DOUBLE_EQ(h.cockShadowGroup->y, h.cockerGroup->y);
        EXPECT_DOUBLE_EQ(h.cockShadowGroup->anchorX, h.cockerGroup->anchorX);
        EXPECT_DOUBLE_EQ(h.cockShadowGroup->anchorY, h.cockerGroup->anchorY);
        engine::DisplayObject* cocker = g.part("cocker");
        engine::DisplayObject* shadow = g.part("cocker_shadow");
        ASSERT_TRUE(cocker && shadow);
        auto centre = [](const engine::DisplayObject& o) {
            engine::Bounds b = o.contentBounds();
            return engine::Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        };
        const engine::Point apart0 = {centre(*shadow).x - centre(*cocker).x,
                                      centre(*shadow).y - centre(*cocker).y};
        const double closed = h.cockerGroup->x;
        g.down(0, "cockhandle");
        g.move(0, 100, 0);
        // The shadows are put under their parts once a frame; the finger moved after it.
        g.wait(1000.0 / 60);
        // fal's cocker is not linked to the bolt: its group stays where it was built.
        const auto* link = host::recordOf<host::CockerLink>(cocker);
        ASSERT_NE(link, nullptr);
        if (link->is_boltlink)
            EXPECT_GT(h.cockerGroup->x, closed + 50) << "the bolt was not drawn";
        else
            EXPECT_DOUBLE_EQ(h.cockerGroup->x, closed);
        EXPECT_GT(g.status("boltX").number(), 50) << "the bolt was not drawn";
        // The pull tilts the bolt a hair, which turns the shadow about its own anchor: a
        // shadow left behind would be a whole step (10) or more away.
        EXPECT_NEAR(centre(*shadow).x - centre(*cocker).x, apart0.x, 0.5);
        EXPECT_NEAR(centre(*shadow).y - centre(*cocker).y, apart0.y, 0.5);
        g.up(0);
    }
}

// The trigger's shadow twin is the host's group and the restack raises it by its name, right
// over the shadow its gun's order puts under it (as50: the barrel's twin; fal: the dust cover's).
TEST(BattleRifle, TriggerShadowTwinRestackedOverTheBarrels) {
    const std::vector<std::pair<const char*, const char*>> under = {{"as50", "barrelShadowGroup"},
                                                                    {"fal", "cover_shadow"}};
    for (const auto& [gun, below] : under) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        ASSERT_EQ(h.triggerShadowGroup->parent(), h.gunShadow.get());
        ASSERT_EQ(h.barrelShadowGroup->parent(), h.gunShadow.get());
        const engine::DisplayObject* beneath = h.group(below);
        if (!beneath) beneath = g.part(below);
        ASSERT_NE(beneath, nullptr) << below;
        EXPECT_EQ(h.gunShadow->indexOf(h.triggerShadowGroup.get()),
                  h.gunShadow->indexOf(beneath) + 1);
        EXPECT_GT(h.gunShadow->indexOf(h.triggerShadowGroup.get()),
                  h.gunShadow->indexOf(h.barrelShadowGroup.get()));
        EXPECT_EQ(h.parts.get("triggerShadowGroup"), nullptr) << "no part is filed under it";
    }
}

// A bipod part the catalogue has no record for is a 5 by 5 invisible body where the bipod
// stands, still labelled, with no shadow, legs or spring; the gun restacks without them.
TEST(BattleRifle, BipodWithoutRecordIsAPlaceholder) {
    for (const char* gun : kMembers) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_NE(g.part("bipod_foot"), nullptr) << "the default bipod has its legs";
        const double x = g.part("bipod")->x, y = g.part("bipod")->y;
        g.rebuild("bipod", [](host::Request& r) { r.parts_id = "bipod99"; });
        engine::DisplayObject* body = g.part("bipod");
        ASSERT_NE(body, nullptr);
        EXPECT_DOUBLE_EQ(body->width(), 5);
        EXPECT_DOUBLE_EQ(body->height(), 5);
        EXPECT_DOUBLE_EQ(body->x, x);
        EXPECT_DOUBLE_EQ(body->y, y);
        for (const char* piece : {"bipod_shadow", "bipod_foot", "bipod_foot2", "bipod_foot_far",
                                  "bipod_foot_far2", "bipod_spring"})
            EXPECT_EQ(g.part(piece), nullptr) << piece;
        ASSERT_TRUE(g.host().partsInfo.count("bipod"));
        EXPECT_TRUE(g.host().partsInfo.at("bipod").is_custom);
        g.module().globalLayerClean();
    }
}

// The mount part carries no rail strings, yet a sight is placed: on the rail of another part,
// or on the mount part's top edge where the gun has no top rail at all.
struct SightPlace {
    const char* gun;
    const char* mount;  // the gun's mount category
    const char* sight;
    double xMin, xMax, y;  // the slot's place, from the screen centre
};

TEST(BattleRifle, SightPlacedThoughTheMountPartHasNoRails) {
    // fal: no part carries rails, so the hand guard's top edge is the one rail.
    const std::vector<SightPlace> cases = {{"as50", "mounter", "accessory01", -138, 23, -79},
                                           {"fal", "handguard", "accessory01", -292, -22, -101}};
    for (const SightPlace& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const auto* mount = g.record(c.mount);
        ASSERT_NE(mount, nullptr);
        EXPECT_FALSE(mount->rails) << c.mount << " carries rails";
        h.custom.fitAccessory(1, std::string(c.sight));
        const auto* slot = host::recordOf<host::SlotRecord>(h.mountGroup[1].get());
        ASSERT_NE(slot, nullptr) << "the sight was not mounted";
        EXPECT_EQ(slot->arrow, std::optional<std::string>("up"));
        EXPECT_GE(h.mountGroup[1]->x - g.cx(), c.xMin);
        EXPECT_LE(h.mountGroup[1]->x - g.cx(), c.xMax);
        EXPECT_DOUBLE_EQ(h.mountGroup[1]->y - g.cy(), c.y);
        EXPECT_NE(g.part("accessory1"), nullptr);
    }
}

}  // namespace

}  // namespace layout_battle_rifle_test
