// The path a rifle's box magazine leaves the gun by, as the folding-bipod rifles give it.
#pragma once

#include <gtest/gtest.h>

#include "host/host.hpp"

namespace gun_test {

// The magazine group's path starts where the magazine stands, drops it 600 straight down and
// slows 30 below its start; null (and a failure) when the group carries no path.
inline const host::MagazinePath* expectDropPath(host::Host& h, const engine::DisplayObject& mag) {
    const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
    EXPECT_NE(path, nullptr);
    if (!path) return nullptr;
    EXPECT_DOUBLE_EQ(path->start_x, mag.x);
    EXPECT_DOUBLE_EQ(path->start_y, mag.y);
    EXPECT_DOUBLE_EQ(path->end_y - path->start_y, 600);
    EXPECT_DOUBLE_EQ(path->slow_y - path->start_y, 30);
    return path;
}

}  // namespace gun_test
