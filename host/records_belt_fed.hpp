// The records a belt-fed machine gun hangs on its parts beside the shared ones: the feed cover's
// group that swings open about its hinge, the push-button barrel release and the carrying
// handle that frees the barrel. The belt's column rides on MagazineColumn, its links' offsets on
// BoltTravel, the legs on the shared bipod records.
#pragma once

#include <optional>
#include <string>

#include "host/fields.hpp"

namespace host {

// On the feed-cover group: the angle it turns to about its hinge when opened (angles grow
// clockwise, so a negative angle raises the cover's rear end).
struct FeedCover {
    double open_degree = 0;
};
GUNSIM_FIELDS(FeedCover, open_degree)

// On the barrel release: a button pressed in; with is_handle_vertical the carrying handle above
// it must stand lifted before the barrel comes free.
struct BarrelRelease {
    bool is_handle_vertical = false;
};
GUNSIM_FIELDS(BarrelRelease, is_handle_vertical)

// On the carrying handle sprite, and on a touch area laid over it: its x as built (on a gun whose
// barrel it carries it travels with the barrel), the frame it shows (1: lying along the gun) and
// the frame it stands upright on (unset: the sprite's last).
struct CarryingHandle {
    double start_x = 0;
    int sprite_no = 1;
    std::optional<int> end_sprite_no;
};
GUNSIM_FIELDS(CarryingHandle, start_x, sprite_no, end_sprite_no)

}  // namespace host
