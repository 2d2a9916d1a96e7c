// galilace's action and magazine over the template's bolt, carrier, hammer and bolt stop: the
// fixed charging handle nearer the bolt, the trigger further forward, a lever turning only a
// few degrees about a pivot far above it, a push-button catch, the dust plate over the port,
// and a magazine whose column bends three times and drops straight down without turning.
#include "layouts/families/rotating_bolt/rotating_bolt.hpp"
#include "layouts/guns/galilace.hpp"

namespace layouts {

void galilaceAction(GalilRifle& g) {
    g.cockhandle.at = {-49, -16, "bolt"};
    g.cockhandle.info = partInfo("チャージングハンドル", "Charging handle", 0, 0, false, 1, -4);

    TriggerSpec& t = g.trigger;
    t.at = {153, 4, std::nullopt};
    // 15 ahead of the trigger's place and 49 above it.
    t.marker = {138, -45};
    t.info = partInfo("トリガー", "Trigger", 0, 0, false, -10, -20);

    g.boltstop.info->name_en = "Bolt stop";

    SelectorSpec& s = g.selector;
    // The pivot lies one lever's height above the lever: its few degrees swing it far.
    s.anchor = {0.5, -1};
    s.at = {198, -84, std::nullopt};
    s.selector.move_speed = 0.5;
    host::SelectorPosition safe = leverPosition(0, true, 0, std::nullopt, false);
    host::SelectorPosition full = leverPosition(5, false, 999, "full", true);
    host::SelectorPosition single = leverPosition(10, false, 1, "single", false);
    safe.is_y_reverse = single.is_y_reverse = false;
    full.is_y_plus_reverse = full.is_y_minus_reverse = false;
    s.selector.positions = {safe, full, single};
    s.startNo = 2;
    s.info = partInfo("セレクター", "Selector", 0, 0, false, -5, 55);

    // A button pressed in, drawn a touch smaller while held; it takes the touch itself.
    PartSpec button = partAt("magazinecatch", 71, -31);
    button.id = "magazinecatch";
    button.type = "push";
    host::MagazineCatch pressed{};
    pressed.end_scale_x = pressed.end_scale_y = 0.99;
    button.mech = pressed;
    button.touch = "magazinecatch";
    button.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 20, 10);
    g.magazinecatch = button;

    // The plate over the port: 40 frames from closed to open, shown by the bolt's travel.
    PartSpec plate = partAt("dustplate", 100, -78);
    plate.sprite = frameStrip(177, 60, 5, 8, "dustplate", 100);
    plate.info = partInfo("ダストプレート", "Dust plate", 40, -20, true);
    g.body["dustplate"] = plate;
}

void galilaceMagazine(GalilRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 75;
    m.dy = -72;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = -45;
    c.ammo_start_y = 8;
    c.step_x = -0.05;
    c.step_degree = 0.3;
    c.add_x1 = -0.4;
    c.add_x2 = -1;
    // Out of the gun straight down, neither turned on the way nor slowed at an angle.
    m.hasMediumPoint = false;
    m.slowDegree = 0;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -80, 150, true);
}

}  // namespace layouts
