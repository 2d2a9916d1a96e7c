// Lays a drawn grip on the grip of the pistol frame it is fitted to. The layouts place a grip
// panel by where its picture lies over the frame; a drawn box the catalogue's size may reach
// past the frame's drawn grip (up over the dust cover, down below the butt, back over the back
// strap). A real panel is screwed to the grip's side, the frame showing round it: the panel is
// drawn within the frame's grip, a little in from its edges, the layout's box kept.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

// How far in from the frame's drawn grip a panel on it stops, as a share of the grip's width
// across its top.
inline constexpr double kGripPanelInset = 0.04;

// Whether a part drawn as `shape` is a grip panel laid over a frame's grip.
bool isGripPanel(const std::string& shape);

class StandInGripFit {
  public:
    // A drawn part: a pistol frame a grip may lie on, or a grip panel.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Draws each grip panel whose middle lies on a frame's drawn grip within that grip, and
    // every other as its look draws it: called whenever the stacking has been settled.
    void settle(engine::Assets& assets);

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        engine::TexturePtr own;  // the drawing as its look draws it, in its whole box
    };
    std::vector<Drawn> frames_, grips_;
};

}  // namespace host
