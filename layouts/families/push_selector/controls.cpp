// The template's fire controls: the selector button that steps from full through single and a
// burst of three to safe, drawn from a sprite of four frames, and beside it the push safety of
// its own, smaller when pressed in to safe. The selector's sprite is a single unit square, too
// small for a finger, so an area over its place above the trigger guard takes the finger for it.
#include "layouts/families/push_selector/push_selector.hpp"
#include "layouts/runtime/push_controls.hpp"

namespace layouts {

void pushSelectorControls(PushSelectorRifle& g) {
    SelectorSpec& s = g.selector;
    s.anchor = {0.5, 0.5};
    s.at = {-6, -69, std::nullopt};
    s.type = "pushselect";
    s.sprite = frameStrip(1, 1, 1, 4, "pushselect", 500);
    s.selector.positions = {pushPosition(false, 999, "full", 1),
                            pushPosition(false, 1, "single", 2), pushPosition(false, 3, "burst", 3),
                            pushPosition(true, 0, std::nullopt, 4)};
    s.startNo = 1;
    s.info = partInfo("セレクター", "Selector", 0, 0, false, -50, 0);

    // A fingertip's square centred on the button's place, filed with the selector so that a
    // new selector brings its own.
    g.selectorTouch = areaOverButton("selector", 60, 40);

    PartSpec& safety = g.safety = partAt("safety", 130, -40);
    safety.id = "safety";
    safety.type = "push";
    safety.touch = "safety";
    // Off safe at full size; pressed in to safe it shows smaller.
    safety.mech = host::PushSafety{{{false, 2, 1, 1}, {true, 1, 0.9, 0.9}}};
    safety.info = partInfo("セイフティ", "Safety", 0, 0, false);
}

}  // namespace layouts
