// g28: the template of the hk417 line; its data is the family's template.
#include "layouts/families/g28/g28.hpp"

#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("g28", "hk417_line", [] { return g28Layout(g28()); });
}  // namespace layouts
