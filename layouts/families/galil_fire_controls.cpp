// The template's lockwork: the hammer, the trigger group turning about its marker, the bolt stop
// stand-in (the bolt is never held open), the turning magazine catch and the lever that turns
// from safe through full to single and starts on full.
#include "layouts/families/aug.hpp"
#include "layouts/families/galil.hpp"
#include "layouts/families/rotating_bolt.hpp"

namespace layouts {

void galilFireControls(GalilRifle& g) {
    g.hammer = partAt("hammer", 90, -46);
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.7, 0.86};
    g.hammer.mech = host::Hammer{0, 10, 105, 107, 13, false};
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 0, 0, false);

    TriggerSpec& t = g.trigger;
    t.at = {190, -4, std::nullopt};
    // 15 ahead of the trigger's place and 49 above it.
    t.marker = {175, -53};
    host::TriggerGroup& tg = t.group;
    tg.action = "single";
    tg.hammer_unlink_is_safety = true;
    tg.start_degree = 0;
    tg.ready_degree = -2;
    tg.lock_degree = -1;
    tg.fire_degree = -13;
    tg.end_degree = -15;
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

    g.magazinecatch = partAt("magazinecatch", 110, -26);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "rotate";
    g.magazinecatch.anchor = engine::Point{0.78, 0.23};
    g.magazinecatch.mech = host::MagazineCatch{0, 10, 16};
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 30);
}

}  // namespace layouts
