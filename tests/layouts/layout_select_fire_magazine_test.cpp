// The select-fire rifles' magazine: where the rounds of a full magazine lie on each gun (the
// stagger settling from 2.6, the bends at 14 and 22, fnc's second bend leaning further), the
// magazine's straight drop with no stored magazine named on its group, a stored magazine whose
// part has no item record holding nothing, and an empty store. (Their muzzle's thread rule is
// tested with the second-tuning rifles', whose frame they share.)
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_select_fire_magazine_test {

namespace {

using column_test::Place;
using gun_test::BuiltGun;
using gun_test::StoredMagazineGun;

const char* const kGuns[] = {"ar7090", "fnc"};

// The worked places of the two guns' rounds, from the screen centre.
TEST(SelectFireMagazine, RoundsLieWhereTheColumnPutsThem) {
    struct Case {
        const char* gun;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"ar7090",
         {{1, 49, -69, 0},
          {2, 49, -56, 0},
          {6, 49, -25.2992, 0},
          {7, 49, -20.2992, 0},
          {13, 49, 9.7008, 0},
          {14, 48.4, 15.3008, 1.3},
          {21, 44.2, 54.5008, 10.4},
          {22, 43.1, 60.1008, 10.75},
          {30, 34.3, 104.9008, 13.55}}},
        {"fnc",
         {{1, 43, -46, 0},
          {2, 43, -33, 0},
          {6, 43, -2.2992, 0},
          {14, 42.4, 38.3008, 1.3},
          {22, 36.9, 83.1008, 10.75},
          {30, 26.5, 127.9008, 13.55}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        StoredMagazineGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.fit("magazine01");
        const auto laid = column_test::placesFromCentre(g);
        ASSERT_EQ(laid.size(), 30u);
        column_test::expectPlaces(laid, c.places, 1e-4);
        EXPECT_EQ(g.host().parts.list("magazine_ammo").size(), 30u);
    }
}

// The magazine hangs by its top-left corner; the top round waits 2 ahead of round 1 and 3 above
// it, tilted 4. It drops 600 straight down, slowing over its first 30, without turning; its
// group's path is cleared of any stored magazine (the gun status names the one in the gun).
TEST(SelectFireMagazine, MagazineAndItsPath) {
    struct Case {
        const char* gun;
        double magX, magY, label;
    };
    for (const Case& c : {Case{"ar7090", -13, -80, 180}, Case{"fnc", -30, -57, 140}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        // Whatever the host last held, the build does not hand it to the group.
        h.mag_id = 77;
        g.rebuild("magazine");
        gun_test::expectAt(g.part("magazine"), g, {c.magX, c.magY});
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        EXPECT_NEAR(column->ammo_ready_x, column->ammo_start_x - 2, 1e-9);
        EXPECT_NEAR(column->ammo_ready_y, column->ammo_start_y - 3, 1e-9);
        EXPECT_EQ(column->ammo_ready_degree, 4);
        EXPECT_EQ(column->ammo_width, 66);
        EXPECT_EQ(column->ammo_height, 10);
        const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
        ASSERT_NE(path, nullptr);
        EXPECT_FALSE(path->mag_id.has_value());
        EXPECT_EQ(path->start_x, g.part("magazine")->x);
        EXPECT_EQ(path->end_x, path->start_x);
        EXPECT_NEAR(path->end_y - path->start_y, 600, 1e-9);
        EXPECT_NEAR(path->slow_y - path->start_y, 30, 1e-9);
        EXPECT_EQ(path->slow_x, path->start_x);
        EXPECT_FALSE(path->medium_x.has_value());
        EXPECT_EQ(path->start_degree, 0);
        EXPECT_EQ(path->slow_degree, 0);
        EXPECT_EQ(path->end_degree, 0);
        EXPECT_EQ(h.partsInfo.at("magazine").custom_offset_x, 50);
        EXPECT_EQ(h.partsInfo.at("magazine").custom_offset_y, c.label);
        ASSERT_TRUE(h.loadmagDetails.has_value());
        EXPECT_EQ(h.loadmagDetails->screen_offset_x, 42);
        EXPECT_EQ(h.loadmagDetails->follower_offset_first_y, 18);
    }
}

// A stored magazine whose part the catalogue has no record of holds nothing in the gun and
// does not fault: capacity 0, no round drawn or placed, its stored rounds kept; an empty store
// shows the default magazine empty.
TEST(SelectFireMagazine, MagazinesThatHoldNothing) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        StoredMagazineGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const int64_t mag = g.store().addMagazine(g.id(), "magazine_gone", 30);
        g.store().setMagazineInGun(g.id(), mag);
        h.magazineAmmoPlace.clear();
        g.module().createGunLayout(g.id());
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(-1), 0);
        EXPECT_EQ(h.gunStatus.get("nowMagazineMagID").integer(-1), mag);
        EXPECT_TRUE(h.parts.list("magazine_ammo").empty());
        EXPECT_TRUE(h.magazineAmmoPlace.empty());
        ASSERT_NE(g.part("magazine"), nullptr);

        g.emptyStore();
        g.rebuild("magazine");
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(-1), 0);
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(-1), 0);
        EXPECT_TRUE(h.parts.list("magazine_ammo").empty());
    }
}

}  // namespace

}  // namespace layout_select_fire_magazine_test
