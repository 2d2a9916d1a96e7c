// fmg9: a full-size striker pistol inside a folding carrier. Against the template: a drawn
// carrier with a short, slow travel that cannot be held open by hand, a cocker that stays put,
// a charging handle image, a threaded barrel set low and forward, a blade with no image, a
// selector stub on full fire that no touch reaches, no sights or frame pieces of its own, and
// the carrier's receivers, grip, fore grip, trigger guard, folding stock and cheek pad.
#include <algorithm>

#include "layouts/families/folding_carrier/folding_carrier.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

namespace {

// The defaults let a joint give just its start and end angles: angles(0, -90) yields a step of 0
// and no ready angle.
host::FoldAngles angles(double start, double end, double step = 0,
                        std::optional<double> ready = std::nullopt) {
    return {start, end, step, ready};
}

// Builds the whole gun description by value. `g` is a reference into `f.pistol`, so each write
// through it lands in the returned carrier. The template assignment overwrites the entire pistol
// and must therefore come before every override; a field not mentioned below keeps its g17 value.
FoldingCarrier fmg9() {
    FoldingCarrier f;
    SlidePistol& g = f.pistol;
    g = g17();
    g.gun_id = "fmg9";
    g.createPartsList = {
        "bolt",          "cocker",        "cockhandle",    "barrel",        "hammer",  "trigger",
        "triggersafety", "receiverlower", "receiverupper", "magazinecatch", "grip",    "grip_sub",
        "foregrip",      "triggerguard",  "boltstop",      "selector",      "hinge",   "tstock",
        "cheekpad",      "magazine",      "muzzle",        "accessory",     "mounter", "siderail",
        "firepoint",     "fireflash"};
    // The cut goes by count, not by name: the first 21 entries survive in their order. If the
    // template's list is reordered or grows near its front, this number has to be checked again.
    g.soundList.resize(21);  // the template's, without its stock sounds
    for (const char* s :
         {"full_open", "misc_touch", "misc_open", "medium_open", "stock_close", "stock_open"})
        g.soundList.push_back(s);
    g.transPartsList = foldingCarrierTrans();
    g.restack = foldingCarrierRestack();
    // Drops every body part inherited from g17. The carrier's own pieces are held in fields of
    // `f`, set further down, so nothing after this point may look a part up in `g.body`.
    g.body.clear();

    g.bolt.noImage = false;
    g.bolt.at = {-126, -83, std::nullopt};
    // Must stay a reference, since edits to a copy would be lost. std::get throws if the
    // template's bolt mechanism is of another kind.
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    // These distances rise along the draw and should keep their order when retuned: extraction at
    // 85 comes just before insertion at 90, and the stop at 117 sits 3 short of the end at 120.
    t.lock_x = 5;
    t.cock_end_x = 10;
    t.barrel_end_x = 30;
    t.barrel_action_per = 0.1;
    t.sound_x = 50;
    t.jammed_x = 60;
    t.extract_x = 85;
    t.insert_x = 90;
    t.stop_x = 117;
    t.end_x = 120;
    t.fire_speed = 10;
    t.close_speed = 28;
    t.ammo_insert_speed = 10;
    t.is_manualy_holdopen = false;

    f.cocker.groupAnchor = {0.1, 0.5};
    f.cocker.groupOffsetX = -137;
    f.cocker.groupOffsetY = -40;

    g.cockhandle.noImage = false;
    g.cockhandle.at = {-137, -29, "bolt"};
    g.cockhandle.info =
        partInfo("チャージングハンドル", "Charging handle", -40, -35, true, -5, -10);

    g.barrel.at = {-91, -92, std::nullopt};
    g.barrel.points.insert_x = -160;
    // The chamber, fire point and muzzle share the height -96; `g.muzzle.dy` below repeats it, so
    // change all three together.
    g.barrel.points.insert_y = -96;
    g.barrel.points.firepoint_y = -96;
    g.barrel.points.firepoint_trim_x = -100;
    g.barrel.points.fire_scale = 0.9;
    g.barrel.defaultIsScrew = 1;
    // Repeats the barrel's own position as separate numbers; moving the barrel does not move its
    // marker.
    g.barrel.markerDx = -91;
    g.barrel.markerDy = -92;
    g.barrel.patterns = false;
    g.barrel.info = partInfo("バレル", "Barrel", 0, 0, false);

    std::get<host::Hammer>(g.hammer.mech).drop_speed = 15;

    g.trigger.at = {-120, -13, std::nullopt};
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 0, false, 0, 5);
    g.blade.noImage = true;
    g.blade.dx = g.blade.dy = 0;
    g.blade.marker = {-102, -46};
    host::TriggerGroup& tg = g.blade.group;
    // Start and lock coincide at -14. The firing angle lies 2 degrees from them and the continue
    // angle 5.
    tg.start_degree = -14;
    tg.lock_degree = -14;
    tg.continue_degree = -9;
    tg.fire_degree = -12;

    g.magazinecatch.at = {-60, 2, std::nullopt};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false);
    // The anchor is in fractions of the image, so the pivot lies five widths ahead of its left
    // edge. From the image centre that is 5.5 widths, and the single degree of turn set below
    // shifts it by about a tenth of a width, almost in a straight line.
    g.boltstop.anchor = engine::Point{-5, 0.5};
    g.boltstop.at = {-269, -65, std::nullopt};
    std::get<host::BoltStop>(g.boltstop.mech).end_degree = -1;
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 0, 0, false, 220, 5);

    g.selector.at = {0, 0, std::nullopt};
    g.selector.noImageColor = {1, 0, 0, 0.01f};
    g.selector.touch = false;
    g.selector.isBody = false;
    // Counts from one: 2 picks the second entry of `positions`, "full". Putting another stop ahead
    // of it would change the starting mode.
    g.selector.startNo = 2;
    host::Selector& sel = g.selector.selector;
    sel.lock_degree = -1;
    sel.denyBoltReady = false;
    sel.positions = {selectorStop(0, false, 1, "single", {true, true}),
                     selectorStop(-85, false, 999, "full", {true, true})};
    g.selector.info = partInfo("セイフティ", "Safety lever", 0, 50, false);

    g.muzzle.dy = -96;

    MagazineSpec& m = g.magazine;
    m.dx = -88;
    m.dy = -104;
    m.startFromPart = true;
    m.readyDx = -2;
    m.readyDy = -10;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 44;
    c.ammo_start_y = 18;
    c.step_x = 3.1;
    c.step_y = 10;
    c.recoil_degree = 5;
    c.recoil_back = 100;
    c.recoil_start_speed = 33;
    c.ammo_width = 63;
    c.ammo_height = 22;
    // Only the two offsets change here; the rest of the magazine's record stays as the template
    // wrote it, unlike the parts given a new partInfo.
    m.info.custom_offset_x = 150;
    m.info.custom_offset_y = 300;

    g.accessory.info = partInfo("アクセサリ", "accessory", -20, -80, true);

    // The carrier's port emits with the muzzle; the cases leave small.
    Effects& e = g.effects;
    // A step may hold a particle type and no emitter, so the emitter is tested before its name is
    // read.
    auto extra2 = std::find_if(e.steps.begin(), e.steps.end(), [](const EffectStep& s) {
        return s.emitter && s.emitter->name == "FireMuzzleExtra2";
    });
    // Inserting can invalidate iterators, so the result is taken back; it points at the new type.
    // The emitter then goes in right after it, giving the order FireMuzzleExtra2, type, emitter,
    // with the type ahead of the emitter that refers to it.
    extra2 = e.steps.insert(extra2 + 1,
                            {ParticleTypeDef{"Fireport", "PropertiesFirePort"}, std::nullopt});
    e.steps.insert(extra2 + 1,
                   {std::nullopt, EmitterDef{"FirePort", 0, 0, 0, "Fireport", 10, 0, 0, 0.5, {}}});
    // Must match the emitter's name, "FirePort", and not the particle type's, "Fireport"; they
    // differ in one capital.
    e.muzzleEmitters.push_back("FirePort");
    g.cartridges.caseStartScale = 0.5;
    g.cartridges.caseEndScale = 0.4;

    f.receiverlower = {-176, -65, std::nullopt};
    f.receiverupper = {-193, -97, std::nullopt};
    f.upperRails = {"top,-230,225,-47"};
    f.siderail = {-280, -60, std::nullopt};
    f.mounter = {-200, -184, std::nullopt};
    // Each joint gives its place, its pivot as a fraction of the image, and its angles. The grip,
    // for example, turns from 0 to 107 with a step of 5.
    f.grip = {{-85, -39, std::nullopt}, {0.045, 0.036}, angles(0, 107, 5)};
    f.gripMarker = {-68, -42};
    // Start and end are equal, so the guard has no turn of its own; the swing to -95 belongs to
    // `guardSub`.
    f.guard = {{}, {0.929, 0.434}, angles(0, 0)};
    f.guardSub = {{-102, -53, std::nullopt}, {0.333, 0.109}, angles(0, -95)};
    f.foregrip = {{-347, -42, std::nullopt}, {0.186, 0.131}, angles(0, -72, 4)};
    f.foreBase = {{23, 5, std::nullopt}, {0.333, 0.074}, angles(0, -90)};
    f.hinge = {{48, -45, std::nullopt}, {0.259, 0.464}, angles(0, 90, 2)};
    f.hingeMarker = {14, -2};
    f.stock = {{}, {0.027, 0.412}, angles(0, 180)};
    // The explicit 0 repeats the default step just to reach the fourth argument, the ready angle
    // of -3.
    f.cheek = {{61, -128, std::nullopt}, {0.037, 0.714}, angles(0, 90, 0, -3)};
    // Keys are part names as spelled in `createPartsList`. The parts `grip_sub` and `hinge` get no
    // record here.
    f.info = {
        {"receiverlower", partInfo("ロワーレシーバー", "Lower receiver", 120, 30, true)},
        {"receiverupper", partInfo("アッパーレシーバー", "Upper receiver", 100, -30, true)},
        {"siderail", partInfo("サイドレイル", "Side rail", 30, 1, true)},
        {"mounter", partInfo("キャリングハンドル", "Carrying handle", 60, -30, true)},
        {"grip", partInfo("グリップ", "Grip", -5, 80, true)},
        {"triggerguard", partInfo("トリガーガード", "Trigger guard", -110, 20, true)},
        {"foregrip", partInfo("フォアグリップ", "Fore grip", 0, 60, true)},
        {"tstock", partInfo("フォールディングストック", "Folding stock", 180, -40, true)},
        {"cheekpad", partInfo("チークパッド", "cheekpad", -170, -50, true)},
    };
    return f;
}

}  // namespace

// The lambda captures nothing and rebuilds the description on each call, so no state carries over
// between layouts.
GUNSIM_REGISTER_GUN("fmg9", "folding_carrier", [] { return foldingCarrierLayout(fmg9()); });

}  // namespace layouts
