// A hammer standing up out of a lower from inside it shows nothing below the lower's drawing
// where that drawing is moved up to its upper: the housing hides its foot; a grip hung from the
// lower's underside still meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/group.hpp"
#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_lower_raise_test {

namespace {

bool drawnPart(const engine::DisplayObject* o) {
    return o && o->isShown() && o->alpha > 0 && !host::isPlaceholderBox(o->width(), o->height());
}

}  // namespace

class HousedInTheLower : public testing::TestWithParam<std::string> {};

TEST_P(HousedInTheLower, TheHammersFootShowsNothingBelowTheLower) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* hammer = g.part("hammer");
    const engine::DisplayObject* lower = g.part("receiverlower");
    // A lower drawn moved up to its upper, away from where its box would house the hammer.
    if (!drawnPart(hammer) || !drawnPart(lower) || !engine::drawnOver(*lower, *hammer) ||
        !g.host().utools.lowerRaise().raises(*lower))
        return;
    // A hammer whose box stands up out of the lower's from inside it.
    const engine::Bounds hb = hammer->contentBounds(), lb = lower->contentBounds();
    if (!(hb.yMin < lb.yMin && hb.yMax > lb.yMin && hb.yMax <= lb.yMax && hb.xMin >= lb.xMin &&
          hb.xMax <= lb.xMax))
        return;
    auto& assets = g.host().engine.assets;
    const auto painted = host::paintedBounds(*hammer, assets);
    const auto housing = host::paintedBounds(*lower, assets);
    if (!painted || !housing) return;
    const host::PaintedPart own(*hammer, false), around(*lower, false);
    int below = 0;
    for (double x = painted->xMin + 0.5; x < painted->xMax; x += 1) {
        bool inHousing = false;
        for (double y = std::min(painted->yMin, housing->yMin) + 0.5; y < painted->yMax; y += 1) {
            const bool housed = around.paints({x, y});
            inHousing = inHousing || housed;
            if (inHousing && !housed && own.paints({x, y})) ++below;
        }
    }
    EXPECT_EQ(below, 0) << "the hammer shows at that many points below its lower's drawing";
}

// A grip the layout hangs from a lower's underside (its box's top inside the lower's, its foot
// below it) still meets that underside where the lower is drawn moved up to its upper: somewhere
// across the grip's top the lower's body ends just above it.
TEST_P(HousedInTheLower, AGripHungFromTheLowerMeetsItsUnderside) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* grip = g.part("grip");
    const engine::DisplayObject* lower = g.part("receiverlower");
    if (!drawnPart(grip) || !drawnPart(lower) || !g.host().utools.lowerRaise().raises(*lower))
        return;
    const engine::Bounds gb = grip->contentBounds(), lb = lower->contentBounds();
    if (!(gb.yMin > lb.yMin && gb.yMin < lb.yMax && gb.yMax > lb.yMax && gb.xMin >= lb.xMin &&
          gb.xMax <= lb.xMax))
        return;
    auto& assets = g.host().engine.assets;
    const auto painted = host::paintedBounds(*grip, assets);
    ASSERT_TRUE(painted);
    const host::PaintedPart own(*grip, false), above(*lower, false);
    bool meets = false;
    for (double x = painted->xMin + 0.5; x < painted->xMax && !meets; x += 1) {
        std::optional<double> top;
        for (double y = painted->yMin; y <= painted->yMax && !top; y += 0.5)
            if (own.paints({x, y})) top = y;
        // Where the lower paints on down beside the grip's top (a tab behind it), that is not
        // its underside.
        meets = top && (above.paints({x, *top - 0.5}) || above.paints({x, *top - 1})) &&
                !above.paints({x, *top + 1.5});
    }
    EXPECT_TRUE(meets) << "the grip stands clear below its lower";
}

INSTANTIATE_TEST_SUITE_P(Registered, HousedInTheLower,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_lower_raise_test
