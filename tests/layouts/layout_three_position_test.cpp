// The bolt-action rifles with a three-position safety, side by side: the round places of a
// five-round magazine, and every one of them built, fired after a bolt cycle and restacked twice
// to the same scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/restack_checks.hpp"

namespace layout_three_position_test {

namespace {

using gun_test::BuiltGun;

const std::vector<std::string> kGuns = {"dsr1", "hm1500", "hm1500tc"};

// Five rounds: the stagger of 1.8 falls by a fifth a round down to 1, so the top rounds lie
// further apart; nothing bends, x stays, every round turned alike. Built, the even rounds lie
// behind the odd ones and the magazine over them all.
TEST(ThreePositionRifles, FiveRoundsLieAtTheirPlaces) {
    struct Case {
        const char* gun;
        const char* magazine;  // a five-round part
        std::vector<double> dy;
        double degree;
    };
    const Case cases[] = {
        {"dsr1", "magazine01", {0, 16.2, 29.16, 39.528, 48.528}, 2},
        {"hm1500", "magazine01", {0, 9.36, 16.848, 22.8384, 28.0384}, 0},
        {"hm1500tc", "magazine01", {0, 12.96, 23.328, 31.6224, 38.8224}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit("magazine", std::optional<std::string>{c.magazine});
        auto& h = g.host();
        ASSERT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 5);
        ASSERT_GE(h.magazineAmmoPlace.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(h.magazineAmmoPlace[i].y - h.magazineAmmoPlace[0].y, c.dy[i], 1e-9);
            EXPECT_EQ(h.magazineAmmoPlace[i].x, h.magazineAmmoPlace[0].x);
            EXPECT_EQ(h.magazineAmmoPlace[i].rotation, c.degree);
        }
        auto rounds = h.parts.list("magazine_ammo");
        ASSERT_EQ(rounds.size(), 5u);
        auto& group = *h.magazineGroup;
        std::vector<int> order;
        for (int n : {2, 4, 1, 3, 5}) order.push_back(group.indexOf(rounds[size_t(n - 1)].get()));
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        EXPECT_EQ(group.indexOf(g.part("magazine")), int(group.numChildren()) - 1);
    }
}

// Each builds on fire, takes a round into the chamber with a full bolt cycle, fires it, and
// restacks to the scene it was in, once and twice.
TEST(ThreePositionRifles, EveryGunBuildsFiresAndRestacksTwiceTheSame) {
    const auto cycleBolt = [](gun_test::GunInHand& g) {
        g.drag("cocker", 300);
        g.drag("cocker", -300);
        g.wait(300);
    };
    EXPECT_GE(gun_test::expectEachFiresAndRestacksTwiceTheSame(kGuns, cycleBolt), 2);
}

}  // namespace

}  // namespace layout_three_position_test
