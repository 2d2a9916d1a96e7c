// A side rail stands on its part: on every gun, the line of each side rail a drawn part carries
// lies within that part's drawing or the riser drawn beneath it, so an accessory fitted there
// stands on the gun beside the part, not in the air above or below it. A top or bottom rail
// whose line the layout lays inside a body it is not on (a slide) is read where the drawn gun
// carries it, on its part or its riser and clear of that body, in every pose of the slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_rail_riser_test {

namespace {

// The edge where an accessory's mount meets the rail, and anti-aliasing.
constexpr double kTouch = 2;

// Where a part is drawn, its riser with it.
engine::Bounds drawnWithRiser(const engine::Image& image) {
    engine::Bounds drawn = image.contentBounds();
    if (image.riser()) drawn.add(image.contentTransform().apply(image.riser()->box));
    return drawn;
}

// Each top and bottom rail the placement reads, one line a fault: off its part's drawing and
// riser, or inside a body it is not on.
std::vector<std::string> lineFaults(host::Host& h) {
    std::vector<std::string> faults;
    for (const host::Rail& rail : h.actions.accessory.rails("")) {
        const auto* image = dynamic_cast<const engine::Image*>(h.parts.get(rail.part));
        if (rail.side == "left" || !rail.laidInside || !image || !image->parent()) continue;
        const engine::Transform toContent = image->parent()->contentTransform();
        const engine::Point a = toContent.apply(engine::Point{rail.xStart, rail.y});
        const engine::Point b = toContent.apply(engine::Point{rail.xEnd, rail.y});
        const std::string what = rail.side + " rail of " + rail.part + " ";
        const engine::Bounds drawn = drawnWithRiser(*image);
        if (a.y < drawn.yMin - kTouch || a.y > drawn.yMax + kTouch)
            faults.push_back(what + "off its part's drawing");
        for (const std::string& name : h.actions.accessory.bodies()) {
            const auto* body = h.parts.get(name);
            if (!body || body == image || !body->isVisible) continue;
            const engine::Bounds box = body->contentBounds();
            const bool along = box.xMin < std::max(a.x, b.x) && std::min(a.x, b.x) < box.xMax;
            if (along && a.y > box.yMin + kTouch && a.y < box.yMax - kTouch)
                faults.push_back(what + "inside the " + name);
        }
    }
    return faults;
}

}  // namespace

class SideRailOnItsPart : public testing::TestWithParam<std::string> {};

TEST_P(SideRailOnItsPart, LineLiesOnThePartOrItsRiser) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const auto& name : h.parts.names()) {
        const auto* image = dynamic_cast<const engine::Image*>(h.parts.get(name));
        const host::PartRecord* rec = image ? host::findRecord(image) : nullptr;
        if (!rec || !rec->rails || !image->isShown() || !image->parent()) continue;
        engine::Bounds drawn = image->contentBounds();
        if (image->riser()) drawn.add(image->contentTransform().apply(image->riser()->box));
        for (const auto& text : *rec->rails) {
            const auto rail = host::parseRail(text, image->x, image->y);
            if (!rail || rail->side != "left") continue;
            const double line =
                image->parent()->contentTransform().apply(engine::Point{rail->xStart, rail->y}).y;
            EXPECT_GE(line, drawn.yMin - kTouch) << name << " " << text;
            EXPECT_LE(line, drawn.yMax + kTouch) << name << " " << text;
        }
    }
}

class RailDrawnOut : public testing::TestWithParam<std::string> {};

// With the slide home and held open: the slide drawn back still hides the layout's line, and the
// slots fitted on the rail must find it where they were placed.
TEST_P(RailDrawnOut, LineLiesOnItsPartClearOfTheBodiesHomeAndHeldOpen) {
    gun_test::BuiltGun home(GetParam());
    ASSERT_TRUE(home.loaded());
    for (const auto& f : lineFaults(home.host())) ADD_FAILURE() << "home: " << f;
    app::GunSession held;
    ASSERT_TRUE(held.load(GetParam(), {{"isBoltstopEnabled", host::Value(true)}}));
    for (const auto& f : lineFaults(*held.host())) ADD_FAILURE() << "held open: " << f;
    const auto atHome = home.host().actions.accessory.rails("");
    const auto atHeld = held.host()->actions.accessory.rails("");
    ASSERT_EQ(atHome.size(), atHeld.size());
    for (size_t i = 0; i < atHome.size(); ++i) {
        if (!atHome[i].laidInside && !atHeld[i].laidInside) continue;
        EXPECT_EQ(atHome[i].y, atHeld[i].y) << atHome[i].side << " rail of " << atHome[i].part;
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, RailDrawnOut, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

INSTANTIATE_TEST_SUITE_P(Registered, SideRailOnItsPart,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_rail_riser_test
