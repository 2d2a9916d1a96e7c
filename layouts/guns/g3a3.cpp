// g3a3: the template of the roller-delayed rifles; its data is the family's template.
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("g3a3", "roller_delayed", [] { return rollerDelayedLayout(g3a3()); });
}  // namespace layouts
