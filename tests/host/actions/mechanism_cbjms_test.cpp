// The grip-safety submachine guns as the hand works them: a grip safety that only a touch of its
// own presses in, latched by a tap until the trigger comes back after a pull; the separate
// safety that makes the gun safe whatever the selector says; cbjms's sliding selector and its
// two-stage trigger; bm12's two-mode push button; no hold-open, the bolt stop turning all the
// same; bm12's magazine let go by its turning catch along its path.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_hand.hpp"

namespace mechanism_cbjms_test {

namespace {

using gun_test::GunInHand;

const char* const kGuns[] = {"cbjms", "bm12"};

const host::GripSafety& gripRecord(GunInHand& g) {
    return *host::recordOf<host::GripSafety>(g.part("gripsafety"));
}
int fired(GunInHand& g) {
    return g.status("firedRounds").integer();
}
bool pressed(GunInHand& g) {
    return g.status("isGripSafetyPressed").isTrue();
}
bool saidNotice(GunInHand& g, const std::string& id) {
    auto said = g.said();
    return std::find(said.begin(), said.end(), "notice " + id) != said.end();
}

// The gun built, its grip safety with a latch, a round racked into the chamber.
bool readyGun(GunInHand& g) {
    if (!g.loaded() || !host::recordOf<host::GripSafety>(g.part("gripsafety"))) return false;
    gun_test::rackRound(g);
    g.said();
    return g.status("chamber").text() == "round";
}

// The grip safety stands at its rest (out), or pressed fully in.
void expectGripOut(GunInHand& g) {
    EXPECT_DOUBLE_EQ(g.part("gripsafety")->rotation, gripRecord(g).start_degree);
    EXPECT_FALSE(pressed(g));
}
void expectGripIn(GunInHand& g) {
    EXPECT_DOUBLE_EQ(g.part("gripsafety")->rotation, gripRecord(g).end_degree);
    EXPECT_TRUE(pressed(g));
}

}  // namespace

// With the grip safety out the trigger does not move under the finger, the hammer stays cocked
// over the chambered round and the touch says why; a bare pull never presses the grip safety.
TEST(GripSafetyLatch, ABarePullMovesNothingAndSaysWhy) {
    for (const char* gun : kGuns) {
        if (!layouts::findGun(gun)) continue;  // joins once the gun is registered
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(readyGun(g));
        const double rest = g.h().triggerGroup->rotation;
        g.down(0, "trigger");
        g.wait(200);
        EXPECT_DOUBLE_EQ(g.h().triggerGroup->rotation, rest);
        expectGripOut(g);
        g.move(0, 40, 0);
        EXPECT_DOUBLE_EQ(g.h().triggerGroup->rotation, rest);
        g.up(0);
        g.wait(300);
        EXPECT_EQ(fired(g), 0);
        EXPECT_EQ(g.status("hammer").text(), "cocked");
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_TRUE(saidNotice(g, "grip_safety"));
        expectGripOut(g);
    }
}

// A tap latches the grip safety in: it stays in with no finger on it however long the gun waits,
// and the latch lasts until the trigger has come back to rest after a pull, whatever the pull
// did (fired, refused on safe, or fell on an empty chamber); then it springs back out and the
// next bare pull does nothing again.
TEST(GripSafetyLatch, LastsUntilTheTriggerComesBackAfterAnyPull) {
    struct Case {
        const char* name;
        std::function<void(GunInHand&)> before;  // what the gun stands at when pulled
        int shots;                               // rounds the pull fires
        const char* notice;                      // what the pull says, or nothing
    };
    const Case cases[] = {
        {"fires", [](GunInHand&) {}, 1, nullptr},
        {"on safe", [](GunInHand& g) { g.tap("safety"); }, 0, "safe"},
        {"dry pull",
         [](GunInHand& g) {
             g.h().actions.mechanism.setMagazineRounds(0);
             gun_test::rackSlide(g);  // throws the round out, cocks over an empty chamber
         },
         0, nullptr},
    };
    for (const char* gun : kGuns) {
        if (!layouts::findGun(gun)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(gun) + ": " + c.name);
            GunInHand g(gun);
            ASSERT_TRUE(readyGun(g));
            c.before(g);
            g.said();
            g.tap("gripsafety");
            g.wait(1000);
            expectGripIn(g);
            g.tap("trigger");
            g.wait(400);
            EXPECT_EQ(fired(g), c.shots);
            if (c.notice) {
                EXPECT_TRUE(saidNotice(g, c.notice));
            }
            EXPECT_EQ(g.status("trigger").text(), "rest");
            g.wait(300);
            expectGripOut(g);
            // Unlatched, the next pull is a bare pull again.
            g.tap("trigger");
            g.wait(400);
            EXPECT_EQ(fired(g), c.shots);
        }
    }
}

// With two fingers the grip safety is held as the palm holds it: in while its finger stays,
// through a pull and its release, and out as that finger lifts. A finger lifted while the
// trigger is still held on full leaves it latched, so the gun fires on until the trigger comes
// back.
TEST(GripSafetyLatch, AFingerHoldsItWhileAnotherPulls) {
    for (const char* gun : kGuns) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        {
            GunInHand g(gun);
            ASSERT_TRUE(readyGun(g));
            g.down(1, "gripsafety");
            g.wait(100);
            expectGripIn(g);
            g.tap("trigger");
            g.wait(400);
            EXPECT_GE(fired(g), 1);
            expectGripIn(g);
            g.up(1);
            g.wait(300);
            expectGripOut(g);
        }
        {
            GunInHand g(gun);
            ASSERT_TRUE(readyGun(g));
            ASSERT_EQ(g.status("selectedFireNum").integer(), 999) << "built on full";
            g.down(1, "gripsafety");
            g.down(0, "trigger");
            g.wait(100);
            g.up(1);
            // Held on past its first stage, the press goes on to full fire.
            g.wait(host::TriggerFinger::kSecondStageMs + 300);
            expectGripIn(g);
            const int running = fired(g);
            EXPECT_GE(running, 2);
            g.up(0);
            g.wait(300);
            expectGripOut(g);
            const int stopped = fired(g);
            g.wait(300);
            EXPECT_EQ(fired(g), stopped);
        }
    }
}

// The separate safety's button: a tap steps it to position 2, showing its second frame, and the
// gun is on safe whatever the selector's position; a pull fires nothing and says so. The next
// tap takes it off, showing its first frame, and the selector's position rules again.
TEST(GripSafetyGunSafety, OnPositionTwoNothingFiresWhateverTheSelectorSays) {
    struct Case {
        const char* gun;
        std::vector<int> selectorPositions;  // the positions off safe
    };
    const Case cases[] = {{"cbjms", {2, 3}}, {"bm12", {1, 2}}};
    for (const Case& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        for (int no : c.selectorPositions) {
            SCOPED_TRACE(std::string(c.gun) + " selector " + std::to_string(no));
            GunInHand g(c.gun);
            ASSERT_TRUE(readyGun(g));
            const std::string lever = g.part("selector_touch") ? "selector_touch" : "selector";
            for (int i = 0; i < 4 && g.status("selectedNo").integer() != no; ++i) g.tap(lever);
            ASSERT_EQ(g.status("selectedNo").integer(), no);
            ASSERT_FALSE(g.status("isSafety").isTrue());
            auto* button = dynamic_cast<engine::Sprite*>(g.part("safety"));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->frame(), 1);
            g.tap("safety");
            EXPECT_EQ(g.status("safetyNo").integer(), 2);
            EXPECT_EQ(button->frame(), 2);
            EXPECT_TRUE(g.status("isSafety").isTrue());
            g.said();
            g.tap("gripsafety");
            g.tap("trigger");
            g.wait(400);
            EXPECT_EQ(fired(g), 0);
            EXPECT_TRUE(saidNotice(g, "safe"));
            g.tap("safety");
            EXPECT_EQ(g.status("safetyNo").integer(), 1);
            EXPECT_EQ(button->frame(), 1);
            EXPECT_FALSE(g.status("isSafety").isTrue());
            EXPECT_EQ(g.status("selectedNo").integer(), no);
        }
    }
}

// cbjms's selector slides between its positions' x (safe at its base, single 12 behind, full 24
// behind): a drag rearwards takes it one position back, forwards one forward, a tap steps it on
// and round from full to safe, and the status follows where it stands.
TEST(CbjmsSlideSelector, StandsAtItsPositionsX) {
    if (!layouts::findGun("cbjms")) GTEST_SKIP() << "cbjms is not registered";
    GunInHand g("cbjms");
    ASSERT_TRUE(g.loaded());
    auto* lever = g.part("selector");
    const auto* sel = host::recordOf<host::Selector>(lever);
    ASSERT_TRUE(sel);
    ASSERT_EQ(sel->positions.size(), 3u);
    const double base = *sel->positions[0].x;
    struct Step {
        const char* move;
        double dx;  // 0: a tap
        int no;
        int fireNum;
    };
    const Step steps[] = {{"built", 0, 3, 999},
                          {"tap", 0, 1, 0},
                          {"drag back", 20, 2, 1},
                          {"drag back", 20, 3, 999},
                          {"drag back past full", 20, 3, 999},
                          {"drag forward", -20, 2, 1},
                          {"drag forward", -20, 1, 0},
                          {"drag forward past safe", -20, 1, 0},
                          {"tap", 0, 2, 1}};
    bool first = true;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.move);
        if (!first) {
            // On safe the lever lies under the safety button: the finger works it through the
            // area over the rear of its track, which a tap on the lever's own place misses.
            const bool onSafe = g.status("selectedNo").integer() == 1;
            const std::string at = onSafe ? "selector_touch" : "selector";
            const int safetyNo = g.status("safetyNo").integer();
            if (s.dx == 0)
                g.tap(at);
            else
                g.drag(at, s.dx);
            EXPECT_EQ(g.status("safetyNo").integer(), safetyNo) << "the safety stays as it was";
        }
        first = false;
        EXPECT_EQ(g.status("selectedNo").integer(), s.no);
        EXPECT_EQ(g.status("selectedFireNum").integer(), s.fireNum);
        EXPECT_EQ(g.status("isSafety").isTrue(), s.no == 1);
        EXPECT_DOUBLE_EQ(lever->x, base + 12 * (s.no - 1));
        EXPECT_DOUBLE_EQ(lever->rotation, 0);
    }
}

// bm12's push button steps full, single, full, showing each position's frame; it has no safe
// position, so the selector never makes the gun safe.
TEST(Bm12PushSelector, StepsFullAndSingle) {
    if (!layouts::findGun("bm12")) GTEST_SKIP() << "bm12 is not registered";
    GunInHand g("bm12");
    ASSERT_TRUE(g.loaded());
    auto* button = dynamic_cast<engine::Sprite*>(g.part("selector"));
    ASSERT_TRUE(button);
    struct Step {
        int no, fireNum, frame;
    };
    const Step steps[] = {{1, 999, 1}, {2, 1, 2}, {1, 999, 1}, {2, 1, 2}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("press " + std::to_string(i));
        if (i > 0) g.tap("selector");
        EXPECT_EQ(g.status("selectedNo").integer(), steps[i].no);
        EXPECT_EQ(g.status("selectedFireNum").integer(), steps[i].fireNum);
        EXPECT_EQ(button->frame(), steps[i].frame);
        EXPECT_FALSE(g.status("isSafety").isTrue());
        EXPECT_DOUBLE_EQ(button->rotation, 0);
    }
}

// cbjms's two-stage trigger: drawn to its first stage (past `fire_degree`, short of
// `fire2_degree`) a pull fires one round whatever the selector says; drawn on to the second it
// fires on where the selector is on full, and stays at one round on single. bm12's single-stage
// trigger fires on from its one fire stop on full.
TEST(GripSafetyTrigger, TheSecondStageFiresOnOnlyOnFull) {
    struct Case {
        const char* gun;
        int selectorNo;
        double firstDrag;  // the finger's drag to the first stop (gun units)
        bool firstFiresOn;
        bool secondFiresOn;  // drawn on to the end of the travel
    };
    const Case cases[] = {
        {"cbjms", 3, 12, false, true},
        {"cbjms", 2, 12, false, false},
        {"bm12", 1, 24, true, true},
        {"bm12", 2, 24, false, false},
    };
    for (const Case& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(std::string(c.gun) + " selector " + std::to_string(c.selectorNo));
        GunInHand g(c.gun);
        ASSERT_TRUE(readyGun(g));
        // Where the finger works the lever: cbjms's lies under its safety button on safe, and an
        // area over the rear of its track takes the finger for it.
        const std::string lever = g.part("selector_touch") ? "selector_touch" : "selector";
        for (int i = 0; i < 4 && g.status("selectedNo").integer() != c.selectorNo; ++i)
            g.tap(lever);
        ASSERT_EQ(g.status("selectedNo").integer(), c.selectorNo);
        const auto* t = host::recordOf<host::TriggerGroup>(g.h().triggerGroup.get());
        ASSERT_TRUE(t);
        g.tap("gripsafety");
        g.down(0, "trigger");
        g.move(0, c.firstDrag, 0, 6);
        const double angle = g.h().triggerGroup->rotation;
        EXPECT_LE(angle, t->fire_degree);
        if (t->fire_step && t->fire2_degree) {
            EXPECT_GT(angle, *t->fire2_degree);
        }
        g.wait(600);
        const int first = fired(g);
        if (c.firstFiresOn)
            EXPECT_GE(first, 3);
        else
            EXPECT_EQ(first, 1);
        g.move(0, 60, 0, 6);
        EXPECT_DOUBLE_EQ(g.h().triggerGroup->rotation, t->end_degree);
        g.wait(600);
        if (c.secondFiresOn)
            EXPECT_GE(fired(g), first + 3);
        else
            EXPECT_EQ(fired(g), first);
        g.up(0);
        g.wait(300);
    }
}

// No hold-open: the last round leaves the bolt closed on an empty chamber with the hammer cocked,
// and the next pull falls on nothing. The bolt stop, a lever the user sees, turns to its end
// angle under the thumb and springs back when let go, holding and releasing nothing.
TEST(GripSafetyBoltStop, TurnsUnderTheThumbAndHoldsNothing) {
    for (const char* gun : kGuns) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        g.h().actions.mechanism.setMagazineRounds(1);
        ASSERT_TRUE(readyGun(g));
        ASSERT_EQ(g.status("nowMagazineInsertNum").integer(), 0);
        g.tap("gripsafety");
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(fired(g), 1);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_EQ(g.status("chamber").text(), "empty");
        EXPECT_EQ(g.status("hammer").text(), "cocked");

        auto* stop = g.part("boltstop");
        const auto* rec = host::recordOf<host::BoltStop>(stop);
        ASSERT_TRUE(rec);
        EXPECT_TRUE(rec->is_no_boltstop);
        g.down(1, "boltstop");
        g.wait(50);
        EXPECT_DOUBLE_EQ(stop->rotation, rec->end_degree);
        EXPECT_DOUBLE_EQ(rec->end_degree, 11);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        g.up(1);
        g.wait(50);
        EXPECT_DOUBLE_EQ(stop->rotation, rec->start_degree);
        EXPECT_EQ(g.status("bolt").text(), "closed");
    }
}

// bm12's turning catch: turned short of its release angle it keeps the magazine; turned past it
// the magazine leaves along its path and ends forward of and below its seat, turned to its end
// angle; the next one comes in upright at the seat.
TEST(Bm12MagazineCatch, DropsTheMagazineAlongItsPath) {
    if (!layouts::findGun("bm12")) GTEST_SKIP() << "bm12 is not registered";
    GunInHand g("bm12");
    ASSERT_TRUE(g.loaded());
    const auto* path = host::recordOf<host::MagazinePath>(g.h().magazineGroup.get());
    ASSERT_TRUE(path);
    EXPECT_DOUBLE_EQ(path->end_x - path->start_x, -80);
    EXPECT_DOUBLE_EQ(path->end_y - path->start_y, 600);
    EXPECT_DOUBLE_EQ(path->end_degree, -20);
    EXPECT_DOUBLE_EQ(path->slow_y - path->start_y, 48);
    auto* catchLever = g.part("magazinecatch");
    g.down(1, "magazinecatch");
    g.move(1, 0, 6);
    EXPECT_GT(catchLever->rotation, 0);
    EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
    g.move(1, 0, 40);
    EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
    g.up(1);
    g.wait(1000);
    EXPECT_DOUBLE_EQ(catchLever->rotation, 0);
    const engine::DisplayObject& mag = *g.h().magazineGroup;
    EXPECT_NEAR(mag.x, path->end_x, 1e-6);
    EXPECT_NEAR(mag.y, path->end_y, 1e-6);
    EXPECT_NEAR(mag.rotation, -20, 1e-6);
    g.tap("magazinecatch");
    g.wait(1000);
    EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
    EXPECT_NEAR(mag.x, path->start_x, 1e-6);
    EXPECT_NEAR(mag.y, path->start_y, 1e-6);
    EXPECT_NEAR(mag.rotation, 0, 1e-6);
}

}  // namespace mechanism_cbjms_test
