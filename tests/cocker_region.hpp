// The bolt actions whose cocker stands alone in its group: the cocker's touch region is set from
// the bolt it was built on, so a bolt restored at another place (and the cocker built after it)
// carries the region with it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/gun_fixture.hpp"

namespace gun_test {

// The region's edges from the bolt's place.
struct CockerRegion {
    double left, right, top, bottom;
};

// Builds `gun` as it comes and with its bolt restored `restoredX` from the screen centre, and
// checks the cocker's region on each; `more` checks what else a gun promises on either build.
inline void expectCockerRegionFollowsTheBolt(
    const char* gun, double restoredX, CockerRegion want,
    const std::function<void(BuiltGun&, bool restored)>& more = {}) {
    for (std::optional<double> restored : {std::optional<double>{}, std::optional(restoredX)}) {
        SCOPED_TRACE(restored ? "restored bolt" : "built-in bolt");
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        if (restored) {
            g.rebuild("bolt", [&](host::Request& r) {
                r.x = g.cx() + *restored;
                r.is_replace = true;
            });
            g.rebuild("cocker", [](host::Request& r) { r.is_replace = true; });
        }
        const auto* bolt = g.part("bolt");
        const auto* cocker = g.part("cocker");
        ASSERT_TRUE(bolt && cocker);
        engine::Bounds region = cocker->boundsIn(g.host().gunMain.get());
        EXPECT_NEAR(region.xMin, bolt->x + want.left, 1e-6);
        EXPECT_NEAR(region.xMax, bolt->x + want.right, 1e-6);
        EXPECT_NEAR(region.yMin, bolt->y + want.top, 1e-6);
        EXPECT_NEAR(region.yMax, bolt->y + want.bottom, 1e-6);
        if (more) more(g, restored.has_value());
    }
}

}  // namespace gun_test
