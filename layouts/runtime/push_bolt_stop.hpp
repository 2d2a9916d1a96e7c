// A bolt stop pressed in rather than turned: its frame shows it, 1 at rest and 2 pressed.
#pragma once

#include "host/parts.hpp"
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

// The image-less stop pushed along y (type "pushup" or "pushdown") at (dx, dy) from the centre,
// `w` by `h`: it holds the bolt open `engagedDy` from where it rests and is pushed `endDy` from
// there to let it go; `neverHolds` on a gun that holds nothing open on it.
inline PartSpec slidingBoltStop(const char* type, double dx, double dy, double w, double h,
                                double engagedDy, double endDy, bool neverHolds,
                                host::PartInfo info) {
    PartSpec s = partAt("boltstop", dx, dy);
    s.noImage = true;
    s.noImageWidth = w;
    s.noImageHeight = h;
    s.id = "boltstop";
    s.type = type;
    s.touch = "boltstop";
    s.placed = [engagedDy, endDy, neverHolds](Build&, engine::DisplayObject& part) {
        host::BoltStop stop;
        stop.is_no_boltstop = neverHolds;
        stop.start_y = part.y;
        stop.enabled_y = part.y + engagedDy;
        stop.end_y = part.y + endDy;
        host::record(part).mech = stop;
    };
    s.takesRotation = true;
    s.anchorUpdate = true;
    s.info = std::move(info);
    return s;
}

}  // namespace layouts
