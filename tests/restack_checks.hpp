// A family's guns side by side, each built, fired once and restacked twice: a restack that moves
// anything the build or the shot left (a case, a drawn part, a layer) shows as a changed object.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/dump.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace gun_test {

// Each gun of `guns` that is registered is built, takes a round from its magazine into the
// chamber by `chamber` (a pull of the handle, a bolt cycle), fires it and is restacked to the
// scene it was in, once and twice. Returns how many were built.
inline int expectEachFiresAndRestacksTwiceTheSame(const std::vector<std::string>& guns,
                                                  const std::function<void(GunInHand&)>& chamber) {
    int built = 0;
    for (const std::string& gun : guns) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        ++built;
        GunInHand g(gun);
        EXPECT_TRUE(g.loaded());
        if (!g.loaded()) continue;
        const int full = g.status("nowMagazineInsertNum").integer();
        EXPECT_GT(full, 0);
        chamber(g);
        EXPECT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), full - 1);
        g.tap("trigger");
        g.wait(300);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        g.h().module->globalLayerClean();
        const nlohmann::json once = app::dumpGun(g.h())["objects"];
        g.h().module->globalLayerClean();
        const nlohmann::json twice = app::dumpGun(g.h())["objects"];
        EXPECT_EQ(twice, once) << differingObjects(once, twice);
    }
    return built;
}

}  // namespace gun_test
