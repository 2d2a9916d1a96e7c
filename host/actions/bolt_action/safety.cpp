// The bolt actions' safety that stays put while the bolt is open (the grip safety is the shared
// mechanism's, host/actions/grip_safety.cpp).
#include "host/actions/bolt_action/family.hpp"
#include "host/host.hpp"

namespace host {

std::optional<bool> BoltActionMechanism::touchSelector(const engine::TouchEvent& e) {
    const Selector* sel = recordOf<Selector>(host_.parts.get("selector"));
    // denyBoltReady: the safety does not move while the bolt is open.
    if (sel && sel->denyBoltReady && !boltClosed()) {
        if (e.phase == engine::TouchPhase::Began) host_.notice(Notice::SafetyBoltOpen);
        return true;
    }
    return std::nullopt;
}

}  // namespace host
