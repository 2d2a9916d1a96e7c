// The template's still parts on the frame: the frame that carries the accessory rail, the back
// strap, the grip, the accessory mounter and the slots that hang accessories under the frame.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"

namespace layouts {

void hk45Frame(DoubleActionPistol& g) {
    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {-14, 9, std::nullopt};
    frame.rails = host::Strings{"bottom,-345,-108,-145"};
    frame.info = partInfo("フレーム", "Frame", -250, -140, true);

    // The back strap hangs by its top-left corner; it and the grip stand where the fitted
    // item's offsets move them.
    PartSpec backstrap =
        movedByItem(framePart("backstrap", 262, -57, Finish::ShadowOnly,
                              partInfo("バックストラップ", "Back strap", 50, 0, true), true));
    backstrap.anchor = engine::Point{0, 0};
    g.body["backstrap"] = backstrap;

    PartSpec& grip = g.body.at("grip");
    grip.at = {247, 63, std::nullopt};
    grip.patterns = false;
    grip.itemOffsetX = grip.itemOffsetY = true;
    grip.info = partInfo("グリップ", "Grip", -15, 5, false);
}

void hk45Accessories(DoubleActionPistol& g) {
    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-60, -205, std::nullopt};
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", -40, -30, true);
    g.accessory.mountCategory = "receiverlower";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace layouts
