// The family's frame over the hk417 line's template, and its module data.
#include "layouts/families/second_tuning/second_tuning.hpp"

#include <utility>

#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

namespace {

// Every stop is a distance behind the closed bolt: it cocks the hammer over its first 70,
// throws the case at 92, feeds at 94 and is held open at 98 of its 99; it closes at 66 and its
// cocking effect settles at -1.5. The barrel is not coupled to it.
void secondTuningBolt(SecondTuningRifle& g) {
    host::BoltTravel t = selfLoadingRifleBolt();
    t.cock_end_x = 70;
    t.sound_x = 90;
    t.stop_x = 98;
    t.extract_x = 92;
    t.insert_x = 94;
    t.end_x = 99;
    t.close_speed = 66;
    t.is_cocking_ready_degree = -1.5;
    t.physics_force_x = -140;
    t.physics_force_y = -100;
    g.bolt.mech = t;
}

// The hammer on its pivot behind the magazine; the trigger group turning about a marker fixed
// from the screen centre; the lever through safe (-90), single (0) and full (90), starting on
// full, about the anchor its image comes with.
void secondTuningLockwork(SecondTuningRifle& g) {
    g.hammer = lowerReceiverHammer();
    g.trigger.group = shortPullTriggerGroup();
    g.trigger.markerColor = {0, 1, 0, 0.01f};

    SelectorSpec& s = g.selector;
    s.anchor = {0.5, 0.5};
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.5;
    host::SelectorPosition safe = s.selector.positions.front();
    s.selector.positions = safeSingleFullSplitMiddle(-90, 0, 90);
    s.selector.positions.front() = safe;
    s.startNo = 3;
    s.info = partInfo("セレクター", "Selector", 25, 20, false);
}

// The column is staggered from 2.6 and bends at two rounds, each bend also stepping 0.6 lower;
// the top round waits 2 ahead of round 1 and 11 above it, tilted 4; a magazine being changed
// tilts back and rises.
void secondTuningMagazine(SecondTuningRifle& g) {
    MagazineSpec& m = g.magazine;
    host::MagazineColumn& c = m.column;
    m.readyDx = -2;
    m.readyDy = -11;
    c.ammo_ready_degree = 4;
    c.step_x = 0;
    c.step_degree = 0;
    c.step_double_per = 2.6;
    c.add_y1 = c.add_y2 = 0.6;
    c.change_start_degree = 1;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 0, 180, true);
}

}  // namespace

SecondTuningRifle secondTuningFrame() {
    SecondTuningRifle g;
    static_cast<G28Rifle&>(g) = g28();
    secondTuningBolt(g);
    secondTuningLockwork(g);
    secondTuningMagazine(g);
    // The barrel takes the fitted barrel's options again.
    g.barrel.optionUpdate = true;
    g.barrel.points.firepoint_trim_suppress_y = 0;
    g.muzzle.info = partInfo("マズル", "Muzzle", 0, 0, true);
    g.cartridges.caseDensity = 13;
    // A round loaded into the double-column magazine comes down the middle of the screen from 65
    // above it, 38 above it halfway; it is 20 high, and the column staggers by 1.2.
    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = l.end_insert_x = 0;
    l.start_insert_y = -65;
    l.medium_insert_y = -38;
    l.ammo_height = 20;
    l.step_x = 0;
    l.step_double_per = 1.2;
    // Every template lists its own body and order.
    g.body.clear();
    g.restackTail.clear();
    g.offsetRules.clear();
    g.placementRules.clear();
    return g;
}

void slotShadowsAndRounds(RestackOrder& o) {
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
}

void slotsAndTouchAreas(RestackOrder& o, RestackEntry firstSlotPass) {
    o.push_back(std::move(firstSlotPass));
    o.push_back(frontSlots());
    raiseAll(o,
             {"cockhandle", "stock_touch", "stock_butt_touch", "stock_cheek_touch", "firepoint"});
    o.push_back(slotLights());
}

RestackEntry launcherSlotUnderHandguard() {
    return slotUnder("accessory73", {withLayers("handguard")});
}

GunLayout secondTuningLayout(const SecondTuningRifle& g) {
    GunLayout l = g28Layout(g);
    l.family = "second_tuning";
    return l;
}

}  // namespace layouts
