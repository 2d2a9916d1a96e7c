// Draws a catch or a selector clear of the trigger's pull. The layouts lay some of them by where
// their picture lay beside the guard, and a stand-in drawn in that box hangs over the trigger at
// some step of its pull (a pistol's magazine catch at the guard's rear leg, a carbine's selector
// lever from the housing down into the loop), hiding what the finger pulls. The real control
// stands on the frame or the receiver beside the trigger, in sight: it is drawn at the nearest
// place round its box where it lies whole on the part beneath it, clear of the trigger's whole
// swing. Its box, and so its touch area, stays as the layout gives it, and a finger on the
// drawing finds the part.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"

namespace engine {
class Assets;
}  // namespace engine

namespace host {

class PaintedPart;
class Parts;
struct PartRecord;

// The controls drawn clear of the trigger's pull where their boxes lay them over it: its
// catches and selectors.
inline constexpr std::string_view kControlsClearOfThePull[] = {"selector", "magazinecatch"};

// How much of the trigger's drawing a control drawn over it may cover at a step of its pull: the
// rub of an outline. One that covers more is drawn clear of the pull.
inline constexpr double kControlOverTrigger = 0.05;

// The share of the trigger's drawing (`trigger`, as it now stands) that `control` paints over.
double shareOver(const PaintedPart& trigger, const PaintedPart& control);

// Draws `control`, as it now stands, over the picture of the part `on` drawn over it, where the
// real gun shows it on that part (a catch on the frame's side at the butt's heel): a finger on
// it there means the control. Returns `on`, for taking the drawing away again (setOverlay(none));
// none where it cannot (the two turned to one another, or `on` draws another part already).
std::shared_ptr<engine::Image> drawOverOn(engine::Image& control, engine::Image& on);

class StandInControlClear {
  public:
    // Every control drawn in its box again.
    void takeAway();
    // Draws each catch and selector under `root` that covers the trigger at a step of the pull
    // `triggerGroup` swings (as `record` gives it) clear of that pull: called once the trigger,
    // its guard and the grip stand where they are drawn, before anything is joined to them.
    void settle(const Parts& parts, const engine::Group& root, engine::Group& triggerGroup,
                const PartRecord* record, engine::Assets& assets);
    // Whether the last settle drew `part` away from its box (its shadow follows it).
    bool places(const engine::DisplayObject& part) const;

  private:
    std::vector<std::weak_ptr<engine::Image>> moved_;
};

}  // namespace host
