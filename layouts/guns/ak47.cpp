// ak47: the template of the classic rotating-bolt rifles; its data is the family's template.
#include "layouts/families/rotating_bolt/rotating_bolt.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("ak47", "rotating_bolt", [] { return rotatingBoltLayout(ak47()); });
}  // namespace layouts
