/*
 * Data for one gun and the two functions that turn it into a layout. aa12() fills a
 * RotatingBoltRifle with places, travels, labels and effects, and has aa12Magazine() and
 * aa12Restack() supply the feed and the drawing order. aa12Layout() passes the filled gun to the
 * common rotating-bolt builder and then overrides the family and the magazine branch. Positions
 * are in the gun's own frame, with x growing from the muzzle toward the butt.
 */
#include "layouts/families/aa12/aa12.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/sound_list.hpp"
#include "layouts/runtime/swing_handle.hpp"

namespace layouts {

RotatingBoltRifle aa12() {
    RotatingBoltRifle g;
    g.gun_id = "aa12";
    // The keys of g.body further down recur here with the same spelling, so a part renamed in one
    // place has to be renamed in the other.
    g.createPartsList = {"bolt",          "barrel",        "handguard",     "muzzle",  "hammer",
                         "trigger",       "mounter",       "switch",        "gastube", "cover",
                         "siderail",      "receiverupper", "receiverlower", "cocker",  "cockhandle",
                         "magazinecatch", "boltstop",      "selector",      "grip",    "magazine",
                         "guide",         "frontsight",    "rearsight",     "stock",   "accessory",
                         "firepoint",     "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3}, {"cover", 0.4},
                        {"mounter", 0.4},       {"siderail", 0.4},  {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"stock", 0.5},     {"magazine", 0.6}};
    // Comes after the assignment above, which replaces the whole list and would drop rows added
    // earlier. The same four parts are raised through withLayers() in aa12Restack().
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "handguard", "muzzle"});

    // Every stop of the bolt is a distance behind its closed place; it is held open 3 behind
    // the end of its pull.
    g.bolt = partAt("bolt", 30, -43);
    g.bolt.id = "bolt";
    // Starts from the shared rifle travel, so a field not set here keeps that value. From the
    // closed place outward the stops run 50, 57, 60, 110, 120, 145: extraction and insertion both
    // lie short of the end of the pull. t is a local copy, and changes made after it is stored in
    // g.bolt.mech do not reach the bolt.
    host::BoltTravel t = selfLoadingRifleBolt();
    t.end_x = 145;
    t.safety_x = 57;
    t.cock_end_x = 50;
    t.sound_x = 60;
    t.stop_x = 148;
    t.extract_x = 110;
    t.extract_y_offset = -20;
    t.is_move_extract_ammo = true;
    t.move_extract_time = 70;
    t.move_extract_rotation = 40;
    t.move_extract_offset_y = -20;
    t.insert_x = 120;
    t.close_speed = 150;
    t.is_cocking_ready_degree = -1.5;
    t.physics_force_x = 150;
    t.physics_force_y = -130;
    g.bolt.mech = t;

    g.barrel.at = {-34, -40, std::nullopt};
    // A reference, so these writes land in g.barrel directly. The points are written out as
    // numbers, not worked out from barrel.at: moving the barrel there changes none of them here.
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = -80;
    bp.insert_y = -40;
    bp.firepoint_x = -480;
    bp.firepoint_y = -40;
    bp.firepoint_trim_x = -100;
    bp.firepoint_trim_y = -40;
    bp.firepoint_trim_suppress_x = 20;
    bp.firepoint_trim_suppress_y = 0;
    bp.firepoint_move_width = 10;
    bp.fire_scale = 1.5;
    bp.fire_suppress_scale = 0.2;
    g.barrel.markerDx = -12;
    g.barrel.info = partInfo("バレル", "Barrel", -350, 60, true);

    g.muzzle.dy = -40;
    g.muzzle.info = partInfo("マズル", "Muzzle", 60, -40, true);

    g.hammer = rifleHammer(185, -40);

    g.trigger.at = {162, 18, std::nullopt};
    g.trigger.marker = {136, -34};
    g.trigger.groupAtTrigger = true;
    g.trigger.group = rifleTriggerGroup();
    // The shot angle lies short of the end angle: the pull passes -6 and still has 4 degrees to go
    // before -10.
    g.trigger.group.fire_degree = -6;
    g.trigger.group.end_degree = -10;
    g.trigger.info = partInfo("トリガー", "Trigger", 60, 80, true, 7, 24);

    // The cocker stays behind when the bolt runs home.
    g.cocker = {-71, 0, 16, 13, {1, 1}, {false, false}, std::nullopt, "cocker"};

    // The handle above the bolt swings out through five frames as it is drawn.
    g.cockhandle = swingHandle(-71, -81, 80, 60,
                               partInfo("チャージングハンドル", "Charging handle", 0, -30, true));

    // No lever to see, but a stop all the same: it holds the bolt at stop_x on the last shell.
    g.boltstop = unseenStop(-7, false);
    g.boltstop.info = partInfo("ボルトストップ", "Boltstop", 0, 0, false, 40, -33);

    g.selector.anchor = {0.5, 0.5};
    g.selector.at = {209, 7, std::nullopt};
    g.selector.selector.lock_degree = -11;
    g.selector.selector.move_speed = 0.9;
    g.selector.selector.positions = {leverPosition(0, true, 0, std::nullopt, false),
                                     leverPosition(90, false, 999, "full", false)};
    // With two positions listed, 2 fits only a count from one, which makes it the second entry,
    // "full" at 90 degrees.
    g.selector.startNo = 2;
    g.selector.info = partInfo("セレクター", "Selector", 0, 0, true);

    g.accessory.mountCategory = "cover";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);

    PartSpec handguard =
        movedByItem(bodyPart("handguard", -290, -24, Finish::OptionThenShadow, true,
                             partInfo("ハンドガード", "Handguard", 20, 50, true)));
    handguard.touch = "handguard";
    // The dust cover slides 50 back when the mechanism first opens it.
    PartSpec dustCover = bodyPart("switch", 70, -96, Finish::Neither, false,
                                  partInfo("ダストカバー", "Dust cover", 0, 0, false));
    dustCover.mech = host::SwitchTravel{"slide", 70, 120, 0, 0};
    // Moves the travel from the gun's frame to the placed gun by adding the centre's x to both
    // ends: with a centre of 400, 70 and 120 become 470 and 520, still 50 apart. It adds in place,
    // so a second run on the same record would shift the travel twice. The record must hold a
    // SwitchTravel, which mech supplies.
    dustCover.placed = [](Build& b, engine::DisplayObject& cover) {
        auto* travel = host::record(cover).as<host::SwitchTravel>();
        travel->start_x += b.cx();
        travel->end_x += b.cx();
    };
    PartSpec grip = bodyPart("grip", 154, -28, Finish::ShadowOnly, false,
                             partInfo("グリップ", "Grip", 80, 10, false));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    // Keys and labels do not always agree: "switch" is the dust cover, while "cover" is the ammo
    // sleeve and "guide" the lock pin. Look a part up by its key, not by what the player reads.
    g.body = {
        {"handguard", handguard},
        {"mounter", movedByItem(bodyPart(
                        "mounter", 43, -77, Finish::ShadowThenOption, false,
                        partInfo("アクセサリーマウンター", "Accessory mounter", 3, -90, false)))},
        {"switch", dustCover},
        {"gastube", bodyPart("gastube", 146, -79, Finish::ShadowOnly, false,
                             partInfo("ガスチューブ", "Gastube", 90, 0, false))},
        {"cover", bodyPart("cover", 200, -56, Finish::OptionOnly, false,
                           partInfo("アモスリーブ", "Ammo sleeve", 60, -30, true))},
        {"siderail", bodyPart("siderail", -200, -50, Finish::OptionOnly, false,
                              partInfo("サイドレイル", "Side rail", 40, -5, true))},
        {"receiverupper", bodyPart("receiverupper", 123, 31, Finish::ShadowThenOption, true,
                                   partInfo("ストック", "Stock", 320, -80, true))},
        {"receiverlower", bodyPart("receiverlower", 210, 48, Finish::ShadowOnly, false,
                                   partInfo("フレーム", "Frame", -70, 100, true))},
        {"grip", grip},
        {"guide", bodyPart("guide", -341, -59, Finish::Neither, false,
                           partInfo("ロックピン", "Lock pin", 15, -8, true))},
        {"frontsight", bodyPart("frontsight", -325, -98, Finish::ShadowOnly, false,
                                partInfo("フロントサイト", "Front sight", 0, -60, true))},
        {"rearsight", movedByItem(bodyPart("rearsight", 235, -150, Finish::ShadowThenOption, false,
                                           partInfo("リアサイト", "Rear sight", 0, -50, true)))},
    };

    host::StockParams& s = g.stock;
    s.type = "fixed";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 221;
    s.y = 10;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 382;
    s.stock_sprite_height = 173;
    s.stock_shadow_sprite_width = 218;
    s.stock_shadow_sprite_height = 112;
    // Named apart from "receiverupper", which already carries the label "Stock".
    g.stockInfo = partInfo("バットストック", "Butt stock", 220, -80, false);

    // Must run before the gun reaches aa12Layout(), which builds the magazine branch from
    // g.magazine.
    aa12Magazine(g);

    g.restack = aa12Restack();
    // Each row's own pair repeats the offset given to partInfo() for that part, 3, -90 and 0, -50,
    // so the two should change together. The mounter has no exceptions; a "rearsight04" gets 230,
    // -70 instead of 0, -50.
    g.offsetRules = {
        {"mounter", 3, -90, {}},
        // The first rule naming the sight's own id or its parent's wins.
        {"rearsight",
         0,
         -50,
         {{{"rearsight02"}, 0, -70}, {{"rearsight03"}, 0, -70}, {{"rearsight04"}, 230, -70}}},
    };

    // The spark and the muzzle fire in front of the gun, the cases and their smoke behind it.
    Effects& e = g.effects;
    // This assignment replaces the whole of g.effects, so the spark and the two layer names have
    // to follow it.
    e = gunEffects("PropertiesFireNormal", "Properties1");
    addShotSpark(e);
    e.caseSmokeLayer = "gunFar";
    e.caseLayer = "gunFar";
    return g;
}

// Steps are appended in drawing order, and a later step ends up in front of an earlier one. For
// example, "grip" is raised before "receiverlower", so the receiver covers the top of the grip.
// Moving a line changes what hides what.
RestackOrder aa12Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "mounter_shadow",
                 "frontsight_shadow", "rearsight_shadow", "stock_shadow", "stock_butt_shadow",
                 "receiverupper_shadow", "cockhandle_shadow", "receiverlower_shadow",
                 "magazine_shadow", "grip_shadow"});
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "mounter"});
    // Rounds going in are raised before the magazine and bolt and so pass behind them; rounds
    // coming out are raised after both and show in front, yet still behind the barrel and
    // receivers.
    o.push_back(insertRounds());
    raiseAll(o, {"magazineGroup", "gastube", "bolt", "switch"});
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup"});
    o.push_back(withLayers("muzzle"));
    // The grip and its guard hang from under the receiver, which hides their root.
    raiseAll(o, {"grip", "hammer", "trigger", "trigger_center", "triggerGroup", "magazinecatch",
                 "receiverlower", "frontsight", "rearsight", "stock", "stock_butt", "stock_lever"});
    // Follows the stock and the sights, so the upper receiver overlaps the parts that join it.
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"cover", "siderail", "guide", "boltstop"});
    o.push_back(withLayers("handguard"));
    o.push_back(slots());
    o.push_back(frontSlots());
    // The touch areas come after the images of the stock, so those images do not cover them.
    raiseAll(o, {"cockhandle", "selector", "stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

// The common form is built first because the overrides act on its result. Indexing by "magazine"
// replaces that one branch, or adds it if absent, and leaves the others as built.
GunLayout aa12Layout(const RotatingBoltRifle& g) {
    GunLayout l = rotatingBoltLayout(g);
    l.family = "shotgun";
    l.branches["magazine"] = aa12MagazineBranch(g.magazine);
    return l;
}

}  // namespace layouts
