// A bolt stop pressed in rather than turned: its frame shows it, 1 at rest and 2 pressed.
#pragma once

#include "layouts/runtime/part_description.hpp"

namespace layouts {

// The stop at (dx, dy) from the centre, its two frames `frames`.
inline PartSpec pushBoltStop(double dx, double dy, host::SpriteOptions frames,
                             host::PartInfo info) {
    PartSpec s = partAt("boltstop", dx, dy);
    s.sprite = std::move(frames);
    s.id = "boltstop";
    s.type = "push";
    host::BoltStop stop;
    stop.is_sprite = true;
    stop.start_sprite_num = 1;
    stop.end_sprite_num = 2;
    s.mech = stop;
    s.touch = "boltstop";
    s.takesRotation = true;
    s.anchorUpdate = true;
    s.info = std::move(info);
    return s;
}

}  // namespace layouts
