// 327trr8: the 327mapr8 with a plain barrel, without the rail beneath it.
#include "layouts/families/revolver/revolver.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

Revolver revolver327trr8() {
    Revolver g = revolver327();
    g.gun_id = "327trr8";
    g.barrel.rails.reset();
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("327trr8", "revolver", [] { return revolverLayout(revolver327trr8()); });

}  // namespace layouts
