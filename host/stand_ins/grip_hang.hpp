// Hangs a pistol grip from the part whose picture carries it. On some rifles the layout gives the
// grip no box of its own (a placeholder's, or none): the grip is drawn in another part's picture,
// a lower receiver, a trigger housing or a stock moulded with it. Without that picture the hand
// would have nothing to hold, so the part that carries the grip has one drawn beneath it
// (engine::Image's hanging piece), in its own units, so that it moves, hides and casts its shadow
// with the part. A part carries a grip in one of two ways, both read from the catalogue: its
// `stand_in` record names the grip it carries (`grip`, drawn as that grip in its own finish), or
// its shape is a bullpup's stock or lower moulded with its grip (hungGrip, drawn in the part's
// finish, and where the shape asks, with the hand's guard from the part's underside ahead of the
// trigger down to the grip's foot). Either is hung the same way: its front just behind the guard
// round the trigger's whole swing, its top run up into the part's underside there, raked back no
// further than a magazine behind it leaves room for, and sized to the trigger as a hand is to its
// finger. The part's box, and the grip's own box and touch, stay where the layout gives them, and
// a finger on the grip drawn finds the grip's own touch.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/trigger_guard.hpp"

namespace host {

class Parts;

// The outline of a grip moulded with the part it hangs from, on the content area: the grip from
// its root at `top` (its front `front`, `wide` across) raked back `rake` over its `length`, and
// where `guardFrom` is given, the hand's guard from there (its front's inside) down to the grip's
// foot, `thick` wide. One outline, its guard's opening left outside it.
struct HungGripForm {
    double front = 0, top = 0, wide = 0, length = 0, rake = 0, thick = 0;
    std::optional<double> guardFrom;
};
std::vector<engine::Point> hungGripOutline(const HungGripForm& f);

// How far below its root a grip hung in its own shape reaches, for a trigger `triggerTall` high.
double carriedGripReach(double triggerTall);

// Whether the gun's grip is left to the part that carries it: its own part a placeholder's, or
// none, so that the grip (and the hand's guard moulded with it) is drawn hung from that part.
bool gripLeftToCarrier(const Parts& parts);

class StandInGripHang {
  public:
    // A drawn part: one that carries a grip has it hung from it.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Takes every grip hung away, so that the rules settled before this one measure the parts
    // as they are drawn.
    void takeAway();
    // Hangs the gun's grip from the first part that carries one and stands over where it hangs,
    // behind the trigger's swing as the guard's last settle found it and drew its guard, where
    // the gun's own grip part draws nothing: called whenever the stacking has been settled, after
    // the guard.
    void settle(const Parts& parts, const engine::Group& root, const StandInTriggerGuard& guard,
                engine::Assets& assets);
    // The part the last settle hung the grip from, if any.
    const engine::Image* hungFrom() const { return hungFrom_.lock().get(); }

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        StandInLook look;
    };
    // Hangs the grip `d` carries from its `part` behind `swing`, the trigger `triggerTall` high:
    // false where the part does not stand over where the grip would hang.
    bool hang(Drawn& d, engine::Image& part, const Parts& parts, const engine::Group& root,
              const engine::Bounds& swing, double triggerTall, const StandInTriggerGuard& guard,
              engine::Assets& assets);
    std::vector<Drawn> drawn_;
    std::weak_ptr<engine::Image> hungFrom_;
};

}  // namespace host
