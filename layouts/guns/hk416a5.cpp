// hk416a5: the template without its side rail, with a lever that turns a quarter turn per
// position and the magazine seated higher.
#include "layouts/families/hk416/hk416.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

Hk416Rifle hk416a5() {
    Hk416Rifle g = hk416a7();
    g.gun_id = "hk416a5";
    dropCategories(g, {"siderail"});
    quarterTurnSelector(g);
    g.magazine.dy = -44;
    hk416a5Fore(g);
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("hk416a5", "upper_lower_receiver", [] { return hk416Layout(hk416a5()); });

}  // namespace layouts
