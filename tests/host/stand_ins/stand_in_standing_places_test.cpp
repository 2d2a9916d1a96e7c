// Where the parts stand, worked out once a group while nothing moves, is where the engine puts
// them to the last bit: the joins name a drawing by the bits of where it stands, and a join
// worked out for one place is kept for the next build of the same parts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/standing_places.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_standing_places_test {

namespace {

bool sameBits(const engine::Transform& a, const engine::Transform& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Groups placing their children by their measure, turned and scaled, three deep: a place
// composed in another order than the engine's differs in its last bits.
struct AnchoredTree {
    AnchoredTree() {
        outer->anchorChildren = true;
        outer->x = 640.25;
        outer->y = 360.5;
        outer->rotation = 3.7;
        middle->anchorChildren = true;
        middle->anchorX = 0.3;
        middle->x = -41.3;
        middle->xScale = 0.87;
        middle->rotation = -11.1;
        inner->pivot = engine::Point{12.7, -3.3};
        inner->x = 17.9;
        inner->y = 5.1;
        inner->rotation = 27.3;
        inner->yScale = 1.13;
        for (const auto& [part, x, y, turn] :
             {std::tuple{near, 33.3, -7.7, 0.0}, std::tuple{far, -19.1, 4.4, 41.0}}) {
            part->x = x;
            part->y = y;
            part->rotation = turn;
        }
        outer->insert(middle);
        outer->insert(std::make_shared<engine::Rect>(200, 40));
        middle->insert(inner);
        middle->insert(far);
        inner->insert(near);
    }
    std::shared_ptr<engine::Group> outer = std::make_shared<engine::Group>();
    std::shared_ptr<engine::Group> middle = std::make_shared<engine::Group>();
    std::shared_ptr<engine::Group> inner = std::make_shared<engine::Group>();
    std::shared_ptr<engine::Rect> near = std::make_shared<engine::Rect>(23.3, 9.1);
    std::shared_ptr<engine::Rect> far = std::make_shared<engine::Rect>(51.7, 13.9);
};

}  // namespace

TEST(StandingPlaces, EveryObjectStandsWhereTheEnginePutsItToTheLastBit) {
    AnchoredTree tree;
    host::StandingPlaces places;
    // Asked twice over, deepest first and then from the top: the groups' places kept from the
    // first asking serve the second.
    for (int pass = 0; pass < 2; ++pass)
        for (const engine::DisplayObject* o : std::vector<const engine::DisplayObject*>{
                 tree.near.get(), tree.far.get(), tree.inner.get(), tree.middle.get()})
            EXPECT_TRUE(sameBits(places.contentTransform(*o), o->contentTransform()))
                << "pass " << pass;
}

TEST(StandingPlaces, EveryPartOfABuiltGunStandsWhereTheEnginePutsIt) {
    gun_test::BuiltGun gun("ak47");
    ASSERT_TRUE(gun.loaded());
    host::StandingPlaces places;
    for (const std::string& name : gun.host().parts.names()) {
        if (const engine::DisplayObject* o = gun.part(name)) {
            EXPECT_TRUE(sameBits(places.contentTransform(*o), o->contentTransform())) << name;
        }
    }
}

}  // namespace stand_in_standing_places_test
