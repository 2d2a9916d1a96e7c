// evolys556: the template of the belt-fed pair.
#include "layouts/families/evolys/evolys.hpp"
#include "layouts/registry.hpp"

namespace layouts {

GUNSIM_REGISTER_GUN("evolys556", "belt_fed", [] { return evolysLayout(evolys556()); });

}  // namespace layouts
