// The folding carrier's trigger guard and stock group hang from markers inside other groups:
// they land on the marker's drawn place in the gun, wherever the whole gun stands on screen
// and however the marker's group is turned when they are rebuilt.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/gun_fixture.hpp"

namespace layout_folding_carrier_test {

namespace {

using gun_test::BuiltGun;
using gun_test::inLayer;

void expectAt(const engine::DisplayObject& placed, engine::Point at) {
    EXPECT_NEAR(placed.x, at.x, 1e-6);
    EXPECT_NEAR(placed.y, at.y, 1e-6);
    const host::PartRecord* rec = host::findRecord(&placed);
    ASSERT_TRUE(rec && rec->org_x && rec->org_y);
    EXPECT_NEAR(*rec->org_x, at.x, 1e-6);
    EXPECT_NEAR(*rec->org_y, at.y, 1e-6);
}

TEST(FoldingCarrier, HungPiecesLandOnTheirMarkersWhereverTheGunStands) {
    BuiltGun g("fmg9");
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    engine::DisplayObject* guard = g.part("triggerguard");
    engine::DisplayObject* gripCentre = g.part("grip_center");
    engine::DisplayObject* hingeCentre = g.part("hinge_center");
    engine::Group* stock = h.group("tstockGroup");
    ASSERT_TRUE(guard && gripCentre && hingeCentre && stock);
    const engine::Point guardAt = inLayer(*gripCentre, h.gunMain.get());
    const engine::Point stockAt = inLayer(*hingeCentre, h.gunMain.get());
    expectAt(*guard, guardAt);
    expectAt(*stock, stockAt);

    // The whole gun moved on screen: rebuilt, they land in the same place in the gun.
    h.gunGlobal->x += 300;
    h.gunGlobal->y -= 120;
    g.rebuild("triggerguard");
    g.rebuild("tstock");
    expectAt(*g.part("triggerguard"), guardAt);
    expectAt(*h.group("tstockGroup"), stockAt);

    // The grip folded up: the guard rebuilt now hangs from the marker's turned place.
    h.group("gripGroup")->rotation = 60;
    g.rebuild("triggerguard");
    const engine::Point turned = inLayer(*g.part("grip_center"), h.gunMain.get());
    EXPECT_GT(std::abs(turned.x - guardAt.x) + std::abs(turned.y - guardAt.y), 1);
    expectAt(*g.part("triggerguard"), turned);
}

// A touch folds the grip all the way: the guard follows the grip's marker, the carrier counts
// as folded, and the next touch brings everything back to its build place.
TEST(FoldingCarrier, FoldingTheGripCarriesTheGuardAlong) {
    BuiltGun g("fmg9");
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    engine::Group* grip = h.group("gripGroup");
    ASSERT_TRUE(grip);
    const engine::Point built = {g.part("triggerguard")->x, g.part("triggerguard")->y};
    engine::TouchEvent down;
    down.phase = engine::TouchPhase::Began;
    auto fold = [&] {
        h.actions.misc.touch(down, g.part("grip"));
        for (int i = 0; i < 200; ++i) h.actions.misc.update(1000.0 / 60);
    };
    fold();
    EXPECT_EQ(grip->rotation, 107);
    EXPECT_TRUE(h.gunStatus.get("isFolded").isTrue());
    const engine::Point marker = inLayer(*g.part("grip_center"), h.gunMain.get());
    EXPECT_NEAR(g.part("triggerguard")->x, marker.x, 1e-6);
    EXPECT_NEAR(g.part("triggerguard")->y, marker.y, 1e-6);
    EXPECT_EQ(g.part("triggerguard_sub")->rotation, -95);
    fold();
    EXPECT_EQ(grip->rotation, 0);
    EXPECT_FALSE(h.gunStatus.get("isFolded").isTrue());
    EXPECT_NEAR(g.part("triggerguard")->x, built.x, 1e-6);
    EXPECT_NEAR(g.part("triggerguard")->y, built.y, 1e-6);
}

}  // namespace

}  // namespace layout_folding_carrier_test
