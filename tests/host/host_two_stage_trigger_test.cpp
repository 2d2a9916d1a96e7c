// The second stage of a turning trigger (`fire_step`, `fire2_degree`): short of it a pull fires
// one round whatever the selector says, past it as many as the selector gives. Worked on the
// ak47, its trigger group's record given a second stage halfway between its firing and rear
// stops.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/actions/trigger_travel.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace host_two_stage_trigger_test {

namespace {

using gun_test::GunInHand;

struct StagedRifle {
    GunInHand g{"ak47"};

    StagedRifle(bool fireStep, bool secondStage) {
        EXPECT_TRUE(g.loaded());
        host::TriggerGroup& t = group();
        t.fire_step = fireStep;
        if (secondStage) t.fire2_degree = (t.fire_degree + t.end_degree) / 2;
    }
    host::TriggerGroup& group() {
        return *host::recordOf<host::TriggerGroup>(g.h().triggerGroup.get());
    }
    // The drag (of the 30 units that draw the whole travel) that holds the trigger at `degree`.
    double dragTo(double degree) {
        return host::TriggerFinger::kDrag * host::TriggerTravel(group()).pullAt(degree);
    }
    double firstStageDrag() {
        const double fire2 = group().fire2_degree.value_or(group().end_degree);
        return (dragTo(group().fire_degree) + dragTo(fire2)) / 2;
    }
    // The selector turned onto its position firing `fireNum` rounds a pull.
    void select(int fireNum) {
        engine::DisplayObject* lever = g.part("selector");
        const auto& positions = host::recordOf<host::Selector>(lever)->positions;
        for (const auto& p : positions)
            if (p.fire_num == fireNum) lever->rotation = p.degree;
        g.h().actions.selector.set_status();
        ASSERT_EQ(g.status("selectedFireNum").integer(), fireNum);
    }
    // A round chambered behind a cocked hammer and ten in the magazine.
    void load() {
        g.h().actions.mechanism.setMagazineRounds(10);
        g.h().setGunStatus("chamber", "round");
        g.h().setGunStatus("hammer", "cocked");
        g.wait(50);
    }
    long fired() { return g.status("firedRounds").integer(); }
    // The rounds one pull fires, the trigger drawn by `drag` (0: pressed, the whole travel) and
    // held a second.
    long roundsFrom(double drag) {
        load();
        const long before = fired();
        g.down(1, "trigger");
        if (drag > 0) g.move(1, drag, 0, 2);
        g.wait(1500);
        g.up(1);
        g.wait(300);
        return fired() - before;
    }
};

}  // namespace

TEST(TwoStageTrigger, TheStageAndTheSelectorDecideTheRounds) {
    struct Case {
        const char* what;
        bool fireStep, secondStage;
        int fireNum;
        bool toSecondStage;  // else held between the firing stop and the second stage
        long rounds;         // 11: on until the magazine is empty
    };
    const Case cases[] = {
        {"full, first stage", true, true, 999, false, 1},
        {"full, second stage", true, true, 999, true, 11},
        {"single, second stage", true, true, 1, true, 1},
        {"single, first stage", true, true, 1, false, 1},
        {"full, first stage, no second stage given", true, false, 999, false, 11},
        {"full, first stage, second stage not in use", false, true, 999, false, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StagedRifle r(c.fireStep, c.secondStage);
        r.select(c.fireNum);
        const double drag = c.toSecondStage ? 0 : r.firstStageDrag();
        EXPECT_EQ(r.roundsFrom(drag), c.rounds);
    }
}

// Held at the first stage after its round, the trigger taken on to the second fires on.
TEST(TwoStageTrigger, FirstStageThenOnToTheSecondFiresOn) {
    StagedRifle r(true, true);
    r.select(999);
    r.load();
    r.g.down(1, "trigger");
    r.g.move(1, r.firstStageDrag(), 0);
    r.g.wait(600);
    EXPECT_EQ(r.fired(), 1);
    r.g.move(1, host::TriggerFinger::kDrag, 0);
    r.g.wait(2000);
    EXPECT_EQ(r.fired(), 11);
    r.g.up(1);
}

// Every gun built with a two-stage trigger: a click of any usual length fires the one round of
// the first stage, even on full; a press held on goes past the second stage and fires on.
class EveryTwoStageTrigger : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, EveryTwoStageTrigger,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

TEST_P(EveryTwoStageTrigger, AClickFiresOneAndAHeldPressFiresOn) {
    GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    const host::TriggerGroup* t = host::recordOf<host::TriggerGroup>(g.h().triggerGroup.get());
    if (!t || !t->fire_step || (!t->fire2_x && !t->fire2_degree)) return;
    g.h().setGunStatus("selectedFireNum", 999);
    g.h().setGunStatus("isSafety", false);
    auto roundsFrom = [&](double pressMs) {
        g.h().actions.mechanism.setMagazineRounds(10);
        g.h().setGunStatus("chamber", "round");
        g.h().setGunStatus("hammer", "cocked");
        g.wait(100);
        const long before = g.status("firedRounds").integer();
        // A grip safety held in by a latch is pressed first, as the hand does.
        if (g.part("gripsafety")) g.tap("gripsafety");
        g.down(1, "trigger");
        g.wait(pressMs);
        g.up(1);
        g.wait(500);
        return g.status("firedRounds").integer() - before;
    };
    for (double ms : {0.0, 30.0, 100.0, 150.0, 300.0}) EXPECT_EQ(roundsFrom(ms), 1) << ms << " ms";
    EXPECT_GT(roundsFrom(host::TriggerFinger::kSecondStageMs + 400), 1);
}

}  // namespace host_two_stage_trigger_test
