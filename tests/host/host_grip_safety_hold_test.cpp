// The one grip safety action, its hold chosen by its record: pressed by the hand on the trigger,
// or latched by a touch of its own (`hold` "latch"), when a bare pull moves nothing and says why.
// Worked on the deltaelite with its grip safety branch given each hold, so that every rebuild of
// it keeps it; the latch as the grip-safety submachine guns use it is drilled on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layouts/module.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"
#include "tests/gun_hand.hpp"

namespace host_grip_safety_hold_test {

namespace {

using gun_test::GunInHand;

struct GripSafetyPistol {
    GunInHand g{"deltaelite"};
    std::unique_ptr<layouts::LayoutModule> m;

    explicit GripSafetyPistol(std::optional<std::string> hold = "latch") {
        EXPECT_TRUE(g.loaded());
        layouts::GunLayout l = layouts::findGun("deltaelite")->layout();
        layouts::Branch own = l.branches.at("gripsafety");
        l.branches["gripsafety"] = [own, hold](layouts::Build& b, host::Request& r) {
            own(b, r);
            host::recordOf<host::GripSafety>(b.host.parts.get("gripsafety"))->hold = hold;
        };
        m = std::make_unique<layouts::LayoutModule>(g.h(), l);
        rebuildGripSafety();
        gun_test::rackSlide(g);
        EXPECT_EQ(g.status("chamber").text(), "round");
        g.said();
    }
    void rebuildGripSafety() {
        host::Request r = g.h().custom.requestFor("gripsafety");
        r.is_replace = true;
        m->generateParts(r);
        g.wait(50);
    }
    const host::GripSafety& rec() {
        return *host::recordOf<host::GripSafety>(g.part("gripsafety"));
    }
    bool in() {
        const bool pressed = g.status("isGripSafetyPressed").isTrue();
        EXPECT_DOUBLE_EQ(g.part("gripsafety")->rotation,
                         pressed ? rec().end_degree : rec().start_degree);
        return pressed;
    }
    long fired() { return g.status("firedRounds").integer(); }
    // A tap on the trigger, and time for the slide to run its cycle.
    void pull() {
        g.tap("trigger");
        g.wait(400);
    }
};

bool said(const std::vector<std::string>& what, const std::string& line) {
    return std::find(what.begin(), what.end(), line) != what.end();
}

}  // namespace

// The same pistol, its grip safety's hold chosen by data: pressed by the hand on the trigger, a
// bare pull fires; latched, it moves nothing, fires and clicks nothing, and says why.
TEST(GripSafetyHold, TheRecordChoosesWhatHoldsIt) {
    struct Case {
        std::optional<std::string> hold;
        bool moves;
    };
    const Case cases[] = {{std::nullopt, true}, {"hand", true}, {"latch", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold.value_or("unset"));
        GripSafetyPistol p(c.hold);
        // The pistol's trigger slides straight back: its group moves rather than turns.
        const engine::DisplayObject& trigger = *p.g.h().triggerGroup;
        const double x = trigger.x, degree = trigger.rotation;
        p.g.played();
        p.g.down(0, "trigger");
        EXPECT_EQ(p.in(), c.moves) << "the hand on the trigger presses it";
        p.g.move(0, 40, 0);
        EXPECT_EQ(trigger.x != x || trigger.rotation != degree, c.moves);
        p.g.up(0);
        p.g.wait(400);
        EXPECT_EQ(p.fired(), c.moves ? 1 : 0);
        EXPECT_EQ(said(p.g.said(), "notice grip_safety"), !c.moves);
        const auto sounds = p.g.played();
        EXPECT_TRUE(std::none_of(sounds.begin(), sounds.end(), [](const std::string& s) {
            return s.find("gun_click1") != std::string::npos;
        }));
    }
}

// A finger that landed on the trigger while the grip safety was out stays refused for its whole
// touch: latching the grip safety meanwhile does not make its lifting a pull, and the latch
// waits for a real one.
TEST(GripSafetyHold, ATouchThatLandedRefusedStaysRefused) {
    GripSafetyPistol p;
    p.g.down(0, "trigger");
    p.g.down(1, "gripsafety");
    p.g.up(1);
    p.g.move(0, 40, 0);
    p.g.up(0);
    p.g.wait(300);
    EXPECT_EQ(p.fired(), 0);
    EXPECT_TRUE(p.in());
    p.pull();
    EXPECT_EQ(p.fired(), 1);
}

// A grip safety built anew starts out, whatever the one before it was doing.
TEST(GripSafetyHold, RebuiltItStartsOutUnlatched) {
    GripSafetyPistol p;
    p.g.tap("gripsafety");
    ASSERT_TRUE(p.in());
    p.rebuildGripSafety();
    EXPECT_FALSE(p.in());
    p.pull();
    EXPECT_EQ(p.fired(), 0);
}

}  // namespace host_grip_safety_hold_test
