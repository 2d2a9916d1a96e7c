// The template's lockwork and controls: the exposed hammer, the double-action trigger turning in
// its group about its marker, the frame lever that makes safe, decocks and springs back to fire,
// the catch that turns down to let the magazine go, and the slide stop.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

void hk45HammerAndTrigger(DoubleActionPistol& g) {
    g.hammer.at = {287, -174, std::nullopt};
    g.hammer.anchor = engine::Point{0.35, 0.77};
    g.hammer.mech = host::Hammer{0, 10, 62, 65, 33, false};
    g.hammer.info = partInfo("ハンマー", "Hammer", 80, -80, true, 60, -80);

    // Double action: a full pull cocks and drops a lowered hammer, a cocked one falls at the
    // same break; on safe and with the slide held open the trigger lets go of the hammer.
    TriggerSpec& t = g.trigger;
    t.at = {-31, -103, std::nullopt};
    t.marker = {-31 + 51, -103 - 37};
    t.markerColor = {0, 1, 0, 0.01f};
    t.info = partInfo("トリガー", "Trigger", -20, 60, true, 50, 30);
    host::TriggerGroup& tg = t.group;
    tg.action = "double";
    tg.is_action_only = false;
    tg.fire_step = false;
    tg.hammer_unlink_is_safety = true;
    tg.hammer_unlink_is_holdopen = true;
    tg.hammer_unlink_is_cockoff = false;
    tg.hammer_unlink_is_safety_unable = true;
    tg.is_need_magazine = false;
    tg.start_degree = 0;
    tg.ready_degree = -15;
    tg.lock_degree = -1;
    tg.fire_degree = -31;
    tg.end_degree = -37;
}

void hk45Controls(DoubleActionPistol& g) {
    // Up is safe, level is fire; pressed down the lever lowers the hammer to half cock and
    // springs back to fire.
    g.selector.anchor = {0.78, 0.47};
    g.selector.at = {292, -161, std::nullopt};
    g.selector.startNo = 2;
    g.selector.isBody = false;
    host::Selector& sel = g.selector.selector;
    sel.lock_degree = 1;
    sel.move_speed = 1;
    sel.is_burst_continue = false;
    sel.denyCockedFull = false;
    sel.denyCockedHalf = false;
    sel.denyBoltReady = true;
    host::SelectorPosition fire = frameLeverPosition(0, false, 1, "single", true);
    fire.is_over_rotate_return = true;
    sel.positions = {frameLeverPosition(15, true, 0, std::nullopt, true), fire,
                     decockPosition(-35, 2)};
    g.selector.info = partInfo("セイフティ", "Safety lever", 0, 0, true, -50, -10);

    g.magazinecatch.at = {84, -50, std::nullopt};
    g.magazinecatch.anchor = engine::Point{0.83, 0.33};
    g.magazinecatch.type = "rotatedown";
    g.magazinecatch.mech = host::MagazineCatch{0, -5, -12};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, true, -23, 20);

    g.boltstop.at = {-22, -157, std::nullopt};
    g.boltstop.anchor = engine::Point{0.13, 0.45};
    g.boltstop.mech = host::BoltStop{false, 0, -3, false};
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 30, 0, true, 120, 0);
}

}  // namespace layouts
