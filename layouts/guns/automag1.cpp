// automag1: the long-barrelled single-action pistol of the family. Against the template: a drawn
// bolt for the carrier, working a cocking piece whose sub image stays on the frame, the barrel
// pivoted at its breech that recoils straight back with the bolt behind a locking block, a frame
// drawn over the moving parts by its near image with the inner frame and the unit under it, a
// rear sight on the frame and no front sight, a three-position lever whose third position lets
// the held bolt go, a single-column magazine, a grip moved by its item offsets, a takedown lever,
// and an order of its own.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder automag1Restack() {
    RestackOrder o;
    raiseAll(o, {"cockShadowGroup", "barrelShadowGroup", "hammer_shadow", "triggerShadowGroup",
                 "receiverlower_shadow", "magazine_shadow"});
    raiseAll(o, {"cocker_shadow", "barrel_shadow", "muzzle_shadow", "fireflash"});
    o.push_back(removeRounds());
    o.push_back(insertRounds());
    // The hammer lies under the bolt and the frame; the frame's near wall and the cocking
    // piece's sub image lie under the barrel and the moving cocking piece.
    raiseAll(o, {"magazineGroup", "hammer", "bolt", "receiverinner", "unit"});
    o.push_back(withLayers("receiverlower_near"));
    o.push_back(withLayers("cocker_sub"));
    o.push_back(raise("rearsight"));
    o.push_back(withLayers("barrel"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrel_center", "barrelGroup", "trigger", "trigger_center", "triggerGroup",
                 "cockhandle"});
    o.push_back(withLayers("cocker"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"takedownlever", "cockerGroup", "magazinecatch", "boltstop"});
    o.push_back(withLayers("grip"));
    raiseAll(o, {"gripscrew", "selector", "mounter"});
    o.push_back(slots());
    o.push_back(frontSlots());
    o.push_back(raise("firepoint"));
    o.push_back(slotLights());
    return o;
}

}  // namespace

HammerPistol automag1() {
    HammerPistol g = cz75b();
    g.gun_id = "automag1";
    g.createPartsList = {
        "bolt",      "cocker",   "cockhandle", "unit",          "rearsight",     "takedownlever",
        "barrel",    "hammer",   "trigger",    "receiverlower", "receiverinner", "magazinecatch",
        "boltstop",  "selector", "grip",       "gripscrew",     "magazine",      "muzzle",
        "accessory", "mounter",  "firepoint",  "fireflash"};
    g.transPartsList = {{"cocker", 0.5},
                        {"cocker_sub", 0.5},
                        {"barrel", 0.5},
                        {"receiverlower", 0.3},
                        {"receiverlower_near", 0.3},
                        {"mounter", 0.4},
                        {"selector", 0.5},
                        {"grip", 0.3},
                        {"magazine", 0.5},
                        {"boltstop", 0.5},
                        {"unit", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "cocker_sub", "barrel", "grip"});

    // The carrier is the drawn bolt; it runs further back, closes slower and throws the case
    // harder. The barrel stays level over the whole stroke; its locking block lets go of the
    // bolt at the unlock angle.
    PartSpec bolt = partAt("bolt", 297, -170);
    bolt.id = "bolt";
    host::BoltTravel t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 257;
    t.stop_x = 250;
    t.insert_x = 195;
    t.extract_x = 185;
    t.barrel_end_x = 0;
    t.barrel_action_per = 0.25;
    t.barrel_unlock_degree = 0.4;
    t.barrel_end_degree = 0;
    t.close_speed = 55;
    t.pull_return_degree = -3;
    t.physics_force_x = 900;
    t.physics_force_y = -900;
    bolt.mech = t;
    g.bolt = bolt;

    g.slide.groupOffsetX = 239;
    g.slide.groupOffsetY = 77;
    g.slide.subOffset = engine::Point{-5, 0};
    g.slide.info = partInfo("コッキングピース", "Cocking piece", 60, -10, true, 120, -32);
    g.cockhandle.noImageWidth = 350;

    // The rear sight stands on the frame, as loaded, moved by its item's offsets.
    PartSpec rear = framePart("rearsight", 403, -283, Finish::ShadowOnly,
                              partInfo("リアサイト", "Rear sight", 20, 15, true));
    rear.itemOffsetX = rear.itemOffsetY = true;
    rear.isBody = false;
    g.body.erase("frontsight");
    g.body["rearsight"] = rear;

    // The barrel group is pivoted at the barrel's breech edge and does not tilt: it recoils
    // straight back with the bolt, 100 behind its closed place at most, behind a locking block.
    g.barrel.at = {425, -225, std::nullopt};
    g.barrel.points.insert_x = -20;
    g.barrel.points.insert_y = -205;
    g.barrel.points.firepoint_y = -220;
    g.barrel.points.firepoint_trim_x = -450;
    g.barrel.points.firepoint_trim_y = -15;
    g.barrel.points.firepoint_trim_suppress_y = -15;
    g.barrel.points.fire_scale = 5;
    g.barrel.points.with_lockingblock = true;
    g.barrel.markerDx = 425;
    g.barrel.patterns = true;
    g.barrel.info = partInfo("バレルASSY", "Barrel ASSY", -760, 70, true);
    g.muzzle.dy = -214;
    g.muzzle.groupIsMove = false;
    g.muzzle.blowbackStroke = 100;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", 0, 0, false);

    g.hammer.anchor = engine::Point{0.107, 0.741};
    g.hammer.at = {435, -137, std::nullopt};
    g.hammer.mech = host::Hammer{0, 10, 57, 60, 33, false};

    // Single action: the trigger fires only a cocked hammer, over a short pull from rest.
    g.trigger.at = {89, -47, std::nullopt};
    g.trigger.marker = {139, -105};
    g.trigger.info = partInfo("トリガー", "Trigger", -50, 60, true, 0, 0);
    host::TriggerGroup& tg = g.trigger.group;
    tg.action = "single";
    tg.hammer_unlink_is_safety = false;
    tg.ready_degree = 0;
    tg.lock_degree = -1;
    tg.fire_degree = -7;
    tg.end_degree = -8;

    // The lever: safe above fire, and pushed on below fire it lets the held bolt go and
    // springs back to fire.
    g.selector.anchor = {0.864, 0.346};
    g.selector.at = {439, -116, std::nullopt};
    g.selector.startNo = 2;
    host::Selector& sel = g.selector.selector;
    sel.denyCockedFull = false;
    sel.denyCockedHalf = false;
    host::SelectorPosition fire = frameLeverPosition(0, false, 1, "single", true);
    fire.is_over_rotate_return = true;
    host::SelectorPosition release = frameLeverPosition(-20, false, 0, std::nullopt, true);
    release.is_boltstop_release = true;
    release.return_position = 2;
    sel.positions = {frameLeverPosition(15, true, 0, std::nullopt, true), fire, release};
    g.selector.info = partInfo("セイフティ", "Safety lever", -10, 30, true, -50, -10);

    g.magazinecatch.at = {176, -16, std::nullopt};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, true);
    g.boltstop.anchor = engine::Point{0.046, 0.626};
    g.boltstop.at = {142, -102, std::nullopt};
    g.boltstop.mech = host::BoltStop{false, 0, -2, false};
    g.boltstop.info = partInfo("ボルトストップ", "Bolt stop", 60, -30, true, 95, -30);

    // A single column: every round steps by 1.5 times the base step and turns a little.
    MagazineSpec& m = g.magazine;
    m.dx = 140;
    m.dy = -189;
    m.readyDy = -15;
    m.endDx = 170;
    m.info.custom_offset_y = 300;
    host::MagazineColumn& c = m.column;
    c.is_double_column = false;
    c.ammo_start_x = 210;
    c.ammo_start_y = -164;
    c.ammo_start_degree = 4;
    c.ammo_ready_degree = 6;
    c.step_x = 9.6;
    c.step_y = 29;
    c.step_degree = -0.1;
    c.ammo_width = 165;
    c.ammo_height = 47;
    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = 110;
    l.start_insert_y = -65;
    l.medium_insert_y = -30;
    l.slide_insert_y = l.end_insert_y = -14;
    l.end_insert_x = 1;
    l.ammo_height = 57;
    l.step_x = 20.5;
    l.follower_offset_x = 24;
    l.follower_offset_first_x = 34;
    l.follower_offset_first_y = 29;
    g.cartridges.ammoRotate = {165, 47, 20, 150};

    // The frame with its near wall; the inner frame stands where the frame does.
    g.body.at("receiverlower").at = {227, 21, std::nullopt};
    g.body.at("receiverlower").info->custom_offset_x = -140;
    g.body.at("receiverlower").info->custom_offset_y = -170;
    g.frameNearImage = true;
    PartSpec inner = framePart("receiverinner", 0, 0, Finish::Neither);
    inner.at.from = "receiverlower";
    g.body["receiverinner"] = inner;
    g.body["unit"] = framePart("unit", 4, -145, Finish::Neither);
    g.body["takedownlever"] =
        framePart("takedownlever", 4, -109, Finish::Neither,
                  partInfo("テイクダウンレバー", "Takedown lever", -30, 10, true));
    PartSpec& grip = g.body.at("grip");
    grip.at = {301, 79, std::nullopt};
    grip.itemOffsetX = grip.itemOffsetY = true;
    grip.info->custom_offset_y = 5;
    g.body["gripscrew"] = framePart("gripscrew", 318, 107, Finish::Neither,
                                    partInfo("留めビス", "Screw", -20, -130, true));
    g.body["mounter"] =
        framePart("mounter", 0, 0, Finish::OptionOnly,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false));

    g.restack = automag1Restack();
    return g;
}

GUNSIM_REGISTER_GUN("automag1", "hammer_pistol", [] { return hammerPistolLayout(automag1()); });

}  // namespace layouts
