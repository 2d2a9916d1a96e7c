// echelon45f: the apx with a slide that brings a sub image of its own, left on the frame under
// it and placed from the slide's touch zone (so the zone is built first); a port flash; a front
// sight that the fitted slide places; a back strap that no item moves; a grip with colour
// layers; a longer slide travel and its own places, angles and labels.
#include <algorithm>

#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

// Against apx's order: the sub image takes the slide group's place over the touch zone, the
// slide group lies over the frame and the back strap, the takedown lever comes right after the
// magazine catch and the grip's layers after the grip; no back strap shadow.
RestackOrder echelonRestack() {
    RestackOrder o = apxRestack();
    removeEntry(o, "backstrap_shadow");
    // The sub image's shadow leads: a slide fitted later would otherwise leave it on top of
    // the shadow layer, and fitting the slide back would not give the same picture.
    o.insert(o.begin(), raise("cocker_sub_shadow"));
    for (const char* riding : {"cocker", "frontsight", "rearsight", "cockerGroup"})
        removeEntry(o, riding);
    insertAfter(o, "cockhandle", {withLayers("cocker_sub")});
    insertAfter(
        o, "backstrap",
        {withLayers("cocker"), raise("frontsight"), raise("rearsight"), raise("cockerGroup")});
    removeEntry(o, "takedownlever");
    removeEntry(o, "grip");
    insertAfter(o, "magazinecatch", {raise("takedownlever"), withLayers("grip")});
    return o;
}

// The slide travels 196 and is held open 186 back; its sub image hangs 285 ahead of and 45
// below the touch zone, with a shadow of its own.
void echelonSlide(SlidePistol& g) {
    setApxSlideTravel(g, {-36, -192, 196, 186, 170});
    g.slide.info.custom_offset_x = 150;
    g.slide.subOffset = engine::Point{-285, 45};
    g.slide.subFrom = "cockhandle";
    g.slide.subShadow = true;
}

// The chamber, the fire point and the muzzle share one height.
void echelonBarrel(SlidePistol& g) {
    g.barrel.at = {67, -203, std::nullopt};
    g.barrel.points.insert_x = 10;
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = g.muzzle.dy = -219;
}

// The trigger turns through 0, -2 (lock), -5 (ready), -15 (fire) to -17.
void echelonLockwork(SlidePistol& g) {
    g.trigger.at = {0, -43, std::nullopt};
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 10, true, 30, 0);
    g.blade.dx = 41;
    g.blade.dy = -39;
    g.blade.anchor = {0.626, 0.202};
    g.blade.safety.end_degree = -9;
    g.blade.group.ready_degree = -5;
    g.blade.group.fire_degree = -15;
    g.blade.group.end_degree = -17;
}

// The magazine hangs by its top left corner; round 1 lies 69 right of and 26 below it.
void echelonMagazine(SlidePistol& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 83;
    m.dy = -198;
    m.anchor = {0, 0};
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 69;
    c.ammo_start_y = 26;
    c.ammo_start_degree = 0;
    m.readyDx = 1;
    m.readyDy = -11;
    c.ammo_ready_degree = 2;
    c.step_x = 6.5;
    c.step_y = 20;
    m.info.custom_offset_x = 20;
    m.info.custom_offset_y = 350;

    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = 112;
    l.screen_offset_y = 0;
    l.end_insert_x = 0;
    l.ammo_height = 30;
    l.step_x = 7.7;
    l.follower_offset_x = 29;
    l.follower_offset_first_x = 20;
    l.follower_offset_first_y = 26;
}

// The frame's rail, the controls and the still parts at their own places; the back strap
// stands where it is drawn whatever item is fitted and casts no shadow.
void echelonBody(SlidePistol& g) {
    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {-4, 30, std::nullopt};
    frame.rails = host::Strings{"bottom,-365,-200,-145"};
    frame.info->custom_offset_x = -120;
    frame.info->custom_offset_y = -40;
    g.body.at("backstrap") =
        framePart("backstrap", 351, 107, Finish::Neither,
                  partInfo("バックストラップ", "Back strap", 0, -120, true), true);
    PartSpec& grip = g.body.at("grip");
    grip.at = {261, 25, std::nullopt};
    grip.patterns = true;
    grip.info = partInfo("グリップ", "Grip", -20, 20, true);
    g.body.at("unit").at = {132, -135, std::nullopt};
    PartSpec& lever = g.body.at("takedownlever");
    lever.at = {-10, -148, std::nullopt};
    lever.info->custom_offset_y = 10;
    PartSpec& guide = g.body.at("guide");
    guide.at = {-208, -158, std::nullopt};
    guide.info->custom_offset_x = -30;
    guide.info->custom_offset_y = 20;
    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-80, -180, std::nullopt};
    mounter.info->custom_offset_x = 10;
    mounter.info->custom_offset_y = -50;
    g.body.at("frontsight").at = {-368, -256, std::nullopt};
    // The rear sight's label stands in one place whichever sight is fitted.
    PartSpec& rear = g.body.at("rearsight");
    rear.at = {291, -256, std::nullopt};
    rear.infoLessItemOffsets = true;

    g.magazinecatch.at = {126, -34, std::nullopt};
    g.boltstop.at = {-15, -186, std::nullopt};
    g.boltstop.info->custom_offset_x = 200;
    g.boltstop.info->custom_offset_y = 20;
}

}  // namespace

SlidePistol echelon45f() {
    SlidePistol g = apx();
    g.gun_id = "echelon45f";
    // The touch zone before the slide: the slide's sub image is placed from it.
    std::erase(g.createPartsList, "cockhandle");
    g.createPartsList.insert(
        std::find(g.createPartsList.begin(), g.createPartsList.end(), "cocker"), "cockhandle");
    g.transPartsList = {{"cocker", 0.5},        {"cocker_sub", 0.5}, {"barrel", 0.5},
                        {"receiverlower", 0.3}, {"mounter", 0.4},    {"selector", 0.5},
                        {"grip", 0.3},          {"magazine", 0.5},   {"backstrap", 0.3},
                        {"boltstop", 0.5},      {"unit", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker", "cocker_sub", "backstrap", "grip"});

    echelonSlide(g);
    echelonBarrel(g);
    echelonLockwork(g);
    echelonMagazine(g);
    echelonBody(g);

    g.restack = echelonRestack();
    // The front sight stands 26 further back on "cocker02" and its variants, moved by its own
    // item's offset on every slide.
    PlacementRule front{"frontsight", {{{fittedOneOf("cocker", {"cocker02"})}, -342}, {{}, -368}}};
    front.plusOwnOffsetX = true;
    g.placementRules = {front};
    addFirePort(g.effects, 0.5);
    return g;
}

GUNSIM_REGISTER_GUN("echelon45f", "slide_pistol", [] { return slidePistolLayout(echelon45f()); });

}  // namespace layouts
