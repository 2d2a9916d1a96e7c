// Seats a cheek pad on the butt it is laid across. The layouts lay the pad over the front of a
// butt block whose box stands taller than the pad, so that the block drawn in its box rises
// round the pad's rear and above its top: a pad on a frame, where the real stock's comb is the
// pad. A butt drawn as "stock_butt" beneath a pad drawn as "cheek_pad" reaching on past its front
// is drawn with its comb at the pad's underside where the pad lies at home, and behind it level
// with the pad's top or the stock's body it meets, so the pad rises off it on its posts when
// raised. A skeleton stock whose upper strut the pad lies along, the strut standing over the
// pad's top or drawn over its block, is seated so too: the strut runs under the pad's block
// from its front to its rear, the opening below it, so that the pad is the comb on the stock's
// top rather than a pad sunk in its frame. The boxes, and so the touch areas, stay as the
// layout gives them.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/redrawn_part.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

class Parts;

// A drawn part: one drawn as "stock_butt" (the butt or a pattern layer of it) may be seated.
class StandInCheekSeat : public RedrawnShape {
  public:
    StandInCheekSeat() : RedrawnShape("stock_butt") {}
    // A drawn part: a pad seats what it lies across only where it is drawn as "cheek_pad".
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Where the pad, read where it lies at home, seats the comb of the stock's body `body` (a
    // skeleton stock showing its own drawing): from the pad's front to its rear at its underside,
    // behind it at its top, where the pad lies along the stock's box from its front on and the
    // stock is drawn above the pad's top (or, drawn over the pad, above the block's foot), with
    // the stock's depth below the seat to carry it; none elsewhere.
    std::optional<PadSeat> seatOnStock(const Parts& parts, const engine::Group& root,
                                       const engine::DisplayObject& body);
    // Draws each butt under `root` seated under the cheek pad laid across its front, where the
    // butt and the pad stand now (the pad read where it lies at home): called once the stock's
    // pieces are laid where they are drawn, before the pad's posts are stood on them.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);

  private:
    std::vector<std::weak_ptr<engine::Image>> pads_;
};

}  // namespace host
