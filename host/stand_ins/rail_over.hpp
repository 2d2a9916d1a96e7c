// Stands what is fitted on a top rail on the handle drawn over its line. A carrying handle
// standing clear above the part it stands on (a folding carrier's handle bridging its slide)
// carries its own rail over the part's top rail, carried on at its top's height along that part
// to the mounts at its ends (host/stand_ins/rail_riser); where the layout runs the part's rail's
// line through what the handle bridges, a sight fitted there would stand on the slide under the
// handle's bar. It is drawn moved up onto the handle's rail instead, its clamp on the rail's top,
// with the pieces its slot draws; its box, anchors and touch area stay where the layout placed
// them, and a finger finds the moved drawing as it finds any part drawn away from its box.
// So is what stands on a top edge the layout lays under a part drawn with a rail of its own (a
// revolver's sight rail on its posts over the barrel and the frame): it stands on that rail.
#pragma once

#include <optional>

#include "engine/display_object.hpp"
#include "engine/group.hpp"

namespace host {

class Parts;

// How far (content units, down positive) what stands on a top line at `lineY` between `x0` and
// `x1` (content units) is drawn moved to stand on the rail of `handle`, which stands on `on`:
// the top of the handle's own drawing, level along the handle and carried on along `on`; none
// where the stretch lies mostly past both, or the handle stands no higher than the line, or
// along most of the stretch what is drawn first within a clamp's reach below the line is not a
// part the handle bridges (some part of the gun under `root` but `on`, the handle and what a
// slot draws): there the rail drawn on `on` carries it.
std::optional<double> ontoHandleTop(const Parts& parts, const engine::Group& root,
                                    const engine::DisplayObject& handle,
                                    const engine::DisplayObject& on, double x0, double x1,
                                    double lineY);

// The rail of `rail`, a part drawn with one of its own, where it stands over a top line at
// `lineY` (content units) that the layout lays along the top edge of the part under it: from
// `from` to `to` along the line, where its drawing's top stands level, and its top there; none
// where its top stands no higher than the line, or further above it than a mount's posts reach,
// or where it is a part the user works, or its drawing meets no still part of the gun under
// `root` (held only by a post) unless it stands on one on a mount of its own (`onItsMount`).
// Where `below` is given, a rail whose top stands up to that far below the line counts too: the
// line lies on the top of a part too short for what stands there (a rear sight), which stands on
// that rail beside it.
struct RailOverLine {
    double from = 0, to = 0, top = 0;
};
std::optional<RailOverLine> railDrawnOver(const Parts& parts, const engine::Group& root,
                                          const engine::DisplayObject& rail, double lineY,
                                          bool onItsMount, double below = 0);

// How far below a top line on the top edge of `edge` (content units) a rail may stand to carry
// what stands on the line from `x0` to `x1`: where the edge is shorter than that mount, as deep
// as the part under it (a rear sight stands on the rail the mount is drawn on); else none.
double belowShortEdge(const engine::Bounds& edge, double x0, double x1);

}  // namespace host
