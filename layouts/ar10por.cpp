// ar10por: the template of the rifles whose accessory slots take their scale from the fitted
// accessory; its data is the family's template.
#include "layouts/families/scaled_mount.hpp"
#include "layouts/registry.hpp"

namespace layouts {
static const bool registered =
    registerGun("ar10por", "scaled_mount", [] { return scaledMountLayout(ar10por()); });
}  // namespace layouts
