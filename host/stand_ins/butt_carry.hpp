// Carries a stock's piece that sits on its sliding butt out with the butt. A layout may leave a
// cheek piece, a release lever or a folded monopod still on the stock's body while the butt it
// lies on at home slides out from under it, so that drawn where its box stands it is left behind
// ahead of the butt, over the bare tube or hanging under it. On the real stock such a piece is a
// part of the butt and goes with it: the piece's drawing (its pattern layers and its shadow with
// it) is carried as far as the butt has slid, its box and touch area kept where the layout puts
// them. A piece whose drawing at home lies on the tube ahead of the butt stays where it is.
// The rest a layout turns about its pivot at the butt's rear (a "withRest" stock's) is drawn as
// the butt's plate, and a real butt plate is fixed: its drawing stands where it does at home
// whatever angle the layout turns it to, nothing slanting out of the butt, its touch area
// turning as the layout turns it.
#pragma once

#include <memory>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"

namespace host {

class Parts;

// A piece lies on the butt where at least this share of what it draws at home lies over what the
// butt draws at home: less, and it lies as much on the stock's body ahead of the butt (a cheek
// piece along a lever's housing, over the length of tube the butt carries into it).
inline constexpr double kOnTheButt = 2.0 / 3.0;

class StandInButtCarry {
  public:
    // Carries each piece under `root` that lies on the butt as far as the butt stands out:
    // called whenever the stacking has been settled, before a piece is stood on the tube or
    // anything is joined to it.
    void settle(const Parts& parts, const engine::Group& root);
    // Leaves each piece carried where its box stands.
    void takeAway();
    // Whether the last settle carried `part` (its shadow goes with it).
    bool carries(const engine::DisplayObject& part) const;

  private:
    // Turns the rest's drawing back by the angle the layout has turned it from its start.
    void keepRestFixed(const Parts& parts, const engine::Group& root);
    std::vector<std::weak_ptr<engine::Image>> carried_;
    std::vector<std::weak_ptr<engine::Image>> kept_;  // rests drawn turned back
};

}  // namespace host
