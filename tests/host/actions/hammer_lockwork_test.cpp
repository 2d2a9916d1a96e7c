// The shared hammer lockwork on its own: a hammer and a trigger record, the thumb and the
// finger, and what the lockwork tells the gun through its hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/actions/hammer_travel.hpp"
#include "host/actions/trigger_travel.hpp"
#include "tests/gun_hand.hpp"

namespace hammer_lockwork_test {

namespace {

using By = host::Lockwork::By;

// An exposed hammer with a half cock (its angles those of a frame-lever pistol) and a trigger
// whose stops run from 0 back to -37.
struct Bench {
    explicit Bench(const std::string& action = "double") {
        trigger.action = action;
        trigger.start_degree = 0;
        trigger.lock_degree = -1;
        trigger.ready_degree = action == "double" ? -15 : 0;
        trigger.fire_degree = -31;
        trigger.end_degree = -37;
        host::LockworkHooks hooks;
        hooks.status = [this](const char* s) { statuses.push_back(s); };
        hooks.sound = [this](const char* s) { sounds.push_back(s); };
        hooks.struck = [this] { ++struck; };
        lockwork = host::Lockwork(std::move(hooks));
    }
    void thumb(double degrees) {
        ASSERT_TRUE(lockwork.take(angles, By::Thumb));
        lockwork.drag(angles, degrees);
        lockwork.letGo(angles);
    }
    void cock() { lockwork.cock(angles); }
    // One frame of the finger at `finger` (0 to 1), as the trigger stands for it.
    void frame(double finger, bool safe = false, bool magazineIn = true) {
        const host::TriggerTravel travel(trigger);
        double pull = travel.heldPull(trigger, finger, lockwork.cocked(), safe);
        lockwork.pull(angles, travel.stops(trigger, pull, safe, magazineIn));
    }
    // The finger drawn back in small steps to `to`, then (if asked) let go again.
    void squeeze(double to, bool release = false, bool safe = false, bool magazineIn = true) {
        for (double f = 0; f <= to + 1e-9; f += 0.02) frame(f, safe, magazineIn);
        frame(to, safe, magazineIn);
        if (release) frame(0, safe, magazineIn);
    }
    std::string status() const { return statuses.empty() ? "" : statuses.back(); }

    host::HammerAngles angles = host::HammerAngles::of(host::Hammer{0, 10, 60, 63, 33, false});
    host::TriggerGroup trigger;
    host::Lockwork lockwork;
    std::vector<std::string> statuses, sounds;
    int struck = 0;
};

}  // namespace

// The thumb on the hammer: let go past full cock it stays cocked, past half cock it rests at
// half cock, short of that it falls back (and strikes nothing); a cocked hammer dragged forward
// is lowered by hand.
TEST(HammerLockwork, TheThumbCocksHalfCocksAndLowersTheHammer) {
    struct Case {
        const char* what;
        bool cockedFirst;
        double drag;  // degrees of the hammer's turn the thumb drags (negative: forward)
        By by;
        double angle;
        const char* status;
    };
    const Case cases[] = {
        {"dragged past full cock", false, 61, By::Cocked, 60, "cocked"},
        {"dragged to the end of its travel", false, 90, By::Cocked, 60, "cocked"},
        {"let go past half cock", false, 30, By::Half, 10, "half"},
        {"let go just at half cock", false, 10, By::Half, 10, "half"},
        {"let go short of half cock", false, 8, By::Falling, 8, "down"},
        {"dragged forward from rest", false, -20, By::Rest, 0, "down"},
        {"cocked and lowered all the way", true, -60, By::Rest, 0, "down"},
        {"cocked and lowered part way", true, -35, By::Half, 10, "half"},
        {"cocked and lowered short of half cock", true, -55, By::Falling, 5, "down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        if (c.cockedFirst) b.cock();
        b.thumb(c.drag);
        EXPECT_EQ(b.lockwork.by(), c.by);
        EXPECT_DOUBLE_EQ(b.lockwork.angle(), c.angle);
        EXPECT_EQ(b.status(), c.status);
        EXPECT_EQ(b.struck, 0);
        EXPECT_FALSE(b.lockwork.needsReset());
    }
}

// A hammer let go short of half cock falls back at its drop speed, degrees a frame, and ends at
// rest, taken by the thumb again from there.
TEST(HammerLockwork, AHammerLetGoShortFallsAtItsDropSpeed) {
    Bench b;
    b.angles.dropSpeed = 3;
    b.thumb(8);
    b.lockwork.update(b.angles, 1000.0 / 60);
    EXPECT_EQ(b.lockwork.by(), By::Falling);
    EXPECT_NEAR(b.lockwork.angle(), 5, 1e-9);
    b.lockwork.update(b.angles, 2 * 1000.0 / 60);
    EXPECT_EQ(b.lockwork.by(), By::Rest);
    EXPECT_DOUBLE_EQ(b.lockwork.angle(), 0);
    EXPECT_EQ(b.struck, 0);
    EXPECT_TRUE(b.lockwork.take(b.angles, By::Thumb));
}

// The pull of the trigger: "double" raises a hammer at rest (or at half cock) and drops it at
// the firing stop, fires a cocked one in single action; "single" fires only a cocked hammer;
// the safety and a missing magazine (where the trigger needs one) let nothing fall.
TEST(HammerLockwork, TheTriggerPullDropsTheHammerItMay) {
    struct Case {
        const char* what;
        const char* action;
        const char* hammer;  // "rest", "half" or "cocked" before the pull
        double to;           // how far the finger draws the trigger
        bool safe, needMagazine, magazineIn;
        int struck;
        By by;
    };
    const Case cases[] = {
        {"double action from rest", "double", "rest", 1, false, false, true, 1, By::Fallen},
        {"double action from half cock", "double", "half", 1, false, false, true, 1, By::Fallen},
        {"single action on a double trigger", "double", "cocked", 1, false, false, true, 1,
         By::Fallen},
        {"double pull short of the firing stop", "double", "rest", 0.8, false, false, true, 0,
         By::Trigger},
        {"single trigger on a cocked hammer", "single", "cocked", 1, false, false, true, 1,
         By::Fallen},
        {"single trigger on a hammer down", "single", "rest", 1, false, false, true, 0, By::Rest},
        {"single trigger at half cock", "single", "half", 1, false, false, true, 0, By::Half},
        {"on safe", "double", "cocked", 1, true, false, true, 0, By::Cocked},
        {"no magazine where one is needed", "single", "cocked", 1, false, true, false, 0,
         By::Cocked},
        {"no magazine where none is needed", "single", "cocked", 1, false, false, false, 1,
         By::Fallen},
        {"a magazine in where one is needed", "single", "cocked", 1, false, true, true, 1,
         By::Fallen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b(c.action);
        b.trigger.is_need_magazine = c.needMagazine;
        if (std::string(c.hammer) == "cocked") b.cock();
        if (std::string(c.hammer) == "half") b.thumb(30);
        b.squeeze(c.to, false, c.safe, c.magazineIn);
        EXPECT_EQ(b.struck, c.struck);
        EXPECT_EQ(b.lockwork.by(), c.by);
        if (c.struck > 0) {
            EXPECT_EQ(b.status(), "down");
            EXPECT_EQ(b.sounds.back(), "hammer_attack");
        }
    }
}

// In double action the hammer reaches full cock at the ready stop and the end of its travel at
// the firing stop; let go before that, it follows the trigger back to rest.
TEST(HammerLockwork, TheDoublePullRaisesTheHammerWithTheTrigger) {
    Bench b;
    const host::TriggerTravel travel(b.trigger);
    b.frame(travel.pullAt(b.trigger.ready_degree));
    EXPECT_NEAR(b.lockwork.angle(), 60, 1e-9);
    EXPECT_EQ(b.status(), "moving");
    b.frame((travel.pullAt(b.trigger.ready_degree) + travel.pullAt(b.trigger.fire_degree)) / 2);
    EXPECT_NEAR(b.lockwork.angle(), 61.5, 1e-9);
    EXPECT_EQ(b.struck, 0);
    b.frame(0);
    EXPECT_EQ(b.lockwork.by(), By::Rest);
    EXPECT_DOUBLE_EQ(b.lockwork.angle(), 0);
    EXPECT_EQ(b.status(), "down");
}

// A cocked hammer holds a "double" trigger back at its ready stop, so the single-action pull
// is the short one from there; the hammer stays at full cock until it falls.
TEST(HammerLockwork, ACockedHammerHoldsTheTriggerAtItsReadyStop) {
    Bench b;
    b.cock();
    const host::TriggerTravel travel(b.trigger);
    EXPECT_NEAR(travel.heldPull(b.trigger, 0, true, false), travel.pullAt(-15), 1e-12);
    EXPECT_NEAR(travel.heldPull(b.trigger, 0, false, false), 0, 1e-12);
    b.squeeze(0.8);
    EXPECT_EQ(b.lockwork.by(), By::Cocked);
    EXPECT_DOUBLE_EQ(b.lockwork.angle(), 60);
    b.squeeze(1);
    EXPECT_EQ(b.struck, 1);
}

// One fall a pull: held at the rear, the trigger drops nothing more; it must come forward of
// its reset before the next pull raises the hammer, and the hammer rests again.
TEST(HammerLockwork, TheTriggerMustResetBeforeTheNextPull) {
    Bench b;
    b.squeeze(1);
    b.frame(1);
    b.frame(0.9);
    EXPECT_EQ(b.struck, 1);
    EXPECT_TRUE(b.lockwork.needsReset());
    EXPECT_FALSE(b.lockwork.take(b.angles, By::Thumb));
    b.frame(0);
    EXPECT_FALSE(b.lockwork.needsReset());
    EXPECT_EQ(b.lockwork.by(), By::Rest);
    EXPECT_EQ(b.sounds.back(), "trigger_return");
    b.squeeze(1);
    EXPECT_EQ(b.struck, 2);
}

// A revolver's hammer has no half cock and is not lowered by the thumb: short of full cock it
// goes straight back to rest, and a cocked one refuses the thumb.
TEST(HammerLockwork, ARevolverHammerHasNoHalfCock) {
    for (double drag : {5.0, 30.0, 41.0}) {
        SCOPED_TRACE(drag);
        Bench b;
        b.angles =
            host::HammerAngles::of(host::RevolverHammer{-2, 0, 5, 38, 41, 42, 33, true, true});
        b.thumb(drag);
        const bool cocked = drag >= 41;
        EXPECT_EQ(b.lockwork.by(), cocked ? By::Cocked : By::Rest);
        EXPECT_DOUBLE_EQ(b.lockwork.angle(), cocked ? 41 : 0);
        EXPECT_EQ(b.lockwork.take(b.angles, By::Thumb), !cocked);
    }
    Bench b;
    b.angles = host::HammerAngles::of(host::RevolverHammer{-2, 0, 5, 38, 41, 42, 33, true, true});
    b.squeeze(1);
    EXPECT_EQ(b.struck, 1);
    EXPECT_DOUBLE_EQ(b.lockwork.angle(), -2);  // rebounded forward of rest
}

namespace {

// A thumb's drag on a part, given to the part's touch listener, in ten moves.
void thumb(engine::DisplayObject& part, double dx) {
    engine::TouchEvent e;
    e.target = &part;
    part.onTouch(e);
    e.phase = engine::TouchPhase::Moved;
    for (int i = 1; i <= 10; ++i) {
        e.x = dx * i / 10;
        part.onTouch(e);
    }
    e.phase = engine::TouchPhase::Ended;
    part.onTouch(e);
}

}  // namespace

// The shared `hammer` action on a slide pistol's hammer: a striker (the "glock" trigger's) is
// the slide's alone, while a hammer behind a "single" or "double" trigger is the thumb's, to
// cock, half-cock and lower; the frame lever on safe holds it where the trigger says so.
TEST(HammerAction, TheThumbWorksAnExposedHammerOnly) {
    struct Case {
        const char* what;
        const char* action;
        std::vector<double> drags;  // units to the right, one touch each
        bool safe;
        const char* hammer;
    };
    const Case cases[] = {
        {"a striker", "glock", {60}, false, "down"},
        {"laid back past full cock", "single", {60}, false, "cocked"},
        {"let go past half cock", "single", {25}, false, "half"},
        {"let go short of half cock", "single", {3}, false, "down"},
        {"half cock, then on to full cock", "single", {25, 40}, false, "cocked"},
        {"cocked, then lowered by hand", "double", {60, -60}, false, "down"},
        {"held by the lever on safe", "double", {60}, true, "down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gun_test::GunInHand g("g17");
        ASSERT_TRUE(g.loaded());
        auto* t = host::recordOf<host::TriggerGroup>(g.h().triggerGroup.get());
        ASSERT_TRUE(t);
        t->action = c.action;
        t->hammer_unlink_is_safety_unable = true;
        if (c.safe) g.h().setGunStatus("isSafety", true);
        // Straight to the hammer's own listener: on these guns the slide's wide touch zone
        // lies over the hammer's place.
        for (double dx : c.drags) {
            thumb(*g.part("hammer"), dx);
            g.wait(200);
        }
        EXPECT_EQ(g.h().gunStatus.get("hammer").text(), c.hammer);
        EXPECT_EQ(g.h().gunStatus.get("firedRounds").integer(), 0);
    }
}

// A "double" trigger of the shared mechanism over a hammer down: the press raises the hammer
// and fires the chambered round (double action); a "single" one refuses the hammer down.
TEST(HammerAction, ADoublePullCocksAndFiresAHammerDown) {
    for (const char* action : {"double", "single"}) {
        SCOPED_TRACE(action);
        gun_test::GunInHand g("g17");
        ASSERT_TRUE(g.loaded());
        auto* t = host::recordOf<host::TriggerGroup>(g.h().triggerGroup.get());
        ASSERT_TRUE(t);
        *t = host::TriggerGroup{};
        t->action = action;
        t->lock_degree = -1;
        t->ready_degree = std::string(action) == "double" ? -15 : 0;
        t->fire_degree = -31;
        t->end_degree = -37;
        g.h().setGunStatus("chamber", "round");
        g.h().setGunStatus("hammer", "down");
        g.tap("trigger");
        g.wait(300);
        const bool fires = std::string(action) == "double";
        EXPECT_EQ(g.h().gunStatus.get("firedRounds").integer(), fires ? 1 : 0);
    }
}

}  // namespace hammer_lockwork_test
