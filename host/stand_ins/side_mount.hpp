// Stands an optic on the side mount its receiver carries. A rifle of the AK kind carries a mount
// rail on its receiver's side, below the receiver's top, and a real optic fitted there sits over
// the receiver on a bracket clamped to that rail. Where the gun lists no top rail, the layouts
// stand an optic's slot on the receiver's bare top edge, over the mount: there the optic is drawn
// on the bracket, a plate from its foot down the receiver's side to the mount's rail, the clamp
// over the rail (engine::Image's riser, a piece of the optic: it moves, hides and casts its shadow
// with it, and a finger on it means the optic). The slot's box, place and touches stay as the
// layout gives them. An optic keeps its bracket clear of a part the user works (a charging handle
// beside it), on the stretch of the mount beside that part; one over too little of the mount to
// clamp on stands as it was placed.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInSideMounts {
  public:
    // A part drawn as a stand-in in `look`: kept where it is an optic or a mount.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws every optic fitted over the receiver's side mount (the part named "mounter" under
    // `root`, drawn as a mount, its box within a receiver's below that receiver's top) on its
    // bracket, and every other as it was drawn. Called once the risers are drawn.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        StandInLook look;
        bool bracketed = false;  // the last settle drew its bracket
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
