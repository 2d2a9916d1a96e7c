// The barrel group as the slide moves it: a barrel that tilts over the first stretch of the
// slide's travel, or one that recoils straight back with the carrier; either may be held to the
// slide by a locking block until it has moved far enough to come free. The status tells where
// the barrel stands (barrelX behind its rest place, barrelDegree turned) and whether the block
// holds it (isBarrelLocked).
#include <algorithm>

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

}  // namespace

void GunMechanism::startBarrel() {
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
        const double run = std::clamp(travel_, 0.0, stroke);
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
