// The muzzle on the fitted barrel, for the pistols that hang it from the barrel's front end: each
// case fits parts in turn on a fresh gun and checks which muzzle stands there and where.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/gun_fixture.hpp"

namespace gun_test {

struct MuzzleFitCase {
    std::vector<std::pair<const char*, const char*>> fits;  // (category, part) in turn
    const char* built;                                      // nullptr: the default muzzle
    double dx, dy;  // from the barrel's front end, and y from the screen centre
};

// The muzzle built after each case's fits is `built`, `dx` in front of the barrel's front end
// and at `dy` from the screen centre, in the barrel group.
inline void expectMuzzleOnFittedBarrel(const char* gun, const std::vector<MuzzleFitCase>& cases) {
    for (const MuzzleFitCase& c : cases) {
        std::string trace = std::string(gun) + ":";
        for (const auto& [category, part] : c.fits) trace += std::string(" ") + part;
        SCOPED_TRACE(trace);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        for (const auto& [category, part] : c.fits) g.host().custom.fit(category, part);
        ASSERT_NE(g.record("muzzle"), nullptr);
        EXPECT_EQ(g.record("muzzle")->parts_id,
                  c.built ? std::optional<std::string>(c.built) : std::nullopt);
        engine::DisplayObject* barrel = g.part("barrel");
        engine::DisplayObject* muzzle = g.part("muzzle");
        ASSERT_NE(barrel, nullptr);
        ASSERT_NE(muzzle, nullptr);
        EXPECT_NEAR(muzzle->x - (barrel->x - barrel->width() * barrel->xScale), c.dx, 1e-9);
        EXPECT_NEAR(muzzle->y, g.cy() + c.dy, 1e-9);
        EXPECT_EQ(muzzle->parent(), g.host().barrelGroup.get());
    }
}

}  // namespace gun_test
