// Checking where the rounds of a magazine column are laid: a gun's shown-round limit, the
// expected place of chosen rounds, and the step from each round to the next.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/item_record.hpp"
#include "tests/gun_fixture.hpp"

namespace column_test {

// The places of the rounds the gun lays out (gun status `maxMagazineNum`), as offsets from the
// screen centre.
inline std::vector<host::AmmoPlace> placesFromCentre(gun_test::BuiltGun& g) {
    std::vector<host::AmmoPlace> out;
    const int n = int(g.host().gunStatus.get("maxMagazineNum").integer());
    for (int i = 0; i < n && size_t(i) < g.host().magazineAmmoPlace.size(); ++i) {
        host::AmmoPlace p = g.host().magazineAmmoPlace[size_t(i)];
        out.push_back({p.x - g.cx(), p.y - g.cy(), p.rotation});
    }
    return out;
}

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

// Each expected round stands where the column put it (to `tolerance`: a worked table rounded to
// a few places).
template <typename Laid>
void expectPlaces(const std::vector<Laid>& laid, const std::vector<Place>& expected,
                  double tolerance = 1e-9) {
    for (const auto& p : expected) {
        SCOPED_TRACE(p.n);
        ASSERT_LE(size_t(p.n), laid.size());
        const auto& got = laid[size_t(p.n - 1)];
        EXPECT_NEAR(got.x, p.dx, tolerance);
        EXPECT_NEAR(got.y, p.dy, tolerance);
        EXPECT_NEAR(got.rotation, p.rotation, tolerance);
    }
}

// The steps into rounds `from` to `to` (from 1) alike: each round lies (x, y) from the one before
// and turned by `rotation` more.
struct Stretch {
    int from, to;
    double x, y, rotation;
};

// Each step of each stretch is the one the column gives.
template <typename Laid>
void expectSteps(const std::vector<Laid>& laid, const std::vector<Stretch>& stretches) {
    for (const Stretch& s : stretches) {
        for (int i = s.from; i <= s.to; ++i) {
            SCOPED_TRACE("step into round " + std::to_string(i));
            ASSERT_GE(i, 2);
            ASSERT_LE(size_t(i), laid.size());
            const auto &a = laid[size_t(i - 2)], &b = laid[size_t(i - 1)];
            EXPECT_NEAR(b.x - a.x, s.x, 1e-9);
            EXPECT_NEAR(b.y - a.y, s.y, 1e-9);
            EXPECT_NEAR(b.rotation - a.rotation, s.rotation, 1e-9);
        }
    }
}

// The places as offsets from round 1's, its turn taken off too.
template <typename Laid>
std::vector<Laid> fromFirst(std::vector<Laid> laid) {
    if (laid.empty()) return laid;
    const Laid first = laid.front();
    for (Laid& p : laid) {
        p.x -= first.x;
        p.y -= first.y;
        p.rotation -= first.rotation;
    }
    return laid;
}

// A shorter magazine is the same column cut short: its `capacity` rounds lie where the longer
// column's first ones do.
template <typename Laid>
void expectCutShort(const std::vector<Laid>& shorter, const std::vector<Laid>& longer,
                    size_t capacity) {
    SCOPED_TRACE("cut short to " + std::to_string(capacity));
    ASSERT_EQ(shorter.size(), capacity);
    ASSERT_LE(capacity, longer.size());
    for (size_t i = 0; i < capacity; ++i) {
        EXPECT_DOUBLE_EQ(shorter[i].x, longer[i].x);
        EXPECT_DOUBLE_EQ(shorter[i].y, longer[i].y);
    }
}

}  // namespace column_test
