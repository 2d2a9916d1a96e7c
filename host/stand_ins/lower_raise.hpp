// Draws a lower receiver up against the part its top meets where the trigger hangs in the gap
// between them. The layout may stand a lower's box clear below its upper (its catalogue names the
// part it meets) with the trigger hung from above the lower's top, so that the trigger's foot
// stands no lower than the lower's body: run up to the upper, the lower's body would close over
// the whole trigger, and left where it is, the trigger hangs over its bar in the gap, no loop
// round it. The real gun's trigger housing sits on the underside of the receiver, the trigger
// hanging out of it into the guard. Such a lower is drawn moved up until its top meets that
// part's underside, its box, measure and touches kept where the layout gives them; the guard is
// then drawn round the trigger below its body. Where the gap alone leaves the trigger short of a
// finger's hold below the body, and the part it meets is drawn over it, the lower is drawn on up
// a little behind that part's underside. What stands up out of the lower from inside it (a
// hammer) is drawn moved up with it, its box and touches kept, so that nothing of it shows below
// the housing, and so is a grip hung from its underside, onto that underside. Moved up, a body
// that still hides the trigger but for its tip has the guard's opening rise into it to the
// trigger's root; so does the body of a lower run up to that part (StandInForeendReach) over a
// trigger hanging inside its box, drawn over all of the trigger but its lower part.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInLowerRaise {
  public:
    // A drawn part: one whose look names the part its top meets may be drawn up against it.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws every such part in its box again.
    void takeAway();
    // Draws up against the part it meets each part under `root` whose body would close over the
    // trigger hanging in the gap above it: called before the guard is drawn round the trigger.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Whether the last settle drew `part` moved up from its box (its shadow follows it): a lower
    // so drawn, or a part housed in it or hung from it.
    bool raises(const engine::DisplayObject& part) const;
    // Whether `part` is drawn up to the part its top meets, raised or run up: the trigger hangs
    // out of its underside there, never seen through a window cut in its body.
    bool meetsAbove(const engine::DisplayObject& part) const;
    // Where the last settle has the opening of the guard of `part`, drawn moved up (or run up,
    // the trigger hanging inside its box behind its body), rise into its body, down from its
    // box's top in its drawing's units: the trigger hanging through it is seen below the body all
    // but its root. None where the body's own underside leaves it seen.
    std::optional<double> openedTo(const engine::DisplayObject& part) const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        std::string meets;  // the part (its category) its top meets
        bool raised = false;
        std::optional<double> opened;  // where its guard's opening rises to, in its units
    };
    std::vector<Drawn> drawn_;
    // What stands up out of a lower so drawn from inside it (a hammer on its pin in the trigger
    // housing), or hangs from its underside (a grip), moved up with it.
    std::vector<std::weak_ptr<engine::Image>> housed_;
};

}  // namespace host
