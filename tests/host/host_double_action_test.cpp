// The double-action pistols' lockwork worked by the hand: a full pull that raises and drops a
// lowered hammer, a cocked one standing the trigger at its ready stop, the decocking lever that
// lets the hammer down without a shot and springs back, the safe lever that decocks and stays,
// the double-action-only pistol whose hammer never stays cocked, the trigger locked with no
// magazine in, and aps's safe, single and full on its slide lever.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_hand.hpp"
#include "tests/layout_in_hand.hpp"

namespace host_double_action_test {

namespace {

using gun_test::GunInHand;
using gun_test::rackRound;

bool said(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool played(const std::vector<std::string>& sounds, const std::string& gun,
            const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), gun + "/" + name) != sounds.end();
}

const host::Hammer& hammerOf(GunInHand& g) {
    return std::get<host::Hammer>(host::findRecord(g.part("hammer"))->mech);
}

const host::TriggerGroup& triggerOf(GunInHand& g) {
    return std::get<host::TriggerGroup>(host::findRecord(g.h().triggerGroup.get())->mech);
}

int selected(GunInHand& g) {
    return g.status("selectedNo").integer();
}

// The thumb on the lever, moved by dy and let go.
void pushLever(GunInHand& g, double dy) {
    g.down(0, "selector");
    g.move(0, 0, dy, 6);
    g.up(0);
    g.wait(300);
}

}  // namespace

// Pressed down, the decocking lever lets a cocked hammer down to half cock, fires nothing and
// springs back to fire; the next pull is double action and fires, and the slide cocks the
// hammer again. Pressed over a hammer already down, it leaves it down.
TEST(HostDoubleAction, DecockLowersToHalfCockAndSpringsBack) {
    struct Case {
        const char* gun;
        int fireNo;  // the lever's fire position, where it springs back to
    };
    for (const Case& c : {Case{"hk45", 2}, Case{"czp07", 1}, Case{"fnx45", 2}}) {
        SCOPED_TRACE(c.gun);
        if (!layouts::findGun(c.gun)) continue;
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        rackRound(g);
        ASSERT_EQ(g.status("hammer").text(), "cocked");
        ASSERT_EQ(selected(g), c.fireNo);
        g.played();

        pushLever(g, 40);
        EXPECT_EQ(g.status("hammer").text(), "half");
        EXPECT_DOUBLE_EQ(g.part("hammer")->rotation, hammerOf(g).half_degree);
        EXPECT_EQ(selected(g), c.fireNo);
        EXPECT_FALSE(g.status("isSafety").isTrue());
        EXPECT_EQ(g.status("firedRounds").integer(), 0);
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_TRUE(played(g.played(), c.gun, "hammer_attack"));

        // From half cock a full pull raises the hammer and drops it.
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        EXPECT_EQ(g.status("hammer").text(), "cocked");

        // Lowered by the lever again, then pressed once more with nothing to lower.
        pushLever(g, 40);
        ASSERT_EQ(g.status("hammer").text(), "half");
        g.played();
        pushLever(g, 40);
        EXPECT_EQ(g.status("hammer").text(), "half");
        EXPECT_FALSE(played(g.played(), c.gun, "hammer_attack"));
        EXPECT_EQ(selected(g), c.fireNo);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
    }
}

// czp07's decocker has no other place to rest than fire: a tap presses it as the thumb's push
// does, and pressed over a hammer it cannot lower it says the hammer is not cocked.
TEST(HostDoubleAction, ATapPressesADecockerWithNowhereElseToRest) {
    if (!layouts::findGun("czp07")) GTEST_SKIP() << "czp07 is not registered";
    GunInHand g("czp07");
    ASSERT_TRUE(g.loaded());
    rackRound(g);
    ASSERT_EQ(g.status("hammer").text(), "cocked");
    g.said();
    g.tap("selector");
    g.wait(300);
    EXPECT_EQ(g.status("hammer").text(), "half");
    EXPECT_EQ(selected(g), 1);
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_FALSE(said(g.said(), "notice uncocked"));

    g.tap("selector");
    g.wait(300);
    EXPECT_EQ(g.status("hammer").text(), "half");
    EXPECT_EQ(selected(g), 1);
    EXPECT_TRUE(said(g.said(), "notice uncocked"));
}

// A double-action pull over a lowered hammer: the hammer rises with the trigger, a pull let go
// short of the firing angle lets it back down with nothing fired, and a full one fires. Over a
// cocked hammer the trigger stands at its ready stop as soon as the finger is on it.
TEST(HostDoubleAction, FullPullRaisesAndDropsTheHammer) {
    if (!layouts::findGun("hk45")) GTEST_SKIP() << "hk45 is not registered";
    GunInHand g("hk45");
    ASSERT_TRUE(g.loaded());
    rackRound(g);
    pushLever(g, 40);
    ASSERT_EQ(g.status("hammer").text(), "half");
    const host::TriggerGroup& t = triggerOf(g);
    const host::Hammer& hammer = hammerOf(g);

    // Drawn most of the way, short of the firing angle: the hammer is raised past full cock.
    const double shortOfFire = 30 * (t.fire_degree + 2) / t.end_degree;
    g.down(0, "trigger");
    g.move(0, shortOfFire, 0, 8);
    EXPECT_GT(g.part("hammer")->rotation, hammer.half_degree);
    EXPECT_GT(g.h().triggerGroup->rotation, t.fire_degree);
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    // Let go: the hammer follows the trigger back, nothing fired.
    g.up(0);
    g.wait(300);
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_NE(g.status("hammer").text(), "cocked");
    EXPECT_EQ(g.status("chamber").text(), "round");

    g.tap("trigger");
    g.wait(400);
    ASSERT_EQ(g.status("firedRounds").integer(), 1);
    ASSERT_EQ(g.status("hammer").text(), "cocked");
    // Cocked by the slide: the finger finds the trigger at its ready stop, and a short pull on
    // from there breaks the shot.
    g.down(0, "trigger");
    g.wait(1000.0 / 60);
    EXPECT_NEAR(g.h().triggerGroup->rotation, t.ready_degree, 1e-9);
    g.up(0);
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 2);
}

// 90two's lever pressed down to safe lets the cocked hammer fall to rest without a shot and
// stays there; on safe the trigger fires nothing; back up on fire the next pull is double
// action and fires.
TEST(HostDoubleAction, SafeAndDecockAtOnceStaysOnSafe) {
    if (!layouts::findGun("90two")) GTEST_SKIP() << "90two is not registered";
    GunInHand g("90two");
    ASSERT_TRUE(g.loaded());
    rackRound(g);
    ASSERT_EQ(g.status("hammer").text(), "cocked");
    ASSERT_EQ(selected(g), 1);
    g.played();

    pushLever(g, 40);
    EXPECT_EQ(selected(g), 2);
    EXPECT_TRUE(g.status("isSafety").isTrue());
    EXPECT_EQ(g.status("hammer").text(), "down");
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_TRUE(played(g.played(), "90two", "hammer_attack"));
    g.wait(500);
    // The hammer has come all the way down, and the lever stays.
    EXPECT_DOUBLE_EQ(g.part("hammer")->rotation, hammerOf(g).start_degree);
    EXPECT_EQ(selected(g), 2);

    g.said();
    g.tap("trigger");
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_EQ(g.status("hammer").text(), "down");
    EXPECT_TRUE(said(g.said(), "notice safe"));

    pushLever(g, -40);
    ASSERT_EQ(selected(g), 1);
    EXPECT_FALSE(g.status("isSafety").isTrue());
    g.tap("trigger");
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
}

// backup380 fires double action only: the slide leaves the hammer down, every pull is a full
// one that fires, and a round left chambered when the gun was put down comes back with the
// hammer down.
TEST(HostDoubleAction, DoubleActionOnlyNeverLeavesTheHammerCocked) {
    if (!layouts::findGun("backup380")) GTEST_SKIP() << "backup380 is not registered";
    GunInHand g("backup380");
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(triggerOf(g).is_action_only);
    rackRound(g);
    EXPECT_EQ(g.status("hammer").text(), "down");
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), shot);
        EXPECT_EQ(g.status("hammer").text(), "down");
        EXPECT_EQ(g.status("chamber").text(), "round");
    }
    // Put down with a round chambered and taken up again.
    ASSERT_TRUE(g.session().load("backup380"));
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.status("hammer").text(), "down");
    const int fired = g.status("firedRounds").integer();
    g.tap("trigger");
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), fired + 1);
}

// With the magazine out the trigger of backup380 and curve does not move past its lock angle,
// the hammer is not raised, nothing fires though a round is chambered, and the gun says why;
// with the magazine back in the same pull fires.
TEST(HostDoubleAction, TriggerLockedWithoutAMagazine) {
    for (const char* gun : {"backup380", "curve"}) {
        SCOPED_TRACE(gun);
        if (!layouts::findGun(gun)) continue;
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_TRUE(triggerOf(g).is_nomagazine_lock.value_or(false));
        rackRound(g);
        g.tap("magazinecatch");
        g.wait(600);
        ASSERT_FALSE(g.status("isMagazineInserted").isTrue());
        const double rest = g.part("hammer")->rotation;
        g.said();

        g.down(0, "trigger");
        g.move(0, 40, 0, 8);
        EXPECT_GE(g.h().triggerGroup->rotation, triggerOf(g).lock_degree - 1e-9);
        EXPECT_EQ(g.status("trigger").text(), "locked");
        EXPECT_DOUBLE_EQ(g.part("hammer")->rotation, rest);
        g.up(0);
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), 0);
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_TRUE(said(g.said(), "notice no_magazine"));

        g.tap("magazinecatch");
        g.wait(600);
        ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
    }
}

// aps starts on full: a held trigger fires on as rounds come; up to single one round a pull;
// up to safe the trigger stops at its ready lock, a cocked hammer never falls, and a hammer let
// down is laid back by a pull or the thumb only to the safe's limit, never cocked.
TEST(HostDoubleAction, ApsSafeSingleAndFull) {
    if (!layouts::findGun("aps")) GTEST_SKIP() << "aps is not registered";
    GunInHand g("aps");
    ASSERT_TRUE(g.loaded());
    ASSERT_EQ(selected(g), 3);
    const host::TriggerGroup& t = triggerOf(g);
    const host::Hammer& hammer = hammerOf(g);
    ASSERT_TRUE(t.ready_lock_degree);
    ASSERT_TRUE(hammer.safety_degree);
    rackRound(g);

    // Full: held, it fires round after round.
    g.down(0, "trigger");
    g.wait(200);
    g.up(0);
    g.wait(400);
    const int burst = g.status("firedRounds").integer();
    EXPECT_GT(burst, 2);

    // Single: one round a pull, however long it is held.
    pushLever(g, -40);
    ASSERT_EQ(selected(g), 2);
    EXPECT_EQ(g.status("selectedFireNum").integer(), 1);
    g.down(0, "trigger");
    g.wait(600);
    g.up(0);
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), burst + 1);
    ASSERT_EQ(g.status("hammer").text(), "cocked");

    // Safe over the cocked hammer: the trigger comes back to its ready lock and no further.
    pushLever(g, -40);
    ASSERT_EQ(selected(g), 1);
    ASSERT_TRUE(g.status("isSafety").isTrue());
    g.down(0, "trigger");
    g.move(0, 40, 0, 8);
    EXPECT_NEAR(g.h().triggerGroup->rotation, *t.ready_lock_degree, 1e-9);
    g.up(0);
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), burst + 1);
    EXPECT_EQ(g.status("hammer").text(), "cocked");

    // The thumb lowers the hammer (the safe does not hold it); a pull on safe lifts it to the
    // safe's limit and lets it back down.
    g.drag("hammer", -80);
    g.wait(300);
    ASSERT_EQ(g.status("hammer").text(), "down");
    g.down(0, "trigger");
    g.move(0, 40, 0, 8);
    EXPECT_NEAR(g.part("hammer")->rotation, *hammer.safety_degree, 1e-9);
    g.up(0);
    g.wait(400);
    EXPECT_EQ(g.status("hammer").text(), "down");
    EXPECT_EQ(g.status("firedRounds").integer(), burst + 1);
    // The thumb lays it back no further than the limit either.
    g.down(0, "hammer");
    g.move(0, 150, 0, 6);
    EXPECT_LE(g.part("hammer")->rotation, *hammer.safety_degree + 1e-9);
    g.up(0);
    g.wait(300);
    EXPECT_NE(g.status("hammer").text(), "cocked");

    // Off safe, down to single, a full pull fires double action.
    pushLever(g, 40);
    ASSERT_EQ(selected(g), 2);
    g.tap("trigger");
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), burst + 2);
}

// A position that needs the hammer at an angle: the lever goes onto it only with the hammer
// there (at or past it, or at or short of it reversed), else it stays and says why.
TEST(HostDoubleAction, LeverNeedsTheHammerAngleOfItsPosition) {
    struct Case {
        const char* name;
        double need;
        bool reverse;
        bool overDown, overCocked;  // whether the lever goes on safe over each hammer
    };
    const std::vector<Case> cases = {
        {"at or past full cock", 62, false, false, true},
        {"at or short of rest", 0, true, true, false},
        {"any hammer", 0, false, true, true},
    };
    for (const Case& c : cases) {
        for (bool cocked : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (cocked ? ", cocked" : ", down"));
            layouts::DoubleActionPistol gun = layouts::hk45();
            host::SelectorPosition& safe = gun.selector.selector.positions.at(0);
            ASSERT_TRUE(safe.is_safety);
            safe.need_cock_degree = c.need;
            safe.is_need_cock_degree_reverse = c.reverse;
            gun_test::LayoutInHand in("hk45", layouts::doubleActionPistolLayout(gun));
            ASSERT_TRUE(in.loaded());
            GunInHand& g = in.hand();
            if (cocked) {
                rackRound(g);
                ASSERT_EQ(g.status("hammer").text(), "cocked");
            }
            g.said();
            pushLever(g, -40);
            const bool goes = cocked ? c.overCocked : c.overDown;
            EXPECT_EQ(selected(g), goes ? 1 : 2);
            EXPECT_EQ(said(g.said(), "notice safety_hammer"), !goes);
        }
    }
}

// Every lever of the family rebuilt without a handed-in rotation is drawn at the angle of the
// position it is set to.
TEST(HostDoubleAction, RebuiltLeverStandsAtItsPosition) {
    for (const char* gun : {"hk45", "czp07", "fnx45", "90two", "aps", "backup380", "curve"}) {
        SCOPED_TRACE(gun);
        if (!layouts::findGun(gun)) continue;
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        host::Request r = g.h().custom.requestFor("selector", std::nullopt);
        r.rotation.reset();
        g.h().module->generateParts(r);
        const auto* lever = g.part("selector");
        ASSERT_NE(lever, nullptr);
        const auto& sel = std::get<host::Selector>(host::findRecord(lever)->mech);
        const int no = selected(g);
        ASSERT_GE(no, 1);
        ASSERT_LE(no, int(sel.positions.size()));
        EXPECT_DOUBLE_EQ(lever->rotation, sel.positions[size_t(no - 1)].degree);
    }
}

}  // namespace host_double_action_test
