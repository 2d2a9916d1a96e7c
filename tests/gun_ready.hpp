// A gun in hand made ready to fire from a press, whatever its kind, without working it by hand
// first: for the tests of what a press on the trigger (or on what pulls it) does.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "engine/touch_event.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"
#include "host/records.hpp"

namespace gun_test {

// A grip safety held in by a latch (the grip-safety submachine guns') tapped in, as the user
// does before a pull: a bare pull moves nothing. Other guns are left as they are.
inline void latchGripSafety(host::Host& h) {
    const auto* grip = host::recordOf<host::GripSafety>(h.parts.get("gripsafety"));
    if (!grip || grip->hold != std::optional<std::string>("latch")) return;
    engine::TouchEvent e;
    e.id = 90;
    h.actions.gripSafety.squeeze(e);
    e.phase = engine::TouchPhase::Ended;
    h.actions.gripSafety.squeeze(e);
}

// Sets the lever `part` where its first position off safe that `fits` has it, as a rebuild
// turned to it does, and settles the status on it; false when it has no such position.
template <class Fits>
bool setLever(host::Host& h, const char* part, host::SelectorAction& action, Fits fits) {
    auto* lever = h.parts.get(part);
    const auto* sel = host::recordOf<host::Selector>(lever);
    if (!sel) return false;
    for (const auto& pos : sel->positions) {
        if (pos.is_safety || !fits(pos)) continue;
        lever->rotation = pos.degree;
        if (pos.x) lever->x = *pos.x;
        // A lever drawn by frames shows the position's frame instead.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(lever); sprite && pos.sprite_no)
            sprite->setFrame(*pos.sprite_no);
        action.set_status();
        return true;
    }
    return false;
}

// The bursts the gun's selector offers, by their count: its own positions firing more than one
// round a pull and fewer than full's, and those of a burst selector beside it.
inline std::vector<int> burstCounts(host::Host& h) {
    std::vector<int> out;
    for (const char* part : {"selector", "burstselector"})
        if (const auto* sel = host::recordOf<host::Selector>(h.parts.get(part)))
            for (const auto& pos : sel->positions)
                if (!pos.is_safety && pos.fire_num > 1 && pos.fire_num < 999 &&
                    std::find(out.begin(), out.end(), pos.fire_num) == out.end())
                    out.push_back(pos.fire_num);
    return out;
}

// Live rounds in every chamber of a revolver's cylinder; otherwise a round chambered behind a
// cocked hammer, and the selector set to a position off safe that fires `fireNum` rounds a pull
// (full: 999; a burst selector's count with the selector on full), a latched grip safety tapped
// in. False when the gun has no such position. The mechanism takes it up on the next frames.
inline bool readyToFire(host::Host& h, int fireNum) {
    if (!h.cylinderStatus.empty()) {
        for (auto& chamber : h.cylinderStatus) chamber.ammo_status = host::ChamberRecord::Loaded;
        return fireNum == 1;
    }
    auto selected = [&] {
        return !h.gunStatus.get("isSafety").isTrue() &&
               h.gunStatus.get("selectedFireNum").integer(1) == fireNum;
    };
    auto fires = [fireNum](const host::SelectorPosition& pos) { return pos.fire_num == fireNum; };
    if (!selected() && !setLever(h, "selector", h.actions.selector, fires))
        if (setLever(h, "burstselector", h.actions.burstselector, fires))
            setLever(h, "selector", h.actions.selector, [](const host::SelectorPosition& pos) {
                return pos.mode == std::optional<std::string>("full");
            });
    if (!selected()) return false;
    latchGripSafety(h);
    h.setGunStatus("chamber", "round");
    h.setGunStatus("hammer", "cocked");
    return true;
}

}  // namespace gun_test
