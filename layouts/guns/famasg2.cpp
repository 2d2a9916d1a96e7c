// famasg2: the bullpup rifle of the apc9 line. Its frame, bolt, barrel, hammer, trigger, catch,
// round places, stock and accessory slots are the line's procedures with its own values: the
// bolt well behind the trigger with the charging handle far ahead of it, an unseen cocker and
// bolt stop, the magazine behind the trigger with a straight or a curved column by the magazine
// fitted, a fixed stock, and the accessories on the mounter; it adds the sprite-drawn selector
// and burst selector, the grenade-launcher sight, the built-in bipod and the cheek guard.
#include "layouts/families/famasg2/famasg2.hpp"

#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/swing_handle.hpp"

namespace layouts {

namespace {

void boltGroup(Apc9Gun& g) {
    g.bolt = partAt("bolt", 250, -52);
    g.bolt.id = "bolt";
    host::BoltTravel t;
    t.lock_x = 2;
    t.end_x = 170;
    t.stop_x = 165;
    t.cock_end_x = 70;
    t.sound_x = 90;
    t.extract_x = 115;
    t.move_extract_time = 70;
    t.move_extract_offset_x = 120;
    t.insert_x = 118;
    t.jammed_x = 30;
    t.inserting_tmp_done_per = 0.95;
    t.fire_speed = 10;
    t.close_speed = 47;
    t.ammo_insert_speed = 10;
    t.is_cocking_effect_revert = true;
    t.is_cocking_ready_degree = -0.5;
    t.pull_degree_per = -0.001;
    t.pull_return_degree = 0.1;
    t.pull_offset_per = 0.01;
    t.physics_force_x = -30;
    t.physics_force_y = -150;
    t.physics_rx_start = -40;
    t.physics_rx_end = -30;
    t.physics_ry_start = 0;
    t.physics_ry_end = 40;
    t.physics_rnd = 0.2;
    g.bolt.mech = t;

    // An unseen cocker on the bolt that takes no hand (the handle draws the bolt); its group
    // stands 420 ahead of it and casts no shadow.
    g.cocker = CockerSpec{};
    g.cocker.groupOffsetX = -420;
    g.cocker.region = engine::Point{80, 50};
    g.cocker.regionTakesHand = false;
    g.cocker.castsShadow = false;

    // The handle far ahead of the bolt swings out through ten frames and stays out; its shadow
    // lies in the main layer under everything raised after it.
    g.cockhandle = swingHandle(-375, -54, 110, 77,
                               partInfo("チャージングハンドル", "Charging handle", 0, 0, false));
    g.cockhandle.sprite = frameStrip(110, 77, 1, 10, "swing", 100);
    g.cockhandle.mech = host::ChargingHandle{1, 5, false};
    g.cockhandle.shadowContainer = "gunMain";

    g.boltstop = famasg2BoltStop();
}

void barrel(Apc9Gun& g) {
    g.barrel.at = {292, -53, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = 143;
    bp.insert_y = -49;
    bp.firepoint_x = -650;
    bp.firepoint_y = -48;
    bp.firepoint_trim_x = -100;
    bp.firepoint_trim_y = 0;
    bp.firepoint_trim_suppress_x = -25;
    bp.firepoint_trim_suppress_y = 0;
    bp.firepoint_move_width = 10;
    bp.fire_scale = 1.2;
    bp.fire_suppress_scale = 0.2;
    g.barrel.markerDx = 10;
    g.barrel.info = partInfo("バレル", "Barrel", -710, -70, true);
    g.muzzle.dy = -48;
    g.muzzle.readOffsetY = true;
    g.muzzle.info = partInfo("マズル", "Muzzle", -50, -10, true);

    // The muzzle's label starts from its own place at every restack; a "muzzle03" (or a variant)
    // moves it, and the long barrel "barrel02" itself (not its variants) moves it further.
    OffsetRule byMuzzle;
    byMuzzle.category = "muzzle";
    byMuzzle.defaultX = -50;
    byMuzzle.matches = {{{"muzzle03"}, -200, std::nullopt}};
    OffsetRule byBarrel;
    byBarrel.category = "muzzle";
    byBarrel.fittedCategory = "barrel";
    byBarrel.matches = {{{"barrel02"}, -150, std::nullopt}};
    byBarrel.idOnly = true;
    g.offsetRules = {byMuzzle, byBarrel};
}

void fireControl(Apc9Gun& g) {
    g.hammer.at = {330, -16, std::nullopt};
    g.hammer.anchor = engine::Point{0.5, 0.84};
    g.hammer.mech = host::Hammer{0, 10, 55, 57, 13, false};
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    g.trigger.at = {-37, 15, std::nullopt};
    g.trigger.marker = {-37 + 9, 15 - 40};
    g.trigger.markerColor = {0, 1, 0, 0.01f};
    g.trigger.group.hammer_unlink_is_safety = false;
    g.trigger.info = partInfo("トリガー", "Trigger", -10, 70, true, 30, 0);

    g.selector = famasg2Selector();

    g.magazinecatch.at = {198, 32, std::nullopt};
    g.magazinecatch.type = "rotate";
    g.magazinecatch.anchor = engine::Point{0.44, 0.25};
    g.magazinecatch.mech = host::MagazineCatch{0, -10, -15};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, -10, 20);
}

// The magazine behind the trigger; its rounds stand in a straight column (the column of the
// gun without a stored magazine too) and lean forward in two bends in the curved magazines.
void famasg2Magazine(Apc9Gun& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 152;
    m.dy = -47;
    m.readyDy = -11;
    m.hasMediumPoint = false;
    m.slowDegree = 0;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 99;
    c.ammo_start_y = 10;
    c.ammo_start_degree = 0;
    c.step_x = 0;
    c.step_y = 5;
    c.step_degree = 0;
    c.step_double_per = 2.6;
    c.curve_point1 = 20;
    c.curve_point2 = 25;
    c.change_start_degree = -0.5;
    c.change_end_degree = -0.5;
    c.change_offset_y = -5;
    c.ammo_width = 78;
    c.ammo_height = 12;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 50, 100, true);

    // The rifle magazine's view, its follower where the family's sits.
    host::LoadmagDetails& l = g.loadmag;
    l = rifleBoxLoadmag();
    l.follower_offset_x = l.follower_offset_first_x = 1;
}

// The curved column: it drifts forward and bends twice.
MagazineSpec curved(MagazineSpec m) {
    host::MagazineColumn& c = m.column;
    c.step_x = -0.1;
    c.curve_point1 = 18;
    c.add_x1 = -0.8;
    c.add_y1 = 0.6;
    c.add_degree1 = 1.2;
    c.curve_point2 = 26;
    c.add_x2 = -1.5;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.5;
    return m;
}

// The straight magazines, by part id or the part they derive from.
const std::vector<std::string> kStraightMagazines = {"magazine01", "magazine04"};

Branch magazineByColumn(const MagazineSpec& straight) {
    const Branch straightBranch = magazineBranch(straight);
    const Branch curvedBranch = magazineBranch(curved(straight));
    return [straightBranch, curvedBranch](Build& b, host::Request& r) {
        auto stored = b.host.db.getMagNext(r.gun_id, b.host.gunStatus.get("addmag").number(0));
        const host::ItemRecord* item = stored ? b.item(stored->parts_id) : nullptr;
        const bool isStraight = !stored || (item && fitsAny(*item, kStraightMagazines));
        (isStraight ? straightBranch : curvedBranch)(b, r);
    };
}

// A fixed stock of one frame, without butt, lever or touch area.
void stock(Apc9Gun& g) {
    apc9StockPiece(g, "fixed", {145, -31}, {381, 184}, {217, 117});
    g.stockInfo = partInfo("バットストック", "Butt stock", 280, -30, true);
}

// Back to front. The far bipod legs lie under the body, the near ones over it; the charging
// handle's shadow, in the main layer, under everything raised after it. The grip casts no
// shadow, so it has no entry.
RestackOrder famasg2Restack() {
    RestackOrder o;
    raiseAll(o,
             {"barrelShadowGroup", "triggerShadowGroup", "receiverupper_shadow", "handguard_shadow",
              "cockhandle_shadow", "receiverlower_shadow", "cover_shadow", "magazine_shadow",
              "mounter_shadow", "bipod_shadow", "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "bipod_foot_far2", "bipod_foot_far"});
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"magazineGroup", "glsight", "bolt"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "cocker", "cockerGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup", "burstselector", "cockhandle", "receiverlower_flame", "frontsight",
                 "rearsight"});
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"mounter", "handguard", "magazinecatch"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    raiseAll(o, {"stock_lever", "cover", "boltstop", "grip", "selector"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"bipod", "bipod_foot2", "bipod_foot", "bipod_spring", "stock_touch",
                 "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

Apc9Gun famasg2() {
    Apc9Gun g = apc9();
    g.gun_id = "famasg2";
    g.createPartsList = {"bolt",
                         "barrel",
                         "muzzle",
                         "hammer",
                         "trigger",
                         "cocker",
                         "cover",
                         "handguard",
                         "mounter",
                         "receiverlower",
                         "receiverlower_flame",
                         "receiverupper",
                         "cockhandle",
                         "magazinecatch",
                         "boltstop",
                         "stock",
                         "bipod",
                         "selector",
                         "burstselector",
                         "glsight",
                         "frontsight",
                         "rearsight",
                         "grip",
                         "magazine",
                         "accessory",
                         "firepoint",
                         "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"stock", 0.5},
                        {"handguard", 0.4},     {"cover", 0.4},
                        {"mounter", 0.4},       {"glsight", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower_flame", 0.3},
                        {"receiverlower", 0.6}, {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "stock", "muzzle"});
    boltGroup(g);
    barrel(g);
    fireControl(g);
    famasg2Magazine(g);
    famasg2Furniture(g);
    stock(g);
    // Larger, faster cases drawn smaller.
    g.cartridges.ammoRotate = {100, 18, 20, 100};
    g.cartridges.caseStartScale = 0.8;
    g.cartridges.caseEndScale = 0.4;
    // The grenade round waits behind the gun, with the cases.
    g.cartridges.glLayer = "gunFar";
    return g;
}

GunLayout famasg2Layout() {
    const Apc9Gun g = famasg2();
    GunLayout l = apc9Layout(g);
    l.family = "bullpup";
    l.branches["magazine"] = magazineByColumn(g.magazine);
    l.branches["burstselector"] = famasg2BurstSelectorBranch();
    l.branches["glsight"] = famasg2GlSightBranch();
    l.branches["bipod"] = famasg2BipodBranch();
    l.restack = famasg2Restack();
    return l;
}

}  // namespace

GUNSIM_REGISTER_GUN("famasg2", "bullpup", famasg2Layout);

}  // namespace layouts
