// The template's fire control: the image-less hammer, the two-stage trigger turning about its
// marker above and ahead of it, the push safety, the selector sliding through safe, single and
// full, the grip safety, the image-less push catch and the bolt stop that never holds.
#include "layouts/families/cbjms/cbjms.hpp"
#include "layouts/runtime/push_controls.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

void cbjmsFireControl(GripSafetySmg& g) {
    // No hammer is drawn: a red unit square stands for it, hung by its foot.
    PartSpec& h = g.hammer = partAt("hammer", 160, -70);
    h.id = "hammer";
    h.noImage = true;
    h.noImageWidth = h.noImageHeight = 1;
    h.noImageColor = {1, 0, 0, 0.01f};
    h.anchor = engine::Point{0.5, 1};
    h.mech = host::Hammer{0, 10, 55, 57, 38, false};
    h.takesRotation = true;
    h.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    // Reset at -2, one round at -6, the selector's count past -15, stopped at -20; it works with
    // no magazine in. It turns about a marker 10 ahead of and 55 above it.
    TriggerSpec& t = g.trigger;
    t.at = {-30, -41, std::nullopt};
    t.marker = {-40, -96};
    t.markerColor = {0, 1, 0, 0.01f};
    host::TriggerGroup& tg = t.group;
    tg.action = "single";
    tg.fire_step = true;
    tg.start_degree = 0;
    tg.ready_degree = -2;
    tg.lock_degree = -1;
    tg.fire_degree = -6;
    tg.fire2_degree = -15;
    tg.end_degree = -20;
    t.info = partInfo("トリガー", "Trigger", 0, 0, false, 10, 20);

    // The push safety shows its second frame on safe; it stands where the selector's safe stop
    // does, so the two never look alike on safe.
    PartSpec& s = g.safety = partAt("safety", 43, -86);
    s.id = "safety";
    s.type = "pushsprite";
    s.sprite = frameStrip(44, 44, 1, 2, "safety", 100);
    s.mech = host::PushSafety{{{false, 2}, {true, 1}}};
    s.touch = "safety";
    s.info = partInfo("セイフティ", "Safety", 0, 0, false);

    // Safe, single 12 behind it and full 24 behind it; the gun starts on full.
    SelectorSpec& sel = g.selector;
    sel.anchor = {0.5, 0.5};
    sel.at = {43, -86, std::nullopt};
    sel.type = "slide";
    sel.selector.positions = {slideStop(0, true, 0, std::nullopt, false),
                              slideStop(12, false, 1, "single", true),
                              slideStop(24, false, 999, "full", false)};
    sel.startNo = 3;
    sel.info = partInfo("セレクター", "Selector", 0, 0, false, -25, 0);
    // On safe the lever lies under the safety button, which stands at its safe stop; a
    // fingertip's area over the rear end of its track, clear of the button, takes the finger
    // for it wherever it stands.
    TouchAreaSpec area;
    area.name = "selector_touch";
    area.action = "selector";
    area.width = 40;
    area.height = 28;
    area.at = {43 + 24, -86, std::nullopt};
    g.selectorTouch = area;

    // Pressed in by 2 degrees about its lower end; past 0.1 the trigger is free. A tap latches
    // it in, since the pointer that pulls cannot also hold it.
    PartSpec& grip = g.gripsafety =
        framePart("gripsafety", 43, 153, Finish::ShadowOnly,
                  partInfo("グリップセイフティ", "Grip safety", -20, -100, true), true);
    grip.id = "gripsafety";
    grip.anchor = engine::Point{0.32, 0.94};
    grip.mech = host::GripSafety{"rotation", 0, 0.1, 2, "latch"};
    grip.touch = "gripsafety";
    grip.anchorUpdate = true;

    PartSpec& c = g.magazinecatch = partAt("magazinecatch", 80, 1);
    c.id = "magazinecatch";
    c.noImage = true;
    c.noImageWidth = 40;
    c.noImageHeight = 80;
    c.type = "push";
    c.touch = "magazinecatch";
    c.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false);

    // A visible lever that turns under the finger to 11 and springs back, holding nothing open.
    g.boltstop = turningStop(1, -49, 11, true);
    g.boltstop.anchor = engine::Point{0.74, 0.63};
    g.boltstop.info = partInfo("ボルトストップ", "Boltstop", -10, 0, false);
}

}  // namespace layouts
