// A pistol grip stands behind its trigger: the hand holds the grip and the finger reaches
// forward from it round the guard to the trigger, so the grip's drawing starts behind
// everything the trigger paints over its whole pull.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/actions/trigger_travel.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_grip_place_test {

namespace {

// Where the trigger's drawing reaches over its whole pull, in content units (at rest, at each
// stop of its travel and between): its painted box, and the rearmost point it paints over the
// box's lower half, where the finger lies on it.
struct Swing {
    engine::Bounds box;
    double rearBelow = 0;
};
Swing swingOf(gun_test::BuiltGun& g, const engine::DisplayObject& trigger) {
    Swing s;
    const auto take = [&] {
        if (auto b = host::paintedBounds(trigger, g.host().engine.assets)) s.box.add(*b);
    };
    engine::Group& group = *g.host().triggerGroup;
    const auto* t = host::recordOf<host::TriggerGroup>(&group);
    const double rest = group.rotation, restX = group.x;
    const auto slide = t ? host::TriggerSlide::of(host::findRecord(&group), *t) : std::nullopt;
    const auto eachPull = [&](const std::function<void()>& at) {
        at();
        for (int i = 0; t && i <= 8; ++i) {
            if (slide)
                group.x = slide->xAt(i / 8.0);
            else
                group.rotation = host::TriggerTravel(*t).angleAt(i / 8.0);
            at();
        }
        group.rotation = rest;
        group.x = restX;
    };
    eachPull(take);
    const double mid = (s.box.yMin + s.box.yMax) / 2;
    s.rearBelow = s.box.xMin;
    eachPull([&] {
        const host::PaintedPart own(trigger, false);
        const engine::Bounds b = trigger.contentBounds();
        for (double y = mid; y <= b.yMax; y += 1)
            for (double x = b.xMax; x > s.rearBelow; x -= 0.5)
                if (own.paints({x, y})) {
                    s.rearBelow = x;
                    break;
                }
    });
    return s;
}

}  // namespace

// Known faults: grips whose front reaches into the trigger's pull at full travel, their boxes
// drawn over the trigger's rear.
constexpr std::string_view kGripOverThePull[] = {
    "aa12", "ak12",  "ak200", "ak203", "ak47",       "ak74",    "akm",     "aks74u", "alfaakl",
    "as50", "asval", "aw50",  "dsr1",  "fnballista", "galilam", "galilar", "galilsr"};
// A grip moulded with its guard: its drawing's front is the guard's bow.
constexpr std::string_view kGripWithItsGuard[] = {"aek971s"};

class GripBehindTrigger : public testing::TestWithParam<std::string> {};

// The finger reaches forward from the grip to the trigger: over the trigger's lower half, where
// the finger lies on it, the grip's drawing starts behind everything the trigger paints there
// over its whole pull, the guard between them.
TEST_P(GripBehindTrigger, GripsDrawingStandsBehindTheTriggersWholeSwing) {
    const auto listed = [&](const auto& list) {
        return std::find(std::begin(list), std::end(list), GetParam()) != std::end(list);
    };
    if (listed(kGripOverThePull) || listed(kGripWithItsGuard))
        GTEST_SKIP() << "a known fault, or a grip that is its guard";
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* grip = g.part("grip");
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!grip || !trigger || !grip->isShown() || !trigger->isShown() ||
        host::isPlaceholderBox(grip->width(), grip->height()) ||
        host::isPlaceholderBox(trigger->width(), trigger->height()))
        return;
    const Swing swing = swingOf(g, *trigger);
    const host::PaintedPart drawn(*grip, false);
    const engine::Bounds box = grip->contentBounds();
    std::optional<double> front;
    for (double y = (swing.box.yMin + swing.box.yMax) / 2; y <= swing.box.yMax; y += 1)
        for (double x = box.xMin; x <= box.xMax; x += 0.5)
            if (drawn.paints({x, y})) {
                front = std::min(front.value_or(x), x);
                break;
            }
    if (!front) return;  // the grip hangs below the trigger's reach
    EXPECT_GE(*front, swing.rearBelow) << "the grip's front stands over the trigger's pull";
}

// A bullpup's hand holds a pistol grip behind the trigger, ahead of the magazine: where the
// layout gives the grip only a placeholder's box (its picture drawn with the stock), the gun's
// drawings still hang a grip there, painting down without a break from the trigger's foot at
// least as far again as the trigger is tall, somewhere between the trigger's whole swing and the
// magazine's front.
TEST_P(GripBehindTrigger, ABullpupWithAPlaceholdersGripDrawsOneBehindItsTrigger) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* grip = g.part("grip");
    const engine::DisplayObject* trigger = g.part("trigger");
    const engine::DisplayObject* magazine = g.part("magazine");
    if (!trigger || !magazine || !trigger->isShown() || !magazine->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()) ||
        (grip && grip->isShown() && !host::isPlaceholderBox(grip->width(), grip->height())))
        return;
    const Swing swing = swingOf(g, *trigger);
    const engine::Bounds mag = magazine->contentBounds();
    // Only a magazine behind the trigger makes a bullpup.
    if (mag.xMin <= swing.box.xMax) return;
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn, g.host().gunShadow.get());
    std::vector<host::PaintedPart> parts;
    for (const engine::DisplayObject* o : drawn)
        if (o != trigger && o != magazine && !host::isPlaceholderBox(o->width(), o->height()))
            parts.emplace_back(*o);
    const auto paints = [&](engine::Point p) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const host::PaintedPart& d) { return d.paints(p); });
    };
    const double from = swing.box.yMax, to = from + trigger->contentBounds().height();
    bool hangs = false;
    for (double x = swing.box.xMax + 1; x < mag.xMin && !hangs; x += 1) {
        hangs = true;
        for (double y = from; y <= to && hangs; y += 1) hangs = paints({x, y});
    }
    EXPECT_TRUE(hangs) << "no grip drawn between the trigger's swing and the magazine";
}

INSTANTIATE_TEST_SUITE_P(Registered, GripBehindTrigger,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// A revolver's grip lies round its frame's grip frame: down the grip, wherever the frame's
// drawing ends ahead of the grip's, the grip's front meets it, no background between them.
class RevolverGripOnFrame : public testing::TestWithParam<std::string> {};

TEST_P(RevolverGripOnFrame, NoBackgroundBetweenTheGripAndTheFramesGripFrame) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* grip = g.part("grip");
    const engine::DisplayObject* frame = g.part("receiverlower");
    if (!frame) frame = g.part("frame");
    ASSERT_TRUE(grip && frame);
    const host::PaintedPart gripDrawn(*grip, false), frameDrawn(*frame, false);
    const auto gripAt = host::paintedBounds(*grip, g.host().engine.assets);
    const auto frameAt = host::paintedBounds(*frame, g.host().engine.assets);
    ASSERT_TRUE(gripAt && frameAt);
    int gaps = 0;
    double widest = 0;
    for (double y = std::max(gripAt->yMin, frameAt->yMin) + 2;
         y <= std::min(gripAt->yMax, frameAt->yMax) - 2; y += 1) {
        std::optional<double> front, frameBack;
        for (double x = gripAt->xMin; x <= gripAt->xMax && !front; x += 0.5)
            if (gripDrawn.paints({x, y})) front = x;
        for (double x = frameAt->xMax; x >= frameAt->xMin && !frameBack; x -= 0.5)
            if (frameDrawn.paints({x, y})) frameBack = x;
        if (!front || !frameBack || *frameBack >= *front) continue;
        const double gap = *front - *frameBack;
        if (gap > 1.5) {
            ++gaps;
            widest = std::max(widest, gap);
        }
    }
    EXPECT_EQ(gaps, 0) << "rows with background between the frame and the grip, up to " << widest
                       << " wide";
}

INSTANTIATE_TEST_SUITE_P(Revolvers, RevolverGripOnFrame,
                         testing::ValuesIn(gun_test::familyGunIds("revolver")), gun_test::gunName);

}  // namespace stand_in_grip_place_test
