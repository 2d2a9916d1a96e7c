// The bolt handling a self-loading rifle's charging handle shares across families: how it
// feeds, closes under the hand and throws what it extracts. A family sets its own stops.
#pragma once

#include "host/records.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

host::BoltTravel selfLoadingRifleBolt();

// The rotating-bolt rifle's stroke: 130 back, held open at 128, cocking the hammer over its
// first 50, extracting at 90 (the case carried up out of the port first) and feeding at 93; on
// safe the handle stops at 88, between the two. It runs home at `closeSpeed`.
host::BoltTravel rotatingRifleBolt(double closeSpeed);

// The charging handle fixed to the bolt at (dx, dy) from it, the hand's grip on the bolt.
PartSpec fixedChargingHandle(double dx, double dy, bool custom);

}  // namespace layouts
