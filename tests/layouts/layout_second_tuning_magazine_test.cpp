// The second-tuning rifles' magazine: where each round of a long magazine lies from round 1 on
// all four guns (the stagger settling from 2.6, the two bends each also stepping 0.6 lower), the
// waiting top round, a stored magazine whose part the catalogue does not know, and the catches.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_second_tuning_magazine_test {

namespace {

using column_test::Place;
using gun_test::BuiltGun;
using gun_test::StoredMagazineGun;

const char* const kGuns[] = {"aachb", "ddm4pdw", "gau5aasdw", "ddmk18"};

// The worked places of rounds 2 to 30 from round 1, to six decimals (gau5aasdw's and ddmk18's
// to four). Round 13 takes no bend;
// aachb, ddm4pdw and gau5aasdw bend first at 14 and again at 26, ddmk18 at 20 and 25, and
// ddmk18 leans and turns from its first step.
TEST(SecondTuningMagazine, RoundsLieWhereTheColumnPutsThem) {
    struct Case {
        const char* gun;
        double tolerance;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"aachb",
         1e-6,
         {{2, 0, 13, 0},
          {3, 0, 23.4, 0},
          {4, 0, 31.72, 0},
          {5, 0, 38.376, 0},
          {6, 0, 43.7008, 0},
          {7, 0, 48.7008, 0},
          {13, 0, 78.7008, 0},
          {14, -0.73, 84.3008, 1.2},
          {15, -1.46, 89.9008, 2.4},
          {25, -8.76, 145.9008, 14.4},
          {26, -10.16, 151.5008, 14.9},
          {30, -15.76, 173.9008, 16.9}}},
        {"ddm4pdw",
         1e-6,
         {{2, 0, 13.26, 0},
          {7, 0, 49.674816, 0},
          {13, 0, 80.274816, 0},
          {14, -0.65, 85.974816, 0.8},
          {25, -7.8, 148.674816, 9.6},
          {26, -8.8, 154.374816, 10},
          {30, -12.8, 177.174816, 11.6}}},
        {"gau5aasdw",
         1e-4,
         {{2, 0, 13, 0},
          {3, 0, 23.4, 0},
          {6, 0, 43.7008, 0},
          {7, 0, 48.7008, 0},
          {13, 0, 78.7008, 0},
          {14, -0.75, 84.3008, 1.2},
          {19, -4.5, 112.3008, 7.2},
          {20, -5.25, 117.9008, 8.4},
          {24, -8.25, 140.3008, 13.2},
          {25, -9, 145.9008, 14.4},
          {26, -10.7, 151.5008, 14.9},
          {30, -17.5, 173.9008, 16.9}}},
        {"ddmk18",
         1e-4,
         {{2, -0.26, 13, 0.52},
          {3, -0.468, 23.4, 0.936},
          {6, -0.874, 43.7008, 1.748},
          {7, -0.974, 48.7008, 1.948},
          {13, -1.574, 78.7008, 3.148},
          {14, -1.674, 83.7008, 3.348},
          {19, -2.174, 108.7008, 4.348},
          {20, -2.974, 114.3008, 5.248},
          {24, -6.174, 136.7008, 8.848},
          {25, -7.274, 142.3008, 9.848},
          {26, -8.374, 147.9008, 10.848},
          {30, -12.774, 170.3008, 14.848}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        StoredMagazineGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.fit("magazine01");
        const auto laid = column_test::fromFirst(column_test::placesFromCentre(g));
        ASSERT_EQ(laid.size(), 30u);
        column_test::expectPlaces(laid, c.places, c.tolerance);
    }
}

// Round 1 lies where each gun puts it; the top round waits 2 ahead of it and 11 above, tilted
// 4. The magazine drops 600 straight down without turning and no medium point; its group names
// no stored magazine (the gun status does).
TEST(SecondTuningMagazine, FirstAndWaitingRound) {
    struct Case {
        const char* gun;
        double magX, magY, firstX, firstY;
    };
    const Case cases[] = {{"aachb", -6, -60, 64, -45},
                          {"ddm4pdw", -94, -54, -17, -41},
                          {"gau5aasdw", -73, -50, 23, -46},
                          {"ddmk18", -7, -50, 84, -37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        gun_test::expectMagazineColumn(g, {c.magX, c.magY}, {c.firstX, c.firstY}, 4);
        const auto* path = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
        ASSERT_NE(path, nullptr);
        EXPECT_FALSE(path->mag_id.has_value());
        EXPECT_FALSE(path->medium_x.has_value());
        EXPECT_EQ(path->end_degree, 0);
        EXPECT_EQ(path->slow_degree, 0);
    }
}

// A stored magazine whose part the catalogue no longer knows holds nothing in the gun: capacity
// 0, no round image, the part asked for drawn in its place; the gun builds without fault.
TEST(SecondTuningMagazine, StoredMagazineWithoutARecordHoldsNothing) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        StoredMagazineGun g(gun);
        ASSERT_TRUE(g.loaded());
        const int64_t mag = g.store().addMagazine(g.id(), "magazine_gone", 30);
        g.store().setMagazineInGun(g.id(), mag);
        g.module().createGunLayout(g.id());
        EXPECT_EQ(g.host().gunStatus.get("maxMagazineNum").integer(-1), 0);
        EXPECT_TRUE(g.host().parts.list("magazine_ammo").empty());
        ASSERT_NE(g.part("magazine"), nullptr);
        EXPECT_NE(g.record("magazine")->parts_id, std::optional<std::string>("magazine_gone"));
    }
}

// aachb's catch is a 78 x 176 area with no image even when a part id is asked for, and still
// files that id; ddm4pdw's and gau5aasdw's are drawn; ddmk18's shows by its frame whether it is
// pressed. Every one is pushed in and carries no travel.
TEST(SecondTuningMagazine, PushCatches) {
    struct Case {
        const char* gun;
        double dx, dy;
        bool imageLess, sprite;
    };
    const Case cases[] = {{"aachb", 61, 75, true, false},
                          {"ddm4pdw", -10, -4, false, false},
                          {"gau5aasdw", 30, -4, false, false},
                          {"ddmk18", 94, 7, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("magazinecatch", [](host::Request& r) { r.parts_id = "magazinecatch02"; });
        const engine::DisplayObject* k = g.part("magazinecatch");
        gun_test::expectAt(k, g, {c.dx, c.dy});
        const auto* rec = g.record("magazinecatch");
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->parts_id, std::optional<std::string>("magazinecatch02"));
        EXPECT_EQ(rec->type, std::optional<std::string>("push"));
        if (c.imageLess) {
            EXPECT_EQ(k->width(), 78);
            EXPECT_EQ(k->height(), 176);
        }
        const auto* pressed = g.mech<host::MagazineCatch>("magazinecatch");
        EXPECT_EQ(pressed != nullptr && pressed->is_sprite == true, c.sprite);
        EXPECT_EQ(dynamic_cast<const engine::Sprite*>(k) != nullptr, c.sprite);
    }
}

}  // namespace

}  // namespace layout_second_tuning_magazine_test
