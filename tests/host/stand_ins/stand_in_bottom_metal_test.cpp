// Every gun whose lower receiver carries both its magazine well and its trigger guard, in every
// stock its catalogue fits: the lower's underside between the well and the guard is seen, no
// stock drawn over the lower's body there, so that the well and the guard read as one bottom
// metal rather than as hanging out of the stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_bottom_metal_test {

namespace {

constexpr double kStep = 1;  // how finely the lower's underside is followed
// How far above the lower's underside the stock may still paint: the anti-aliasing of the edge
// where the stock meets the lower.
constexpr double kEdge = 1.5;

// Guns whose stock is still drawn over the lower's underside between its well and its guard, and
// why.
const std::map<std::string, std::string> kStockOverTheLower = {
    {"hm1500",
     "its lower lies wholly inside the stock's inlet: only the guard hangs out below the stock's "
     "belly, the magazine standing ahead of the lower's well"},
    {"hm1500tc",
     "with its thumbhole, cheek-piece, short and TC stocks the stock's belly runs on below the "
     "lower's underside behind the well, ahead of the trigger, and the bars of its skeleton "
     "stocks come down to within a sliver of that underside"},
};

bool drawn(const engine::DisplayObject* o) {
    return o && o->isShown() && o->alpha > 0 && !host::isPlaceholderBox(o->width(), o->height());
}

// The stretch of the lower's underside between the magazine's rear and the trigger's front
// (content units) over which the stock paints within kEdge above the underside: its length.
double coveredUnderside(const engine::DisplayObject& lower, const engine::DisplayObject& stock,
                        const engine::DisplayObject& magazine,
                        const engine::DisplayObject& trigger) {
    const host::PaintedPart drawnLower(lower, false), drawnStock(stock, false);
    const engine::Bounds box = lower.contentBounds();
    const double from = std::max(magazine.contentBounds().xMax, box.xMin);
    const double to = std::min(trigger.contentBounds().xMin, box.xMax);
    double covered = 0;
    for (double x = from + kStep / 2; x < to; x += kStep) {
        std::optional<double> underside;
        for (double y = box.yMax; y > box.yMin && !underside; y -= kStep / 2)
            if (drawnLower.paints({x, y})) underside = y;
        if (!underside) continue;
        for (double y = *underside; y > *underside - kEdge * 2; y -= kStep / 2)
            if (drawnStock.paints({x, y - kEdge})) {
                covered += kStep;
                break;
            }
    }
    return covered;
}

}  // namespace

class BottomMetal : public testing::TestWithParam<std::string> {};

TEST_P(BottomMetal, TheLowersUndersideIsSeenBetweenItsWellAndItsGuard) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const bool known = kStockOverTheLower.count(g.id()) > 0;
    bool anyCovered = false;
    for (const auto& stockId : g.choices("stock")) {
        g.host().custom.fit("stock", stockId);
        SCOPED_TRACE("stock " + stockId.value_or("default"));
        const engine::DisplayObject* lower = g.part("receiverlower");
        const engine::DisplayObject* stock = g.part("stock");
        const engine::DisplayObject* magazine = g.part("magazine");
        const engine::DisplayObject* trigger = g.part("trigger");
        if (!drawn(lower) || !drawn(stock) || !drawn(magazine) || !drawn(trigger)) continue;
        // Only a lower drawn beneath the stock, its well round the magazine ahead of the trigger.
        const engine::Bounds mag = magazine->contentBounds(), box = lower->contentBounds();
        if (!(mag.xMax < trigger->contentBounds().xMin && mag.xMax > box.xMin &&
              mag.yMax > box.yMax))
            continue;
        if (!g.host().gunGlobal) continue;
        bool stockAfter = false, seenLower = false;
        std::function<void(const engine::Group&)> walk = [&](const engine::Group& grp) {
            for (const auto& child : grp.children()) {
                if (child.get() == lower) seenLower = true;
                if (child.get() == stock) stockAfter = seenLower;
                if (child->isGroup()) walk(static_cast<const engine::Group&>(*child));
            }
        };
        walk(*g.host().gunGlobal);
        if (!stockAfter) continue;
        const double covered = coveredUnderside(*lower, *stock, *magazine, *trigger);
        anyCovered = anyCovered || covered > 0;
        if (!known) {
            EXPECT_EQ(covered, 0) << g.id() << ": the stock is drawn over " << covered
                                  << " units of the lower's underside between its well and its "
                                     "guard";
        }
    }
    if (known) {
        EXPECT_TRUE(anyCovered) << g.id() << " is mended: take it off kStockOverTheLower";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, BottomMetal, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace stand_in_bottom_metal_test
