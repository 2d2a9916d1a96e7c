// fnx45: the double-action pistol with a three-position frame lever (safe, fire, decock) and a
// magazine that may carry a stacked base pad. Against the template: the slide drawn from one
// image and built before a wider, lower touch zone set 20 ahead of the carrier; an ejector unit,
// a takedown lever and a spring guide on the frame; a hammer no touch reaches and that casts no
// shadow, worked by the trigger and the slide alone; a lever turned by a drag read the right way
// round; a push catch; a slide stop pivoting two of its widths ahead of itself; a round column
// measured from the magazine; a back strap and grip that stand where the frame puts them; and
// the slide group stacked under the frame, the base pad over it.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

void fnx45Slide(DoubleActionPistol& g) {
    g.bolt.at = {-34, -213, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 190;
    t.stop_x = 183;
    t.barrel_end_x = 95;
    t.barrel_action_per = 0.3;
    t.barrel_unlock_degree = 0.8;
    t.barrel_end_degree = 1.6;
    t.extract_x = 170;
    t.insert_x = 170;
    t.close_speed = 100;
    t.physics_force_x = 900;
    t.physics_force_y = -800;
    t.physics_rx_start = 80;
    t.physics_rx_end = 140;

    oneImageSlide(g);
    g.slide.info = partInfo("スライド", "Slide", -150, 10, true, 260, -20);
    g.cockhandle.noImageWidth = 800;
    g.cockhandle.noImageHeight = 100;
    g.cockhandle.at.dx = -20;

    g.body.at("frontsight").at = {-364, -272, std::nullopt};
    g.body.at("rearsight").at = {253, -271, std::nullopt};

    g.barrel.at = {60, -215, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -10;
    p.insert_y = -226;
    p.firepoint_y = -228;
    p.firepoint_trim_y = -20;
    p.firepoint_trim_suppress_y = -20;
    g.barrel.markerDy = -215 - 50;
    g.barrel.info = partInfo("バレル", "Barrel", -400, 110, true);
    g.muzzle.dy = -228;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -80, 30, true);
}

void fnx45Lockwork(DoubleActionPistol& g) {
    // Drawn with its angles for the trigger and the slide; no touch, no shadow.
    g.hammer.anchor = engine::Point{0.32, 0.82};
    g.hammer.at = {296, -137, std::nullopt};
    g.hammer.mech = host::Hammer{0, 10, 42, 43, 33, false};
    g.hammer.touch.reset();
    g.hammer.finish = Finish::Neither;
    g.hammer.info = partInfo("ハンマー", "Hammer", 80, -80, false, 40, -100);

    g.trigger.at = {-16, -79, std::nullopt};
    g.trigger.marker = {-16 + 21, -79 - 71};
    host::TriggerGroup& tg = g.trigger.group;
    tg.ready_degree = -20;
    tg.fire_degree = -29;
    tg.end_degree = -35;
    g.trigger.info = partInfo("トリガー", "Trigger", -70, 60, false, 0, 40);

    // Up 19 is safe, level is fire, pressed down 15 it decocks and springs back to fire; the
    // drag that turns it is read with its horizontal sense as it is.
    g.selector.anchor = {0.79, 0.44};
    g.selector.at = {309, -136, std::nullopt};
    host::SelectorPosition fire = frameLeverPosition(0, false, 1, "single");
    fire.is_over_rotate_return = true;
    host::SelectorPosition decock = decockPosition(-15, 2);
    decock.is_x_reverse = false;
    g.selector.selector.positions = {frameLeverPosition(19, true, 0, std::nullopt), fire, decock};
    g.selector.info = partInfo("セイフティ", "Safety lever", 0, 0, false, -50, -10);
}

void fnx45Controls(DoubleActionPistol& g) {
    pushCatch(g.magazinecatch, 135, -27,
              partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 5, -1));

    // The pivot lies two of the lever's widths ahead of its front edge, level with its top.
    g.boltstop.at = {-26, -184, std::nullopt};
    g.boltstop.anchor = engine::Point{-2, 0};
    std::get<host::BoltStop>(g.boltstop.mech).end_degree = -2;
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", -60, 30, false, 200, 20);
}

void fnx45Magazine(DoubleActionPistol& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 79;
    m.dy = -201;
    m.startFromPart = true;
    m.readyDx = 70 - 72;
    m.readyDy = 15 - 30;
    m.endDx = 158;
    // The magazine carries its item's type; a "stack" magazine brings its base pad.
    m.carriesType = true;
    m.bumperType = "stack";
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 72;
    c.ammo_start_y = 30;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 2;
    c.step_x = 6.5;
    c.step_y = 20;
    c.step_degree = 0;
    c.ammo_height = 43;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 20, 350, true);

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 107;
    l.start_insert_y = -70;
    l.end_insert_x = 0;
    l.ammo_height = 30;
    l.step_x = 11.2;
    l.follower_offset_y = 26;
    l.follower_offset_first_x = 17;
    l.follower_offset_first_y = 26;
}

void fnx45Frame(DoubleActionPistol& g) {
    frameAt(g, 1, 49, "bottom,-375,-163,-167", partInfo("フレーム", "Frame", -30, -100, true));
    // The back strap and the grip read no item record; the back strap hangs by its centre.
    centredBackStrap(g, 329, 95, false);
    PartSpec& grip = g.body.at("grip");
    grip.at = {258, 96, std::nullopt};
    grip.itemOffsetX = grip.itemOffsetY = false;
    grip.info = partInfo("グリップ", "Grip", -15, 30, true);

    // Fixed pieces the template lacks: the ejector unit (no record), the takedown lever and
    // the spring guide.
    g.body["unit"] = framePart("unit", 110, -101, Finish::Neither);
    g.body["takedownlever"] =
        framePart("takedownlever", -30, -157, Finish::Neither,
                  partInfo("テイクダウンレバー", "Takedown lever", -20, 30, false));
    g.body["guide"] = framePart("guide", -224, -167, Finish::Neither,
                                partInfo("スプリングガイド", "Spring guide", -150, 120, false));

    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-80, -195, std::nullopt};
    mounter.info->custom_offset_x = 90;
    mounter.info->custom_offset_y = -50;
}

// The spring guide and the unit under the slide; the slide group under the frame, the base pad
// and the back strap.
RestackOrder fnx45Order() {
    RestackOrder o = slideUnderFrameOrder();
    insertAfter(o, "triggerGroup", {raise("unit")});
    insertAfter(o, "receiverlower", {raise("magazine_bumper")});
    insertAfter(o, "boltstop", {raise("takedownlever")});
    return o;
}

DoubleActionPistol fnx45() {
    DoubleActionPistol g = hk45();
    g.gun_id = "fnx45";
    // The list names only categories the gun builds.
    g.createPartsList = {"bolt",      "cocker",        "cockhandle",    "unit",     "frontsight",
                         "rearsight", "takedownlever", "guide",         "barrel",   "hammer",
                         "trigger",   "receiverlower", "magazinecatch", "boltstop", "selector",
                         "backstrap", "grip",          "magazine",      "muzzle",   "accessory",
                         "mounter",   "firepoint",     "fireflash"};
    g.transPartsList = {{"cocker", 0.5},    {"barrel", 0.5},   {"receiverlower", 0.3},
                        {"mounter", 0.4},   {"selector", 0.5}, {"grip", 0.3},
                        {"backstrap", 0.3}, {"magazine", 0.5}, {"boltstop", 0.5},
                        {"unit", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "backstrap"});

    fnx45Slide(g);
    fnx45Lockwork(g);
    fnx45Controls(g);
    fnx45Magazine(g);
    fnx45Frame(g);
    g.restack = doubleActionRestack({"cockShadowGroup", "barrelShadowGroup", "triggerShadowGroup",
                                     "receiverlower_shadow", "magazine_shadow", "backstrap_shadow"},
                                    fnx45Order());
    return g;
}

GUNSIM_REGISTER_GUN("fnx45", "double_action_pistol",
                    [] { return doubleActionPistolLayout(fnx45()); });

}  // namespace

}  // namespace layouts
