// The push magazine catch: a button with no travel that, where its record gives angles, turns to
// its release angle under the thumb and back to its start angle when let go, dropping the fitted
// magazine or bringing the next one in on the press.
#include "host/actions/magazine_catch.hpp"

#include <gtest/gtest.h>

#include "layouts/registry.hpp"
#include "tests/gun_hand.hpp"

namespace magazine_catch_test {

namespace {

using gun_test::GunInHand;

// Gives the rifle's push button the angles of a catch that turns as it releases.
void giveAngles(GunInHand& g, const host::MagazineCatch& angles) {
    host::PartRecord* rec = host::findRecord(g.part("magazinecatch"));
    ASSERT_TRUE(rec && rec->type == std::optional<std::string>("push"));
    rec->mech = angles;
    g.part("magazinecatch")->rotation = angles.start_degree;
}

}  // namespace

// The press turns the button to its release angle and drops the magazine; it stays turned while
// the thumb stays and comes back once let go; the next press turns it again and brings a
// magazine in. A button without angles never turns.
TEST(PushCatch, TurnsToItsReleaseAngleUnderThePressAndBack) {
    struct Case {
        const char* what;
        std::optional<host::MagazineCatch> angles;
    };
    const Case cases[] = {{"with angles", host::MagazineCatch{0, 10, 16}},
                          {"turning the other way", host::MagazineCatch{2, -6, -9}},
                          {"without angles", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GunInHand g("hk416a7");
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* button = g.part("magazinecatch");
        if (c.angles) giveAngles(g, *c.angles);
        const double rest = button->rotation;
        const double pressed = c.angles ? c.angles->release_degree : rest;
        ASSERT_TRUE(g.status("isMagazineInserted").isTrue());

        g.down(0, "magazinecatch");
        EXPECT_DOUBLE_EQ(button->rotation, pressed);
        g.move(0, 4, 6);
        EXPECT_DOUBLE_EQ(button->rotation, pressed) << "under the thumb";
        g.up(0);
        g.wait(500);
        EXPECT_DOUBLE_EQ(button->rotation, rest) << "back once let go";
        EXPECT_FALSE(g.status("isMagazineInserted").isTrue());

        g.tap("magazinecatch");
        EXPECT_DOUBLE_EQ(button->rotation, pressed) << "a tap turns it";
        g.wait(500);
        EXPECT_DOUBLE_EQ(button->rotation, rest);
        EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), 30);
    }
}

// Every registered gun whose push catch carries angles turns it to its release angle on the
// press and back to its start angle after, dropping the magazine.
TEST(PushCatch, EveryTurningPushCatchReleasesAtItsReleaseAngle) {
    int seen = 0;
    for (const auto* gun : layouts::registeredGuns()) {
        GunInHand g(gun->id);
        ASSERT_TRUE(g.loaded()) << gun->id;
        engine::DisplayObject* button = g.part("magazinecatch");
        const host::PartRecord* rec = host::findRecord(button);
        if (!rec || rec->type != std::optional<std::string>("push")) continue;
        const auto* angles = rec->as<host::MagazineCatch>();
        if (!angles) continue;
        SCOPED_TRACE(gun->id);
        ++seen;
        EXPECT_DOUBLE_EQ(button->rotation, angles->start_degree);
        const bool in = g.status("isMagazineInserted").isTrue();
        g.down(0, "magazinecatch");
        EXPECT_DOUBLE_EQ(button->rotation, angles->release_degree);
        g.up(0);
        g.wait(500);
        EXPECT_DOUBLE_EQ(button->rotation, angles->start_degree);
        EXPECT_NE(g.status("isMagazineInserted").isTrue(), in);
    }
    if (seen == 0) GTEST_SKIP() << "no registered gun has a push catch that turns";
}

}  // namespace magazine_catch_test
