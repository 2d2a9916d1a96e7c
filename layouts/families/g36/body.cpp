// The template's barrel group and still body: the barrel hung by its rear end with its marker
// 20 behind it, the muzzle device at the barrel's front end, the hand guard carrying the two
// accessory rails and moved by its fitted item with its label kept in place, the upper
// receiver, the accessory mounter, the lower receiver moved by its item, and the grip.
#include "layouts/families/g36/g36.hpp"

namespace layouts {

void g36cBarrel(G36Carbine& g) {
    BarrelSpec& b = g.barrel;
    b.at = {-145, -80, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = -184;
    p.insert_y = -66;
    p.firepoint_x = -480;
    p.firepoint_y = -67;
    p.firepoint_trim_x = -120;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = -30;
    p.firepoint_trim_suppress_y = -5;
    p.firepoint_move_width = 10;
    p.fire_scale = 1.3;
    p.fire_suppress_scale = 0.2;
    b.defaultIsScrew = 1;
    b.markerDx = -165;
    b.markerSize = 20;
    b.info = partInfo("バレル", "Barrel", -270, 60, true);

    g.muzzle.dy = -69;
    g.muzzle.info = partInfo("マズル", "Muzzle", -100, 0, true);
}

void g36cBody(G36Carbine& g) {
    // Its label stands at (-292, -50) whatever offsets the fitted hand guard gives.
    PartSpec handguard =
        movedKeepingLabel(framePart("handguard", -142, -60, Finish::OptionThenShadow,
                                    partInfo("ハンドガード", "Handguard", -150, 10, true), true));
    handguard.anchor = engine::Point{1, 0.5};
    // Side, from, to and offset, from the hand guard's place.
    handguard.rails = host::Strings{"left,-260,-140,-8", "bottom,-255,-140,40"};
    handguard.touch = "handguard";
    g.body["handguard"] = handguard;

    g.body["receiverupper"] =
        framePart("receiverupper", -60, -55, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", 10, 0, true), true);

    PartSpec mounter =
        framePart("mounter", -82, -120, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 160, -65, true));
    mounter.anchor = engine::Point{0.5, 1};
    g.body["mounter"] = mounter;

    g.body["receiverlower"] =
        movedByItem(framePart("receiverlower", 78, 35, Finish::ShadowOnly,
                              partInfo("ロワーレシーバー", "Lower receiver", 0, -20, true), true));

    PartSpec grip = framePart("grip", 105, 117, Finish::ShadowOnly,
                              partInfo("グリップ", "Grip", 10, 140, false));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    g.body["grip"] = grip;
}

}  // namespace layouts
