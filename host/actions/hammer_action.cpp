#include "host/actions/drag_lengths.hpp"
#include "host/actions/hammer.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/host.hpp"

namespace host {

HammerAction::HammerAction(Host& host) : host_(host) {
    LockworkHooks hooks = gunStatusHooks(host);
    hooks.turned = [&host](double angle) {
        if (auto* hammer = host.parts.get("hammer")) hammer->rotation = angle;
    };
    hooks.eased = [&host] {
        if (auto* hammer = host.parts.get("hammer"))
            if (const Hammer* h = recordOf<Hammer>(hammer)) hammer->rotation = h->start_degree;
    };
    lockwork_ = Lockwork(std::move(hooks));
}

std::optional<bool> HammerAction::touch(const engine::TouchEvent& e) {
    engine::DisplayObject* hammer = host_.parts.get("hammer");
    const Hammer* rec = recordOf<Hammer>(hammer);
    const TriggerGroup* t = recordOf<TriggerGroup>(host_.triggerGroup.get());
    if (!rec || (t && t->action == "glock")) return std::nullopt;
    const HammerAngles h = HammerAngles::of(*rec);
    if (e.phase == engine::TouchPhase::Began) {
        lockwork_.settle(h, host_.gunStatus.get("hammer").text(), hammer->rotation);
        // The frame lever on safe holds the hammer as it stands.
        bool held = t && t->hammer_unlink_is_safety_unable.value_or(false) &&
                    host_.actions.mechanism.safeHoldsLockwork();
        if (held) {
            host_.notice(Notice::Safe);
            return true;
        }
        lockwork_.take(h, Lockwork::By::Thumb);
        return true;
    }
    if (!lockwork_.handOn()) return true;
    lockwork_.drag(h, (e.x - e.xStart) * (h.full - h.start) / kCockDrag);
    if (e.phase != engine::TouchPhase::Moved) lockwork_.letGo(h);
    return true;
}

void HammerAction::pull(const TriggerGroup& t, double pull) {
    engine::DisplayObject* hammer = host_.parts.get("hammer");
    const Hammer* rec = recordOf<Hammer>(hammer);
    if (!rec) return;
    const HammerAngles h = HammerAngles::of(*rec);
    lockwork_.settle(h, host_.gunStatus.get("hammer").text(), hammer->rotation);
    if (lockwork_.cocked() || lockwork_.handOn()) return;
    const TriggerTravel travel(t);
    Lockwork::Pull p = travel.stops(t, pull, false, true);
    p.mayDrop = false;  // the shared trigger drops it, and fires
    lockwork_.pull(h, p);
    if (lockwork_.by() == Lockwork::By::Trigger && pull >= p.fireAt - 1e-9) {
        lockwork_.settle(h, "cocked", hammer->rotation);
        host_.setGunStatus("hammer", "cocked");
    }
}

}  // namespace host
