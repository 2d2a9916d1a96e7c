// The hk417 line's magazine column: where each round of a long magazine lies from round 1 (the
// stagger settling, the lean and turn from the first step, the two bends), the waiting top
// round, and the push catch that g28 builds without an image whatever part it is asked for.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_g28_magazine_test {

namespace {

using column_test::Place;
using gun_test::BuiltGun;
using gun_test::StoredMagazineGun;

// A magazine long enough to reach past the second bend.
void fitLongMagazine(StoredMagazineGun& g) {
    host::ItemRecord longMag;
    longMag.parts_id = "magazine_long";
    longMag.category = "magazine";
    longMag.name_jp = longMag.name_en = "long";
    longMag.max_magazine_num = 30;
    g.addItem(longMag);
    g.fit("magazine_long");
}

// The worked places of rounds 2 to 26 from round 1, to six decimals: the stagger 2.8, 2.24 ...
// settling to 1 from round 7; the first bend from round 11, the second from round 26. hk417's
// rounds step 6 down where g28's step 5.5, leaning and turning alike.
TEST(G28Magazine, RoundsLieWhereTheColumnPutsThem) {
    struct Case {
        const char* gun;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"g28",
         {{2, -0.28, 15.4, 0.56},
          {3, -0.504, 27.72, 1.008},
          {4, -0.6832, 37.576, 1.3664},
          {5, -0.82656, 45.4608, 1.65312},
          {6, -0.941248, 51.76864, 1.882496},
          {7, -1.041248, 57.26864, 2.082496},
          {10, -1.341248, 73.76864, 2.682496},
          {11, -2.441248, 79.86864, 3.382496},
          {25, -17.841248, 165.26864, 13.182496},
          {26, -19.641248, 171.36864, 13.882496}}},
        {"hk417",
         {{2, -0.28, 16.8, 0.56},
          {3, -0.504, 30.24, 1.008},
          {7, -1.041248, 62.47488, 2.082496},
          {11, -2.441248, 87.07488, 3.382496},
          {26, -19.641248, 186.07488, 13.882496}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        StoredMagazineGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        fitLongMagazine(g);
        const auto laid = column_test::fromFirst(column_test::placesFromCentre(g));
        ASSERT_EQ(laid.size(), 30u);
        column_test::expectPlaces(laid, c.places, 1e-6);
    }
}

// The top round waits 2 ahead of round 1 and 11 above it, tilted 4; round 1 lies 78 behind and
// 15 below the magazine's top-left corner.
TEST(G28Magazine, TopRoundWaitsAboveTheFirst) {
    struct Case {
        const char* gun;
        double magX, magY;
    };
    const Case cases[] = {{"g28", -17, -58}, {"hk417", -18, -62}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        gun_test::expectAt(g.part("magazine"), g, {c.magX, c.magY});
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        EXPECT_NEAR(column->ammo_start_x, g.cx() + c.magX + 78, 1e-9);
        EXPECT_NEAR(column->ammo_start_y, g.cy() + c.magY + 15, 1e-9);
        EXPECT_NEAR(column->ammo_ready_x, g.cx() + c.magX + 76, 1e-9);
        EXPECT_NEAR(column->ammo_ready_y, g.cy() + c.magY + 4, 1e-9);
        EXPECT_EQ(column->ammo_ready_degree, 4);
        const auto* path = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
        ASSERT_NE(path, nullptr);
        EXPECT_FALSE(path->medium_x.has_value());
        EXPECT_EQ(path->end_degree, 0);
        EXPECT_EQ(path->slow_degree, 0);
    }
}

// g28's catch is a 100 x 100 area with no image of its own even when a part id is asked for,
// and still files that id; hk417's is drawn. Both are pushed in and carry no travel.
TEST(G28Magazine, PushCatch) {
    struct Case {
        const char* gun;
        bool imageLess;
        double dy;
    };
    const Case cases[] = {{"g28", true, 55}, {"hk417", false, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("magazinecatch", [](host::Request& r) { r.parts_id = "magazinecatch02"; });
        const engine::DisplayObject* k = g.part("magazinecatch");
        gun_test::expectAt(k, g, {61, c.dy});
        const auto* rec = g.record("magazinecatch");
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->parts_id, std::optional<std::string>("magazinecatch02"));
        EXPECT_EQ(rec->type, std::optional<std::string>("push"));
        EXPECT_EQ(g.mech<host::MagazineCatch>("magazinecatch"), nullptr);
        if (c.imageLess) {
            EXPECT_EQ(k->width(), 100);
            EXPECT_EQ(k->height(), 100);
        }
    }
}

}  // namespace

}  // namespace layout_g28_magazine_test
