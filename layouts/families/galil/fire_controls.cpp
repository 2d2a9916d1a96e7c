// The template's lockwork: the hammer, the trigger group turning about its marker, the bolt stop
// stand-in (the bolt is never held open), the turning magazine catch and the lever that turns
// from safe through full to single and starts on full.
#include "layouts/families/aug/aug.hpp"
#include "layouts/families/galil/galil.hpp"
#include "layouts/families/rotating_bolt/rotating_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"

namespace layouts {

void galilFireControls(GalilRifle& g) {
    g.hammer = rifleHammer(90, -46);

    TriggerSpec& t = g.trigger;
    t.at = {190, -4, std::nullopt};
    // 15 ahead of the trigger's place and 49 above it.
    t.marker = {175, -53};
    // A shorter pull than the other rotating-bolt rifles'.
    t.group = rifleTriggerGroup();
    t.group.fire_degree = -13;
    t.group.end_degree = -15;
    t.info = partInfo("トリガー", "Trigger", 0, 0, false, -30, -20);

    // No hold-open: an invisible stand-in that still carries the stop's fields.
    g.boltstop = invisibleBoltStop({138, -37, std::nullopt},
                                   partInfo("ボルトストップ", "Boltstop", 0, 0, false));

    SelectorSpec& s = g.selector;
    s.anchor = {0.89, 0.63};
    s.at = {206, -77, std::nullopt};
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.9;
    // Full lies between safe and single.
    s.selector.positions = {leverPosition(0, true, 0, std::nullopt, false),
                            leverPosition(-13.5, false, 999, "full", false),
                            leverPosition(-20, false, 1, "single", true)};
    s.startNo = 2;
    s.info = partInfo("セレクター", "Selector", 0, 0, true, -50, 0);

    g.magazinecatch = turningMagazineCatch(110, -26);
}

}  // namespace layouts
