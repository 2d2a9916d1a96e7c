// The template's lockwork and controls over the frame-lever hammer pistols' ones: the exposed
// hammer, the single-action trigger turning in its group about a high marker, the safety lever
// on the frame that also holds the slide back, the push catch and the slide stop.
#include "layouts/families/single_action_pistol/single_action_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

void browninghpHammerAndTrigger(SingleActionPistol& g) {
    g.hammer.at = {310, -136, std::nullopt};
    g.hammer.anchor = engine::Point{0.3, 0.79};
    g.hammer.mech = host::Hammer{0, 10, 62, 67, 33, false};
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, true, 50, -80);

    // Single action: the trigger only lets a cocked hammer fall, and not without a magazine.
    // On safe the lever holds the hammer, not the trigger.
    TriggerSpec& t = g.trigger;
    t.at = {5, -22, std::nullopt};
    t.marker = {5 + 38, -22 - 96};
    t.markerAlpha.reset();  // the marker keeps the image-less part's own faint colour
    t.info = partInfo("トリガー", "Trigger", -40, 0, true, -60, -20);
    host::TriggerGroup& tg = t.group;
    tg.action = "single";
    tg.hammer_unlink_is_safety = false;
    tg.hammer_unlink_is_safety_unable.reset();
    tg.is_need_magazine = true;
    tg.ready_degree = 0;
    tg.lock_degree = -6;
    tg.fire_degree = -10;
    tg.end_degree = -13;
}

void browninghpControls(SingleActionPistol& g) {
    // The lever goes on safe only over a cocked hammer and with the slide home, or with the
    // slide drawn back, where it holds the slide open.
    g.selector.anchor = {0.83, 0.38};
    g.selector.at = {323, -145, std::nullopt};
    g.selector.isBody = true;
    g.selector.selector.isSafetyHoldOpen = true;
    g.selector.selector.positions.at(1).degree = 8;
    g.selector.info = partInfo("セイフティ", "Safety lever", -50, 0, true, -50, 0);

    g.magazinecatch.at = {135, -22, std::nullopt};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, true);

    g.boltstop.at = {-15, -150, std::nullopt};
    g.boltstop.anchor = engine::Point{0.33, 0.67};
    g.boltstop.mech = host::BoltStop{false, 0, -3, false};
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 50, 0, true, 90, 0);
}

void slideStraightBack(TriggerSpec& t, double dx, double dy, host::PartInfo info) {
    t.at = {dx, dy, std::nullopt};
    t.marker = {dx, dy};
    t.type = "slide";
    t.info = std::move(info);
    host::TriggerGroup& tg = t.group;
    tg.is_need_magazine = false;
    tg.start_degree = tg.ready_degree = tg.lock_degree = tg.fire_degree = tg.end_degree = 0;
    tg.lock_x = 1;
    tg.ready_x = 2;
    tg.fire_x = 5;
    tg.end_x = 15;
}

}  // namespace layouts
