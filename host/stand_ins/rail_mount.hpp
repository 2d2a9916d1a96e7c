// Draws the rail a top rail's line stands for where the layout lays that line clear above its
// part's picture (a hand guard's rail some units over the guard). A real gun's rail lies on its
// part, machined into it or on a riser bolted to it, and what is fitted there stands on the rail:
// so the rail is drawn along the line, its cross slots on top, on a riser of the rail's length
// from the part's top up to it. It is drawn on the part (engine::Image's riser), so it moves,
// hides and casts its shadow with the part, and the accessory fitted there stands on it. The
// riser leaves a gap where a part the user works stands between the line and the part (a
// charging handle's path, a rear sight), so it never covers one.
#pragma once

#include <SDL.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/vector_painter.hpp"
#include "host/stand_ins/finish.hpp"

namespace host {

struct Rail;

// The rail and its riser in content units over `box` (the part's drawing) for a top rail whose
// line lies clear above it; none where the line meets the part.
std::optional<engine::Bounds> railMountFor(const Rail& rail, const engine::Transform& toContent,
                                           const engine::Bounds& box);

// A part drawn beneath the rail's part, where it paints (in content units): one the user works
// or that moves with the action must stay in sight wherever it stands; a still one only where
// it stands up past the line, the rail running across it.
struct PaintedBeneath {
    engine::Bounds painted;
    bool keptInSight = false;
    // Moves with the action but is not worked by the user (a bolt): where it runs on out past
    // the part's end it runs through the part there, as a bolt through a receiver's rear bridge.
    bool runs = false;
};

// A stretch of a rail drawn on its riser, in content units: the rail along `rail` (its top the
// line, its foot the part's top) and the riser's feet under it, the stretches along x the riser
// reaches down to the part; the rail itself `railHeight` deep.
struct RailMountStretch {
    engine::Bounds rail;
    std::vector<std::pair<double, double>> feet;
    double railHeight = 0;
    bool carriedOn = false;  // carried on past its line to a mount at its part's end
};

// The stretches of `mount` left clear of what stands beneath it: the rail leaves a gap where a
// part it would cover stands in the rail's own height, the riser under it leaves one where the
// part stands lower, so the rail bridges it on the feet either side. A part that stands only into
// the foot of the rail's height (a bolt running along the part's top) has the rail drawn
// shallower over it, touching it, rather than cut. A stretch with no foot under its line (a bolt
// under its whole length and travel) is carried on along the part, `along` (its drawing's
// extent), to a mount at the part's end where the part's top is clear, as a scope base reaches
// the receiver's front ring; where only a part that runs (a bolt) takes the part's top at its
// end, running on out past it in every pose, the mount there is a block over it, a bridge the
// bolt slides through; one that finds neither is left out (it would stand in the air), and so
// is everything where such parts take it all.
// The least foot a rail bridging a gap stands on.
constexpr double kRailMountLeastFoot = 4;
// `leastFoot` is the narrowest foot worth standing on; `widestMount` the widest a mount at the
// part's end is found (0: a mount's block; a carrying handle's foot takes what it needs of the
// whole clear stretch).
std::vector<RailMountStretch> railMountLeftClear(const engine::Bounds& mount,
                                                 const std::pair<double, double>& along,
                                                 const std::vector<PaintedBeneath>& beneath,
                                                 double leastFoot = kRailMountLeastFoot,
                                                 double widestMount = 0);

// One piece of a rail on its riser, in the units of the picture it is drawn in: the rail's top
// at `top`, its riser's foot at `foot`, from `left` to `right`, the riser standing under it
// along `feet`, the rail `railHeight` deep.
struct RailMountPiece {
    double left, right, top, foot;
    std::vector<std::pair<double, double>> feet;
    double railHeight = 0;
};

// Which edge of a riser's plate carries a rail's slots: none for a side rail's plate, whose rail
// is the layout's own part beside it.
enum class SlottedEdge { None, Top, Bottom };

// The plate a riser under a side rail, or under a rail drawn out of a body, is drawn as: in the
// units of the picture it is drawn in.
struct RailPlate {
    engine::Bounds box;
    SlottedEdge edge = SlottedEdge::None;
};
void paintRailPlate(engine::VectorPainter& p, const Shade& s, const RailPlate& plate);

// How far a riser's end slopes in from its foot to the rail, at most: a machined block's chamfer.
constexpr double kMountEndSlope = 4;
// Paints one foot of a riser, a block from under its rail (`foot`'s top) down to the part it
// stands on, its ends sloping out to its foot, cuts along its face where it is tall enough.
void paintMountFoot(engine::VectorPainter& p, const Shade& s, const engine::Bounds& foot);

// Paints the pieces, and the plate where there is one, in a picture w by h units.
SDL_Surface* drawRailMounts(const Shade& s, double w, double h, double pixelsPerUnit,
                            const std::vector<RailMountPiece>& pieces,
                            const std::optional<RailPlate>& plate);

}  // namespace host
