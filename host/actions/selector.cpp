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

bool isSpriteType(const engine::DisplayObject* lever) {
    const PartRecord* rec = findRecord(lever);
    return rec && rec->type == std::optional<std::string>("sprite");
}

// The position `key` names on the lever, 1 to its count; none for a lever it does not fit.
std::optional<int> statusPosition(const Host& host, const Selector& sel, const char* key) {
    int no = host.gunStatus.get(key).integer(0);
    if (no < 1 || no > int(sel.positions.size())) return std::nullopt;
    return no;
}

}  // namespace

std::optional<int> SelectorAction::positionAtFrame(int frame) const {
    const Selector* sel = selectorOf(host_.parts.get(part_));
    if (!sel) return std::nullopt;
    std::optional<int> best;
    int bestGap = 0;
    for (size_t i = 0; i < sel->positions.size(); ++i) {
        const SelectorPosition& p = sel->positions[i];
        if (!p.sprite_no) continue;
        int gap = std::abs(frame - *p.sprite_no);
        if (gap > std::max(0, p.sprite_margin.value_or(0))) continue;
        if (!best || gap < bestGap) {
            best = int(i + 1);
            bestGap = gap;
        }
    }
    return best;
}

int SelectorAction::drawnPosition() const {
    auto* lever = host_.parts.get(part_);
    const Selector* sel = selectorOf(lever);
    int current = host_.gunStatus.get(statusKey_).integer(1);
    if (!sel) return current;
    // The status follows the lever as drawn: a lever turned to another position's angle (a
    // rebuild given a rotation), slid to its x or showing its frame is in that position.
    if (sel->is_sprite) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(lever);
        auto at = sprite ? positionAtFrame(sprite->frame()) : std::nullopt;
        return std::clamp(at.value_or(current), 1, int(sel->positions.size()));
    }
    const PartRecord* rec = findRecord(lever);
    bool sliding = rec->type == std::optional<std::string>("slide");
    int best = current;
    double bestGap = 1e9;
    for (size_t i = 0; i < sel->positions.size(); ++i) {
        const SelectorPosition& p = sel->positions[i];
        double gap =
            sliding && p.x ? std::abs(*p.x - lever->x) : std::abs(p.degree - lever->rotation);
        if (gap < bestGap - 1e-9 || (std::abs(gap - bestGap) < 1e-9 && int(i + 1) == current)) {
            bestGap = gap;
            best = int(i + 1);
        }
    }
    return best;
}

void SelectorAction::showPosition(int no) {
    auto* lever = host_.parts.get(part_);
    const Selector* sel = selectorOf(lever);
    if (!sel || no < 1 || no > int(sel->positions.size())) return;
    const SelectorPosition& to = sel->positions[size_t(no - 1)];
    if (auto* sprite = dynamic_cast<engine::Sprite*>(lever); sprite && to.sprite_no)
        sprite->setFrame(*to.sprite_no);
}

void SelectorAction::set_status() {
    if (part_ != "selector") {
        // A second lever: settled on its frame, it tells the selector how full fires.
        if (!selectorOf(host_.parts.get(part_))) return;
        int best = drawnPosition();
        if (best != host_.gunStatus.get(statusKey_).integer(0))
            host_.setGunStatus(statusKey_, best);
        showPosition(best);
        host_.actions.selector.set_status();
        return;
    }
    auto* lever = host_.parts.get(part_);
    const Selector* sel = selectorOf(lever);
    if (!sel) return;
    int best = drawnPosition();
    if (best != host_.gunStatus.get(statusKey_).integer(0)) host_.setGunStatus(statusKey_, best);
    showPosition(best);
    const SelectorPosition& pos = sel->positions[size_t(best - 1)];
    int fireNum = pos.fire_num;
    // On full, a burst selector beside the lever says how many a pull fires.
    if (pos.mode == std::optional<std::string>("full"))
        if (const Selector* burst = selectorOf(host_.parts.get("burstselector")))
            if (auto no = statusPosition(host_, *burst, "selectedBurstNo"))
                fireNum = burst->positions[size_t(*no - 1)].fire_num;
    host_.setGunStatus("selectedFireNum", fireNum);
    // Safe while either the selector or a separate safety says so.
    host_.setGunStatus("isSafety", pos.is_safety || host_.actions.safety.engaged());
    // A cover that is the lever's arm stands as the lever settled, also after a rebuild that
    // set the lever's position before the lever was there to read.
    host_.actions.dustcover.follow();
}

void SelectorAction::standAt(int no) {
    auto* lever = host_.parts.get(part_);
    const Selector* sel = selectorOf(lever);
    if (!sel || no < 1 || no > int(sel->positions.size())) return;
    const SelectorPosition& at = sel->positions[size_t(no - 1)];
    const PartRecord* rec = findRecord(lever);
    if (!sel->is_sprite && rec->type == std::optional<std::string>("slide") && at.x)
        lever->x = *at.x;
    else if (!sel->is_sprite)
        lever->rotation = at.degree;
    showPosition(no);
    host_.setGunStatus(statusKey_, no);
    set_status();
}

bool SelectorAction::onSafe() const {
    const Selector* sel = selectorOf(host_.parts.get(part_));
    if (!sel) return false;
    auto no = statusPosition(host_, *sel, statusKey_.c_str());
    return no && sel->positions[size_t(*no - 1)].is_safety;
}

bool SelectorAction::locksFiringPinOnly() const {
    const Selector* sel = selectorOf(host_.parts.get(part_));
    return sel && sel->is_lock_firingpin_only.value_or(false) && onSafe() &&
           !host_.actions.safety.engaged();
}

bool SelectorAction::holdsSlideOpen() const {
    const Selector* sel = selectorOf(host_.parts.get(part_));
    return sel && sel->isSafetyHoldOpen.value_or(false);
}

std::optional<bool> SelectorAction::drag(const engine::TouchEvent& e) {
    auto* lever = host_.parts.get(part_);
    const Selector* sel = selectorOf(lever);
    auto* sprite = dynamic_cast<engine::Sprite*>(lever);
    if (!sel || !sprite) return true;
    using P = engine::TouchPhase;
    int n = int(sel->positions.size());
    int now = std::clamp(host_.gunStatus.get(statusKey_).integer(1), 1, n);
    if (e.phase == P::Began) {
        grabX_ = e.x;
        grabY_ = e.y;
        grabFrame_ = sprite->frame();
        return true;
    }
    double dx = e.x - grabX_, dy = e.y - grabY_;
    double along = std::abs(dx) >= std::abs(dy) ? dx : dy;
    if (sel->is_reverse) along = -along;
    if (e.phase == P::Moved) {
        // The disc follows the finger between the first and the last position's frames.
        int lo = sprite->length(), hi = 1;
        for (const auto& p : sel->positions)
            if (p.sprite_no) {
                lo = std::min(lo, *p.sprite_no);
                hi = std::max(hi, *p.sprite_no);
            }
        int frame = grabFrame_ + int(std::trunc(along / kFrameDrag));
        sprite->setFrame(std::clamp(frame, std::min(lo, hi), hi));
        return true;
    }
    if (e.phase != P::Ended) return true;
    int next;
    if (std::abs(dx) < kFrameDrag && std::abs(dy) < kFrameDrag)
        next = now % n + 1;  // a tap steps round the positions
    else
        next = positionAtFrame(sprite->frame()).value_or(now);  // short of a position: back
    showPosition(next);
    if (next != now) {
        host_.setGunStatus(statusKey_, next);
        host_.actions.mechanism.play("gun_click2");
    }
    set_status();
    return true;
}

std::optional<bool> SelectorAction::press(const engine::TouchEvent& e) {
    auto* lever = host_.parts.get(part_);
    const Selector* sel = selectorOf(lever);
    if (!sel || !sel->is_sprite) return std::nullopt;
    if (isSpriteType(lever)) return drag(e);
    // A button: wherever the finger goes, each press that ends steps to the next position,
    // round from the last to the first, and shows that position's frame.
    if (e.phase != engine::TouchPhase::Ended) return true;
    int n = int(sel->positions.size());
    int now = std::clamp(host_.gunStatus.get(statusKey_).integer(1), 1, n);
    int next = now % n + 1;
    if (next == now) return true;
    showPosition(next);
    host_.setGunStatus(statusKey_, next);
    set_status();
    host_.actions.mechanism.play("gun_click2");
    return true;
}

}  // namespace host
