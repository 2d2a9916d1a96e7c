// What holds for every single-action pistol: the slide group drawn held open,
// the first drag closing a pistol built held open, and each gun of the family built, racked,
// fired and restacked. The tables take a row per gun.
#include <gtest/gtest.h>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_single_action_test {

namespace {

std::vector<std::string> familyGuns() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns())
        if (g->family == "single_action_pistol") ids.push_back(g->id);
    return ids;
}

// Presses the grip safety for the whole pull where the gun has one that a hand works.
bool holdsGripSafety(gun_test::GunInHand& g) {
    engine::DisplayObject* grip = g.part("gripsafety");
    return grip && grip->onTouch;
}

}  // namespace

// Built with the slide held open, the slide group stands at the stop: the closed place plus the
// carrier's stop distance, from the screen centre.
TEST(SingleActionPistols, SlideGroupBuiltHeldOpen) {
    struct Row {
        const char* gun;
        double closedX, closedY, heldX;
    };
    const Row rows[] = {
        {"browninghp", 343, -106, 533}, {"deltaelite", 378, -86, 577},
        {"detonicscm", 322, -136, 502}, {"deserteagle", 426, -112, 701},
        {"automag3", 443, -81, 654},    {"automag5", 448, -81, 671},
    };
    int built = 0;
    for (const Row& row : rows) {
        if (!layouts::findGun(row.gun)) continue;
        SCOPED_TRACE(row.gun);
        ++built;
        for (bool held : {false, true}) {
            SCOPED_TRACE(held ? "held" : "closed");
            app::GunSession s;
            ASSERT_TRUE(s.load(row.gun, {{"isBoltstopEnabled", host::Value(held)}}));
            auto& h = *s.host();
            EXPECT_DOUBLE_EQ(h.cockerGroup->x,
                             h.Screen.CENTER_X + (held ? row.heldX : row.closedX));
            EXPECT_DOUBLE_EQ(h.cockerGroup->y, h.Screen.CENTER_Y + row.closedY);
        }
    }
    EXPECT_GT(built, 0);
}

// A pistol built held open starts held: the first drag on the slide closes it, feeding a round
// from the full magazine, and leaves the hammer cocked.
TEST(SingleActionPistols, FirstDragClosesAPistolBuiltHeldOpen) {
    const std::vector<std::string> guns = familyGuns();
    ASSERT_FALSE(guns.empty());
    for (const std::string& gun : guns) {
        SCOPED_TRACE(gun);
        app::GunSession s;
        ASSERT_TRUE(s.load(gun, {{"isBoltstopEnabled", host::Value(true)}}));
        auto& h = *s.host();
        ASSERT_EQ(h.gunStatus.get("bolt").text(), "held");
        const double heldX = h.cockerGroup->x;
        engine::Bounds b = h.parts.get("cockhandle")->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        auto& t = s.stage().touches();
        t.dispatch(engine::TouchPhase::Began, 1, x, y);
        for (int i = 1; i <= 6; ++i) {
            s.advance(1000.0 / 60);
            t.dispatch(engine::TouchPhase::Moved, 1, x + 4 * i, y);
        }
        t.dispatch(engine::TouchPhase::Ended, 1, x + 24, y);
        s.advance(600);
        EXPECT_EQ(h.gunStatus.get("bolt").text(), "closed");
        EXPECT_FALSE(h.gunStatus.get("isBoltstopEnabled").isTrue());
        EXPECT_EQ(h.gunStatus.get("chamber").text(), "round");
        EXPECT_LT(h.cockerGroup->x, heldX);
    }
}

// Every gun of the family builds, racks a round in, fires it single action (the grip safety
// pressed where it has one), comes back cocked on the next round, and restacks to the same
// picture each time.
TEST(SingleActionPistols, EveryGunBuildsFiresAndRestacks) {
    const std::vector<std::string> guns = familyGuns();
    ASSERT_FALSE(guns.empty());
    for (const std::string& gun : guns) {
        SCOPED_TRACE(gun);
        gun_test::GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        g.drag("cockhandle", 300);
        g.wait(400);
        ASSERT_EQ(g.status("chamber").text(), "round");
        ASSERT_EQ(g.status("hammer").text(), "cocked");
        const int rounds = g.status("nowMagazineInsertNum").integer();
        const bool grip = holdsGripSafety(g);
        if (grip) {
            g.down(1, "gripsafety");
            g.move(1, 0, 0, 2);
        }
        g.tap("trigger");
        g.wait(400);
        if (grip) g.up(1);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        EXPECT_EQ(g.status("hammer").text(), "cocked");
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds - 1);

        auto& h = g.h();
        auto places = [&] {
            std::map<std::string, std::pair<std::string, std::string>> at;
            const nlohmann::json objects = app::dumpGun(h)["objects"];
            for (const auto& [name, o] : objects.items())
                at[name] = {o["holder"].dump(), o["index"].dump()};
            return at;
        };
        g.session().module()->globalLayerClean();
        const auto once = places();
        g.session().module()->globalLayerClean();
        EXPECT_EQ(places(), once);
    }
}

}  // namespace layout_single_action_test
