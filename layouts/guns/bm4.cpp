// bm4: the tube-fed shotgun of its own module.
#include "layouts/families/bm4/bm4.hpp"

#include "layouts/registry.hpp"

namespace layouts {

GUNSIM_REGISTER_GUN("bm4", "shotgun", [] { return bm4Layout(bm4()); });

}  // namespace layouts
