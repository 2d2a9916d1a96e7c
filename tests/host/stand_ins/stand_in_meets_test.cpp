// A part whose catalogue names the part above that its top meets, its box standing clear below
// that part's, is drawn up to it: all along it no background shows between the two.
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
        if (!size.stand_in || !size.stand_in->meets) continue;
        const engine::DisplayObject* part = g.part(category);
        const engine::DisplayObject* met = g.part(*size.stand_in->meets);
        ASSERT_TRUE(part && met) << category;
        // Each with what is drawn beneath it: the reach may be drawn beneath either.
        const host::PaintedPart drawn(*part), above(*met);
        const engine::Bounds box = part->contentBounds(), metBox = met->contentBounds();
        // Along the middle of the part, its rounded ends left out: up from its own top, the part
        // paints on until the part it meets does.
        int gaps = 0;
        for (double x = box.xMin + box.width() * 0.1; x <= box.xMax - box.width() * 0.1; x += 1) {
            std::optional<double> top;
            for (double y = box.yMin; y <= box.yMax && !top; y += 0.5)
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

INSTANTIATE_TEST_SUITE_P(Registered, PartMeetsThePartAbove,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_meets_test
