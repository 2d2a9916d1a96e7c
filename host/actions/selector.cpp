#include <cmath>

#include "host/actions/actions.hpp"
#include "host/host.hpp"

namespace host {

void SelectorAction::set_status() {
    auto* lever = host_.parts.get("selector");
    const PartRecord* rec = findRecord(lever);
    const Selector* sel = rec ? rec->as<Selector>() : nullptr;
    if (!sel || sel->positions.empty()) return;
    // The status follows the lever as drawn: a lever turned to another position's angle (a
    // rebuild given a rotation) or slid to its x is in that position.
    int current = host_.gunStatus.get("selectedNo").integer(1);
    bool sliding = rec->type == std::optional<std::string>("slide");
    int best = current;
    double bestGap = 1e9;
    for (size_t i = 0; i < sel->positions.size(); ++i) {
        // A sliding safety is where its x is; a lever where its angle is.
        const auto& at = sel->positions[i].x;
        double gap = sliding && at ? std::abs(*at - lever->x)
                                   : std::abs(sel->positions[i].degree - lever->rotation);
        if (gap < bestGap - 1e-9 || (std::abs(gap - bestGap) < 1e-9 && int(i + 1) == current)) {
            bestGap = gap;
            best = int(i + 1);
        }
    }
    if (best != current) host_.setGunStatus("selectedNo", best);
    const SelectorPosition& pos = sel->positions[size_t(best - 1)];
    host_.setGunStatus("selectedFireNum", pos.fire_num);
    host_.setGunStatus("isSafety", pos.is_safety);
}

}  // namespace host
