// A bolt handle leaves the bolt at the receiver's side and runs down and back to its knob: at
// rest nothing of it stands above the gun's drawing over it (the receiver, the bolt in it, the
// stock's comb behind the receiver beside the knob), and its root meets that drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprite.hpp"
#include "host/host.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_handle_root_test {

namespace {

// Guns whose bolt handle still stands above the gun's drawing at rest.
const std::set<std::string> kStandsAbove = {};

// Guns whose bolt handle, its root on its box's top or above the safety, still covers much of
// the safety beneath it with its stem or knob.
const std::set<std::string> kHidesControls = {};

// The highest point `part` paints in the column at `x`, from `top` down to `bottom`.
std::optional<double> topIn(const host::PaintedPart& part, double x, double top, double bottom) {
    for (double y = top; y <= bottom; y += 0.5)
        if (part.paints({x, y})) return y;
    return std::nullopt;
}

// The rows `part` paints in within `box` (content bounds), read a unit apart across and half a
// unit down, as its drawing stands in its pose.
std::optional<std::pair<double, double>> paintedRows(const host::PaintedPart& part,
                                                     const engine::Bounds& box) {
    std::optional<std::pair<double, double>> rows;
    for (double y = box.yMin; y <= box.yMax; y += 0.5)
        for (double x = box.xMin + 0.5; x < box.xMax; x += 1)
            if (part.paints({x, y})) {
                rows = rows ? std::pair{rows->first, y} : std::pair{y, y};
                break;
            }
    return rows;
}

// Nothing of `g`'s bolt handle stands above the gun's drawing over it, and its root meets that
// drawing.
void expectHandleWithinTheGun(gun_test::BuiltGun& g) {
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

}  // namespace

class BoltHandleAtRest : public testing::TestWithParam<std::string> {};

// So it does with each receiver and stock of the gun's catalogue fitted, the gun built with it
// from the first as a gun chosen again after the user fitted it: an upper of another height, a
// comb of another height beside the knob.
TEST_P(BoltHandleAtRest, StandsNoHigherThanTheGunBeneathIt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    expectHandleWithinTheGun(g);
    for (const char* category : {"receiverupper", "receiverlower", "stock"})
        for (const host::ItemRecord* other : g.catalogue().alternatives(g.id(), category)) {
            gun_test::BuiltGun fitted(g.id(), gun_test::FittedParts{{{category, other->parts_id}}});
            ASSERT_TRUE(fitted.loaded()) << other->parts_id;
            SCOPED_TRACE(other->parts_id + " fitted");
            expectHandleWithinTheGun(fitted);
        }
}

// Turned up through its frames, a bolt handle swings about its root on the bolt: the root stays
// on the bolt where it stands at rest and the knob rises towards it, the whole handle never
// sinking.
TEST_P(BoltHandleAtRest, TurnsUpAboutItsRoot) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    auto* handle = dynamic_cast<engine::Sprite*>(h.parts.get("cockhandle"));
    if (!handle || !host::drawn_parts::drawnAtRest(*handle) || handle->length() < 2 ||
        host::isPlaceholderBox(handle->width(), handle->height()))
        GTEST_SKIP() << "no bolt handle drawn by frames";
    const host::StandInLook look = h.utools.standInLookFor(g.id(), "cockhandle", std::nullopt, "",
                                                           handle->width(), handle->height());
    if (look.shape != "bolt_handle") GTEST_SKIP() << "no bolt handle drawn by frames";
    const engine::Bounds box = handle->contentBounds();
    const auto rest = paintedRows(host::PaintedPart(*handle, false), box);
    handle->setFrame(handle->length());
    const auto up = paintedRows(host::PaintedPart(*handle, false), box);
    handle->setFrame(1);
    ASSERT_TRUE(rest && up) << "the handle paints nothing";
    // The root's block, a third of the box's lesser side deep, closes up about its middle: its
    // top sinks no further than a sixth of that side.
    const double side = std::min(handle->width(), handle->height());
    EXPECT_LE(up->first - rest->first, side / 6) << "the handle sinks as it turns up";
    EXPECT_GE(up->first, rest->first - 1) << "the handle's root rises as it turns up";
    EXPECT_LT(up->second, rest->second - 0.25 * (rest->second - rest->first))
        << "the knob does not rise as the handle turns up";
}

// A control the user works that lies within the bolt handle's box and is drawn beneath it (a
// safety on the receiver's side under the bolt's rear) stays in sight at rest: the handle covers
// next to none of its drawing.
TEST_P(BoltHandleAtRest, LeavesTheControlsWithinItsBoxInSight) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    const engine::DisplayObject* handle = h.parts.get("cockhandle");
    if (!handle || !host::drawn_parts::drawnAtRest(*handle) ||
        host::isPlaceholderBox(handle->width(), handle->height()))
        GTEST_SKIP() << "no bolt handle drawn";
    const host::StandInLook look = h.utools.standInLookFor(g.id(), "cockhandle", std::nullopt, "",
                                                           handle->width(), handle->height());
    if (look.shape != "bolt_handle") GTEST_SKIP() << "no bolt handle drawn";
    const engine::Bounds box = handle->contentBounds();
    const host::PaintedPart own(*handle, false);
    bool hides = false;
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(name);
        if (!o || o == handle || !o->onTouch || host::drawn_parts::isPartItself(name) ||
            !dynamic_cast<const engine::Image*>(o) || !host::drawn_parts::under(*o, *h.gunGlobal) ||
            !host::drawn_parts::drawnAtRest(*o) ||
            !host::drawn_parts::drawnBefore(*h.gunGlobal, *o, *handle))
            continue;
        const host::PaintedPart control(*o);
        const engine::Bounds b = control.paintsWithin();
        if (b.xMin < box.xMin || b.xMax > box.xMax || b.yMin < box.yMin || b.yMax > box.yMax)
            continue;
        int painted = 0, covered = 0;
        for (double y = b.yMin + 0.5; y < b.yMax; y += 1)
            for (double x = b.xMin + 0.5; x < b.xMax; x += 1) {
                if (!control.paints({x, y})) continue;
                ++painted;
                if (own.paints({x, y})) ++covered;
            }
        if (painted == 0) continue;
        if (kHidesControls.count(g.id())) {
            hides = hides || covered > painted / 10;
            continue;
        }
        EXPECT_LE(covered, painted / 10) << name << " lies under " << g.id() << "'s bolt handle";
    }
    if (kHidesControls.count(g.id())) {
        EXPECT_TRUE(hides) << g.id() << " is listed yet its handle leaves its controls in sight";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, BoltHandleAtRest,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_handle_root_test
