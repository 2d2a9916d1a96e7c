// A trigger hangs in a guard: below and ahead of where every gun's drawn trigger hangs, some other
// drawn part of the gun (its guard, or the frame the guard is drawn with) stands near, so that the
// finger's loop is drawn round it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_trigger_guard_test {

namespace {

// How far from the trigger's drawing a guard may stand and still read as round it: its bar
// below (or a quarter further than the trigger's box is tall, where that is more: the guard is
// sized to the trigger's swing), and its bow ahead, where the finger goes in.
constexpr double kGuardBelow = 60;
constexpr double kGuardAhead = 160;

// Guns whose trigger is drawn with no guard round it yet: no part of theirs draws a guard (the
// rifles' lower receivers are drawn as plain blocks above the trigger), or the guard their frame
// draws stands ahead of where the layout hangs the trigger.
const std::set<std::string> kNoGuardYet = {
    "2006m",  "aa12",    "aachb",    "acr",        "ak12",    "ak203",   "ak47",
    "ak74",   "akm",     "aks74u",   "apc556",     "apc9",    "apc9k",   "apc9ksd2",
    "apc9sd", "ar10por", "ar10sud",  "ar30",       "ar7090",  "arx160",  "as50",
    "asval",  "aw",      "aw50",     "awm",        "axsr",    "bm4",     "br18",
    "c7a2",   "cz805",   "ddmk18",   "dsr1",       "fal",     "famasg2", "fnballista",
    "fnc",    "g3a3",    "galilace", "galilace32", "galilam", "galilar", "galilsr",
    "gm6",    "hecate2", "hk21",     "hk416",      "hk416c",  "hk417",   "hm1500"};

// Drawings that may be a guard: pictures (a pistol's frame drawn with its grip among them), but
// for a placeholder's, the trigger's own and the magazine's ahead of it (it leaves the gun).
bool mayBeGuard(const engine::DisplayObject& o, const host::Parts& parts) {
    if (!dynamic_cast<const engine::Image*>(&o) || host::isPlaceholderBox(o.width(), o.height()))
        return false;
    for (const char* name : {"trigger", "magazine"})
        if (parts.get(name) == &o) return false;
    return true;
}

// Whether, going `dx`, `dy` a unit at a time from `from`, one of `guards` paints within `reach`.
bool guardFound(engine::Point from, double dx, double dy, double reach,
                const std::vector<host::PaintedPart>& guards) {
    for (double run = 1; run <= reach; run += 1)
        for (const host::PaintedPart& g : guards)
            if (g.paints({from.x + dx * run, from.y + dy * run})) return true;
    return false;
}

}  // namespace

class TriggerInGuard : public testing::TestWithParam<std::string> {};

TEST_P(TriggerInGuard, GuardStandsBelowAndAheadOfTheTrigger) {
    const std::string& gun = GetParam();
    gun_test::BuiltGun g(gun);
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!trigger || !trigger->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()))
        return;  // no trigger drawn: a gun fired from its lever or button
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn, g.host().gunShadow.get());
    std::vector<host::PaintedPart> guards;
    for (const engine::DisplayObject* o : drawn)
        if (mayBeGuard(*o, g.host().parts)) guards.emplace_back(*o);
    // From the trigger's drawing at the middle of its box: the finger's side is ahead (towards
    // the muzzle, which points left) and below.
    const host::PaintedPart own(*trigger, false);
    const engine::Bounds box = trigger->contentBounds();
    const double midX = (box.xMin + box.xMax) / 2, midY = (box.yMin + box.yMax) / 2;
    const double below = std::max(kGuardBelow, box.height() * 1.25);
    std::optional<engine::Point> bottom, front;
    for (double y = midY; y <= box.yMax; y += 0.5)
        if (own.paints({midX, y})) bottom = engine::Point{midX, y};
    for (double x = midX; x >= box.xMin; x -= 0.5)
        if (own.paints({x, midY})) front = engine::Point{x, midY};
    const bool guarded = bottom && front && guardFound(*bottom, 0, 1, below, guards) &&
                         guardFound(*front, -1, 0, kGuardAhead, guards);
    if (kNoGuardYet.count(gun)) {
        EXPECT_FALSE(guarded) << gun << " has its guard now: take it off the list";
        return;
    }
    EXPECT_TRUE(bottom && guardFound(*bottom, 0, 1, below, guards))
        << "nothing drawn below the trigger";
    EXPECT_TRUE(front && guardFound(*front, -1, 0, kGuardAhead, guards))
        << "nothing drawn ahead of the trigger";
}

INSTANTIATE_TEST_SUITE_P(Registered, TriggerInGuard,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_trigger_guard_test
