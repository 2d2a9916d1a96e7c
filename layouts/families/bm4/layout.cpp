#include "layouts/families/bm4/bm4.hpp"

#include "engine/sprite.hpp"
#include "host/actions/bm4/bm4_mechanism.hpp"
#include "layouts/families/shotgun/shotgun.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/sound_list.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

namespace {

// The carrier runs 125 back; the hand alone may draw it 81 while the safety is on, and it is
// held open 2 short of its end.
host::BoltTravel bm4BoltTravel() {
    host::BoltTravel t = selfLoadingRifleBolt();
    t.end_x = 125;
    t.safety_x = 81;
    t.cock_end_x = 50;
    t.sound_x = 100;
    t.stop_x = 123;
    t.extract_x = 118;
    t.extract_y_offset = -20;
    t.is_move_extract_ammo = true;
    t.move_extract_time = 33;
    t.move_extract_rotation = 40;
    t.move_extract_offset_y = -20;
    t.insert_x = 93;
    t.close_speed = 100;
    t.is_cocking_ready_degree = -1.5;
    // A shell's case is thrown harder and spins faster than a rifle's.
    t.physics_force_x = 130;
    t.physics_force_y = -35;
    t.physics_rx_start = -80;
    t.physics_rx_end = -60;
    return t;
}

bool heldOpen(Build& b) {
    return b.host.gunStatus.get("isBoltstopEnabled").isTrue();
}

// The carrier: its travel set from where it closes; held open it stands at its stop.
Branch carrierBranch(PartSpec spec) {
    return [spec](Build& b, host::Request& r) {
        PartSpec s = spec;
        s.placed = [](Build& b, engine::DisplayObject& bolt) {
            auto* travel = host::record(bolt).as<host::BoltTravel>();
            if (!travel) return;
            *travel = travel->placedAt(bolt.x);
            if (heldOpen(b)) bolt.x = travel->stop_x;
        };
        buildPart(b, r, s);
    };
}

// The bolt head: it keeps its closed place as start_x and its distance from the carrier at the
// carrier's stop as offset_x; held open it stands there. A frame asked for is shown.
Branch boltHeadBranch(PartSpec spec, double offsetX) {
    return [spec, offsetX](Build& b, host::Request& r) {
        PartSpec s = spec;
        s.placed = [offsetX, frame = r.sprite_no](Build& b, engine::DisplayObject& head) {
            host::PartRecord& rec = host::record(head);
            rec.mech = host::BoltHead{head.x};
            rec.offset_x = offsetX;
            if (auto* sprite = dynamic_cast<engine::Sprite*>(&head); sprite && frame)
                sprite->setFrame(*frame);
            if (!heldOpen(b)) return;
            const auto* travel = host::recordOf<host::BoltTravel>(b.host.parts.get("bolt"));
            if (travel) head.x = travel->stop_x + offsetX;
        };
        buildPart(b, r, s);
    };
}

// The front sight keeps the item offsets it was placed with, for the restack to place it again.
void storeItemOffsets(Build& b, engine::DisplayObject& sight) {
    host::PartRecord& rec = host::record(sight);
    const host::ItemRecord* item = b.item(rec.parts_id);
    rec.offset_x = item ? item->offsetX.value_or(0) : 0;
    rec.offset_y = item ? item->offsetY.value_or(0) : 0;
}

// The push safety knob: it starts off on every build, and the knob shows it.
Branch safetyBranch(PartSpec spec) {
    return [spec](Build& b, host::Request& r) {
        buildPart(b, r, spec);
        b.host.setGunStatus("safetyNo", 1);
        b.host.actions.safety.set_status();
    };
}

void bm4Action(Bm4Gun& g) {
    g.bolt = partAt("bolt", 43, -84);
    g.bolt.id = "bolt";
    g.bolt.mech = bm4BoltTravel();
    g.bolt.info = partInfo("ボルトキャリア", "Bolt carrier", -40, 0, true);

    // The head stands 107 ahead of the closed carrier; ten frames show it turning to lock.
    g.bolthead = partAt("bolthead", 43 - 107, -89);
    g.bolthead.sprite = frameStrip(66, 33, 1, 10, "bolthead", 50);
    g.bolthead.anchor = engine::Point{0, 0.5};
    g.bolthead.id = "bolthead";
    g.bolthead.info = partInfo("ボルト", "Bolt", -50, 0, true);

    BarrelSpec& barrel = g.barrel;
    barrel.anchor = {1, 0.5};
    barrel.at = {-16, -68, std::nullopt};
    host::BarrelPoints& p = barrel.points;
    p.insert_x = -95;
    p.insert_y = -88;
    p.firepoint_x = -650;
    p.firepoint_y = -88;
    p.firepoint_trim_x = 180;
    p.firepoint_trim_y = -100;
    p.firepoint_trim_suppress_x = 5;
    p.firepoint_trim_suppress_y = -5;
    p.firepoint_move_width = 10;
    p.fire_scale = 1.7;
    p.fire_suppress_scale = 0.2;
    barrel.markerDx = 10;
    barrel.markerSize = 20;
    barrel.info = partInfo("バレル", "Barrel", -350, -30, true);

    g.muzzle.dy = -89;
    g.muzzle.info = partInfo("マズル", "Muzzle", -50, -20, true);

    g.hammer = partAt("hammer", 80, -50);
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.4, 0.83};
    g.hammer.mech = host::Hammer{0, 10, 55, 57, 13, false};
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    g.trigger.at = {148, -16, std::nullopt};
    g.trigger.marker = {148 + 3, -16 - 26};
    host::TriggerGroup& tg = g.trigger.group;
    tg.action = "single";
    tg.start_degree = 0;
    tg.ready_degree = -1;
    tg.lock_degree = -2;
    tg.fire_degree = -10;
    tg.end_degree = -12;
    g.trigger.info = partInfo("トリガー", "Trigger", -40, 40, true, 20, -20);

    // The cocker rides the carrier at its place and holds the cocker group 420 ahead of it.
    g.cocker = {0, 0, -420, 0, {1, 1}, {true, false}, engine::Point{80, 50}, "cocker"};
    g.cocker.castsShadow = false;
    g.cocker.regionTakesHand = false;

    g.cockhandle = framePart("cockhandle", -51, -2, Finish::ShadowOnly,
                             partInfo("チャージングハンドル", "Charging handle", -50, -90, true));
    g.cockhandle.at.from = "bolt";
    g.cockhandle.storeOffsets = true;
    g.cockhandle.id = "cockhandle";
    g.cockhandle.type = "fixed";
    g.cockhandle.touch = "bolt";

    // The bolt stop shows by its frame whether it is pressed: frame 1 at rest, 2 pressed.
    g.boltstop = pushBoltStop(-5, -55, frameStrip(35, 27, 1, 2, "push", 500),
                              partInfo("ボルトストップ", "Bolt stop", -10, 60, true));
}

void bm4Controls(Bm4Gun& g) {
    // The selector is set to single fire and cannot be reached: the safety is the knob.
    SelectorSpec& sel = g.selector;
    sel.at = {192, -55, std::nullopt};
    sel.noImageSize = engine::Point{1, 1};
    sel.touch = false;
    sel.selector.lock_degree = 0;
    sel.selector.move_speed = 0.9;
    // Reversed along both axes; the firing stop is left either way.
    const DragReversal bothAxes{true, true};
    sel.selector.positions = {selectorStop(0, true, 0, std::nullopt, bothAxes),
                              selectorStop(-21, false, 1, "single", bothAxes, true)};
    sel.startNo = 2;
    sel.info = partInfo("セレクター", "Selector", 0, 0, false, -5, 20);

    // The push safety: off (position 1) and safe (position 2), each press to the other.
    PartSpec& safety = g.safety = partAt("safety", 189, -27);
    safety.id = "safety";
    safety.type = "push";
    safety.touch = "safety";
    // Off carries the smaller scale, safe the full one.
    safety.mech = host::PushSafety{{{false, 2, 0.9, 0.9}, {true, 1, 1, 1}}};
    safety.info = partInfo("セイフティノブ", "Safety knob", 30, 90, true);

    g.frontsight = framePart("frontsight", -596, -127, Finish::ShadowOnly,
                             partInfo("フロントサイト", "Front sight", 70, -80, true));
    g.frontsight.itemOffsetX = g.frontsight.itemOffsetY = true;
    g.frontsight.touch = "frontsight";
    g.frontsight.placed = storeItemOffsets;

    g.rearsight = framePart("rearsight", 147, -120, Finish::OptionThenShadow,
                            partInfo("リアサイト", "Rear sight", 0, 50, true));
    g.rearsight.itemOffsetX = g.rearsight.itemOffsetY = true;

    g.mounter = framePart("mounter", 32, -113, Finish::ShadowThenOption,
                          partInfo("アクセサリーマウンター", "Accessory mounter", 900, -80, true));
    g.mounter.itemOffsetX = g.mounter.itemOffsetY = true;

    g.accessory.mountCategory = "rearsight";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

void bm4Body(Bm4Gun& g) {
    g.cover = framePart("cover", -53, -84, Finish::Neither,
                        partInfo("ヒートシールド", "Heat shield", -210, -75, true));
    g.cover.anchor = engine::Point{1, 0.5};
    g.cover.patterns = true;

    g.receiverupper = framePart("receiverupper", 81, -69, Finish::ShadowThenOption,
                                partInfo("アッパーレシーバー", "Upper receiver", 100, -40, true));
    g.receiverupper.patterns = true;
    g.receiverlower = framePart("receiverlower", 133, -34, Finish::ShadowOnly,
                                partInfo("トリガーアセンブリ", "Trigger ASSY", 100, 10, true));
    g.receiverlower.patterns = true;
    g.receiverinner = partAt("receiverinner", 0, 0);
    g.receiverinner.at.from = "receiverupper";

    g.handguard = framePart("handguard", -167, -87, Finish::ShadowThenOption,
                            partInfo("ハンドガード", "Handguard", -30, 62, true));
    g.handguard.anchor = engine::Point{0.5, 0};
    g.handguard.itemOffsetX = g.handguard.itemOffsetY = true;
    g.handguard.patterns = true;

    // The swivel ring hangs 286 ahead of the tube's rear end.
    g.swivel = framePart("swivel", -286, 5, Finish::OptionOnly,
                         partInfo("スイベルリング", "Swivel ring", 0, 50, true));
    g.swivel.at.from = "magtube";
    g.swivel.anchor = engine::Point{1, 0.5};
    g.swivel.itemOffsetX = g.swivel.itemOffsetY = true;

    host::StockParams& s = g.stock;
    s.type = "fixed";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 198;
    s.y = 8;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 403;
    s.stock_sprite_height = 199;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.stock_shadow_sprite_width = 227;
    s.stock_shadow_sprite_height = 123;
    s.butt_sprite_num = 0;
    s.butt_sprite_layout = "horizontal";
    s.lever_sprite_num = 0;
    s.lever_sprite_layout = "horizontal";
    s.pipe_offsetX = s.pipe_offsetY = 0;
    g.stockInfo = partInfo("ストック", "Stock", 200, -60, true);
}

// Fire and smoke drawn for a muzzle on the left, the case smoke and the ejected cases in front
// of the gun; the cases shrink as they fly.
void bm4Effects(Bm4Gun& g) {
    g.effects = gunEffects("PropertiesFireNormalRight", "Properties1Right");
    for (auto& step : g.effects.steps) {
        if (!step.emitter) continue;
        EmitterDef& e = *step.emitter;
        if (e.type == "CaseSmoke") {
            e.rate = 10;
            e.alpha = 0.7;
        }
        if (e.name == "MuzzleSmokeEmitter") e.alpha = 0.7;
    }
    addShotSpark(g.effects);
    g.effects.caseSmokeLayer = "gunNear";
    g.effects.caseLayer = "gunNear";

    Cartridges& c = g.cartridges;
    c.ammoRotate = {100, 18, 20, 100};
    c.caseStartScale = 0.8;
    c.caseEndScale = 0.4;
    c.caseAlpha = 0.7;
}

// Restack steps as tables by the fitted part; unlisted parts stand as their branches put them.
void bm4TailTables(Bm4Gun& g) {
    g.tail.sight = {{{"barrel01"}, true, {-554, -115, 70, 40}},
                    {{"barrel02"}, false, {-405, -115, -60, -70}},
                    {{"barrel03"}, false, {-574, -115, 70, 40}}};
    g.tail.extension = {{{"magtube01", "magtube02"}, true, {-529, 1, 20}},
                        {{"magtube03"}, false, {-383, 1, -140}}};
    g.tail.mounter = {{{"mounter01"}, true, {120, -90}}, {{"mounter02"}, false, {-60, -100}}};
    g.tail.rearsight = {{{"rearsight01"}, true, {150, -20}}, {{"rearsight02"}, false, {150, -70}}};
}

}  // namespace

Bm4Gun bm4() {
    Bm4Gun g;
    g.gun_id = "bm4";
    g.createPartsList = {
        "bolt",          "bolthead", "barrel",      "muzzle",        "hammer",
        "trigger",       "mounter",  "magtube",     "magtubeext",    "swivel",
        "switch",        "cover",    "ramprelease", "receiverupper", "receiverlower",
        "receiverinner", "cocker",   "cockhandle",  "magazinecatch", "boltstop",
        "selector",      "safety",   "magazine",    "frontsight",    "rearsight",
        "handguard",     "stock",    "accessory",   "firepoint",     "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"mounter", 0.4},       {"magtube", 0.4},
                        {"magtubeext", 0.4},    {"handguard", 0.4},     {"swivel", 0.4},
                        {"switch", 0.4},        {"cover", 0.4},         {"ramprelease", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"stock", 0.5},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard",
                                    "cover", "magtube", "stock", "muzzle"});
    bm4Action(g);
    bm4Controls(g);
    bm4Body(g);
    bm4Effects(g);
    bm4Tube(g);
    bm4TailTables(g);
    return g;
}

GunLayout bm4Layout(const Bm4Gun& g) {
    GunLayout l = layoutFrame(g, "shotgun");
    l.branches["bolt"] = carrierBranch(g.bolt);
    l.branches["bolthead"] = boltHeadBranch(g.bolthead, -125);
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["trigger"] = triggerBranch(g.trigger);
    l.branches["cocker"] = cockerBranch(g.cocker);
    l.branches["selector"] = selectorBranch(g.selector);
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    for (const PartSpec* p :
         {&g.hammer, &g.mounter, &g.swivel, &g.cover, &g.receiverupper, &g.receiverlower,
          &g.receiverinner, &g.cockhandle, &g.boltstop, &g.frontsight, &g.rearsight, &g.handguard})
        l.branches[p->category] = partBranch(*p);
    l.branches["safety"] = safetyBranch(g.safety);
    addTubeBranches(l, g);
    l.restack = bm4Restack();
    l.restackFixups = [g](Build& b) { runBm4Tail(b, g); };
    l.mechanism = host::makeBm4Mechanism;
    // The pouch counts the tube's stored shells as the tube branch does: by their own part.
    l.magazineByOwnRecord = true;
    return l;
}

}  // namespace layouts
