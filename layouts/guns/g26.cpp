// g26: the compact striker pistol, template of g19 and g43. Against g17: a shorter slide travel
// that extracts, feeds and holds open sooner; everything lower and further forward on the
// shorter frame; a larger touch area over the trigger that works it as the trigger does; a
// barrel without colour patterns; a double column stepping wider from the magazine's own
// corner; the magazine catch, the trigger's touch area and the fire point over the accessory
// slots; the whole gun anchored 56 % across.
#include <algorithm>

#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// The carrier and the barrel with its bore line: chamber, fire point and muzzle share it.
void g26Slide(SlidePistol& g) {
    g.bolt.at = {-77, -130, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.extract_x = 145;
    t.insert_x = 150;
    t.stop_x = 160;
    t.end_x = 165;

    g.barrel.at = {26, -133, std::nullopt};
    g.barrel.points.insert_x = -40;
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = g.muzzle.dy = -144;
    g.barrel.patterns = false;
    g.muzzle.info.custom_offset_y = -20;
}

// The trigger with its larger touch area; blade and marker are placed from the trigger, so a
// member that moves the trigger moves them with it.
void g26Lockwork(SlidePistol& g) {
    g.trigger.at = {-60, -3, std::nullopt};
    g.trigger.touchArea = triggerTouchArea();
    g.blade.marker = {40, -48};
    g.blade.markerFromTrigger = true;

    g.magazinecatch.at = {88, 42, std::nullopt};
    g.boltstop.at = {60, -87, std::nullopt};
    g.boltstop.info->hint_offset_x = 30;
}

// A double column hung by its top left corner, the first round 74 right of and 35 below it; a
// stored magazine is read by its own record alone.
void g26Magazine(SlidePistol& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 2;
    m.dy = -122;
    m.startFromPart = true;
    m.endDx = 220;
    m.ownRecordOnly = true;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 74;
    c.ammo_start_y = 35;
    c.step_x = 7.8;
    c.step_y = 18;
    c.ammo_width = 119;
    c.ammo_height = 41;
    m.info.custom_offset_x = 150;
    m.info.custom_offset_y = 320;
}

// The frame with its short rail, its sections, and the sights riding on the slide; the records
// that differ from g17's.
void g26Body(SlidePistol& g) {
    placeBody(g, {{"receiverlower", 5, 56},
                  {"receiverlower_flame", -5, -104},
                  {"guide", -164, -80},
                  {"frontsight", -356, -182},
                  {"rearsight", 188, -187},
                  {"thumbrest", 253, -35},
                  {"magwell", 216, 207},
                  {"backstrap", 285, 49},
                  {"grip", 190, 35},
                  {"mounter", 0, 0}});
    g.body.at("receiverlower").rails = host::Strings{"bottom,-285,-235,-90"};
    g.body.at("receiverlower").info->custom_offset_y = -90;
    g.body.at("rearsight").info = partInfo("リアサイト", "Rear sight", 50, 20, true);
    g.body.at("magwell").info = partInfo("マグウェル", "Magwell", -190, 10, true);
    g.body.at("grip").info = partInfo("グリップ", "Grip", 0, 0, true);
    // A fixed mounter at the screen centre, not offered for customising.
    g.body.at("mounter").info =
        partInfo("アクセサリーマウンター", "Accessory mounter", -120, -70, false);
}

}  // namespace

SlidePistol g26() {
    SlidePistol g = g17();
    g.gun_id = "g26";
    // The magazine well is built right after the grip.
    std::erase(g.createPartsList, "magwell");
    g.createPartsList.insert(
        std::find(g.createPartsList.begin(), g.createPartsList.end(), "grip") + 1, "magwell");
    g26Slide(g);
    g26Lockwork(g);
    g26Magazine(g);
    g26Body(g);
    SlideRestackShape shape;
    shape.catchOverSlots = true;
    g.restack = slidePistolRestack(shape);
    g.effects.anchorX = 0.56;
    return g;
}

GUNSIM_REGISTER_GUN("g26", "slide_pistol", [] { return slidePistolLayout(g26()); });

}  // namespace layouts
