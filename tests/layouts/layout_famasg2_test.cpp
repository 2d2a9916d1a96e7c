// famasg2, the bullpup of the apc9 line: where its magazines lay their rounds (straight or
// curved by the magazine fitted), the muzzle label the fitted muzzle and barrel pick, where the
// bipod's legs hang by the bipod fitted; and, worked by the hand, how a pull fires by its two
// levers, the push-up bolt stop, the grenade-launcher sight and where its grenade round waits.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_famasg2_test {

namespace {

using gun_test::BuiltGun;

struct Place {
    int round;
    double dx, dy, rotation;
};

// The column of the magazine the store holds: the straight magazines and their variants stand
// their rounds upright one under the other; any other magazine drifts forward and leans in two
// bends.
TEST(Famasg2Magazine, ColumnFollowsTheMagazineFitted) {
    const std::vector<Place> straight25 = {{1, 251, -37, 0},
                                           {2, 251, -24, 0},
                                           {3, 251, -13.6, 0},
                                           {7, 251, 11.7008, 0},
                                           {25, 251, 101.7008, 0}};
    const std::vector<Place> straight20 = {
        {1, 251, -37, 0}, {7, 251, 11.7008, 0}, {20, 251, 76.7008, 0}};
    const std::vector<Place> curved30 = {
        {6, 250.125984, 6.7008, 0},       {17, 249.025984, 61.7008, 0},
        {18, 248.125984, 67.3008, 1.2},   {25, 241.825984, 106.5008, 9.6},
        {26, 240.225984, 112.1008, 10.1}, {30, 233.825984, 134.5008, 12.1}};
    struct Case {
        const char* parts_id;
        int capacity;
        const std::vector<Place>& places;
    };
    const Case cases[] = {
        {"magazine01", 25, straight25}, {"magazine02", 25, straight25},
        {"magazine04", 20, straight20}, {"magazine05", 20, straight20},
        {"magazine03", 30, curved30},   {"magazine06", 30, curved30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts_id);
        BuiltGun g("famasg2");
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        g.emptyStore();
        g.store().addMagazine(g.id(), std::string(c.parts_id), 10);
        g.rebuild("magazine");
        EXPECT_EQ(g.record("magazine")->parts_id, c.parts_id);
        ASSERT_EQ(h.magazineAmmoPlace.size(), size_t(c.capacity));
        for (const Place& p : c.places) {
            const host::AmmoPlace& at = h.magazineAmmoPlace[size_t(p.round - 1)];
            EXPECT_NEAR(at.x, g.cx() + p.dx, 1e-6) << "round " << p.round;
            EXPECT_NEAR(at.y, g.cy() + p.dy, 1e-6) << "round " << p.round;
            EXPECT_NEAR(at.rotation, p.rotation, 1e-6) << "round " << p.round;
        }
    }
}

// Without a stored magazine the default magazine is drawn empty with the straight column, and
// its path drops straight down without a middle point.
TEST(Famasg2Magazine, EmptyStoreDrawsTheStraightDefaultEmpty) {
    BuiltGun g("famasg2");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    g.emptyStore();
    g.rebuild("magazine");
    EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(-1), 0);
    EXPECT_TRUE(h.magazineAmmoPlace.empty());
    const auto* c = g.mech<host::MagazineColumn>("magazine");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->step_x, 0);
    EXPECT_EQ(c->curve_point1, 20);
    EXPECT_EQ(c->curve_point2, 25);
    const auto* path = host::findRecord(h.magazineGroup.get())->as<host::MagazinePath>();
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->medium_x.has_value());
    EXPECT_DOUBLE_EQ(path->slow_y, path->start_y + 30);
    EXPECT_DOUBLE_EQ(path->end_y, path->start_y + 600);
}

// The muzzle label by the muzzle and the barrel fitted: a "muzzle03" or a variant moves it to
// -200; the barrel "barrel02" itself (not a variant) to -150 whatever the muzzle; otherwise it
// stands at -50.
TEST(Famasg2MuzzleLabel, FollowsTheFittedMuzzleAndBarrel) {
    struct Case {
        std::optional<std::string> muzzle, barrel;
        double x;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, -50}, {"muzzle04", std::nullopt, -50},
        {"muzzle03", std::nullopt, -200},  {"muzzle05", std::nullopt, -200},
        {"muzzle03", "barrel02", -150},    {"muzzle05", "barrel02", -150},
        {std::nullopt, "barrel02", -150},  {"muzzle03", "barrel03", -200},
        {std::nullopt, "barrel03", -50},   {"muzzle03", "barrel04", -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muzzle.value_or("default muzzle") + " on " +
                     c.barrel.value_or("default barrel"));
        BuiltGun g("famasg2");
        ASSERT_TRUE(g.loaded());
        g.rebuild("barrel", [&](host::Request& r) { r.parts_id = c.barrel; });
        g.rebuild("muzzle", [&](host::Request& r) {
            r.parts_id = c.muzzle;
            r.is_replace = host::Value(true);
        });
        EXPECT_EQ(g.host().partsInfo["muzzle"].custom_offset_x, c.x);
        EXPECT_EQ(g.host().partsInfo["muzzle"].custom_offset_y, -10);
    }
}

// A barrel changed away from "barrel02" takes its label offset with it, and so does a muzzle
// changed away from "muzzle03", though the muzzle is not rebuilt with the barrel.
TEST(Famasg2MuzzleLabel, ChangingAwayLeavesNothingBehind) {
    BuiltGun g("famasg2");
    ASSERT_TRUE(g.loaded());
    auto fit = [&](const char* category, std::optional<std::string> id) {
        g.rebuild(category, [&](host::Request& r) {
            r.parts_id = id;
            r.is_replace = host::Value(true);
        });
    };
    fit("barrel", "barrel02");
    EXPECT_EQ(g.host().partsInfo["muzzle"].custom_offset_x, -150);
    fit("barrel", std::nullopt);
    EXPECT_EQ(g.host().partsInfo["muzzle"].custom_offset_x, -50);
    fit("muzzle", "muzzle03");
    EXPECT_EQ(g.host().partsInfo["muzzle"].custom_offset_x, -200);
    fit("barrel", "barrel02");
    EXPECT_EQ(g.host().partsInfo["muzzle"].custom_offset_x, -150);
    fit("barrel", "barrel04");
    EXPECT_EQ(g.host().partsInfo["muzzle"].custom_offset_x, -200);
    fit("muzzle", std::nullopt);
    EXPECT_EQ(g.host().partsInfo["muzzle"].custom_offset_x, -50);
}

// The legs hang from the leg anchor: (0.047, 0.24) for a "bipod02" by id or by family, (0.05,
// 0.5) for any other bipod (a variant of "bipod02" included); the near lower leg keeps y 0.5
// and slides its anchor x from the first number to the second.
TEST(Famasg2Bipod, LegAnchorsFollowTheBipodFitted) {
    struct Case {
        std::optional<std::string> bipod;
        double x, y;
    };
    const Case cases[] = {
        {std::nullopt, 0.05, 0.5}, {"bipod01", 0.05, 0.5}, {"bipod02", 0.047, 0.24},
        {"bipod03", 0.047, 0.24},  {"bipod04", 0.05, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bipod.value_or("default bipod"));
        BuiltGun g("famasg2");
        ASSERT_TRUE(g.loaded());
        g.rebuild("bipod", [&](host::Request& r) { r.parts_id = c.bipod; });
        for (const char* leg : {"bipod_foot", "bipod_foot_far", "bipod_foot_far2"}) {
            const engine::DisplayObject* o = g.part(leg);
            ASSERT_NE(o, nullptr) << leg;
            EXPECT_DOUBLE_EQ(o->anchorX, c.x) << leg;
            EXPECT_DOUBLE_EQ(o->anchorY, c.y) << leg;
            EXPECT_DOUBLE_EQ(o->x, g.cx() - 288) << leg;
            EXPECT_DOUBLE_EQ(o->y, g.cy() - 80) << leg;
        }
        const engine::DisplayObject* lower = g.part("bipod_foot2");
        ASSERT_NE(lower, nullptr);
        EXPECT_DOUBLE_EQ(lower->anchorX, c.x);
        EXPECT_DOUBLE_EQ(lower->anchorY, 0.5);
        const auto* ext = g.mech<host::LegExtension>("bipod_foot2");
        ASSERT_NE(ext, nullptr);
        EXPECT_DOUBLE_EQ(ext->start_anchorX, c.x);
        EXPECT_DOUBLE_EQ(ext->end_anchorX, c.y);
        const auto* fold = g.mech<host::LegFold>("bipod_foot");
        ASSERT_NE(fold, nullptr);
        EXPECT_EQ(fold->end_degree, 92);
        EXPECT_EQ(g.record("bipod_foot")->type, "rotation_left");
    }
}

// Both levers are built on full; asked for a frame, each shows it held to its sheet, and its
// position follows the frame it shows (the nearest position whose margin holds it).
TEST(Famasg2Levers, BuiltFrameIsHeldToTheSheetAndSetsThePosition) {
    struct Case {
        const char* lever;
        const char* statusKey;
        std::optional<int> frame;
        int shown, position;
    };
    const Case cases[] = {
        {"selector", "selectedNo", std::nullopt, 40, 3},
        {"selector", "selectedNo", 20, 20, 2},
        {"selector", "selectedNo", 1, 1, 1},
        {"selector", "selectedNo", 99, 40, 3},
        {"selector", "selectedNo", -3, 1, 1},
        {"burstselector", "selectedBurstNo", std::nullopt, 20, 2},
        {"burstselector", "selectedBurstNo", 1, 1, 1},
        {"burstselector", "selectedBurstNo", 40, 20, 2},
        {"burstselector", "selectedBurstNo", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lever) + " asked for frame " +
                     (c.frame ? std::to_string(*c.frame) : "none"));
        BuiltGun g("famasg2");
        ASSERT_TRUE(g.loaded());
        g.rebuild(c.lever, [&](host::Request& r) { r.frame = c.frame; });
        const auto* sprite = dynamic_cast<const engine::Sprite*>(g.part(c.lever));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->frame(), c.shown);
        EXPECT_EQ(g.host().gunStatus.get(c.statusKey).integer(), c.position);
    }
    // The burst selector stands slanted whatever the request asks.
    BuiltGun g("famasg2");
    ASSERT_TRUE(g.loaded());
    g.rebuild("burstselector", [](host::Request& r) { r.rotation = 0; });
    EXPECT_EQ(g.part("burstselector")->rotation, 14);
}

}  // namespace

namespace {

using gun_test::GunInHand;

// Ten rounds in the magazine and one chambered behind a cocked hammer; the trigger held down
// three seconds; the rounds fired.
long roundsFromAPull(GunInHand& g) {
    g.h().actions.mechanism.setMagazineRounds(10);
    g.h().setGunStatus("chamber", "round");
    g.h().setGunStatus("hammer", "cocked");
    g.wait(50);
    const long before = g.status("firedRounds").integer();
    g.down(1, "trigger");
    g.wait(3000);
    const long fired = g.status("firedRounds").integer() - before;
    g.up(1);
    g.wait(300);
    return fired;
}

}  // namespace

// Worked by taps (the selector steps from full to single to safe, the burst selector from full
// to burst), a pull fires nothing on safe, one on single, and on full what the burst selector
// says: a burst of three, or on until the magazine is empty.
TEST(Famasg2FireControl, APullFiresWhatBothLeversSay) {
    struct Case {
        const char* what;
        int selectorTaps, burstTaps;
        long fireNum, rounds;
    };
    const Case cases[] = {
        {"full, burst selector on full", 0, 0, 999, 11},
        {"full, burst selector on burst", 0, 1, 3, 3},
        {"single, burst selector on full", 1, 0, 1, 1},
        {"single, burst selector on burst", 1, 1, 1, 1},
        {"safe, burst selector on full", 2, 0, 0, 0},
        {"safe, burst selector on burst", 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunInHand g("famasg2");
        ASSERT_TRUE(g.loaded());
        for (int i = 0; i < c.selectorTaps; ++i) g.tap("selector");
        for (int i = 0; i < c.burstTaps; ++i) g.tap("burstselector");
        EXPECT_EQ(g.status("selectedNo").integer(), c.selectorTaps == 0   ? 3
                                                    : c.selectorTaps == 1 ? 1
                                                                          : 2);
        EXPECT_EQ(g.status("selectedBurstNo").integer(), c.burstTaps == 0 ? 2 : 1);
        EXPECT_EQ(g.status("selectedFireNum").integer(), c.fireNum);
        EXPECT_EQ(g.status("isSafety").isTrue(), c.fireNum == 0);
        EXPECT_EQ(roundsFromAPull(g), c.rounds);
        EXPECT_EQ(roundsFromAPull(g), c.rounds) << "the next pull fires the same";
    }
}

// The unseen push-up bolt stop rises 4 under the thumb and springs back when let go; the gun
// has no hold-open, so after the last round the bolt runs home and the stop holds nothing.
TEST(Famasg2BoltStop, RisesUnderTheThumbAndHoldsNothing) {
    GunInHand g("famasg2");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* stop = g.part("boltstop");
    ASSERT_NE(stop, nullptr);
    const double y = stop->y;
    g.down(0, "boltstop");
    g.wait(20);
    EXPECT_DOUBLE_EQ(stop->y, y - 4);
    g.up(0);
    EXPECT_DOUBLE_EQ(stop->y, y);
    EXPECT_EQ(g.status("bolt").text(), "closed");

    g.h().actions.mechanism.setMagazineRounds(0);
    g.h().setGunStatus("chamber", "round");
    g.h().setGunStatus("hammer", "cocked");
    g.wait(50);
    g.tap("trigger");
    g.wait(500);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("chamber").text(), "empty");
    g.tap("boltstop");
    g.wait(300);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_DOUBLE_EQ(stop->y, y);
}

// A tap on the grenade-launcher sight plays its ten frames up at half their pace (a frame every
// 100 ms), the next plays them back down.
TEST(Famasg2GlSight, ATapRaisesItAndTheNextLowersIt) {
    GunInHand g("famasg2");
    ASSERT_TRUE(g.loaded());
    EXPECT_EQ(g.frame("glsight"), 1);
    g.tap("glsight");
    g.wait(600);
    EXPECT_GT(g.frame("glsight"), 4);
    EXPECT_LT(g.frame("glsight"), 8);
    g.wait(400);
    EXPECT_EQ(g.frame("glsight"), 10);
    EXPECT_TRUE(g.status("isGlSightUp").isTrue());
    g.tap("glsight");
    g.wait(1000);
    EXPECT_EQ(g.frame("glsight"), 1);
    EXPECT_FALSE(g.status("isGlSightUp").isTrue());
}

// The grenade round waits where the gun hangs it: famasg2's behind the gun, with its cases; a
// rifle that says nothing, in front of it.
TEST(Famasg2GrenadeRound, WaitsBehindTheGun) {
    for (const char* gun : {"famasg2", "ak47"}) {
        SCOPED_TRACE(gun);
        BuiltGun g("ak47");  // a gun with a grenade launcher to build the round on
        ASSERT_TRUE(g.loaded());
        const layouts::GunLayout layout = layouts::findGun(gun)->layout();
        const std::vector<host::DefaultPart> none;
        layouts::Build b{g.host(), layout, none};
        layouts::buildCartridges(b, layout.cartridges);
        ASSERT_TRUE(g.host().parts.has("gl_ammo"));
        const bool far = std::string(gun) == "famasg2";
        EXPECT_EQ(g.host().glAmmoGroup->parent(),
                  far ? g.host().gunFar.get() : g.host().gunNear.get());
    }
}

}  // namespace layout_famasg2_test
