// Hangs a bullpup's pistol grip from the stock or lower it is moulded with. The layouts give such
// a grip only a placeholder's box (its touch area), the picture of the stock drawing the grip; a
// stand-in drawn in the stock's box alone would leave the hand nothing to hold. So the part whose
// shape carries a grip (hungGrip) draws it beneath its box: from its underside just behind the
// trigger's whole swing (behind the rear of a guard the part draws of its own there), raked back
// and clear of the magazine behind it, and where the shape asks, with the hand's guard running
// from the underside ahead of the trigger down to the grip's foot. The grip is drawn with the
// part (engine::Image's backing, with any guard drawn there), so that it moves, hides and casts
// its shadow with it; the part's box and touch area stay as the layout gives them.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;
class StandInTriggerGuard;

// The outline of a grip hung from a part's underside, on the content area: the grip from its
// root at `top` (its front `front`, `wide` across) raked back `rake` over its `length`, and
// where `guardFrom` is given, the hand's guard from there (its front's inside) down to the
// grip's foot, `thick` wide. One outline, its guard's opening left outside it.
struct HungGripForm {
    double front = 0, top = 0, wide = 0, length = 0, rake = 0, thick = 0;
    std::optional<double> guardFrom;
};
std::vector<engine::Point> hungGripOutline(const HungGripForm& f);

class StandInBullpupGrip {
  public:
    // A drawn part: one whose look's shape carries a grip hangs it.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Takes each grip drawn away again, giving the part back what was drawn beneath it before.
    void takeAway();
    // Hangs the grip from the part carrying it that the trigger hangs across, where the gun's
    // own grip part draws nothing: called whenever the stacking has been settled, once `guard`
    // has measured the trigger's swing and drawn its guard.
    void settle(const Parts& parts, const engine::Group& root, const StandInTriggerGuard& guard,
                engine::Assets& assets);
    // The part the last settle hung a grip from, if any.
    const engine::Image* hungFrom() const { return hungFrom_.lock().get(); }

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        std::optional<engine::Image::Underlay> before;  // what the part drew beneath it
        bool hung = false;
    };
    std::vector<Drawn> drawn_;
    std::weak_ptr<engine::Image> hungFrom_;
};

}  // namespace host
