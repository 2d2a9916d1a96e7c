// The template's built-in bipod under the hand guard: a body, two near and two far legs hung
// from one pivot, and a spring of its own behind them. Without an item record it is an
// invisible placeholder.
#include "layouts/families/roller_delayed.hpp"

namespace layouts {

void rollerDelayedBipod(RollerDelayedRifle& g) {
    BuiltInBipodSpec& b = g.bipod;
    b.dx = -210;
    b.dy = -33;
    b.footDx = 7;
    b.footDy = -42;
    b.footAnchor = b.farFootAnchor = {0.94, 0.62};
    b.foot2AnchorY = 0.6;
    b.farFoot2AnchorX = 0.94;
    b.farFoot2AnchorY = 0.62;
    b.footType = "rotation_right";
    b.fold = {2, -92};
    b.extension = {0.94, 1.5};
    b.spring = {1, -63, 1.05, 1.04, 0.69};
    b.springAnchor = {0.96, 0.5};
    b.springFromBody = engine::Point{49, -64};
    b.springFoldedLength = false;
    b.info = partInfo("バイポッド", "Bipod", -50, 40, false);
}

}  // namespace layouts
