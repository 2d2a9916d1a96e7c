// Keeps the opening of the guard round a trigger clear of the part the gun's grip hangs from.
// A rifle whose stock is its whole rear (its grip hung from the stock's underside, as the grip's
// catalogue `root` names it) has the stock's box laid from behind the magazine back over the
// grip, the trigger hanging in front of the stock in a guard drawn on another part: drawn in its
// box, the stock's body fills the guard's opening down to near the guard's bar, so that no
// finger's room shows round the trigger. On the real gun the underside of that rear runs at the
// top of the guard ahead of the grip, the trigger hanging below it in the guard and the grip
// behind. So, where that part's drawing stands down in the guard's opening ahead of the trigger,
// it (and each pattern layer over it) is cleared below the guard's top, from its front back to
// the grip's front; its box, touch area and the layout's numbers stay. A stock folded away from
// the guard stands in no opening and is drawn as it stands.
// A pistol frame's own guard is kept open the same way from what is drawn beneath the frame: an
// inner frame (the catalogue draws it as "receiver_inner", the rails inside the frame the slide
// runs on) whose box the layout lays down through the frame's guard, lower than the frame's dust
// cover, would fill the loop and stand out below it and behind the grip. Being inside the frame,
// it is cleared below the cover's foot wherever the frame's drawing paints nothing over it, so
// that the loop reads as an opening round the trigger; above the cover (up in the slide, where
// the slide drawn back shows it) it is drawn as it stands. So is any other part drawn beneath
// the frame whose box the layout lays wholly inside the frame's below the dust cover, the frame
// hiding most of its drawing: what shows of it is a sliver at the frame's edges (sights laid at
// the guard's foot, their tops a unit over the loop's foot).
// An AR-style lower's grip tab, behind its guard, lies under the top of the grip screwed to it.
// Where the layout hangs the grip further forward, its back ahead of the tab's rear, the tab
// would stand out behind the grip as a block of its own: it is cleared behind the grip's
// drawing, so that the lower's rear behind the grip is its body alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/cleared_drawing.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInGuardOpening {
  public:
    // A drawn part: a grip hung from the part its look names, or a part one may hang from.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Gives each part cleared over the guard's opening its own drawing again.
    void takeAway();
    // Clears the part the grip under `root` hangs from over the opening of the guard drawn on
    // `guardedBy` round the part named "trigger", and each inner frame under `root` outside its
    // frame's drawing below the dust cover: called once the grips are placed, before the joins.
    void settle(const Parts& parts, const engine::Group& root, const engine::Image* guardedBy,
                engine::Assets& assets);

  private:
    void clearInnerFrames(const engine::Group& root, engine::Assets& assets);
    void clearOverOpening(const Parts& parts, const engine::Group& root,
                          const engine::Image* guardedBy, engine::Assets& assets);
    // Clears the tab of each AR-style lower under `root` behind the grip hung under it.
    void clearTabsUnderGrip(const Parts& parts, const engine::Group& root, engine::Assets& assets);

    using Drawn = ClearedDrawing;
    std::vector<Drawn> drawn_;
};

}  // namespace host
