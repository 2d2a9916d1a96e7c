// A pistol's magazine catch behind its guard stands in sight in front of the grip panel, as the
// real panel stops behind the button (and one at the butt's heel below the panel's back): the
// panel paints over none of the catch's drawing, and a finger on the catch where it is seen
// works the catch.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/group.hpp"
#include "engine/touch.hpp"
#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_panel_clear_test {

namespace {

bool drawnPart(const engine::DisplayObject* o) {
    return o && o->isShown() && o->alpha > 0 && !host::isPlaceholderBox(o->width(), o->height());
}

const engine::Group& stageOf(const engine::DisplayObject& o) {
    const engine::Group* g = o.parent();
    while (g->parent()) g = g->parent();
    return *g;
}

}  // namespace

class ControlsBesideTheGripPanel : public testing::TestWithParam<std::string> {};

TEST_P(ControlsBesideTheGripPanel, TheCatchStandsInSightInFrontOfThePanel) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* catchPart = g.part("magazinecatch");
    const engine::DisplayObject* panel = g.part("grip");
    // A panel laid on a pistol frame's grip, stacked over the catch.
    if (!drawnPart(catchPart) || !drawnPart(panel) || !engine::drawnOver(*panel, *catchPart) ||
        !g.host().utools.gripFit().fitOf(panel))
        return;
    // A catch drawn on its touch area is its picture there, not the area's box.
    const auto* area = dynamic_cast<const engine::Rect*>(catchPart);
    const engine::Transform toContent = catchPart->contentTransform();
    const auto painted = area && area->picture()
                             ? std::optional(toContent.apply(area->picture()->box))
                             : host::paintedBounds(*catchPart, g.host().engine.assets);
    if (!painted) return;
    const host::PaintedPart own(*catchPart, false), over(*panel, false);
    const engine::Transform toLocal = toContent.inverse();
    const auto drawnAt = [&](engine::Point p) {
        return area && area->picture() ? area->drawnForAt(toLocal.apply(p), 0.5).part == area
                                       : own.paints(p);
    };
    int covered = 0, seen = 0, answered = 0;
    for (double y = painted->yMin + 0.5; y < painted->yMax; y += 1)
        for (double x = painted->xMin + 0.5; x < painted->xMax; x += 1) {
            if (!drawnAt({x, y})) continue;
            if (over.paints({x, y})) {
                ++covered;
                continue;
            }
            ++seen;
            const auto hits = engine::TouchDispatcher::hitTest(stageOf(*catchPart), x, y);
            if (!hits.empty() && hits.front() == catchPart) ++answered;
        }
    EXPECT_EQ(covered, 0) << "the grip panel paints over that many points of the catch";
    // Where it is seen, a finger on it finds it (but for the odd point a neighbour's grown
    // touch area holds first).
    EXPECT_GE(answered, seen * 9 / 10) << "of " << seen << " points where the catch is seen";
}

INSTANTIATE_TEST_SUITE_P(Registered, ControlsBesideTheGripPanel,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_panel_clear_test
