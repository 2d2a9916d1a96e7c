// f2000's barrel and body: the barrel with a rail beneath and its marker ahead of the breech,
// the muzzle, the port cover hinged near its upper-left corner, the bayonet lug, gas port and
// switch, the upper receiver with its near image and the two inner receivers at its place, the
// lower receiver, the flip rear sight, the hand guard moved by its item's offsets that carries
// the accessories, the unit image, and grip and stock as touch points without images.
#include "host/records_bullpup.hpp"
#include "host/records_shotgun.hpp"
#include "layouts/families/f2000/f2000.hpp"

namespace layouts {

namespace {

void barrel(F2000Gun& g) {
    BarrelSpec& barrel = g.barrel;
    barrel.at = {160, -125, std::nullopt};
    barrel.rails = host::Strings{"bottom,-517,-315,60"};
    host::BarrelPoints& bp = barrel.points;
    bp.insert_x = 70;
    bp.insert_y = -115;
    bp.firepoint_x = -520;
    bp.firepoint_y = -116;
    bp.firepoint_trim_x = -190;
    bp.firepoint_trim_y = 0;
    bp.firepoint_trim_suppress_x = -25;
    bp.firepoint_trim_suppress_y = 0;
    bp.firepoint_move_width = 10;
    bp.fire_scale = 1.5;
    bp.fire_suppress_scale = 0.2;
    barrel.markerDx = 20;
    barrel.info = partInfo("バレル", "Barrel", -480, 75, true);

    // The muzzle device's record moves it both ways.
    g.muzzle.dy = -116;
    g.muzzle.readOffsetY = true;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, -60, true);
}

// The small parts on the barrel and receiver: the port cover, the bayonet lug, the gas port and
// the switch.
void smallParts(F2000Gun& g) {
    // Shut at 0 as built; a tap turns it open to -110 about its hinge, 0.9 degrees a ms.
    PartSpec port = framePart(
        "port", 156, -180, Finish::ShadowOnly,
        partInfo("インスペクションポートカバー", "Inspection port cover", 100, 0, true), true);
    port.anchor = engine::Point{0.07, 0.14};
    port.type = "rotation_right";
    port.mech = host::PortCover{0, -110, 0.9};
    port.touch = "port";
    g.plainParts.push_back(port);

    g.plainParts.push_back(framePart("bayonet", -423, -104, Finish::ShadowOnly,
                                     partInfo("バヨネットラグ", "Bayonet lug", -30, 50, true)));
    PartSpec gasport = framePart("gasport", -384, -132, Finish::Neither,
                                 partInfo("ガスポート", "Gasport", -30, -125, false));
    gasport.anchor = engine::Point{0, 0.5};
    g.plainParts.push_back(gasport);

    // It turns through 25 degrees about its foot when the mechanism asks; no touch of its own.
    PartSpec sw = framePart("switch", 140, -102, Finish::Neither,
                            partInfo("スイッチ", "Switch", -30, -125, false));
    sw.anchor = engine::Point{0.19, 0.85};
    sw.mech = host::SwitchTravel{std::nullopt, 0, 0, 0, 25};
    g.plainParts.push_back(sw);
}

void receivers(F2000Gun& g) {
    g.receiverupper =
        framePart("receiverupper", -112, -139, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", 90, -25, true), true);
    g.receiverupper.rails = host::Strings{"top,-146,168,-42"};
    // Drawn at the upper receiver's place: one far back, one over the trigger group.
    for (const char* inner : {"receiverinner", "receiverinner2"})
        g.plainParts.push_back(framePart(inner, -112, -139, Finish::Neither));
    g.plainParts.push_back(framePart("receiverlower", 83, -50, Finish::ShadowOnly,
                                     partInfo("ロワーレシーバー", "Lower receiver", 150, -20, true),
                                     true));
    g.plainParts.push_back(framePart("unit", 370, -50, Finish::Neither));
}

void furniture(F2000Gun& g) {
    // Flips about its foot; it stands up as built.
    PartSpec rear = framePart("rearsight", 107, -178, Finish::ShadowOnly,
                              partInfo("リアサイト", "Rear sight", 5, -100, false));
    rear.anchor = engine::Point{0.5, 0.76};
    rear.type = "rotation_right";
    rear.mech = host::FoldAngles{0, 0, 0, std::nullopt};
    rear.touch = "rearsight";
    rear.isBody = false;
    g.plainParts.push_back(rear);

    // Moved by its item's offsets; the accessories ride on it.
    PartSpec guard = framePart("handguard", -217, -37, Finish::OptionThenShadow,
                               partInfo("ハンドガード", "Handguard", 20, 15, true), true);
    guard.itemOffsetX = guard.itemOffsetY = true;
    guard.touch = "handguard";
    guard.isBody = false;
    g.plainParts.push_back(guard);

    // Neither has an image: the grip takes the hand, the stock only marks the point.
    auto touchPoint = [](const char* category, host::PartInfo info) {
        PartSpec p = partAt(category, 0, 0);
        p.noImage = true;
        p.noImageWidth = p.noImageHeight = 1;
        p.anchor = engine::Point{0, 0};
        p.info = std::move(info);
        return p;
    };
    PartSpec grip = touchPoint("grip", partInfo("グリップ", "Grip", 80, 10, false));
    grip.touch = "grip";
    g.plainParts.push_back(grip);
    g.plainParts.push_back(touchPoint("stock", partInfo("ストック", "stock", 80, 10, false)));

    g.accessory.mountCategory = "handguard";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace

void f2000Body(F2000Gun& g) {
    barrel(g);
    smallParts(g);
    receivers(g);
    furniture(g);
}

}  // namespace layouts
