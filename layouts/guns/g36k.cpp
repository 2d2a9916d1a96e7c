// g36k: the g36c with a longer fore end. Against the template: a bolt closing a little slower,
// the hand guard further forward with its own rails and label, the muzzle device two lower, the
// accessory mounter moved by its fitted item (its label staying where it stands for the default
// one), and the barrel, muzzle and mounter labels placed for the longer gun.
#include "layouts/guns/g36k.hpp"

#include "layouts/registry.hpp"

namespace layouts {

G36Carbine g36k() {
    G36Carbine g = g36c();
    g.gun_id = "g36k";

    std::get<host::BoltTravel>(g.bolt.mech).close_speed = 60;

    g.barrel.info.custom_offset_x = -250;
    g.barrel.info.custom_offset_y = 10;
    g.muzzle.dy = -71;
    g.muzzle.info.custom_offset_x = 20;
    g.muzzle.info.custom_offset_y = -30;

    // Its label stands at (-285, -27) whatever offsets the fitted hand guard gives.
    PartSpec& handguard = g.body.at("handguard");
    handguard.at = {-135, -68 + 11, std::nullopt};
    handguard.rails = host::Strings{"left,-362,-210,2", "bottom,-350,-230,46"};
    handguard.info->custom_offset_y = 30;

    // The mounter moves by each offset its item gives; its label does not follow.
    PartSpec& mounter = g.body.at("mounter");
    mounter = movedByItem(mounter);
    mounter.at = {-74, -119, std::nullopt};
    mounter.info->custom_offset_x = 60;
    return g;
}

GUNSIM_REGISTER_GUN("g36k", "g36", [] { return g36Layout(g36k()); });

}  // namespace layouts
