// A frame lever with a third position past fire: pushed on there by the thumb it lets a slide
// held open run home, stays while the thumb holds it and springs back to fire when let go; taps
// and drags from safe never rest it there; a lever without the flags keeps its old steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/recoil_pistol_fixture.hpp"

namespace host_lever_return_test {

namespace {

using gun_test::RecoilPistolInHand;
using gun_test::RecoilPistolOptions;

int selected(host::Host& h) {
    return h.gunStatus.get("selectedNo").integer();
}

// Whether the gun played the sound (logged under the gun's id: "cz75b/gun_click2").
bool playedSound(const std::vector<std::string>& played, const std::string& name) {
    return std::find(played.begin(), played.end(), "cz75b/" + name) != played.end();
}

}  // namespace

// The thumb pushes the lever down from fire and holds it, then lets go; the slide held open or
// closed, and the lever with or without each of its two flags.
TEST(HostLeverReturn, PushedOnPastFireReleasesTheSlideAndSpringsBack) {
    struct Case {
        const char* name;
        RecoilPistolOptions options;
        bool held;
        int whileHeld;           // the position while the thumb holds the lever
        double degreeWhileHeld;  // and the lever's angle then
        bool releases;           // the held slide is let go
    };
    RecoilPistolOptions noOverRotate;
    noOverRotate.overRotate = false;
    RecoilPistolOptions noRelease;
    noRelease.boltstopRelease = false;
    const std::vector<Case> cases = {
        {"held open", {}, true, 3, -20, true},
        {"slide closed", {}, false, 3, -20, false},
        {"no over-rotation from fire", noOverRotate, true, 2, 0, false},
        {"third position releases nothing", noRelease, true, 3, -20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, host::Value>> status;
        if (c.held) status.push_back({"isBoltstopEnabled", host::Value(true)});
        RecoilPistolInHand g(c.options, status);
        ASSERT_TRUE(g.loaded());
        host::Host& h = g.h();
        gun_test::GunInHand& hand = g.hand();
        ASSERT_EQ(selected(h), 2);
        const int rounds = h.gunStatus.get("nowMagazineInsertNum").integer();
        ASSERT_GT(rounds, 0);
        hand.played();

        hand.down(0, "selector");
        hand.move(0, 0, 30, 6);
        hand.wait(50);
        // Held there by the thumb: the lever stays and fires nothing.
        EXPECT_EQ(selected(h), c.whileHeld);
        EXPECT_DOUBLE_EQ(h.parts.get("selector")->rotation, c.degreeWhileHeld);
        if (c.whileHeld == 3) {
            EXPECT_EQ(h.gunStatus.get("selectedFireNum").integer(), 0);
            EXPECT_FALSE(h.gunStatus.get("isSafety").isTrue());
        }
        hand.up(0);
        // Let go, it is back on fire at once.
        EXPECT_EQ(selected(h), 2);
        EXPECT_DOUBLE_EQ(h.parts.get("selector")->rotation, 0);
        EXPECT_EQ(h.gunStatus.get("selectedFireNum").integer(), 1);
        hand.wait(600);
        const std::vector<std::string> played = hand.played();
        EXPECT_EQ(playedSound(played, "gun_click2"), c.whileHeld == 3);
        EXPECT_EQ(playedSound(played, "slide_push1"), c.releases);
        if (c.releases) {
            // Run home off the magazine: a round is chambered.
            EXPECT_EQ(h.gunStatus.get("bolt").text(), "closed");
            EXPECT_FALSE(h.gunStatus.get("isBoltstopEnabled").isTrue());
            EXPECT_EQ(h.gunStatus.get("chamber").text(), "round");
            EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), rounds - 1);
        } else {
            EXPECT_EQ(h.gunStatus.get("bolt").text(), c.held ? "held" : "closed");
            EXPECT_EQ(h.gunStatus.get("chamber").text(), "empty");
            EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), rounds);
        }
    }
}

// A quick flick, down and let go with no frame in between, still releases and springs back.
TEST(HostLeverReturn, FlickReleasesAndSpringsBack) {
    RecoilPistolInHand g({}, {{"isBoltstopEnabled", host::Value(true)}});
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.h();
    auto& touches = g.hand().session().stage().touches();
    engine::Bounds b = h.parts.get("selector")->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    const double k = h.gunGlobal->contentTransform().d;
    touches.dispatch(engine::TouchPhase::Began, 0, x, y);
    touches.dispatch(engine::TouchPhase::Ended, 0, x, y + 30 * k);
    EXPECT_EQ(selected(h), 2);
    EXPECT_DOUBLE_EQ(h.parts.get("selector")->rotation, 0);
    g.hand().wait(600);
    EXPECT_EQ(h.gunStatus.get("bolt").text(), "closed");
}

// The lever's resting steps, from its start on fire: the gestures in turn, with the position
// each leaves it in. The third position is never a resting place.
TEST(HostLeverReturn, TapsAndDragsRestOnSafeAndFireOnly) {
    struct Step {
        const char* gesture;  // "tap", "down" or "up" (a drag of 30 units)
        int after;
    };
    struct Case {
        const char* name;
        bool threePositions;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"three positions",
         true,
         {{"tap", 1}, {"tap", 2}, {"up", 1}, {"up", 1}, {"down", 2}, {"tap", 1}, {"down", 2}}},
        // The template's lever, fire then safe, as it always stepped (over a cocked hammer,
        // the only one it goes on safe over).
        {"two positions", false, {{"tap", 2}, {"tap", 1}, {"down", 2}, {"down", 2}, {"up", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecoilPistolOptions o;
        o.threePositionLever = c.threePositions;
        RecoilPistolInHand g(o);
        ASSERT_TRUE(g.loaded());
        host::Host& h = g.h();
        gun_test::GunInHand& hand = g.hand();
        hand.down(0, "hammer");
        hand.move(0, 150, 0, 6);
        hand.up(0);
        ASSERT_EQ(h.gunStatus.get("hammer").text(), "cocked");
        int i = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE("step " + std::to_string(++i) + " " + s.gesture);
            const std::string gesture = s.gesture;
            if (gesture == "tap") {
                hand.tap("selector");
            } else {
                hand.down(0, "selector");
                hand.move(0, 0, gesture == "down" ? 30 : -30, 6);
                hand.up(0);
            }
            EXPECT_EQ(selected(h), s.after);
            const auto& positions =
                host::findRecord(h.parts.get("selector"))->as<host::Selector>()->positions;
            EXPECT_DOUBLE_EQ(h.parts.get("selector")->rotation,
                             positions[size_t(s.after - 1)].degree);
        }
    }
}

}  // namespace host_lever_return_test
