// A rigid body that carries one display object, wherever that object sits in the tree.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/display_object.hpp"
#include "engine/geometry.hpp"

class b2Body;

namespace engine {

class Physics;

enum class BodyType { Dynamic, Static, Kinematic };

struct BodyParams {
    BodyType type = BodyType::Dynamic;
    double density = 1;  // kg per square metre
    double friction = 0.3;
    double bounce = 0;  // restitution
    // Two bodies touch when each one's category is in the other's mask.
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xFFFF;
    // Above 0: a circle of this radius in the object's own units, scaled as on screen and
    // centred on the middle of the object's bounds. Otherwise a box over the bounds.
    double radius = 0;
    bool isSensor = false;
    bool isBullet = false;
    bool fixedRotation = false;
    bool awake = true;
    bool active = true;
};

// Lengths, positions and speeds are in content units (y down); angles in degrees, clockwise
// on screen. Impulses are Box2D's own kg·m/s and kg·m²/s, the unit push values are tuned in.
class Body {
  public:
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    // A body asleep does not move until something wakes it; an inactive one takes no part
    // in the world at all.
    void setAwake(bool awake);
    bool isAwake() const;
    // Activating first takes the object's current content pose (it may have been moved,
    // hidden or reparented while the body was out of the world) and starts at rest, so a
    // push belongs after activation. Deactivating leaves the object where it is.
    void setActive(bool active);
    bool isActive() const;
    // Puts the body at the object's content pose and stops it.
    void syncFromObject();

    void applyLinearImpulse(double ix, double iy);
    // The same push landing `offset` content units off the body's centre of mass: it also
    // turns the body.
    void applyLinearImpulse(double ix, double iy, Point offset);
    void applyAngularImpulse(double impulse);
    void setLinearVelocity(double vx, double vy);
    Point linearVelocity() const;
    void setAngularVelocity(double degreesPerSecond);
    double angularVelocity() const;

    // Content position of the object's anchor point as the body holds it.
    Point position() const;
    double angle() const;
    double mass() const;  // kg
    BodyType type() const;

    // Asleep or inactive, or slower than speedBelow content units/s while touching
    // something: a body at the top of a bounce is slow too, but it touches nothing.
    bool isAtRest(double speedBelow = 3.0) const;

    // The carried object; null for a floor or once the object died.
    ObjectPtr object() const { return object_.lock(); }

  private:
    friend class Physics;
    Body(b2Body* body, std::weak_ptr<DisplayObject> object, bool carriesObject);
    bool objectDied() const { return carriesObject_ && object_.expired(); }
    // Sets the object's x, y and rotation so that its content pose is the body's.
    void writeToObject();

    b2Body* body_;
    std::weak_ptr<DisplayObject> object_;
    bool carriesObject_;
    // The pose last exchanged with the object, so a body that has not moved leaves the
    // object free to be placed by hand.
    double lastX_ = 0, lastY_ = 0, lastAngle_ = 0;
};

}  // namespace engine
