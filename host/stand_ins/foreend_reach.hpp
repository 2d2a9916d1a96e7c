// Runs a bullpup's hand guard up to the barrel and receiver above it. On such a gun the lower
// front of the housing is one moulding with the rest of it, running forward under the barrel;
// the layout hangs the hand guard's box below the barrel where its picture's top would meet it,
// so that a hand guard drawn in its box alone floats there, held by a thin post. A hand guard
// drawn as "handguard_moulded" has its top run up beneath it (engine::Image's backing, where no
// guard is drawn on it), in
// its own units and finish, to the underside of what the gun draws above it, along its whole
// length; its box and touch stay where the layout gives them. A part whose catalogue names the
// part its top meets (a lower receiver that the layout stands clear below its upper, where its
// picture's top would meet the upper's underside) is run up the same way to that part alone,
// drawn beneath the part it meets, or beneath its own where that already has a drawing there; one
// drawn moved up against it (StandInLowerRaise) is run on from where it is drawn into what of that
// part's underside still stands clear above it (a corner chamfered up), to that part's end. Only
// a gap that shows background somewhere is closed so: where what the gun draws between them (a
// barrel, a bolt) fills it all along, nothing is drawn, and where background shows right beneath
// the part met, above what stands between, that part is drawn on down to it there. Where
// the part it meets moves with the action (a bolt over a receiver), the reach stands on the part
// itself, read with the action home, so that it stays where it is as that part runs back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInForeendReach {
  public:
    // A drawn part: a hand guard moulded with its housing, or a part whose look names the part
    // it meets, reaches up; any other may be what such a part reaches up to.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Takes every reach drawn away, so that the rules settled before this one measure the parts
    // as they are drawn.
    void takeAway();
    // Runs each such hand guard under `root` up to what is drawn above it: called whenever the
    // stacking has been settled, before the joins. `eachPose` calls what it is given with the gun
    // in each pose its bolt moves through (home first, and then gives the gun back as it stood):
    // a part met that stands elsewhere in another pose moves with the action, and a reach up to
    // it standing on its own part is read with the action home.
    using EachPose = std::function<void(const std::function<void()>&)>;
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                const EachPose& eachPose = {});
    // Where the reaches drawn beneath `part` lie, in its own units as its pose leaves them; none
    // where none is. What meets a reach meets the part it is drawn with.
    std::optional<engine::Bounds> reachOn(const engine::DisplayObject& part) const;

  private:
    // Runs the reaches up where the gun stands now; `moving` holds the parts met that move with
    // the action. `standingOnly`: only the reaches that stand on their own part, up to such a
    // part (read with the action home); else only the others.
    void settleHere(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                    const std::set<const engine::DisplayObject*>& moving, bool standingOnly);
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        Shade shade;
        engine::TexturePtr drawn;             // the reach last drawn beneath it
        std::optional<engine::Bounds> reach;  // where the reaches drawn beneath it lie
        bool moulded = false;                 // a hand guard moulded with its housing
        std::optional<std::string> meets;     // the part (its category) its top meets
        // Drawn on to the part it meets by a rule of its own (a stock to its receiver's rear),
        // never run up to it: it may close the gap above another part that meets it.
        bool ownRule = false;
        // What was beneath it before the reach was drawn with it (a guard round the trigger).
        std::optional<engine::Image::Underlay> beneath;
        // A block drawn spanning the gap between the parts above and below it (a barrel block):
        // a reach beside it stops at it.
        bool spans = false;
    };
    std::vector<Drawn> drawn_;
};

// Whether a part drawn as `shape` is a hand guard moulded with the housing above it.
bool reachesUpToHousing(std::string_view shape);

}  // namespace host
