// deserteagle: the gas-operated single-action pistol with a fixed barrel. Against the template:
// a drawn bolt for the carrier, under the slide, moving with it and drawn at its stop when the
// gun is built held open; the slide image set forward of the bolt; a barrel that carries the top
// rail and stays still while the slide runs; the front sight on the barrel, placed by each
// restack by the fitted barrel (the muzzle's label with it); a safety lever riding on the slide;
// a trigger that lets go of a hammer that is down; a single column of large rounds lying at 3
// degrees; no grip screw and no accessory mounter; the port flash; and an order of its own, the
// barrel group over the frame and the muzzle near the top.
#include "layouts/families/single_action_pistol/single_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

RestackOrder deserteagleOrder() {
    RestackOrder o;
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    o.push_back(raise("bolt"));
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "magazineGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup"});
    // The barrel lies over the frame.
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"barrelGroup", "cockhandle"});
    o.push_back(withLayers("cocker"));
    raiseAll(o,
             {"frontsight", "rearsight", "cockerGroup", "magazinecatch", "boltstop", "selector"});
    o.push_back(withLayers("muzzle"));
    o.push_back(withLayers("grip"));
    return o;
}

// The front sight stands on the long barrel's front ("barrel04" and its variants) or on the
// others', and the muzzle's label goes with the barrel's front.
void placeFrontSightByBarrel(SingleActionPistol& g) {
    const std::vector<std::string> longBarrel = {"barrel04"};
    g.placementRules = {
        {"frontsight",
         {{{fittedOneOf("barrel", longBarrel)}, -783, PlacementRule::Shown::Unchanged, -248},
          {{}, -443, PlacementRule::Shown::Unchanged, -248}}}};
    OffsetRule label{"muzzle", -40, std::nullopt, {{longBarrel, 300, std::nullopt}}};
    label.fittedCategory = "barrel";
    g.offsetRules = {label};
}

SingleActionPistol deserteagle() {
    SingleActionPistol g = browninghp();
    g.gun_id = "deserteagle";
    g.createPartsList = {"bolt",      "cocker",    "cockhandle", "frontsight",    "rearsight",
                         "barrel",    "hammer",    "trigger",    "receiverlower", "magazinecatch",
                         "boltstop",  "selector",  "grip",       "magazine",      "muzzle",
                         "accessory", "firepoint", "fireflash"};
    g.transPartsList = {{"cocker", 0.5},        {"cockhandle", 0.5}, {"barrel", 0.5},
                        {"receiverlower", 0.3}, {"selector", 0.3},   {"grip", 0.3},
                        {"magazine", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "grip", "barrel"});

    // The carrier is the drawn bolt. It runs further back than the template's slide, cocks the
    // hammer over a longer stretch and leaves the barrel where it is.
    PartSpec bolt = partAt("bolt", 158, -202);
    bolt.id = "bolt";
    bolt.isBody = false;
    bolt.info = partInfo("ボルト", "Bolt", -150, 0, true, 240, -10);
    host::BoltTravel t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 288;
    t.stop_x = 275;
    t.cock_end_x = 120;
    t.barrel_end_x = 0;
    t.barrel_action_per = 0;
    t.barrel_end_degree = 0;
    t.extract_x = 203;
    t.insert_x = 204;
    t.jammed_x = 131;
    bolt.mech = t;
    bolt.placed = standAtStopWhenHeldOpen;
    g.bolt = bolt;

    g.slide.dx = -120;
    g.slide.info = partInfo("スライド", "Slide", -180, 30, true, 100, 20);
    g.cockhandle.noImageWidth = 790;
    g.cockhandle.at.dx = -140;
    g.cockhandle.at.dy = 20;

    // The front sight stands on the barrel, on the body of the gun; the rear sight rides on the
    // slide.
    PartSpec front = g.body.at("frontsight");
    front.at = {-443, -248, std::nullopt};
    front.isBody = true;
    front.container = "gunMain";
    front.shadowContainer = "gunShadow";
    g.body["frontsight"] = front;
    g.body.at("rearsight").at = {340, -260, std::nullopt};
    g.body.at("rearsight").info = partInfo("リアサイト", "Rear sight", 0, 20, true);
    placeFrontSightByBarrel(g);

    // The barrel carries the top rail and its colour patterns; it does not tilt.
    g.barrel.at = {95, -173, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -20;
    p.insert_y = -211;
    p.firepoint_y = -212;
    p.firepoint_trim_x = -450;
    p.fire_scale = 4;
    p.fire_suppress_scale = 0.8;
    g.barrel.patterns = true;
    g.barrel.rails = host::Strings{"top,-580,-155,-60"};
    g.barrel.info = partInfo("バレル", "Barrel", -530, 80, true);
    // The muzzle stands level with the bore whatever the device's own vertical offset.
    g.muzzle.dy = -173;
    g.muzzle.readOffsetY = false;
    g.muzzle.infoLessItemOffsetX = false;
    g.muzzle.info = partInfo("マズル", "Muzzle", -40, -10, true);

    g.hammer.anchor = engine::Point{0.45, 0.66};
    g.hammer.at = {387, -135, std::nullopt};
    g.hammer.mech = host::Hammer{0, 10, 63, 65, 33, false};

    // The trigger lets go of a hammer that is down; no magazine safety.
    TriggerSpec& tr = g.trigger;
    tr.at = {55, -60, std::nullopt};
    tr.marker = {55 + 74, -60 - 28};
    tr.info = partInfo("トリガー", "Trigger", -120, 0, true, 60, 40);
    host::TriggerGroup& tg = tr.group;
    tg.hammer_unlink_is_cockoff = true;
    tg.is_need_magazine = false;
    tg.lock_degree = -1;

    // The safety lever rides on the slide and turns up and forward onto safe.
    g.selector.anchor = {0.75, 0.48};
    g.selector.at = {353, -218, std::nullopt};
    g.selector.container = "cockerGroup";
    host::Selector& sel = g.selector.selector;
    sel.denyCockedHalf = false;
    sel.isSafetyHoldOpen = std::nullopt;
    sel.positions = {frameLeverPosition(0, false, 1, "single"),
                     frameLeverPosition(-28, true, 0, std::nullopt)};
    g.selector.info = partInfo("セイフティ", "Safety lever", -40, 75, true, -60, 35);

    g.magazinecatch.at = {169, 17, std::nullopt};
    g.boltstop.anchor = engine::Point{0.09, 0.57};
    g.boltstop.at = {125, -86, std::nullopt};
    g.boltstop.mech = host::BoltStop{false, 0, -3.5, false};

    // A single column of large rounds, each lying at 3 degrees, in a short path out of the grip.
    MagazineSpec& m = g.magazine;
    m.dx = 90;
    m.dy = -207;
    m.readyDx = -20;
    m.readyDy = -10;
    m.endDx = 110;
    m.info.custom_offset_y = 360;
    host::MagazineColumn& c = m.column;
    c.is_double_column = false;
    c.ammo_start_x = 211;
    c.ammo_start_y = -165;
    c.ammo_start_degree = 3;
    c.ammo_ready_degree = 5;
    c.step_x = 11.5;
    c.step_y = 53;
    c.recoil_degree = 35;
    c.recoil_back = 230;
    c.ammo_width = 158;
    c.ammo_height = 56;
    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = 43;
    l.screen_offset_y = -15;
    l.start_insert_y = -70;
    l.slide_insert_y = l.end_insert_y = -12;
    l.ammo_height = 60;
    l.step_x = 11.5;
    l.follower_offset_x = l.follower_offset_first_x = 23;
    l.follower_offset_y = l.follower_offset_first_y = 17;
    l.step_double_per = 2;

    // The frame carries no mounter and the grip no screw; the grip moves by its item's offsets.
    g.body.at("receiverlower").at = {44, 62, std::nullopt};
    PartSpec& grip = g.body.at("grip");
    grip.at = {313, 72, std::nullopt};
    grip.itemOffsetX = grip.itemOffsetY = true;
    grip.info->custom_offset_x = -20;
    g.body.erase("gripscrew");
    g.body.erase("mounter");

    g.effects = singleActionEffects(true);
    g.tutorialMagStep = std::nullopt;
    g.restack = singleActionRestack(deserteagleOrder());
    return g;
}

GUNSIM_REGISTER_GUN("deserteagle", "single_action_pistol",
                    [] { return singleActionPistolLayout(deserteagle()); });

}  // namespace

}  // namespace layouts
