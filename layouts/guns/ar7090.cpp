// ar7090: the template of the select-fire rifles; its data is the family's template.
#include "layouts/families/select_fire/select_fire.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("ar7090", "select_fire", [] { return selectFireLayout(ar7090()); });
}  // namespace layouts
