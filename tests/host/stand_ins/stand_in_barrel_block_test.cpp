// A block a barrel is locked into at the frame's front stands on the frame with the barrel in
// it, the slide home or drawn back: its drawing meets both.
#include <gtest/gtest.h>

#include <string>

#include "host/host.hpp"
#include "host/stand_ins/barrel_block.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_barrel_block_test {

namespace {

bool drawnPart(const engine::DisplayObject* o) {
    return o && o->isShown() && o->alpha > 0 && !host::isPlaceholderBox(o->width(), o->height());
}

}  // namespace

class BlockUnderTheBarrel : public testing::TestWithParam<std::string> {};

TEST_P(BlockUnderTheBarrel, StandsOnTheFrameWithTheBarrelInIt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const auto& entry : g.catalogue().gun(g.id()).defaultSizes) {
        const std::string& category = entry.first;
        const auto& size = entry.second;
        if (!size.stand_in || !size.stand_in->shape || !host::spansBetween(*size.stand_in->shape))
            continue;
        const engine::DisplayObject* block = g.part(category);
        const engine::DisplayObject* barrel = g.part("barrel");
        const engine::DisplayObject* frame = g.part("receiverlower");
        ASSERT_TRUE(drawnPart(block) && drawnPart(barrel) && drawnPart(frame)) << category;
        engine::Assets& assets = g.host().engine.assets;
        g.host().actions.mechanism.eachBoltPose([&] {
            const auto barrelAt = host::paintedBounds(*barrel, assets);
            const auto frameAt = host::paintedBounds(*frame, assets);
            ASSERT_TRUE(barrelAt && frameAt) << category;
            // Looked for across the block's box, from the barrel's top to the frame's foot:
            // wherever it is drawn between them.
            const engine::Bounds box = block->contentBounds();
            const engine::Bounds across{box.xMin, barrelAt->yMin, box.xMax, frameAt->yMax};
            const host::PaintedPart drawn(*block, false);
            EXPECT_TRUE(host::drawingsMeet(drawn, across, host::PaintedPart(*barrel, false),
                                           *barrelAt, 0.5))
                << category << " stands clear below the barrel";
            EXPECT_TRUE(
                host::drawingsMeet(drawn, across, host::PaintedPart(*frame, false), *frameAt, 0.5))
                << category << " stands clear above the frame";
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, BlockUnderTheBarrel,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_barrel_block_test
