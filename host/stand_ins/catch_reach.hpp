// Draws a magazine catch the layouts give only a touch area where the thumb finds it. A real
// catch stands in the frame in sight (behind the guard at the grip's front, at the butt's heel),
// never under the grip panel; a touch area laid over the middle of a pistol's grip would have its
// catch drawn there, the panel painting over it. Where the catch lies whole on the gun nowhere
// within the area's reach, it is drawn at the nearest place round that reach where it does (on
// the frame ahead of the panel); the area's box and touch stay where the layout put them, and a
// finger on the drawing finds the area.
#pragma once

#include <string>

namespace host {

// How far past the reach of its touch area a control drawn as `shape`, `width` by `height` in
// the gun's units, may be drawn where it is seen whole nowhere within that reach: none for a
// control that stands where its area is.
double drawnPastReach(const std::string& shape, double width, double height);

}  // namespace host
