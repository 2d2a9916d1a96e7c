// curve: the pocket pistol with the backup380's sights, lever, slide stop stub, unit and hidden
// lockwork values. Against the backup380: the template's invisible carrier with a touch zone
// standing off it, a longer slide travel, a loaded-chamber indicator riding on the slide, a
// hammer that is an invisible strip, a trigger that also fires a cocked hammer, an invisible
// push area for the catch, a slide stop that holds the slide open on an empty magazine, a
// frame with a short rail, a takedown lever, a spring guide and a side clip, a grip without
// colour patterns or screw, and its own single column.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder curveOrder() {
    RestackOrder o;
    o.push_back(removeRounds());
    o.push_back(insertRounds());
    raiseAll(
        o, {"magazineGroup", "guide", "barrel", "muzzle", "barrel_center", "barrelGroup", "hammer",
            "trigger", "trigger_center", "triggerGroup", "unit", "indicator", "cockhandle"});
    o.push_back(withLayers("cocker"));
    raiseAll(o, {"bolt", "frontsight", "rearsight", "selector"});
    o.push_back(withLayers("cocker_sub"));
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"cockerGroup", "backstrap", "magazinecatch", "boltstop", "takedownlever", "grip",
                 "mounter"});
    return o;
}

void curveSlideAndBarrel(DoubleActionPistol& g, const DoubleActionPistol& hk) {
    // The template's invisible carrier, with a longer travel than the backup380's.
    PartSpec bolt = hk.bolt;
    bolt.at = {-108, -231, std::nullopt};
    bolt.mech = g.bolt.mech;
    host::BoltTravel& t = std::get<host::BoltTravel>(bolt.mech);
    t.end_x = 145;
    t.barrel_end_x = 120;
    t.sound_x = 100;
    t.stop_x = 142;
    t.extract_x = 130;
    t.insert_x = 135;
    t.jammed_x = 100;
    g.bolt = bolt;

    g.cockhandle.noImageWidth = 550;
    g.cockhandle.noImageHeight = 110;
    g.cockhandle.at.dx = 107;
    g.cockhandle.at.dy = 50;

    g.slide.groupOffsetX = 388;
    g.slide.groupOffsetY = 73;
    g.slide.subOffset = engine::Point{0, 0};
    g.slide.info = partInfo("スライド", "Slide", 80, 30, true, 290, 40);

    // The indicator rides on the slide and turns while a round is chambered.
    PartSpec indicator = partAt("indicator", 25, -245);
    indicator.anchor = engine::Point{0.65, 0.75};
    indicator.container = "cockerGroup";
    indicator.isBody = false;
    indicator.mech = host::ChamberIndicator{"rotate", 0, 5};
    g.body["indicator"] = indicator;

    g.barrel.anchor = {1, 0.2};
    g.barrel.at = {19, -207, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_y = -191;
    p.firepoint_x = -430;
    p.firepoint_y = -191;
    p.firepoint_trim_x = -180;
    p.fire_scale = 1.4;
    g.barrel.markerDy = -207 - 50;
    g.barrel.info = partInfo("バレル", "Barrel", -240, 60, true);
    g.muzzle.dy = -208;
}

void curveLockwork(DoubleActionPistol& g) {
    // The hammer is an invisible strip; its angles are the backup380's.
    PartSpec hammer = imagelessPart("hammer", 274, -156, 10, 100, {0, 1, 0, 0.01f});
    hammer.id = "hammer";
    hammer.anchor = engine::Point{0.33, 0.66};
    hammer.mech = g.hammer.mech;
    hammer.takesRotation = true;
    hammer.info = g.hammer.info;
    g.hammer = hammer;

    // A cocked hammer falls earlier in the pull; still no shot without a magazine.
    TriggerSpec& tr = g.trigger;
    tr.at = {-61, -59, std::nullopt};
    tr.marker = {-61 + 27, -59 - 57};
    tr.info = partInfo("トリガー", "Trigger", -70, 60, false, 10, 30);
    tr.group.is_action_only = false;

    // The catch is an invisible push area over the frame.
    PartSpec c = imagelessPart("magazinecatch", 145, 120, 100, 100, {0, 1, 0, 0.01f});
    c.id = "magazinecatch";
    c.type = "push";
    c.touch = "magazinecatch";
    c.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 8, -3);
    g.magazinecatch = c;

    // A slide stop the empty magazine's follower lifts: the slide stays open after the last
    // round.
    std::get<host::BoltStop>(g.boltstop.mech).is_no_boltstop = false;
}

void curveMagazine(DoubleActionPistol& g) {
    MagazineSpec& m = g.magazine;
    m.dy = -165;
    m.readyDy = -10;
    m.endDx = 80;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 68;
    c.ammo_start_y = 25;
    c.step_x = 6;
    c.recoil_degree = 10;
    c.recoil_back = 150;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 90, 260, true);

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_y = 0;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = -90;
    l.end_insert_x = -24;
    l.step_x = 5.3;
    l.follower_offset_x = 5;
    l.follower_offset_first_x = 4;
}

void curveFrame(DoubleActionPistol& g) {
    PartSpec& f = g.body.at("receiverlower");
    f.at = {6, 1, std::nullopt};
    f.rails = host::Strings{"bottom,-242,-232,-95"};
    f.info = partInfo("フレーム", "Frame", 70, -70, true);

    PartSpec& grip = g.body.at("grip");
    grip.at = {148, 37, std::nullopt};
    grip.patterns = false;
    grip.info = partInfo("グリップ", "Grip", 70, -70, true);
    g.body.erase("gripscrew");

    g.body["takedownlever"] =
        framePart("takedownlever", -10, -152, Finish::Neither,
                  partInfo("テイクダウンレバー", "Takedown lever", 0, 0, false));
    PartSpec& guide = g.body.at("guide");
    guide.at = {-155, -141, std::nullopt};
    guide.info = partInfo("スプリングガイド", "Spring guide", -150, 120, false);
    g.body["backstrap"] = framePart("backstrap", 279, -129, Finish::Neither,
                                    partInfo("サイドクリップ", "Side clip", 0, 0, false));
}

DoubleActionPistol curve() {
    const DoubleActionPistol hk = hk45();
    DoubleActionPistol g = backup380();
    g.gun_id = "curve";
    g.createPartsList = {
        "bolt",      "cockhandle",    "cocker",        "unit",      "frontsight", "rearsight",
        "indicator", "takedownlever", "guide",         "backstrap", "barrel",     "hammer",
        "trigger",   "receiverlower", "magazinecatch", "boltstop",  "selector",   "grip",
        "magazine",  "muzzle",        "accessory",     "mounter",   "firepoint",  "fireflash"};
    g.transPartsList = {{"cocker", 0.5},        {"cocker_sub", 0.5}, {"barrel", 0.5},
                        {"receiverlower", 0.3}, {"backstrap", 0.3},  {"mounter", 0.4},
                        {"selector", 0.5},      {"grip", 0.3},       {"magazine", 0.5},
                        {"boltstop", 0.5},      {"unit", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "cocker_sub"});

    curveSlideAndBarrel(g, hk);
    curveLockwork(g);
    curveMagazine(g);
    curveFrame(g);

    g.effects.anchorX = hk.effects.anchorX;
    g.effects.anchorY = hk.effects.anchorY;
    g.restack = doubleActionRestack({"cockShadowGroup", "barrelShadowGroup", "triggerShadowGroup",
                                     "receiverlower_shadow", "magazine_shadow"},
                                    curveOrder());
    // The side clip casts no shadow.
    removeEntry(g.restack, "backstrap_shadow");
    return g;
}

GUNSIM_REGISTER_GUN("curve", "double_action_pistol",
                    [] { return doubleActionPistolLayout(curve()); });

}  // namespace

}  // namespace layouts
