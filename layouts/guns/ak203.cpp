// ak203: the template of the ak12 series; its data is the family's template.
#include "layouts/families/ak12_series/ak12_series.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("ak203", "ak12_series", [] { return railedRifleLayout(ak203()); });
}  // namespace layouts
