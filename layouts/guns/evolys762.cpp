// evolys762: the belt-fed template in the larger calibre.
#include "layouts/families/evolys/evolys.hpp"
#include "layouts/registry.hpp"

namespace layouts {

GUNSIM_REGISTER_GUN("evolys762", "belt_fed", [] { return evolysLayout(evolys762()); });

}  // namespace layouts
