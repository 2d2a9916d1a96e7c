/*
 * Wraps a Box2D body so that callers work in content units and degrees while the solver keeps
 * metres and radians. Poses flow both ways: syncFromObject copies the object's content pose into
 * the body, and writeToObject carries the body's pose back to the object. Both record the pose in
 * lastX_, lastY_ and lastAngle_, which tells a moved body from an unmoved one. The display object
 * is held weakly and may die first.
 */
#include "engine/physics_body.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics.hpp"
#include "engine/physics_pose.hpp"

namespace engine {

namespace {

constexpr double kDegreesPerRadian = 180.0 / M_PI;

b2Vec2 toMetres(double x, double y) {
    return {static_cast<float>(x / kUnitsPerMetre), static_cast<float>(y / kUnitsPerMetre)};
}

Point toUnits(const b2Vec2& v) {
    return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}

}  // namespace

Body::Body(b2Body* body, std::weak_ptr<DisplayObject> object, bool carriesObject)
    : body_(body), object_(std::move(object)), carriesObject_(carriesObject) {
    // Read back from the body, so the first writeToObject does nothing until the body has moved
    // from its starting pose.
    Point p = position();
    lastX_ = p.x;
    lastY_ = p.y;
    lastAngle_ = angle();
}

void Body::setAwake(bool awake) {
    body_->SetAwake(awake);
}
bool Body::isAwake() const {
    return body_->IsAwake();
}

void Body::setActive(bool active) {
    // Activating an already active body must neither move nor stop it.
    if (active == body_->IsEnabled()) return;
    // Done while still disabled, so the body re-enters collision detection at the new pose, not
    // the old one.
    if (active) syncFromObject();
    body_->SetEnabled(active);
}

bool Body::isActive() const {
    return body_->IsEnabled();
}

void Body::syncFromObject() {
    auto obj = object_.lock();
    if (!obj) return;
    ContentPose pose = contentPoseOf(*obj);
    body_->SetTransform(toMetres(pose.position.x, pose.position.y),
                        static_cast<float>(pose.angle / kDegreesPerRadian));
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
    // As the body holds it (in floats), so an untouched body does not nudge the object.
    Point p = position();
    lastX_ = p.x;
    lastY_ = p.y;
    lastAngle_ = angle();
}

void Body::applyLinearImpulse(double ix, double iy) {
    // Not divided by kUnitsPerMetre, unlike velocities; true wakes a sleeping body.
    body_->ApplyLinearImpulseToCenter({static_cast<float>(ix), static_cast<float>(iy)}, true);
}

void Body::applyLinearImpulse(double ix, double iy, Point offset) {
    // The offset follows the content axes and does not turn with the body: {30, 0} is one metre
    // right of the centre of mass.
    body_->ApplyLinearImpulse({static_cast<float>(ix), static_cast<float>(iy)},
                              body_->GetWorldCenter() + toMetres(offset.x, offset.y), true);
}

void Body::applyAngularImpulse(double impulse) {
    body_->ApplyAngularImpulse(static_cast<float>(impulse), true);
}

void Body::setLinearVelocity(double vx, double vy) {
    body_->SetLinearVelocity(toMetres(vx, vy));
}

Point Body::linearVelocity() const {
    return toUnits(body_->GetLinearVelocity());
}

void Body::setAngularVelocity(double degreesPerSecond) {
    body_->SetAngularVelocity(static_cast<float>(degreesPerSecond / kDegreesPerRadian));
}

double Body::angularVelocity() const {
    return body_->GetAngularVelocity() * kDegreesPerRadian;
}

Point Body::position() const {
    return toUnits(body_->GetPosition());
}

double Body::angle() const {
    return body_->GetAngle() * kDegreesPerRadian;
}

double Body::mass() const {
    return body_->GetMass();
}

BodyType Body::type() const {
    switch (body_->GetType()) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        default:
            return BodyType::Dynamic;
    }
}

bool Body::isAtRest(double speedBelow) const {
    if (!body_->IsEnabled() || !body_->IsAwake()) return true;
    Point v = linearVelocity();
    if (std::hypot(v.x, v.y) >= speedBelow) return false;
    // Box2D also lists pairs whose bounding boxes merely overlap, hence the IsTouching check.
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) return true;
    return false;
}

void Body::writeToObject() {
    auto obj = object_.lock();
    if (!obj || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
    Point p = position();
    double a = angle();
    // Exact comparison works because both sides come from the same conversion of the body's stored
    // floats.
    if (p.x == lastX_ && p.y == lastY_ && a == lastAngle_) return;
    placeAtContentPose(*obj, {p, a});
    lastX_ = p.x;
    lastY_ = p.y;
    lastAngle_ = a;
}

}  // namespace engine
