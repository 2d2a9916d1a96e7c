// A carrying handle drawn by its frames, cut from the sheet named after its category: lying
// along the gun on its first frame and lifted upright through the others; the `handle` action
// works it on a touch.
#pragma once

#include <optional>
#include <string>

#include "engine/display_object.hpp"
#include "host/part_info.hpp"
#include "layouts/runtime/gun_layout.hpp"

namespace layouts {

struct CarryingHandleSpec {
    double dx = 0, dy = 0;            // from `from`, or from the screen centre
    std::optional<std::string> from;  // the part the offset is taken from
    double frameWidth = 136, frameHeight = 136;
    int frames = 20, cols = 5, rows = 4;
    double timeMs = 500;
    host::PartInfo info;
    // Set: only this image-less area (`handle_touch`, width by height, hung by its left middle
    // at `touchDx` from the handle's place) takes the finger for the handle, so that the frame's
    // empty part leaves what lies under it (a charging handle) to the hand.
    std::optional<engine::Point> touchSize;
    double touchDx = 0;
};

// The handle in gunMain, its built x kept on its record for the part action; the image does not
// depend on the part fitted.
Branch carryingHandleBranch(CarryingHandleSpec spec);

}  // namespace layouts
