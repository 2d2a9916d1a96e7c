// bu9: the apx made double action only. Against apx: every shot takes the long pull to -33; a
// firing-pin block rides in the slide group; the invisible striker takes touches; a larger
// touch area works the trigger; the slide stop is an invisible zone and the slide cannot be
// locked open by hand; the barrel has no locking block; a wide selector strip starts on single
// fire with safe above it; a single-column magazine; no takedown lever, spring guide, grip
// panel or mounter.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"

namespace layouts {

namespace {

// Against apx's order, without the parts bu9 lacks: the front sight under the slide image in
// the slide group, the firing-pin block over the unit, the magazine catch and the trigger's touch
// area over the accessory slots.
RestackOrder bu9Restack() {
    RestackOrder o = apxRestack();
    for (const char* gone : {"backstrap_shadow", "guide", "backstrap", "takedownlever", "mounter",
                             "magazinecatch", "frontsight"})
        removeEntry(o, gone);
    insertAfter(o, "triggerGroup", {raise("frontsight")});
    insertAfter(o, "unit", {raise("afpb")});
    insertBefore(o, "firepoint", {raise("magazinecatch"), raise("trigger_touch")});
    return o;
}

// A shorter carrier stroke whose hold-open only the last round makes; a narrower touch zone
// above the carrier.
void bu9Slide(SlidePistol& g) {
    g.bolt.at = {-92, -154, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 177;
    t.barrel_end_x = 130;
    t.barrel_unlock_degree.reset();
    t.barrel_end_degree = 2;
    t.stop_x = 170;
    t.extract_x = 160;
    t.insert_x = 165;
    t.physics_force_x = 600;
    t.physics_force_y = -600;
    t.physics_rx_start = 20;
    t.physics_rx_end = 70;
    t.is_manualy_holdopen = false;
    g.slide.info = partInfo("スライド", "Slide", 80, -40, true, 230, -40);

    g.cockhandle.at.dx = 85;
    g.cockhandle.at.dy = -45;
    g.cockhandle.noImageWidth = 580;
    g.cockhandle.noImageHeight = 80;
}

// The barrel turns about a point on its own line, without a locking block.
void bu9Barrel(SlidePistol& g) {
    g.barrel.at = {68, -182, std::nullopt};
    host::BarrelPoints& p = g.barrel.points;
    p.insert_x = -5;
    p.insert_y = -194;
    p.firepoint_y = -193;
    p.firepoint_trim_y = -10;
    p.firepoint_trim_suppress_y = -10;
    p.fire_scale = 2;
    p.with_lockingblock.reset();
    g.barrel.markerDx = -130;
    g.barrel.markerDyFromBarrel = 0;
    g.barrel.info = partInfo("バレル", "Barrel", -360, 90, true);
    g.muzzle.dy = -195;
    g.muzzle.info = partInfo("サプレッサー", "Suppressor", -80, 10, true);
}

// The striker the thumb can touch but never cock, the long double-action-only pull through a
// larger touch area, and the selector strip: single fire at 0, safe turned to 20.
void bu9Lockwork(SlidePistol& g) {
    g.hammer.at = {200, -150, std::nullopt};
    g.hammer.anchor = engine::Point{0.35, 0.81};
    auto& hammer = std::get<host::Hammer>(g.hammer.mech);
    hammer.full_degree = 60;
    hammer.end_degree = 63;
    g.hammer.touch = "hammer";
    g.hammer.info = partInfo("ハンマー", "Hammer", 80, -80, false, 60, -80);

    g.trigger.at = {-65, -26, std::nullopt};
    g.trigger.info = partInfo("トリガー", "Trigger", 40, 0, true, 40, 25);
    g.trigger.touchArea = triggerTouchArea();
    g.blade.dx = 55;
    g.blade.dy = -6;
    g.blade.anchor = {0.48, 0.34};
    g.blade.safety.end_degree = -5;
    g.blade.marker = {50, -65};
    host::TriggerGroup& tg = g.blade.group;
    tg.is_action_only = true;
    tg.ready_degree = -5;
    tg.fire_degree = -33;
    tg.end_degree = -35;

    SelectorSpec& s = g.selector;
    s.anchor = {0.75, 0.5};
    s.at = {270, -170, std::nullopt};
    s.noImageSize = engine::Point{100, 10};
    s.noImageColor = {0, 1, 0, 0.01f};
    s.startNo = 1;
    s.selector.positions = {frameLeverPosition(0, false, 1, "single", true),
                            frameLeverPosition(20, true, 0, std::nullopt, true)};
    s.info = partInfo("セイフティ", "Safety lever", 0, 50, false, -50, -10);
}

// The catch, the invisible slide stop, and the firing-pin block riding in the slide group: it
// rests at CY - 170 and lifts 8, its item's offsets moving where it is drawn, not those heights.
void bu9Controls(SlidePistol& g) {
    g.magazinecatch.at = {77, 8, std::nullopt};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, -10, true, -4, -1);

    g.boltstop.at = {56, -183, std::nullopt};
    g.boltstop.noImage = true;
    g.boltstop.noImageWidth = 50;
    g.boltstop.noImageHeight = 20;
    g.boltstop.noImageColor = {0, 1, 0, 0.01f};
    g.boltstop.anchor = engine::Point{0.17, 0.57};
    std::get<host::BoltStop>(g.boltstop.mech).end_degree = -7;
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 30, 30, false, 80, -20);

    PartSpec block = movedByItem(partAt("afpb", 124, -170));
    block.anchor = engine::Point{0.5, 1};
    block.isBody = false;
    block.container = "cockerGroup";
    block.mech = host::FiringPinBlock{-170, -178};
    block.placed = [](Build& b, engine::DisplayObject& obj) {
        if (auto* p = host::record(obj).as<host::FiringPinBlock>()) {
            p->start_y += b.cy();
            p->end_y += b.cy();
        }
    };
    g.body["afpb"] = block;
}

// A single column hung by its top left corner: the stagger stays 1.5 for every round.
void bu9Magazine(SlidePistol& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 62;
    m.dy = -195;
    m.anchor = {0, 0};
    m.endDx = 70;
    host::MagazineColumn& c = m.column;
    c.is_double_column = false;
    c.ammo_start_x = 76;
    c.ammo_start_y = 39;
    c.ammo_start_degree = 0;
    m.readyDx = -1;
    m.readyDy = -5;
    c.ammo_ready_degree = 2;
    c.step_x = 3.6;
    c.step_y = 26;
    m.info.custom_offset_x = 20;
    m.info.custom_offset_y = 350;

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = 113;
    l.screen_offset_y = 0;
    l.start_insert_y = -45;
    l.medium_insert_y = -45;
    l.slide_insert_y = -1;
    l.end_insert_x = 0;
    l.end_insert_y = -1;
    l.ammo_height = 54;
    l.step_x = 14.2;
    l.follower_offset_x = 16;
    l.follower_offset_y = 15;
    l.follower_offset_first_x = 22;
    l.follower_offset_first_y = 30;
    l.step_double_per = 1.8;
}

// The frame with its short rail and the still parts; no takedown lever, spring guide, grip
// panel or mounter.
void bu9Body(SlidePistol& g) {
    for (const char* gone : {"takedownlever", "guide", "backstrap", "mounter"}) g.body.erase(gone);
    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {3, 13, std::nullopt};
    frame.rails = host::Strings{"bottom,-285,-235,-120"};
    frame.info->custom_offset_x = -120;
    frame.info->custom_offset_y = -100;
    g.body.at("unit").at = {108, -128, std::nullopt};
    PartSpec& front = g.body.at("frontsight");
    front.at = {-352, -227, std::nullopt};
    front.info->custom_offset_x = 120;
    front.info->custom_offset_y = 20;
    PartSpec& rear = g.body.at("rearsight");
    rear.at = {157, -226, std::nullopt};
    rear.info->custom_offset_x = 100;
    PartSpec& grip = g.body.at("grip");
    grip.at = {169, 31, std::nullopt};
    grip.info = partInfo("グリップ", "Grip", 60, 30, true);
}

}  // namespace

SlidePistol bu9() {
    SlidePistol g = apx();
    g.gun_id = "bu9";
    g.createPartsList = {
        "bolt",          "cocker",    "cockhandle", "unit",    "frontsight",    "rearsight",
        "afpb",          "barrel",    "hammer",     "trigger", "triggersafety", "receiverlower",
        "magazinecatch", "boltstop",  "selector",   "grip",    "magazine",      "muzzle",
        "accessory",     "firepoint", "fireflash"};
    g.transPartsList = {{"cocker", 0.5},   {"barrel", 0.5}, {"receiverlower", 0.3},
                        {"selector", 0.5}, {"grip", 0.3},   {"magazine", 0.5},
                        {"boltstop", 0.5}, {"unit", 0.5}};
    addLayerRows(g.transPartsList, {"receiverlower", "cocker"});

    bu9Slide(g);
    bu9Barrel(g);
    bu9Lockwork(g);
    bu9Controls(g);
    bu9Magazine(g);
    bu9Body(g);
    g.restack = bu9Restack();
    return g;
}

GUNSIM_REGISTER_GUN("bu9", "slide_pistol", [] { return slidePistolLayout(bu9()); });

}  // namespace layouts
