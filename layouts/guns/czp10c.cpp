// czp10c: the compact double-action striker pistol, as apx with differences: no takedown lever;
// the trigger, magazine catch, slide stop and grip offered for customising; the grip panel a
// back strap; the front sight raised behind the slide image; a longer slide travel, a trigger
// that turns further with a blade that turns less, and positions, rail and magazine of its own.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// The records that differ from apx's, the four customisable controls among them.
void czp10cRecords(SlidePistol& g) {
    g.slide.info.custom_offset_y = -60;
    g.trigger.info.custom_offset_y = 10;
    g.trigger.info.is_custom = true;
    g.body.at("mounter").info->custom_offset_x = -140;
    auto& frame = *g.body.at("receiverlower").info;
    frame.custom_offset_x = -120;
    frame.custom_offset_y = -40;
    g.magazinecatch.info->is_custom = true;
    auto& stop = *g.boltstop.info;
    stop.custom_offset_x = 200;
    stop.custom_offset_y = 20;
    stop.is_custom = true;
    g.body.at("backstrap").info = partInfo("バックストラップ", "Back strap", 50, -20, true);
    auto& grip = *g.body.at("grip").info;
    grip.custom_offset_x = 25;
    grip.custom_offset_y = -30;
    grip.is_custom = true;
}

}  // namespace

SlidePistol czp10c() {
    SlidePistol g = apx();
    g.gun_id = "czp10c";
    std::erase(g.createPartsList, "takedownlever");
    g.body.erase("takedownlever");
    removeEntry(g.restack, "takedownlever");
    // The front sight lies behind the slide image, the rear sight in front of it.
    removeEntry(g.restack, "frontsight");
    insertAfter(g.restack, "cockhandle", {raise("frontsight")});
    removeEntry(g.restack, "frontsight_shadow");
    insertAfter(g.restack, "trigger_shadow", {raise("frontsight_shadow")});

    // The slide runs 182 back and is held open 172 back; the case comes out and the next round
    // goes in 150 back.
    setApxSlideTravel(g, {-40, -182, 182, 172, 150});

    g.body.at("unit").at = {129, -101, std::nullopt};
    g.body.at("guide").at = {-212, -147, std::nullopt};
    g.body.at("frontsight").at = {-357, -248, std::nullopt};
    g.body.at("rearsight").at = {243, -232, std::nullopt};
    g.body.at("mounter").at = {-71, -185, std::nullopt};
    g.magazinecatch.at = {103, -36, std::nullopt};
    g.boltstop.at = {-77, -178, std::nullopt};
    g.body.at("backstrap").at = {307, 90, std::nullopt};
    g.body.at("grip").at = {232, 6, std::nullopt};

    // Chamber, fire point and muzzle on one line 209 above the centre.
    setApxBore(g, {44, -200, -20, -209});

    // The trigger turns through -5 (ready) and -15 (fire) to -17; the blade to -10.
    setApxTrigger(g, {-3, -72, 30, 16, {0.54, 0.38}, -10, -5, -15, -17});

    g.body.at("receiverlower").at = {3, 21, std::nullopt};
    g.body.at("receiverlower").rails = host::Strings{"bottom,-345,-165,-131"};

    // The column starts level and a little lower in the magazine, each step wider.
    MagazineSpec& m = g.magazine;
    m.dx = 203;
    m.dy = -193;
    m.column.ammo_start_x = -75;
    m.column.ammo_start_y = 22;
    m.column.ammo_start_degree = 0;
    m.readyDx = -1;
    m.readyDy = -7;
    m.column.ammo_ready_degree = 2;
    m.column.step_x = 6.2;

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 105;
    l.screen_offset_y = 0;
    l.step_x = 8.4;
    l.follower_offset_x = 49;
    l.follower_offset_first_x = 39;
    l.follower_offset_first_y = 26;

    czp10cRecords(g);
    return g;
}

GUNSIM_REGISTER_GUN("czp10c", "slide_pistol", [] { return slidePistolLayout(czp10c()); });

}  // namespace layouts
