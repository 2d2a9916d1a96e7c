// fnc: ar7090's data with its own places; no dust cover, side rail or bipod, a trigger guard and
// a dust plate of 40 frames instead; the gas tube and gas block stand still whatever their items
// say; a bolt drawn further that never holds open (an invisible stop with no catch behind it); a
// push selector of four unseen frames stepping full, burst, single and safe from full, under a
// fingertip's area; no front sight to see; a stock that folds, its label further back unless
// the "stock02" stock (or a part of it) is fitted.
#include "layouts/families/select_fire/select_fire.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/push_controls.hpp"

namespace layouts {

namespace {

void fncLists(SelectFireRifle& g) {
    g.createPartsList = {
        "bolt",       "barrel",        "gastube",       "handguard",     "muzzle",    "hammer",
        "trigger",    "triggerguard",  "frontsight",    "unit",          "rearsight", "gasblock",
        "mounter",    "receiverupper", "receiverlower", "receiverinner", "dustplate", "cocker",
        "cockhandle", "magazinecatch", "boltstop",      "selector",      "grip",      "magazine",
        "stock",      "accessory",     "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"mounter", 0.4},
                        {"dustplate", 0.3},     {"gastube", 0.3},       {"gasblock", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"stock", 0.5},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "gastube", "receiverupper", "receiverlower",
                                    "handguard", "grip", "stock", "muzzle"});
    g.identities.erase("siderail");
    // The selector files its category and part id.
    g.identities.erase("selector");
}

// The bolt closes 117 left of the centre and is drawn 173 back, held at 170 (though nothing
// holds it there); it throws the case at 100, 10 higher, feeds at 115 and runs home at 65. The
// handle is fixed 132 behind the bolt and 9 above it.
void fncAction(SelectFireRifle& g) {
    g.bolt.at = {-117, -75, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 173;
    t.stop_x = 170;
    t.extract_x = 100;
    t.extract_y_offset = -10;
    t.insert_x = 115;
    t.close_speed = 65;
    g.cockhandle.at = {132, -9, "bolt"};
    g.boltstop = unseenStop(-7, true);
    g.boltstop.info = partInfo("ボルトストップ", "Boltstop", 0, 0, false);

    g.barrel.at = {0, -68, std::nullopt};
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = -68;
    g.barrel.info.custom_offset_x = -360;
    g.barrel.info.custom_offset_y = 20;
    g.muzzle.dy = -68;
    g.muzzle.info.custom_offset_y = -20;
}

void fncFireControl(SelectFireRifle& g) {
    g.trigger.at = {160, 52, std::nullopt};
    g.trigger.marker = {160 - 21, 52 - 64};

    SelectorSpec& s = g.selector;
    s.anchor = {0.5, 0.5};
    s.at = {164, -29, std::nullopt};
    s.type = "pushselect";
    s.sprite = frameStrip(1, 1, 1, 4, "pushselect", 500);
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0;
    s.selector.positions = {pushPosition(false, 999, "full", 1), pushPosition(false, 3, "burst", 2),
                            pushPosition(false, 1, "single", 3),
                            pushPosition(true, 0, std::nullopt, 4)};
    s.startNo = 1;
    // The button's frames are a unit square: a fingertip's area over its place takes the tap.
    g.selectorTouch = areaOverButton("selector", 40, 30);
}

void fncMagazine(SelectFireRifle& g) {
    g.magazine.dx = -30;
    g.magazine.dy = -57;
    host::MagazineColumn& c = g.magazine.column;
    c.ammo_start_x = 73;
    c.add_x2 = -1.3;
    g.magazine.info.custom_offset_y = 140;
    g.magazinecatch.at = {93, -20, std::nullopt};
}

void fncBody(SelectFireRifle& g) {
    for (const char* category : {"dustcover", "siderail"}) g.body.erase(category);
    auto place = [&](const char* category, double dx, double dy) {
        g.body.at(category).at = {dx, dy, std::nullopt};
    };
    place("receiverupper", 110, -81);
    place("receiverlower", 128, -34);
    place("receiverinner", 110, -81);
    place("grip", 209, 42);
    place("unit", -325, -100);
    // The hand guard hangs by its own anchor and takes no touch.
    PartSpec& hg = g.body.at("handguard");
    hg.anchor.reset();
    hg.at = {-200, -64, std::nullopt};
    hg.touch.reset();
    hg.info->custom_offset_x = 0;
    hg.info->custom_offset_y = -10;
    // Gas tube, gas block and mounter stand where they are whatever their items say.
    PartSpec& tube = g.body.at("gastube");
    tube.at = {-180, -99, std::nullopt};
    tube.itemOffsetX = tube.itemOffsetY = false;
    tube.info->is_custom = false;
    PartSpec& block = g.body.at("gasblock");
    block.at = {-341, -93, std::nullopt};
    block.itemOffsetX = block.itemOffsetY = false;
    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {100, -116, std::nullopt};
    mounter.itemOffsetX = mounter.itemOffsetY = false;
    mounter.patterns = false;
    mounter.info->custom_offset_x = -40;
    g.body.at("rearsight").info->is_custom = false;

    // An unseen front sight: the flip sight's place and fields, nothing to touch.
    PartSpec& fs = g.body.at("frontsight");
    fs.noImage = true;
    fs.noImageWidth = fs.noImageHeight = 1;
    fs.noImageColor = {1, 1, 0, 0};
    fs.touch.reset();

    g.body["triggerguard"] = framePart("triggerguard", 128, 20, Finish::ShadowOnly,
                                       partInfo("トリガーガード", "Triggerguard", 0, 0, false));
    // The dust plate plays its 40 frames, 5 a row in 8 rows, as the bolt opens it.
    PartSpec plate = framePart("dustplate", 143, -90, Finish::Neither,
                               partInfo("ダストプレート", "Dust plate", 40, -20, true));
    plate.sprite = frameStrip(125, 45, 5, 8, "dustplate", 100);
    g.body["dustplate"] = plate;
}

// A stock folding to the side in 20 frames cut 3 across and 7 down, taken by a 140 x 100 area
// 320 behind it; its label stands 420 back, 150 with the "stock02" stock or a part of it.
void fncStock(SelectFireRifle& g) {
    host::StockParams& s = g.stock;
    s.type = "folding";
    s.x = -28;
    s.y = -9;
    s.stock_sprite_num = 20;
    s.stock_sprite_width = 630;
    s.stock_sprite_height = 200;
    s.stock_sprite_cols = 3;
    s.stock_sprite_rows = 7;
    s.stock_touch_width = 140;
    s.stock_touch_height = 100;
    s.stock_touch_offsetX = 320;
    s.stock_touch_offsetY = -46;
    s.stock_shadow_sprite_width = 315;
    s.stock_shadow_sprite_height = 100;
    g.stockInfo.custom_offset_x = 420;
    g.stockInfo.custom_offset_y = -40;
    OffsetRule label;
    label.category = "stock";
    label.defaultX = 420;
    label.matches = {{{"stock02"}, 150, std::nullopt}};
    g.offsetRules = {label};
}

// Its own order: the trigger guard with the trigger; the dust plate between the receivers; the
// unit and the handle under the hand guard's end, the stock over them, the slots over all.
RestackOrder fncRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "mounter_shadow",
                 "triggerguard_shadow", "receiverupper_shadow", "cockhandle_shadow",
                 "gasblock_shadow", "receiverlower_shadow", "magazine_shadow", "unit_shadow",
                 "grip_shadow", "stock_shadow", "stock_butt_shadow"});
    slotShadowsFlashAndRounds(o);
    boltAndBarrelGroup(o);
    raiseAll(o, {"hammer", "triggerguard", "trigger", "trigger_center", "triggerGroup", "boltstop",
                 "frontsight", "mounter"});
    o.push_back(withLayers("receiverupper"));
    o.push_back(raise("dustplate"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("grip"));
    raiseAll(o, {"rearsight", "magazinecatch", "selector", "selector_touch"});
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"unit", "cockhandle"});
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_closed", "stock_lever"});
    o.push_back(withLayers("stock_cheek"));
    slotsThen(o, {"stock_touch", "stock_butt_touch", "firepoint"});
    return o;
}

}  // namespace

SelectFireRifle fnc() {
    SelectFireRifle g = ar7090();
    g.gun_id = "fnc";
    g.bipod.reset();
    fncLists(g);
    fncAction(g);
    fncFireControl(g);
    fncMagazine(g);
    fncBody(g);
    fncStock(g);
    g.restack = fncRestack();
    return g;
}

GUNSIM_REGISTER_GUN("fnc", "select_fire", [] { return selectFireLayout(fnc()); });

}  // namespace layouts
