// The template's accessory slots: every accessory mounts on the upper receiver, and a flip-up
// sight fitted there stands turned above its mount.
#include "layouts/families/roller_delayed/roller_delayed.hpp"

namespace layouts {

void rollerDelayedAccessories(RollerDelayedRifle& g) {
    g.accessory.mountCategory = "receiverupper";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
    g.accessory.raisesPopup2 = true;
}

}  // namespace layouts
