// The bolt handling a self-loading rifle's charging handle shares across families: how it
// feeds, closes under the hand and throws what it extracts. A family sets its own stops.
#pragma once

#include "host/records.hpp"

namespace layouts {

host::BoltTravel selfLoadingRifleBolt();

}  // namespace layouts
