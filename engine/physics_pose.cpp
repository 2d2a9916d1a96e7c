#include "engine/physics_pose.hpp"

#include <cmath>

#include "engine/group.hpp"

namespace engine {

Transform parentContentTransform(const DisplayObject& obj) {
    return obj.parent() ? obj.parent()->contentTransform() : Transform{};
}

ContentPose contentPoseOf(const DisplayObject& obj) {
    // x, y rather than the local origin: a group anchoring its children keeps its origin
    // elsewhere, but it turns about x, y like every other object.
    Transform parent = parentContentTransform(obj);
    return {parent.apply(Point{obj.x, obj.y}), (parent * obj.localTransform()).rotationDegrees()};
}

void placeAtContentPose(DisplayObject& obj, ContentPose pose) {
    Transform parent = parentContentTransform(obj);
    double det = parent.a * parent.d - parent.b * parent.c;
    if (det == 0) return;
    Point local = parent.inverse().apply(pose.position);
    // The content angle at rotation 0; a mirroring ancestor turns the object the other way.
    // Only the signs of the object's scale matter, and a scale of 0 must not lose them.
    Transform mirror =
        Transform::scale(std::copysign(1.0, obj.xScale), std::copysign(1.0, obj.yScale));
    double base = (parent * mirror).rotationDegrees();
    double rotation = det > 0 ? pose.angle - base : base - pose.angle;
    // Of the equivalent turns, keep the one nearest the current rotation.
    rotation += 360 * std::round((obj.rotation - rotation) / 360);
    obj.x = local.x;
    obj.y = local.y;
    obj.rotation = rotation;
}

}  // namespace engine
