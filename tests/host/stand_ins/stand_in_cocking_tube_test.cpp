// What rides a cocking tube is drawn on it: on every gun, a part's spring the layout lays along
// the cocking tube is drawn inside the tube, not bare on top of it, and a charging handle whose
// box crosses the tube has its carrier on the tube, hanging no lower than the tube does, not as
// a plate over the hand guard under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/shapes.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_cocking_tube_test {

namespace {

// Anti-aliasing and a drawing's outline.
constexpr double kTouch = 2;

const engine::DisplayObject* cockingTube(host::Host& h) {
    for (const std::string& name : h.parts.names()) {
        const host::PartRecord* rec = host::findRecord(h.parts.get(name));
        if (rec && rec->category == std::optional<std::string>("cockingtube"))
            return h.parts.get(name);
    }
    return nullptr;
}

bool crossing(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

}  // namespace

class CockingTube : public testing::TestWithParam<std::string> {};

// At rest and with a built-in bipod let down, whose spring turns out of the tube's line with
// its legs: a spring that lies in the tube at rest is still the tube's, not bare beside it.
TEST_P(CockingTube, SpringAlongItIsDrawnInsideIt) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    auto& h = *s.host();
    const engine::DisplayObject* tube = cockingTube(h);
    if (!tube || !tube->isShown()) return;
    const engine::Bounds along = tube->contentBounds();
    std::vector<std::string> springs;
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* spring = h.parts.get(name);
        if (!name.ends_with("_spring") || !spring->isShown()) continue;
        const engine::Bounds box = spring->contentBounds();
        const double shared = std::min(box.xMax, along.xMax) - std::max(box.xMin, along.xMin);
        if (crossing(box, along) && shared >= box.width() / 2) springs.push_back(name);
    }
    const auto expectInside = [&](const std::string& pose) {
        for (const std::string& name : springs) {
            const engine::DisplayObject* spring = h.parts.get(name);
            const engine::Bounds box = spring->contentBounds();
            // Looked for a unit apart over its box and well round it, as posed.
            const host::PaintedPart painted(*spring, false);
            const engine::Bounds round = painted.paintsWithin();
            int inside = 0, outside = 0;
            for (double y = std::min(round.yMin, box.yMin) - 10;
                 y <= std::max(round.yMax, box.yMax) + 10; y += 1)
                for (double x = std::min(round.xMin, box.xMin) - 10;
                     x <= std::max(round.xMax, box.xMax) + 10; x += 1) {
                    if (!painted.paints({x, y})) continue;
                    const bool in = x >= along.xMin - kTouch && x <= along.xMax + kTouch &&
                                    y >= along.yMin - kTouch && y <= along.yMax + kTouch;
                    ++(in ? inside : outside);
                }
            EXPECT_GT(inside, 0) << name << " drawn nowhere in its tube " << pose;
            EXPECT_EQ(outside, 0) << name << " drawn outside its tube " << pose;
        }
    };
    expectInside("at rest");
    host::BipodAction& bipod = h.actions.builtInBipod;
    if (springs.empty() || !bipod.follow()) return;
    bipod.unfold();
    for (int frame = 0; frame < 120 && (bipod.legsAt < 1 || bipod.feetAt < 1); ++frame)
        s.advance(s.stage().clock().frameMs());
    expectInside("with the bipod let down");
}

TEST_P(CockingTube, HandleCrossingItRidesOnIt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const engine::DisplayObject* tube = cockingTube(h);
    const engine::DisplayObject* handle = h.parts.get("cockhandle");
    if (!tube || !handle || !tube->isShown() || !handle->isShown()) return;
    const engine::Bounds along = tube->contentBounds(), box = handle->contentBounds();
    if (!crossing(box, along)) return;
    const auto drawn = host::paintedBounds(*handle, h.engine.assets);
    ASSERT_TRUE(drawn) << "the handle draws nothing";
    EXPECT_LE(drawn->yMax, along.yMax + kTouch) << "the handle hangs below its tube";
    // Its carrier lies on the tube's middle, somewhere along the stretch both share.
    const host::PaintedPart painted(*handle, false);
    const double middle = (along.yMin + along.yMax) / 2;
    bool onTube = false;
    for (double x = std::max(box.xMin, along.xMin); x <= std::min(box.xMax, along.xMax) && !onTube;
         x += 0.5)
        onTube = painted.paints({x, middle});
    EXPECT_TRUE(onTube) << "the handle stands clear of its tube's middle";
}

INSTANTIATE_TEST_SUITE_P(Registered, CockingTube, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace stand_in_cocking_tube_test
