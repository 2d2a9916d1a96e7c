// The template's barrel group: the barrel hung by its rear end, its marker at the middle of that
// end, and the muzzle device screwed on the barrel's front end, threaded by default.
#include "layouts/families/modular_carbine/modular_carbine.hpp"
#include "layouts/runtime/rifle_barrel.hpp"

namespace layouts {

void modularCarbineBarrel(ModularCarbine& g) {
    threadedRifleBarrel(g, {.at = {10, -70, std::nullopt},
                            .insert = {-45, -50},
                            .firepoint = {-650, -48},
                            .markerDx = 10,
                            .label = {-350, 50},
                            .muzzleDy = -50,
                            .muzzleLabel = {-50, -10}});
}

}  // namespace layouts
