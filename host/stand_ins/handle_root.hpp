// Stands a bolt handle's root on the bolt. The layouts give some bolt handles a box reaching far
// up above the receiver, its knob low at the box's foot beside the receiver's rear; drawn from
// the box's top, the handle's stem would run from the knob up past the receiver into the air. A
// real handle leaves the bolt at the receiver's side and runs down and back to the knob: such a
// handle is drawn again in its box with its root on the bolt's axis, the knob where it was,
// and it turns up about that root. Its knob, where its box would stand it above the gun's
// drawing beside it (over the dip of a stock's comb behind the receiver), is drawn ahead, and
// smaller where that is not enough, until its top lies on that drawing, as a real knob stands
// beside the stock's side. A root that would hide a part the user works beneath it (a safety
// at the receiver's side under the bolt's rear) stands above that part, on the bolt still; where
// it cannot, the handle at rest is drawn open wherever that part paints, so the part shows over
// the handle where they cross and a finger there finds it; turned up or drawn back with the
// bolt, the handle is drawn whole. A knob that would lie over the trigger at some step of its
// pull (the trigger's top rising under the receiver's side as it swings back) is drawn the least
// way up clear of the whole swing, and smaller only where that is not enough, its top still on
// the gun's drawing, as a real knob stands over the receiver's side above the trigger so that
// the finger sees what it pulls. Its box, and so its touch area, stays as the layout gives it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

class Parts;
struct PartRecord;

// How far down the box of the bolt handle `handle` (drawn in `look`) its root stands on the
// bolt drawn within `bolt` (content bounds), in the box's units: on the bolt's axis, no lower
// than the shape can stand it above the knob; none where the root at the box's top already
// stands on the bolt, or the bolt is drawn nowhere under the root.
std::optional<double> handleRootDown(const engine::Image& handle, const StandInLook& look,
                                     const engine::Bounds& bolt);

class StandInHandleRoot {
  public:
    // A drawn part: one drawn as "bolt_handle" by frames.
    void add(const std::shared_ptr<engine::Sprite>& sprite, const StandInLook& look);
    // Draws each handle whose box reaches up above the gun's drawing with its root on it:
    // measured once, with the handle at rest, and kept as the action works it.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Draws the knob of each handle the last settle measured clear of the pull `triggerGroup`
    // swings (as `record` gives it) where the handle at rest covers the trigger at a step of
    // that pull: called once the trigger and its guard stand where they are drawn.
    void clearOfThePull(const Parts& parts, const engine::Group& root, engine::Group& triggerGroup,
                        const PartRecord* record, engine::Assets& assets);
    // Whether `part` is a handle drawn left open where a part the user works shows through it:
    // its sheet holds that drawing for its rest apart from the whole one, and its shadow is cast
    // from the drawing it shows.
    bool leavesOpen(const engine::DisplayObject& part) const;

  private:
    // How a handle measured is drawn: the look it is drawn in (its root and its knob), where it
    // stands at rest and the parts it is left open over there.
    struct Drawing {
        StandInLook look;
        engine::Transform atRest;
        std::vector<PaintedPart> shown;
    };
    struct Drawn {
        std::weak_ptr<engine::Sprite> sprite;
        StandInLook look;
        bool measured = false;
        bool open = false;
        // As the settle measuring it drew it, until the knob is drawn clear of the pull.
        std::optional<Drawing> measuredAs = std::nullopt;
    };
    // Draws the handle of `d` as `drawing` gives it; whether it was drawn.
    bool draw(Drawn& d, const Drawing& drawing, engine::Assets& assets);
    std::vector<Drawn> drawn_;
};

}  // namespace host
