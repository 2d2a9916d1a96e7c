// A receiver or frame drawn twice: the part behind what moves inside it and a near image of its
// side wall that the restack lifts over those moving parts.
#pragma once

#include <optional>

#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// Where the near image stands from the part, and whether it casts a shadow picture of its own
// (`<category>_near_shadow`, suffix "_near_shadow") that the layout places this far below it in
// gunMain, rather than one the host ties to it in the shadow layer.
struct NearImage {
    double dx = 0, dy = 0;
    std::optional<double> shadowDy{};
};

// The part as described, then its near image `<category>_near` (at `near`'s offset from the
// part) and any near shadow in gunMain; each colour-pattern layer of the part is followed by
// that of its near image, hidden, at the part's and the near image's places with the default
// anchors.
Branch upperWithNearBranch(PartSpec spec, NearImage near = {});

}  // namespace layouts
