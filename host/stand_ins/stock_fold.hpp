// Lays a side-folding stock, folded, along its receiver's side. A drawn sheet shows its one
// drawing folded about the hinge: the stock lies the other way, ahead of it, as tall as it stands
// open, where the layout's frames leave it (across the magazine, above the top rail, behind the
// receiver). A real stock folded to the side lies beside the receiver at the receiver's height,
// on the side the gun is seen from. So the folded drawing is brought into the height the
// receiver has at the hinge (pressed into it where it is taller) and drawn over the body parts it
// lies along, the controls the user works still over it; its box, its touch areas and the
// layout's numbers stay as given. One folded to the far side lies behind the receiver, where
// the stacking already draws it, at the height it has open: only what reaches past the
// receiver's front is drawn (a skeleton stock's butt), so nothing of it stands over the
// receiver or below it. Either way a hinge block fixed on the receiver's rear, which the frame
// swings on, stays standing where it stands open, and what stands on it with it.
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

class StandInStockFold {
  public:
    // A drawn part: the stock, or a pattern layer over it.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Gives the stock its sheet's pose and its place in the stacking again.
    void takeAway();
    // Lays the part named "stock" under `root`, shown folded over its hinge, and the pattern
    // layers over it, along the drawn part it hinges on: called whenever the stacking has been
    // settled, before the joins.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Whether the last settle drew only a piece of `part` (a stock folded behind its receiver,
    // where it reaches past it): its shadow is that piece's.
    bool showsPieceOf(const engine::DisplayObject& part) const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        bool foldsAway = false;
        // Where its drawing has the hinge block fixed on the receiver, in its box's units, and
        // the look that block is drawn in.
        std::optional<engine::Bounds> hingeBlock = {};
        Shade shade = {};
        ShapeDetail detail = {};
        // Whether the last settle drew that block where it stands open, beneath the stock.
        bool blockStood = false;
        std::optional<engine::Transform> ownPose = {}, laidPose = {};
        // The piece of its picture shown, where only what reaches past the receiver is.
        std::optional<engine::TextureRegion> ownRegion = {}, laidRegion = {};
    };
    std::vector<Drawn> drawn_;
    // The holder's children before the stock was raised in it, and as they stood after.
    std::weak_ptr<engine::DisplayObject> holder_;
    std::vector<std::weak_ptr<engine::DisplayObject>> before_;
    std::vector<const engine::DisplayObject*> after_;
};

}  // namespace host
