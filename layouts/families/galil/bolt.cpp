// The template's bolt, the cocker riding on it in its own group, and the fixed charging handle
// the hand works the bolt by. The extracted case is carried up out of the port before it is
// thrown.
#include "layouts/families/galil/galil.hpp"
#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

void galilBolt(GalilRifle& g) {
    // Every stop is a distance behind the closed bolt; on safe the lever stops the handle at
    // safety_x.
    g.bolt = partAt("bolt", 67, -80);
    g.bolt.id = "bolt";
    host::BoltTravel t = rotatingRifleBolt(50);
    t.safety_x = 83;
    t.extract_x = 70;
    g.bolt.mech = t;

    g.cocker = {16, -5, 16, 0, {1, 1}, {true, false}, std::nullopt, "cocker"};

    g.cockhandle = fixedChargingHandle(-70, -38, false);
}

}  // namespace layouts
