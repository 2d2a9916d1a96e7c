// Seats a revolver crane's knuckle in its frame. A real crane pivots in the frame at the front
// of the cylinder's window, below the cylinder, its arm standing from there up the cylinder's
// front face; the layouts place the crane by where its picture lies, and its box's foot, where
// the crane's drawing puts its knuckle, may hang below the frame's underside or stand ahead of
// the frame under the barrel. Such a crane is drawn again within its box with its knuckle where
// the frame's drawing stands round it (not over the cylinder's window) and its arm at the
// cylinder's front, and it swings out about that knuckle; its box, and so its touch area, stays as
// the layout gives it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/sprite.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

// Where the crane drawn as `crane` (in `craneLook`, measured unseated) has its knuckle seated in
// the revolver frame `frame`, its arm's rear on the front of `cylinder` where one is given (the
// detail to draw it with, in the crane's box units); none where its own knuckle already lies
// within the frame's drawing, or the frame has no room for one in the crane's box.
std::optional<ShapeDetail> craneSeat(const engine::Image& crane, const StandInLook& craneLook,
                                     const engine::Image& frame,
                                     const engine::DisplayObject* cylinder);

// How far back towards its closed line the cylinder swung out on its crane is drawn, in its
// holder's units, the layout swinging it from `closeY` to `openY` (by its whole height, down over
// the guard or up over the top strap) where a real crane swings it out to the side: seen side-on
// it stays about where it stood in the frame's window, moved only a little the way the layout
// swings it. Its box and touch area, and the swing, stay as the layout gives them.
double swungCylinderDrawnBack(double closeY, double openY, double cylinderHeight);

class StandInCraneSeat {
  public:
    // A drawn part: a revolver frame, a cylinder or a crane drawn by frames.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Gives each crane its own drawing and poses again.
    void takeAway();
    // Draws each crane whose knuckle stands clear of its frame seated in it: called whenever the
    // stacking has been settled, before the joins.
    void settle(engine::Assets& assets);

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        std::shared_ptr<const engine::ImageSheet> own, seated;
    };
    std::vector<Drawn> frames_, cylinders_, cranes_;
};

}  // namespace host
