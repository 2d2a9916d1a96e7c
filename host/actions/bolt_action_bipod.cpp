// The built-in bipod: a tap on the near upper leg unfolds or folds all four leg sections about
// their common pivot, a tap on the near lower leg slides both feet out or in, and the spring
// follows the legs' turn.
#include <algorithm>

#include "host/actions/bolt_action_family.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// Per frame at 60 frames a second: the legs' share of their whole turn (about 6 degrees on a
// 93-degree turn), and the feet's share of their slide.
constexpr double kLegsStep = 0.065;
constexpr double kFeetStep = 0.12;

double towards(double at, double target, double step) {
    return at < target ? std::min(target, at + step) : std::max(target, at - step);
}

}  // namespace

bool BoltActionMechanism::followBuiltBipod() {
    std::shared_ptr<engine::DisplayObject> foot = host_.parts.ptr("bipod_foot");
    if (!foot || !recordOf<LegFold>(foot.get())) return false;
    if (legs_.lock() != foot) {
        legs_ = foot;
        legsAt_ = legsTarget_ = feetAt_ = feetTarget_ = 0;
        const engine::DisplayObject* far2 = host_.parts.get("bipod_foot_far2");
        farFeetStartX_ = far2 ? far2->anchorX : 0;
    }
    return true;
}

std::optional<bool> BoltActionMechanism::touchBipodLegs(const engine::TouchEvent& e) {
    if (!followBuiltBipod()) return std::nullopt;
    if (e.phase != engine::TouchPhase::Ended) return true;
    // The upper section is drawn over the lower one: a tap on the lower one's own part is
    // for the feet.
    if (nearestUnder(host_.parts, {e.x, e.y}, {"bipod_foot", "bipod_foot2"}) == "bipod_foot2")
        return touchBipodFeet(e);
    bool open = legsTarget_ < 1;
    legsTarget_ = open ? 1 : 0;
    // Folding draws the feet in first.
    if (!open) feetTarget_ = 0;
    mech().play(open ? "bipod_open" : "bipod_close");
    return true;
}

std::optional<bool> BoltActionMechanism::touchBipodFeet(const engine::TouchEvent& e) {
    if (!followBuiltBipod() || !recordOf<LegExtension>(host_.parts.get("bipod_foot2")))
        return std::nullopt;
    if (e.phase != engine::TouchPhase::Ended) return true;
    // The feet slide only on legs that are down.
    if (legsAt_ < 1 || legsTarget_ < 1) return true;
    feetTarget_ = feetTarget_ < 1 ? 1 : 0;
    mech().play("bipod_ready");
    return true;
}

void BoltActionMechanism::placeBipod() {
    if (!followBuiltBipod()) return;
    poseBipod();
    bool open = legsAt_ >= 1, out = feetAt_ >= 1;
    if (host_.gunStatus.get("isBipodOpen").isTrue() != open || !host_.gunStatus.has("isBipodOpen"))
        host_.setGunStatus("isBipodOpen", open);
    if (host_.gunStatus.get("isBipodFootOut").isTrue() != out ||
        !host_.gunStatus.has("isBipodFootOut"))
        host_.setGunStatus("isBipodFootOut", out);
}

void BoltActionMechanism::poseBipod() {
    const LegFold* fold = recordOf<LegFold>(host_.parts.get("bipod_foot"));
    double degree = fold->start_degree + (fold->end_degree - fold->start_degree) * legsAt_;
    for (const char* name : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"})
        if (auto* o = host_.parts.get(name)) o->rotation = degree;
    // Both feet slide as far; the far one from the anchor it was built with.
    auto* foot2 = host_.parts.get("bipod_foot2");
    if (const LegExtension* ext = recordOf<LegExtension>(foot2)) {
        double slide = (ext->end_anchorX - ext->start_anchorX) * feetAt_;
        foot2->anchorX = ext->start_anchorX + slide;
        if (auto* far2 = host_.parts.get("bipod_foot_far2")) far2->anchorX = farFeetStartX_ + slide;
    }
    auto* spring = host_.parts.get("bipod_spring");
    if (const BipodSpring* s = recordOf<BipodSpring>(spring)) {
        spring->rotation = s->start_degree + (s->end_degree - s->start_degree) * legsAt_;
        spring->xScale =
            legsAt_ <= 0.5
                ? s->start_xScale + (s->center_xScale - s->start_xScale) * (legsAt_ / 0.5)
                : s->center_xScale + (s->end_xScale - s->center_xScale) * ((legsAt_ - 0.5) / 0.5);
    }
}

void BoltActionMechanism::updateBipod(double dtMs) {
    if (!followBuiltBipod()) return;
    double frames = dtMs / (1000.0 / 60);
    if (feetTarget_ < feetAt_ || legsAt_ >= 1)
        feetAt_ = towards(feetAt_, feetTarget_, kFeetStep * frames);
    // The legs fold only once the feet are in.
    if (legsTarget_ > legsAt_ || feetAt_ <= 0)
        legsAt_ = towards(legsAt_, legsTarget_, kLegsStep * frames);
    placeBipod();
}

}  // namespace host
