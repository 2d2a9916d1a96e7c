// The template's built-in bipod under the hand guard: a body, two near and two far legs hung
// from one pivot, and a spring of its own behind them. Without an item record it is an
// invisible placeholder.
#include "layouts/families/roller_delayed/roller_delayed.hpp"

namespace layouts {

void rollerDelayedBipod(RollerDelayedRifle& g) {
    BuiltInBipodSpec& b = g.bipod;
    b = underGuardBipod();
    b.springFoldedLength = false;
    b.info = partInfo("バイポッド", "Bipod", -50, 40, false);
}

}  // namespace layouts
