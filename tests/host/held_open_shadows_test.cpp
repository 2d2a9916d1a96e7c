// A gun started held open draws its first picture before any frame has tied the shadows to their
// parts: whatever the start moved with the bolt (a charging handle riding it) must have taken its
// shadow along, or a flat silhouette of the part hangs in the air where it rested. Every shadow
// lies off its part as it does when the gun is built closed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "app/gun_session.hpp"
#include "host/host.hpp"
#include "tests/gun_fixture.hpp"

namespace held_open_shadows_test {

namespace {

constexpr std::string_view kShadow = "_shadow";

// Each shown shadow's offset from its part, in the gun's own coordinates, by the shadow's name.
std::map<std::string, engine::Point> shadowOffsets(host::Host& h) {
    std::map<std::string, engine::Point> out;
    for (const std::string& name : h.parts.names()) {
        if (!name.ends_with(kShadow)) continue;
        const engine::DisplayObject* shadow = h.parts.get(name);
        const engine::DisplayObject* part =
            h.parts.get(name.substr(0, name.size() - kShadow.size()));
        if (!shadow || !part || !shadow->isShown() || !part->isShown()) continue;
        const engine::Point s = gun_test::inLayer(*shadow, h.gunGlobal.get());
        const engine::Point p = gun_test::inLayer(*part, h.gunGlobal.get());
        out[name] = {s.x - p.x, s.y - p.y};
    }
    return out;
}

}  // namespace

class HeldOpenShadows : public testing::TestWithParam<std::string> {};

TEST_P(HeldOpenShadows, EveryShadowLiesOffItsPartAsWhenBuiltClosed) {
    app::GunSession closed;
    ASSERT_TRUE(closed.load(GetParam()));
    const auto atRest = shadowOffsets(*closed.host());
    app::GunSession held;
    ASSERT_TRUE(held.load(GetParam(), {{"isBoltstopEnabled", host::Value(true)}}));
    for (const auto& [name, offset] : shadowOffsets(*held.host())) {
        const auto rest = atRest.find(name);
        if (rest == atRest.end()) continue;
        EXPECT_NEAR(offset.x, rest->second.x, 0.5) << name << " is left behind its part";
        EXPECT_NEAR(offset.y, rest->second.y, 0.5) << name << " is left behind its part";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, HeldOpenShadows,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace held_open_shadows_test
