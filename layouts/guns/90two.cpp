// 90two: the double-action pistol whose barrel runs straight back a short way with the slide.
// Against the template: a safety lever riding on the slide that makes safe and lowers the hammer
// at once and stays there; a firing-pin block inside the slide that the trigger lifts; a push
// catch; a takedown lever and a recoil spring guide on the frame; colour patterns on the barrel
// and the grip, and no back strap; the column of rounds placed from the magazine; and an order
// of its own, the guide behind the barrel group and the catch and grip behind the slide group.
#include "host/parts.hpp"
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"

namespace layouts {

namespace {

RestackOrder ninetyTwoOrder() {
    RestackOrder o;
    o.push_back(removeRounds());
    o.push_back(insertRounds());
    raiseAll(o, {"magazineGroup", "bolt", "guide"});
    o.push_back(withLayers("barrel"));
    o.push_back(withLayers("muzzle"));
    raiseAll(
        o, {"barrel_center", "barrelGroup", "hammer", "trigger", "trigger_center", "triggerGroup"});
    // Inside the slide group the block lies under the slide, the lever over the sights.
    raiseAll(o, {"afpb", "cockhandle"});
    o.push_back(withLayers("cocker"));
    raiseAll(o, {"frontsight", "rearsight", "selector"});
    o.push_back(withLayers("cocker_sub"));
    o.push_back(withLayers("receiverlower"));
    o.push_back(raise("magazinecatch"));
    o.push_back(withLayers("grip"));
    raiseAll(o, {"cockerGroup", "boltstop", "takedownlever", "mounter"});
    return o;
}

// The slide and the barrel that follows it straight back over the first 30 of its travel.
void ninetyTwoSlideAndBarrel(DoubleActionPistol& g) {
    g.bolt.at = {-37, -221, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.barrel_end_x = 30;
    t.barrel_action_per = 0.99;
    t.barrel_end_degree = 0;
    t.barrel_unlock_degree.reset();
    t.extract_x = 170;
    t.insert_x = 170;
    t.stop_x = 175;
    t.end_x = 182;
    t.close_speed = 100;

    g.cockhandle.noImageWidth = 730;
    g.cockhandle.noImageHeight = 100;
    g.cockhandle.at.dy = 10;
    g.slide.subOffset = engine::Point{-338, 70};
    g.slide.info = partInfo("スライド", "Slide", -170, 10, true, 150, 10);

    g.body["frontsight"] = slideSight("frontsight", -388, -266,
                                      partInfo("フロントサイト", "Front sight", 40, 30, true));
    g.body["rearsight"] =
        slideSight("rearsight", 253, -262, partInfo("リアサイト", "Rear sight", -60, 0, true));

    // The firing-pin block rides in the slide at rest 7 below its raised height; it is drawn,
    // never touched and never offered for customising.
    PartSpec block = partAt("afpb", 199, -201);
    block.anchor = engine::Point{0.5, 1};
    block.isBody = false;
    block.container = "cockerGroup";
    block.mech = host::FiringPinBlock{0, -7};
    block.placed = [](Build&, engine::DisplayObject& obj) {
        if (auto* p = host::record(obj).as<host::FiringPinBlock>()) {
            p->start_y += obj.y;
            p->end_y += obj.y;
        }
    };
    g.body["afpb"] = block;

    // The bore and the chamber lie 37 above the barrel's centre line, where its marker stands.
    g.barrel.at = {57, -188, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = 42;
    p.insert_y = -225;
    p.firepoint_x = -410;
    p.firepoint_y = -225;
    p.firepoint_trim_y = -20;
    p.firepoint_trim_suppress_y = -20;
    p.with_lockingblock.reset();
    g.barrel.markerDx = 20;
    g.barrel.markerDy.reset();
    g.barrel.patterns = true;
    g.barrel.info = partInfo("バレル", "Barrel", -450, 50, true);

    // The muzzle stands on the bore's line whatever the device's own vertical offset.
    g.muzzle.dy = -225;
    g.muzzle.readOffsetY = false;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -50, 30, true);
}

void ninetyTwoLockworkAndControls(DoubleActionPistol& g) {
    g.hammer.at = {313, -138, std::nullopt};
    g.hammer.anchor = engine::Point{0.38, 0.82};
    g.hammer.mech = host::Hammer{0, 10, 55, 58, 33, false, std::nullopt, std::nullopt};
    g.hammer.info = partInfo("ハンマー", "Hammer", 80, -80, true, 40, -100);

    TriggerSpec& tr = g.trigger;
    tr.at = {36, -75, std::nullopt};
    tr.marker = {36 + 21, -75 - 64};
    tr.info = partInfo("トリガー", "Trigger", -20, 60, true, 0, 40);
    tr.group.hammer_unlink_is_safety_unable.reset();
    tr.group.fire_degree = -32;
    tr.group.end_degree = -38;

    // The lever rides on the slide: level fires, turned down it makes safe and lowers the
    // hammer at once, and stays there.
    g.selector.anchor = {0.65, 0.5};
    g.selector.at = {252, -232, std::nullopt};
    g.selector.container = "cockerGroup";
    g.selector.startNo = 1;
    host::Selector& sel = g.selector.selector;
    sel.lock_degree = -1;
    sel.denyBoltReady = false;
    host::SelectorPosition safeDecock = frameLeverPosition(-63, true, 0, std::nullopt, true);
    safeDecock.is_decock = true;
    sel.positions = {frameLeverPosition(0, false, 1, "single", true), safeDecock};
    g.selector.info = partInfo("セイフティ", "Safety lever", 0, 70, true);

    g.magazinecatch.type = "push";
    g.magazinecatch.anchor.reset();
    g.magazinecatch.at = {155, 4, std::nullopt};
    g.magazinecatch.mech = std::monostate{};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, true, 8, -3);

    g.boltstop.at = {54, -140, std::nullopt};
    g.boltstop.anchor = engine::Point{0.17, 0.57};
    g.boltstop.mech = host::BoltStop{false, 0, -3.5, false};
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 50, 0, true, 90, 0);
}

// The frame with its rail, the takedown lever and the spring guide on it, and the grip that
// takes colour patterns where the back strap would be.
void ninetyTwoFrame(DoubleActionPistol& g) {
    g.body.erase("backstrap");
    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {26, 25, std::nullopt};
    frame.rails = host::Strings{"bottom,-370,-190,-133"};
    frame.info = partInfo("フレーム", "Frame", 200, -90, true);
    PartSpec& grip = g.body.at("grip");
    grip.at = {270, 42, std::nullopt};
    grip.patterns = true;
    grip.info = partInfo("グリップ", "Grip", 30, 30, true);
    g.body["takedownlever"] =
        framePart("takedownlever", -34, -132, Finish::Neither,
                  partInfo("テイクダウンレバー", "Takedown lever", -60, 10, true));
    g.body["guide"] = framePart("guide", -227, -140, Finish::Neither,
                                partInfo("スプリングガイド", "Spring guide", -100, 60, true));
    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-60, -176, std::nullopt};
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", 60, -100, true);
}

// The staggered column placed from the magazine, a shorter step than the template's.
void ninetyTwoMagazine(DoubleActionPistol& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 89;
    m.dy = -200;
    m.startFromPart = true;
    m.readyDx = -8;
    m.readyDy = -22;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -5, 320, true);
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 70;
    c.ammo_start_y = 23;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = 5.8;
    c.step_y = 21;
    c.step_degree = 0;
    c.change_end_degree = -1.3;
    c.change_offset_y = -20;
    c.ammo_width = 117;
    c.ammo_height = 40;

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 113;
    l.start_insert_y = -68;
    l.slide_insert_y = -21;
    l.end_insert_x = 0;
    l.end_insert_y = -21;
    l.step_x = 8;
    l.follower_offset_x = l.follower_offset_first_x = 20;
    l.follower_offset_y = l.follower_offset_first_y = 21;
}

DoubleActionPistol ninetyTwo() {
    DoubleActionPistol g = hk45();
    g.gun_id = "90two";
    g.createPartsList = {"bolt",      "cockhandle",    "cocker",        "frontsight", "rearsight",
                         "afpb",      "takedownlever", "guide",         "barrel",     "hammer",
                         "trigger",   "receiverlower", "magazinecatch", "boltstop",   "selector",
                         "grip",      "magazine",      "muzzle",        "accessory",  "mounter",
                         "firepoint", "fireflash"};
    g.transPartsList = {{"cocker", 0.5},        {"cocker_sub", 0.5}, {"barrel", 0.5},
                        {"receiverlower", 0.3}, {"mounter", 0.4},    {"selector", 0.5},
                        {"grip", 0.3},          {"magazine", 0.5},   {"boltstop", 0.5}};
    addLayerRows(g.transPartsList, {"barrel", "receiverlower", "cocker", "cocker_sub", "grip"});

    ninetyTwoSlideAndBarrel(g);
    ninetyTwoLockworkAndControls(g);
    ninetyTwoFrame(g);
    ninetyTwoMagazine(g);
    g.restack = doubleActionRestack(hk45Shadows(), ninetyTwoOrder());
    return g;
}

GUNSIM_REGISTER_GUN("90two", "double_action_pistol",
                    [] { return doubleActionPistolLayout(ninetyTwo()); });

}  // namespace

}  // namespace layouts
