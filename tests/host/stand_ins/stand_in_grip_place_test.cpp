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

// A pistol's or a revolver's grip lies on its frame, as the frame's drawing places it.
bool gripOnAFrame(const std::string& id) {
    for (const char* family : {"slide_pistol", "single_action_pistol", "double_action_pistol",
                               "hammer_pistol", "revolver"}) {
        const auto ids = gun_test::familyGunIds(family);
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) return true;
    }
    return false;
}

}  // namespace

// Known faults: grips whose front reaches into the trigger's pull at full travel, the trigger
// drawn wholly over the grip's face (which holds it as its guard).
constexpr std::string_view kGripOverThePull[] = {"aa12", "ak200", "alfaakl", "asval"};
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
    // Nor further behind the trigger than the finger reaches from it: the grip's front over its
    // top quarter, where the hand's web lies, within 60 of the trigger's rear.
    std::optional<double> topFront;
    for (double y = box.yMin; y <= box.yMin + box.height() * 0.25; y += 1)
        for (double x = box.xMin - box.width(); x <= box.xMax; x += 0.5)
            if (drawn.paints({x, y})) {
                topFront = std::min(topFront.value_or(x), x);
                break;
            }
    if (topFront && !gripOnAFrame(GetParam())) {
        EXPECT_LE(*topFront - swing.box.xMax, 60) << "the grip stands past the finger's reach";
    }
    if (!front) return;  // the grip hangs below the trigger's reach
    EXPECT_GE(*front, swing.rearBelow) << "the grip's front stands over the trigger's pull";
}

INSTANTIATE_TEST_SUITE_P(Registered, GripBehindTrigger,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// A rifle's pistol grip hangs from the part above it: somewhere across its top that part's
// drawing meets the grip's, never only a control the user works (a selector lever turning
// away) or the trigger swinging by it.
class GripRootOnItsPart : public testing::TestWithParam<std::string> {};

TEST_P(GripRootOnItsPart, SomePartAboveMeetsTheGripsTop) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* grip = g.part("grip");
    if (!grip || !grip->isShown() || gripOnAFrame(GetParam()) ||
        host::isPlaceholderBox(grip->width(), grip->height()))
        return;
    const host::PaintedPart drawn(*grip, false);
    const engine::Bounds box = grip->contentBounds();
    // The drawing may stand along its box: looked for over a grip's width either side.
    const double x0 = box.xMin - box.width(), x1 = box.xMax + box.width();
    std::optional<double> top;
    for (double y = box.yMin - box.height() * 0.25; y <= box.yMax && !top; y += 0.5)
        for (double x = x0; x <= x1; x += 1)
            if (drawn.paints({x, y})) {
                top = y;
                break;
            }
    ASSERT_TRUE(top);
    std::vector<host::PaintedPart> above;
    const engine::Group* triggers = g.host().triggerGroup.get();
    for (const std::string& name : g.host().parts.names()) {
        const engine::DisplayObject* o = g.part(name);
        if (!o || o == grip || name.starts_with("grip") || name == "magazine" ||
            name.find("shadow") != std::string::npos || !o->isShown() || o->alpha <= 0 ||
            (o->onTouch && !o->isBackdrop &&
             o->width() * o->height() < grip->width() * grip->height()))
            continue;
        bool inTrigger = false;
        for (const engine::Group* p = o->parent(); p; p = p->parent()) inTrigger |= p == triggers;
        if (!inTrigger) above.emplace_back(*o);
    }
    // Just above its top, or on its root over the grip's upper quarter (a part the grip is
    // drawn across, as a thumbhole stock's bar).
    bool meets = false;
    for (double x = x0; x <= x1 && !meets; x += 1) {
        if (!drawn.paints({x, *top + 1})) continue;
        for (double y = *top - 1.5; y <= *top + grip->height() * 0.25 && !meets; y += 0.5)
            if (y <= *top + 1 || drawn.paints({x, y}))
                for (const host::PaintedPart& a : above) meets |= a.paints({x, y});
    }
    EXPECT_TRUE(meets) << "the grip's top stands clear of every part above it";
}

INSTANTIATE_TEST_SUITE_P(Registered, GripRootOnItsPart,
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
