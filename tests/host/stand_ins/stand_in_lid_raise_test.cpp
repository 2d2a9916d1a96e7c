// A belt-fed gun's feed cover turned up about its hinge is a lid of its own thickness, not the
// slab its box is deep that shut closes down over the feed tray; shut again, it is drawn as it
// was.
#include <gtest/gtest.h>

#include <string>

#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace stand_in_lid_raise_test {

namespace {

// How much of the cover's box its drawing covers down the middle of its length, from its top to
// its foot, read in the box's own units wherever the cover stands turned.
double paintedDown(const engine::DisplayObject& cover) {
    const host::PaintedPart drawn(cover, false);
    const engine::Bounds box = cover.localBounds();
    const double x = (box.xMin + box.xMax) / 2;
    int painted = 0, all = 0;
    for (double y = box.yMin + 0.25; y < box.yMax; y += 0.5, ++all)
        painted += drawn.paints(cover.localToContent({x, y}));
    return all ? double(painted) / all : 0;
}

}  // namespace

class FeedCover : public testing::TestWithParam<std::string> {};

TEST_P(FeedCover, TurnedUpIsALidAndShutIsDrawnAsItWas) {
    gun_test::GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* cover = g.part("feedcover");
    if (!cover || !g.h().gunStatus.has("isFeedCoverOpen")) return;
    const auto* image = dynamic_cast<const engine::Image*>(cover);
    ASSERT_TRUE(image);
    const engine::TexturePtr shut = image->texture();
    const double slab = paintedDown(*cover);
    EXPECT_GT(slab, 0.7) << "shut, the cover does not close down over the tray";
    g.tap("magazinecatch");
    g.wait(600);
    ASSERT_TRUE(g.status("isFeedCoverOpen").isTrue());
    EXPECT_LT(paintedDown(*cover), 0.6) << "turned up, the cover stands as deep as its box";
    g.tap("magazinecatch");
    g.wait(600);
    ASSERT_FALSE(g.status("isFeedCoverOpen").isTrue());
    EXPECT_EQ(image->texture(), shut) << "shut again, the cover is not drawn as it was";
    EXPECT_DOUBLE_EQ(paintedDown(*cover), slab);
}

INSTANTIATE_TEST_SUITE_P(BeltFed, FeedCover, testing::ValuesIn(gun_test::familyGunIds("belt_fed")),
                         gun_test::gunName);

}  // namespace stand_in_lid_raise_test
