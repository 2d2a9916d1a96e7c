// g17: the template of the full-size striker slide pistols; its data is the family's template.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("g17", "slide_pistol", [] { return slidePistolLayout(g17()); });
}  // namespace layouts
