// A receiver or frame drawn twice: the part behind what moves inside it and a near image of its
// side wall that the restack lifts over those moving parts.
#pragma once

#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// The part as described, then its near image `<category>_near` at the same place in gunMain;
// each colour-pattern layer of the part is followed by that of its near image, all hidden at the
// part's place with the default anchors.
Branch upperWithNearBranch(PartSpec spec);

}  // namespace layouts
