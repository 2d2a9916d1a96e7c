// galilar: the template of the rifles with a folding bipod; its data is the family's template.
#include "layouts/families/galil/galil.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("galilar", "galil", [] { return galilLayout(galilar()); });
}  // namespace layouts
