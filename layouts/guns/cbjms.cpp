// cbjms: the template of the submachine guns with a grip safety; its data is the family's
// template.
#include "layouts/families/cbjms/cbjms.hpp"

#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("cbjms", "grip_safety_smg", [] { return cbjmsLayout(cbjms()); });
}  // namespace layouts
