#include <algorithm>

#include "layouts/families/evolys/evolys.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

namespace {

// A piece of the frame or the fore end at its place, with its record and the order in which it
// takes the host's option update and its shadow.
PartSpec piece(const char* category, double dx, double dy, Finish finish,
               std::optional<host::PartInfo> info) {
    PartSpec s = partAt(category, dx, dy);
    s.finish = finish;
    s.info = info;
    return s;
}

// The bolt's travel as distances behind the closed bolt: it runs `end` back, the hold-open
// point (never used: the gun has no hold-open) at `stop`, the case extracted at `extract`; each
// shot throws a link from 20 behind and 72 above the bolt.
host::BoltTravel beltBolt(double end, double stopAt, double extract) {
    host::BoltTravel t = selfLoadingRifleBolt();
    t.end_x = end;
    t.cock_end_x = 90;
    t.sound_x = 10;
    t.stop_x = stopAt;
    t.extract_x = extract;
    t.extract_x_offset = 20;
    t.extract_y_offset = 60;
    t.beltlink_x_offset = 20;
    t.beltlink_y_offset = -72;
    t.is_move_extract_ammo = true;
    t.move_extract_time = 70;
    t.insert_x = 80;
    t.close_speed = 25;
    t.is_cocking_ready_degree = -0.5;
    t.physics_force_x = 0;
    t.physics_force_y = -1;
    t.rotate_start_x = 0;
    t.rotate_end_x = 35;
    t.is_locked_cockhandle = false;
    return t;
}

// The built-in bipod under the hand guard: a body, legs of two sections turning from 2 down to
// -92 degrees about the near leg's place ahead of the body, in a yoke reaching back to it, and a
// spring at the body.
BuiltInBipodSpec foldingBipod() {
    BuiltInBipodSpec b;
    b.dx = -277;
    b.dy = -12;
    b.footDx = -41;
    b.footDy = 5;
    b.footAnchor = b.farFootAnchor = {0.949, 0.5};
    b.foot2AnchorY = 0.5;
    b.farFoot2AnchorX = 0.949;
    b.farFoot2AnchorY = 0.5;
    b.footType = "rotation_right";
    b.fold = {2, -92};
    b.extension = {0.949, 0.949};
    b.spring = {1, -63, 1.05, 1.04, 0.69};
    b.springAnchor = {0.5, 0.5};
    b.springAtBody = true;
    // The legs turn about a pivot ahead of the body: they hang in a yoke reaching back to it.
    b.yoke = true;
    b.info = partInfo("バイポッド", "Bipod", 0, -20, true);
    return b;
}

// The template's telescopic stock with a body of one visible frame and a butt that slides 100
// back in ten steps.
void beltFedStock(host::StockParams& s) {
    s.x = 237;
    s.y = -78;
    s.stock_sprite_width = 244;
    s.stock_sprite_height = 137;
    s.stock_touch_width = s.stock_touch_height = 0;
    s.stock_touch_offsetX = s.stock_touch_offsetY = 0;
    s.stock_shadow_sprite_width = 150;
    s.stock_shadow_sprite_height = 95;
    s.butt_sprite_width = 224;
    s.butt_sprite_height = 180;
    s.butt_offsetX = 49;
    s.butt_offsetY = 36;
    s.butt_touch_width = 220;
    s.butt_touch_height = 170;
    s.butt_touch_offsetX = 114;
    s.butt_distanceX = 100;
    s.butt_step = 10;
    s.butt_shadow_sprite_width = 137;
    s.butt_shadow_sprite_height = 116;
    s.lever_sprite_width = s.lever_sprite_height = 0;
    s.lever_sprite_cols = s.lever_sprite_rows = 0;
    s.lever_offsetX = s.lever_offsetY = 0;
}

// The muzzle fire of the left-facing presets, dimmer, with smoke to the right and a flash at
// the ejection port made after the extra muzzle fire; cases, their smoke and the links fly in
// front of the gun.
Effects beltFedEffects() {
    Effects e = gunEffects("PropertiesFireNormal", "Properties1Right");
    for (auto& step : e.steps)
        if (step.emitter && step.emitter->name == "FireBarrett") step.emitter->alpha = 0.3;
    addFirePort(e, 0.1);
    e.caseSmokeLayer = "gunNear";
    e.caseLayer = "gunNear";
    return e;
}

}  // namespace

Hk416Rifle evolys556() {
    Hk416Rifle g = hk416a7();
    g.gun_id = "evolys556";
    g.createPartsList = {"bolt",          "barrel",         "handguard",     "feedcover",
                         "magazinecatch", "muzzle",         "hammer",        "trigger",
                         "mounter",       "gastube",        "siderail",      "receiverupper",
                         "receiverinner", "receiverinner2", "barrelrelease", "cocker",
                         "cockhandle",    "swivel",         "receiverlower", "boltstop",
                         "stock",         "selector",       "grip",          "magazine",
                         "bipod",         "accessory",      "firepoint",     "fireflash"};
    // Listed for the customisation state and the host's accessory layout; nothing of them is
    // drawn on these guns.
    g.partless = {"feedcover", "mounter", "receiverinner2", "barrelrelease", "swivel"};
    g.soundList = beltFedSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"mounter", 0.4},
                        {"stock", 0.5},         {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"barrelrelease", 0.3}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"barrel", "receiverupper", "receiverlower", "handguard", "stock", "muzzle"});

    // The bolt group: the bolt closed 30 ahead of the centre, the cocker on it in a group
    // standing 196 behind and 20 above it (no shadow), the fixed charging handle 123 behind it.
    g.bolt.at = {-30, -67, std::nullopt};
    g.bolt.mech = beltBolt(90, 80, 70);
    g.cocker = {0, 0, 196, -20, {1, 1}, {false, false}, std::nullopt, "cocker", false};
    g.cockhandle.at.dx = 123;
    g.cockhandle.at.dy = 12;
    g.cockhandle.anchor = engine::Point{1, 1};
    // A single fixed image carrying the frame numbers a swinging handle would swing by.
    host::ChargingHandle frames;
    frames.sprite_no = 1;
    frames.swing_sprite_no = 5;
    g.cockhandle.mech = frames;
    g.cockhandle.info =
        partInfo("チャージングハンドル", "Charging handle", 0, -30, false, -130, -37);

    // Fire control: the hammer unlinks on safe; no lever position reverses the finger's
    // vertical movement.
    g.hammer.at = {160, -70, std::nullopt};
    g.hammer.anchor = engine::Point{0.54, 0.86};
    g.hammer.mech = host::Hammer{0, 10, 55, 57, 38, false};
    g.trigger.at = {107, 10, std::nullopt};
    g.trigger.marker = {119, -27};
    g.trigger.group.hammer_unlink_is_safety = true;
    g.trigger.info = partInfo("トリガー", "Trigger", -20, 10, false, 0, 10);
    g.selector.anchor = {0.48, 0.5};
    g.selector.at = {149, -28, std::nullopt};
    for (auto& stop : g.selector.selector.positions)
        for (auto* reverse :
             {&stop.is_y_reverse, &stop.is_y_plus_reverse, &stop.is_y_minus_reverse})
            if (*reverse) *reverse = false;
    // Safe asks nothing of the hammer.
    g.selector.selector.positions.front().need_cock_degree.reset();
    g.selector.selector.positions.front().is_need_cock_degree_reverse.reset();
    g.selector.info = partInfo("セレクター", "Selector", 25, 20, false, 10, -4);

    // The frame: the upper receiver carries both accessory rails, the inner receiver is drawn
    // on its spot; the catch is an unseen area pushed to drop the belt.
    g.receiverupper.at = {-41, -73, std::nullopt};
    g.receiverupper.finish = Finish::ShadowThenOption;
    g.receiverupper.rails = host::Strings{"top,-250,270,-67", "bottom,-250,-78,52"};
    g.receiverupper.info = partInfo("アッパーレシーバー", "Upper receiver", 0, -60, true);
    g.receiverinner = piece("receiverinner", 0, 0, Finish::Neither, std::nullopt);
    g.receiverinner.at.from = "receiverupper";
    g.receiverlower.at = {163, 43, std::nullopt};
    g.receiverlower.info = partInfo("ロワーレシーバー", "Lower receiver", 0, -60, true);
    g.magazinecatch.at = {30, -30, std::nullopt};
    g.magazinecatch.noImageHeight = 60;
    g.magazinecatch.id.reset();
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false);

    // The bolt stop is a lever to see and turn, 0 to 11 degrees, that holds nothing.
    g.boltstop.at = {1, -49, std::nullopt};
    g.boltstop.sprite.reset();
    g.boltstop.anchor = engine::Point{0.74, 0.63};
    g.boltstop.type = "rotation_right";
    host::BoltStop lever;
    lever.start_degree = 0;
    lever.end_degree = 11;
    lever.is_no_boltstop = true;
    g.boltstop.mech = lever;

    // The grip is drawn with the lower receiver: only its record stands, on an unseen dot.
    g.grip = piece("grip", 205, 115, Finish::Neither, partInfo("グリップ", "Grip", 0, 0, false));
    g.grip.noImage = true;
    g.grip.noImageWidth = g.grip.noImageHeight = 3;
    g.grip.noImageColor = {1, 1, 0, 0.01f};

    // The belt and can, its corner 20 behind and 22 above the centre; round 1 lies on the feed
    // tray 35 in and 5 above it.
    BeltSpec belt;
    belt.dx = 20;
    belt.dy = -22;
    belt.startDx = 35;
    belt.startDy = -5;
    belt.readyDy = 0;
    belt.readyDegree = 0;
    belt.ammoWidth = 64;
    belt.ammoHeight = 11;
    belt.info = partInfo("ベルトリンク弾帯 & 弾薬箱", "Ammo belt & Ammo can", -40, 150, true);
    g.belt = belt;

    // Belt rounds load one straight row.
    host::LoadmagDetails& l = g.loadmag;
    l = host::LoadmagDetails{};
    l.is_double_column = false;
    l.ammo_sprite_width = 330;
    l.ammo_sprite_height = 120;
    l.screen_offset_y = 172;
    l.start_insert_y = -50;
    l.medium_insert_y = -30;
    l.slide_insert_y = 10;
    l.end_insert_y = 10;
    l.ammo_height = 58;
    l.step_double_per = 1.4;

    g.accessory.foldsFlipUpSights = true;

    // The fore end: barrel and muzzle device in the barrel group settled on a marker 155 ahead
    // of the centre; the hand guard, gas tube and side rail stand still, and the bipod folds
    // under the hand guard.
    g.barrel.at = {-43, -87, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -70;
    p.insert_y = -87;
    p.firepoint_x = -320;
    p.firepoint_y = -87;
    p.firepoint_trim_x = 60;
    p.firepoint_trim_y = -5;
    // A suppressor's fire shows 25 back inside its front end.
    p.firepoint_trim_suppress_x = 25;
    p.fire_scale = 0.8;
    g.barrel.markerDx = -155;
    g.barrel.info = partInfo("バレルアッセンブリ", "Barrel ASSY", -350, -40, false);
    g.muzzle.dy = -87;
    g.muzzle.info = partInfo("マズル", "Muzzle", -20, 0, true);
    g.handguard = piece("handguard", -211, -45, Finish::OptionThenShadow,
                        partInfo("ハンドガード", "Handguard", 30, 40, true));
    g.handguard.anchor = engine::Point{0.5, 0.5};
    g.handguard.patterns = true;
    g.gastube = piece("gastube", -215, -81, Finish::ShadowOnly,
                      partInfo("ガスチューブ", "Gastube", 90, 0, false));
    g.siderail.at = {-250, -83, std::nullopt};
    g.siderail.info = partInfo("サイドレイル", "Side rail", 40, -20, true);
    g.bipod = foldingBipod();
    // No label follows the fitted barrel, and no front sight stands on the gun.
    g.offsetRules.clear();
    g.placementRules.clear();

    beltFedStock(g.stock);
    g.stockInfo.custom_offset_x = 150;
    g.restackOrder = evolysRestack();

    g.effects = beltFedEffects();
    g.cartridges.caseEndScale = 0.8;
    g.cartridges.caseDensity = 3;
    BeltLinks links;
    links.scale = 0.8;
    g.cartridges.beltlinks = links;
    return g;
}

Hk416Rifle evolys762() {
    Hk416Rifle g = evolys556();
    g.gun_id = "evolys762";
    // The bolt closes 40 further forward and runs 130 back; the case leaves at 40.
    g.bolt.at.dx = -70;
    g.bolt.mech = beltBolt(130, 50, 40);
    g.receiverupper.at = {-67, -74, std::nullopt};
    g.receiverupper.rails = host::Strings{"top,-275,310,-69", "bottom,-275,-57,53"};
    g.magazinecatch.at = {-20, -20, std::nullopt};
    g.belt->dx = -21;
    g.belt->dy = -24;
    g.belt->ammoWidth = 100;
    g.belt->ammoHeight = 18;
    g.loadmag.ammo_sprite_width = 400;
    g.loadmag.ammo_sprite_height = 150;
    g.loadmag.start_insert_y = -60;
    g.loadmag.medium_insert_y = -40;
    g.loadmag.ammo_height = 72;
    g.gastube.at.dx = -270;
    host::StockParams& s = g.stock;
    s.x = 232;
    s.stock_sprite_width = 249;
    s.stock_sprite_height = 142;
    s.stock_shadow_sprite_width = 151;
    s.stock_shadow_sprite_height = 96;
    s.butt_offsetX = 52;
    s.butt_offsetY = 34;
    return g;
}

GunLayout evolysLayout(const Hk416Rifle& gun) {
    GunLayout l = hk416Layout(gun);
    l.family = "belt_fed";
    return l;
}

}  // namespace layouts
