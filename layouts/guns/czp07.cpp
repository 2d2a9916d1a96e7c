// czp07: the compact double-action pistol whose frame lever only decocks. Against the template:
// the slide drawn from one image (no sub image left on the frame) and built before its touch
// zone, a spring guide under the slide, a lever with a fire position and a decocking position
// that lowers the hammer to half cock and springs back, a push catch, a trigger that stays
// linked to the hammer with the slide held open, a round column measured from the magazine, a
// back strap hung by its centre and moved by its item's offsets, a grip that stands where the
// frame puts it whatever its item says, and the slide group stacked under the frame.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

void czp07Slide(DoubleActionPistol& g) {
    g.bolt.at = {-45, -197, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 193;
    t.stop_x = 188;
    t.barrel_end_x = 110;
    t.extract_x = 170;
    t.insert_x = 170;
    t.close_speed = 160;

    oneImageSlide(g);
    g.slide.info = partInfo("スライド", "Slide", -70, -10, true, 270, -30);

    g.body.at("frontsight").at = {-371, -262, std::nullopt};
    g.body.at("rearsight").at = {237, -262, std::nullopt};
    g.body.at("rearsight").info->custom_offset_x = 20;
    g.body["guide"] = framePart("guide", -166, -158, Finish::Neither,
                                partInfo("スプリングガイド", "Spring guide", -50, 120, false));

    g.barrel.at = {38, -210, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -40;
    p.insert_y = -224;
    p.firepoint_y = -224;
    p.firepoint_trim_y = -20;
    p.firepoint_trim_suppress_y = -20;
    g.barrel.markerDy = -210 - 50;
    g.barrel.info.custom_offset_y = 90;
    g.muzzle.dy = -224;
}

void czp07Lockwork(DoubleActionPistol& g) {
    g.hammer.anchor = engine::Point{0.47, 0.89};
    g.hammer.at = {299, -130, std::nullopt};
    g.hammer.mech = host::Hammer{0, 10, 52, 55, 33, false};

    // The trigger keeps hold of the hammer while the slide is held open.
    g.trigger.at = {-45, -67, std::nullopt};
    g.trigger.marker = {-45 + 40, -67 - 64};
    g.trigger.group.hammer_unlink_is_holdopen = false;
    g.trigger.info = partInfo("トリガー", "Trigger", -70, 60, true, 40, 30);

    // No safe position: level is fire and the lever's rest; pressed down 15 it lowers the
    // hammer to half cock and springs back to fire.
    g.selector.anchor = {0.72, 0.43};
    g.selector.at = {234, -161, std::nullopt};
    g.selector.startNo = 1;
    host::SelectorPosition fire = frameLeverPosition(0, false, 1, "single", true);
    fire.is_over_rotate_return = true;
    g.selector.selector.positions = {fire, decockPosition(-15, 1)};
    g.selector.info = partInfo("デコッカー", "Decocker", 0, 50, true, -50, -10);
}

void czp07Controls(DoubleActionPistol& g) {
    pushCatch(g.magazinecatch, 112, -10,
              partInfo("マガジンキャッチ", "Magazine catch", 0, 0, true, -4, -1));

    g.boltstop.at = {17, -155, std::nullopt};
    g.boltstop.anchor = engine::Point{0.21, 0.52};
    std::get<host::BoltStop>(g.boltstop.mech).end_degree = -7;
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 30, 30, true, 40, 0);
}

void czp07Magazine(DoubleActionPistol& g) {
    // The magazine stands at one place, so the first round and its ready place, measured from
    // the magazine, stand at one place too.
    MagazineSpec& m = g.magazine;
    m.dx = 56;
    m.dy = -216;
    m.startFromPart = true;
    m.readyDx = 70 - 74;
    m.readyDy = 15 - 31;
    m.endDx = 150;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 74;
    c.ammo_start_y = 31;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 2;
    c.step_x = 6;
    c.step_y = 20;
    c.step_degree = 0;
    c.ammo_width = 117;
    c.ammo_height = 40;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 20, 350, true);

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 88;
    l.screen_offset_y = 5;
    l.start_insert_y = -55;
    l.slide_insert_y = 8;
    l.end_insert_x = 0;
    l.end_insert_y = 8;
    l.step_x = 9;
    l.follower_offset_x = 24;
    l.follower_offset_y = 15;
    l.follower_offset_first_x = 15;
    l.follower_offset_first_y = 30;
}

void czp07Frame(DoubleActionPistol& g) {
    frameAt(g, 18, 20, "bottom,-382,-173,-126", partInfo("フレーム", "Frame", -190, -120, true));
    // The back strap hangs by its centre and moves by its item's offsets; the grip reads no
    // item record.
    centredBackStrap(g, 337, 113, true);
    PartSpec& grip = g.body.at("grip");
    grip.at = {215, 58, std::nullopt};
    grip.itemOffsetX = grip.itemOffsetY = false;
    grip.info = partInfo("グリップ", "Grip", 0, 35, true);

    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-50, -183, std::nullopt};
    mounter.info->custom_offset_x = 60;
    mounter.info->custom_offset_y = -50;
}

// The spring guide under everything that moves, the front sight under the slide image, and the
// slide group under the frame and the back strap.
RestackOrder czp07Order() {
    RestackOrder o = slideUnderFrameOrder();
    removeEntry(o, "frontsight");
    insertAfter(o, "cockhandle", {raise("frontsight")});
    return o;
}

DoubleActionPistol czp07() {
    DoubleActionPistol g = hk45();
    g.gun_id = "czp07";
    g.createPartsList = {"bolt",          "cocker",   "cockhandle", "frontsight", "rearsight",
                         "guide",         "barrel",   "hammer",     "trigger",    "receiverlower",
                         "magazinecatch", "boltstop", "selector",   "backstrap",  "grip",
                         "magazine",      "muzzle",   "accessory",  "mounter",    "firepoint",
                         "fireflash"};
    g.transPartsList = {{"cocker", 0.5},  {"barrel", 0.5},    {"receiverlower", 0.3},
                        {"mounter", 0.4}, {"backstrap", 0.3}, {"selector", 0.5},
                        {"grip", 0.3},    {"magazine", 0.5},  {"boltstop", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "backstrap"});

    czp07Slide(g);
    czp07Lockwork(g);
    czp07Controls(g);
    czp07Magazine(g);
    czp07Frame(g);
    std::vector<std::string> shadows = hk45Shadows();
    shadows.push_back("backstrap_shadow");
    g.restack = doubleActionRestack(shadows, czp07Order());
    return g;
}

GUNSIM_REGISTER_GUN("czp07", "double_action_pistol",
                    [] { return doubleActionPistolLayout(czp07()); });

}  // namespace

}  // namespace layouts
