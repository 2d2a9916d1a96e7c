// Draws a spring the layouts lay along a tube inside it: a part's spring (a bipod's, riding
// the cocking tube) whose box lies along a tube's and crosses it is drawn inside the tube,
// where its slot shows it, not bare on the tube. The spring's box, measure and touches stay as
// the layout gives them; a spring turned out of the tube's line (the bipod unfolded) stays
// drawn in the tube where it last lay in it, rather than bare in its box clear of the gun.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class StandInSprings {
  public:
    // A part drawn as a stand-in in `look`: a spring, or a tube a spring may lie in.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Lays every spring under `root` lying along a tube under it in that tube, and every
    // other back in its box.
    void settle(const engine::Group& root);
    // Every spring back in its box.
    void takeAway();

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        bool spring = false;
        std::optional<engine::Transform> posed;  // the pose this rule gave it
        // Where it was last drawn in a tube, on the content area.
        std::optional<engine::Bounds> laidIn;
    };
    std::vector<Drawn> drawn_;
};

// Where a spring whose box is `spring` (on the content area) is drawn when it lies along a tube
// whose box is `tube`: the stretch of it inside the tube, across it where the tube's slot shows
// it; none where it does not lie along that tube (it crosses less than half its
// length, stands clear of it, or stands across it).
std::optional<engine::Bounds> springInTube(const engine::Bounds& spring,
                                           const engine::Bounds& tube);

}  // namespace host
