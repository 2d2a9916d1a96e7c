// A gun in hand made ready to fire from a press, whatever its kind, without working it by hand
// first: for the tests of what a press on the trigger (or on what pulls it) does.
#pragma once

#include <optional>
#include <string>

#include "engine/sprite.hpp"
#include "engine/touch_event.hpp"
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

// Live rounds in every chamber of a revolver's cylinder; otherwise a round chambered behind a
// cocked hammer, and the selector set to a position off safe that fires `fireNum` rounds a pull
// (full: 999), a latched grip safety tapped in. False when the gun has no such position. The
// mechanism takes it up on the next frames.
inline bool readyToFire(host::Host& h, int fireNum) {
    if (!h.cylinderStatus.empty()) {
        for (auto& chamber : h.cylinderStatus) chamber.ammo_status = host::ChamberRecord::Loaded;
        return fireNum == 1;
    }
    auto selected = [&] {
        return !h.gunStatus.get("isSafety").isTrue() &&
               h.gunStatus.get("selectedFireNum").integer(1) == fireNum;
    };
    auto* lever = h.parts.get("selector");
    if (const auto* sel = host::recordOf<host::Selector>(lever); sel && !selected()) {
        // The lever set where the position has it, as a rebuild turned to it does.
        for (const auto& pos : sel->positions) {
            if (pos.is_safety || pos.fire_num != fireNum) continue;
            lever->rotation = pos.degree;
            if (pos.x) lever->x = *pos.x;
            // A lever drawn by frames shows the position's frame instead.
            if (auto* sprite = dynamic_cast<engine::Sprite*>(lever); sprite && pos.sprite_no)
                sprite->setFrame(*pos.sprite_no);
            h.actions.selector.set_status();
            break;
        }
    }
    if (!selected()) return false;
    latchGripSafety(h);
    h.setGunStatus("chamber", "round");
    h.setGunStatus("hammer", "cocked");
    return true;
}

}  // namespace gun_test
