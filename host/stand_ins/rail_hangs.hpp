// Keeps what is fitted on a rail hung from the rail as it is drawn. A rail the stand-ins draw
// away from its box (a bottom rail raised onto its hand guard's underside) carries its
// accessories with it: each piece a slot draws (the accessory, its mount and legs, its beam) is
// drawn moved by the same offset, so the clamp stays on the rail. The slot's boxes, anchors and
// touches stay where the layout placed them; a finger finds the moved drawing as it finds any
// part drawn away from its box. What hangs from a bottom line the layout lays clear below the
// part carrying it is drawn moved up to meet that part's underside, on a rail drawn along it
// where the line is a rail the gun lists, the rail's top following the underside however it
// slopes.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"

struct SDL_Surface;

namespace host {

class Parts;

class StandInRailHangs {
  public:
    // What one fitted slot draws, and how far (content units, down positive) the drawing of
    // the rail it stands on is moved from that rail's box.
    struct Hung {
        std::vector<std::shared_ptr<engine::Image>> pieces;
        double dy = 0;
        // Where the slot hangs from the underside of a part with no rail drawn along its line:
        // that part, and the rail drawn along its underside there (content units), which the
        // slot's pieces hang from.
        const engine::DisplayObject* carrier = nullptr;
        std::optional<engine::Bounds> railUnder;
        // The height above which that rail is left clear, read along it (content units, left
        // to right): it is seen under the part alone, never through an opening above the
        // underside it is drawn along.
        std::vector<engine::Point> railTop;
        // Whether that rail is drawn along the part's top (what stands there clamps on it).
        bool onTop = false;
    };
    // How tall (content units) a rail drawn along an underside stands below it.
    static constexpr double kRailUnderHeight = 6;
    // Draws every piece moved by the last settle in its box again.
    void takeAway();
    // Draws each slot's pieces moved by its rail's offset.
    void settle(const std::vector<Hung>& hung);
    // Whether the last settle drew `part` away from its box: its shadow lies as it does.
    bool lays(const engine::DisplayObject& part) const;
    // How far (content units, down positive) the last settle drew `part` moved with its rail;
    // none where it left it as it found it.
    std::optional<double> movedBy(const engine::DisplayObject& part) const;
    // How far (content units, down positive) what hangs from a bottom line at `lineY` between
    // `x0` and `x1` (content units) is drawn moved to meet `carrier`'s underside there, where the
    // layout lays the line clear below the carrier's drawing with no rail drawn along it; none
    // where the drawing meets the line already or stands too far above it to carry it.
    static std::optional<double> toUnderside(const engine::DisplayObject& carrier, double x0,
                                             double x1, double lineY);
    // Where such a line lies further below `carrier`, the part it was mounted on, than
    // `toUnderside` reaches, or along beneath no part of it (a guide rod behind the cover it
    // names): the part that carries it, within a join's reach above it, and how far what hangs
    // from the line between `x0` and `x1` is drawn moved to meet that part's underside. A carrier
    // standing over the line carries it or nothing does; else the part of the gun under `root`
    // drawn nearest over most of the stretch does (the parts a slot draws, a magazine and a
    // part's own shadow or touch hold nothing). None where the drawing meets the line already.
    struct Holder {
        const engine::DisplayObject* part = nullptr;
        double dy = 0;
    };
    static std::optional<Holder> heldFarther(const Parts& parts, const engine::Group& root,
                                             const engine::DisplayObject& carrier, double x0,
                                             double x1, double lineY);
    // The rail drawn along `carrier`'s underside between `x0` and `x1` (content units) for what
    // `toUnderside` or `heldFarther` hangs `dy` from a line at `lineY`: level, its foot
    // `kRailUnderHeight` below where what hangs meets the underside, what hangs drawn on that
    // foot, and its top run a little into the underside all along, up to where that stands
    // highest over the stretch, so an underside that slopes or rounds up (a stock's, a hand
    // guard's front) meets it all along. `top`: the height above which it is left clear, a
    // little into the underside all along, so it never shows through an opening above it.
    struct RailAlong {
        engine::Bounds box;
        std::vector<engine::Point> top;
    };
    static std::optional<RailAlong> railAlong(const engine::DisplayObject& carrier, double x0,
                                              double x1, double lineY, double dy);
    // `rail` (content units) in the units of a drawing of `local` drawn on a part whose own
    // coordinates `toPart` maps content units to: from its corner, its top left to right.
    static RailAlong within(RailAlong rail, const engine::Transform& toPart,
                            const engine::Bounds& local);
    // Clears what `surface`, a drawing `w` by `h`, paints of each of `rails` (in its units)
    // above its top.
    static void clearAbove(SDL_Surface* surface, double w, double h,
                           const std::vector<RailAlong>& rails);
    // The rail drawn along `carrier`'s top between `x0` and `x1` (content units) for what stands
    // on a top line at `lineY` where the part carries no rail: `kRailUnderHeight` deep above the
    // line, what stands there drawn that much higher on its top, and its foot run down into the
    // part's top; none where the part's drawing does not come up to the line over most of the
    // stretch (what stands there stands on another part).
    static std::optional<engine::Bounds> railOnTop(const engine::DisplayObject& carrier, double x0,
                                                   double x1, double lineY);
    // How far what hangs from a line at `lineY` is drawn moved to hang from the foot of `rail`.
    static double onRail(const engine::Bounds& rail, double lineY);

  private:
    struct Moved {
        std::weak_ptr<engine::Image> piece;
        std::optional<engine::Transform> own;  // its pose before the move
        double dy = 0;
    };
    std::vector<Moved> moved_;
};

}  // namespace host
