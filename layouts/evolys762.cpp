// evolys762: the belt-fed template in the larger calibre.
#include "layouts/families/evolys.hpp"
#include "layouts/registry.hpp"

namespace layouts {

static const bool registered =
    registerGun("evolys762", "belt_fed", [] { return evolysLayout(evolys762()); });

}  // namespace layouts
