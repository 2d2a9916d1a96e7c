// The manual bolt: the bolt and handle sprites turn with the travel over the turning stretch,
// the safety locks a closed bolt, and the cocking indicator shows the striker.
#include <algorithm>
#include <cmath>

#include "engine/sprite.hpp"
#include "host/actions/bolt_action/family.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// Shows the frame of the forward turn for a share of it (0 handle down, 1 lifted).
void showTurn(engine::Sprite& s, double turned) {
    if (s.sequence() != "rotate") s.setSequence("rotate");
    s.setFrame(1 + int(std::lround(turned * double(std::max(0, s.length() - 1)))));
}

}  // namespace

bool BoltActionMechanism::boltClosed() const {
    return host_.gunStatus.get("bolt").text() == "closed";
}

bool BoltActionMechanism::boltLockedBySafety() const {
    const Selector* sel = recordOf<Selector>(host_.parts.get("selector"));
    if (!sel || !sel->isSafetyLockBolt.value_or(false) ||
        !host_.gunStatus.get("isSafety").isTrue() || !boltClosed())
        return false;
    // A safe position of a three-position lever may leave the bolt free to be worked.
    const int no = host_.gunStatus.get("selectedNo").integer(0);
    if (no >= 1 && no <= int(sel->positions.size()) &&
        sel->positions[size_t(no - 1)].is_force_unlockbolt.value_or(false))
        return false;
    return true;
}

bool BoltActionMechanism::handOnBolt(const engine::TouchEvent& e,
                                     std::initializer_list<const char*> others) const {
    if (nearestUnder(host_.parts, {e.x, e.y}, {"cocker"}).empty()) return false;
    for (const char* other : others)
        if (nearestUnder(host_.parts, {e.x, e.y}, {"cocker", other}) == other) return false;
    return true;
}

void BoltActionMechanism::followBolt(double travel) {
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    if (!t) return;
    double from = t->rotate_start_x.value_or(t->start_x) - t->start_x;
    double to = t->rotate_end_x.value_or(t->start_x) - t->start_x;
    double turned = to > from ? std::clamp((travel - from) / (to - from), 0.0, 1.0)
                              : (travel > from ? 1.0 : 0.0);
    for (const char* name : {"bolt", "cockhandle"})
        if (auto* s = dynamic_cast<engine::Sprite*>(host_.parts.get(name))) showTurn(*s, turned);
    if (auto* handle = recordOf<BoltHandle>(host_.parts.get("cockhandle")))
        if (auto* s = dynamic_cast<engine::Sprite*>(host_.parts.get("cockhandle")))
            handle->sprite_no = s->frame();
    std::string state = turned >= 1 ? "up" : turned <= 0 && travel <= 0 ? "down" : "turning";
    if (state == handleState_) return;
    // The first call only settles the state; later ones are the hand's work.
    if (!handleState_.empty()) {
        if (state == "up") mech().play("handle_up");
        if (state == "down") mech().play("handle_down");
    }
    handleState_ = state;
    host_.setGunStatus("boltHandle", state);
}

std::optional<bool> BoltActionMechanism::touchBolt(const engine::TouchEvent& e) {
    // On safe the handle cannot be lifted: the touch is taken and nothing moves.
    if (e.phase == engine::TouchPhase::Began && boltLockedBySafety()) {
        mech().play("gun_click2");
        host_.notice(Notice::SafetyBlocksBolt);
        return true;
    }
    if (boltLockedBySafety()) return true;
    return std::nullopt;
}

void BoltActionMechanism::showStriker() {
    auto* indicator = host_.parts.get("indicator");
    const CockingIndicator* ci = recordOf<CockingIndicator>(indicator);
    auto* striker = host_.parts.get("hammer");
    const Hammer* h = recordOf<Hammer>(striker);
    if (!ci || !h || ci->mode != "hammer") return;
    double span = h->full_degree - h->start_degree;
    double k = span != 0 ? std::clamp((striker->rotation - h->start_degree) / span, 0.0, 1.0) : 0;
    indicator->x = ci->start_x + (ci->end_x - ci->start_x) * k;
}

}  // namespace host
