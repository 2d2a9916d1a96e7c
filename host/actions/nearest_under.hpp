// Picking one of several overlapping touch areas by where the finger is.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/display_object.hpp"

namespace host {

class Parts;

// Of the named parts under a content point, the one whose middle lies nearest to it: where a
// part's touch area overlaps its neighbour's (a monopod's two sections, a leg's two sections),
// the touch goes to the one the finger is on the more. "" when none is under the point.
std::string nearestUnder(const Parts& parts, engine::Point at,
                         std::initializer_list<const char*> names);

}  // namespace host
