// g43: the single-stack compact pistol, as g26 with differences: no magazine well or back strap;
// a single column whose rounds each stand the same wider step from the one before; the trigger,
// catch, slide stop and magazine further back, the bore line lower, the frame and grip moved.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

SlidePistol g43() {
    SlidePistol g = g26();
    g.gun_id = "g43";
    SlideRestackShape shape;
    shape.catchOverSlots = true;
    shape.magwell = shape.backstrap = false;
    for (const char* gone : {"magwell", "backstrap"}) {
        std::erase(g.createPartsList, gone);
        g.body.erase(gone);
    }
    g.restack = slidePistolRestack(shape);
    g.transPartsList = slidePistolTrans(shape);

    g.trigger.at = {-49, -9, std::nullopt};
    g.magazinecatch.at = {99, 40, std::nullopt};
    g.boltstop.at = {80, -92, std::nullopt};

    // One column: the stagger factor stays at its start for every round.
    MagazineSpec& m = g.magazine;
    m.dx = 21;
    m.dy = -126;
    m.endDx = 200;
    m.column.is_double_column = false;
    m.column.ammo_start_x = 76;
    m.column.step_x = 8;
    m.column.step_y = 21;
    g.loadmag.is_double_column = false;

    g.barrel.at.dy = -140;
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = g.muzzle.dy = -151;
    placeBody(g, {{"receiverlower", 6, 53}, {"grip", 202, 65}});
    g.body.at("grip").info->custom_offset_x = 30;
    return g;
}

GUNSIM_REGISTER_GUN("g43", "slide_pistol", [] { return slidePistolLayout(g43()); });

}  // namespace layouts
