// A small safety knob drawn beside the trigger, as the window shows the gun: a finger on the knob
// or just beside it works the knob, not the trigger whose finger-sized area reaches over it, and
// the trigger then refuses, saying the gun is on safe; the knob's hint label points at the knob
// and does not lie over the trigger, where a finger would pull it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "engine/display_object.hpp"
#include "engine/touch.hpp"
#include "host/host.hpp"
#include "tests/app_fixture.hpp"
#include "tests/gun_ready.hpp"

namespace app_knob_beside_trigger_test {

namespace {

TEST(SafetyKnob, AFingerOnOrBesideTheKnobWorksItAndTheTriggerThenSaysSafe) {
    struct Case {
        const char* where;
        double dx, dy;  // from the knob's drawn middle, in parts of its drawn size
    } cases[] = {
        {"on its middle", 0, 0},
        {"on its edge towards the trigger", -0.45, 0.2},
        {"just beside it towards the trigger", -0.8, 0.2},
        {"just below it", 0, 0.8},
        {"just behind it", 0.8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        app_test::App a;
        a.open("bm4");
        ASSERT_TRUE(gun_test::readyToFire(a.host(), 1));
        ASSERT_FALSE(a.host().gunStatus.get("isSafety").isTrue());
        const engine::Bounds knob = a.host().parts.get("safety")->contentBounds();
        const engine::Point at = a.centreOf("safety");
        a.tapAt(at.x + c.dx * knob.width(), at.y + c.dy * knob.height());
        EXPECT_TRUE(a.host().gunStatus.get("isSafety").isTrue()) << a.shell->toastText();
        EXPECT_EQ(a.host().gunStatus.get("firedRounds").integer(), 0);

        a.tap(a.centreOf("trigger"));
        EXPECT_EQ(a.host().gunStatus.get("firedRounds").integer(), 0);
        EXPECT_EQ(a.shell->toastText(), "On safe");
    }
}

TEST(SafetyKnob, ItsHintLabelPointsAtItAndLeavesTheTriggerClear) {
    app_test::App a;
    a.open("bm4");
    a.take("");
    a.shell->showHints();
    a.frame();
    std::optional<engine::Bounds> label;
    for (const std::string& line : a.take("hint safety ")) {
        std::istringstream in(line.substr(12));
        engine::Bounds b;
        in >> b.xMin >> b.yMin >> b.xMax >> b.yMax;
        label = b;
    }
    ASSERT_TRUE(label) << "no hint label for the knob";
    const engine::Bounds trigger = a.host().parts.get("trigger")->contentBounds();
    // Where the finger meets the trigger: its box grown to a finger's size.
    const engine::Point t = a.centreOf("trigger");
    const double reach = std::max(engine::kMinTouchSide / 2, trigger.width() / 2);
    EXPECT_FALSE(label->xMin < t.x + reach && label->xMax > t.x - reach &&
                 label->yMin < trigger.yMax && label->yMax > trigger.yMin)
        << "the label lies where a finger pulls the trigger";
}

}  // namespace

}  // namespace app_knob_beside_trigger_test
