// Hangs a trigger from the underside of the part its catalogue names. A layout places the trigger
// by where its picture lay over the gun, and on a receiver drawn as a block (a submachine gun's
// box receiver with the grip hung from its underside) a stand-in drawn in that box stands up
// inside the receiver's side (or its middle does, its tip just below the receiver's underside),
// where no finger reaches it and no guard can stand round it. The real trigger comes out of the
// receiver's underside ahead of the grip: it is drawn there, a fifth of its height left in the
// receiver, as a pistol's trigger standing up in its frame is drawn hanging into the guard's
// opening. It swings about its pin carried down with it, so that its pull is the trigger's own,
// and the guard is then drawn round that pull. The trigger's box, and so its touch area, stays
// as the layout gives it; a finger on the drawing pulls it. One standing on the side of a part
// of the body drawn over the part it pivots in (a rifle's stock laid over its receiver, the
// trigger's foot closed in the stock's side) hangs the same way from that part's underside, the
// deepest such part where several stand round it. A trigger the layout hangs clear
// below the part it pivots in, on nothing but a stub from its guard, is drawn up to that part's
// underside the same way, the guard drawn anew round it there.
#pragma once

#include <functional>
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

class StandInTriggerHang {
  public:
    // A drawn part: a trigger whose catalogue names the part whose underside its top meets (its
    // `meets`).
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Every trigger back in its box.
    void takeAway();
    // Hangs each trigger under `root` that stands up inside the side of the part it hangs from
    // from that part's underside: called whenever the stacking has been settled, before the guard
    // is drawn round the trigger.
    // A part drawn round the trigger's swing (`standsRound`, for the trigger drawn within the
    // bounds given on the content area: a thumbhole stock with no grip of its own there) is
    // none the trigger hangs below.
    using StandsRound =
        std::function<bool(const engine::DisplayObject& part, const engine::Bounds& trigger)>;
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                const StandsRound& standsRound = {});
    // Draws up to the underside of the part it hangs from each trigger under `root` that the
    // layout hangs clear below it (the part's own drawing: a housing the guard drew it on down
    // with goes once the trigger hangs from the part), or up to a part of the body drawn over
    // that underside, which the trigger meets first: called once the guard is drawn, which is
    // then drawn anew round the trigger where it hangs (so whether any was drawn up is given
    // back).
    bool lift(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Whether the last settle drew `part` elsewhere than its box (its shadow follows it).
    bool places(const engine::DisplayObject& part) const;
    // Whether a trigger added hangs from the part of `category`: that part needs no opening cut
    // through it for the trigger, which comes out of its underside.
    bool hangsFrom(const std::string& category) const;
    // The part the last settle or lift drew `trigger` hanging from (the part its catalogue names),
    // where it drew it so; none where it left it in its box.
    const engine::DisplayObject* hungFrom(const engine::DisplayObject& trigger,
                                          const Parts& parts) const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        bool hung = false;
        double down = 0;             // how far (content units) it is drawn below its box
        bool belowPartOver = false;  // hung below a part drawn over the one it meets
    };
    std::vector<Drawn> drawn_;
    // Draws `image` `down` content units lower (higher where negative) than its box.
    static void hangBy(engine::Image& image, double down);
    // A trigger added that may be hung here, drawn at rest with the part it meets: the part,
    // and where the trigger's drawing stands; none for a trigger another rule draws elsewhere.
    struct Hangs {
        std::shared_ptr<engine::Image> image;
        const engine::DisplayObject* carrier;
        engine::Bounds drawn;
    };
    static std::optional<Hangs> hangs(const Drawn& d, const Parts& parts, const engine::Group& root,
                                      engine::Assets& assets);
    // How much further down than `down` below its box the trigger of `h` is drawn to hang below
    // the deepest part of the gun's body drawn over it whose side closes its foot in it (a stock
    // laid over the receiver it pivots in); none where no such part stands round its foot.
    static std::optional<double> dropBelowPartsOver(const Hangs& h, const Parts& parts,
                                                    const engine::Group& root, double down,
                                                    const StandsRound& standsRound);
};

}  // namespace host
