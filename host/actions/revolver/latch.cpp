// The cylinder latch: a lever turning ("rotate_noreturn") or a thumb piece sliding ("left",
// "right") that lets the cylinder swing out, and is knocked back home by it.
#include <algorithm>
#include <cmath>

#include "host/actions/drag_lengths.hpp"
#include "host/actions/revolver/core.hpp"
#include "host/host.hpp"

namespace host {

namespace {

constexpr double kLatchTapDistance = 2;

struct LatchTravel {
    bool turns = true;
    double start = 0, release = 0, end = 0;
};

LatchTravel travelOf(const CylinderLatch& c) {
    if (c.start_degree && c.end_degree)
        return {true, *c.start_degree, c.release_degree.value_or(*c.end_degree), *c.end_degree};
    double s = c.start_x.value_or(0);
    return {false, s, c.release_x.value_or(s), c.end_x.value_or(s)};
}

}  // namespace

void RevolverMechanism::placeLatch() {
    auto* latch = partNamed("magazinecatch");
    const CylinderLatch* c = recordOn<CylinderLatch>("magazinecatch");
    if (!latch || !c) return;
    LatchTravel t = travelOf(*c);
    double at = t.start + (t.end - t.start) * latchK_;
    if (t.turns)
        latch->rotation = at;
    else
        latch->x = at;
}

bool RevolverMechanism::canRelease() const {
    if (swing_ != Swing::Closed) return false;
    const Cylinder* c = recordOn<Cylinder>("cylinder");
    bool hammerLocks = !c || c->is_hammer_lock;
    if (hammerLocks && !hammerAtRest()) return false;
    // A pulled trigger holds the cylinder stop up; the hammer under a thumb or lever too.
    if (finger_.on()) return false;
    return !lockwork_.handOn();
}

bool RevolverMechanism::touchLatch(const engine::TouchEvent& e) {
    const CylinderLatch* c = recordOn<CylinderLatch>("magazinecatch");
    if (!c) return true;
    using P = engine::TouchPhase;
    if (e.phase == P::Began) {
        latchHeld_ = true;
        knocking_ = false;
        releasedThisTouch_ = false;
        return true;
    }
    const PartRecord* rec = findRecord(partNamed("magazinecatch"));
    std::string type = rec && rec->type ? *rec->type : "rotate_noreturn";
    double dx = e.x - e.xStart, dy = e.y - e.yStart;
    double drag = type == "left" ? -dx : type == "right" ? dx : dy;
    double k = std::clamp(drag / kLatchDrag, 0.0, 1.0);
    if (e.phase == P::Ended && std::hypot(dx, dy) < kLatchTapDistance)
        k = 1;  // a tap: a whole press
    latchK_ = k;
    LatchTravel t = travelOf(*c);
    double releaseK = t.end != t.start ? (t.release - t.start) / (t.end - t.start) : 0;
    bool reached = latchK_ >= releaseK - 1e-9;
    if (reached && canRelease()) {
        swingOut();
        releasedThisTouch_ = true;
        knockInMs_ = c->is_knock ? c->knock_delay : -1;
    }
    if (e.phase != P::Moved) {
        // Pressed home and still locked: a cocked hammer holds the cylinder in the frame.
        const Cylinder* cyl = recordOn<Cylinder>("cylinder");
        if (reached && !releasedThisTouch_ && swing_ == Swing::Closed &&
            (!cyl || cyl->is_hammer_lock) && !hammerAtRest())
            host_.notice(Notice::HammerCocked);
        // Pressed with the cylinder already out of the frame: there is nothing to let go.
        if (reached && !releasedThisTouch_ && swing_ == Swing::Open)
            host_.notice(Notice::CylinderOpen);
        latchHeld_ = false;
        // A latch that stays put stays only when it let the cylinder go.
        bool stays = c->is_noreturn.value_or(false) && releasedThisTouch_;
        if (!stays) latchK_ = 0;
    }
    placeLatch();
    return true;
}

void RevolverMechanism::updateLatch(double dtMs) {
    const CylinderLatch* c = recordOn<CylinderLatch>("magazinecatch");
    if (!c) return;
    if (knockInMs_ >= 0 && !latchHeld_) {
        knockInMs_ -= dtMs;
        if (knockInMs_ < 0) {
            knocking_ = latchK_ > 0;
            if (knocking_) play("knock1");
        }
    }
    if (!knocking_ || latchHeld_) return;
    LatchTravel t = travelOf(*c);
    double span = std::abs(t.end - t.start);
    if (span <= 0) {
        latchK_ = 0;
    } else {
        // Fast off the cylinder, slowing as it comes home: speeds per 100 ms.
        double speed = c->knock_end_speed + (c->knock_start_speed - c->knock_end_speed) * latchK_;
        latchK_ = std::max(0.0, latchK_ - speed * dtMs / 100 / span);
    }
    if (latchK_ <= 0) knocking_ = false;
    placeLatch();
}

}  // namespace host
