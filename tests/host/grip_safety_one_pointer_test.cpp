// Every gun with a grip safety fires with one pointer (the mouse), as the user works it: a tap on
// the trigger alone where the hand on it presses the grip safety, else a tap on the grip safety
// that latches it in and then a tap on the trigger; and again for the next shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/gun_ready.hpp"

namespace grip_safety_one_pointer_test {

namespace {

using gun_test::GunInHand;

std::vector<std::string> gripSafetyGuns() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns())
        if (g->layout().branches.count("gripsafety")) ids.push_back(g->id);
    return ids;
}

bool latched(GunInHand& g) {
    const auto* grip = host::recordOf<host::GripSafety>(g.part("gripsafety"));
    return grip && grip->hold == std::optional<std::string>("latch");
}

// A round behind a cocked hammer, the grip safety let go and sprung back out.
void loadOneShot(GunInHand& g) {
    g.h().setGunStatus("chamber", "round");
    g.h().setGunStatus("hammer", "cocked");
    g.wait(400);
    ASSERT_FALSE(g.status("isGripSafetyPressed").isTrue());
}

}  // namespace

class EveryGripSafetyGun : public testing::TestWithParam<std::string> {};

TEST_P(EveryGripSafetyGun, FiresWithOnePointer) {
    GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(g.part("gripsafety"));
    // Off safe, and a first pull to let go of the grip safety the helper latched.
    ASSERT_TRUE(gun_test::readyToFire(g.h(), 1));
    g.tap("trigger");
    g.wait(400);
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        loadOneShot(g);
        const long fired = g.status("firedRounds").integer();
        g.said();
        if (latched(g)) {
            g.tap("trigger");
            g.wait(400);
            EXPECT_EQ(g.status("firedRounds").integer(), fired) << "a bare pull moves nothing";
            const auto said = g.said();
            EXPECT_NE(std::find(said.begin(), said.end(), "notice grip_safety"), said.end());
            g.tap("gripsafety");
            EXPECT_TRUE(g.status("isGripSafetyPressed").isTrue()) << "a tap latches it in";
        }
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), fired + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Guns, EveryGripSafetyGun, testing::ValuesIn(gripSafetyGuns()),
                         gun_test::gunName);

}  // namespace grip_safety_one_pointer_test
