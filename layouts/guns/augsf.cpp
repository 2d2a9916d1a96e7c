// augsf: the sub-model with a top and a side rail on its upper receiver. Against the template:
// the sub-models' railed receiver, mounter, push bolt stop and smaller handle; the trigger, lower
// receiver and catch set higher, the safety moved off the selector's point, the bolt stop
// further back, a still swivel image and its own label offsets.
#include "layouts/families/aug/aug.hpp"
#include "layouts/registry.hpp"

namespace layouts {

AugGun augsf() {
    AugGun g = auga1();
    augSubModel(g, "augsf");
    g.barrel.info.custom_offset_x = -500;
    g.barrel.info.custom_offset_y = -60;
    g.muzzle.dy = -56;
    g.muzzle.info.custom_offset_x = -100;
    g.muzzle.info.custom_offset_y = 0;
    // Moved only in y: the stops keep their x.
    g.trigger.at.dy = g.trigger.marker.y = 12;
    PartSpec& upper = g.receiverupper;
    upper.at = {0, -91, std::nullopt};
    upper.rails = host::Strings{"top,-92,170,-73", "left,28,173,-43"};
    upper.info->custom_offset_x = 0;
    g.receiverlower.at = {192, 17, std::nullopt};
    g.magazinecatch.at = {325, 43, std::nullopt};
    g.boltstop.at = {311, -19, std::nullopt};
    g.swivel.at = {471, -4, std::nullopt};
    g.swivel.rotation = 0;
    g.swivel.sheet.reset();
    g.safety.at = {53, -26, std::nullopt};
    return g;
}

GUNSIM_REGISTER_GUN("augsf", "bullpup", [] { return augLayout(augsf()); });

}  // namespace layouts
