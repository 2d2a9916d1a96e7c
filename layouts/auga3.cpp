// auga3: the railed sub-model. Against the template: the sub-models' railed upper receiver with
// one top rail, accessories on the mounter, the push bolt stop and the smaller handle.
#include "layouts/families/aug.hpp"
#include "layouts/registry.hpp"

namespace layouts {

AugGun auga3() {
    AugGun g = auga1();
    augSubModel(g, "auga3");
    return g;
}

static const bool registered = registerGun("auga3", "bullpup", [] { return augLayout(auga3()); });

}  // namespace layouts
