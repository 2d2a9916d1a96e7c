// Lays a revolver's grip on its frame's grip frame. A real revolver's grip (its stocks) is
// screwed round the frame's grip frame, its front meeting the front strap; the layouts place the
// grip by where its picture lies, and a drawn box the catalogue's size may stand behind the
// frame's drawn grip frame, clear of it, the frame's strap showing as a second grip ahead of it
// with the background between them. Such a grip is drawn moved forward until its front meets the
// strap's front, covering the grip frame; its box, and so its touch area, stays as the layout
// gives it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

// The pose (in shares of its box, as engine::Image::setPose takes it) that draws `grip` with
// its front on the front strap of the revolver frame `frame` (drawn in `frameLook`), where the
// grip stands behind the front strap within a grip's width of the grip frame's rear, down the
// grip frame's height; none where it does not, or where `frameLook` draws no revolver frame.
// `grip` is measured as drawn without a pose.
std::optional<engine::Transform> gripOnRevolverFrame(const engine::Image& grip,
                                                     const engine::Image& frame,
                                                     const StandInLook& frameLook);

class StandInGripPlace {
  public:
    // A drawn part: a revolver frame a grip may lie on, or a grip.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Draws each grip again as it was, unposed.
    void takeAway();
    // Draws each grip standing behind a revolver frame's grip frame on it: called whenever the
    // stacking has been settled.
    void settle();

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        bool posed = false;  // moved onto its frame by the last settle
    };
    std::vector<Drawn> frames_, grips_;
};

}  // namespace host
