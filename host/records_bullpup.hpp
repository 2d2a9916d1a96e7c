// The records the bullpup rifles hang on their parts beside the shared ones: a port cover that a
// tap swings open and shut (or one that slides), a foregrip that is pulled down off its latch
// and folded, the grenade-launcher sight, and the dust cover over a bolt port.
#pragma once

#include <optional>

#include "host/fields.hpp"

namespace host {

// On a hinged cover (the inspection port's): the angles it stands at shut and open, and how
// fast it turns between them (degrees per ms).
struct PortCover {
    double close_degree = 0, open_degree = 0, move_speed = 1;
};
GUNSIM_FIELDS(PortCover, close_degree, open_degree, move_speed)

// On a port cover that slides along the receiver (type "slide"): built at start_x, it slides
// under the finger as far as end_x. A second cover image (`port2`) may ride it at that part's
// own offset_x, offset_y from the cover.
struct SlidingPortCover {
    double start_x = 0, end_x = 0;
};
GUNSIM_FIELDS(SlidingPortCover, start_x, end_x)

// On a dust cover drawn by its frames (type "open"): the bolt drawn past its dustcover_x opens
// it, a tap opens or shuts it; with is_revert it runs back through its frames to shut.
struct DustCover {
    std::optional<bool> is_revert;
};
GUNSIM_FIELDS(DustCover, is_revert)

// On the grenade-launcher sight drawn by its frames: how fast it runs through them against its
// own pace of a frame every 50 ms (0.5: at half that pace).
struct GlSight {
    double move_speed = 1;
};
GUNSIM_FIELDS(GlSight, move_speed)

// On the foregrip's group (type "pulldown"): seated at set_y, pulled down to catch_y it comes
// off its latch and then turns about its hinge between open_degree (as drawn) and close_degree
// (folded), move_speed degrees per ms once let go. The reverse flags turn the finger's way
// round: x for the fold, y for the pull, degree for the sense of the turn.
struct ForegripFold {
    double open_degree = 0, close_degree = 0;
    double set_y = 0, catch_y = 0;
    double move_speed = 1;
    bool is_x_reverse = false, is_y_reverse = false, is_degree_reverse = false;
};
GUNSIM_FIELDS(ForegripFold, open_degree, close_degree, set_y, catch_y, move_speed, is_x_reverse,
              is_y_reverse, is_degree_reverse)

}  // namespace host
