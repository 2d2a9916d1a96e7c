// The hk417 line worked by the hand: the lever goes onto safe over any hammer and the safe fires
// nothing while the bolt still works; g28's lever has no full, hk417's empties a magazine on it;
// the push bolt stop holds the bolt open on its raised frame and lets it home onto a fresh
// round; the front sight folds towards the muzzle and back; the grips and hk417's hand guard
// show their hints and change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace host_g28_line_mechanism_test {

namespace {

using gun_test::GunInHand;

class Hk417Line : public testing::TestWithParam<std::string> {};
INSTANTIATE_TEST_SUITE_P(Guns, Hk417Line, testing::Values("g28", "hk417"), gun_test::gunName);

bool said(const std::vector<std::string>& lines, const std::string& what) {
    return std::find(lines.begin(), lines.end(), what) != lines.end();
}

host::Selector& lever(GunInHand& g) {
    return std::get<host::Selector>(host::findRecord(g.part("selector"))->mech);
}

// Taps the lever round to its safe position (the first).
void tapToSafe(GunInHand& g) {
    for (int i = 0; i < 3 && g.status("selectedNo").integer() != 1; ++i) g.tap("selector");
    ASSERT_EQ(g.status("selectedNo").integer(), 1);
}

// The safe position needs the hammer at or past 0 degrees, which the hammer always is: the
// lever goes on over a hammer down and a cocked one. A larger angle or the reversed rule, set on
// the same record, refuses the hammer short of it (or past it) and says why, so the rule is read
// against this gun's own hammer angles.
TEST_P(Hk417Line, SafeGoesOnOverTheHammerItsNeedAllows) {
    struct Case {
        const char* what;
        std::optional<double> need;  // nullopt: the gun's own record
        bool reverse;
        bool overDown, overCocked;
    };
    const Case cases[] = {
        {"the gun's own safe", std::nullopt, false, true, true},
        {"needs a hammer past half cock", 30, false, false, true},
        {"needs a hammer short of half cock", 30, true, true, false},
    };
    for (const Case& c : cases) {
        for (bool cocked : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (cocked ? ", cocked" : ", down"));
            GunInHand g(GetParam());
            ASSERT_TRUE(g.loaded());
            host::SelectorPosition& safe = lever(g).positions.at(0);
            ASSERT_TRUE(safe.is_safety);
            ASSERT_EQ(safe.need_cock_degree, std::optional<double>(0));
            ASSERT_EQ(safe.is_need_cock_degree_reverse, std::optional<bool>(false));
            if (c.need) {
                safe.need_cock_degree = c.need;
                safe.is_need_cock_degree_reverse = c.reverse;
            }
            if (cocked) {
                ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(g));
            }
            ASSERT_EQ(g.status("hammer").text(), cocked ? "cocked" : "down");
            const int before = g.status("selectedNo").integer();
            g.said();
            g.tap("selector");
            const bool goes = cocked ? c.overCocked : c.overDown;
            EXPECT_EQ(g.status("selectedNo").integer(), goes ? 1 : before);
            EXPECT_EQ(g.status("isSafety").isTrue(), goes);
            EXPECT_EQ(said(g.said(), "notice safety_hammer"), !goes);
        }
    }
}

// On safe the trigger pulls through but holds the hammer: no shot, no click, and it says why;
// the bolt is still worked, throwing out the chambered round and feeding the next.
TEST_P(Hk417Line, SafeHoldsTheHammerAndLeavesTheBoltFree) {
    GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(g));
    ASSERT_NO_FATAL_FAILURE(tapToSafe(g));
    const int rounds = g.status("nowMagazineInsertNum").integer();
    g.said();
    g.played();
    g.tap("trigger");
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_EQ(g.status("hammer").text(), "cocked");
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_TRUE(said(g.said(), "notice safe"));
    const auto played = g.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "gun_click1"), 0);
    ASSERT_NO_FATAL_FAILURE(gun_test::rackSlide(g));
    EXPECT_EQ(g.status("ejectedRounds").integer(), 1);
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds - 1);
}

// Taps step the lever round its positions and a drag down turns it on towards full: g28 goes
// round safe and single only and a drag past single leaves it there; hk417 reaches full, and a
// held pull there empties the magazine.
TEST(Hk417LineLever, G28NeverReachesFullAndHk417EmptiesAMagazineOnIt) {
    struct Case {
        const char* gun;
        int built;
        std::vector<int> taps;  // the position after each tap
        int afterDragDown;      // from single
        int fireNumThere;       // shots per pull there
        int roundsOfAHeldPull;  // from a magazine of 10, one chambered
    };
    const Case cases[] = {
        {"g28", 2, {1, 2, 1, 2}, 2, 1, 1},
        {"hk417", 3, {1, 2, 3, 1}, 3, 999, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_EQ(g.status("selectedNo").integer(), c.built);
        std::vector<int> seen;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            g.tap("selector");
            seen.push_back(int(g.status("selectedNo").integer()));
        }
        EXPECT_EQ(seen, c.taps);
        while (g.status("selectedNo").integer() != 2) g.tap("selector");
        g.drag("selector", 0, 60);
        EXPECT_EQ(g.status("selectedNo").integer(), c.afterDragDown);
        EXPECT_EQ(g.status("selectedFireNum").integer(), c.fireNumThere);

        g.h().actions.mechanism.setMagazineRounds(10);
        ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(g));
        g.down(0, "trigger");
        g.wait(3000);
        g.up(0);
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), c.roundsOfAHeldPull);
    }
}

// The last round fired, the bolt is held at its stop place and the push stop shows its raised
// frame; a new magazine leaves it so; a press shows the stop down and lets the bolt home,
// chambering the top round. Pressed with no bolt held, the stop is raised under the finger only,
// changes nothing and says why.
TEST_P(Hk417Line, PushStopHoldsTheBoltOpenAndLetsItHomeOntoAFreshRound) {
    GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* stop = g.part("boltstop");
    ASSERT_TRUE(stop);
    const double built = stop->rotation;
    g.said();
    g.tap("boltstop");
    EXPECT_TRUE(said(g.said(), "notice release_bolt_closed"));
    EXPECT_EQ(g.frame("boltstop"), 1);
    EXPECT_EQ(g.status("bolt").text(), "closed");

    ASSERT_NO_FATAL_FAILURE(gun_test::fireTheLastRound(g));
    EXPECT_EQ(g.status("bolt").text(), "held");
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(g.status("boltX").number(), t->stop_x - t->start_x);
    EXPECT_EQ(g.frame("boltstop"), 2);
    EXPECT_EQ(stop->rotation, built);

    g.tap("magazinecatch");
    g.wait(500);
    g.tap("magazinecatch");
    g.wait(500);
    ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
    const int rounds = g.status("nowMagazineInsertNum").integer();
    ASSERT_GT(rounds, 0);
    EXPECT_EQ(g.status("bolt").text(), "held");

    g.tap("boltstop");
    g.wait(300);
    EXPECT_EQ(g.frame("boltstop"), 1);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds - 1);
    EXPECT_EQ(stop->rotation, built);
}

// A tap folds the front sight 90 degrees towards the muzzle from its upright start, its shadow
// with it; the next raises it again. A sight rebuilt stands up.
TEST_P(Hk417Line, FrontSightFoldsTowardsTheMuzzleAndBack) {
    GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* sight = g.part("frontsight");
    ASSERT_TRUE(sight);
    ASSERT_EQ(sight->rotation, 0);
    g.tap("frontsight");
    g.wait(300);
    EXPECT_TRUE(g.status("isFrontSightFolded").isTrue());
    EXPECT_NEAR(sight->rotation, -90, 1e-6);
    if (const auto* shadow = g.part("frontsight_shadow")) {
        EXPECT_NEAR(shadow->rotation, -90, 1e-6);
    }
    g.tap("frontsight");
    g.wait(300);
    EXPECT_FALSE(g.status("isFrontSightFolded").isTrue());
    EXPECT_NEAR(sight->rotation, 0, 1e-6);

    g.tap("frontsight");
    g.wait(300);
    host::Request again = g.h().custom.requestFor("frontsight", std::nullopt);
    again.is_replace = true;
    g.h().module->generateParts(again);
    EXPECT_EQ(g.part("frontsight")->rotation, 0);
}

// The grips of both guns and hk417's hand guard show their hint on a touch and keep nothing:
// the gun is as it was. g28's hand guard takes no touch.
TEST(Hk417LineHints, GripsAndHk417sHandGuardShowTheirHint) {
    struct Case {
        const char* gun;
        const char* part;
        bool hints;
    };
    const Case cases[] = {
        {"g28", "grip", true},
        {"hk417", "grip", true},
        {"hk417", "handguard", true},
        {"g28", "handguard", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.part);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* part = g.part(c.part);
        ASSERT_TRUE(part);
        ASSERT_EQ(bool(part->onTouch), c.hints);
        if (!c.hints) continue;
        engine::TouchEvent touch;
        touch.x = touch.xStart = part->x;
        touch.y = touch.yStart = part->y;
        touch.target = part;
        g.said();
        EXPECT_FALSE(part->onTouch(touch)) << "a hint never keeps the touch";
        EXPECT_EQ(g.said(), std::vector<std::string>{std::string("hint ") + c.part});
        EXPECT_EQ(g.status("selectedNo").integer(), c.gun == std::string("g28") ? 2 : 3);
        EXPECT_EQ(g.status("chamber").text(), "empty");
    }
}

}  // namespace

}  // namespace host_g28_line_mechanism_test
