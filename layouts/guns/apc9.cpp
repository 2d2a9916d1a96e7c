// apc9: the template of the submachine guns and carbines of its line; its data is the family's
// template.
#include "layouts/families/apc9/apc9.hpp"

#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("apc9", "apc9", [] { return apc9Layout(apc9()); });
}  // namespace layouts
