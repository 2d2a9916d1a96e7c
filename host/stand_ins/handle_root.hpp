// Stands a bolt handle's root on the bolt. The layouts give some bolt handles a box reaching far
// up above the receiver, its knob low at the box's foot beside the receiver's rear; drawn from
// the box's top, the handle's stem would run from the knob up past the receiver into the air. A
// real handle leaves the bolt at the receiver's side and runs down and back to the knob: such a
// handle is drawn again in its box with its root where the gun's drawing beneath it tops out
// over the root (the receiver, the bolt in it), the knob where it was, and it turns up about
// that root. Its box, and so its touch area, stays as the layout gives it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

// How far down the box of the bolt handle `handle` (drawn in `look`) its root stands on the
// gun's drawing beneath it, in the box's units; none where the gun's drawing tops out within
// the reach of the handle's own root below the box's top, or stands nowhere under the knob.
// `paints` says whether the gun's drawing, the handle aside, paints at a content point.
std::optional<double> handleRootDown(const engine::Image& handle, const StandInLook& look,
                                     const std::function<bool(engine::Point)>& paints);

class StandInHandleRoot {
  public:
    // A drawn part: one drawn as "bolt_handle" by frames.
    void add(const std::shared_ptr<engine::Sprite>& sprite, const StandInLook& look);
    // Draws each handle whose box reaches up above the gun's drawing with its root on it:
    // measured once, with the handle at rest, and kept as the action works it.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);

  private:
    struct Drawn {
        std::weak_ptr<engine::Sprite> sprite;
        StandInLook look;
        bool measured = false;
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
