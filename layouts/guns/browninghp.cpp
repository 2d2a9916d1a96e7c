// browninghp: the template of the single-action pistols; its data is the family's template.
#include "layouts/families/single_action_pistol/single_action_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("browninghp", "single_action_pistol",
                    [] { return singleActionPistolLayout(browninghp()); });
}  // namespace layouts
