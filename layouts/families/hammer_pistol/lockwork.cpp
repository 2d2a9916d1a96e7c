// The template's lockwork: the exposed hammer turning about its pivot and the double-action
// trigger turning in its group about its marker.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"

namespace layouts {

void cz75bHammerAndTrigger(HammerPistol& g) {
    // Shadowed after the request's rotation, so a hammer rebuilt laid back casts its shadow so.
    g.hammer = framePart("hammer", 330, -150, Finish::ShadowOnly,
                         partInfo("ハンマー", "Hammer", 80, -80, true, 60, -80));
    g.hammer.anchor = engine::Point{0.35, 0.81};
    g.hammer.id = "hammer";
    g.hammer.mech = host::Hammer{0, 10, 60, 63, 33, false};
    g.hammer.touch = "hammer";
    g.hammer.takesRotation = true;

    TriggerSpec& t = g.trigger;
    t.at = {30, -90, std::nullopt};
    t.marker = {53, -145};
    t.markerColor = {0, 1, 0, 0.01f};
    t.markerAlpha = 0;  // hidden outright once made
    t.info = partInfo("トリガー", "Trigger", -70, 60, true, 0, 30);
    host::TriggerGroup& tg = t.group;
    tg.action = "double";
    tg.hammer_unlink_is_safety = true;
    tg.hammer_unlink_is_safety_unable = true;
    tg.start_degree = 0;
    tg.ready_degree = -15;
    tg.lock_degree = -1;
    tg.fire_degree = -31;
    tg.end_degree = -37;
}

}  // namespace layouts
