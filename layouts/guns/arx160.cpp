// arx160: the template of the modular carbines; its data is the family's template.
#include "layouts/families/modular_carbine/modular_carbine.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("arx160", "modular_carbine", [] { return modularCarbineLayout(arx160()); });
}  // namespace layouts
