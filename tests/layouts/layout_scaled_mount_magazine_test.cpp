// The straight, level column that ar10por and ar10sud lay at any capacity. The rest of the
// scaled-mount rifles' magazine is checked gun by gun in layout_rifle_magazine_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_scaled_mount_magazine_test {

namespace {

using gun_test::StoredMagazineGun;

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

}  // namespace

}  // namespace layout_scaled_mount_magazine_test
