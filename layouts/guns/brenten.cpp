// brenten: the large-frame 10 mm hammer pistol. Against the template: a longer-stroked carrier
// set further back with a barrel that tilts less, a barrel bushing at the slide's nose and a
// firing-pin lock at its rear (both riding in the slide group, the bushing and the rear sight
// beneath the slide image), a spring guide under the barrel, a hammer with a shorter throw, a
// trigger set forward and low, larger rounds in a column measured from the magazine, and the
// frame, grip and controls where this frame puts them.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"

namespace layouts {

HammerPistol brenten() {
    HammerPistol g = cz75b();
    g.gun_id = "brenten";
    g.createPartsList = {"bolt",       "cocker",        "bushing",       "firelock", "cockhandle",
                         "frontsight", "rearsight",     "guide",         "barrel",   "hammer",
                         "trigger",    "receiverlower", "magazinecatch", "boltstop", "selector",
                         "grip",       "gripscrew",     "magazine",      "muzzle",   "accessory",
                         "mounter",    "firepoint",     "fireflash"};
    g.transPartsList = {{"cocker", 0.5},        {"bushing", 0.5},  {"barrel", 0.5},
                        {"receiverlower", 0.3}, {"mounter", 0.4},  {"selector", 0.5},
                        {"grip", 0.3},          {"magazine", 0.5}, {"boltstop", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "grip"});

    g.bolt.at = {-19, -180, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 195;
    t.barrel_end_degree = 0.1;
    g.slide.info.custom_offset_x = -130;

    PartSpec bushing = slideRider("bushing", -331, -13,
                                  partInfo("バレルブッシング", "Barrel bushing", -170, 80, true));
    bushing.anchor = engine::Point{1, 0.5};
    bushing.finish = Finish::ShadowOnly;
    g.body["bushing"] = bushing;
    // The lock is a button: a tap pushes it in and shrinks it, the next lets it out. A lock
    // built anew is drawn as the gun status has it.
    PartSpec firelock =
        slideRider("firelock", 286, -26,
                   partInfo("ファイアリングピンロック", "Firing pin lock", -50, 0, true, -22, -7));
    firelock.type = "push";
    firelock.mech = host::PushToggle{1, 0.93};
    firelock.touch = "firingpinlock";
    firelock.placed = [](Build& b, engine::DisplayObject& lock) {
        b.host.actions.firingPinLock.show(lock);
    };
    g.body["firelock"] = firelock;
    g.body.at("frontsight").at = {-398, -239, std::nullopt};
    g.body.at("rearsight").at = {293, -249, std::nullopt};

    g.barrel.at = {44, -183, std::nullopt};
    g.barrel.points.insert_x = -30;
    g.barrel.points.insert_y = -196;
    g.barrel.points.firepoint_y = -196;
    g.muzzle.dy = -197;
    g.muzzle.info.custom_offset_y = -5;

    g.hammer.anchor = engine::Point{0.29, 0.91};
    g.hammer.at = {310, -111, std::nullopt};
    auto& hammer = std::get<host::Hammer>(g.hammer.mech);
    hammer.full_degree = 43;
    hammer.end_degree = 45;
    g.hammer.info->custom_offset_x = 110;
    g.trigger.at = {-17, -42, std::nullopt};
    g.trigger.marker = {35, -111};
    g.trigger.info.hint_offset_x = 35;
    g.trigger.info.hint_offset_y = 15;

    g.selector.anchor = {0.75, 0.49};
    g.selector.at = {275, -139, std::nullopt};
    g.magazinecatch.at = {137, 4, std::nullopt};
    g.magazinecatch.info->hint_offset_x = 0;
    g.boltstop.anchor = engine::Point{0.16, 0.51};
    g.boltstop.at = {43, -146, std::nullopt};
    g.boltstop.info->hint_offset_x = 62;
    g.boltstop.info->hint_offset_y = -15;

    // The column starts 76 behind and 30 below the magazine's corner, at (+159, -174).
    MagazineSpec& m = g.magazine;
    m.dx = 83;
    m.dy = -204;
    m.startFromPart = true;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 76;
    c.ammo_start_y = 30;
    c.step_x = 9.4;
    c.step_y = 30;
    c.ammo_width = 136;
    c.ammo_height = 49;
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 92;
    l.slide_insert_y = l.end_insert_y = -6;
    l.end_insert_x = -15;
    l.step_x = 10;
    l.follower_offset_x = 41;
    l.follower_offset_first_x = 36;
    l.follower_offset_first_y = 10;

    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {75, 53, std::nullopt};
    frame.info->custom_offset_x = -250;
    frame.info->custom_offset_y = -130;
    g.body.at("grip").at = {275, 100, std::nullopt};
    g.body.at("gripscrew").at = {334, 107, std::nullopt};
    g.body["guide"] = framePart("guide", -286, -137, Finish::Neither,
                                partInfo("スプリングガイド", "Spring guide", -50, 120, true));
    g.body.at("mounter").at = {-30, -168, std::nullopt};

    // The guide lies behind the barrel group; in the slide group the bushing and the rear sight
    // lie beneath the slide image, the lock above it and the front sight on top. Their shadows
    // keep that order in the slide's shadow group (the lock casts none).
    RestackOrder& o = g.restack;
    removeEntry(o, "rearsight_shadow");
    insertAfter(o, "magazine_shadow", {raise("bushing_shadow"), raise("rearsight_shadow")});
    insertAfter(o, "bolt", {raise("guide")});
    removeEntry(o, "rearsight");
    insertAfter(o, "cockhandle", {raise("bushing"), raise("rearsight")});
    insertAfter(o, "cocker", {raise("firelock")});
    return g;
}

GUNSIM_REGISTER_GUN("brenten", "hammer_pistol", [] { return hammerPistolLayout(brenten()); });

}  // namespace layouts
