// Hangs a pistol grip from the part whose picture carries it. On some rifles the layout gives the
// grip no box of its own (a placeholder's, or none): the grip is drawn in another part's picture,
// a lower receiver or trigger housing moulded with it. Without that picture the hand would have
// nothing to hold, so a part whose catalogue says it carries a grip has one drawn beneath it
// (engine::Image's hanging piece), in its own units: its top's front just behind the trigger's
// guard, clear of the trigger's whole swing, its top run up into the part's underside there, raked
// back as a rifle's grip is and sized to the trigger as a hand is to its finger. The grip's own
// box, and so its touch, stays where the layout gives it.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/trigger_guard.hpp"

namespace host {

class StandInGripHang {
  public:
    // A drawn part: one whose look carries a grip has it hung from it.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Takes every grip hung away, so that the rules settled before this one measure the parts
    // as they are drawn.
    void takeAway();
    // Hangs each carried grip behind `trigger`, as the guard's last settle found its swing and
    // drew its guard: called whenever the stacking has been settled, after the guard.
    void settle(const engine::DisplayObject* trigger, const StandInTriggerGuard& guard,
                engine::Assets& assets);

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        StandInLook look;
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
