// The group-anchor rule: a part group takes its pivot from a rotation-centre marker.
#pragma once

#include <vector>

#include "engine/group.hpp"

namespace layouts {

// Sets the group's anchor to the marker's place in its children's box, puts the group at the
// marker and anchors its children there, so the members stay where they were drawn and the
// group turns about the marker. Positions and bounds are in the children's coordinates, which
// are the layout's coordinates for every part group, so a group settled again after the whole
// gun has been placed lands where it belongs.
void settleOnMarker(engine::Group& group, engine::Point marker);
// The same rule measured over the given box (in the children's coordinates) instead of the
// children's bounds: a group rebuilt around members that joined it after it was first settled.
void settleOnMarker(engine::Group& group, engine::Point marker, engine::Bounds box);

// A group that swings about a hinge marker among its members, placed so the marker lies at
// `at`: the pivot is measured over the named members alone, in the group's own (unturned)
// coordinates, so what joins the group later (a rail, its accessories) and the angle the group
// stands at never move the hinge. Members that are not in the group are left out.
void settleOnHinge(engine::Group& group, const engine::DisplayObject& marker,
                   const std::vector<const engine::DisplayObject*>& members, engine::Point at);

// A shadow twin copies its group's placement: the same pivot point, position and anchor
// values, so the shadows turn about the same point as the parts whatever their own extent.
void copyPlacement(engine::Group& twin, const engine::Group& group, bool withRotation);

}  // namespace layouts
