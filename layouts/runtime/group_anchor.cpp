/*
 * Fixes the point a part group turns about by expressing a marker as anchor fractions of a box and
 * pinning the same marker as the pivot. The shorter `settleOnMarker` and `settleOnHinge` each
 * choose a box for the longer overload, and `copyPlacement` carries the result to a shadow twin.
 */
#include "layouts/runtime/group_anchor.hpp"

namespace layouts {

void settleOnMarker(engine::Group& group, engine::Point marker) {
    settleOnMarker(group, marker, group.childrenBounds());
}

void settleOnMarker(engine::Group& group, engine::Point marker, engine::Bounds b) {
    double w = b.width(), h = b.height();
    // A marker at x 30 in a box from 10 to 110 gives 0.2; a box without width gives the middle
    // instead of dividing by zero.
    group.anchorX = w > 0 ? (marker.x - b.xMin) / w : 0.5;
    group.anchorY = h > 0 ? (marker.y - b.yMin) / h : 0.5;
    group.x = marker.x;
    group.y = marker.y;
    group.anchorChildren = true;
    // The pivot is the marker itself: members added later (the muzzle's layers) must not move
    // the group's pivot off it.
    group.pivot = marker;
}

void settleOnHinge(engine::Group& group, const engine::DisplayObject& marker,
                   const std::vector<const engine::DisplayObject*>& members, engine::Point at) {
    engine::Bounds box;
    for (const engine::DisplayObject* m : members)
        if (m && m->parent() == &group) box.add(m->localTransform().apply(m->localBounds()));
    settleOnMarker(group, {marker.x, marker.y}, box);
    // Only the position changes; the pivot stays on the marker, which thus lands at `at`.
    group.x = at.x;
    group.y = at.y;
}

void copyPlacement(engine::Group& twin, const engine::Group& group, bool withRotation) {
    twin.anchorX = group.anchorX;
    twin.anchorY = group.anchorY;
    twin.anchorChildren = group.anchorChildren;
    twin.pivot = group.pivotPoint();
    twin.x = group.x;
    twin.y = group.y;
    if (withRotation) twin.rotation = group.rotation;
}

}  // namespace layouts
