// Stands a cheek pad's posts on what carries the pad. The layouts lay the pad in a box reaching
// below the comb it rides on, and its posts drawn down to the box's foot would end in the air
// beneath a stock's slim upper strut or ahead of its belly. A real pad's posts go down into the
// stock: each is drawn down only as far as the parts beneath it reach, and not at all below the
// pad's block where nothing stands under it (the block then sits on the stock's top itself). The
// part's box, and so its touch area, stays as the layout gives it.
#pragma once

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "host/stand_ins/redrawn_part.hpp"

namespace host {

class Parts;

// A drawn part: only one drawn as "cheek_pad" has its posts stood on what is beneath it (its
// shadow follows it where it is drawn anew).
class StandInCheekPosts : public RedrawnShape {
  public:
    StandInCheekPosts() : RedrawnShape("cheek_pad") {}
    // Draws each pad under `root` with its posts reaching down no further than the lowest point
    // where another part is drawn beneath each, where the gun stands now: called once every
    // other part is laid where it is drawn, before the joins.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);
};

}  // namespace host
