// The aug rifles' barrel and body: the barrel with its marker ahead of the breech, the far
// barrel image behind it, the muzzle, the mounter, the receivers, the folding foregrip, the
// swivel, and grip and stock as touch points without images.
#include "layouts/families/aug/aug.hpp"

namespace layouts {

void augBody(AugGun& g) {
    BarrelSpec& barrel = g.barrel;
    barrel.at = {209, -45, std::nullopt};
    barrel.rails = host::Strings{"bottom,-557,-405,10"};
    host::BarrelPoints& bp = barrel.points;
    bp.insert_x = 170;
    bp.insert_y = -57;
    bp.firepoint_x = -520;
    bp.firepoint_y = -59;
    bp.firepoint_trim_x = -160;
    bp.firepoint_trim_y = 0;
    bp.firepoint_trim_suppress_x = -25;
    bp.firepoint_trim_suppress_y = 0;
    bp.firepoint_move_width = 10;
    bp.fire_scale = 1.5;
    bp.fire_suppress_scale = 0.2;
    barrel.markerDx = 20;
    barrel.info = partInfo("バレル", "Barrel", -580, 75, true);

    // Drawn behind the foregrip and the barrel group, in the gun's main layer.
    g.barrelfar = framePart("barrelfar", -213, -53, Finish::Neither,
                            partInfo("バレル付属部品", "Barrel parts", -150, -50, false));

    g.muzzle.dy = -55;
    g.muzzle.info = partInfo("マズル", "Muzzle", 50, 0, true);

    g.mounter = framePart("mounter", -213, -20, Finish::ShadowThenOption,
                          partInfo("アクセサリーマウンター", "Accessory mounter", -30, -125, true));
    g.receiverupper =
        framePart("receiverupper", 5, -89, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", -50, -80, true), true);
    g.receiverlower =
        framePart("receiverlower", 190, 25, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", 150, -20, true), true);

    // Hung by its top centre, the hinge it folds about.
    PartSpec& fore = g.foregrip.part = partAt("foregrip", -185, -25);
    fore.id = "foregrip";
    fore.anchor = engine::Point{0.5, 0};
    fore.touch = "foregrip";
    fore.info = partInfo("フォアグリップ", "Foregrip", 0, 80, true);

    g.swivel.at = {477, -1, std::nullopt};
    g.swivel.rotation = -10;
    g.swivel.sheet = host::SheetOptions{60, 90, 18, 540, 180};
    g.swivel.info = partInfo("スウィベル", "Swivel", 0, 0, false);

    // Neither has an image: the grip takes the hand, the stock only marks the point.
    for (PartSpec* p : {&g.grip, &g.stock}) {
        *p = partAt(p == &g.grip ? "grip" : "stock", 490, 122);
        p->noImage = true;
        p->noImageWidth = p->noImageHeight = 5;
        p->anchor = engine::Point{0, 0};
    }
    g.grip.touch = "grip";
    g.grip.info = partInfo("グリップ", "Grip", 80, 10, false);
    g.stock.info = partInfo("ストック", "stock", 80, 10, false);

    g.accessory.mountCategory = "receiverupper";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace layouts
