// iwidan: fnballista's twin without a barrel guard or grip safety. Its rails lie on the hand
// guard, the upper receiver, the side rail and the bottom rail; accessories mount on the upper
// receiver's. A safety turned up to fire and forward to safe, a sliding magazine catch, a
// double-column magazine, a grip moved by its item's offsets and a longer butt with a monopod.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder iwidanRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "mounter_shadow", "frontsight_shadow",
                 "grip_shadow", "bottomrail_shadow", "stock_shadow", "handguard_shadow",
                 "stock_butt_shadow", "stock_base_shadow", "receiverupper_shadow",
                 "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "bipod_shadow"});
    raiseRoundsBarrelAndTrigger(o);
    raiseAll(o, {"bolt", "cockerGroup", "magazinecatch"});
    for (const char* n : {"mounter", "receiverupper", "receiverlower"}) o.push_back(withLayers(n));
    raiseAll(o, {"stock_monopod2", "stock_monopod"});
    for (const char* n : {"stock_butt", "stock", "stock_cheek"}) o.push_back(withLayers(n));
    raiseAll(o, {"stock_lever2", "stock_lever", "stock_base"});
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"siderail", "bottomrail"});
    o.push_back(withLayers("grip"));
    o.push_back(raise("boltstop"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o,
             {"indicator", "selector", "cockhandle", "rearsight", "stock_touch", "stock_butt_touch",
              "stock_cheek_touch", "stock_monopod2_touch", "stock_monopod_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace

BoltActionRifle iwidan() {
    BoltActionRifle g = fnballista();
    g.gun_id = "iwidan";
    std::erase(g.createPartsList, "cover");
    std::erase(g.createPartsList, "gripsafety");
    g.body.erase("cover");
    g.body.erase("gripsafety");
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},  {"mounter", 0.4},
                        {"siderail", 0.4},      {"bottomrail", 0.4}, {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"stock", 0.5},      {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard",
                                    "mounter", "grip", "stock", "muzzle"});

    g.bolt.dx = 203;
    g.bolt.dy = -48;
    g.bolt.sheet = {210, 26, 20, 1, 20};
    g.cocker.dx = 180;
    g.cockhandle.dx = 61;
    g.cockhandle.dy = 6;
    g.cockhandle.sheet = {70, 150, 20, 20, 1};
    // The indicator shows through the receiver ahead of the cocker.
    g.indicator.dx = -50;

    g.trigger.at = {250, 32, std::nullopt};
    g.trigger.marker = {259, 5};
    g.trigger.info.hint_offset_x = 20;

    // Turned up 37 fires, forward is safe; the lever itself takes the thumb, dragged against
    // its turn.
    BoltSafetySpec& safety = g.selector;
    safety.touchTargetSize.reset();
    safety.touchTargetDx = 0;
    safety.recordsBoltOffset = false;
    SelectorSpec& sel = safety.lever;
    sel.anchor = {0.53, 0.196};
    sel.at = {269, -8, std::nullopt};
    sel.selector.lock_degree = -11;
    sel.selector.is_burst_continue = false;
    sel.selector.isSafetyLockBolt.reset();
    sel.selector.positions = {rotaryPosition(37, false, 1, "single", true),
                              rotaryPosition(0, true, 0, std::nullopt, true)};
    sel.startNo = 1;
    sel.isBody = true;
    sel.info = partInfo("セレクター", "Selector", 60, -60, false, -30, 30);

    // A catch that slides 2 forward to let the magazine go and springs back: it carries knock
    // fields but no `is_knock`, so nothing knocks it.
    g.magazinecatch.at = {260, 77, std::nullopt};
    g.magazinecatch.type = "right";
    g.magazinecatch.mech =
        host::SlidingCatch{0, -2, -2, 150, 66, 33, std::nullopt, std::nullopt, std::nullopt};
    slidesFromItsPlace(g.magazinecatch);
    g.magazinecatch.info->hint_offset_x = 3;
    g.magazinecatch.info->hint_offset_y = -10;

    MagazineSpec& m = g.magazine;
    m.dx = 134;
    m.dy = -55;
    m.readyDy = -5;
    m.column.is_double_column = true;
    m.column.ammo_ready_degree = 0.5;
    m.column.step_y = 6;
    m.info.custom_offset_y = 170;
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = -14;
    l.screen_offset_y = -10;
    l.medium_insert_y = -18;
    l.slide_insert_y = l.end_insert_y = -10;
    l.ammo_height = 35;

    g.barrel.at = {116, -48, std::nullopt};
    g.barrel.points.insert_x = 30;
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = -48;
    g.barrel.info.custom_offset_y = 0;
    g.muzzle.dy = -48;
    g.muzzle.info.custom_offset_x = 50;

    auto place = [&](const char* category, double dx, double dy) -> PartSpec& {
        PartSpec& p = g.body.at(category);
        p.at = {dx, dy, std::nullopt};
        return p;
    };
    PartSpec& handguard = place("handguard", -129, -42);
    handguard.rails = host::Strings{"top,-183,155,-39"};
    handguard.info->custom_offset_x = 80;
    handguard.info->custom_offset_y = 0;
    place("receiverupper", 174, -52).rails = host::Strings{"top,-150,105,-29"};
    PartSpec& lower = place("receiverlower", 208, 9);
    lower.finish = Finish::OptionThenShadow;
    lower.info->custom_offset_x = -40;
    lower.info->custom_offset_y = 0;
    // The grip's label stays put whatever offsets its item moves it by.
    PartSpec& grip = place("grip", 294, 13);
    grip.touch.reset();
    grip.itemOffsetX = grip.itemOffsetY = true;
    grip.infoLessItemOffsets = true;
    grip.info->custom_offset_y = 20;
    PartSpec& side = place("siderail", -261, -47);
    side.rails = host::Strings{"left,-45,30,1"};
    side.info->custom_offset_x = 50;
    side.info->custom_offset_y = -30;
    PartSpec& bottom = place("bottomrail", -147, -12);
    bottom.rails = host::Strings{"bottom,-163,163,7"};
    bottom.info = partInfo("ボトムレイル", "Bottom rail", -70, 30, true);
    PartSpec& mounter = place("mounter", 0, 0);
    mounter.itemOffsetX = mounter.itemOffsetY = false;
    mounter.patterns = true;

    host::StockParams& s = g.stock;
    s.type = "tactical8monopod";
    s.x = 345;
    s.y = 3;
    s.stock_sprite_width = 213;
    s.stock_sprite_height = 136;
    s.stock_shadow_sprite_width = 132;
    s.stock_shadow_sprite_height = 94;
    s.butt_sprite_width = 103;
    s.butt_sprite_height = 143;
    s.butt_offsetX = 166;
    s.butt_offsetY = 4;
    s.butt_touch_width = 50;
    s.butt_touch_offsetX = 70;
    s.butt_touch_offsetY = -4;
    s.butt_shadow_sprite_width = 76;
    s.butt_shadow_sprite_height = 97;
    s.butt_distanceX = 20;
    host::StockPiece& cheek = *s.cheek;
    cheek.sprite_width = 148;
    cheek.sprite_height = 71;
    cheek.offsetX = 63;
    cheek.offsetY = -48;
    cheek.touch_width = 150;
    cheek.touch_height = 25;
    cheek.touch_offsetX = 75;
    cheek.touch_offsetY = -23;
    cheek.distanceY = 20;
    // The monopod folds under the butt; its second section is too small to be seen.
    host::StockPiece& monopod = *s.monopod;
    monopod.sprite_width = 32;
    monopod.sprite_height = 116;
    monopod.offsetX = 192;
    monopod.offsetY = 60;
    monopod.touch_width = 50;
    monopod.touch_height = 100;
    monopod.touch_offsetY = 8;
    host::StockPiece& monopod2 = *s.monopod2;
    monopod2.offsetX = monopod2.offsetY = 0;
    monopod.anchorY = monopod2.anchorY = 0.06;
    g.stockInfo = partInfo("ストック", "Stock", 120, -30, true);

    // It builds no barrel guard: accessories take the upper receiver's top rail.
    g.accessory.mountCategory = "receiverupper";
    g.restack = iwidanRestack();
    return g;
}

GUNSIM_REGISTER_GUN("iwidan", "bolt_action", [] { return boltActionLayout(iwidan()); });

}  // namespace layouts
