// The template's barrel group: the barrel hung by its rear end, its marker behind the chamber,
// and the muzzle device on the barrel's front end, threaded by default.
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/runtime/rifle_barrel.hpp"

namespace layouts {

void rollerDelayedBarrel(RollerDelayedRifle& g) {
    threadedRifleBarrel(g, {.at = {-32, -58, std::nullopt},
                            .insert = {-68, -58},
                            .firepoint = {-650, -58},
                            .markerDx = 10,
                            .label = {-430, 30},
                            .muzzleDy = -58,
                            .muzzleLabel = {-40, -10}});
}

}  // namespace layouts
