// gau5aasdw: the second template of the second-tuning rifles; its data is the family's template.
#include "layouts/families/second_tuning/second_tuning.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("gau5aasdw", "second_tuning", [] { return secondTuningLayout(gau5aasdw()); });
}  // namespace layouts
