// A bolt handle leaves the bolt at the receiver's side and runs down and back to its knob: at
// rest nothing of it stands above the gun's drawing over it (the receiver, the bolt in it), and
// its root meets that drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/host.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_handle_root_test {

namespace {

// Guns whose bolt handle still stands above the gun's drawing at rest.
const std::set<std::string> kStandsAbove = {"awm", "fnballista", "hecate2"};

// The highest point `part` paints in the column at `x`, from `top` down to `bottom`.
std::optional<double> topIn(const host::PaintedPart& part, double x, double top, double bottom) {
    for (double y = top; y <= bottom; y += 0.5)
        if (part.paints({x, y})) return y;
    return std::nullopt;
}

}  // namespace

class BoltHandleAtRest : public testing::TestWithParam<std::string> {};

TEST_P(BoltHandleAtRest, StandsNoHigherThanTheGunBeneathIt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* handle = h.parts.get(name);
        if (!handle || host::drawn_parts::isPartItself(name) ||
            !host::drawn_parts::drawnAtRest(*handle) ||
            host::isPlaceholderBox(handle->width(), handle->height()))
            continue;
        const host::StandInLook look = h.utools.standInLookFor(g.id(), name, std::nullopt, "",
                                                               handle->width(), handle->height());
        if (look.shape != "bolt_handle") continue;
        const auto drawn = host::paintedBounds(*handle, h.engine.assets);
        ASSERT_TRUE(drawn) << name;
        std::vector<host::PaintedPart> others;
        for (const std::string& other : h.parts.names()) {
            const engine::DisplayObject* o = h.parts.get(other);
            if (!o || o == handle || host::drawn_parts::isPartItself(other) ||
                !dynamic_cast<const engine::Image*>(o) ||
                !host::drawn_parts::under(*o, *h.gunGlobal) || !host::drawn_parts::drawnAtRest(*o))
                continue;
            others.emplace_back(*o);
        }
        const host::PaintedPart own(*handle, false);
        const double far = drawn->yMin - drawn->height();
        double above = 0;  // the most the handle stands above the gun's drawing in a column
        bool meets = false;
        for (double x = drawn->xMin + 0.5; x < drawn->xMax; x += 1) {
            const auto mine = topIn(own, x, drawn->yMin, drawn->yMax);
            if (!mine) continue;
            std::optional<double> gun;
            for (const host::PaintedPart& o : others)
                if (const auto top = topIn(o, x, far, drawn->yMax); top && (!gun || *top < *gun))
                    gun = top;
            if (!gun) continue;
            above = std::max(above, *gun - *mine);
            meets = meets || std::any_of(others.begin(), others.end(), [&](const auto& o) {
                        return o.paints({x, *mine + 0.5});
                    });
        }
        const bool fault = above > 1;
        if (kStandsAbove.count(g.id())) {
            EXPECT_TRUE(fault) << g.id() << " is listed yet its handle stands within the gun";
            continue;
        }
        EXPECT_LE(above, 1) << name << " stands that far above the gun's drawing over it";
        EXPECT_TRUE(meets) << name << "'s root does not meet the gun's drawing";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, BoltHandleAtRest,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_handle_root_test
