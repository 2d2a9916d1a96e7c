// A bullpup's bolt runs inside its stock: at rest nothing of it stands out of the gun, on every
// such gun, as nothing of a real one shows behind the receiver.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "host/host.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_inside_stock_test {

class InsideTheStock : public testing::TestWithParam<std::string> {};

// Where the bolt paints at rest, a part drawn over it stands: nothing of the bolt stands out in
// the open, whatever opening is cut in such a part to show it (a cover's, where the finger
// works it).
TEST_P(InsideTheStock, BoltShowsNothingOfItselfAtRest) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    host::Host& h = *s.host();
    const engine::DisplayObject* bolt = h.parts.get("bolt");
    if (!bolt || !host::drawn_parts::drawnAtRest(*bolt)) GTEST_SKIP() << "no bolt drawn";
    gun_test::putOnScreen(s);
    std::vector<engine::Bounds> over;
    for (const std::string& name : h.parts.names())
        if (const engine::DisplayObject* o = h.parts.get(name);
            o && o != bolt && o->asImage() && o->isShown() && o->alpha > 0 &&
            name.find("shadow") == name.npos && name.find("touch") == name.npos &&
            host::drawn_parts::drawnBefore(*h.gunGlobal, *bolt, *o))
            over.push_back(o->contentBounds());
    const host::PaintedPart own(*bolt, false);
    const engine::Bounds box = own.paintsWithin();
    int seen = 0;
    for (double y = box.yMin; y <= box.yMax; y += 1)
        for (double x = box.xMin; x <= box.xMax; x += 1)
            if (own.paints({x, y}) &&
                std::none_of(over.begin(), over.end(), [&](const engine::Bounds& b) {
                    return x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax;
                }))
                ++seen;
    EXPECT_EQ(seen, 0) << "points of the bolt out of the gun";
}

INSTANTIATE_TEST_SUITE_P(Bullpups, InsideTheStock,
                         testing::ValuesIn(gun_test::familyGunIds("bullpup")), gun_test::gunName);

}  // namespace stand_in_inside_stock_test
