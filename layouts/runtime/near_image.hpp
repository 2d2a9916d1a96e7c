// An upper receiver drawn twice: the receiver behind the bolt and a near image of its side wall
// that the restack lifts over what moves inside it.
#pragma once

#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// The receiver as described, then its near image `receiverupper_near` at the same place in
// gunMain; each colour-pattern layer of the receiver is followed by that of its near image, all
// hidden at the receiver's place with the default anchors.
Branch upperWithNearBranch(PartSpec spec);

}  // namespace layouts
