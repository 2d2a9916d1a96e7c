// g36c: the template of the g36 pattern; its data is the family's template.
#include "layouts/families/g36/g36.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("g36c", "g36", [] { return g36Layout(g36c()); });
}  // namespace layouts
