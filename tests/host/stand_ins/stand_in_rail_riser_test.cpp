// A side rail stands on its part: on every gun, the line of each side rail a drawn part carries
// lies within that part's drawing or the riser drawn beneath it, so an accessory fitted there
// stands on the gun beside the part, not in the air above or below it.
#include <gtest/gtest.h>

#include <string>

#include "engine/shapes.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_rail_riser_test {

namespace {

// The edge where an accessory's mount meets the rail, and anti-aliasing.
constexpr double kTouch = 2;

}  // namespace

class SideRailOnItsPart : public testing::TestWithParam<std::string> {};

TEST_P(SideRailOnItsPart, LineLiesOnThePartOrItsRiser) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const auto& name : h.parts.names()) {
        const auto* image = dynamic_cast<const engine::Image*>(h.parts.get(name));
        const host::PartRecord* rec = image ? host::findRecord(image) : nullptr;
        if (!rec || !rec->rails || !image->isShown() || !image->parent()) continue;
        engine::Bounds drawn = image->contentBounds();
        if (image->riser()) drawn.add(image->contentTransform().apply(image->riser()->box));
        for (const auto& text : *rec->rails) {
            const auto rail = host::parseRail(text, image->x, image->y);
            if (!rail || rail->side != "left") continue;
            const double line =
                image->parent()->contentTransform().apply(engine::Point{rail->xStart, rail->y}).y;
            EXPECT_GE(line, drawn.yMin - kTouch) << name << " " << text;
            EXPECT_LE(line, drawn.yMax + kTouch) << name << " " << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, SideRailOnItsPart,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_rail_riser_test
