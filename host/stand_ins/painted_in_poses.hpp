// Where each drawn part paints in every pose the mechanism puts the gun in, read in one walk of
// the poses for all the mounts a settle stands on the gun: each keeps its riser clear of what
// moves beneath it and foots its clamps behind what moves across them, and asks the same of
// every part.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/display_object.hpp"
#include "engine/geometry.hpp"

namespace host {

class Parts;

class PaintedInPoses {
  public:
    // `eachPose` calls what it is given with the gun in each pose (home and drawn back).
    using EachPose = std::function<void(const std::function<void()>&)>;
    PaintedInPoses(engine::Assets& assets, const Parts& parts, EachPose eachPose)
        : assets_(assets), parts_(parts), eachPose_(std::move(eachPose)) {}

    struct Seen {
        engine::DisplayObject* part;
        size_t drawn;         // its place in the order the gun is drawn in, back to front
        bool worked = false;  // the user works it
        bool leaves = false;  // a piece of the magazine, which leaves the gun
        // Where it paints in each pose it is seen in (content units), once for each name it is
        // listed under.
        std::vector<engine::Bounds> painted;
    };
    // Every listed part seen in some pose (no group, nor a part's shadow, touch area or pattern
    // layer) drawn on the stage `on` stands on: the poses are walked when first asked, so a
    // settle that stands no mount walks none.
    const std::vector<Seen>& seen(const engine::DisplayObject& on);
    // `o`'s place in the order the stage is drawn in (after seen()).
    size_t drawnAt(const engine::DisplayObject& o) const { return order_.at(&o); }

  private:
    engine::Assets& assets_;
    const Parts& parts_;
    EachPose eachPose_;
    std::optional<std::vector<Seen>> seen_;
    std::unordered_map<const engine::DisplayObject*, size_t> order_;
};

}  // namespace host
