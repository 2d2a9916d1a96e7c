// The trigger and the slide stop worked by touch on every gun that has them: one rule for the
// trigger's travel (negative is rearward), the safety blade that any finger on the trigger
// presses, the slide stop that lets a slide locked back on an empty magazine run home, and the
// slide locked open by hand where the gun allows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/gun_session.hpp"
#include "host/actions/trigger_travel.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_ready.hpp"

namespace mechanism_trigger_test {

namespace {

using engine::TouchPhase;

constexpr double kFrameMs = 1000.0 / 60;

engine::Point centreOf(const engine::DisplayObject& o) {
    engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The guns whose slide is held open by a slide stop (the slide pistols and the carrier).
std::vector<std::string> slideStopGuns() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns())
        if (g->family == "slide_pistol" || g->family == "folding_carrier") ids.push_back(g->id);
    return ids;
}

class Gun {
  public:
    explicit Gun(const std::string& id) {
        loaded_ = s_.load(id);
        if (loaded_)
            h().gunStatus.subscribe("mechanism trigger test",
                                    [this](const std::string& key, const host::Value& v) {
                                        if (key == "notice") said_.push_back(v.text());
                                    });
    }
    bool loaded() const { return loaded_; }
    // The notices given since last asked.
    std::vector<std::string> said() { return std::exchange(said_, {}); }
    host::Host& h() { return *s_.host(); }
    std::string status(const std::string& key) { return h().gunStatus.get(key).text(); }
    void press(int id, engine::Point p) {
        s_.stage().touches().dispatch(TouchPhase::Began, id, p.x, p.y);
    }
    void move(int id, engine::Point p) {
        s_.stage().touches().dispatch(TouchPhase::Moved, id, p.x, p.y);
    }
    void lift(int id, engine::Point p) {
        s_.stage().touches().dispatch(TouchPhase::Ended, id, p.x, p.y);
    }
    void tap(engine::Point p) {
        press(3, p);
        wait(kFrameMs);
        lift(3, p);
    }
    void wait(double ms) { s_.advance(ms); }
    engine::Point at(const std::string& part) { return centreOf(*h().parts.get(part)); }
    // Draws the slide back by `dx` and lets it go.
    void rack(double dx) {
        engine::Point p = at("cockhandle");
        press(0, p);
        for (int i = 1; i <= 10; ++i) {
            move(0, {p.x + dx * i / 10, p.y});
            wait(kFrameMs);
        }
        lift(0, {p.x + dx, p.y});
        wait(400);
    }
    double slideEnd() {
        const auto* t = host::recordOf<host::BoltTravel>(h().parts.get("bolt"));
        return t->end_x - t->start_x;
    }

  private:
    app::GunSession s_;
    bool loaded_ = false;
    std::vector<std::string> said_;
};

}  // namespace

// Every gun, rifles, pistols, revolvers and bolt actions alike: a finger's pull turns the trigger
// from its front stop towards its rear stop (negative angles), never past either; the pistols'
// trigger is built at its rear stop and the others at their front stop.
TEST(Trigger, EveryTriggerTurnsRearwardByOneRule) {
    for (const auto* gun : layouts::registeredGuns()) {
        SCOPED_TRACE(gun->id);
        Gun g(gun->id);
        ASSERT_TRUE(g.loaded());
        const auto* t = host::recordOf<host::TriggerGroup>(g.h().triggerGroup.get());
        if (!t) continue;
        if (auto slide = host::TriggerSlide::of(host::findRecord(g.h().triggerGroup.get()), *t)) {
            // A sliding trigger runs rearward along x instead, from its start to its end.
            auto& group = *g.h().triggerGroup;
            g.wait(100);
            EXPECT_DOUBLE_EQ(group.x, slide->start);
            const double turned = group.rotation;
            engine::Point p = g.at("trigger");
            g.press(1, p);
            g.move(1, {p.x + 8, p.y});
            g.wait(kFrameMs);
            EXPECT_GT(group.x, slide->start) << "a pull slides the trigger rearward";
            g.move(1, {p.x + 200, p.y});
            g.wait(kFrameMs);
            EXPECT_LE(group.x, slide->end);
            EXPECT_DOUBLE_EQ(group.rotation, turned);
            g.lift(1, {p.x + 200, p.y});
            continue;
        }
        // A sliding trigger not yet given its stops has no travel to check.
        if (host::findRecord(g.h().triggerGroup.get())->type == std::optional<std::string>("slide"))
            continue;
        const host::TriggerTravel travel(*t);
        ASSERT_LT(travel.rear, travel.front);
        EXPECT_EQ(travel.front, std::max(t->start_degree, t->end_degree));
        g.wait(100);
        const double rest = g.h().triggerGroup->rotation;
        EXPECT_EQ(rest, t->action == "glock" ? travel.rear : travel.front);
        EXPECT_EQ(g.h().gunStatus.get("triggerDegree").number(), rest);
        if (t->action == "glock") g.rack(g.slideEnd());
        const double front = g.h().triggerGroup->rotation;
        EXPECT_EQ(front, travel.front);
        // A grip safety held in by a latch is tapped in first: a bare pull moves nothing.
        const auto* grip = host::recordOf<host::GripSafety>(g.h().parts.get("gripsafety"));
        if (grip && grip->hold == std::optional<std::string>("latch")) {
            const engine::Point at = g.at("gripsafety");
            g.press(2, at);
            g.lift(2, at);
            g.wait(kFrameMs);
        }
        engine::Point p = g.at("trigger");
        g.press(1, p);
        g.move(1, {p.x + 8, p.y});
        g.wait(kFrameMs);
        double partway = g.h().triggerGroup->rotation;
        EXPECT_LT(partway, front) << "a pull turns the trigger rearward";
        EXPECT_GE(partway, travel.rear);
        g.move(1, {p.x + 200, p.y});
        g.wait(kFrameMs);
        EXPECT_LE(g.h().triggerGroup->rotation, partway);
        EXPECT_GE(g.h().triggerGroup->rotation, travel.rear);
        g.lift(1, {p.x + 200, p.y});
    }
}

// A touch anywhere on the trigger's face, or on its blade, presses the blade and fires; fmg9's
// blade is a stub at the trigger's centre and a finger off it fires all the same.
TEST(Trigger, AFingerAnywhereOnTheTriggerPressesTheBladeAndFires) {
    for (const auto& gun : slideStopGuns()) {
        SCOPED_TRACE(gun);
        Gun g(gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_NE(g.h().parts.get("triggersafety"), nullptr);
        g.rack(g.slideEnd());
        ASSERT_EQ(g.status("chamber"), "round");
        auto* trigger = g.h().parts.get("trigger");
        engine::Bounds b = trigger->localBounds();
        auto face = [&](double kx, double ky) {
            return trigger->localToContent(
                {b.xMin + (b.xMax - b.xMin) * kx, b.yMin + (b.yMax - b.yMin) * ky});
        };
        const engine::Point points[] = {g.at("triggersafety"), g.at("trigger"), face(0.2, 0.8),
                                        face(0.8, 0.2), face(0.3, 0.4)};
        long fired = 0;
        for (const auto& p : points) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
            g.tap(p);
            g.wait(300);
            EXPECT_EQ(g.h().gunStatus.get("firedRounds").integer(), ++fired);
        }
    }
}

// Readies a gun to fire from a press (see gun_test::readyToFire), the mechanism given a moment
// to take it up.
bool readyToFire(Gun& g, int fireNum) {
    if (!gun_test::readyToFire(g.h(), fireNum)) return false;
    g.wait(100);
    return true;
}

// Where a finger presses the trigger: its safety blade where it has one, else its face.
engine::Point triggerFace(Gun& g) {
    return g.h().parts.get("triggersafety") ? g.at("triggersafety") : g.at("trigger");
}

// Every gun, loaded and off safe: a press on the trigger, held still, fires before the finger
// lifts (a revolver's press works the double action through), once on single fire; on full a
// held press keeps firing with no drag.
TEST(Trigger, APressFiresBeforeTheRelease) {
    int fullGuns = 0;
    for (const auto* gun : layouts::registeredGuns()) {
        SCOPED_TRACE(gun->id);
        for (int fireNum : {1, 999}) {
            SCOPED_TRACE(fireNum);
            Gun g(gun->id);
            ASSERT_TRUE(g.loaded());
            ASSERT_NE(g.h().parts.get("trigger"), nullptr);
            // A gun whose selector has no single position (a machine gun firing full only) is
            // tried on full alone.
            const auto* sel = host::recordOf<host::Selector>(g.h().parts.get("selector"));
            const bool offersSingle =
                !sel || std::any_of(sel->positions.begin(), sel->positions.end(),
                                    [](const host::SelectorPosition& p) {
                                        return !p.is_safety && p.fire_num == 1;
                                    });
            const bool ready = readyToFire(g, fireNum);
            if (fireNum == 1 && offersSingle) {
                ASSERT_TRUE(ready) << "every gun with a single position fires single";
            }
            if (!ready) continue;
            fullGuns += fireNum > 1;
            engine::Point p = triggerFace(g);
            g.press(1, p);
            g.wait(1000);
            const long fired = g.h().gunStatus.get("firedRounds").integer();
            if (fireNum == 1)
                EXPECT_EQ(fired, 1) << "a held press fires once, before the release";
            else
                EXPECT_GT(fired, 1) << "a held press on full keeps firing";
            g.lift(1, p);
            g.wait(500);
            EXPECT_EQ(g.h().gunStatus.get("firedRounds").integer(), fired)
                << "the release fires nothing more";
        }
    }
    EXPECT_GT(fullGuns, 0);
}

// A burst fires its count per press, however long the press is held, and a new press fires
// the next burst.
TEST(Trigger, ABurstFiresItsCountPerPress) {
    Gun g("ak47");
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(readyToFire(g, 999));
    g.h().setGunStatus("selectedFireNum", 3);
    engine::Point p = triggerFace(g);
    for (long burst = 1; burst <= 2; ++burst) {
        g.press(1, p);
        g.wait(1000);
        EXPECT_EQ(g.h().gunStatus.get("firedRounds").integer(), 3 * burst);
        g.lift(1, p);
        g.wait(200);
    }
}

// Every gun with a burst, each count it offers: a tap, a press of 50 ms and a press held on
// each fire the whole count, and held on no more; the next press fires the next burst.
class Burst : public testing::TestWithParam<std::string> {};

TEST_P(Burst, APressOfAnyLengthFiresTheCountOnce) {
    std::vector<int> counts;
    {
        Gun g(GetParam());
        ASSERT_TRUE(g.loaded());
        counts = gun_test::burstCounts(g.h());
    }
    if (counts.empty()) GTEST_SKIP() << "no burst";
    for (const int count : counts) {
        for (const double heldMs : {kFrameMs, 50.0, 1000.0}) {
            SCOPED_TRACE(testing::Message() << count << " a burst, held " << heldMs << " ms");
            Gun g(GetParam());
            ASSERT_TRUE(readyToFire(g, count));
            const engine::Point p = triggerFace(g);
            for (long press = 1; press <= 2; ++press) {
                g.press(1, p);
                g.wait(heldMs);
                g.lift(1, p);
                g.wait(1000);
                EXPECT_EQ(g.h().gunStatus.get("firedRounds").integer(), count * press)
                    << "press " << press;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, Burst, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// A burst begun stops short of its count where the magazine runs dry, or where the selector is
// moved off it meanwhile.
TEST(BurstBegun, EndsWhenTheMagazineRunsDryOrTheSelectorMoves) {
    {
        Gun g("ar7090");
        ASSERT_TRUE(readyToFire(g, 3));
        const long inGun = g.h().gunStatus.get("nowMagazineInsertNum").integer() + 1;
        const engine::Point p = triggerFace(g);
        for (long fired = 0; fired < inGun;) {
            g.tap(p);
            g.wait(1000);
            fired = std::min(fired + 3, inGun);
            ASSERT_EQ(g.h().gunStatus.get("firedRounds").integer(), fired);
        }
    }
    Gun g("ar7090");
    ASSERT_TRUE(readyToFire(g, 3));
    g.tap(triggerFace(g));
    g.wait(kFrameMs);
    ASSERT_EQ(g.h().gunStatus.get("firedRounds").integer(), 1);
    g.tap(g.at("selector"));
    ASSERT_NE(g.h().gunStatus.get("selectedFireNum").integer(), 3);
    g.wait(1000);
    EXPECT_EQ(g.h().gunStatus.get("firedRounds").integer(), 1);
}

// A finger that drags the trigger still pulls it by its drag: short of the firing angle it
// fires nothing, however long it is held.
TEST(Trigger, AShortDragHoldsThePullShortOfTheShot) {
    Gun g("ak47");
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(readyToFire(g, 1));
    engine::Point p = triggerFace(g);
    g.press(1, p);
    g.move(1, {p.x + host::TriggerFinger::kTapDistance, p.y});
    g.wait(500);
    EXPECT_EQ(g.status("trigger"), "pulling");
    EXPECT_EQ(g.h().gunStatus.get("firedRounds").integer(), 0);
    g.move(1, {p.x + 200, p.y});
    g.wait(kFrameMs);
    EXPECT_EQ(g.h().gunStatus.get("firedRounds").integer(), 1);
    g.lift(1, {p.x + 200, p.y});
}

// A finger that flicks the trigger back and lifts before a frame has drawn it that far still
// breaks the shot; one lifted short of the firing angle breaks none.
TEST(Trigger, AFlickLiftedBetweenFramesBreaksTheShotItReached) {
    for (const char* gun : {"ak47", "g17", "2006m"}) {
        for (double dx : {host::TriggerFinger::kDrag * 3, host::TriggerFinger::kDrag / 10}) {
            SCOPED_TRACE(testing::Message() << gun << ", a flick of " << dx);
            Gun g(gun);
            ASSERT_TRUE(g.loaded());
            ASSERT_TRUE(readyToFire(g, 1));
            engine::Point p = triggerFace(g);
            g.press(1, p);
            g.move(1, {p.x + dx / 2, p.y});
            g.move(1, {p.x + dx, p.y});
            g.lift(1, {p.x + dx, p.y});
            g.wait(300);
            EXPECT_EQ(g.h().gunStatus.get("firedRounds").integer(),
                      dx > host::TriggerFinger::kDrag ? 1 : 0);
        }
    }
}

// Fires the gun's last round so that the slide locks back on the empty magazine.
void fireToSlideLock(Gun& g) {
    ASSERT_TRUE(g.loaded());
    g.rack(g.slideEnd());
    g.h().actions.mechanism.setMagazineRounds(0);
    g.tap(g.at("trigger"));
    g.wait(400);
    ASSERT_EQ(g.status("bolt"), "held");
}

// Locked back on the empty magazine, the slide runs home when the slide stop is pressed and
// closes on an empty chamber; the hold-open does not catch it again.
TEST(SlideStop, ReleasesASlideLockedBackOnAnEmptyMagazine) {
    for (const auto& gun : slideStopGuns()) {
        SCOPED_TRACE(gun);
        Gun g(gun);
        ASSERT_NO_FATAL_FAILURE(fireToSlideLock(g));
        ASSERT_TRUE(g.h().gunStatus.get("isMagazineInserted").isTrue());
        g.tap(g.at("boltstop"));
        g.wait(600);
        EXPECT_EQ(g.status("bolt"), "closed");
        EXPECT_FALSE(g.h().gunStatus.get("isBoltstopEnabled").isTrue());
        EXPECT_EQ(g.status("chamber"), "empty");
        EXPECT_EQ(g.h().actions.mechanism.boltTravel(), 0);
    }
}

// Held open, a finger on the middle of the slide takes the slide, drawn back further under it,
// wherever the stop is drawn: the stop answers only a finger on the stop.
TEST(SlideStop, AFingerOnTheHeldOpenSlideTakesTheSlide) {
    for (const auto& gun : slideStopGuns()) {
        SCOPED_TRACE(gun);
        Gun g(gun);
        ASSERT_NO_FATAL_FAILURE(fireToSlideLock(g));
        const double held = g.h().actions.mechanism.boltTravel();
        const engine::Point p = g.at("cockhandle");
        g.press(0, p);
        for (int i = 1; i <= 10; ++i) {
            g.move(0, {p.x + 4.0 * i, p.y});
            g.wait(kFrameMs);
        }
        EXPECT_EQ(g.status("bolt"), "open") << "the finger is still down";
        EXPECT_GT(g.h().actions.mechanism.boltTravel(), held);
        g.lift(0, {p.x + 40, p.y});
    }
}

// With the magazine out and the slide drawn back, a press on the slide stop locks the slide
// open where `is_manualy_holdopen` says the hand may; elsewhere the slide runs home. A press
// with the slide forward of the stop, or closed, does nothing: with the slide closed and no hand
// on it, the touch says that the stop works with the slide held open; where the stop locks open
// a slide the hand holds, it says nothing with the hand on the slide, which it may yet catch.
TEST(SlideStop, LocksTheSlideOpenByHandOnlyWhereTheGunAllowsIt) {
    for (const auto& gun : slideStopGuns()) {
        SCOPED_TRACE(gun);
        Gun g(gun);
        ASSERT_TRUE(g.loaded());
        const auto* t = host::recordOf<host::BoltTravel>(g.h().parts.get("bolt"));
        const double stop = t->stop_x - t->start_x;
        g.tap(g.at("magazinecatch"));
        g.wait(600);
        ASSERT_FALSE(g.h().gunStatus.get("isMagazineInserted").isTrue());
        g.said();
        g.tap(g.at("boltstop"));
        g.wait(100);
        EXPECT_EQ(g.status("bolt"), "closed");
        EXPECT_EQ(g.said(), std::vector<std::string>{"release_bolt_closed"});

        for (double back : {stop / 2, g.slideEnd()}) {
            SCOPED_TRACE(testing::Message() << "drawn back " << back);
            engine::Point p = g.at("cockhandle");
            g.press(0, p);
            for (int i = 1; i <= 10; ++i) {
                g.move(0, {p.x + back * i / 10, p.y});
                g.wait(kFrameMs);
            }
            g.said();
            g.tap(g.at("boltstop"));
            if (t->is_manualy_holdopen) {
                EXPECT_EQ(g.said(), std::vector<std::string>{});
            }
            g.lift(0, {p.x + back, p.y});
            g.wait(400);
            bool locks = t->is_manualy_holdopen && back >= stop;
            EXPECT_EQ(g.status("bolt"), locks ? "held" : "closed");
            EXPECT_EQ(g.h().gunStatus.get("isBoltstopEnabled").isTrue(), locks);
        }
        if (g.status("bolt") == "held") {
            g.tap(g.at("boltstop"));
            g.wait(400);
            EXPECT_EQ(g.status("bolt"), "closed");
        }
    }
}

}  // namespace mechanism_trigger_test
