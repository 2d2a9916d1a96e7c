// The barrel group as the slide moves it: a barrel that tilts over the first stretch of the
// slide's travel, or one that recoils straight back with the carrier; either may be held to the
// slide by a locking block until it has moved far enough to come free. The status tells where
// the barrel stands (barrelX behind its rest place, barrelDegree turned) and whether the block
// holds it (isBarrelLocked).
#include <algorithm>
#include <cmath>
#include <optional>

#include "host/actions/gun_mechanism.hpp"
#include "host/host.hpp"

namespace host {

namespace {

bool blowback(const GroupMotion& m) {
    return m.is_blowback.value_or(false);
}

bool lockingBlock(Host& host) {
    const BarrelPoints* barrel = recordOf<BarrelPoints>(host.parts.get("barrel"));
    return barrel && barrel->with_lockingblock.value_or(false);
}

// The stroke of a recoiling barrel group; 0 for a barrel that does not recoil.
double barrelStroke(engine::Group* group) {
    const GroupMotion* m = recordOf<GroupMotion>(group);
    if (!m || !blowback(*m)) return 0;
    const double from = m->start_blowback_x.value_or(m->start_x);
    return std::max(0.0, m->end_blowback_x.value_or(from) - from);
}

}  // namespace

void GunMechanism::startBarrel() {
    barrelDrawn_ = 0;
    barrelGrabbed_ = false;
    if (barrelStroke(host_.barrelGroup.get()) > 0 && host_.actions.barrelRelease.present())
        host_.actions.barrelRelease.setPressed(false);
    const GroupMotion* motion = recordOf<GroupMotion>(host_.barrelGroup.get());
    if (motion && (motion->is_move || blowback(*motion)))
        publishBarrelPose(0, host_.barrelGroup->rotation);
    // A locking block starts holding the barrel; a slide held open turns it out.
    if (lockingBlock(host_)) setBarrelLocked(true);
}

void GunMechanism::placeMovingBarrel(const BoltTravel& t) {
    const GroupMotion* motion = recordOf<GroupMotion>(host_.barrelGroup.get());
    if (!motion) return;
    const bool blocked = lockingBlock(host_);
    if (blowback(*motion)) {
        // Straight back with the carrier, unit for unit, up to the barrel's stop; it never
        // turns. The locking block turns out of the carrier as the two recoil together and is
        // out once the barrel has run the unlocking share of its stroke.
        const double from = motion->start_blowback_x.value_or(motion->start_x);
        const double stroke = std::max(0.0, motion->end_blowback_x.value_or(from) - from);
        // A bolt that carries the barrel over a stretch of its own (barrel_action_per) takes it
        // only that far when the hand draws it; a shot's recoil drives it the whole stroke.
        double reach = stroke;
        const double carried = (t.barrel_end_x - t.barrel_start_x) * t.barrel_action_per;
        if (carried > 0 && motion_ != BoltMotion::CycleBack && motion_ != BoltMotion::CycleForward)
            reach = std::min(stroke, carried);
        // Drawn back alone by its release, the group stands behind where the bolt would take it.
        const double run =
            std::max(std::clamp(travel_, 0.0, reach), std::min(barrelDrawn_, stroke));
        placeBarrelGroups(from + run, motion->start_y, 0);
        publishBarrelPose(run, 0);
        if (blocked) setBarrelLocked(run <= 0 || run < stroke * t.barrel_unlock_degree.value_or(0));
        return;
    }
    if (!motion->is_move) return;
    // Over the barrel stretch the barrel rides back a share of the travel and tilts.
    double from = t.barrel_start_x - t.start_x, to = t.barrel_end_x - t.start_x;
    double inside = std::clamp(travel_, from, std::max(from, to)) - from;
    double k = to > from ? inside / (to - from) : 0;
    double back = inside * t.barrel_action_per;
    double degree = t.barrel_start_degree + (t.barrel_end_degree - t.barrel_start_degree) * k;
    placeBarrelGroups(motion->start_x + back, motion->start_y, degree);
    publishBarrelPose(back, degree);
    // A tilting barrel's block lets go once the barrel has tilted to the unlocking angle.
    if (blocked && t.barrel_unlock_degree)
        setBarrelLocked(inside <= 0 || degree < *t.barrel_unlock_degree);
}

std::optional<bool> GunMechanism::touchBarrelRelease(const engine::TouchEvent& e,
                                                     engine::DisplayObject* part) {
    if (!BarrelReleaseAction::isRelease(part) || barrelStroke(host_.barrelGroup.get()) <= 0)
        return std::nullopt;
    if (e.phase != engine::TouchPhase::Began) return true;
    auto& release = host_.actions.barrelRelease;
    if (release.pressed() && barrelDrawn_ > 0) {
        // Let go from the latch, the group drawn back alone runs home and is held again.
        barrelDrawn_ = 0;
        release.setPressed(false);
        if (const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt")))
            placeMovingBarrel(*t);
        play("barrel_push");
        return true;
    }
    release.setPressed(!release.pressed());
    play("gun_click2");
    return true;
}

std::optional<bool> GunMechanism::touchFreeBarrel(const engine::TouchEvent& e,
                                                  engine::DisplayObject* part) {
    const double stroke = barrelStroke(host_.barrelGroup.get());
    if (stroke <= 0 || !part || part->parent() != host_.barrelGroup.get()) return std::nullopt;
    // Drawn back, the group lies over its release: a finger landing on the release is passed
    // on to it, which sends the group home; the group is gripped anywhere else along it.
    if (e.phase == engine::TouchPhase::Began && host_.actions.barrelRelease.under(e.x, e.y))
        return false;
    if (!host_.actions.barrelRelease.pressed()) return std::nullopt;
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    if (!t) return std::nullopt;
    using P = engine::TouchPhase;
    if (e.phase == P::Began) {
        barrelGrabbed_ = true;
        barrelGrabX_ = e.x;
        barrelGrabDrawn_ = barrelDrawn_;
        return true;
    }
    if (!barrelGrabbed_) return true;
    const double was = barrelDrawn_;
    barrelDrawn_ = std::clamp(barrelGrabDrawn_ + (e.x - barrelGrabX_), 0.0, stroke);
    if (was <= 0 && barrelDrawn_ > 0) play("barrel_pull");
    // Pushed all the way home, the group is held to the bolt again.
    if (was > 0 && barrelDrawn_ <= 0) {
        host_.actions.barrelRelease.setPressed(false);
        play("barrel_push");
    }
    if (e.phase != P::Moved) barrelGrabbed_ = false;
    placeMovingBarrel(*t);
    // A tap moves the freed group nowhere: it says the hand draws it.
    constexpr double kTapReach = 2;
    if (e.phase == P::Ended && std::hypot(e.x - e.xStart, e.y - e.yStart) < kTapReach)
        host_.notice(Notice::DragBarrel);
    return true;
}

void GunMechanism::placeBarrelGroups(double x, double y, double degree) {
    for (engine::Group* g : {host_.barrelGroup.get(), host_.barrelShadowGroup.get()}) {
        g->x = x;
        g->y = y;
        g->rotation = degree;
    }
}

void GunMechanism::publishBarrelPose(double back, double degree) {
    if (host_.gunStatus.get("barrelX").number(1e9) != back) host_.setGunStatus("barrelX", back);
    if (host_.gunStatus.get("barrelDegree").number(1e9) != degree)
        host_.setGunStatus("barrelDegree", degree);
}

void GunMechanism::setBarrelLocked(bool locked) {
    const Value& now = host_.gunStatus.get("isBarrelLocked");
    if (now.isNil() || now.isTrue() != locked) host_.setGunStatus("isBarrelLocked", locked);
}

}  // namespace host
