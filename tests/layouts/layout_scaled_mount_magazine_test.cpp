// The scaled-mount rifles' magazine: where each round lies from round 1 (ar10por and ar10sud in
// one straight, level column at any capacity, c7a2 bending at rounds 14 and 26), where round 1
// and the waiting round stand, and a stored magazine whose part the catalogue does not know.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_scaled_mount_magazine_test {

namespace {

using column_test::Place;
using gun_test::BuiltGun;
using gun_test::StoredMagazineGun;

const char* const kGuns[] = {"ar10por", "ar10sud", "c7a2"};

// The worked places of rounds from round 1, to four decimals. The stagger settles from 2.6 to 1
// by round 7 on every gun.
TEST(ScaledMountMagazine, RoundsLieWhereTheColumnPutsThem) {
    const std::vector<Place> straight = {
        {2, 0, 12.48, 0},     {3, 0, 22.464, 0},   {6, 0, 41.9528, 0},   {7, 0, 46.7528, 0},
        {13, 0, 75.5528, 0},  {14, 0, 80.3528, 0}, {19, 0, 104.3528, 0}, {20, 0, 109.1528, 0},
        {24, 0, 128.3528, 0}, {25, 0, 133.1528, 0}};
    const std::vector<Place> bending = {{2, 0, 10.4, 0},
                                        {3, 0, 18.72, 0},
                                        {6, 0, 34.9606, 0},
                                        {7, 0, 38.9606, 0},
                                        {13, 0, 62.9606, 0},
                                        {14, -0.45, 67.5606, 1.2},
                                        {19, -2.7, 90.5606, 7.2},
                                        {20, -3.15, 95.1606, 8.4},
                                        {24, -4.95, 113.5606, 13.2},
                                        {25, -5.4, 118.1606, 14.4},
                                        {26, -6.7, 122.7606, 14.9},
                                        {30, -11.9, 141.1606, 16.9}};
    struct Case {
        const char* gun;
        const char* magazine;
        size_t capacity;
        const std::vector<Place>* places;
    };
    const Case cases[] = {{"ar10por", "magazine02", 25, &straight},
                          {"ar10sud", "magazine02", 25, &straight},
                          {"c7a2", "magazine01", 30, &bending}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        StoredMagazineGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.fit(c.magazine);
        const auto laid = column_test::fromFirst(column_test::placesFromCentre(g));
        ASSERT_EQ(laid.size(), c.capacity);
        column_test::expectPlaces(laid, *c.places, 1e-4);
    }
}

// ar10por and ar10sud lay every round at x 88 and rotation 0, whatever the capacity; ar10sud's
// round image is the larger.
TEST(ScaledMountMagazine, StraightColumnAtAnyCapacity) {
    struct Case {
        const char* gun;
        double width, height;
    };
    for (const Case& c : {Case{"ar10por", 66, 10}, Case{"ar10sud", 80, 12}}) {
        for (const char* magazine : {"magazine01", "magazine02", "magazine03"}) {
            SCOPED_TRACE(std::string(c.gun) + " " + magazine);
            StoredMagazineGun g(c.gun);
            ASSERT_TRUE(g.loaded());
            g.fit(magazine);
            const auto places = column_test::placesFromCentre(g);
            ASSERT_EQ(places.size(), size_t(*g.item(magazine)->max_magazine_num));
            for (const auto& p : places) {
                EXPECT_NEAR(p.x, 88, 1e-9);
                EXPECT_NEAR(p.rotation, 0, 1e-9);
            }
            EXPECT_NEAR(places.front().y, -30, 1e-9);
            const auto* column = g.mech<host::MagazineColumn>("magazine");
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(column->ammo_width, c.width);
            EXPECT_EQ(column->ammo_height, c.height);
        }
    }
}

// Round 1 and the waiting round; the drop path 30 then 600 below the magazine's place.
TEST(ScaledMountMagazine, FirstAndWaitingRound) {
    struct Case {
        const char* gun;
        double magX, magY, firstX, firstY, readyDegree;
    };
    const Case cases[] = {{"ar10por", 49, -43, 88, -30, 0},
                          {"ar10sud", 49, -43, 88, -30, 0},
                          {"c7a2", 15, -89, 96, -73, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        gun_test::expectMagazineColumn(g, {c.magX, c.magY}, {c.firstX, c.firstY}, c.readyDegree);
        const auto* path = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
        ASSERT_NE(path, nullptr);
        EXPECT_NEAR(path->slow_y - path->start_y, 30, 1e-9);
    }
}

// A stored magazine whose part has no item record holds nothing in the gun: capacity 0, no
// round image, and the gun builds without fault.
TEST(ScaledMountMagazine, StoredMagazineWithoutARecordHoldsNothing) {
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
    }
}

}  // namespace

}  // namespace layout_scaled_mount_magazine_test
