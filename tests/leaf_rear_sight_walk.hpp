// Walking a leaf rear sight through its steps by taps, as the hand sets the range.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/records.hpp"
#include "tests/gun_hand.hpp"

namespace sight_test {

// From step 1, each tap moves the leaf one `x_width` towards the muzzle, turns it `rotate_step`
// more and stands it at its step's `y_offset_array` entry; a tap on the last step takes it back
// to the first, where it was built.
inline void walkLeafRearSight(gun_test::GunInHand& g) {
    engine::DisplayObject* sight = g.part("rearsight");
    ASSERT_NE(sight, nullptr);
    auto* s = host::recordOf<host::RearSightSteps>(sight);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->position, 1);
    ASSERT_EQ(s->y_offset_array.size(), size_t(s->x_step));
    EXPECT_DOUBLE_EQ(sight->x, s->start_x);
    EXPECT_DOUBLE_EQ(sight->y, s->start_y);
    for (int step = 2; step <= s->x_step; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        g.tap("rearsight");
        ASSERT_EQ(s->position, step);
        EXPECT_NEAR(sight->x, s->start_x - (step - 1) * s->x_width, 1e-9);
        EXPECT_DOUBLE_EQ(sight->y, s->start_y + s->y_offset_array[size_t(step - 1)]);
        EXPECT_NEAR(sight->rotation, (step - 1) * s->rotate_step, 1e-9);
    }
    // The last step stands one step's width short of end_x.
    EXPECT_NEAR(sight->x, s->end_x + s->x_width, 1e-9);
    g.tap("rearsight");
    EXPECT_EQ(s->position, 1);
    EXPECT_DOUBLE_EQ(sight->x, s->start_x);
}

}  // namespace sight_test
