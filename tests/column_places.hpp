// Checking where the rounds of a magazine column are laid: a gun's shown-round limit and the
// expected place of chosen rounds.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "host/item_record.hpp"

namespace column_test {

inline host::GunDetails limitedTo(std::optional<int> n) {
    host::GunDetails d;
    d.max_ammo_num = n;
    return d;
}

// Round `n` (from 1) at an offset from the centre and turned by `rotation`.
struct Place {
    int n;
    double dx, dy, rotation;
};

// Each expected round stands where the column put it.
template <typename Laid>
void expectPlaces(const std::vector<Laid>& laid, const std::vector<Place>& expected) {
    for (const auto& p : expected) {
        SCOPED_TRACE(p.n);
        ASSERT_LE(size_t(p.n), laid.size());
        const auto& got = laid[size_t(p.n - 1)];
        EXPECT_NEAR(got.x, p.dx, 1e-9);
        EXPECT_NEAR(got.y, p.dy, 1e-9);
        EXPECT_NEAR(got.rotation, p.rotation, 1e-9);
    }
}

}  // namespace column_test
