// brenten worked through: its firing-pin lock toggled by a tap and holding the pin against the
// hammer's blow, the parts that ride on its slide, the slide group held open, and its round
// column measured from the magazine.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_brenten_test {

namespace {

bool heard(const std::vector<std::string>& played, const std::string& sound) {
    return std::any_of(played.begin(), played.end(),
                       [&](const std::string& p) { return p.find(sound) != std::string::npos; });
}

}  // namespace

// Each tap on the lock pushes it in or lets it out: in, it is drawn at its smaller scale and the
// gun status says so; a lock fitted anew while in is drawn in.
TEST(Brenten, ATapTogglesTheFiringPinLock) {
    if (!layouts::findGun("brenten")) GTEST_SKIP() << "brenten is not registered";
    gun_test::GunInHand g("brenten");
    ASSERT_TRUE(g.loaded());
    ASSERT_FALSE(g.status("isFiringPinLocked").isTrue());
    EXPECT_EQ(g.part("firelock")->xScale, 1);
    struct Step {
        const char* what;
        bool locked;
        double scale;
    };
    const Step steps[] = {
        {"pushed in", true, 0.93}, {"let out", false, 1}, {"in again", true, 0.93}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        g.tap("firelock");
        EXPECT_EQ(g.status("isFiringPinLocked").isTrue(), s.locked);
        EXPECT_DOUBLE_EQ(g.part("firelock")->xScale, s.scale);
        EXPECT_DOUBLE_EQ(g.part("firelock")->yScale, s.scale);
        EXPECT_TRUE(heard(g.played(), "gun_click2"));
    }
    g.h().custom.fit("firelock", "firelock02");
    EXPECT_TRUE(g.status("isFiringPinLocked").isTrue());
    EXPECT_DOUBLE_EQ(g.part("firelock")->xScale, 0.93);
}

// With the pin locked the hammer still falls, single action or double, but it strikes a pin
// that cannot move: no shot, the round stays in the chamber and the magazine keeps its rounds,
// and the gun says why. With the pin free the same pull fires.
TEST(Brenten, ALockedFiringPinTakesTheHammersBlow) {
    if (!layouts::findGun("brenten")) GTEST_SKIP() << "brenten is not registered";
    struct Case {
        const char* what;
        bool locked;
        bool lowerFirst;  // the thumb lowers the hammer the slide cocked: a double-action pull
        int fired;
    };
    const Case cases[] = {
        {"locked, single action", true, false, 0},
        {"locked, double action", true, true, 0},
        {"free, single action", false, false, 1},
        {"free, double action", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gun_test::GunInHand g("brenten");
        ASSERT_TRUE(g.loaded());
        g.drag("cockhandle", 300);
        g.wait(400);
        ASSERT_EQ(g.status("chamber").text(), "round");
        ASSERT_EQ(g.status("hammer").text(), "cocked");
        if (c.lowerFirst) {
            g.drag("hammer", -80);
            g.wait(200);
            ASSERT_EQ(g.status("hammer").text(), "down");
        }
        if (c.locked) g.tap("firelock");
        const int rounds = g.status("nowMagazineInsertNum").integer();
        g.played();
        g.said();
        g.drag("trigger", 90);
        g.wait(400);
        EXPECT_EQ(g.status("hammer").text(), c.locked ? "down" : "cocked");
        EXPECT_EQ(g.status("firedRounds").integer(), c.fired);
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds - c.fired);
        EXPECT_EQ(g.status("chamber").text(), "round");
        const auto played = g.played();
        EXPECT_EQ(heard(played, "hammer_attack"), c.locked);
        const auto said = g.said();
        EXPECT_EQ(std::count(said.begin(), said.end(), "notice firing_pin_locked"),
                  c.locked ? 1 : 0);
    }
}

// The bushing and the lock ride in the slide group at their offsets from the slide, so a slide
// built held open carries them back with it; only the bushing casts a shadow, in the slide's
// shadow group.
TEST(Brenten, PartsRideOnTheSlideHeldOpenOrClosed) {
    if (!layouts::findGun("brenten")) GTEST_SKIP() << "brenten is not registered";
    struct Case {
        bool held;
        double groupX;
    };
    for (const Case& c : {Case{false, 369}, Case{true, 544}}) {
        SCOPED_TRACE(c.held ? "held open" : "closed");
        app::GunSession s;
        ASSERT_TRUE(s.load("brenten", {{"isBoltstopEnabled", host::Value(c.held)}}));
        auto& h = *s.host();
        const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
        EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + c.groupX);
        EXPECT_DOUBLE_EQ(h.cockerGroup->y, cy - 107);
        const engine::Point slide = gun_test::inLayer(*h.parts.get("cocker"), nullptr);
        struct Rider {
            const char* name;
            double dx, dy;
        };
        for (const Rider& r : {Rider{"bushing", -331, -13}, Rider{"firelock", 286, -26}}) {
            SCOPED_TRACE(r.name);
            engine::DisplayObject* part = h.parts.get(r.name);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->parent(), h.cockerGroup.get());
            const engine::Point at = gun_test::inLayer(*part, nullptr);
            EXPECT_NEAR(at.x - slide.x, r.dx, 1e-6);
            EXPECT_NEAR(at.y - slide.y, r.dy, 1e-6);
        }
        engine::DisplayObject* shadow = h.parts.get("bushing_shadow");
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->parent(), h.cockShadowGroup.get());
        EXPECT_EQ(h.parts.get("firelock_shadow"), nullptr);
    }
}

// The column starts 76 behind and 30 below the magazine's corner, at (+159, -174), and steps
// 1.5, then 1.2 times the base step (9.4, 30), then the base step.
TEST(Brenten, RoundPlacesFromTheMagazine) {
    if (!layouts::findGun("brenten")) GTEST_SKIP() << "brenten is not registered";
    gun_test::BuiltGun g("brenten");
    ASSERT_TRUE(g.loaded());
    struct Place {
        double x, y;
    };
    const Place want[] = {{159, -174}, {173.1, -129}, {184.38, -93}, {193.78, -63}};
    const auto& places = g.host().magazineAmmoPlace;
    ASSERT_GE(places.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(places[i].x, g.cx() + want[i].x, 1e-9);
        EXPECT_NEAR(places[i].y, g.cy() + want[i].y, 1e-9);
    }
}

}  // namespace layout_brenten_test
