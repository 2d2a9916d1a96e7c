// hk416a7: the template of the upper/lower-receiver rifles of the hk416 line; its data is the
// family's template.
#include "layouts/families/hk416/hk416.hpp"
#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("hk416a7", "upper_lower_receiver", [] { return hk416Layout(hk416a7()); });
}  // namespace layouts
