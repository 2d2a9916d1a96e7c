// Draws a riser under a side rail that stands off its part's picture. The layouts give a
// rail's line where the gun's own picture carries it; a part drawn as a box the catalogue's size
// may end short of that line, and an accessory on the side rail would hang in the air beside
// the part. The riser, a plate from the part's edge out past the line along the rail, is drawn
// on the part (engine::Image's riser), so the accessory stands on it. So is the riser of a top or
// bottom rail whose line the layout lays inside a body it is not on (a barrel's rail under the
// slide over it), drawn out to where the accessory placement stands it, clear of that body.
// A rail part drawn as a mount or a rail the layout lays over a pistol's slide is drawn where a
// pistol carries its rail, on the frame's dust cover under that slide, its box and touches kept.
// A top rail whose line the layout lays clear above its part is drawn there on a riser of its
// own (host/stand_ins/rail_mount), drawn on the part in the same way; so is one laid nearer its
// part's box on a gas tube, its cover or a hand guard whose drawing falls away below the line
// along most of it, on a plate down behind the drawing; and so is the mount a handle standing
// clear above the part its catalogue says it stands on (`stands_on`) is carried on to.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/painted_in_poses.hpp"

namespace host {

class Parts;
struct Rail;
struct RailMountStretch;

// Whether `part` (a part's name) is one a real gun carries railed ahead of its receiver (a gas
// tube, its cover, a hand guard), whose stand-in may fall short of a rail's line along its top:
// the rail is drawn level along the line on a plate down behind the drawing. A receiver's
// picture draws the rail along its top.
bool railedAhead(const std::string& part);

// The columns of a part's body along a top rail's line, from its drawing's top read in each
// column along the line, in content units (none where it draws nothing there): [first, last), all
// of them but a short piece standing out of either end of the body with its top a step below the
// body's end (a latch button out of a cover's rear, a lug). The plate carrying the rail ends over
// the body, so it fills nothing in over such a piece, which stays in sight as its part draws it.
std::pair<size_t, size_t> railedBodyColumns(const std::vector<std::optional<double>>& tops);

class StandInRailRisers {
  public:
    // A part drawn as a stand-in in `look`: a riser drawn on it takes its shade. One added
    // `underOnly` (a drawn sheet: a stock) carries only the rails drawn along its underside.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look,
             bool underOnly = false);
    // Draws anew the risers of every part carrying one of `rails` (as the accessory placement
    // reads them) whose line stands off its drawing: a side rail, or a top or bottom rail drawn
    // out clear of a body the layout lays it inside.
    // A top rail the layout lays clear above its part is drawn on a riser from the part up to
    // it, left clear of the parts the user works in each pose `eachPose` puts the gun in.
    // A rail drawn along a part's underside where what is fitted hangs from a line the layout
    // lays clear below it (content units), slotted along its foot, left clear above `top`; or,
    // `onTop`, along the top of a part that carries no rail there, under what stands on it,
    // slotted along its top, each such rail a piece of its own.
    struct UnderRail {
        const engine::DisplayObject* part;
        engine::Bounds box;
        std::vector<engine::Point> top;
        bool onTop = false;
    };
    using EachPose = std::function<void(const std::function<void()>&)>;
    void settle(engine::Assets& assets, const Parts& parts, const std::vector<Rail>& rails,
                const EachPose& eachPose, const std::vector<UnderRail>& underRails = {});
    // Where a part drawn as a mount is drawn instead of its box, in the coordinates of the gun's
    // main group `main` (the accessory placement's onDustCover); none: in its box.
    using Moved = std::function<std::optional<engine::Bounds>(const engine::DisplayObject&)>;
    // Lays the drawing of every mount `drawnAt` moves where it says, rail down, the rail
    // facing what hangs under the cover; a rail part carrying no line whose box reaches back
    // across the magazine's face is drawn from its front to short of the magazine; every other
    // keeps its box.
    void place(const engine::DisplayObject& main, const Parts& parts, engine::Assets& assets,
               const Moved& drawnAt);
    // Whether `part` is drawn with a rail along its top of its own (a mount, a railed hand
    // guard, a revolver's sight rail): what stands on its top edge stands on that rail.
    bool drawsRail(const engine::DisplayObject& part) const;
    // Every part drawn so, shown or not.
    std::vector<const engine::DisplayObject*> railed() const;
    // Every part drawn as a rail fixed on its part's side, seen face-on, shown or not.
    std::vector<const engine::DisplayObject*> onSide() const;
    // Whether `part` is a handle or mount its catalogue stands on another part (`stands_on`),
    // its mount's blocks reaching down to it.
    bool standsOnAPart(const engine::DisplayObject& part) const;
    // The parts drawn standing clear above `part` on it: the handles its catalogue stands there.
    std::vector<const engine::DisplayObject*> standingOn(const Parts& parts,
                                                         const engine::DisplayObject& part) const;
    // Where a handle drawn as a bridge, standing clear above the part its catalogue stands it on,
    // stands its feet on that part clear of what it stands over in each pose `eachPose` puts the
    // gun in (content units): the stretches of that part's top clear for its front foot and its
    // rear foot, and the foot of their mounts on it; none where it stands on no part so, or on one
    // foot.
    struct StandingFeet {
        std::pair<double, double> front, rear;
        double foot = 0;
    };
    std::optional<StandingFeet> handleFeet(engine::Assets& assets, const Parts& parts,
                                           const engine::DisplayObject& handle,
                                           const EachPose& eachPose) const;

    // Where the clamp feet of the mount `mount` stand that other parts draw behind what moves
    // over them, in the mount's own units: a piece of the mount, that the joins reach as they
    // reach it; none where none are drawn for it.
    std::optional<engine::Bounds> feetDrawnFor(const engine::DisplayObject& mount) const;

  private:
    // Where a side rail is drawn beneath `fitted`, an accessory on a side rail, and in what shade
    // (content units): along its line, reaching past the accessory's drawing, where the rail the
    // gun draws there (its rail part's drawing, a riser out to it) does not reach past that
    // drawing, hidden behind it, or none draws it (a line on a hand guard's face).
    std::optional<std::pair<engine::Bounds, Shade>> sideRailUnder(
        engine::Assets& assets, const Parts& parts, const std::vector<Rail>& rails,
        const engine::Image& fitted) const;

    struct Drawn {
        std::weak_ptr<engine::Image> part;
        Shade shade;
        bool mount = false;  // drawn as a mount or a rail: laid on a frame's cover under a slide
        std::optional<std::string> standsOn;  // the part a handle clear above it stands on
        bool onHandle = false;                // a mount clamped on a carrying handle standing there
        bool underOnly = false;
        bool railed = false;  // drawn with a rail along its top of its own
        bool onSide = false;  // drawn as a rail fixed on its part's side, seen face-on
        // Posed by the last place(), laid where the placement draws it: given back its box by
        // the next (a pose another rule set is its own).
        bool placed = false;
        bool bridge = false;  // a carrying handle drawn as a bridge on its own two feet
        std::string shape;    // what it is drawn as
    };
    // A clamp's foot drawn by a still part beneath what moves over it (content units).
    struct ClampFoot {
        std::shared_ptr<engine::Image> carrier;
        engine::Bounds foot;
    };
    // The mounts a handle standing clear above the part it stands on is carried on to, clear of
    // what it stands over in each pose: none where it stands on no part so. Where `behind` is
    // given, a clamp of the handle's over what moves is footed behind that, put there.
    std::vector<RailMountStretch> handleMounts(const Parts& parts, const Drawn& d,
                                               PaintedInPoses& posed,
                                               std::vector<ClampFoot>* behind = nullptr) const;
    // Draws the clamp feet `feet` of `mount` in `shade` over their carriers.
    void drawFeetBehind(engine::Assets& assets, std::vector<ClampFoot> feet, const Shade& shade,
                        const std::shared_ptr<engine::Image>& mount);
    std::vector<Drawn> drawn_;
    // The clamp feet the last settle() drew over other parts: the part drawing them, their
    // drawing, the mount they are drawn for and where they stand (content units).
    struct FeetDrawn {
        std::weak_ptr<engine::Image> on;
        engine::TexturePtr texture;
        std::weak_ptr<engine::Image> mount;
        engine::Bounds at;
    };
    std::vector<FeetDrawn> feetDrawnOn_;
};

}  // namespace host
