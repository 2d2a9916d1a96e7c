// Stands what is fitted over the receiver on the side mount its receiver carries. A rifle of the
// AK kind carries a mount rail on its receiver's side, below the receiver's top; the layout
// stacks that mount beneath the receiver, where its drawing would be hidden, so the receiver
// draws the mount over its own side (engine::Image's overlay: a finger on it means the mount).
// The real rail sits low on the receiver, clear of the ejection port and the bolt carrier and
// charging handle that run in it: where the mount's box would have it cover the port a
// receiver's drawing opens on its side, where that port is seen past the receivers drawn over
// it, the mount is drawn lower, its top at the port's foot, as far as the receiver's box holds
// it, and the bracket of an optic fitted over it runs down clear of the port to it there.
// A real optic fitted there sits clear above the receiver on a bracket clamped to that rail.
// Where the gun lists no top rail, the layouts stand an optic's slot on the receiver's bare top
// edge, over the mount: there the optic is drawn raised clear above that edge on the bracket, a
// plate from its foot down the receiver's side to the mount's rail, the clamp over the rail
// (engine::Image's riser, a piece of the optic: it moves, hides and casts its shadow with it,
// and a finger on it means the optic). The slot's box, place and touches stay as the layout
// gives them; the raised drawing takes the finger as its box does. An optic keeps its bracket
// clear of a part the user works (a charging handle beside it), on the stretch of the mount
// beside that part; one over too little of the mount to clamp on, and whatever else stands on
// that edge (a light, a laser: no side-mount items), stands on a short rail drawn under its foot
// on the part beneath, where it stood on the bare edge.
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

class StandInSideMounts {
  public:
    // A part drawn as a stand-in in `look`: every one is kept, for what a slot fits is known
    // only once it is fitted.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws the receiver's side mount (the part named "mounter" under `root`, drawn as a mount,
    // its box within a receiver's below that receiver's top) on the receiver where it is stacked
    // beneath it, below the receiver's port where it would cover it; every optic fitted over it
    // raised on its bracket, and what else stands on the receiver's bare top edge on its rail.
    // Called once the risers are drawn.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Takes away what the last settle drew, so that the parts are measured as their own.
    void takeAway();
    // Whether the last settle drew `part` raised above its box, or a side rail shorter than it.
    bool drawsOffItsBox(const engine::DisplayObject& part) const;
    // How far (content units, down positive) the last settle drew `part` raised on its bracket;
    // none where it drew it where it stands.
    std::optional<double> raisedBy(const engine::DisplayObject& part) const;

  private:
    // Draws each side rail (drawn in the "rail_side" look) whose box reaches on along its line past
    // the parts of the gun it is fixed on, over nothing, where those parts end: a rail is fixed on
    // a part's side and ends with it. Its box and touches stay as the layout gives them.
    void endSideRailsOnTheGun(const Parts& parts, const engine::Group& root,
                              engine::Assets& assets);
    // Draws each side rail (drawn in the "rail_side" look), and each bipod's clamp (the gun's own
    // "bipod"), that the layout stacks beneath the part it is fixed on over that part's side
    // (engine::Image's overlay: a finger on it means the rail or the bipod).
    void drawSideRailsOver(const Parts& parts, const engine::Group& root);
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        StandInLook look;
        bool underlaid = false;  // the last settle drew its bracket or rail
        bool raised = false;     // the last settle drew it raised on its bracket
        bool ended = false;      // the last settle drew it ended where the gun ends
        engine::TexturePtr own;  // its drawing in its box
    };
    std::vector<Drawn> drawn_;
    // The receiver the last settle drew the mount on.
    std::weak_ptr<engine::Image> drawnOn_;
    // The mount the last settle drew lowered in its own box, clear of the receiver's port.
    std::weak_ptr<engine::Image> loweredMount_;
    // The parts the last settle drew side rails on.
    std::vector<std::weak_ptr<engine::Image>> railsDrawnOn_;
};

}  // namespace host
