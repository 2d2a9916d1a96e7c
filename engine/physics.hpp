// The 2D physics world: bodies that follow display objects, stepped at a fixed rate.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/geometry.hpp"
#include "engine/physics_body.hpp"

class b2World;

namespace engine {

// Content units per Box2D metre: sizes in the tens of units make bodies of a few
// decimetres, the range the solver is tuned for.
inline constexpr double kUnitsPerMetre = 30;

class Physics {
  public:
    explicit Physics(double stepMs = 1000.0 / 60);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Content units per second squared; y down.
    void setGravity(double gx, double gy);
    Point gravity() const;

    // Advances the world by whole fixed steps as time accumulates, then moves every object
    // whose body moved. Bodies whose objects died are removed first.
    void step(double dtMs);

    // A body on obj at obj's current content pose; obj may sit in any nested, moved,
    // turned or scaled group. A second body on the same object replaces the first (whose
    // pointer is then invalid). Null if obj is null.
    Body* addBody(const ObjectPtr& obj, const BodyParams& params = {});
    // A static edge across content y from xMin to xMax, carrying no object.
    Body* addFloor(double y, double xMin, double xMax, uint16_t categoryBits = 0x0001,
                   uint16_t maskBits = 0xFFFF, double friction = 0.3, double bounce = 0);
    // Puts the body at its object's content pose, stopped, and makes its box anew over what the
    // object covers now (an object scaled since its body was made: the whole scene scaled to
    // the screen, a case grown to its landing size), keeping its density, friction, bounce and
    // filter. A circle, or a body without an object, only takes the pose.
    void reshape(Body* body);
    // Destroys the body; the pointer is invalid afterwards. Unknown pointers do nothing.
    void removeBody(Body* body);
    // The body carrying obj, or null.
    Body* bodyOf(const DisplayObject* obj) const;
    size_t bodyCount() const { return bodies_.size(); }

  private:
    void removeBodiesOfDeadObjects();

    std::unique_ptr<b2World> world_;
    double stepMs_;
    double pendingMs_ = 0;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::unordered_map<const DisplayObject*, Body*> byObject_;
};

}  // namespace engine
