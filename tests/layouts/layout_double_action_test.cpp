// What holds for every double-action pistol: where a worked-out round lies down each gun's
// column, how far the slide group stands back when built held open (and a slide refitted then
// not shifted twice), the slide's shadow twin standing with the slide group after the slide is
// rebuilt, and each gun of the family built, racked, fired and restacked. The tables take a
// row per gun.
#include <gtest/gtest.h>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_double_action_test {

namespace {

std::vector<std::string> familyGuns() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns())
        if (g->family == "double_action_pistol") ids.push_back(g->id);
    return ids;
}

// The slide's shadows stand off their parts as the frame's shadow stands off the frame: tied to
// the parts, wherever the slide group stands.
void expectSlideShadowsOnTheirParts(host::Host& h) {
    auto offset = [&](const char* part) {
        const engine::Point p = gun_test::inLayer(*h.parts.get(part), h.gunGlobal.get());
        const engine::Point s =
            gun_test::inLayer(*h.parts.get(std::string(part) + "_shadow"), h.gunGlobal.get());
        return engine::Point{s.x - p.x, s.y - p.y};
    };
    h.syncShadows();
    const engine::Point frame = offset("receiverlower");
    for (const char* part : {"cocker", "frontsight", "rearsight"}) {
        if (!h.parts.has(part) || !h.parts.has(std::string(part) + "_shadow")) continue;
        SCOPED_TRACE(part);
        const engine::Point o = offset(part);
        EXPECT_NEAR(o.x, frame.x, 1e-9);
        EXPECT_NEAR(o.y, frame.y, 1e-9);
    }
}

}  // namespace

// One round of each gun's default magazine, from the screen centre; rotation where the row
// gives one.
TEST(DoubleActionPistols, RoundPlacesDownTheColumn) {
    struct Row {
        const char* gun;
        int round;
        double x, y;
        std::optional<double> rotation;
    };
    const Row rows[] = {
        {"hk45", 4, 165.97, -93.4, 3.63},       {"czp07", 4, 152.2, -111, 0},
        {"fnx45", 4, 175.05, -97, 0},           {"90two", 4, 180.46, -99.3, 0},
        {"aps", 5, 206.86, -106, std::nullopt}, {"backup380", 7, 123, 111, std::nullopt},
        {"curve", 6, 124, 50, std::nullopt},
    };
    int built = 0;
    for (const Row& row : rows) {
        if (!layouts::findGun(row.gun)) continue;
        SCOPED_TRACE(row.gun);
        ++built;
        gun_test::BuiltGun g(row.gun);
        ASSERT_TRUE(g.loaded());
        const auto& places = g.host().magazineAmmoPlace;
        ASSERT_GE(places.size(), size_t(row.round));
        const auto& p = places[size_t(row.round - 1)];
        EXPECT_NEAR(p.x, g.cx() + row.x, 1e-6);
        EXPECT_NEAR(p.y, g.cy() + row.y, 1e-6);
        if (row.rotation) {
            EXPECT_NEAR(p.rotation, *row.rotation, 1e-6);
        }
    }
    EXPECT_GT(built, 0);
}

// Built held open the slide group stands the carrier's stop distance behind its closed place;
// a slide refitted while held open stands there too, not twice as far.
TEST(DoubleActionPistols, HeldOpenShiftOnceWhateverIsRefitted) {
    struct Row {
        const char* gun;
        double shift;
    };
    const Row rows[] = {{"hk45", 189}, {"czp07", 188},     {"fnx45", 183}, {"90two", 175},
                        {"aps", 230},  {"backup380", 112}, {"curve", 142}};
    int built = 0;
    for (const Row& row : rows) {
        if (!layouts::findGun(row.gun)) continue;
        SCOPED_TRACE(row.gun);
        ++built;
        app::GunSession closed;
        ASSERT_TRUE(closed.load(row.gun, {{"isBoltstopEnabled", host::Value(false)}}));
        const double closedX = closed.host()->cockerGroup->x;
        app::GunSession held;
        ASSERT_TRUE(held.load(row.gun, {{"isBoltstopEnabled", host::Value(true)}}));
        auto& h = *held.host();
        EXPECT_DOUBLE_EQ(h.cockerGroup->x - closedX, row.shift);
        EXPECT_DOUBLE_EQ(h.cockerGroup->y, closed.host()->cockerGroup->y);
        auto alts = h.data.alternatives(row.gun, "cocker");
        for (const auto* alt : alts) {
            SCOPED_TRACE(alt->parts_id);
            h.custom.fit("cocker", alt->parts_id);
            EXPECT_DOUBLE_EQ(h.cockerGroup->x - closedX, row.shift);
        }
        h.custom.fit("cocker", std::nullopt);
        EXPECT_DOUBLE_EQ(h.cockerGroup->x - closedX, row.shift);
    }
    EXPECT_GT(built, 0);
}

// The slide's shadows are tied to their parts: after the slide is rebuilt, closed or held open,
// each stands off its part as the frame's shadow stands off the frame.
TEST(DoubleActionPistols, SlideShadowsFollowTheSlideAfterARebuild) {
    const std::vector<std::string> guns = familyGuns();
    ASSERT_FALSE(guns.empty());
    for (const std::string& gun : guns) {
        for (bool held : {false, true}) {
            SCOPED_TRACE(gun + (held ? " held" : " closed"));
            app::GunSession s;
            ASSERT_TRUE(s.load(gun, {{"isBoltstopEnabled", host::Value(held)}}));
            auto& h = *s.host();
            expectSlideShadowsOnTheirParts(h);
            auto alts = h.data.alternatives(gun, "cocker");
            if (!alts.empty()) {
                h.custom.fit("cocker", alts.front()->parts_id);
                expectSlideShadowsOnTheirParts(h);
            }
            h.custom.fit("cocker", std::nullopt);
            expectSlideShadowsOnTheirParts(h);
        }
    }
}

// Every gun of the family builds, feeds a round when racked, fires it with a pull, and restacks
// to the order it was built in.
TEST(DoubleActionPistols, EveryGunBuildsFiresAndRestacks) {
    const std::vector<std::string> guns = familyGuns();
    ASSERT_FALSE(guns.empty());
    for (const std::string& gun : guns) {
        SCOPED_TRACE(gun);
        gun_test::GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        const int full = g.status("nowMagazineInsertNum").integer();
        ASSERT_GT(full, 0);
        g.drag("cockhandle", 320);
        g.wait(400);
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), full - 1);
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        EXPECT_EQ(g.status("chamber").text(), "round");
        auto before = gun_test::stackingOf(app::dumpGun(g.h())["objects"]);
        g.h().module->globalLayerClean();
        EXPECT_EQ(gun_test::stackingOf(app::dumpGun(g.h())["objects"]), before);
    }
}

}  // namespace layout_double_action_test
