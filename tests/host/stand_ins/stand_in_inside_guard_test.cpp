// What the finger works inside a guard drawn round a trigger stands clear of the trigger's whole
// pull: a control drawn within the guard (a rotary selector behind the trigger) never paints
// where the trigger does at any step of its pull, so the trigger is seen whole in its loop and
// the control beside it, not across it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/shapes.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_inside_guard_test {

namespace {

// Stands the trigger at rest and at each step of its pull, handing each pose to `at`; the
// trigger put back at rest.
template <class At>
void eachPull(host::Host& h, At at) {
    at();
    const auto* t = host::recordOf<host::TriggerGroup>(h.triggerGroup.get());
    if (!t) return;
    const auto slide = host::TriggerSlide::of(host::findRecord(h.triggerGroup.get()), *t);
    const host::TriggerTravel travel(*t);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        const double pull = double(i) / kSteps;
        if (slide)
            host::slideTrigger(h, slide->xAt(pull));
        else
            host::placeTrigger(h, travel.angleAt(pull));
        at();
    }
    if (slide)
        host::slideTrigger(h, slide->xAt(0));
    else
        host::placeTrigger(h, travel.angleAt(0));
}

}  // namespace

class InsideGuard : public testing::TestWithParam<std::string> {};

TEST_P(InsideGuard, ControlsInsideTheDrawnGuardClearTheTriggersPull) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    const engine::Image* carrier = h.utools.drawnTriggerGuard();
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!carrier || !carrier->backing() || !trigger || !trigger->isShown()) return;
    // The guard's loop on the content area: what the finger works within it.
    const engine::Bounds loop = carrier->contentTransform().apply(carrier->backing()->box);
    std::vector<const engine::DisplayObject*> drawnList;
    gun_test::drawnInOrder(*h.gunGlobal, drawnList, h.gunShadow.get());
    const std::set<const engine::DisplayObject*> drawn(drawnList.begin(), drawnList.end());
    std::vector<std::pair<std::string, std::function<bool(engine::Point)>>> controls;
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(name);
        // A grip meets the guard behind the trigger: whether it clears the pull is its own
        // rule's (the grip placing tests).
        if (!o || o == trigger || name == "grip" || !drawn.count(o) || !o->onTouch ||
            host::isPlaceholderBox(o->width(), o->height()))
            continue;
        // An unseen touch area shows only the control drawn on it, where that is drawn: the
        // area itself the finger finds, not the eye.
        const auto* area = dynamic_cast<const engine::Rect*>(o);
        const bool unseen = area && area->fill.a < engine::Rect::kUnseenOpacity;
        if (unseen && !area->picture()) continue;
        // Drawn within the loop: its middle inside it (a grip behind the guard's rear leg, a
        // handle passing over it, stand outside).
        const engine::Bounds b =
            unseen ? o->contentTransform().apply(area->picture()->box) : o->contentBounds();
        const double midX = (b.xMin + b.xMax) / 2, midY = (b.yMin + b.yMax) / 2;
        if (midX < loop.xMin || midX > loop.xMax || midY < loop.yMin || midY > loop.yMax) continue;
        if (unseen)
            controls.emplace_back(name, [o](engine::Point p) {
                return o->drawnForAt(o->contentTransform().inverse().apply(p), 0.5).part != nullptr;
            });
        else
            controls.emplace_back(name, [painted = host::PaintedPart(*o, false)](engine::Point p) {
                return painted.paints(p);
            });
    }
    std::set<std::string> across;
    eachPull(h, [&] {
        const host::PaintedPart own(*trigger, false);
        // Its box, carried with its drawing where a rule shifts that away from it.
        const auto* image = dynamic_cast<const engine::Image*>(trigger);
        const engine::Bounds box =
            (trigger->contentTransform() * (image ? image->heldShifting() : engine::Transform{}))
                .apply(trigger->localBounds());
        for (double y = std::max(box.yMin, loop.yMin); y <= std::min(box.yMax, loop.yMax); y += 1)
            for (double x = std::max(box.xMin, loop.xMin); x <= std::min(box.xMax, loop.xMax);
                 x += 1) {
                if (!own.paints({x, y})) continue;
                for (const auto& [name, painted] : controls)
                    if (painted({x, y})) across.insert(name);
            }
    });
    for (const std::string& name : across)
        ADD_FAILURE() << name << " is drawn across the trigger's pull inside its guard";
}

// Controls drawn over a trigger that are not mended yet, gun and control. Kept honest: a control
// mended leaves the list.
const std::set<std::pair<std::string, std::string>> kKnownOverTheTrigger = {};

// How much of the trigger's drawing a control may be drawn over: the rub of an outline.
constexpr double kOverTheTrigger = 0.05;

// Nor is a control the layout lays over the trigger from outside its guard drawn over it at any
// step of its pull: a bolt handle's knob, a catch, a selector stand clear of it, as the real ones
// stand over the receiver's side above or beside it, so that the finger sees what it pulls. What
// the trigger hangs from (drawn where its pin is, or the stock whose wrist it hangs under) covers
// its root as it swings into it.
TEST_P(InsideGuard, NoControlIsDrawnOverTheTrigger) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    const engine::DisplayObject* trigger = g.part("trigger");
    const engine::DisplayObject* pin = g.part("trigger_center");
    if (!trigger || !pin || !trigger->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()))
        return;
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*h.gunGlobal, drawn, h.gunShadow.get());
    const auto self = std::find(drawn.begin(), drawn.end(), trigger);
    if (self == drawn.end()) return;
    std::map<const engine::DisplayObject*, std::string> names;
    for (const std::string& n : h.parts.names()) names[h.parts.get(n)] = n;
    const auto drawsAt = [](const engine::DisplayObject& o, engine::Point p) {
        return o.drawnForAt(o.contentTransform().inverse().apply(p), 0.5).part != nullptr;
    };
    const engine::Point root = pin->contentTransform().apply(engine::Point{0, 0});
    // The controls drawn over the trigger: its own pieces, the grip behind it and what it
    // hangs from aside.
    std::vector<std::pair<std::string, const engine::DisplayObject*>> over;
    for (auto o = std::next(self); o != drawn.end(); ++o) {
        const auto named = names.find(*o);
        if (named == names.end() || !(*o)->onTouch || named->second.starts_with("trigger") ||
            named->second == "grip" || named->second.starts_with("stock") || drawsAt(**o, root))
            continue;
        over.emplace_back(named->second, *o);
    }
    std::map<std::string, double> share;
    eachPull(h, [&] {
        const host::PaintedPart own(*trigger, false);
        const engine::Bounds box = own.paintsWithin();
        std::map<std::string, int> covered;
        int painted = 0;
        for (double y = std::floor(box.yMin) + 0.5; y < box.yMax; y += 1)
            for (double x = std::floor(box.xMin) + 0.5; x < box.xMax; x += 1) {
                if (!own.paints({x, y})) continue;
                ++painted;
                for (const auto& [name, o] : over)
                    if (drawsAt(*o, {x, y})) ++covered[name];
            }
        for (const auto& [name, n] : covered)
            share[name] = std::max(share[name], double(n) / std::max(1, painted));
    });
    for (const auto& [name, s] : share)
        if (s > kOverTheTrigger && !kKnownOverTheTrigger.contains({g.id(), name}))
            ADD_FAILURE() << name << " is drawn over " << s << " of the trigger";
    for (const auto& [gun, name] : kKnownOverTheTrigger)
        if (gun == g.id() && share[name] <= kOverTheTrigger)
            ADD_FAILURE() << name << " is mended: take it off the list";
}

// A guard drawn round the trigger guards the finger and holds nothing up: no part drawn below its
// bow, under it, is held to the gun by a join reaching up into the guard (a ring or a plate on a
// post under the guard's bar, where no real gun carries one), at rest and with the bolt held
// open. Such a part stands on the part it is fixed to.
TEST_P(InsideGuard, NothingHangsOnAPostBelowTheGuard) {
    for (const bool held : {false, true}) {
        using Status = std::vector<std::pair<std::string, host::Value>>;
        gun_test::BuiltGun g(GetParam(),
                             held ? Status{{"isBoltstopEnabled", host::Value(true)}} : Status{});
        ASSERT_TRUE(g.loaded());
        host::Host& h = g.host();
        const engine::Image* carrier = h.utools.drawnTriggerGuard();
        if (!carrier || !carrier->backing()) return;
        const engine::Bounds loop = carrier->contentTransform().apply(carrier->backing()->box);
        std::vector<const engine::DisplayObject*> drawn;
        gun_test::drawnInOrder(*h.gunGlobal, drawn, h.gunShadow.get());
        for (const engine::DisplayObject* o : drawn) {
            const auto* image = dynamic_cast<const engine::Image*>(o);
            if (!image || image == carrier || !image->underlay() || !image->underlay()->texture)
                continue;
            const auto own = host::paintedBounds(*o, h.engine.assets);
            if (!own || own->yMin < loop.yMax || own->xMax <= loop.xMin || own->xMin >= loop.xMax)
                continue;
            const engine::Bounds join = o->contentTransform().apply(image->underlay()->box);
            EXPECT_GE(join.yMin, loop.yMax) << o->name << (held ? " (held open)" : "")
                                            << " hangs on a post from the guard's bow";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, InsideGuard, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace stand_in_inside_guard_test
