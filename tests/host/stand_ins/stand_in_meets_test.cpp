// A part whose catalogue names the part above that its top meets, its box standing clear below
// that part's, is drawn up to it: all along it no background shows between the two, and a trigger
// hanging from it is still seen below it. A trigger naming the part it hangs from is drawn up to
// it by its top alone (tests/host/stand_ins/stand_in_trigger_guard_test.cpp).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/stand_ins/painted_at.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_meets_test {

class PartMeetsThePartAbove : public testing::TestWithParam<std::string> {};

TEST_P(PartMeetsThePartAbove, NoBackgroundBetweenThePartAndThePartItMeets) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes) {
        // A trigger meeting the part it hangs from is looked for by the guard's tests, its top
        // against that part's underside.
        if (!size.stand_in || !size.stand_in->meets || category == "trigger") continue;
        const engine::DisplayObject* part = g.part(category);
        const engine::DisplayObject* met = g.part(*size.stand_in->meets);
        ASSERT_TRUE(part && met) << category;
        // Each with what is drawn beneath it: the reach may be drawn beneath either.
        const host::PaintedPart drawn(*part), above(*met);
        const engine::Bounds box = part->contentBounds(), metBox = met->contentBounds();
        // Along the middle of the part, its rounded ends left out: up from its own top, the part
        // paints on until the part it meets does. Its top is looked for from the middle of the
        // part it meets down: a part may be drawn moved up out of its box to meet it.
        int gaps = 0;
        for (double x = box.xMin + box.width() * 0.1; x <= box.xMax - box.width() * 0.1; x += 1) {
            std::optional<double> top;
            for (double y = (metBox.yMin + metBox.yMax) / 2; y <= box.yMax && !top; y += 0.5)
                if (drawn.paints({x, y})) top = y;
            if (!top || !above.paints({x, (metBox.yMin + metBox.yMax) / 2})) continue;
            for (double y = *top; y >= metBox.yMin && !above.paints({x, y}); y -= 0.5)
                if (!drawn.paints({x, y})) {
                    ++gaps;
                    break;
                }
        }
        EXPECT_EQ(gaps, 0) << category << " stands clear below " << *size.stand_in->meets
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
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes) {
        if (!size.stand_in || !size.stand_in->meets || category == "trigger") continue;
        const engine::DisplayObject* part = g.part(category);
        const engine::DisplayObject* met = g.part(*size.stand_in->meets);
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
        ASSERT_TRUE(top) << category << " draws nothing above the trigger";
        EXPECT_GE(*foot - bodyFoot.value_or(box.yMax), hangs.height() / 4)
            << "the trigger hangs inside " << category;
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, PartMeetsThePartAbove,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_meets_test
