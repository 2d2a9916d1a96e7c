// Firing a belt-fed gun: every shot sheds the belt link of its case's number from the bolt's
// place plus the bolt's link offsets, and the links, like the cases, go back to their pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/gun_session.hpp"
#include "engine/physics.hpp"
#include "layouts/module.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_ready.hpp"

namespace mechanism_fnmag_test {

namespace {

engine::Point centreOf(const engine::DisplayObject& o) {
    engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

TEST(BeltFire, EveryShotShedsOneLinkFromTheBoltAndTheLinksComeBack) {
    app::GunSession s;
    ASSERT_TRUE(s.load("ak47"));
    auto& h = *s.host();
    layouts::GunLayout l = layouts::findGun("ak47")->layout();
    l.cartridges.beltlinks = layouts::BeltLinks{};
    layouts::LayoutModule belt(h, l);
    belt.createGunLayout("ak47");
    belt.insertGroup();
    auto* travel = host::recordOf<host::BoltTravel>(h.parts.get("bolt"));
    ASSERT_NE(travel, nullptr);
    // Far from where the case comes out, so the link's start tells the two apart.
    travel->beltlink_x_offset = 300;
    travel->beltlink_y_offset = -200;
    const auto& links = h.parts.list("beltlink");
    ASSERT_EQ(links.size(), size_t(h.init.extractAmmoImageNum));

    h.setGunStatus("nowMagazineInsertNum", 5);
    ASSERT_TRUE(gun_test::readyToFire(h, 1));
    s.advance(100);
    auto& touches = s.stage().touches();
    engine::Point trigger = centreOf(*h.parts.get("trigger"));
    touches.dispatch(engine::TouchPhase::Began, 1, trigger.x, trigger.y);
    touches.dispatch(engine::TouchPhase::Moved, 1, trigger.x + 40, trigger.y);
    // The first frame the link shows, it stands where the bolt put it.
    bool seen = false;
    for (int frame = 0; frame < 60 && !seen; ++frame) {
        const engine::DisplayObject* bolt = h.parts.get("bolt");
        const double boltX = bolt->x, boltY = bolt->y;
        s.stage().step();
        if (!links[0]->isVisible) continue;
        seen = true;
        // The bolt ran on within the frame: the link left it somewhere along that run.
        const double lo = std::min(boltX, bolt->x) + 300, hi = std::max(boltX, bolt->x) + 300;
        EXPECT_GT(links[0]->x, lo - 10);
        EXPECT_LT(links[0]->x, hi + 10);
        EXPECT_NEAR(links[0]->y, boltY - 200, 10);
        auto* body = s.physics().bodyOf(links[0].get());
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isActive());
    }
    touches.dispatch(engine::TouchPhase::Ended, 1, trigger.x + 40, trigger.y);
    ASSERT_TRUE(seen) << "no link was thrown";
    EXPECT_EQ(h.gunStatus.get("firedRounds").integer(), 1);
    // One shot, one link: the others still wait hidden.
    for (size_t i = 1; i < links.size(); ++i) EXPECT_FALSE(links[i]->isVisible) << i + 1;
    EXPECT_EQ(h.actions.mechanism.casesInFlight(), 1);
    s.advance(10000);
    EXPECT_EQ(h.actions.mechanism.casesInFlight(), 0);
    for (const auto& link : links) {
        EXPECT_FALSE(link->isVisible);
        auto* body = s.physics().bodyOf(link.get());
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isActive());
    }
}

}  // namespace

}  // namespace mechanism_fnmag_test
