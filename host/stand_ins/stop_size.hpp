// Draws a bolt stop at a stop's size. The layouts give some rifles' bolt catch a square box as
// large as their lower receiver is deep (the finger's room to press it), and the paddle drawn to
// fill it would stand over the lower, the front of the guard and the trigger. The real catch is a
// small paddle on the receiver's side, above the guard's front on an AR's lower: it is drawn at
// that size within its box, where it lies whole on the receiver (the lower where the box reaches
// it; under the receivers, where the stacking draws it beneath them) clear of the trigger and the
// finger's room round it, nearest the box's own pin, and turns up about its own pin through its
// frames. The box, and so its touch area, stays as the layout gives it.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

// A bolt catch's paddle on a rifle drawn the usual size, in the gun's units (a gun drawn larger
// draws it larger in proportion to its trigger): a box taller than the paddle by more than half
// again is drawn with the paddle in it, no wider than the box.
inline constexpr double kStopPaddleWidth = 30, kStopPaddleHeight = 18, kStopBoxMost = 1.4;

class StandInStopSize {
  public:
    // A drawn part: a sheet drawn as "bolt_stop".
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Every stop drawn in its whole box again.
    void takeAway();
    // Draws each stop under `root` in a box larger than a stop at a stop's size on the gun: called
    // once the receivers stand where they are drawn, before the guard is drawn round the trigger
    // or anything is joined to the stop.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Whether the last settle drew `part` smaller than its box (its shadow follows it).
    bool places(const engine::DisplayObject& part) const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Sprite> sprite;
        StandInLook look;
        std::shared_ptr<const engine::ImageSheet> own, sized;
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
