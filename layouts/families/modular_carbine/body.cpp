// The template's still body: the upper receiver carrying the three accessory rails, the lower
// receiver, the hand guard moved by its fitted item, and the grip's unseen touch area.
#include "layouts/families/modular_carbine/modular_carbine.hpp"

namespace layouts {

void modularCarbineBody(ModularCarbine& g) {
    PartSpec upper =
        framePart("receiverupper", 7, -50, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", 0, -100, true), true);
    // Side, from, to and offset, from the receiver's place.
    upper.rails = host::Strings{"top,-275,275,-65", "left,-280,-105,-18", "bottom,-285,-215,37"};
    g.body["receiverupper"] = upper;
    g.body["receiverlower"] =
        framePart("receiverlower", 163, 17, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", -50, -40, true), true);
    PartSpec handguard =
        movedByItem(framePart("handguard", -117, -27, Finish::ShadowThenOption,
                              partInfo("ハンドガード", "Handguard", 0, 22, true), true));
    handguard.anchor = engine::Point{0.5, 0};
    g.body["handguard"] = handguard;

    PartSpec grip = partAt("grip", 251, 138);
    grip.noImage = true;
    grip.noImageWidth = grip.noImageHeight = 5;
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    grip.info = partInfo("グリップ", "Grip", 80, 10, false);
    g.body["grip"] = grip;
}

}  // namespace layouts
