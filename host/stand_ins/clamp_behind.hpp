// Finds the part a mount's clamp foot is drawn by where the clamp stands over a part the user
// works or the action moves. A real mount's clamp grips the still part beneath (the receiver's
// top under a dust cover, beside a handle's slot) and the moving part runs in front of it; the
// mount itself is drawn over those parts, so its own riser could only cover them. The foot is
// drawn instead over a still part drawn beneath all of them (engine::Image's overlay), so that
// each passes in front of it over its whole travel and keeps its taps, a finger on the foot
// meaning the mount.
#pragma once

#include <memory>

#include "engine/assets.hpp"
#include "engine/geometry.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/painted_in_poses.hpp"

namespace host {

// The still part to draw the foot `foot` (content units) of a clamp of `mount` by: of the parts
// shown, the last drawn before every part beneath `mount` that the user works or that moves
// across the foot in a pose of `posed` (where none does, every part across it but `on`, the
// part the mount stands on alone), one that stands still in each pose, is no piece of the
// magazine (which leaves the gun) and has no piece drawn over it yet. None where nothing stands
// across the foot, or no such still part is drawn before what does.
std::shared_ptr<engine::Image> clampFootCarrier(PaintedInPoses& posed,
                                                const engine::DisplayObject& mount,
                                                const engine::DisplayObject* on,
                                                const engine::Bounds& foot);

}  // namespace host
