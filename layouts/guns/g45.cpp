// g45: the compact pistol on the crossover's frame. Against g19x: a taller front sight, the
// rear sight's label back in its usual place, the frame and the mounter a little higher and
// the frame's rail at the usual height.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

SlidePistol g45() {
    SlidePistol g = g19x();
    g.gun_id = "g45";
    g.body.at("frontsight").at.dy = -250;
    g.body.at("rearsight").info->custom_offset_x = 0;
    g.body.at("rearsight").info->custom_offset_y = 50;
    g.body.at("receiverlower").at.dy = 50;
    g.body.at("receiverlower").rails = host::Strings{"bottom,-370,-210,-160"};
    g.body.at("mounter").at.dy = -162;
    return g;
}

GUNSIM_REGISTER_GUN("g45", "slide_pistol", [] { return slidePistolLayout(g45()); });

}  // namespace layouts
