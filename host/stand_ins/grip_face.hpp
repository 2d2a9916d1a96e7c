// A trigger the layout hangs over a rifle grip's face is not held by the grip: a grip is where
// the hand is, never the loop the finger goes into. The guard is drawn round the trigger from
// the part above it, and the grip is then drawn behind that guard.
#pragma once

#include "engine/geometry.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace engine {
class Assets;
}  // namespace engine

namespace host {

// Whether `grip`, drawn in `look`, is a raked grip whose drawing's front stands at or ahead of
// the trigger's face `triggerAt` (where it paints, on the content area) down the trigger's
// height: the trigger is drawn wholly over its face. `toContent` places the grip. The answer is
// kept in `assets` under the grip's drawing and where the two stand.
bool triggerOverGripFace(const engine::Image& grip, const engine::Transform& toContent,
                         const StandInLook& look, const engine::Bounds& triggerAt,
                         engine::Assets& assets);

}  // namespace host
