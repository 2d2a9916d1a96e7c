// A magazine seated just ahead of the trigger (a bolt rifle's, its rear a few units from the
// trigger's face) leaves the guard's bow less room than a guard's clearance: the bow's inside
// stands at the magazine's rear instead, so that the loop's opening is a finger's room round the
// trigger and never shows the magazine inside it, its front drawn over the magazine's rear.
#pragma once

#include <optional>

#include "engine/display_object.hpp"
#include "engine/geometry.hpp"

namespace engine {
class Assets;
}  // namespace engine

namespace host {

// Where the loop's inside may stand furthest ahead of the trigger's swing `swing`, on the content
// area: behind the rearmost point `magazine` paints ahead of the swing down its height, where that
// is within `clear` of it (none where the magazine stands further ahead, or behind the trigger's
// face, or is hidden or faded out itself). `toContent` places the magazine, where it is read
// whether or not it is shown (seated on its path while it is out of the gun); what its drawing is
// read for is kept in `assets`.
std::optional<double> bowInsideAtMagazine(const engine::DisplayObject* magazine,
                                          const engine::Transform& toContent,
                                          const engine::Bounds& swing, double clear,
                                          engine::Assets& assets);

}  // namespace host
