// f2000: the bullpup with the port cover and the selector disc, its own module on the aug
// rifles' sliding trigger, loading geometry, push-up catch, invisible bolt stop and cases.
#include "layouts/families/f2000/f2000.hpp"

#include "layouts/registry.hpp"

namespace layouts {
GUNSIM_REGISTER_GUN("f2000", "bullpup", [] { return f2000Layout(f2000()); });
}  // namespace layouts
