// Checking that a barrel group turns about its marker: a rotation in the muzzle's request turns
// the group while the marker stays where it was drawn, and the shadow group keeps its angle.
#pragma once

#include <gtest/gtest.h>

#include "tests/gun_fixture.hpp"

namespace gun_test {

inline void expectBarrelGroupTurnsAboutItsMarker(BuiltGun& g) {
    auto& h = g.host();
    ASSERT_NE(g.part("barrel_center"), nullptr);
    const engine::Point before = inLayer(*g.part("barrel_center"), h.gunMain.get());
    g.rebuild("muzzle", [](host::Request& r) { r.rotation = 5; });
    EXPECT_EQ(h.barrelGroup->rotation, 5);
    EXPECT_EQ(h.barrelShadowGroup->rotation, 0);
    const engine::Point after = inLayer(*g.part("barrel_center"), h.gunMain.get());
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
}

}  // namespace gun_test
