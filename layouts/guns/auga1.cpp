// auga1: the template of the aug rifles; its data is the family's template.
#include "layouts/families/aug/aug.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("auga1", "bullpup", [] { return augLayout(auga1()); });
}  // namespace layouts
