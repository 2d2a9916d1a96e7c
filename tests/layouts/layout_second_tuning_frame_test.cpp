// The second-tuning rifles' frame on the built guns: the grenade round made only for the guns
// whose catalogue offers a launcher while its group is always there; the chamber point and
// hammer of ddm4pdw moved with the rest of its action, gau5aasdw's hammer and chamber point left
// where ddmk18 has them; and the groups that turn or ride with the bolt.
#include <gtest/gtest.h>

#include <string>

#include "tests/gun_fixture.hpp"

namespace layout_second_tuning_frame_test {

namespace {

using gun_test::BuiltGun;

TEST(SecondTuningFrame, GrenadeRoundOnlyWhereALauncherIsOffered) {
    struct Case {
        const char* gun;
        bool launcher;
    };
    const Case cases[] = {
        {"aachb", false}, {"ddm4pdw", true}, {"gau5aasdw", true}, {"ddmk18", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_NE(g.host().glAmmoGroup, nullptr);
        EXPECT_EQ(g.part("gl_ammo") != nullptr, c.launcher);
        EXPECT_EQ(g.host().glAmmoGroup->numChildren() > 0, c.launcher);
    }
}

// Where the action's fixed points stand, from the screen centre: the barrel's rear end, its
// chamber point, the hammer's pivot, the trigger group's pivot and the cocker
// group's place from the bolt.
TEST(SecondTuningFrame, ActionPoints) {
    struct Case {
        const char* gun;
        double barrelX, chamberX, chamberY, hammerX, pivotX, cockerDx, cockerDy;
    };
    const Case cases[] = {
        {"aachb", 30, 2, -69, 156, 187, 106, -26},
        // ddm4pdw's chamber point and hammer carry the gun's shift of -100 with the rest.
        {"ddm4pdw", -64, -98, -61, 56, 87, 84, -18},
        {"gau5aasdw", -24, 2, -61, 156, 127, 84, -18},
        {"ddmk18", 40, 2, -66, 156, 187, 106, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* points = g.mech<host::BarrelPoints>("barrel");
        ASSERT_NE(points, nullptr);
        EXPECT_NEAR(points->insert_x, g.cx() + c.chamberX, 1e-9);
        EXPECT_NEAR(points->insert_y, g.cy() + c.chamberY, 1e-9);
        EXPECT_NEAR(g.part("barrel")->x, g.cx() + c.barrelX, 1e-9);
        EXPECT_NEAR(g.part("hammer")->x, g.cx() + c.hammerX, 1e-9);
        EXPECT_NEAR(g.host().triggerGroup->x, g.cx() + c.pivotX, 1e-9);
        EXPECT_NEAR(g.host().triggerGroup->y, g.cy() - 5, 1e-9);
        const engine::DisplayObject* bolt = g.part("bolt");
        EXPECT_NEAR(g.host().cockerGroup->x - bolt->x, c.cockerDx, 1e-9);
        EXPECT_NEAR(g.host().cockerGroup->y - bolt->y, c.cockerDy, 1e-9);
    }
}

// Every gun starts on full with the lever at 90, and its selector rebuilt goes back there.
TEST(SecondTuningFrame, SelectorStartsOnFull) {
    for (const char* gun : {"aachb", "ddm4pdw", "gau5aasdw", "ddmk18"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.host().setGunStatus("selectedNo", 1);
        g.rebuild("selector");
        EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), 3);
        EXPECT_EQ(g.host().gunStatus.get("selectedOrgNo").integer(), 3);
        EXPECT_EQ(g.part("selector")->rotation, 90);
    }
}

}  // namespace

}  // namespace layout_second_tuning_frame_test
