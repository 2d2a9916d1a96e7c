#include "engine/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics_pose.hpp"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A long stall (a breakpoint, a slow first frame) must not make the world race to catch up.
constexpr int kMaxStepsPerCall = 8;
// Box2D cannot hold shapes thinner than its contact slop; empty or flat objects get at
// least this half-extent, in content units.
constexpr double kMinHalfExtent = 0.5;

b2Vec2 toMetres(Point p) {
    return {static_cast<float>(p.x / kUnitsPerMetre), static_cast<float>(p.y / kUnitsPerMetre)};
}

b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        default:
            return b2_dynamicBody;
    }
}

// Maps content points into the frame of a body standing at `pose`.
Transform contentToBody(const ContentPose& pose) {
    return (Transform::translate(pose.position.x, pose.position.y) * Transform::rotate(pose.angle))
        .inverse();
}

// The object's bounds as drawn, in the body's frame: a rectangle, or a parallelogram
// under a group scaled unevenly and turned.
b2PolygonShape boxShape(const DisplayObject& obj, const Transform& toBody) {
    Bounds local = obj.localBounds();
    b2PolygonShape shape;
    if (local.empty()) {
        float h = static_cast<float>(kMinHalfExtent / kUnitsPerMetre);
        shape.SetAsBox(h, h);
        return shape;
    }
    Transform t = toBody * obj.contentTransform();
    std::array<Point, 4> corners = {
        t.apply(Point{local.xMin, local.yMin}), t.apply(Point{local.xMax, local.yMin}),
        t.apply(Point{local.xMax, local.yMax}), t.apply(Point{local.xMin, local.yMax})};
    auto length = [](Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); };
    double minSide = 2 * kMinHalfExtent;
    Point u{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
    Point v{corners[3].x - corners[0].x, corners[3].y - corners[0].y};
    double area = std::abs(u.x * v.y - u.y * v.x);
    if (length(corners[0], corners[1]) >= minSide && length(corners[0], corners[3]) >= minSide &&
        area >= minSide * minSide) {
        std::array<b2Vec2, 4> points;
        for (size_t i = 0; i < corners.size(); ++i) points[i] = toMetres(corners[i]);
        shape.Set(points.data(), static_cast<int32>(points.size()));
        return shape;
    }
    // Too thin to stand as drawn: the box around it, widened where it is flat.
    Bounds around;
    for (Point c : corners) around.add(c);
    double hx = std::max(around.width() / 2, kMinHalfExtent);
    double hy = std::max(around.height() / 2, kMinHalfExtent);
    Point centre{(around.xMin + around.xMax) / 2, (around.yMin + around.yMax) / 2};
    shape.SetAsBox(static_cast<float>(hx / kUnitsPerMetre), static_cast<float>(hy / kUnitsPerMetre),
                   toMetres(centre), 0);
    return shape;
}

b2CircleShape circleShape(const DisplayObject& obj, const Transform& toBody, double radius) {
    Transform content = obj.contentTransform();
    double scale = std::sqrt(std::abs(content.a * content.d - content.b * content.c));
    b2CircleShape shape;
    // An object without extent has no middle; its circle centres on the anchor point.
    Bounds local = obj.localBounds();
    if (!local.empty()) {
        Point middle{(local.xMin + local.xMax) / 2, (local.yMin + local.yMax) / 2};
        shape.m_p = toMetres((toBody * content).apply(middle));
    }
    shape.m_radius = static_cast<float>(std::max(radius * scale, kMinHalfExtent) / kUnitsPerMetre);
    return shape;
}

}  // namespace

Physics::Physics(double stepMs)
    : world_(std::make_unique<b2World>(b2Vec2{0, 9.8f})), stepMs_(stepMs) {}

// The world frees its Box2D bodies; the Body wrappers go with bodies_.
Physics::~Physics() = default;

void Physics::setGravity(double gx, double gy) {
    world_->SetGravity(toMetres(Point{gx, gy}));
}

Point Physics::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x * kUnitsPerMetre, g.y * kUnitsPerMetre};
}

void Physics::step(double dtMs) {
    removeBodiesOfDeadObjects();
    pendingMs_ += dtMs;
    // The tolerance keeps a frame of exactly one step from rounding down to none.
    int steps = 0;
    while (pendingMs_ >= stepMs_ - 1e-6 && steps < kMaxStepsPerCall) {
        world_->Step(static_cast<float>(stepMs_ / 1000), kVelocityIterations, kPositionIterations);
        pendingMs_ -= stepMs_;
        ++steps;
    }
    if (steps == kMaxStepsPerCall) pendingMs_ = std::min(pendingMs_, stepMs_);
    pendingMs_ = std::max(pendingMs_, 0.0);
    if (steps == 0) return;
    for (auto& b : bodies_) b->writeToObject();
}

Body* Physics::addBody(const ObjectPtr& obj, const BodyParams& params) {
    if (!obj) return nullptr;
    // One body an object: a second one replaces the first.
    if (auto old = byObject_.find(obj.get()); old != byObject_.end()) removeBody(old->second);

    ContentPose pose = contentPoseOf(*obj);
    b2BodyDef def;
    def.type = toBox2d(params.type);
    def.position = toMetres(pose.position);
    def.angle = static_cast<float>(pose.angle * M_PI / 180);
    def.awake = params.awake;
    def.enabled = params.active;
    def.bullet = params.isBullet;
    def.fixedRotation = params.fixedRotation;
    b2Body* b = world_->CreateBody(&def);

    Transform toBody = contentToBody(pose);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fixture;
    if (params.radius > 0) {
        circle = circleShape(*obj, toBody, params.radius);
        fixture.shape = &circle;
    } else {
        box = boxShape(*obj, toBody);
        fixture.shape = &box;
    }
    fixture.density = static_cast<float>(params.density);
    fixture.friction = static_cast<float>(params.friction);
    fixture.restitution = static_cast<float>(params.bounce);
    fixture.filter.categoryBits = params.categoryBits;
    fixture.filter.maskBits = params.maskBits;
    fixture.isSensor = params.isSensor;
    b->CreateFixture(&fixture);

    bodies_.push_back(std::unique_ptr<Body>(new Body(b, obj, true)));
    Body* body = bodies_.back().get();
    b->GetUserData().pointer = reinterpret_cast<uintptr_t>(body);
    byObject_[obj.get()] = body;
    return body;
}

Body* Physics::addFloor(double y, double xMin, double xMax, uint16_t categoryBits,
                        uint16_t maskBits, double friction, double bounce) {
    b2BodyDef def;
    def.type = b2_staticBody;
    b2Body* b = world_->CreateBody(&def);
    b2EdgeShape edge;
    edge.SetTwoSided(toMetres(Point{xMin, y}), toMetres(Point{xMax, y}));
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.friction = static_cast<float>(friction);
    fixture.restitution = static_cast<float>(bounce);
    fixture.filter.categoryBits = categoryBits;
    fixture.filter.maskBits = maskBits;
    b->CreateFixture(&fixture);
    bodies_.push_back(std::unique_ptr<Body>(new Body(b, {}, false)));
    Body* body = bodies_.back().get();
    b->GetUserData().pointer = reinterpret_cast<uintptr_t>(body);
    return body;
}

void Physics::reshape(Body* body) {
    if (!body) return;
    body->syncFromObject();
    auto obj = body->object();
    b2Fixture* old = body->body_->GetFixtureList();
    if (!obj || !old || old->GetType() != b2Shape::e_polygon) return;
    b2FixtureDef fixture;
    fixture.density = old->GetDensity();
    fixture.friction = old->GetFriction();
    fixture.restitution = old->GetRestitution();
    fixture.filter = old->GetFilterData();
    fixture.isSensor = old->IsSensor();
    b2PolygonShape box = boxShape(*obj, contentToBody(contentPoseOf(*obj)));
    fixture.shape = &box;
    body->body_->DestroyFixture(old);
    body->body_->CreateFixture(&fixture);
}

void Physics::removeBody(Body* body) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [body](const auto& b) { return b.get() == body; });
    if (it == bodies_.end()) return;
    // The object may be gone already; drop its entry by the body, not by the object.
    std::erase_if(byObject_, [body](const auto& entry) { return entry.second == body; });
    world_->DestroyBody(body->body_);
    bodies_.erase(it);
}

Body* Physics::bodyOf(const DisplayObject* obj) const {
    auto it = byObject_.find(obj);
    if (it == byObject_.end()) return nullptr;
    // A new object may have been given the address of a dead one.
    return it->second->objectDied() ? nullptr : it->second;
}

void Physics::removeBodiesOfDeadObjects() {
    std::vector<Body*> dead;
    for (auto& b : bodies_)
        if (b->objectDied()) dead.push_back(b.get());
    for (Body* b : dead) removeBody(b);
}

}  // namespace engine
