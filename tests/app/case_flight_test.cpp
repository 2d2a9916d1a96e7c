// The cases a gun throws out, on the gun screen: they leave pushed the way the bolt pushes them,
// fall onto the floor under the gun, clear of the button row, and never cross the status line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/gun_placement.hpp"
#include "engine/physics.hpp"
#include "host/records.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/gun_ready.hpp"

namespace case_flight_test {

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// What the cases of one throw did while they were watched.
struct Flight {
    bool thrown = false;
    double highest = 1e9, lowest = -1e9;     // content y of their drawn tops and bottoms
    std::optional<engine::Point> firstPush;  // a case's velocity on its first frame free
    bool landed = false;                     // one came to rest
    double restBottom = 0;                   // where its drawing ends below then
};

// Takes in where the cases stand now.
void observe(gun_test::GunInHand& g, Flight& f) {
    host::Host& h = g.h();
    for (size_t i = 1; i < h.extractAmmoGroup.size(); ++i) {
        engine::Group& c = *h.extractAmmoGroup[i];
        if (!c.isVisible) continue;
        f.thrown = true;
        engine::Bounds b = c.contentBounds();
        f.highest = std::min(f.highest, b.yMin);
        f.lowest = std::max(f.lowest, b.yMax);
        engine::Body* body = g.session().physics().bodyOf(&c);
        if (!body || !body->isActive()) continue;
        if (!f.firstPush) f.firstPush = body->linearVelocity();
        if (!f.landed && body->isAtRest()) {
            f.landed = true;
            f.restBottom = b.yMax;
        }
    }
}

void watch(gun_test::GunInHand& g, Flight& f, double ms) {
    for (double t = 0; t < ms; t += kFrameMs) {
        g.wait(kFrameMs);
        observe(g, f);
    }
}

// A round chambered and the bolt drawn right back by its handle throws the round out; a gun
// whose handle does not draw so is fired instead, its bolt throwing the case.
Flight throwOne(gun_test::GunInHand& g) {
    host::Host& h = g.h();
    Flight f;
    h.setGunStatus("chamber", "round");
    for (const char* handle : {"cockhandle", "cocker"}) {
        if (f.thrown || !g.part(handle) || !g.part(handle)->isVisible) continue;
        g.down(0, handle);
        for (int step = 0; step < 12; ++step) {
            g.move(0, 400.0 / 12, 0, 1);
            observe(g, f);
        }
        watch(g, f, 100);
        g.up(0);
    }
    if (!f.thrown && (gun_test::readyToFire(h, 1) || gun_test::readyToFire(h, 999))) {
        g.wait(50);
        h.actions.mechanism.fireOnce();
    }
    watch(g, f, 4000);
    return f;
}

}  // namespace

class CaseFlight : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, CaseFlight, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// The floor lies under the gun's area and the shelf along the status line's foot: a case may
// bounce, but it is drawn between them all the way, and one that stays on the screen comes to
// rest on the floor.
TEST_P(CaseFlight, LandsOnTheFloorBetweenTheStatusLineAndTheButtons) {
    gun_test::GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (g.h().extractAmmoGroup.size() <= 1 || !g.part("bolt")) GTEST_SKIP() << "throws no cases";
    app::placeGun(g.h(), app::gunArea(g.session().stage()));
    const Flight f = throwOne(g);
    ASSERT_TRUE(f.thrown);
    const double H = g.session().stage().contentHeight();
    const double buttons = H - app::kButtonRowHeight, floor = app::caseFloorY(H);
    // A turning box reaches a little past its body's edges between two steps of the world.
    constexpr double kSlack = 3;
    EXPECT_GE(f.highest, app::kStatusLineBottom - kSlack);
    EXPECT_LE(f.lowest, buttons);
    if (f.landed) {
        EXPECT_NEAR(f.restBottom, floor, kSlack);
    }
}

// The bolt's push sends the case back, forward or straight out of the port along the gun as its
// force says: the turn the throw gives the case never drags it along the gun.
TEST_P(CaseFlight, LeavesThePortAlongItsBoltsPush) {
    gun_test::GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (g.h().extractAmmoGroup.size() <= 1 || !g.part("bolt")) GTEST_SKIP() << "throws no cases";
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_TRUE(t);
    app::placeGun(g.h(), app::gunArea(g.session().stage()));
    const Flight f = throwOne(g);
    ASSERT_TRUE(f.firstPush);
    // The whole gun is drawn with its muzzle to the left: rearward is +x on screen.
    const double along = f.firstPush->x;
    if (t->physics_force_x > 0) {
        EXPECT_GT(along, 0);
    } else if (t->physics_force_x < 0) {
        EXPECT_LT(along, 0);
    } else {
        EXPECT_NEAR(along, 0, 1);
    }
}

}  // namespace case_flight_test
