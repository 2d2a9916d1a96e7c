// hk45: the template of the double-action pistols; its data is the family's template.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("hk45", "double_action_pistol",
                    [] { return doubleActionPistolLayout(hk45()); });
}  // namespace layouts
