// fnmag: the belt-fed machine gun of its own module.
#include "layouts/families/fnmag/fnmag.hpp"

#include "layouts/registry.hpp"

namespace layouts {

GUNSIM_REGISTER_GUN("fnmag", "belt_fed", [] { return fnmagLayout(fnmag()); });

}  // namespace layouts
