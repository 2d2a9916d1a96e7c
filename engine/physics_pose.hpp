// Where a display object stands in content coordinates, and placing it there again.
#pragma once

#include "engine/display_object.hpp"
#include "engine/geometry.hpp"

namespace engine {

// The content position of an object's anchor point and its turn on screen.
struct ContentPose {
    Point position;
    double angle = 0;  // degrees, clockwise
};

// Maps the object's parent's coordinates (where its x, y live) to content coordinates.
Transform parentContentTransform(const DisplayObject& obj);
ContentPose contentPoseOf(const DisplayObject& obj);
// Sets x, y and rotation so that the object's content pose is `pose`, through whatever
// moves, turns, scales or mirrors its ancestors; the object's own scale is kept. Does
// nothing under an ancestor scaled to zero.
void placeAtContentPose(DisplayObject& obj, ContentPose pose);

}  // namespace engine
