// The template's bolt with the rotating-bolt rifles' stroke, the cocker riding on it in its own
// group, and the fixed charging handle ahead of it that the hand works the bolt by.
#include "layouts/families/push_selector/push_selector.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

void pushSelectorBolt(PushSelectorRifle& g) {
    g.bolt = partAt("bolt", 37, -83);
    g.bolt.id = "bolt";
    g.bolt.mech = rotatingRifleBolt(50);
    g.cocker = {50, 12, 16, 12, {1, 1}, {true, false}, std::nullopt, "cocker"};
    g.cockhandle = fixedChargingHandle(-52, -10, false);
}

}  // namespace layouts
