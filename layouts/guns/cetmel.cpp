// cetmel: the gas-tube rifle of the roller-delayed family. Against the template: a gas tube
// beside the front sight in place of the cocking tube, no takedown lever and no built-in bipod;
// a shorter bolt stroke with a five-frame handle nearer the bolt; a bolt stop that holds the bolt
// open after the last round and a push-button magazine catch that is its own touch area; a
// magazine hung from its top centre that turns a little every round and bends from rounds 18
// and 24, tilting as it drops out; a muzzle that takes its item's vertical offset too.
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"

namespace layouts {

namespace {

void cetmelLists(RollerDelayedRifle& g) {
    g.createPartsList = {"bolt",          "barrel",        "gastube",    "frontsight",
                         "muzzle",        "hammer",        "trigger",    "mounter",
                         "cover",         "cocker",        "handguard",  "receiverlower",
                         "receiverupper", "receiverinner", "cockhandle", "magazinecatch",
                         "boltstop",      "stock",         "selector",   "grip",
                         "magazine",      "accessory",     "firepoint",  "fireflash"};
    g.transPartsList = {{"barrel", 0.5},  {"stock", 0.5},         {"handguard", 0.4},
                        {"gastube", 0.3}, {"cover", 0.4},         {"receiverinner", 0.4},
                        {"mounter", 0.4}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"barrel", "gastube", "receiverupper", "handguard", "grip", "stock", "muzzle"});
    g.loadmag.screen_offset_x = -38;
}

void cetmelBody(RollerDelayedRifle& g) {
    g.body.erase("cockingtube");
    g.body.erase("takedownlever");
    auto place = [&](const char* category, double dx, double dy) {
        g.body.at(category).at = {dx, dy, std::nullopt};
    };
    place("receiverupper", -47, -76);
    place("receiverinner", -34, -43);
    place("receiverlower", 148, 15);
    place("handguard", -211, -73);
    place("mounter", -12, -112);
    place("frontsight", -376, -120);
    place("grip", 104, -42);
    g.body.at("receiverupper").info =
        partInfo("アッパーレシーバー", "Upper receiver", 70, 15, true);
    g.body.at("handguard").info = partInfo("ハンドガード", "Handguard", 40, 10, true);
    g.body.at("mounter").info =
        partInfo("アクセサリーマウンター", "Accessory mounter", 0, -40, true);
    g.body.at("grip").info = partInfo("グリップ", "Grip", 50, 50, true);
    // The lower receiver and the front sight are fixed; the gas tube beside the sight carries
    // the sight's names and is the one the user changes.
    PartSpec& lower = g.body.at("receiverlower");
    lower.patterns = false;
    lower.info = partInfo("ロワーレシーバー", "Lower receiver", 0, 0, false);
    g.body.at("frontsight").info = partInfo("フロントサイト", "Front sight", 0, 0, false);
    PartSpec gastube = framePart("gastube", -374, -113.5, Finish::ShadowThenOption,
                                 partInfo("フロントサイト", "Front sight", 30, -40, true), true);
    gastube.itemOffsetX = gastube.itemOffsetY = true;
    g.body["gastube"] = gastube;

    host::StockParams& s = g.stock;
    s.x = 151;
    s.y = -50;
    s.stock_sprite_width = 416;
    s.stock_sprite_height = 154;
    s.stock_shadow_sprite_width = 233;
    s.stock_shadow_sprite_height = 102;
}

void cetmelBarrel(RollerDelayedRifle& g) {
    BarrelSpec& b = g.barrel;
    // Half a unit below the line of the chamber and the fire point.
    b.at = {-49, -78.5, std::nullopt};
    host::BarrelPoints& p = b.points;
    p.insert_x = -68;
    p.insert_y = -79;
    p.firepoint_x = -650;
    p.firepoint_y = -79;
    p.firepoint_trim_x = -40;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = 30;
    p.firepoint_trim_suppress_y = 0;
    p.firepoint_move_width = 10;
    p.fire_scale = 0.8;
    p.fire_suppress_scale = 0.2;
    b.info = partInfo("バレル", "Barrel", -370, 30, true);

    // The device takes both of its item's offsets; a device the barrel refuses leaves the
    // default muzzle at its own place.
    g.muzzle.dy = -79;
    g.muzzle.readOffsetY = true;
    g.muzzle.info = partInfo("マズル", "Muzzle", -60, -10, true);
}

void cetmelBolt(RollerDelayedRifle& g) {
    g.bolt.at = {-70, -90, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.insert_x = 90;
    t.stop_x = 95;
    t.end_x = 100;

    // The cocker rides ahead of and above the bolt; its group is centred on it.
    g.cocker.dx = -103;
    g.cocker.dy = -14;
    g.cocker.groupOffsetX = 0;
    g.cocker.groupOffsetY = -14;
    g.cocker.groupAnchor = {0.5, 0.5};

    g.cockhandle.at = {-146, -22, "bolt"};
    // Five frames in one column: swung fully out on the last.
    g.cockhandle.sprite = frameStrip(100, 112, 1, 5, "swing", 100);
    g.cockhandle.mech = host::ChargingHandle{1, 5, false};
}

void cetmelLockwork(RollerDelayedRifle& g) {
    TriggerSpec& t = g.trigger;
    t.at = {96, -14, std::nullopt};
    // Six to the front of the trigger and 42 above it.
    t.marker = {90, -56};
    t.group.fire_degree = -4;
    t.group.end_degree = -6;

    SelectorSpec& s = g.selector;
    s.anchor = {0.33, 0.62};
    s.at = {122, -46, std::nullopt};
    auto& positions = s.selector.positions;
    positions[1].degree = 60;
    positions[1].is_x_reverse = true;
    positions[2].degree = 110;

    // A button pressed in; its end scales are its own size, so it is drawn unchanged while the
    // thumb holds it. It takes the touch itself.
    PartSpec button = partAt("magazinecatch", 24, -40);
    button.id = "magazinecatch";
    button.type = "push";
    host::MagazineCatch pressed{};
    pressed.end_scale_x = 1;
    pressed.end_scale_y = 1;
    button.mech = pressed;
    button.touch = "magazinecatch";
    button.info = g.magazinecatch.info;
    g.magazinecatch = button;
    g.magazinecatchTouch.reset();

    // The stop holds the bolt open on the empty magazine (frame 2); a press lets it go.
    g.boltstop = pushBoltStop(119, -128, frameStrip(100, 100, 1, 2, "push", 500), *g.boltstop.info);
}

void cetmelMagazine(RollerDelayedRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -21;
    m.dy = -83;
    m.anchor = {0.5, 0};
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 13;
    c.ammo_start_y = 13;
    c.step_degree = 0.19;
    c.step_double_per = 2;
    c.curve_point1 = 18;
    c.add_x1 = -0.5;
    c.add_y1 = 0.6;
    c.add_degree1 = 0.9;
    c.curve_point2 = 24;
    c.add_x2 = -1.4;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.6;
    c.ammo_width = 66;
    c.ammo_height = 10;
    // Straight down, turning as it falls away.
    m.mediumDy = 20;
    m.mediumDegree = 0;
    m.slowDegree = 2;
    m.endDegree = 10;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -20, 140, true);
}

// The template's order without the pieces the gun lacks (cocking tube, takedown lever, built-in
// bipod, the catch's touch area, the lower receiver's layers), with the gas tube over the
// muzzle and the cocker group, mounter and catch higher up: the cocker group above the lockwork
// and the front sight, the catch above the upper receiver and the mounter.
RestackOrder cetmelRestack() {
    RestackOrder o = rollerDelayedRestack();
    for (const char* gone :
         {"bipod_shadow", "cockingtube", "bipod_foot_far2", "bipod_foot_far", "bipod_foot2",
          "bipod_foot", "bipod", "bipod_spring", "takedownlever", "magazinecatch_touch",
          "cockerGroup", "mounter", "magazinecatch", "receiverlower"})
        removeEntry(o, gone);
    insertAfter(o, "receiverlower_shadow", {raise("gastube_shadow")});
    insertAfter(o, "muzzle", {withLayers("gastube")});
    insertAfter(o, "frontsight", {raise("cockerGroup")});
    insertAfter(o, "receiverupper",
                {raise("mounter"), raise("magazinecatch"), raise("receiverlower")});
    return o;
}

}  // namespace

RollerDelayedRifle cetmel() {
    RollerDelayedRifle g = g3a3();
    g.gun_id = "cetmel";
    cetmelLists(g);
    cetmelBody(g);
    cetmelBarrel(g);
    cetmelBolt(g);
    cetmelLockwork(g);
    cetmelMagazine(g);
    g.restack = cetmelRestack();
    return g;
}

GUNSIM_REGISTER_GUN("cetmel", "roller_delayed", [] { return rollerDelayedLayout(cetmel()); });

}  // namespace layouts
