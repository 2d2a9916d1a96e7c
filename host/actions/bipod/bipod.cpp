// The built-in bipod: a tap on the near upper leg unfolds or folds all four leg sections about
// their common pivot, a tap on the near lower leg slides both feet out or in once the legs are
// down (folded, it unfolds them), and the spring
// follows the legs' turn. Either leg dragged turns the legs with the finger. Feet that cannot slide
// may instead be drawn longer as the legs come down (the near leg's open_scale).
#include "host/actions/bipod/bipod.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "host/actions/nearest_under.hpp"
#include "host/actions/pose_keeper.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// Per frame at 60 frames a second: the legs' share of their whole turn (about 6 degrees on a
// 93-degree turn), and the feet's share of their slide.
constexpr double kLegsStep = 0.065;
constexpr double kFeetStep = 0.12;
// A touch that moves less than this (content units) is a tap.
constexpr double kDragSlop = 6;
// Legs a finger holds still this long (six frames) are taken to stand there: a drag moves them
// at least every frame or two.
constexpr double kHeldStillMs = 100;
constexpr double kPi = 3.14159265358979323846;

constexpr const char* kPieces[] = {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2",
                                   "bipod_spring"};

double towards(double at, double target, double step) {
    return at < target ? std::min(target, at + step) : std::max(target, at - step);
}

}  // namespace

bool BipodAction::follow() {
    std::shared_ptr<engine::DisplayObject> foot = host_.parts.ptr("bipod_foot");
    if (!foot || !recordOf<LegFold>(foot.get())) return false;
    if (legs_.lock() != foot) {
        legs_ = foot;
        legsAt = legsTarget_ = feetAt = feetTarget_ = 0;
        // Built folded, the gun's drawing is settled for them.
        shownLegs_ = shownFeet_ = stillMs_ = settledLegs_ = settledFeet_ = 0;
        partly_ = false;
        drag_.reset();
        const engine::DisplayObject* far2 = host_.parts.get("bipod_foot_far2");
        farFeetStartX_ = far2 ? far2->anchorX : 0;
    }
    return true;
}

double BipodAction::angleAbout(const engine::DisplayObject& foot, double x, double y) const {
    engine::Point pivot = foot.parent() ? foot.parent()->localToContent({foot.x, foot.y})
                                        : engine::Point{foot.x, foot.y};
    return std::atan2(y - pivot.y, x - pivot.x) * 180 / kPi;
}

bool BipodAction::dragLegs(const engine::TouchEvent& e) {
    engine::DisplayObject* foot = host_.parts.get("bipod_foot");
    const LegFold* fold = recordOf<LegFold>(foot);
    if (!foot || !fold || fold->end_degree == fold->start_degree) return false;
    if (e.phase == engine::TouchPhase::Began) {
        drag_ = Drag{angleAbout(*foot, e.x, e.y), legsAt, legsTarget_, false};
        return false;
    }
    if (!drag_) return false;
    const bool ends = e.phase == engine::TouchPhase::Ended;
    const bool cancelled = e.phase == engine::TouchPhase::Cancelled;
    if (!drag_->moved && (cancelled || std::hypot(e.x - e.xStart, e.y - e.yStart) < kDragSlop)) {
        if (ends || cancelled) drag_.reset();
        return false;
    }
    drag_->moved = true;
    // The turn since the grab, taken the short way round, as a share of the legs' whole turn.
    double turned = angleAbout(*foot, e.x, e.y) - drag_->grabAngle;
    while (turned > 180) turned -= 360;
    while (turned < -180) turned += 360;
    const double before = legsAt;
    legsAt = std::clamp(drag_->grabAt + turned / (fold->end_degree - fold->start_degree), 0.0, 1.0);
    // Swung right down by hand, the legs lock with a click.
    if (legsAt >= 1 && before < 1) sound("bipod_ready");
    legsTarget_ = legsAt;
    // Folding legs take the feet in with them.
    if (legsAt < 1) feetTarget_ = feetAt = 0;
    if (ends) {
        // Let go, the legs spring to the nearer end.
        legsTarget_ = legsAt >= 0.5 ? 1 : 0;
        const bool open = legsTarget_ >= 1;
        if (open != (drag_->grabTarget >= 1)) sound(open ? "bipod_open" : "bipod_close");
        drag_.reset();
    } else if (cancelled) {
        // A touch taken away (the finger's place is where it began) leaves the legs going on to
        // where they were bound when it took them, not held part way by a finger that is gone.
        legsTarget_ = drag_->grabTarget;
        drag_.reset();
    }
    place();
    return true;
}

std::optional<bool> BipodAction::touchLegs(const engine::TouchEvent& e) {
    if (!follow()) return std::nullopt;
    if (dragLegs(e)) return true;
    if (e.phase != engine::TouchPhase::Ended) return true;
    // The upper section is drawn over the lower one: a tap on the lower one's own part is
    // for the feet, once the legs are bound down.
    const LegExtension* ext = recordOf<LegExtension>(host_.parts.get("bipod_foot2"));
    if (ext && ext->slides() && legsTarget_ >= 1 &&
        nearestUnder(host_.parts, {e.x, e.y}, {"bipod_foot", "bipod_foot2"}) == "bipod_foot2")
        return touchFeet(e);
    bool open = legsTarget_ < 1;
    legsTarget_ = open ? 1 : 0;
    // Folding draws the feet in first.
    if (!open) feetTarget_ = 0;
    sound(open ? "bipod_open" : "bipod_close");
    return true;
}

std::optional<bool> BipodAction::touchFeet(const engine::TouchEvent& e) {
    const LegExtension* ext = recordOf<LegExtension>(host_.parts.get("bipod_foot2"));
    if (!follow() || !ext) return std::nullopt;
    // Fixed feet are part of the leg: the touch works the legs, a drag as a tap. So are feet
    // folded up with their legs, which slide only on legs that are down: a finger on them
    // unfolds the legs as one on the upper section does, and goes on turning them once it has.
    if (!ext->slides() || legsTarget_ < 1 || drag_) return touchLegs(e);
    if (e.phase != engine::TouchPhase::Ended) return true;
    // On legs still on their way down the feet go out once the legs stand (see update).
    feetTarget_ = feetTarget_ < 1 ? 1 : 0;
    sound("bipod_ready");
    return true;
}

void BipodAction::sound(const char* name) {
    host_.actions.mechanism.play(name);
    host_.setGunStatus("bipodSound", name);
}

void BipodAction::place() {
    if (!follow()) return;
    pose();
    // The legs' angle, whole degrees, for whoever shows or checks how far they are down.
    if (const engine::DisplayObject* foot = host_.parts.get("bipod_foot")) {
        const double degree = std::round(foot->rotation);
        if (host_.gunStatus.get("bipodDegree").number() != degree ||
            !host_.gunStatus.has("bipodDegree"))
            host_.setGunStatus("bipodDegree", degree);
    }
    bool open = legsAt >= 1, out = feetAt >= 1;
    if (host_.gunStatus.get("isBipodOpen").isTrue() != open || !host_.gunStatus.has("isBipodOpen"))
        host_.setGunStatus("isBipodOpen", open);
    if (host_.gunStatus.get("isBipodFootOut").isTrue() != out ||
        !host_.gunStatus.has("isBipodFootOut"))
        host_.setGunStatus("isBipodFootOut", out);
}

void BipodAction::pose() {
    const LegFold* fold = recordOf<LegFold>(host_.parts.get("bipod_foot"));
    if (!fold) return;
    double degree = fold->start_degree + (fold->end_degree - fold->start_degree) * legsAt;
    for (const char* name : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"})
        if (auto* o = host_.parts.get(name)) o->rotation = degree;
    auto* foot2 = host_.parts.get("bipod_foot2");
    auto* far2 = host_.parts.get("bipod_foot_far2");
    // Both feet slide as far; the far one from the anchor it was built with.
    if (const LegExtension* ext = recordOf<LegExtension>(foot2)) {
        double slide = (ext->end_anchorX - ext->start_anchorX) * feetAt;
        foot2->anchorX = ext->start_anchorX + slide;
        if (far2) far2->anchorX = farFeetStartX_ + slide;
    }
    // Feet drawn longer with the legs down grow along the legs as they unfold.
    if (fold->open_scale)
        for (auto* f : {foot2, far2})
            if (f) f->xScale = 1 + *fold->open_scale * legsAt;
    auto* spring = host_.parts.get("bipod_spring");
    if (const BipodSpring* s = recordOf<BipodSpring>(spring)) {
        spring->rotation = s->start_degree + (s->end_degree - s->start_degree) * legsAt;
        spring->xScale =
            legsAt <= 0.5
                ? s->start_xScale + (s->center_xScale - s->start_xScale) * (legsAt / 0.5)
                : s->center_xScale + (s->end_xScale - s->center_xScale) * ((legsAt - 0.5) / 0.5);
    }
    // Legs drawn folding back turn their drawing with their boxes.
    host_.utools.followLegs();
}

void BipodAction::unfold() {
    if (!follow()) return;
    legsTarget_ = feetTarget_ = 1;
}

void BipodAction::update(double dtMs) {
    if (!follow()) {
        forgetLegs();
        return;
    }
    double frames = dtMs / (1000.0 / 60);
    if (feetTarget_ < feetAt || legsAt >= 1)
        feetAt = towards(feetAt, feetTarget_, kFeetStep * frames);
    // The legs fold only once the feet are in.
    if (legsTarget_ > legsAt || feetAt <= 0)
        legsAt = towards(legsAt, legsTarget_, kLegsStep * frames);
    place();
    settleWhereTheyStand(dtMs);
}

void BipodAction::settleWhereTheyStand(double dtMs) {
    // Moved by this frame's travel or by a drag since the last frame.
    if (legsAt != shownLegs_ || feetAt != shownFeet_) {
        shownLegs_ = legsAt;
        shownFeet_ = feetAt;
        stillMs_ = 0;
    } else {
        stillMs_ += dtMs;
    }
    const bool atRest = !drag_ && legsAt == legsTarget_ && feetAt == feetTarget_;
    const bool heldStill = drag_ && stillMs_ >= kHeldStillMs;
    if (!(atRest || heldStill)) {
        // On the move: the openings and joins that follow the legs alone are worked out where
        // they stand this frame, so the gun holds together at every step, the rest of the
        // drawing kept till they stand.
        if (stillMs_ == 0 && (legsAt != settledLegs_ || feetAt != settledFeet_ || partly_)) {
            std::set<const engine::DisplayObject*> moving;
            for (const char* name : kPieces)
                if (const engine::DisplayObject* o = host_.parts.get(name)) moving.insert(o);
            host_.utools.settleStandInsOf(moving);
            partly_ = true;
        }
        return;
    }
    // Legs back where the drawing was last settled for them (a drag that came back, a touch
    // taken away) find it as it should be, unless only the legs' part of it was worked out
    // since: a settle costs far more than a frame should.
    if (!partly_ && legsAt == settledLegs_ && feetAt == settledFeet_) return;
    partly_ = false;
    // A stand-in cut open where a leg lay (the spring over a folded leg, a hand guard over the
    // legs) is drawn whole again and cut where the legs lie now, and the posts reach the legs
    // where they hang.
    settledLegs_ = legsAt;
    settledFeet_ = feetAt;
    host_.utools.resettleStandIns();
}

void BipodAction::forgetLegs() {
    // The legs are gone (a bipod part without legs was fitted): nothing stands open any more.
    legs_.reset();
    for (const char* key : {"isBipodOpen", "isBipodFootOut"})
        if (host_.gunStatus.get(key).isTrue()) host_.setGunStatus(key, false);
    if (host_.gunStatus.has("bipodDegree") && host_.gunStatus.get("bipodDegree").number() != 0)
        host_.setGunStatus("bipodDegree", 0);
}

void BipodAction::eachPose(const std::function<void()>& measure) {
    if (!follow()) return measure();
    const double legs = legsAt, feet = feetAt;
    {
        PoseKeeper kept;
        for (const char* name : kPieces) kept.keep(host_.parts.get(name));
        legsAt = feetAt = 1;
        pose();
        measure();
        legsAt = legs;
        feetAt = feet;
    }
    // The legs' drawing back where the legs stand.
    host_.utools.followLegs();
}

}  // namespace host
