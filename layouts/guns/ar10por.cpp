// ar10por: the template of the rifles whose accessory slots take their scale from the fitted
// accessory; its data is the family's template.
#include "layouts/families/scaled_mount/scaled_mount.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("ar10por", "scaled_mount", [] { return scaledMountLayout(ar10por()); });
}  // namespace layouts
