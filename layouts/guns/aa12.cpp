// aa12: the box-fed automatic shotgun, registered under the shotguns.
#include "layouts/families/aa12/aa12.hpp"

#include "layouts/registry.hpp"

namespace layouts {

GUNSIM_REGISTER_GUN("aa12", "shotgun", [] { return aa12Layout(aa12()); });

}  // namespace layouts
