// A guard part whose loop the trigger hangs across, where nothing else holds the trigger, is
// redrawn as the one guard round it: its loop drawn empty, its top bar kept along its box's top
// (running along the lower's underside, it may be all that holds a grip to the gun while a
// stock is folded away), and the loop drawn round the trigger's swing hanging from that bar.
#pragma once

#include <vector>

#include "engine/geometry.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// The top bar of a guard part drawn as its own guard `own` gives it, on the content area:
// `toContent` places the part, `local` is its box in its own units. It ends a unit above
// `clearAbove`, where the trigger's swing starts: the trigger hangs from the lower through it, and
// the bar never covers it. The bar's corners, and where it stands.
struct GuardPartBar {
    std::vector<engine::Point> outline;
    double top = 0, bottom = 0;
    double front = 0, rear = 0;
    // Where a side of a loop hung from the bar runs up to: into the bar, half its depth.
    double sidesTop() const { return (top + bottom) / 2; }
    // Whether the bar runs over `x`, where a loop's side rises.
    bool over(double x) const { return x >= front && x <= rear; }
};
GuardPartBar guardPartBar(const OwnGuard& own, const engine::Bounds& local,
                          const engine::Transform& toContent, double clearAbove);
// A trigger (its drawing at rest `atRest`, swinging through `swing` as it is pulled) whose top
// stands clear below the bar (kept a unit above the whole swing) by more than a curved top's lean
// hangs from nothing: the bar is let down round its top as a lug, slotted inside, the trigger's
// root (a fifth of its height) in it at rest and its top rising inside the lug as it is pulled.
// The lug is as wide as the swing with a wall either side, and the bar is left as it is over the
// rest of its length, the sides of the loop hung from it running up into the bar as before.
void hangInTheBar(GuardPartBar& bar, const engine::Bounds& atRest, const engine::Bounds& swing);

}  // namespace host
