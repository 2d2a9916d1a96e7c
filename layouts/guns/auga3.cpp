// auga3: the railed sub-model. Against the template: the sub-models' railed upper receiver with
// one top rail, accessories on the mounter, the push bolt stop and the smaller handle; the
// muzzle a little higher and its own label offsets.
#include "layouts/families/aug/aug.hpp"
#include "layouts/registry.hpp"

namespace layouts {

AugGun auga3() {
    AugGun g = auga1();
    augSubModel(g, "auga3");
    g.barrel.info.custom_offset_y = 60;
    g.muzzle.dy = -57;
    g.muzzle.info.custom_offset_y = -30;
    PartSpec& upper = g.receiverupper;
    upper.at = {-38, -61, std::nullopt};
    upper.rails = host::Strings{"top,-175,165,-38"};
    g.boltstop.at = {303, -15, std::nullopt};
    return g;
}

GUNSIM_REGISTER_GUN("auga3", "bullpup", [] { return augLayout(auga3()); });

}  // namespace layouts
