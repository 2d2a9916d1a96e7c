// The revolver lockwork: the shared hammer lockwork (hammer_travel.hpp) raised by the thumb, the
// single-action lever or the double-action pull, bound to the cylinder that turns as the hammer
// rises; its fall on the firing pin through the transfer bar; the hammer indicator and the
// cylinder lock that follow it; and the shot.
#include <algorithm>

#include "engine/group.hpp"
#include "engine/particles.hpp"
#include "host/actions/drag_lengths.hpp"
#include "host/actions/revolver/core.hpp"
#include "host/actions/travel_math.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/host.hpp"

namespace host {

namespace {

constexpr double kPinStrikeMs = 60;

}  // namespace

std::optional<HammerAngles> RevolverMechanism::hammerAngles() const {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    if (!h) return std::nullopt;
    return HammerAngles::of(*h);
}

void RevolverMechanism::bindLockwork() {
    LockworkHooks hooks = gunStatusHooks(host_);
    hooks.turned = [this](double angle) { hammerTurned(angle); };
    hooks.eased = [this] {
        indexed_ = false;
        turnFrames(0);
    };
    hooks.struck = [this] {
        indexed_ = false;
        pinStruckMs_ = kPinStrikeMs;
        fireChamber();
    };
    lockwork_ = Lockwork(std::move(hooks));
}

void RevolverMechanism::hammerTurned(double angle) {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    if (!h) return;
    // The hand turns the cylinder as the hammer rises; by cylinder_degree the next chamber
    // stands under the hammer, once per raise.
    if (!indexed_) {
        double k = std::clamp(fraction(angle, h->start_degree, h->cylinder_degree), 0.0, 1.0);
        if (k >= 1) {
            indexed_ = true;
            setChamberNo(chamberNo() + 1);
            turnFrames(0);
        } else {
            turnFrames(k);
        }
    }
    if (angle <= h->start_degree) indexed_ = false;
    placeLockwork();
}

void RevolverMechanism::cock() {
    if (auto h = hammerAngles()) lockwork_.cock(*h);
    placeLockwork();
}

void RevolverMechanism::lowerHammer() {
    HammerAngles none;
    lockwork_.lower(hammerAngles().value_or(none));
    placeLockwork();
}

void RevolverMechanism::fireChamber() {
    int at = chamberNo();
    ChamberRecord* chamber = at > 0 ? &host_.cylinderStatus[size_t(at - 1)] : nullptr;
    if (swing_ != Swing::Closed || !chamber || chamber->ammo_status != ChamberRecord::Loaded) {
        play("gun_click1");
        host_.gunStatus.publish("dryfire");
        return;
    }
    chamber->ammo_status = ChamberRecord::Spent;
    host_.setGunStatus("firedRounds", host_.gunStatus.get("firedRounds").integer() + 1);
    chambersChanged();
    host_.actions.mechanism.showFlash();
    // Gas and flame at the gap between the cylinder and the barrel.
    auto& ps = host_.engine.particles;
    auto* cylinder = partNamed("cylinder");
    auto* em = ps.emitter("CylinderSmokeEmitter");
    if (cylinder && em && em->parent()) {
        engine::Bounds b = cylinder->localBounds();
        engine::Point p =
            em->parent()->contentToLocal(cylinder->localToContent({b.xMin, (b.yMin + b.yMax) / 2}));
        em->x = p.x;
        em->y = p.y;
        ps.startEmitter("CylinderSmokeEmitter", true);
    }
    host_.gunStatus.publish("fired");
}

// ---- hands on the hammer ----

bool RevolverMechanism::handOnHammer(const engine::TouchEvent& e, HammerBy hand) {
    if (e.phase == engine::TouchPhase::Began) {
        if (swing_ != Swing::Closed) host_.notice(Notice::CylinderOpen);
        // With the cylinder out, or the trigger working the hammer, the hand finds it fixed.
        auto h = hammerAngles();
        if (swing_ == Swing::Closed && h && !finger_.held) lockwork_.take(*h, hand);
        return false;
    }
    return hammerBy() == hand;
}

void RevolverMechanism::handOffHammer() {
    if (auto h = hammerAngles()) lockwork_.letGo(*h);
    placeLockwork();
}

std::optional<bool> RevolverMechanism::touchHammer(const engine::TouchEvent& e) {
    auto h = hammerAngles();
    if (!h) return std::nullopt;
    if (!handOnHammer(e, HammerBy::Thumb)) return true;
    lockwork_.drag(*h, (e.x - e.xStart) * (h->full - h->start) / kCockDrag);
    if (e.phase != engine::TouchPhase::Moved) handOffHammer();
    return true;
}

bool RevolverMechanism::touchCocker(const engine::TouchEvent& e, engine::DisplayObject* part) {
    auto h = hammerAngles();
    const PartRecord* rec = findRecord(part);
    const LeverTravel* lever = rec ? rec->as<LeverTravel>() : nullptr;
    if (!h || !handOnHammer(e, HammerBy::Lever)) return true;
    double leverEnd = lever && lever->end_degree > 0 ? lever->end_degree : h->end;
    // The lever's end is the hammer's: it raises the hammer by its own angle.
    double dx = std::max(0.0, e.x - e.xStart);
    double turn = std::clamp(dx * h->full / kCockDrag, 0.0, leverEnd);
    part->rotation = turn;
    lockwork_.raise(*h, h->start + turn * (h->end - h->start) / leverEnd);
    if (e.phase == engine::TouchPhase::Moved) return true;
    part->rotation = 0;  // the lever springs back; a cocked hammer stays
    handOffHammer();
    return true;
}

// ---- the trigger ----

bool RevolverMechanism::touchTrigger(const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Began) {
        const TriggerGroup* t = recordOf<TriggerGroup>(host_.triggerGroup.get());
        if (swing_ != Swing::Closed)
            host_.notice(Notice::CylinderOpen);
        else if (t && t->hammer_unlink_is_safety && host_.gunStatus.get("isSafety").isTrue())
            host_.notice(Notice::Safe);
    }
    finger_.touch(e);
    return true;
}

void RevolverMechanism::updateLockwork(double dtMs) {
    pinStruckMs_ = std::max(0.0, pinStruckMs_ - dtMs);
    const PartRecord* rec = findRecord(host_.triggerGroup.get());
    const TriggerGroup* t = rec ? rec->as<TriggerGroup>() : nullptr;
    auto h = hammerAngles();
    if (!t || !h) {
        placeLockwork();
        return;
    }
    double finger = finger_.pull(dtMs);
    // The trigger does not move with the cylinder out, nor under a hammer held by hand.
    if (swing_ != Swing::Closed || lockwork_.handOn()) finger = 0;
    const TriggerTravel travel(*t);
    bool safe = host_.gunStatus.get("isSafety").isTrue() && t->hammer_unlink_is_safety;
    double pull = travel.heldPull(*t, finger, lockwork_.cocked(), safe);
    placeTrigger(host_, travel.angleAt(pull));
    Lockwork::Pull p =
        travel.stops(*t, pull, safe, host_.gunStatus.get("isMagazineInserted").isTrue());
    lockwork_.pull(*h, p);
    double fireAt = p.fireAt;
    std::string state = finger >= fireAt - 1e-9 ? "pulled" : finger > 0 ? "pulling" : "rest";
    if (host_.gunStatus.get("trigger").text() != state) host_.setGunStatus("trigger", state);
    placeLockwork();
}

// ---- the pieces that follow ----

void RevolverMechanism::placeLockwork() {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    double angle = hammerAngle();
    if (auto* hammer = partNamed("hammer"); hammer && h) hammer->rotation = angle;
    const PartRecord* rec = findRecord(host_.triggerGroup.get());
    const TriggerGroup* t = rec ? rec->as<TriggerGroup>() : nullptr;
    // The transfer bar rises with the trigger and stands between hammer and pin from the
    // firing angle on.
    auto* bar = partNamed("transfer");
    const TransferBar* b = recordOn<TransferBar>("transfer");
    if (bar && b && t) {
        double k = std::clamp(
            fraction(host_.triggerGroup->rotation, t->start_degree, t->fire_degree), 0.0, 1.0);
        bar->x = b->start_x + (b->end_x - b->start_x) * k;
        bar->y = b->start_y + (b->end_y - b->start_y) * k;
        bar->rotation = b->start_degree + (b->end_degree - b->start_degree) * k;
    }
    if (auto* pin = partNamed("firingpin"))
        if (const PinTravel* p = recordOn<PinTravel>("firingpin"))
            pin->x = pinStruckMs_ > 0 ? p->end_x : p->start_x;
    if (!h) return;
    double raised = std::clamp(fraction(angle, h->start_degree, h->full_degree), 0.0, 1.0);
    if (auto* indicator = partNamed("hmindicator"))
        if (const HammerIndicator* i = recordOn<HammerIndicator>("hmindicator"))
            indicator->y = i->start_y + (i->end_y - i->start_y) * raised;
    // The cylinder lock drops out of the way while the cylinder may turn or is out.
    if (auto* lock = partNamed("crlock"))
        if (const LeverTravel* l = recordOn<LeverTravel>("crlock"))
            lock->rotation = angle > h->start_degree || swing_ != Swing::Closed ? l->end_degree : 0;
}

}  // namespace host
