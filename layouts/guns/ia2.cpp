// ia2: the template of the ia2 series; its data is the family's template.
#include "layouts/families/ia2/ia2.hpp"

#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("ia2", "ia2_series", [] { return ia2Layout(ia2()); });
}  // namespace layouts
