// auga1: the template of the aug rifles; its data is the family's template.
#include "layouts/families/aug.hpp"
#include "layouts/registry.hpp"

namespace layouts {
static const bool registered = registerGun("auga1", "bullpup", [] { return augLayout(auga1()); });
}  // namespace layouts
