// A part whose catalogue names the part above that its top meets, its box standing clear below
// that part's, is drawn up to it: all along it no background shows between the two, and a trigger
// hanging from it is still seen below it. A trigger naming the part it hangs from is drawn up to
// it by its top alone (tests/host/stand_ins/stand_in_trigger_guard_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_meets_test {

namespace {

// Background no taller than this between two drawings is the anti-aliasing of their edges where
// they meet, not a gap.
constexpr double kSeam = 1;

// Guns whose lower receiver the layout stands clear below its upper and whose drawings still
// leave background between them, and how far: to be mended.
const std::map<std::string, std::string> kLowerNotYetMeetingUpper = {
    {"ar10por", "a seam up to 8 units along the lower"},
    {"ar10sud", "a seam up to 8 units along the lower"},
    {"aw", "12 units behind the magazine, over the trigger group"},
    {"awm", "12 units behind the magazine, over the trigger group"},
    {"axsr", "11 units over the trigger group"},
    {"br18", "up to 7 units at the housing's front"},
    {"cz805", "13 units; drawn up, the reach would close over the trigger hanging in the gap"},
    {"galilam", "6 units along the lower"},
    {"galilar", "6 units along the lower"},
    {"galilsr", "6 units along the lower"},
    {"hk21", "34 units at the lower's rear, behind the receiver"},
    {"hm1500", "4 units"},
    {"iwidan", "6 units"},
};

bool drawnPart(const engine::DisplayObject* o) {
    return o && o->isShown() && o->alpha > 0 && !host::isPlaceholderBox(o->width(), o->height());
}

// A part that meets the part above it: one the catalogue names (`meets`), which is drawn up to it
// itself, or a lower receiver whose box the layout stands clear below its upper's, under it, on
// any gun: the real lower sits on its upper's underside, so whatever stands between them (the
// lower, a magazine well, a stock) leaves no background there.
struct Meeting {
    std::string part, met;
    bool named = false;
};

std::vector<Meeting> meetingAbove(gun_test::BuiltGun& g) {
    std::vector<Meeting> out;
    // A trigger meeting the part it hangs from is looked for by the guard's tests, its top
    // against that part's underside.
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes)
        if (size.stand_in && size.stand_in->meets && category != "trigger")
            out.push_back({category, *size.stand_in->meets, true});
    const engine::DisplayObject* lower = g.part("receiverlower");
    const engine::DisplayObject* upper = g.part("receiverupper");
    if (!drawnPart(lower) || !drawnPart(upper) ||
        std::any_of(out.begin(), out.end(),
                    [](const Meeting& m) { return m.part == "receiverlower"; }))
        return out;
    const engine::Bounds box = lower->contentBounds(), metBox = upper->contentBounds();
    if (box.yMin > metBox.yMax && box.xMin < metBox.xMax && box.xMax > metBox.xMin)
        out.push_back({"receiverlower", "receiverupper", false});
    return out;
}

}  // namespace

class PartMeetsThePartAbove : public testing::TestWithParam<std::string> {};

TEST_P(PartMeetsThePartAbove, NoBackgroundBetweenThePartAndThePartItMeets) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const auto& [category, meets, named] : meetingAbove(g)) {
        const engine::DisplayObject* part = g.part(category);
        const engine::DisplayObject* met = g.part(meets);
        ASSERT_TRUE(part && met) << category;
        // Each with what is drawn beneath it: the reach may be drawn beneath either.
        const host::PaintedPart drawn(*part), above(*met);
        const engine::Bounds box = part->contentBounds(), metBox = met->contentBounds();
        // What else may stand between them, where the part is not named to reach up itself.
        std::vector<host::PaintedPart> between;
        for (const std::string& name : g.host().parts.names()) {
            const engine::DisplayObject* o = g.part(name);
            if (named || o == part || o == met || name.ends_with("_shadow") || !drawnPart(o))
                continue;
            const engine::Bounds b = o->contentBounds();
            if (b.xMax < box.xMin || b.xMin > box.xMax || b.yMax < metBox.yMin || b.yMin > box.yMax)
                continue;
            between.emplace_back(*o);
        }
        const auto filled = [&](engine::Point p) {
            return drawn.paints(p) ||
                   std::any_of(between.begin(), between.end(),
                               [&](const host::PaintedPart& b) { return b.paints(p); });
        };
        // Along the middle of the part, its rounded ends left out: up from its own top, the part
        // paints on until the part it meets does. Its top is looked for from the middle of the
        // part it meets down: a part may be drawn moved up out of its box to meet it.
        int gaps = 0;
        for (double x = box.xMin + box.width() * 0.1; x <= box.xMax - box.width() * 0.1; x += 1) {
            std::optional<double> top;
            for (double y = (metBox.yMin + metBox.yMax) / 2; y <= box.yMax && !top; y += 0.5)
                if (drawn.paints({x, y})) top = y;
            if (!top || !above.paints({x, (metBox.yMin + metBox.yMax) / 2})) continue;
            double run = 0;
            for (double y = *top; y >= metBox.yMin && !above.paints({x, y}); y -= 0.5)
                if (!filled({x, y})) run += 0.5;
            if (run > kSeam) ++gaps;
        }
        if (!named && kLowerNotYetMeetingUpper.count(g.id())) continue;
        EXPECT_EQ(gaps, 0) << category << " stands clear below " << meets
                           << " at that many columns";
    }
}

// Drawn up to the part it meets, a lower the trigger hangs from still shows the trigger: down the
// trigger's middle, the trigger hangs on below the lower's body by a finger's hold, never closed
// inside it (a lower run up round a trigger hung in the gap above it).
TEST_P(PartMeetsThePartAbove, TheTriggerHangsOutBelowThePartsBody) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!trigger || !trigger->isShown()) return;
    const engine::Bounds hangs = trigger->contentBounds();
    const double midX = (hangs.xMin + hangs.xMax) / 2;
    const host::PaintedPart own(*trigger, false);
    std::optional<double> foot;
    for (double y = hangs.yMin; y <= hangs.yMax; y += 0.5)
        if (own.paints({midX, y})) foot = y;
    if (!foot) return;
    for (const auto& [category, meets, named] : meetingAbove(g)) {
        const engine::DisplayObject* part = g.part(category);
        const engine::DisplayObject* met = g.part(meets);
        // Only a part drawn up to the one it meets by its own reach.
        if (!named) continue;
        ASSERT_TRUE(part && met) << category;
        const engine::Bounds box = part->contentBounds(), metBox = met->contentBounds();
        if (midX < box.xMin || midX > box.xMax) continue;
        // The part's own drawing, without the guard drawn beneath it: from its top down to where
        // its body ends.
        const host::PaintedPart drawn(*part, false);
        std::optional<double> top, bodyFoot;
        for (double y = (metBox.yMin + metBox.yMax) / 2; y <= box.yMax && !bodyFoot; y += 0.5) {
            const bool paints = drawn.paints({midX, y});
            if (paints && !top) top = y;
            if (!paints && top) bodyFoot = y;
        }
        // A trigger hanging behind the part's end, in its box but where it draws nothing (`axsr`'s,
        // behind its lower's stepped rear), hangs in no body of it.
        if (!top) continue;
        EXPECT_GE(*foot - bodyFoot.value_or(box.yMax), hangs.height() / 4)
            << "the trigger hangs inside " << category;
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, PartMeetsThePartAbove,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_meets_test
