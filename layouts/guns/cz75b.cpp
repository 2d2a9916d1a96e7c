// cz75b: the template of the frame-lever hammer pistols; its data is the family's template.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("cz75b", "hammer_pistol", [] { return hammerPistolLayout(cz75b()); });
}  // namespace layouts
