// The template's accessory mounter and the slots that hang accessories on the frame.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"

namespace layouts {

void cz75bAccessories(HammerPistol& g) {
    g.body["mounter"] =
        framePart("mounter", -15, -196, Finish::OptionOnly,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 60, -50, true));
    g.accessory.mountCategory = "receiverlower";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace layouts
