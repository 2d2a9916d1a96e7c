// Runs a part on along its line to the part ahead of it that it runs to. The layouts place some
// parts by where their picture's end meets the part ahead (a gas tube by where its plug enters
// the gas block or the front sight's block), and a box the catalogue's size then stands a few
// units short of that part. The real part runs into it: the gas tube is held in the block. So a
// part whose catalogue names the part it runs to (`runs_to`) is drawn spread on along its line
// from its far end to where that part is first drawn there, its box and touch area kept where
// the layout gives them; a part standing further off than a short reach is left to the joins.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInRunTo {
  public:
    // A drawn part: one whose look names the part it runs to may be drawn on to it, and so may
    // each pattern layer over it.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws every such part in its box again.
    void takeAway();
    // Draws each such part under `root` on along its line to the part it runs to, where its box
    // stands short of that part's drawing: called before the hand guards are run up to it.
    void settle(const Parts& parts, const engine::Group& root);
    // Whether the last settle drew `part` on past its box (its shadow follows it).
    bool runs(const engine::DisplayObject& part) const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        std::string runsTo;  // the part (its category) it runs to
        // The pose it was drawn in before the last settle ran it on, and the one it set.
        std::optional<engine::Transform> own, ran;
        bool running = false;
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
