// g95ka1: the template with a grip set forward that takes no touch, a selector label held at
// the lever's height, an invisible front sight, and a stock with a cheek piece and a monopod
// stacked by the fitted stock.
#include "layouts/families/hk416/hk416.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

Hk416Rifle g95ka1() {
    Hk416Rifle g = hk416a7();
    g.gun_id = "g95ka1";
    g.selector.info.custom_offset_y = 0;
    g.grip.at.dx = 203;
    g.grip.touch.reset();
    g.restackShape.monopodFor = "stock01";
    g.restackShape.frontsightShadow = false;
    g95ka1Fore(g);
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("g95ka1", "upper_lower_receiver", [] { return hk416Layout(g95ka1()); });

}  // namespace layouts
