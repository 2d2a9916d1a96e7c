// Lays the parts fixed along the underside of another on it. The layouts place a bottom rail, a
// cleaning rod or a lower hand guard by where its picture lies; a drawn box the catalogue's size
// may stand clear below what holds it (a rail on a post under its hand guard, a rod hanging
// under the barrel), or over the magazine where the layout centres the guard's box on it. The
// catalogue's `stand_in` shape says what holds each:
// - "rail_under": the rail is drawn raised onto the underside of the nearest drawing above it;
// - "cleaning_rod": the rod is drawn raised onto the barrel's underside, its rear running on
//   behind the hand guard;
// - "handguard_lower": the guard is drawn ahead of the magazine well, from the well's front
//   forward its box's length, from the underside of the receiver above down to a rail fixed
//   under it (pressed into that height);
// - "handguard_upper": an upper hand guard over the gas tube is drawn from its box's top down
//   onto the top of the nearest drawing beneath it along its length (the lower hand guard, or
//   the barrel where no guard drawn over it holds it inside), its underside a straight line
//   along that top, and its rear on back to the front of what stands behind it at its height
//   (the receiver), no further than its box is deep. So is a part drawn as a hand guard
//   ("handguard", "handguard_wood") whose box stands over another's along most of its length:
//   the cover over the gas tube between them, its top kept as its box draws it.
// A bipod's mount hung from a rail so raised ("bipod", "bipod_mount"), its box's top inside the
// rail's box, is drawn on up by the rail's move, so that it still meets the rail, where that
// move is no more than half the mount's height.
// A carrying handle drawn as a bridge ("carrying_handle_bridge") whose box the layout stands
// clear above the receiver is drawn on down at each of its feet to the top of what the gun draws
// beneath that foot, its grip bar and the rail along its top as its box draws them, so that it
// stands on the receiver on its two feet rather than on a post. One its catalogue stands on a
// part (`stands_on`) over something that part carries (a slide) is drawn spread along to stand
// its feet on that part where its top is clear, ahead of and behind what it bridges.
// And a mount or a sight its catalogue stands on another part (`stands_on`) whose box the layout
// lets into the side of that part, its top below that part's drawn top (the galils' mounter
// inside the hand guard's side under the gas tube, a front sight boxed inside the hand guard
// whose top rail it is clamped on), is drawn raised until its foot stands on that part's top, so
// that what is fitted on it stands on its rail over the part rather than sunk in it, and a sight
// stacked beneath the part is seen over it.
// Each keeps its box, measure and touches as the layout gives them; what is fitted on a rail
// is drawn moved with it (StandInRailHangs).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/rail_riser.hpp"

namespace host {

class Parts;

// Draws `image` again as `look` over `to` (content units), its box, measure and touches kept: its
// pose lays the new drawing there. `key` names what it is drawn for and the detail it adds; false
// where no drawing came of it.
bool drawnAgainOver(engine::Image& image, const StandInLook& look, const engine::Bounds& to,
                    DrawingKey key, engine::Assets& assets);

class StandInFixedUnder {
  public:
    // A drawn part: one fixed under another, or a barrel a rod may lie under.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws every such part again in its box, as drawn.
    void takeAway();
    // Where a carrying handle drawn as a bridge, which its catalogue stands on a part it stands
    // clear above, stands its feet on that part clear of what it stands over (none: on what
    // stands beneath its own feet).
    using FeetOn =
        std::function<std::optional<StandInRailRisers::StandingFeet>(const engine::DisplayObject&)>;
    // Lays every part under `root` fixed under another on it.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                const FeetOn& feetOn = {});
    // How far (content units, down positive) the last settle drew the rail `part` from its box;
    // none where it left it there.
    std::optional<double> movedBy(const engine::DisplayObject& part) const;
    // Whether `part` is a rail: one laid under another or one left where it is.
    bool isRail(const engine::DisplayObject& part) const;
    // Whether the last settle drew `part` away from its box: its shadow lies as it does.
    bool lays(const engine::DisplayObject& part) const;

  private:
    // A rail laid on what holds it, a rod, a lower hand guard; a barrel or a rail left where it
    // is, which those are laid against.
    // A hand guard's body (Guard) is laid as an upper guard where it covers another.
    // A carrying handle on two feet (Bridge) is drawn on down to what it stands on.
    // A tube magazine (Tube) hangs under the barrel as a rod does, drawn up to it where it is.
    // A bipod's mount (Hung) is drawn up to the rail it hangs from where that rail is raised.
    enum class Kind {
        Rail,
        Rod,
        Tube,
        LowerGuard,
        UpperGuard,
        Guard,
        Barrel,
        Carried,
        StandsOn,
        Bridge,
        Hung
    };
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        Kind kind = Kind::Rail;
        StandInLook look;
        engine::TexturePtr own;  // the part's drawing in its box
        bool laid = false;
        std::optional<double> wellFront;  // where the last settle found the well's front
        double raisedBy = 0;              // a rail's move, as the last settle drew it
    };
    void layLowerGuard(Drawn& d, const Parts& parts, const engine::Group& root,
                       engine::Assets& assets);
    void layUpperGuard(Drawn& d, const Parts& parts, const engine::Group& root,
                       engine::Assets& assets);
    // Whether the hand guard `d` stands over another along most of its length, the gas tube
    // between them: the cover over it.
    bool coversGuard(const Drawn& d, const engine::Group& root) const;
    // Where a tube magazine drawn over `own` (content units) with an extension on its front is
    // drawn from: another tube whose catalogue names it the part it runs to, drawn up to its
    // front (the front itself) or over it (that one's rear); none where it has none.
    std::optional<double> extensionRear(const engine::DisplayObject& tube,
                                        const engine::Bounds& own, const Parts& parts,
                                        const engine::Group& root, engine::Assets& assets) const;
    void raiseOntoTop(Drawn& d, const Parts& parts, const engine::Group& root,
                      engine::Assets& assets);
    void reachRaisedRail(Drawn& d, const engine::Group& root, engine::Assets& assets);
    void layBridge(Drawn& d, const Parts& parts, const engine::Group& root, engine::Assets& assets,
                   const FeetOn& feetOn);
    std::vector<Drawn> drawn_;
};

}  // namespace host
