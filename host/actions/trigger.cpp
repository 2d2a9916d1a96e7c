// The shared trigger: the finger's pull, the safety blade the finger presses first, the
// "double" pull that cocks a hammer down through the shared lockwork, the shot breaking at the
// firing angle and the reset that allows the next one.
#include <algorithm>

#include "host/actions/actions.hpp"
#include "host/actions/gun_mechanism.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/host.hpp"

namespace host {

TriggerTravel::TriggerTravel(const TriggerGroup& t) {
    front = rear = t.start_degree;
    for (double d : {t.lock_degree, t.ready_degree, t.fire_degree, t.end_degree,
                     t.continue_degree.value_or(t.start_degree)}) {
        front = std::max(front, d);
        rear = std::min(rear, d);
    }
}

void placeTrigger(Host& host, double degree) {
    host.triggerGroup->rotation = degree;
    host.triggerShadowGroup->rotation = degree;
    if (host.gunStatus.get("triggerDegree").number(1e9) != degree)
        host.setGunStatus("triggerDegree", degree);
}

void slideTrigger(Host& host, double x) {
    host.triggerGroup->x = x;
    host.triggerShadowGroup->x = x;
    if (host.gunStatus.get("triggerX").number(1e9) != x) host.setGunStatus("triggerX", x);
}

bool GunMechanism::safeHoldsLockwork() const {
    return host_.gunStatus.get("isSafety").isTrue() && !host_.actions.selector.locksFiringPinOnly();
}

namespace {

// A selector position's `fire_num` for full: rounds while the trigger is held. Fewer than it
// and more than one is a burst of that count.
constexpr int kFullFireNum = 999;

// A trigger that needs a magazine to move (`is_nomagazine_lock`), with none in.
bool lockedForMagazine(const TriggerGroup* t, const GunStatus& s) {
    return t && t->is_nomagazine_lock.value_or(false) && !s.get("isMagazineInserted").isTrue();
}

// Nothing to cock the gun on: no round in the chamber, the magazine (belt, tube) or the
// cylinder. Drawing the bolt back would not help.
bool holdsNoRound(const GunStatus& s) {
    if (s.get("chamber").text() == "round") return false;
    if (s.get("isMagazineInserted").isTrue() && s.get("nowMagazineInsertNum").integer() > 0)
        return false;
    return s.get("cylinderStatus").text().find('R') == std::string::npos;
}

// Where a press or a tap stops on a two-stage trigger: between its firing stop and its second
// stage, so it fires the one round of the first stage; 1 (the rear stop) on every other trigger.
double firstStagePull(const PartRecord* groupRecord, const TriggerGroup& t) {
    if (!t.fire_step) return 1;
    if (const auto slide = TriggerSlide::of(groupRecord, t)) {
        if (!t.fire2_x) return 1;
        return (slide->pullAt(t.fire_x.value_or(slide->end)) + slide->pullAt(t.fire2_x)) / 2;
    }
    if (!t.fire2_degree) return 1;
    const TriggerTravel travel(t);
    return (travel.pullAt(t.fire_degree) + travel.pullAt(*t.fire2_degree)) / 2;
}

}  // namespace

bool GunMechanism::canFire() const {
    const TriggerGroup* trigger = recordOf<TriggerGroup>(host_.triggerGroup.get());
    const auto& s = host_.gunStatus;
    if (s.get("hammer").text() != "cocked" || s.get("chamber").text() != "round") return false;
    if (travel_ > 0) return false;
    // A barrel group drawn back alone is off its seat: nothing fires until it is home.
    if (barrelDrawn_ > 0) return false;
    if (safeHoldsLockwork()) return false;
    if (s.get("isFolded").isTrue()) return false;
    if (trigger && trigger->is_need_magazine && !s.get("isMagazineInserted").isTrue()) return false;
    if (lockedForMagazine(trigger, s)) return false;
    // A locked firing pin takes the hammer's blow: the hammer falls, nothing fires.
    if (host_.actions.firingPinLock.locked()) return false;
    // A released grip safety holds the trigger's sear: the hammer does not fall.
    if (!host_.actions.gripSafety.free()) return false;
    return !familyRefusal();
}

std::optional<Notice> GunMechanism::familyRefusal() const {
    return host_.actions.family ? host_.actions.family->refusesShot() : std::nullopt;
}

std::optional<Notice> GunMechanism::triggerRefusal() const {
    const TriggerGroup* trigger = recordOf<TriggerGroup>(host_.triggerGroup.get());
    const auto& s = host_.gunStatus;
    if (s.get("isFolded").isTrue()) return Notice::Folded;
    // On safe the gun says so, also where the lever locks only the firing pin and the trigger
    // still pulls through.
    if (s.get("isSafety").isTrue()) return Notice::Safe;
    if (auto why = familyRefusal()) return why;
    if (jammed_) return Notice::Jammed;
    if (barrelDrawn_ > 0) return Notice::NoBarrel;
    // A bolt cycling on its own is the shot's work, not a refusal.
    if (travel_ > 0 && motion_ != BoltMotion::CycleBack && motion_ != BoltMotion::CycleForward)
        return Notice::BoltOpen;
    if (trigger && trigger->is_need_magazine && !s.get("isMagazineInserted").isTrue())
        return Notice::NoMagazine;
    if (lockedForMagazine(trigger, s)) return Notice::NoMagazine;
    // A "double" trigger cocks a hammer that is down: that is no refusal.
    bool cocks = trigger && trigger->action == "double";
    if (s.get("hammer").text() != "cocked" && motion_ == BoltMotion::Still && !cocks)
        return holdsNoRound(s) ? Notice::Empty : Notice::Uncocked;
    return std::nullopt;
}

bool GunMechanism::touchTrigger(const engine::TouchEvent& e) {
    // The hand closes on the grip as the finger lands: a grip safety still short of its locking
    // angle takes the touch, and the trigger does not move.
    if (host_.actions.gripSafety.blocksTrigger(e)) {
        if (e.phase == engine::TouchPhase::Began) host_.notice(Notice::GripSafety);
        return true;
    }
    if (e.phase == engine::TouchPhase::Began)
        if (auto why = triggerRefusal()) host_.notice(*why);
    // A folded carrier closes over the trigger: no finger reaches it.
    if (host_.gunStatus.get("isFolded").isTrue()) return true;
    // The finger lands on the trigger's face, and with it on the safety blade that lies there.
    if (const TriggerGroup* t = recordOf<TriggerGroup>(host_.triggerGroup.get()))
        finger_.stage = firstStagePull(findRecord(host_.triggerGroup.get()), *t);
    finger_.touch(e);
    return true;
}

void GunMechanism::updateTrigger(double dtMs) {
    const TriggerGroup* group = recordOf<TriggerGroup>(host_.triggerGroup.get());
    if (!group || !sharedTrigger) return;
    const TriggerGroup& t = *group;
    const TriggerTravel travel(t);
    bool fingerOn = finger_.on();
    finger_.stage = firstStagePull(findRecord(host_.triggerGroup.get()), t);
    double finger = finger_.pull(dtMs);
    // The blade stays pressed while the finger is on the trigger.
    auto* blade = host_.parts.get("triggersafety");
    if (const TriggerSafety* safety = recordOf<TriggerSafety>(blade))
        blade->rotation = fingerOn ? safety->end_degree : safety->start_degree;

    // A "glock" trigger that let the striker go stays at its rear stop until the slide cocks
    // the striker again, which resets it forward.
    bool glock = t.action == "glock";
    bool cocked = host_.gunStatus.get("hammer").text() == "cocked";
    if (cocked) triggerBack_ = false;
    double pull = glock && triggerBack_ ? 1 : finger;
    bool safe = safeHoldsLockwork();
    // Locked by the safety, or with no magazine in where the trigger needs one to move.
    bool locked = (safe && t.hammer_unlink_is_safety) || lockedForMagazine(&t, host_.gunStatus);
    // A sliding trigger runs the same pull along x through its stops.
    const auto slide = TriggerSlide::of(findRecord(host_.triggerGroup.get()), t);
    if (locked)
        pull = std::min(
            pull, slide ? slide->pullAt(t.lock_x) : std::max(0.0, travel.pullAt(t.lock_degree)));
    bool past, forwardOfReset, secondStage = true;
    double firePull;
    if (slide) {
        double x = slide->xAt(pull);
        slideTrigger(host_, x);
        double fireX = t.fire_x.value_or(slide->end);
        past = x >= fireX - 1e-9;
        firePull = slide->pullAt(fireX);
        forwardOfReset = x < t.ready_x.value_or(fireX) - 1e-9;
        // A two-stage trigger fires one round short of its second stage.
        if (t.fire_step && t.fire2_x) secondStage = x >= *t.fire2_x - 1e-9;
    } else {
        // A cocked hammer holds a "double" trigger back at its ready stop; over a hammer down
        // the pull raises it and cocks it at the firing stop (double action).
        bool doubleAction = t.action == "double";
        if (doubleAction) pull = travel.heldPull(t, pull, cocked, false);
        // A safe that blocks the trigger bar lets the trigger back only to its ready lock, short
        // of the sear's release.
        if (safe && !locked && t.ready_lock_degree)
            pull = std::min(pull, std::max(0.0, travel.pullAt(*t.ready_lock_degree)));
        double angle = travel.angleAt(pull);
        placeTrigger(host_, angle);
        if (doubleAction && !needsReset_ && !locked) {
            // With the slide out of battery, or on a safe that does not stop the hammer at a
            // limit of its own, the trigger bar is disconnected: the pull draws nothing, and a
            // hammer or striker it had begun to draw goes back.
            const Hammer* hammer = recordOf<Hammer>(host_.parts.get("hammer"));
            const bool safeLimits = hammer && hammer->is_safety_limit.value_or(false);
            const bool connected = travel_ <= 0 && (!safe || safeLimits);
            host_.actions.hammer.pull(t, connected ? pull : 0);
            cocked = host_.gunStatus.get("hammer").text() == "cocked";
        }
        past = TriggerTravel::behind(angle, t.fire_degree);
        firePull = travel.pullAt(t.fire_degree);
        // A two-stage trigger fires one round short of its second stage.
        if (t.fire_step && t.fire2_degree)
            secondStage = TriggerTravel::behind(angle, *t.fire2_degree);
        double resetAt = glock ? t.continue_degree.value_or(t.fire_degree) : t.ready_degree;
        // A cocked hammer holds a "double" trigger at its ready stop, which is where it resets;
        // a trigger whose reset lies at its rest resets once it is let back there.
        bool resetsAtStop = doubleAction || resetAt >= t.start_degree - 1e-9;
        forwardOfReset = resetsAtStop ? angle >= resetAt - 1e-9 : angle > resetAt + 1e-9;
    }

    std::string state = locked && finger > 0        ? "locked"
                        : !fingerOn                 ? "rest"
                        : finger >= firePull - 1e-9 ? "pulled"
                                                    : "pulling";
    if (host_.gunStatus.get("trigger").text() != state) host_.setGunStatus("trigger", state);

    // Let forward of its reset point, the trigger may break the next shot.
    if (forwardOfReset) {
        shotsThisPull_ = 0;
        stageStop_ = false;
        if (needsReset_) {
            needsReset_ = false;
            play("trigger_return");
        }
    }
    // Held at the first stage after its one round, then taken on to the second: fires on.
    if (needsReset_ && stageStop_ && secondStage) needsReset_ = stageStop_ = false;
    // A trigger that needs a magazine holds the hammer while none is in: no click either.
    bool magazineHolds =
        (t.is_need_magazine && !host_.gunStatus.get("isMagazineInserted").isTrue()) ||
        lockedForMagazine(&t, host_.gunStatus);
    auto mayFallDry = [&] {
        return cocked && !safe && travel_ <= 0 && barrelDrawn_ <= 0 && !familyRefusal() &&
               !magazineHolds && host_.actions.gripSafety.free();
    };
    if (burstOwed_ > 0) {
        if (motion_ == BoltMotion::Still) continueBurst(mayFallDry());
    } else if (past && !needsReset_ && motion_ == BoltMotion::Still) {
        int fireNum = std::max(1, host_.gunStatus.get("selectedFireNum").integer(1));
        int limit = secondStage ? fireNum : 1;
        if (canFire()) {
            fire();
            triggerBack_ = true;
            closeFast(shotsThisPull_ == 0 && limit >= 2);
            // Single fire stops at one round; full runs on while the trigger is held; a
            // burst owes the rest of its count from here, however soon the finger lifts, and
            // held on it fires no more until the trigger has been let go.
            if (++shotsThisPull_ >= limit) {
                needsReset_ = true;
                stageStop_ = limit < fireNum;
            } else if (limit < kFullFireNum) {
                burstOwed_ = limit - shotsThisPull_;
                burstSelector_ = selectorPlace();
                needsReset_ = true;
            }
        } else if (mayFallDry()) {
            dryFire();
            triggerBack_ = true;
            needsReset_ = true;
        } else {
            needsReset_ = true;
        }
    }
}

std::pair<int, int> GunMechanism::selectorPlace() const {
    return {host_.gunStatus.get("selectedNo").integer(0),
            host_.gunStatus.get("selectedBurstNo").integer(0)};
}

void GunMechanism::continueBurst(bool mayFallDry) {
    if (selectorPlace() == burstSelector_) {
        if (canFire()) {
            fire();
            triggerBack_ = true;
            closeFast(false);
            --burstOwed_;
            return;
        }
        // Run dry: the hammer falls on the empty chamber, and the burst is over.
        if (mayFallDry) {
            dryFire();
            triggerBack_ = true;
        }
    }
    burstOwed_ = 0;
}

}  // namespace host
