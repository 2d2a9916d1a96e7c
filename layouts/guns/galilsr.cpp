// galilsr: the template with its gas tube, gas block and front sight moved back towards the
// stock; the barrel and its fire point stay where they are.
#include "layouts/families/galil/galil.hpp"
#include "layouts/registry.hpp"

namespace layouts {

GalilRifle galilsr() {
    GalilRifle g = galilar();
    g.gun_id = "galilsr";
    g.body.at("gastube").at.dx = -142;
    g.body.at("frontsight").at.dx = -297;
    g.body.at("gasblock").at.dx = -305;
    g.boltstop.info->name_en = "Bolt stop";
    return g;
}

GUNSIM_REGISTER_GUN("galilsr", "galil", [] { return galilLayout(galilsr()); });

}  // namespace layouts
