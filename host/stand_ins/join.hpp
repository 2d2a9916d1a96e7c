// Joins a drawn part that stands clear of the rest of its gun to the part beside it. The
// layouts place a sight, a lever or a stock by where its picture's base, stem or tang would
// meet the gun; a drawn box the catalogue's size leaves a gap there, so the drawing grows the
// post, stem or tang across it, beneath the part (engine::Image's underlay).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInJoins {
  public:
    StandInJoins();
    ~StandInJoins();
    // A part drawn as a stand-in in `look`: its join takes its shade, and reaches as far as
    // what the part is drawn as may stand from what carries it.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws anew the joins of the named parts under `root` that stand clear of every other,
    // leaving out where a join would lie over a part that answers a touch: called whenever the
    // stacking has been settled.
    // `eachPose` calls what it is given with the gun in each pose its parts move through (the
    // bolt home and drawn back), then puts it back; none: the gun as it stands.
    using EachPose = std::function<void(const std::function<void()>&)>;
    // `bodyOf` gives where another rule drew a part on past its picture (a receiver drawn on
    // back over the trigger's pull, a lower run up to its upper), in the part's own units: what
    // meets that meets the part.
    using BodyOf = std::function<std::optional<engine::Bounds>(const engine::DisplayObject&)>;
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                const EachPose& eachPose = {}, const BodyOf& bodyOf = {});
    // Draws anew the joins of the `moving` parts alone (and of a part without one of its own
    // that they no longer hold), where the gun stands, every other part keeping the join it has:
    // pieces turning under a finger hang on the gun at every step without the whole gun joined
    // anew in every pose.
    void settleOf(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                  const std::set<const engine::DisplayObject*>& moving, const BodyOf& bodyOf = {});
    // Takes away every join drawn, leaving each part its own drawing.
    void takeAway();

  private:
    // One pose's joins; `first`: the pose the gun is joined in before any other. Only the joins
    // of `only` where given.
    void settleInPose(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                      bool first, const BodyOf& bodyOf,
                      const std::set<const engine::DisplayObject*>* only = nullptr);
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        Shade shade;
        double longest = 0;         // the longest join it reaches the gun by
        bool standsOnBase = false;  // a sight: on a post or a base, bent down where need be
        // A barrel or muzzle device: one that a slide drawn back leaves ahead of it runs back
        // along the bore into the slide.
        bool alongTheBore = false;
        // A charging handle: one that the bolt drawn back leaves behind its receiver runs
        // forward along its line into the receiver.
        bool ridesForward = false;
        // Joined by settleOf for where the moving parts stood then, not being one of them.
        bool joinedWhileMoving = false;
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
