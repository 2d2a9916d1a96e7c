// The cocker's shadow of the rifles whose cocker rides the bolt in its own group: the cocker's
// shadow lies off the cocker as every shadow lies off its part, at rest and while the bolt is
// worked; where the layout lines up the shadow twin, the twin stands where the cocker group
// does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace gun_test {

// Checks the cocker's shadow against the charging handle's at rest, with the bolt drawn `draw`
// by the handle, and home again. Whatever group the shadow lies in, it follows the cocker.
inline void expectCockerShadowUnderTheCocker(GunInHand& g, double draw = 160) {
    auto& h = g.h();
    engine::DisplayObject* shadow = g.part("cocker_shadow");
    ASSERT_TRUE(g.part("cocker") && shadow);
    EXPECT_EQ(shadow->parent(), h.cockShadowGroup.get());
    // Every shadow lies the same way off its part: the handle's shows how.
    auto offsetOf = [&](const std::string& part) {
        h.utools.syncShadows();
        const engine::Point p = inLayer(*g.part(part), h.gunGlobal.get());
        const engine::Point s = inLayer(*g.part(part + "_shadow"), h.gunGlobal.get());
        return engine::Point{s.x - p.x, s.y - p.y};
    };
    const engine::Point drop = offsetOf("cockhandle");
    auto expectUnder = [&](const char* when) {
        SCOPED_TRACE(when);
        const engine::Point d = offsetOf("cocker");
        EXPECT_NEAR(d.x, drop.x, 1e-6);
        EXPECT_NEAR(d.y, drop.y, 1e-6);
    };
    expectUnder("at rest");
    const double home = g.part("bolt")->x;
    g.down(0, "cockhandle");
    g.move(0, draw, 0);
    EXPECT_GT(g.part("bolt")->x - home, 100) << "the bolt was not drawn";
    expectUnder("bolt drawn");
    g.up(0);
    g.wait(500);
    expectUnder("home again");
}

// The twin's anchors and place are the cocker group's, and the shadow follows the cocker.
inline void expectCockerShadowWithTheCocker(GunInHand& g, double draw = 160) {
    auto& h = g.h();
    EXPECT_EQ(h.cockShadowGroup->anchorX, h.cockerGroup->anchorX);
    EXPECT_EQ(h.cockShadowGroup->anchorY, h.cockerGroup->anchorY);
    EXPECT_EQ(h.cockShadowGroup->x, h.cockerGroup->x);
    EXPECT_EQ(h.cockShadowGroup->y, h.cockerGroup->y);
    expectCockerShadowUnderTheCocker(g, draw);
}

}  // namespace gun_test
