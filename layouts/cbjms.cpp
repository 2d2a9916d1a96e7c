// cbjms: the template of the submachine guns with a grip safety; its data is the family's
// template.
#include "layouts/families/cbjms.hpp"

#include "layouts/registry.hpp"

namespace layouts {
static const bool registered =
    registerGun("cbjms", "grip_safety_smg", [] { return cbjmsLayout(cbjms()); });
}  // namespace layouts
