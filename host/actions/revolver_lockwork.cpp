// The revolver lockwork: the hammer raised by the thumb, the single-action lever or the
// double-action pull, turning the cylinder as it rises; its fall on the firing pin through the
// transfer bar; the hammer indicator and the cylinder lock that follow it; and the shot.
#include <algorithm>

#include "engine/group.hpp"
#include "engine/particles.hpp"
#include "host/actions/drag_lengths.hpp"
#include "host/actions/revolver_core.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/host.hpp"

namespace host {

namespace {

constexpr double kPinStrikeMs = 60;

double fraction(double v, double from, double to) {
    return to != from ? (v - from) / (to - from) : 1;
}

}  // namespace

bool RevolverMechanism::hammerAtRest() const {
    return hammerBy_ == HammerBy::Rest || hammerBy_ == HammerBy::Fallen;
}

void RevolverMechanism::raiseHammer(double angle) {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    if (!h) return;
    hammerAngle_ = std::clamp(angle, h->start_degree, h->end_degree);
    // The hand turns the cylinder as the hammer rises; by cylinder_degree the next chamber
    // stands under the hammer, once per raise.
    if (!indexed_) {
        double k =
            std::clamp(fraction(hammerAngle_, h->start_degree, h->cylinder_degree), 0.0, 1.0);
        if (k >= 1) {
            indexed_ = true;
            setChamberNo(chamberNo() + 1);
            turnFrames(0);
        } else {
            turnFrames(k);
        }
    }
    if (hammerAngle_ <= h->start_degree) indexed_ = false;
    placeLockwork();
}

void RevolverMechanism::cock() {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    if (!h) return;
    hammerBy_ = HammerBy::Cocked;
    hammerAngle_ = h->full_degree;
    host_.setGunStatus("hammer", "cocked");
    host_.gunStatus.publish("cocked");
    play("hammer_cock1");
    placeLockwork();
}

void RevolverMechanism::lowerHammer() {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    hammerBy_ = HammerBy::Rest;
    hammerAngle_ = h ? h->start_degree : 0;
    indexed_ = false;
    turnFrames(0);
    host_.setGunStatus("hammer", "down");
    placeLockwork();
}

void RevolverMechanism::dropHammer() {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    hammerBy_ = HammerBy::Fallen;
    hammerAngle_ = h ? (h->is_rebound ? h->rebound_degree : h->start_degree) : 0;
    indexed_ = false;
    needsReset_ = true;
    pinStruckMs_ = kPinStrikeMs;
    host_.setGunStatus("hammer", "down");
    play("hammer_attack");
    fireChamber();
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
        if (swing_ != Swing::Closed || hammerBy_ != HammerBy::Rest || finger_.held) return false;
        hammerBy_ = hand;
        host_.setGunStatus("hammer", "moving");
        return false;
    }
    return hammerBy_ == hand;
}

void RevolverMechanism::handOffHammer() {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    if (h && hammerAngle_ >= h->full_degree)
        cock();
    else
        lowerHammer();
}

std::optional<bool> RevolverMechanism::touchHammer(const engine::TouchEvent& e) {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    if (!h) return std::nullopt;
    if (!handOnHammer(e, HammerBy::Thumb)) return true;
    double dx = std::max(0.0, e.x - e.xStart);
    raiseHammer(h->start_degree + dx * (h->full_degree - h->start_degree) / kCockDrag);
    if (e.phase != engine::TouchPhase::Moved) handOffHammer();
    return true;
}

bool RevolverMechanism::touchCocker(const engine::TouchEvent& e, engine::DisplayObject* part) {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    const PartRecord* rec = findRecord(part);
    const LeverTravel* lever = rec ? rec->as<LeverTravel>() : nullptr;
    if (!h || !handOnHammer(e, HammerBy::Lever)) return true;
    double leverEnd = lever && lever->end_degree > 0 ? lever->end_degree : h->end_degree;
    // The lever's end is the hammer's: it raises the hammer by its own angle.
    double dx = std::max(0.0, e.x - e.xStart);
    double turn = std::clamp(dx * h->full_degree / kCockDrag, 0.0, leverEnd);
    part->rotation = turn;
    raiseHammer(h->start_degree + turn * (h->end_degree - h->start_degree) / leverEnd);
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
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    if (!t || !h) {
        placeLockwork();
        return;
    }
    double finger = finger_.pull(dtMs);
    // The trigger does not move with the cylinder out, nor under a hammer held by hand.
    bool blocked =
        swing_ != Swing::Closed || hammerBy_ == HammerBy::Thumb || hammerBy_ == HammerBy::Lever;
    if (blocked) finger = 0;
    const TriggerTravel travel(*t);
    auto at = [&](double degree) { return travel.pullAt(degree); };
    double pull = finger;
    // A cocked hammer holds the trigger back at its ready angle.
    if (hammerBy_ == HammerBy::Cocked) pull = std::max(pull, at(t->ready_degree));
    bool safe = host_.gunStatus.get("isSafety").isTrue() && t->hammer_unlink_is_safety;
    if (safe) pull = std::min(pull, std::max(0.0, at(t->lock_degree)));
    placeTrigger(host_, travel.angleAt(pull));

    double fireAt = at(t->fire_degree), readyAt = std::max(1e-6, at(t->ready_degree));
    double reboundAt = at(t->rebound_degree.value_or(t->ready_degree));
    if (needsReset_ && pull < reboundAt) {
        needsReset_ = false;
        if (hammerBy_ == HammerBy::Fallen) {
            hammerBy_ = HammerBy::Rest;
            hammerAngle_ = h->start_degree;
        }
        play("trigger_return");
    }
    // Double action: the pull raises the hammer to full cock by the ready angle and on to its
    // end by the firing angle.
    if (!needsReset_ && (hammerBy_ == HammerBy::Rest || hammerBy_ == HammerBy::Trigger)) {
        double target =
            pull <= readyAt
                ? h->start_degree + (h->full_degree - h->start_degree) * pull / readyAt
                : h->full_degree + (h->end_degree - h->full_degree) *
                                       std::clamp(fraction(pull, readyAt, fireAt), 0.0, 1.0);
        if (pull > 0 || hammerBy_ == HammerBy::Trigger) {
            raiseHammer(target);
            hammerBy_ = hammerAngle_ > h->start_degree ? HammerBy::Trigger : HammerBy::Rest;
            host_.setGunStatus("hammer", hammerBy_ == HammerBy::Trigger ? "moving" : "down");
        }
    }
    bool past = pull >= fireAt - 1e-9;
    if (past && !needsReset_ && !safe &&
        (hammerBy_ == HammerBy::Trigger || hammerBy_ == HammerBy::Cocked))
        dropHammer();
    std::string state = finger >= fireAt - 1e-9 ? "pulled" : finger > 0 ? "pulling" : "rest";
    if (host_.gunStatus.get("trigger").text() != state) host_.setGunStatus("trigger", state);
    placeLockwork();
}

// ---- the pieces that follow ----

void RevolverMechanism::placeLockwork() {
    const RevolverHammer* h = recordOn<RevolverHammer>("hammer");
    if (auto* hammer = partNamed("hammer"); hammer && h) hammer->rotation = hammerAngle_;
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
    double raised = std::clamp(fraction(hammerAngle_, h->start_degree, h->full_degree), 0.0, 1.0);
    if (auto* indicator = partNamed("hmindicator"))
        if (const HammerIndicator* i = recordOn<HammerIndicator>("hmindicator"))
            indicator->y = i->start_y + (i->end_y - i->start_y) * raised;
    // The cylinder lock drops out of the way while the cylinder may turn or is out.
    if (auto* lock = partNamed("crlock"))
        if (const LeverTravel* l = recordOn<LeverTravel>("crlock"))
            lock->rotation =
                hammerAngle_ > h->start_degree || swing_ != Swing::Closed ? l->end_degree : 0;
}

}  // namespace host
