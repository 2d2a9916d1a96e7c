// Bodies that carry display objects: falling, filtering, transformed parents, sleep, lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/group.hpp"
#include "engine/physics.hpp"
#include "engine/physics_pose.hpp"
#include "engine/shapes.hpp"

using namespace engine;

namespace engine_physics_test {

// The world is stepped at a fixed 1000 / 60 ms, about 16.67, so 240 steps make four seconds and 30
// steps half a second.
constexpr double kFrameMs = 1000.0 / 60;
// Box2D keeps a skin of about a centimetre around polygons and edges.
constexpr double kSkin = 1.0;

// GoogleTest builds a fresh fixture for each test, so root and physics start empty. A test hangs
// objects in the tree with box(), gives them bodies through physics, and steps the world; each
// step writes the pose of a moving body back into its object's x, y and rotation.
class EnginePhysics : public ::testing::Test {
  protected:
    // Here x and y are in the coordinates of the group the rectangle goes into. It gets no body,
    // so that each test can choose the body's parameters.
    std::shared_ptr<Rect> box(double w, double h, double x, double y, Group* parent = nullptr) {
        auto r = std::make_shared<Rect>(w, h);
        r->x = x;
        r->y = y;
        (parent ? *parent : *root).insert(r);
        return r;
    }
    // The time is rounded up to whole frames: run(500) makes 30 steps, or 31 when the summed frame
    // times fall a hair short of 500.
    void run(double ms) {
        for (double t = 0; t < ms; t += kFrameMs) physics.step(kFrameMs);
    }

    GroupPtr root = std::make_shared<Group>();
    Physics physics;
};

// The whole chain of parents counts, not just the object's own rotation: in the nested case below,
// turns of 30, -75 and 10 degrees give -35.
double contentAngle(const DisplayObject& obj) {
    return obj.contentTransform().rotationDegrees();
}

// Difference of two angles, folded into -180..180.
double angleGap(double a, double b) {
    // The remainder is taken to the nearest multiple of 360, so 350 against -10 gives 0 and 190
    // against 0 gives -170. A plain difference would fail for equal angles a full turn apart.
    return std::remainder(a - b, 360.0);
}

// Each axis is held to eps by itself, so the distance between the points may be slightly more than
// eps.
void expectNear(Point a, Point b, double eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(EnginePhysics, ThrownBodyRisesFallsAndComesToRestOnTheFloor) {
    auto r = box(20, 20, 100, 200);
    Body* body = physics.addBody(r, {.friction = 0.5});
    physics.addFloor(300, 0, 1280);
    // Content y grows downwards, so a negative speed throws the body up.
    body->setLinearVelocity(0, -200);

    double highest = r->y;
    // The flag stays set once raised: a single frame of false rest during the flight is enough to
    // fail the test.
    bool restedInTheAir = false;
    for (int frame = 0; frame < 240; ++frame) {
        physics.step(kFrameMs);
        highest = std::min(highest, r->y);
        // The top of the rise is slow, but nothing holds the body there.
        if (r->y < 250 && body->isAtRest()) restedInTheAir = true;
    }
    // From its start at 200 the body has to climb more than 50 units.
    EXPECT_LT(highest, 150);
    EXPECT_FALSE(restedInTheAir);
    // The centre of a 20-unit box lying on a floor at 300 is half its height above it: 300 - 10 =
    // 290.
    EXPECT_NEAR(r->y, 290, kSkin);
    EXPECT_NEAR(r->x, 100, 1e-3);
    EXPECT_TRUE(body->isAtRest());
}

// In Box2D two shapes collide when the mask of each contains the category of the other. Category 1
// with mask 2 gives 1 & 2 = 0 between the boxes, while the floor, with category 2 and mask 1,
// matches both ways.
TEST_F(EnginePhysics, CasesOfOneCategoryPassThroughEachOtherButLandOnTheFloor) {
    struct Case {
        const char* name;
        uint16_t category, mask;
        bool collideWithEachOther;
    } cases[] = {
        {"cases", 1, 2, false},
        {"unfiltered", 0x0001, 0xFFFF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world for each case keeps the first pair of bodies from meeting the second.
        Physics world;
        // Both boxes start at the very same place, so a pair that collides is forced apart at
        // once.
        auto a = box(20, 20, 100, 100), b = box(20, 20, 100, 100);
        BodyParams p{.categoryBits = c.category, .maskBits = c.mask};
        world.addBody(a, p);
        world.addBody(b, p);
        world.addFloor(300, 0, 1280, 2, 1);
        for (double t = 0; t < 3000; t += kFrameMs) world.step(kFrameMs);

        if (c.collideWithEachOther) {
            // Overlapping at the start, they push apart or stack.
            double gap = std::hypot(a->x - b->x, a->y - b->y);
            // Half a side is enough to tell the pairs apart: boxes that pass through each other
            // end at a distance of about 0, stacked ones at about 20.
            EXPECT_GT(gap, 10);
        } else {
            // Undisturbed by each other, both boxes fall straight down and end in the same spot.
            for (auto& r : {a, b}) {
                EXPECT_NEAR(r->x, 100, 1e-3);
                EXPECT_NEAR(r->y, 290, kSkin);
            }
        }
    }
}

TEST_F(EnginePhysics, BodyInTransformedGroupsFollowsTheObjectThereAndBack) {
    // Each case builds a parent chain under root and returns the object given a body.
    struct Case {
        const char* name;
        std::function<ObjectPtr(Group& root)> build;
        double area;  // content units², as drawn
    } cases[] = {
        {"moved, turned and scaled, nested",
         [](Group& top) -> ObjectPtr {
             auto outer = std::make_shared<Group>();
             outer->x = 400;
             outer->y = 200;
             outer->rotation = 30;
             outer->xScale = outer->yScale = 1.5;
             auto inner = std::make_shared<Group>();
             inner->x = 50;
             inner->y = 20;
             // The object's own angle is written in the inner group's terms, so what the body
             // turned to must have both parents' turns taken off again.
             inner->rotation = -75;
             top.insert(outer);
             outer->insert(inner);
             auto r = std::make_shared<Rect>(20, 10);
             r->x = 12;
             r->y = -7;
             r->rotation = 10;
             inner->insert(r);
             return r;
         },
         20 * 10 * 1.5 * 1.5},
        {"mirrored",
         [](Group& top) -> ObjectPtr {
             auto g = std::make_shared<Group>();
             g->x = 600;
             g->y = 300;
             // Under a mirrored parent a clockwise turn in the content area is an anticlockwise
             // one for the object, so the way back has to reverse the turn. The area stays 30 * 8
             // = 240.
             g->xScale = -1;
             g->rotation = 20;
             top.insert(g);
             auto r = std::make_shared<Rect>(30, 8);
             r->x = 40;
             r->rotation = 25;
             g->insert(r);
             return r;
         },
         30 * 8},
        {"a group anchoring its children, itself in a turned group",
         [](Group& top) -> ObjectPtr {
             auto layer = std::make_shared<Group>();
             layer->x = 300;
             layer->rotation = 45;
             top.insert(layer);
             auto g = std::make_shared<Group>();
             // The body belongs to the group here, not to the rectangle in it. Its place is the
             // group's (120, 80) seen through the layer turned by 45 degrees, about (328.3, 141.4)
             // in content.
             g->anchorChildren = true;
             g->x = 120;
             g->y = 80;
             g->xScale = g->yScale = 0.8;
             auto r = std::make_shared<Rect>(40, 10);
             r->x = 500;  // far from the group's origin: only the anchor point counts
             r->y = 500;
             g->insert(r);
             layer->insert(g);
             return g;
         },
         40 * 10 * 0.8 * 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics world;
        auto top = std::make_shared<Group>();
        ObjectPtr obj = c.build(*top);
        // The object's x and y are coordinates in its parent, so the parent's transform turns them
        // into content. The values are taken before addBody, to show that giving the object a body
        // does not shift it.
        Point anchorAtStart = parentContentTransform(*obj).apply(Point{obj->x, obj->y});
        double angleAtStart = contentAngle(*obj);

        // The mass reveals the size of the shape: with the parents' scale of 1.5 the first case
        // must weigh as 450 square units, not as the unscaled 200.
        Body* body = world.addBody(obj, {.density = 2});
        expectNear(body->position(), anchorAtStart, 1e-3);
        EXPECT_NEAR(angleGap(body->angle(), angleAtStart), 0, 1e-3);
        // The box covers the object as drawn.
        EXPECT_NEAR(body->mass(), 2 * c.area / (kUnitsPerMetre * kUnitsPerMetre), 1e-4);

        body->setLinearVelocity(80, -40);
        body->setAngularVelocity(200);
        // Comparing after each step also catches an error that would cancel out by the last frame.
        for (int frame = 0; frame < 30; ++frame) {
            world.step(kFrameMs);
            Point anchor = parentContentTransform(*obj).apply(Point{obj->x, obj->y});
            expectNear(anchor, body->position(), 1e-3);
            EXPECT_NEAR(angleGap(contentAngle(*obj), body->angle()), 0, 1e-3);
        }
        // Without this, a body that never moved would pass the comparisons above.
        EXPECT_GT(
            std::hypot(body->position().x - anchorAtStart.x, body->position().y - anchorAtStart.y),
            10);
    }
}

TEST_F(EnginePhysics, SleepingInactiveBodyWaitsAndStartsFromWhereTheObjectWasMoved) {
    auto r = box(20, 20, 100, 100);
    Body* body = physics.addBody(r, {.awake = false, .active = false});
    EXPECT_FALSE(body->isActive());
    EXPECT_FALSE(body->isAwake());
    EXPECT_TRUE(body->isAtRest());
    run(1000);
    // Exact equality is meant: a step must not write to the object at all while its body is
    // inactive.
    EXPECT_DOUBLE_EQ(r->y, 100);

    // Moved into a shifted, turned group while out of the world; steps must not pull it back.
    auto port = std::make_shared<Group>();
    port->x = 500;
    port->y = 50;
    port->rotation = 90;
    root->insert(port);
    port->insert(r);
    r->x = 10;
    r->y = 0;
    run(500);
    EXPECT_DOUBLE_EQ(r->x, 10);
    EXPECT_DOUBLE_EQ(r->y, 0);

    // Activation takes the pose from the object. The group's x axis points down, so (10, 0) in it
    // lies at (500, 50 + 10) in content, at an angle of 90 degrees.
    body->setActive(true);
    EXPECT_TRUE(body->isActive());
    expectNear(body->position(), {500, 60}, 1e-3);
    EXPECT_NEAR(angleGap(body->angle(), 90), 0, 1e-3);
    run(500);
    expectNear(body->position(), {500, 60}, 1e-3);  // still asleep

    body->setAwake(true);
    run(500);
    // Gravity acts from the moment of waking. In the turned group the fall shows up in r->x, which
    // is why the object is compared in content coordinates.
    EXPECT_GT(body->position().y, 80);
    expectNear(r->localToContent({0, 0}), body->position(), 1e-3);

    // Taken out and put back, it starts again still, not with the speed it had.
    body->setActive(false);
    body->setActive(true);
    // No step runs between the two calls, so the speed gathered in the fall must have been cleared
    // by them.
    expectNear(body->linearVelocity(), {0, 0}, 1e-9);
}

TEST_F(EnginePhysics, BodiesGoWithTheirObjectsOrWhenRemoved) {
    auto kept = box(10, 10, 100, 100);
    Body* keptBody = physics.addBody(kept);
    Body* floor = physics.addFloor(300, 0, 1280);
    {
        // It is put into no group, so this pointer is its one owner in the test and the end of the
        // block frees it.
        auto doomed = std::make_shared<Rect>(10, 10);
        physics.addBody(doomed);
        EXPECT_EQ(physics.bodyCount(), 3u);
    }
    EXPECT_EQ(physics.bodyCount(), 3u);  // removed at the next step, not during one
    physics.step(kFrameMs);
    EXPECT_EQ(physics.bodyCount(), 2u);
    EXPECT_EQ(physics.bodyOf(kept.get()), keptBody);

    // A second body on the same object replaces the first.
    Body* replaced = physics.addBody(kept, {.density = 5});
    // The count stays at the replacement and the floor.
    EXPECT_EQ(physics.bodyCount(), 2u);
    EXPECT_EQ(physics.bodyOf(kept.get()), replaced);

    physics.removeBody(replaced);
    physics.removeBody(replaced);  // already gone: nothing happens
    EXPECT_EQ(physics.bodyOf(kept.get()), nullptr);
    EXPECT_EQ(floor->object(), nullptr);
    physics.removeBody(floor);
    EXPECT_EQ(physics.bodyCount(), 0u);
    // Stepping must also work once the last body is gone.
    physics.step(kFrameMs);
}

TEST_F(EnginePhysics, SamePushMovesALighterBodyFurther) {
    // With no gravity the speed stays what the push made it, so the distance travelled is in
    // inverse proportion to the mass.
    physics.setGravity(0, 0);
    auto light = box(20, 20, 100, 100), heavy = box(20, 20, 100, 200);
    Body* lightBody = physics.addBody(light, {.density = 1});
    Body* heavyBody = physics.addBody(heavy, {.density = 10});
    EXPECT_NEAR(heavyBody->mass(), 10 * lightBody->mass(), 1e-5);

    lightBody->applyLinearImpulse(0.5, 0);
    heavyBody->applyLinearImpulse(0.5, 0);
    // Impulse in kg·m/s: the speed in content units is impulse / mass * units per metre.
    EXPECT_NEAR(lightBody->linearVelocity().x, 0.5 / lightBody->mass() * kUnitsPerMetre, 1e-3);
    run(500);
    double lightTravel = light->x - 100, heavyTravel = heavy->x - 100;
    // This also keeps the ratio below from dividing by a distance near zero.
    EXPECT_GT(heavyTravel, 1);
    EXPECT_NEAR(lightTravel / heavyTravel, 10, 0.05);

    lightBody->applyAngularImpulse(0.01);
    heavyBody->applyAngularImpulse(0.01);
    // For equal shapes the inertia grows with the density, so the ratio should be about 10; 9
    // leaves slack.
    EXPECT_GT(lightBody->angularVelocity(), 9 * heavyBody->angularVelocity());
}

}  // namespace engine_physics_test
