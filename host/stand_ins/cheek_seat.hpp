// Seats a cheek pad on the butt it is laid across. The layouts lay the pad over the front of a
// butt block whose box stands taller than the pad, so that the block drawn in its box rises
// round the pad's rear and above its top: a pad on a frame, where the real stock's comb is the
// pad. A butt drawn as "stock_butt" beneath a pad drawn as "cheek_pad" reaching on past its front
// is drawn with its comb at the pad's underside where the pad lies at home, and behind it level
// with the pad's top or the stock's body it meets, so the pad rises off it on its posts when
// raised. The boxes, and so the touch areas, stay as the layout gives them.
#pragma once

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "host/stand_ins/redrawn_part.hpp"

namespace host {

class Parts;

// A drawn part: one drawn as "stock_butt" (the butt or a pattern layer of it) may be seated.
class StandInCheekSeat : public RedrawnShape {
  public:
    StandInCheekSeat() : RedrawnShape("stock_butt") {}
    // Draws each butt under `root` seated under the cheek pad laid across its front, where the
    // butt and the pad stand now (the pad read where it lies at home): called once the stock's
    // pieces are laid where they are drawn, before the pad's posts are stood on them.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);
};

}  // namespace host
