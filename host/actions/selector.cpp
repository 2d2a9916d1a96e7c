#include <algorithm>
#include <cmath>

#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"

namespace host {

namespace {

const Selector* selectorOf(const engine::DisplayObject* lever) {
    const PartRecord* rec = findRecord(lever);
    const Selector* sel = rec ? rec->as<Selector>() : nullptr;
    return sel && !sel->positions.empty() ? sel : nullptr;
}

}  // namespace

void SelectorAction::set_status() {
    auto* lever = host_.parts.get("selector");
    const Selector* sel = selectorOf(lever);
    if (!sel) return;
    const PartRecord* rec = findRecord(lever);
    // The status follows the lever as drawn: a lever turned to another position's angle (a
    // rebuild given a rotation), slid to its x or showing its frame is in that position.
    int current = host_.gunStatus.get("selectedNo").integer(1);
    bool sliding = rec->type == std::optional<std::string>("slide");
    const auto* sprite = sel->is_sprite ? dynamic_cast<const engine::Sprite*>(lever) : nullptr;
    int best = current;
    double bestGap = 1e9;
    for (size_t i = 0; i < sel->positions.size(); ++i) {
        const SelectorPosition& p = sel->positions[i];
        double gap;
        if (sel->is_sprite)
            gap = sprite && p.sprite_no == sprite->frame() ? 0 : 1;
        else if (sliding && p.x)
            gap = std::abs(*p.x - lever->x);
        else
            gap = std::abs(p.degree - lever->rotation);
        if (gap < bestGap - 1e-9 || (std::abs(gap - bestGap) < 1e-9 && int(i + 1) == current)) {
            bestGap = gap;
            best = int(i + 1);
        }
    }
    if (best != current) host_.setGunStatus("selectedNo", best);
    const SelectorPosition& pos = sel->positions[size_t(best - 1)];
    host_.setGunStatus("selectedFireNum", pos.fire_num);
    // Safe while either the selector or a separate safety says so.
    host_.setGunStatus("isSafety", pos.is_safety || host_.actions.safety.engaged());
}

bool SelectorAction::onSafe() const {
    const Selector* sel = selectorOf(host_.parts.get("selector"));
    if (!sel) return false;
    int no = host_.gunStatus.get("selectedNo").integer(1);
    return no >= 1 && no <= int(sel->positions.size()) && sel->positions[size_t(no - 1)].is_safety;
}

std::optional<bool> SelectorAction::press(const engine::TouchEvent& e) {
    auto* lever = host_.parts.get("selector");
    const Selector* sel = selectorOf(lever);
    if (!sel || !sel->is_sprite) return std::nullopt;
    // A button: wherever the finger goes, each press that ends steps to the next position,
    // round from the last to the first, and shows that position's frame.
    if (e.phase != engine::TouchPhase::Ended) return true;
    int n = int(sel->positions.size());
    int now = std::clamp(host_.gunStatus.get("selectedNo").integer(1), 1, n);
    int next = now % n + 1;
    if (next == now) return true;
    const SelectorPosition& to = sel->positions[size_t(next - 1)];
    if (auto* sprite = dynamic_cast<engine::Sprite*>(lever); sprite && to.sprite_no)
        sprite->setFrame(*to.sprite_no);
    host_.setGunStatus("selectedNo", next);
    set_status();
    host_.actions.mechanism.play("gun_click2");
    return true;
}

}  // namespace host
