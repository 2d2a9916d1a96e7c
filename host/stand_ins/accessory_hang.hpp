// Turns over an accessory drawn on a clamp at its foot (a sight, a light, a laser) where its slot
// hangs it under a rail: the same drawing serves a top rail and a bottom one, and under a rail
// its clamp belongs on the rail, the body below it, not the clamp hanging under the body held up
// by a switch. The part is drawn turned over in its box, so that the joins, the openings and its
// shadow take the drawing as it is seen; its box, measure and touches stay as the slot places
// them.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class StandInAccessoryHangs {
  public:
    // A part drawn as a stand-in in `look`: kept where the shape stands on a clamp at its foot.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws every such part whose accessory slot hangs it under a rail turned over, and every
    // other as it was drawn.
    void settle(engine::Assets& assets);

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        StandInLook look;
        engine::TexturePtr drawn;  // its drawing the right way up
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
