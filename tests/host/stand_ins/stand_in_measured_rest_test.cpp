// The gun at rest is drawn as its rest pose draws it, whatever it was put through before: the
// placement's measure stands a bolt-action rifle with its bolt drawn back, its stock pieces run
// out and its bipod unfolded, and gives it back at rest with every drawn part (the openings cut
// in its stand-ins above all) as a build that was never measured draws it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "engine/shapes.hpp"
#include "host/host.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_measured_rest_test {

namespace {

// Every drawn image of the gun with the drawing it shows (a stand-in cut open shows a copy of its
// own): the same keys, the same picture.
using Drawings = std::vector<std::pair<std::string, uint64_t>>;

void collect(const engine::Group& group, Drawings& out) {
    for (const auto& child : group.children()) {
        if (const auto* image = dynamic_cast<const engine::Image*>(child.get());
            image && image->texture())
            out.emplace_back(image->name, image->texture()->serial());
        if (const auto* g = dynamic_cast<const engine::Group*>(child.get())) collect(*g, out);
    }
}

Drawings drawingsOf(host::Host& h) {
    Drawings out;
    collect(*h.gunGlobal, out);
    if (h.gunShadow) collect(*h.gunShadow, out);
    return out;
}

}  // namespace

class MeasuredRifle : public testing::TestWithParam<std::string> {};

TEST_P(MeasuredRifle, DrawnAtRestAsNeverMeasured) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    host::Host& h = *s.host();
    const Drawings built = drawingsOf(h);
    app::gunRoom(h);
    EXPECT_EQ(drawingsOf(h), built);
}

INSTANTIATE_TEST_SUITE_P(BoltActionRifles, MeasuredRifle,
                         testing::ValuesIn(gun_test::familyGunIds("bolt_action")),
                         gun_test::gunName);

}  // namespace stand_in_measured_rest_test
