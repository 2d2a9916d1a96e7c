// fn509: the double-action striker pistol as apx without a frame unit, spring guide or takedown
// lever; the slide stop at the rear of the frame, its pivot behind the lever, turned up the
// other way; the magazine hung by its top-left corner; the back strap and grip standing where the
// frame puts them whichever is fitted; a longer slide travel, a trigger that turns further, and
// positions and records of its own.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// The slide stop behind the rear sight: it hangs from a pivot one width behind its rear edge and
// turns to +5 degrees.
void fn509SlideStop(SlidePistol& g) {
    g.boltstop.at = {282, -189, std::nullopt};
    g.boltstop.anchor = engine::Point{2, 0};
    std::get<host::BoltStop>(g.boltstop.mech).end_degree = 5;
}

// A double column hung by its top-left corner, each step wider and deeper than apx's, dropped
// out further back.
void fn509Magazine(SlidePistol& g) {
    MagazineSpec& m = g.magazine;
    m.anchor = {0, 0};
    m.dx = 56;
    m.dy = -206;
    m.column.ammo_start_x = 74;
    m.column.ammo_start_y = 26;
    m.column.ammo_start_degree = 0;
    m.readyDx = -4;
    m.readyDy = -11;
    m.column.ammo_ready_degree = 2;
    m.column.step_x = 7;
    m.column.step_y = 20;
    m.endDx = 170;

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 113;
    l.screen_offset_y = 0;
    l.start_insert_y = -68;
    l.slide_insert_y = -17;
    l.end_insert_x = 0;
    l.end_insert_y = -17;
    l.ammo_height = 28;
    l.step_x = 9.4;
    l.follower_offset_x = 27;
    l.follower_offset_y = 27;
    l.follower_offset_first_x = 15;
    l.follower_offset_first_y = 27;
}

void fn509Records(SlidePistol& g) {
    g.slide.info.custom_offset_x = -150;
    g.slide.info.custom_offset_y = 10;
    g.barrel.info.custom_offset_x = -400;
    g.trigger.info = partInfo("トリガー", "Trigger", 40, 0, false, 40, 25);
    g.body.at("mounter").info->custom_offset_x = 90;
    g.body.at("mounter").info->custom_offset_y = -50;
    g.body.at("receiverlower").info->custom_offset_x = -260;
    g.body.at("receiverlower").info->custom_offset_y = -100;
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, true, 5, -1);
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", -60, 30, true, -120, 10);
    g.body.at("backstrap").info = partInfo("バックストラップ", "Back strap", 30, 0, true);
    g.body.at("grip").info = partInfo("グリップ", "Grip", -15, 30, true);
    g.magazine.info.custom_offset_x = 20;
    g.magazine.info.custom_offset_y = 350;
}

}  // namespace

SlidePistol fn509() {
    SlidePistol g = apx();
    g.gun_id = "fn509";
    for (const char* gone : {"unit", "guide", "takedownlever"}) {
        std::erase(g.createPartsList, gone);
        g.body.erase(gone);
        removeEntry(g.restack, gone);
    }
    g.transPartsList = {{"cocker", 0.5},    {"barrel", 0.5},   {"receiverlower", 0.3},
                        {"mounter", 0.4},   {"selector", 0.5}, {"grip", 0.3},
                        {"backstrap", 0.3}, {"magazine", 0.5}, {"boltstop", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "backstrap"});

    // The slide runs 202 back and is held open 192 back; the case comes out and the next round
    // goes in 170 back.
    setApxSlideTravel(g, {-30, -220, 202, 192, 170});

    // Chamber, fire point and muzzle on one line 240 above the centre.
    setApxBore(g, {56, -228, -15, -240});

    // The trigger turns through -5 (ready) and -18 (fire) to -20; the blade to -7.
    setApxTrigger(g, {-24, -82, 43, 10, {0.48, 0.42}, -7, -5, -18, -20});

    fn509SlideStop(g);

    g.body.at("receiverlower").at = {7, 40, std::nullopt};
    g.body.at("receiverlower").rails = host::Strings{"bottom,-360,-163,-160"};
    g.body.at("mounter").at = {-80, -195, std::nullopt};
    g.magazinecatch.at = {135, -20, std::nullopt};
    g.body.at("frontsight").at = {-354, -280, std::nullopt};
    g.body.at("rearsight").at = {275, -277, std::nullopt};
    // The back strap and grip take no offsets from their items.
    g.body.at("backstrap") =
        framePart("backstrap", 337, 101, Finish::ShadowOnly, g.body.at("backstrap").info, true);
    g.body.at("grip") = framePart("grip", 258, 96, Finish::Neither, g.body.at("grip").info);

    fn509Magazine(g);
    fn509Records(g);
    return g;
}

GUNSIM_REGISTER_GUN("fn509", "slide_pistol", [] { return slidePistolLayout(fn509()); });

}  // namespace layouts
