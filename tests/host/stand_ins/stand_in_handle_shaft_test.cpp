// A charging handle that the bolt drawn back leaves clear behind its receiver is joined to it in
// every pose: its join, drawn for where the bolt stands back, rides with the handle home, so with
// the bolt home, where the handle's own drawing already meets the gun, it never hangs down from
// the handle over the background (`hk416`'s extended handle, whose post down onto the buffer tube
// hung behind the upper into the gap before the castle nut, and the posts and stubs below the
// handles of `ddmk18` and `gau5aasdw`).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_handle_shaft_test {

namespace {

// Points of a join over the background a unit apart, as its edge and anti-aliasing leave some.
constexpr int kEdgePoints = 4;

}  // namespace

class HandleShaft : public testing::TestWithParam<std::string> {};

TEST_P(HandleShaft, AJoinDrawnForTheBoltBackLiesOnTheGunWithTheBoltHome) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!g.part("cockhandle")) GTEST_SKIP() << "no charging handle";
    for (const auto& id : g.choices("cockhandle")) {
        SCOPED_TRACE("cockhandle " + id.value_or("default"));
        g.host().custom.fit("cockhandle", id);
        const auto* handle = dynamic_cast<const engine::Image*>(g.part("cockhandle"));
        if (!handle || !handle->underlay() || !handle->underlay()->texture ||
            !host::drawn_parts::drawnAtRest(*handle))
            continue;
        std::vector<const engine::DisplayObject*> drawn;
        gun_test::drawnInOrder(*g.host().gunGlobal, drawn, g.host().gunShadow.get());
        const host::PaintedPart own(*handle, false), joined(*handle);
        std::vector<host::PaintedPart> gun;
        bool meets = false;
        for (const engine::DisplayObject* o : drawn) {
            if (o == handle || !host::drawn_parts::drawnAtRest(*o)) continue;
            gun.emplace_back(*o, false);
            meets = meets || host::drawingsMeet(own, own.paintsWithin(), gun.back(),
                                                gun.back().paintsWithin(), 1);
        }
        // A handle standing clear of the gun with the bolt home is joined there by need.
        if (!meets) continue;
        const engine::Bounds join = handle->contentTransform().apply(handle->underlay()->box);
        // Hanging down from the handle's drawing, where nothing of the gun is drawn.
        const double foot = own.paintsWithin().yMax + 1;
        int bare = 0;
        for (double x = join.xMin; x <= join.xMax; x += 1)
            for (double y = std::max(join.yMin, foot); y <= join.yMax; y += 1) {
                if (!joined.paints({x, y}) || own.paints({x, y})) continue;
                bare += std::none_of(gun.begin(), gun.end(), [&](const host::PaintedPart& o) {
                    return o.paints({x, y});
                });
            }
        EXPECT_LE(bare, kEdgePoints) << "its join hangs down over the background at " << bare
                                     << " points with the bolt home";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGun, HandleShaft, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace stand_in_handle_shaft_test
