// Every revolver's rounds as the open cylinder shows them: each lies in its chamber, along the
// drawn cylinder, its rim at the cylinder's rear face, none standing out of the cylinder's back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_revolver_chambers_test {

namespace {

std::vector<std::string> revolvers() {
    return gun_test::familyGunIds("revolver");
}

// How near the rims stand to the rear face: the drawings' edges are whole pixels.
constexpr double kSlack = 1.5;

}  // namespace

class EveryRevolver : public testing::TestWithParam<std::string> {};

TEST_P(EveryRevolver, RoundsLieInTheirChambersWithTheCylinderOpen) {
    gun_test::GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.h();
    for (auto& chamber : h.cylinderStatus) chamber.ammo_status = host::ChamberRecord::Loaded;
    h.cylinderStatus.front().ammo_status = host::ChamberRecord::Spent;
    // The latch turns down or slides along, as each gun's does.
    for (engine::Point way : {engine::Point{0, 40}, engine::Point{-40, 0}, engine::Point{40, 0}})
        if (g.status("cylinder").text() != "open") {
            g.drag("magazinecatch", way.x, way.y);
            g.wait(1500);
        }
    ASSERT_EQ(g.status("cylinder").text(), "open");
    const engine::Bounds cylinder = g.part("cylinder")->contentBounds();
    int shown = 0;
    for (const auto& round : h.parts.list("magazine_ammo")) {
        if (!round->isShown()) continue;
        ++shown;
        const engine::Bounds b = round->contentBounds();
        EXPECT_NEAR(b.xMax, cylinder.xMax, kSlack) << "its rim stands off the rear face";
        EXPECT_GE(b.xMin, cylinder.xMin - kSlack) << "out of the cylinder's front";
    }
    EXPECT_EQ(shown, int(h.cylinderStatus.size())) << "a round or case for every chamber";
}

INSTANTIATE_TEST_SUITE_P(Revolvers, EveryRevolver, testing::ValuesIn(revolvers()),
                         gun_test::gunName);

}  // namespace layout_revolver_chambers_test
