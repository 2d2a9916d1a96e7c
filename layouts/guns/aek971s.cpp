// aek971s: the template of the push-selector rifles; its data is the family's template.
#include "layouts/families/push_selector/push_selector.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("aek971s", "push_selector", [] { return pushSelectorLayout(aek971s()); });
}  // namespace layouts
