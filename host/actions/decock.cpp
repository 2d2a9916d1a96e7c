// The lever's decocking position: turned there, the lever trips the sear while its block stands
// between hammer and pin, so a cocked hammer comes down and nothing fires.
#include "host/actions/gun_mechanism.hpp"
#include "host/host.hpp"

namespace host {

bool GunMechanism::actionOnly() const {
    const TriggerGroup* t = recordOf<TriggerGroup>(host_.triggerGroup.get());
    return t && t->is_action_only;
}

bool GunMechanism::decockLowers(const SelectorPosition& to) const {
    if (!to.is_decock) return false;
    const std::string state = host_.gunStatus.get("hammer").text();
    const bool toHalf = to.decock_mode == std::optional<std::string>("half");
    // A hammer already down (or at half cock, for a lever that lowers only to there) stays.
    return state == "cocked" || (state == "half" && !toHalf);
}

void GunMechanism::decockHammer(const SelectorPosition& to) {
    if (!decockLowers(to)) return;
    const bool toHalf = to.decock_mode == std::optional<std::string>("half");
    engine::DisplayObject* hammer = host_.parts.get("hammer");
    const Hammer* rec = recordOf<Hammer>(hammer);
    if (toHalf) {
        host_.setGunStatus("hammer", "half");
        if (rec) {
            hammerTarget_ = rec->half_degree;
            hammer->rotation = rec->half_degree;
        }
    } else {
        // It falls the rest of the way as a struck hammer does, onto the blocked pin.
        host_.setGunStatus("hammer", "down");
        if (rec) hammerTarget_ = rec->start_degree;
    }
    play("hammer_attack");
}

}  // namespace host
