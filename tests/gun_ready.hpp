// A gun in hand made ready to fire from a press, whatever its kind, without working it by hand
// first: for the tests of what a press on the trigger (or on what pulls it) does.
#pragma once

#include "engine/sprite.hpp"
#include "host/host.hpp"
#include "host/records.hpp"

namespace gun_test {

// Live rounds in every chamber of a revolver's cylinder; otherwise a round chambered behind a
// cocked hammer, and the selector set to a position off safe that fires `fireNum` rounds a pull
// (full: 999). False when the gun has no such position. The mechanism takes it up on the next
// frames.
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
    h.setGunStatus("chamber", "round");
    h.setGunStatus("hammer", "cocked");
    return true;
}

}  // namespace gun_test
