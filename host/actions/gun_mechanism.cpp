#include "host/actions/gun_mechanism.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "engine/sprite.hpp"
#include "engine/stage.hpp"
#include "host/catalogue.hpp"
#include "host/gun_module.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace host {

namespace {

// How long a tapped catch stays pressed.
constexpr double kTapHoldMs = 60;
// A bolt cycling under recoil runs its travel each way in this many ms times 10 / fire_speed.
constexpr double kCycleLegMsAtTen = 40;
constexpr double kFlashMs = 50;
constexpr double kMagazineTravelMs = 350;
// The cocking effect's jolt and rock ease back over this long.
constexpr double kLeanEaseMs = 100;

}  // namespace

struct GunMechanism::Refs {
    engine::DisplayObject* bolt = nullptr;
    BoltTravel* travel = nullptr;
    engine::DisplayObject* handle = nullptr;
    PartRecord* handleRec = nullptr;
    engine::DisplayObject* hammer = nullptr;
    Hammer* hammerRec = nullptr;
    TriggerGroup* trigger = nullptr;
    Selector* selector = nullptr;
    BarrelPoints* barrel = nullptr;
    MagazinePath* path = nullptr;
    MagazineCatch* magCatch = nullptr;
};

GunMechanism::Refs GunMechanism::refs() const {
    Refs r;
    r.bolt = host_.parts.get("bolt");
    r.travel = recordOf<BoltTravel>(r.bolt);
    r.handle = host_.parts.get("cockhandle");
    r.handleRec = findRecord(r.handle);
    r.hammer = host_.parts.get("hammer");
    r.hammerRec = recordOf<Hammer>(r.hammer);
    r.trigger = recordOf<TriggerGroup>(host_.triggerGroup.get());
    r.selector = recordOf<Selector>(host_.parts.get("selector"));
    r.barrel = recordOf<BarrelPoints>(host_.parts.get("barrel"));
    r.path = recordOf<MagazinePath>(host_.magazineGroup.get());
    r.magCatch = recordOf<MagazineCatch>(host_.parts.get("magazinecatch"));
    return r;
}

GunMechanism::GunMechanism(Host& host) : host_(host) {}

void GunMechanism::start() {
    auto& s = host_.gunStatus;
    auto keep = [&](const char* key, Value v) {
        if (!s.has(key)) host_.setGunStatus(key, v);
    };
    // A round left in the chamber when the gun was last put down is still there.
    auto saved = host_.db.getMygunOption(host_.activeGunID, "chambered_round");
    if (saved && saved->num >= 1 && !s.has("chamber")) {
        host_.setGunStatus("chamber", "round");
        // The slide that chambered it cocked the hammer, except where it never stays cocked.
        if (!actionOnly()) host_.setGunStatus("hammer", "cocked");
    }
    keep("chamber", "empty");
    keep("hammer", "down");
    // A gun built held open starts with its bolt held at the stop; one with nothing to hold
    // it there starts closed, unless its layout drew it held all the same.
    if (s.get("isBoltstopEnabled").isTrue()) {
        if (canBeHeldOpen() || drawnHeldOpen())
            keep("bolt", "held");
        else
            host_.setGunStatus("isBoltstopEnabled", false);
    }
    keep("bolt", "closed");
    keep("trigger", "rest");
    if (const auto* t = recordOf<TriggerGroup>(host_.triggerGroup.get())) {
        host_.setGunStatus("triggerDegree", host_.triggerGroup->rotation);
        if (TriggerSlide::of(findRecord(host_.triggerGroup.get()), *t))
            host_.setGunStatus("triggerX", host_.triggerGroup->x);
    }
    keep("firedRounds", 0);
    keep("ejectedRounds", 0);
    host_.setGunStatus("isMagazineInserted", !s.get("nowMagazineMagID").isNil());
    host_.setGunStatus("boltX", 0);
    // The chamber is kept in the store as it changes, so a round there survives a restart.
    host_.gunStatus.subscribe("mechanism.chamber", [this](const std::string& key, const Value& v) {
        if (key == "chamber")
            host_.db.setMygunOption(host_.activeGunID, "chambered_round",
                                    v.text() == "round" || feeding_);
    });
    // Built in a pose that stands back on its round, the round rides before the bolt.
    const std::optional<GunPose>& pose = host_.actions.pose.restored();
    const bool rides = pose && PoseMemory::roundRides(*pose) && s.get("chamber").text() == "empty";
    if (rides) feeding_ = true;
    host_.db.setMygunOption(host_.activeGunID, "chambered_round",
                            s.get("chamber").text() == "round" || feeding_);
    travel_ = 0;
    motion_ = BoltMotion::Still;
    triggerBack_ = true;
    releasedByStop_ = stopRaised_ = stopEngaged_ = thumbOnStop_ = leverInNotch_ = false;
    thumbStop_.reset();
    setJammed(false);
    handleLocked_ = false;
    handleLift_ = 0;
    liftFromY_.reset();
    leanDegree_ = leanX_ = 0;
    readyMs_ = -1;
    returnMs_ = 0;
    flying_.clear();
    nextCase_ = 1;
    Refs r = refs();
    if (r.travel && r.travel->cock_up) host_.setGunStatus("isHandleLocked", false);
    if (r.hammerRec && s.get("hammer").text() == "cocked")
        r.hammer->rotation = r.hammerRec->full_degree;
    startBarrel();
    // A gun built held open stands at its stop. Built from the pose the user left it in, it is
    // placed there as it was (its hammer, its chamber), not drawn there; so is a bolt left
    // standing back.
    if (s.get("bolt").text() == "held" && r.travel)
        setTravel(r.travel->stop_x - r.travel->start_x, !pose);
    else if (pose && !standAsLeft(*pose, rides) && rides) {
        // The gun cannot stand so: its bolt is home, the round in the chamber.
        feeding_ = false;
        host_.setGunStatus("chamber", "round");
    }
    host_.actions.builtInBipod.place();
    host_.actions.switches.start();
    host_.actions.dustPlate.start();
    host_.actions.firingPinBlock.start();
    // A swing handle's frame is in the status from the start.
    host_.actions.handleSwing.update(0);
    if (pose) showPose(*pose);
}

void GunMechanism::saveState() {
    host_.gunStatus.unsubscribe("mechanism.chamber");
    // A round riding in front of the bolt is as good as chambered.
    bool chambered = host_.gunStatus.get("chamber").text() == "round" || feeding_;
    if (!host_.activeGunID.empty())
        host_.db.setMygunOption(host_.activeGunID, "chambered_round", chambered);
}

void GunMechanism::play(const std::string& sound) {
    host_.sound.play(sound);
}

bool GunMechanism::manualBolt() const {
    const BoltTravel* t = refs().travel;
    return t && t->is_boltaction.value_or(false);
}

bool GunMechanism::hasHoldOpen() const {
    Refs r = refs();
    const BoltStop* stop = recordOf<BoltStop>(host_.parts.get("boltstop"));
    bool noStop = !stop || stop->is_no_boltstop;
    return !noStop || (r.travel && r.travel->is_manualy_holdopen);
}

bool GunMechanism::canBeHeldOpen() const {
    return refs().travel && (hasHoldOpen() || host_.actions.selector.holdsSlideOpen());
}

bool GunMechanism::drawnHeldOpen() const {
    Refs r = refs();
    if (!r.bolt || !r.travel) return false;
    if (std::abs(r.bolt->x - r.travel->start_x) > 1e-9) return true;
    // A slide group the layout set back from where the carrier puts it.
    const PartRecord* crec = findRecord(host_.parts.get("cocker"));
    const CockerLink* link = crec ? crec->as<CockerLink>() : nullptr;
    const PartRecord* grec = findRecord(host_.cockerGroup.get());
    if (!link || !link->is_boltlink || !crec->offset_x || !grec || !grec->offset_x) return false;
    return std::abs(host_.cockerGroup->x - (r.bolt->x + *crec->offset_x + *grec->offset_x)) > 1e-9;
}

int GunMechanism::magazineRounds() const {
    if (!host_.gunStatus.get("isMagazineInserted").isTrue()) return 0;
    return host_.gunStatus.get("nowMagazineInsertNum").integer();
}

void GunMechanism::setMagazineRounds(int n) {
    host_.setGunStatus("nowMagazineInsertNum", n);
    const Value& id = host_.gunStatus.get("nowMagazineMagID");
    if (id.isNumber()) host_.db.setMagazineRounds(int64_t(id.number()), n);
    host_.actions.magazine.setMagazineAmmoNum();
}

// ---- the bolt ----

void GunMechanism::setTravel(double t, bool crossing) {
    Refs r = refs();
    if (!r.travel) return;
    t = std::clamp(t, 0.0, travelEnd());
    double from = travel_;
    travel_ = t;
    placeBoltParts();
    if (from != t && crossing) crossed(from, t);
    host_.actions.switches.boltMoved(travel_);
    host_.setGunStatus("boltX", travel_);
    std::string state = travel_ <= 0 ? "closed" : "open";
    if (host_.gunStatus.get("bolt").text() == "held" && travel_ > 0) state = "held";
    if (host_.gunStatus.get("bolt").text() != state) setBoltState(state);
}

double GunMechanism::travelEnd() const {
    const BoltTravel* t = refs().travel;
    if (!t) return 0;
    double end = t->end_x - t->start_x;
    // A hold-open point behind the end of the stroke lies within the bolt's travel.
    return hasHoldOpen() ? std::max(end, t->stop_x - t->start_x) : end;
}

void GunMechanism::eachPose(const std::function<void()>& measure) {
    // In each of the bolt's poses, the pieces every family shares are measured in theirs: a
    // built-in bipod folded and with its legs down, a stock's rest at either end of its turn.
    BipodAction& bipod = host_.actions.builtInBipod;
    const std::function<void()> sharedPoses = [&] {
        host_.actions.stockTravel.eachRestPose([&] {
            measure();
            if (bipod.follow()) bipod.eachPose(measure);
        });
    };
    eachBoltPose(sharedPoses);
}

void GunMechanism::eachBoltPose(const std::function<void()>& measure) {
    Refs r = refs();
    if (!r.travel) return measure();
    // The bolt's parts stand where travel_ puts them, so setting it back puts them back.
    const double travel = travel_;
    for (double at : {0.0, travelEnd()}) {
        travel_ = at;
        placeBoltParts();
        measure();
    }
    travel_ = travel;
    placeBoltParts();
}

void GunMechanism::setBoltState(const std::string& state) {
    host_.setGunStatus("bolt", state);
    bool held = state == "held";
    if (host_.gunStatus.get("isBoltstopEnabled").isTrue() != held)
        host_.setGunStatus("isBoltstopEnabled", held);
}

void GunMechanism::placeBoltParts() {
    Refs r = refs();
    if (!r.bolt || !r.travel) return;
    r.bolt->x = r.travel->start_x + travel_;
    // The handle is fixed to the bolt: the hand's stroke moves the gun instead (leanGun). Its
    // shadow and layers go with it at once: a gun started held open is drawn before the first
    // frame ties the shadow to it, and would show the shadow where the handle rested.
    if (r.handle && r.handleRec && r.handleRec->offset_x)
        moveWithCompany(host_.parts, "cockhandle", r.bolt->x + *r.handleRec->offset_x - r.handle->x,
                        0);
    // The cocker's shadow lies in a group of its own that the frames line up with the cocker's
    // later: moved with it here, a gun started held open casts it under the cocker at once.
    if (const auto home = slideGroupHomeX()) {
        const double dx = *home + travel_ - host_.cockerGroup->x;
        host_.cockerGroup->x += dx;
        host_.cockShadowGroup->x += dx;
    }
    placeMovingBarrel(*r.travel);
    placeSlideRiders(*r.travel);
    placeBoltHead(r.bolt->x);
    // Riding round: in front of the bolt, between the magazine and the chamber.
    if (auto* round = host_.parts.item("insert_ammo", 1)) {
        round->isVisible = feeding_;
        const PartRecord* rec = findRecord(round);
        if (feeding_ && rec && rec->org_x && r.barrel) {
            double feedFrom = feedPoint();
            double k = feedFrom > 0 ? std::clamp(1 - travel_ / feedFrom, 0.0, 1.0) : 1;
            round->x = *rec->org_x + (r.barrel->insert_x - *rec->org_x) * k;
            round->y = *rec->org_y + (r.barrel->insert_y - *rec->org_y) * k;
        }
    }
}

std::optional<double> GunMechanism::slideGroupHomeX() const {
    const BoltTravel* travel = refs().travel;
    const PartRecord* crec = findRecord(host_.parts.get("cocker"));
    const CockerLink* link = crec ? crec->as<CockerLink>() : nullptr;
    const PartRecord* grec = findRecord(host_.cockerGroup.get());
    if (!travel || !link || !link->is_boltlink || !crec->offset_x || !grec || !grec->offset_x)
        return std::nullopt;
    return travel->start_x + *crec->offset_x + *grec->offset_x;
}

void GunMechanism::placeBoltHead(double carrierX) {
    engine::DisplayObject* head = host_.parts.get("bolthead");
    const PartRecord* rec = findRecord(head);
    const BoltHead* b = rec ? rec->as<BoltHead>() : nullptr;
    if (!b || !rec->offset_x) return;
    // The head stands closed while the carrier's first stretch turns it to unlock; from there
    // the carrier takes it along.
    const double along = carrierX + *rec->offset_x;
    head->x = std::max(b->start_x, along);
    auto* sprite = dynamic_cast<engine::Sprite*>(head);
    if (!sprite || sprite->length() < 2) return;
    const BoltTravel* t = refs().travel;
    const double unlock = b->start_x - *rec->offset_x - t->start_x;
    const double k = unlock > 0 ? std::clamp(travel_ / unlock, 0.0, 1.0) : 1;
    const int frame = 1 + int(std::lround((sprite->length() - 1) * k));
    if (sprite->isPlaying()) sprite->pause();
    if (sprite->frame() != frame) sprite->setFrame(frame);
}

void GunMechanism::crossed(double from, double to) {
    Refs r = refs();
    const BoltTravel& t = *r.travel;
    // A stop is reached by a finger that went as far as it, in the gun's units through the
    // scale the gun is drawn at: a rounding short of it still reaches it.
    constexpr double kReach = kStrokeReach;
    auto rel = [&](double x) { return x - t.start_x - kReach; };
    bool back = to > from;
    // The hammer is pushed back over the cocking stretch and caught when cocked; a
    // double-action-only hammer has no notch to catch it and rides back down with the slide.
    if (back && r.hammerRec && !actionOnly() && host_.gunStatus.get("hammer").text() != "cocked") {
        double a = rel(t.cock_start_x), b = rel(t.cock_end_x);
        double k = b > a ? std::clamp((to - a) / (b - a), 0.0, 1.0) : (to >= b ? 1.0 : 0.0);
        double angle =
            r.hammerRec->start_degree + (r.hammerRec->full_degree - r.hammerRec->start_degree) * k;
        r.hammer->rotation = std::max(r.hammer->rotation, angle);
        if (to >= b) {
            r.hammer->rotation = r.hammerRec->full_degree;
            host_.setGunStatus("hammer", "cocked");
            host_.gunStatus.publish("cocked");
            play("hammer_cock1");
        }
    }
    if (back && from < rel(t.sound_x) && to >= rel(t.sound_x) && motion_ == BoltMotion::Hand)
        play("slide_pull1");
    // A case thrown forward leaves as the cycle's forward run begins, not on the way back.
    const bool extractsForward =
        t.is_forward_extract.value_or(false) && motion_ == BoltMotion::CycleBack;
    if (back && from < rel(t.extract_x) && to >= rel(t.extract_x) && !extractsForward) extract();
    // Released from a hold-open stop that stands at or short of the feed point, the bolt has
    // the magazine's top round before it and strips it on its way home.
    const double feedAt = feedPoint();
    const bool leavesHoldOpen = hasHoldOpen() && t.stop_x - t.start_x <= feedAt && from >= feedAt;
    if (to < from && to <= feedAt && (from > feedAt || leavesHoldOpen)) feed();
}

double GunMechanism::feedPoint() const {
    const BoltTravel& t = *refs().travel;
    double at = t.insert_x - t.start_x;
    if (hasHoldOpen() && t.stop_x > t.start_x) at = std::min(at, t.stop_x - t.start_x);
    return at;
}

void GunMechanism::extract() {
    std::string chamber = host_.gunStatus.get("chamber").text();
    if (chamber == "empty") return;
    bool live = chamber == "round";
    host_.setGunStatus("chamber", "empty");
    if (live)
        host_.setGunStatus("ejectedRounds", host_.gunStatus.get("ejectedRounds").integer() + 1);
    host_.gunStatus.publish("extracted", Value(live ? "round" : "case"));
    play("extract");
    ejectCase(live);
}

void GunMechanism::feed() {
    if (host_.actions.family && host_.actions.family->holdsFeed()) return;
    feedRound();
}

bool GunMechanism::feedRound() {
    if (feeding_ || host_.gunStatus.get("chamber").text() != "empty") return false;
    int n = magazineRounds();
    if (n <= 0) return false;
    feeding_ = true;
    // A round riding in front of the bolt is as good as chambered: it is stored so with the
    // round the magazine gives up, so that no instant finds it counted nowhere.
    host_.db.transaction([&] {
        setMagazineRounds(n - 1);
        host_.db.setMygunOption(host_.activeGunID, "chambered_round", 1);
    });
    placeBoltParts();
    return true;
}

void GunMechanism::closeFast(bool on) {
    BoltTravel* t = refs().travel;
    if (!t) return;
    fastClose_ = on && t->close_normal_speed && t->close_fast_speed && *t->close_fast_speed > 0;
    if (t->close_normal_speed)
        t->close_speed = fastClose_ ? *t->close_fast_speed : *t->close_normal_speed;
}

bool GunMechanism::leftUncocked() const {
    Refs r = refs();
    if (!r.hammerRec || actionOnly() || host_.gunStatus.get("hammer").text() == "cocked")
        return false;
    const double cockAt = r.travel->cock_end_x - r.travel->start_x;
    return cockAt <= r.travel->end_x - r.travel->start_x && strokeFurthest_ < cockAt - kStrokeReach;
}

void GunMechanism::closeByHand() {
    // A manual bolt drawn far enough to throw out the case but pushed home from short of the
    // feed point closes on an empty chamber, with rounds left in the magazine: said so.
    const BoltTravel& t = *refs().travel;
    const bool extracted = openFurthest_ >= t.extract_x - t.start_x - kStrokeReach;
    if (manualBolt() && !strokeNoticed_ && extracted && !feeding_ && openFurthest_ <= feedPoint() &&
        host_.gunStatus.get("nowMagazineInsertNum").integer(0) > 0) {
        strokeNoticed_ = true;
        host_.notice(Notice::ShortStroke);
    }
    closeBolt();
}

void GunMechanism::closeBolt() {
    openFurthest_ = 0;
    if (feeding_) {
        feeding_ = false;
        host_.setGunStatus("chamber", "round");
        host_.gunStatus.publish("chambered");
        placeBoltParts();
    }
}

bool GunMechanism::touchBolt(const engine::TouchEvent& e) {
    Refs r = refs();
    if (!r.travel) return true;
    using P = engine::TouchPhase;
    if (e.phase == P::Began) {
        if (handleLocked_) {
            releaseHandle();
            return true;
        }
        grabbed_ = true;
        grabX_ = e.x;
        grabTravel_ = travel_;
        motion_ = BoltMotion::Hand;
        if (fastClose_) closeFast(false);
        strokeFurthest_ = travel_;
        strokeNoticed_ = false;
        if (host_.gunStatus.get("bolt").text() == "held") setBoltState("open");
        return true;
    }
    if (!grabbed_) return true;
    if (e.phase != P::Moved) host_.actions.handleSwing.letGo();
    if (e.phase == P::Moved) {
        handTravel(grabTravel_ + (e.x - grabX_));
        strokeFurthest_ = std::max(strokeFurthest_, travel_);
        openFurthest_ = std::max(openFurthest_, travel_);
        double stroke = r.travel->end_x - r.travel->start_x;
        host_.actions.handleSwing.pull(stroke > 0 ? travel_ / stroke : 0);
        liftHandle(e);
        if (travel_ <= 0) closeByHand();
    } else if (manualBolt()) {
        // A manual bolt stays where the hand leaves it; near closed the handle drops home.
        grabbed_ = false;
        motion_ = BoltMotion::Still;
        if (travel_ > 0 && travel_ <= r.travel->lock_x - r.travel->start_x) {
            setTravel(0);
            closeByHand();
        }
        sayHowATapWorks(e);
    } else if (lockHandle()) {
        grabbed_ = false;
    } else {
        grabbed_ = false;
        // Drawn back and let go short of the feed point, the bolt runs home with nothing picked
        // up. A handle only pushed or tapped (a swung-out one pushed home on a closed bolt) drew
        // nothing and fed nothing short.
        double feedAt = feedPoint();
        const bool drawn = strokeFurthest_ > grabTravel_ + 1e-9;
        if (!strokeNoticed_ && drawn &&
            ((feedAt > 0 && strokeFurthest_ < feedAt) || leftUncocked())) {
            strokeNoticed_ = true;
            host_.notice(Notice::ShortStroke);
        }
        sayHowATapWorks(e);
        // A jammed bolt has no run left to drive its round home: it stays.
        bool runs = travel_ > 0 && !jammed_;
        motion_ = runs ? BoltMotion::Returning : BoltMotion::Still;
        if (runs) play("slide_push1");
    }
    return true;
}

void GunMechanism::sayHowATapWorks(const engine::TouchEvent& e) {
    constexpr double kTapReach = 2;
    const bool drawn = strokeFurthest_ > grabTravel_ + 1e-9;
    if (!drawn && travel_ <= 0 && e.phase == engine::TouchPhase::Ended &&
        std::hypot(e.x - e.xStart, e.y - e.yStart) < kTapReach)
        host_.notice(Notice::DragBack);
}

double GunMechanism::handStop() const {
    const BoltTravel& t = *refs().travel;
    double stop = t.end_x - t.start_x;
    if (handTravelLimit) stop = std::min(stop, *handTravelLimit);
    // On safe the lever stands in the handle's path.
    double safety = t.safety_x - t.start_x;
    if (safety > 0 && host_.gunStatus.get("isSafety").isTrue()) stop = std::min(stop, safety);
    return stop;
}

void GunMechanism::handTravel(double to) {
    const BoltTravel& t = *refs().travel;
    // The hand pushing the handle against the safety is told why it stops there.
    double safety = t.safety_x - t.start_x;
    if (!strokeNoticed_ && safety > 0 && to > safety + 1e-9 &&
        host_.gunStatus.get("isSafety").isTrue()) {
        strokeNoticed_ = true;
        host_.notice(Notice::SafetyBlocksBolt);
    }
    if (!strokeNoticed_ && handTravelLimit && to > *handTravelLimit + 1e-9) {
        strokeNoticed_ = true;
        host_.notice(Notice::StockBlocksBolt);
    }
    // Whatever stands in the way never pushes forward a bolt already behind it.
    to = std::min(to, std::max(travel_, handStop()));
    // The safety lever in the slide's notch keeps the hand from pushing the slide home.
    if (leverHoldsSlide()) {
        const double notch = t.stop_x - t.start_x;
        if (to < notch - 1e-9 && !strokeNoticed_) {
            strokeNoticed_ = true;
            host_.notice(Notice::SafetyBlocksBolt);
        }
        to = std::max(to, notch);
    }
    double jam = t.jammed_x - t.start_x;
    if (to > jam) setJammed(false);
    // A self-loading bolt eased home by hand lacks the spring's run: the riding round binds
    // short of the chamber and holds the bolt at the jam stop.
    if (canJam() && to < jam && travel_ >= jam) {
        setTravel(jam);  // the round may be stripped on the way
        if (feeding_) {
            setJammed(true);
            return;
        }
    }
    setTravel(to);
}

bool GunMechanism::canJam() const {
    const BoltTravel* t = refs().travel;
    return t && !manualBolt() && t->jammed_x > t->start_x;
}

void GunMechanism::setJammed(bool jammed) {
    jammed_ = jammed;
    if (host_.gunStatus.get("isJammed").isTrue() != jammed) host_.setGunStatus("isJammed", jammed);
}

void GunMechanism::leanGun(double dtMs) {
    Refs r = refs();
    if (!r.travel || !host_.gunGlobal) return;
    const BoltTravel& t = *r.travel;
    double degree = 0, x = 0;
    bool follow = motion_ == BoltMotion::Hand;
    if (follow) {
        degree = t.pull_degree_per * travel_;
        x = -t.pull_offset_per * travel_;
        // At the rear the bolt jolts the gun to its ready angle.
        double ready = t.is_cocking_ready_degree;
        if (ready != 0 && travel_ >= t.end_x - t.start_x) {
            readyMs_ = readyMs_ < 0 ? 0 : readyMs_ + dtMs;
            double k = t.is_cocking_effect_revert ? std::min(1.0, readyMs_ / kLeanEaseMs) : 0;
            degree = ready + (degree - ready) * k;
        } else {
            readyMs_ = -1;
        }
    } else {
        readyMs_ = -1;
    }
    // Slammed home, the bolt rocks the gun, and the gun settles back to rest.
    if (returnMs_ > 0) {
        returnMs_ = std::max(0.0, returnMs_ - dtMs);
        degree = t.pull_return_degree * returnMs_ / kLeanEaseMs;
        follow = true;
    }
    double k = follow ? 1 : std::min(1.0, dtMs / kLeanEaseMs * 2);
    double toDegree = leanDegree_ + (degree - leanDegree_) * k;
    double toX = leanX_ + (x - leanX_) * k;
    if (std::abs(toDegree - degree) < 1e-4) toDegree = degree;
    if (std::abs(toX - x) < 1e-3) toX = x;
    // Applied as a change, so the gun's placement by whoever placed it stays its own.
    host_.gunGlobal->rotation += toDegree - leanDegree_;
    host_.gunGlobal->x += toX - leanX_;
    leanDegree_ = toDegree;
    leanX_ = toX;
}

// ---- trigger and firing ----

void GunMechanism::fire() {
    Refs r = refs();
    host_.setGunStatus("chamber", "case");
    host_.setGunStatus("hammer", "down");
    if (r.hammer && r.hammerRec) hammerTarget_ = r.hammerRec->start_degree;
    host_.setGunStatus("firedRounds", host_.gunStatus.get("firedRounds").integer() + 1);
    showFlash();
    host_.gunStatus.publish("fired");
    // A self-loading bolt cycles on the shot; a manual one waits for the hand.
    if (!manualBolt()) motion_ = BoltMotion::CycleBack;
}

void GunMechanism::dryFire() {
    Refs r = refs();
    host_.setGunStatus("hammer", "down");
    if (r.hammerRec) hammerTarget_ = r.hammerRec->start_degree;
    if (host_.actions.firingPinLock.struck()) return;
    play("gun_click1");
    host_.gunStatus.publish("dryfire");
}

void GunMechanism::fireOnce() {
    // The hand that pulls the trigger holds the grip, and with it the grip safety.
    host_.actions.gripSafety.press();
    if (canFire()) fire();
}

bool GunMechanism::suppressed() const {
    const PartRecord* muzzle = findRecord(host_.parts.get("muzzle"));
    return muzzle && muzzle->details && muzzle->details->value("is_suppressor", false);
}

std::optional<GunMechanism::MuzzleFire> GunMechanism::muzzleFire() const {
    Refs r = refs();
    const std::optional<engine::Point> from = host_.utools.firePoint();
    if (!r.barrel || !from) return std::nullopt;
    const PartRecord* muzzle = findRecord(host_.parts.get("muzzle"));
    const bool suppressed = this->suppressed();
    double x = from->x + (suppressed ? r.barrel->firepoint_trim_suppress_x : 0);
    double y =
        from->y + (suppressed ? r.barrel->firepoint_trim_suppress_y : r.barrel->firepoint_trim_y);
    // A trim of the shot's height that would set it more than a few units off the drawn muzzle
    // is held to them: the flash and smoke leave the muzzle, not the air above or below it.
    if (const auto end = host_.utools.drawnMuzzleEnd()) y = end->held(y);
    // The fire point is drawn with the barrel group: follow the group's turn and shift.
    engine::Point p = host_.barrelGroup->localTransform().apply(engine::Point{x, y});
    // A device's own scale is its fire against the bare muzzle's: a brake's bigger, a flash
    // hider's smaller, a suppressor's small.
    std::optional<double> deviceScale;
    if (muzzle && muzzle->details)
        if (auto it = muzzle->details->find("fire_scale");
            it != muzzle->details->end() && it->is_number())
            deviceScale = it->get<double>();
    double scale = suppressed ? r.barrel->fire_suppress_scale : r.barrel->fire_scale;
    if (deviceScale) scale = r.barrel->fire_scale * *deviceScale;
    return MuzzleFire{p, scale};
}

bool GunMechanism::placeFlash() {
    auto* flash = host_.parts.get("fireflash");
    std::optional<MuzzleFire> fire = muzzleFire();
    if (!flash || !fire || suppressed()) return false;
    const double scale = builtScale("fireflash", *flash).x * fire->scale;
    flash->x = fire->at.x - 0.1 * flash->width() * scale;
    flash->y = fire->at.y;
    flash->xScale = flash->yScale = scale;
    return true;
}

const GunMechanism::BuiltScale& GunMechanism::builtScale(const std::string& name,
                                                         engine::DisplayObject& o) {
    BuiltScale& b = builtScales_[name];
    if (b.of.lock().get() != &o) b = BuiltScale{o.weak_from_this(), o.xScale, o.yScale};
    return b;
}

void GunMechanism::showFlash() {
    const bool suppressed = this->suppressed();
    bool indoor = host_.gunStatus.get("isIndoor").isTrue();
    if (suppressed)
        play("fire_silence" + std::to_string(1 + int(rng_() % 3)));
    else
        play(indoor ? "fire_indoor" : "fire");
    std::optional<MuzzleFire> fire = muzzleFire();
    if (!fire) return;
    if (placeFlash()) {
        host_.parts.get("fireflash")->alpha = 1;
        flashMs_ = kFlashMs;
    }
    Refs r = refs();
    const engine::Point p = fire->at;
    const double scale = fire->scale;
    auto& ps = host_.engine.particles;
    for (const char* name : {suppressed ? "FireSuppress" : "FireBarrett", "SmokeBarrett",
                             "FireMuzzleExtra1", "MuzzleSmokeEmitter"}) {
        if (auto* em = ps.emitter(name)) {
            em->x = p.x;
            em->y = p.y;
            em->rotation = std::string(name) == "SmokeBarrett" ? 270 : 180;
            const BuiltScale& own = builtScale(name, *em);
            em->xScale = own.x * scale;
            em->yScale = own.y * scale;
            ps.startEmitter(name, true);
        }
    }
    // The side blast of a muzzle brake and a shell's sparks, on the guns that make them, keep
    // the angle they were made with; a suppressor holds them in.
    for (const char* name : {"SmokeExtra", "ShotSpark"}) {
        if (auto* em = ps.emitter(name); em && !suppressed) {
            em->x = p.x;
            em->y = p.y;
            ps.startEmitter(name, true);
        }
    }
    // A ported slide flashes upwards through its port, over the chamber.
    if (auto* port = ps.emitter("FirePort")) {
        engine::Point c = host_.barrelGroup->localTransform().apply(
            engine::Point{r.barrel->insert_x, r.barrel->insert_y});
        port->x = c.x;
        port->y = c.y;
        port->rotation = 270;
        ps.startEmitter("FirePort", true);
    }
}

// ---- ejected cases ----

int GunMechanism::casesInFlight() const {
    return int(
        std::count_if(flying_.begin(), flying_.end(), [](const Flying& f) { return !f.link; }));
}

void GunMechanism::ejectCase(bool liveRound) {
    Refs r = refs();
    size_t pool = host_.extractAmmoGroup.size() - 1;
    if (pool == 0 || !r.travel) return;
    size_t i = nextCase_;
    nextCase_ = nextCase_ % pool + 1;
    std::erase_if(flying_, [i](const Flying& f) { return f.group == i; });
    auto& group = *host_.extractAmmoGroup[i];
    if (auto* body = host_.engine.physics.bodyOf(&group)) body->setActive(false);
    double x = r.barrel ? r.barrel->insert_x : r.bolt->x;
    double y = r.barrel ? r.barrel->insert_y : r.bolt->y;
    group.x = x + r.travel->extract_x_offset;
    group.y = y + r.travel->extract_y_offset;
    group.rotation = 0;
    const Cartridge* c = recordOf<Cartridge>(&group);
    // The case's body takes the size the case lands at: drawn at the gun's scale on screen,
    // grown to its end scale.
    group.xScale = c && c->endXscale ? *c->endXscale : 1;
    group.yScale = c && c->endYscale ? *c->endYscale : 1;
    host_.engine.physics.reshape(host_.engine.physics.bodyOf(&group));
    group.xScale = c && c->startXscale ? *c->startXscale : 1;
    group.yScale = c && c->startYscale ? *c->startYscale : 1;
    group.isVisible = true;
    if (auto* live = host_.parts.item("extract_ammo", i)) live->isVisible = liveRound;
    if (auto* spent = host_.parts.item("extract_ammo_blank", i)) spent->isVisible = !liveRound;
    for (const char* list : {"extract_ammo", "extract_ammo_blank"})
        if (auto* s = dynamic_cast<engine::Sprite*>(host_.parts.item(list, i))) s->play();
    // The group may still be flying from its last throw: its body starts again from here.
    const BoltTravel& t = *r.travel;
    Flying f{i};
    // A case the bolt carries out of the port first is thrown once the carrying is done.
    if (t.is_move_extract_ammo && t.move_extract_time > 0) {
        f.carryMs = t.move_extract_time;
        f.from = {group.x, group.y};
    } else {
        throwCase(i);
    }
    if (c && c->endXscale && c->endYscale) {
        engine::TransitionTarget grow;
        grow.xScale = *c->endXscale;
        grow.yScale = *c->endYscale;
        grow.time = 300;
        host_.engine.stage.clock().transitionTo(host_.extractAmmoGroup[i], grow);
    }
    // Case smoke from where the case came out.
    auto& ps = host_.engine.particles;
    std::string smoke = "SmokeEmitter" + std::to_string(1 + i % 3);
    if (auto* em = ps.emitter(smoke)) {
        em->x = group.x;
        em->y = group.y;
        ps.startEmitter(smoke);
    }
    flying_.push_back(f);
    throwLink(i);
}

void GunMechanism::throwLink(size_t i) {
    Refs r = refs();
    engine::DisplayObject* link = host_.parts.item("beltlink", i);
    if (!link || !r.travel || !r.bolt) return;
    if (auto* body = host_.engine.physics.bodyOf(link)) body->setActive(false);
    link->x = r.bolt->x + r.travel->beltlink_x_offset.value_or(0);
    link->y = r.bolt->y + r.travel->beltlink_y_offset.value_or(0);
    link->rotation = 0;
    host_.engine.physics.reshape(host_.engine.physics.bodyOf(link));
    link->isVisible = true;
    if (auto* s = dynamic_cast<engine::Sprite*>(link)) s->play();
    throwBody(*link);
    Flying f{i};
    f.link = true;
    flying_.push_back(f);
}

engine::DisplayObject* GunMechanism::flyingObject(const Flying& f) const {
    return f.link ? host_.parts.item("beltlink", f.group) : host_.extractAmmoGroup[f.group].get();
}

void GunMechanism::throwCase(size_t i) {
    throwBody(*host_.extractAmmoGroup[i]);
}

void GunMechanism::throwBody(engine::DisplayObject& o) {
    const BoltTravel* t = refs().travel;
    auto* body = host_.engine.physics.bodyOf(&o);
    if (!body || !t) return;
    body->setActive(true);
    body->setAwake(true);
    std::uniform_real_distribution<double> u(0, 1);
    double rx = t->physics_rx_start + (t->physics_rx_end - t->physics_rx_start) * u(rng_);
    double ry = t->physics_ry_start + (t->physics_ry_end - t->physics_ry_start) * u(rng_);
    double vary = 1 + t->physics_rnd * (2 * u(rng_) - 1);
    // The push is the bolt's force; the ranges rx and ry pick where it lands off the case's
    // middle, which turns the case as it leaves, over the spin it always takes.
    body->applyLinearImpulse(t->physics_force_x * vary, t->physics_force_y * vary, {rx, ry});
    body->setAngularVelocity(body->angularVelocity() + 720 * vary);
}

void GunMechanism::recycleCases(double dtMs) {
    double bottom = host_.engine.stage.contentHeight() + 100;
    double right = host_.engine.stage.contentWidth() + 200;
    const BoltTravel* t = refs().travel;
    for (auto it = flying_.begin(); it != flying_.end();) {
        engine::DisplayObject* object = flyingObject(*it);
        if (!object) {
            it = flying_.erase(it);
            continue;
        }
        auto& group = *object;
        if (it->carryMs > 0 && t) {
            it->carryMs = std::max(0.0, it->carryMs - dtMs);
            double k = t->move_extract_time > 0 ? 1 - it->carryMs / t->move_extract_time : 1;
            group.x = it->from.x + t->move_extract_offset_x * k;
            group.y = it->from.y + t->move_extract_offset_y * k;
            group.rotation = t->move_extract_rotation * k;
            if (it->carryMs <= 0) throwCase(it->group);
            ++it;
            continue;
        }
        it->ageMs += dtMs;
        auto* body = host_.engine.physics.bodyOf(&group);
        engine::Point at = group.parent() ? group.parent()->localToContent({group.x, group.y})
                                          : engine::Point{group.x, group.y};
        bool gone = at.y > bottom || at.x < -200 || at.x > right;
        if (body && body->isAtRest()) it->restMs += dtMs;
        // A case lies on the floor for a while, then goes back to the pool.
        if (gone || it->restMs > 1500 || it->ageMs > 8000) {
            group.isVisible = false;
            if (body) {
                body->setAwake(false);
                body->setActive(false);
            }
            it = flying_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- the frame ----

void GunMechanism::update(double dtMs) {
    Refs r = refs();
    if (r.travel) {
        double end = travelEnd();
        double cycleStep =
            end / (kCycleLegMsAtTen * 10 / std::max(1.0, r.travel->fire_speed)) * dtMs;
        switch (motion_) {
            case BoltMotion::CycleBack:
                setTravel(travel_ + cycleStep);
                if (travel_ >= end) {
                    motion_ = BoltMotion::CycleForward;
                    // The barrel group runs home from the rear, the case thrown as it goes.
                    if (r.travel->is_forward_extract.value_or(false)) extract();
                }
                break;
            case BoltMotion::CycleForward:
            case BoltMotion::Returning: {
                // The fast close takes the share of the forward run's time that its speed is
                // of the normal one.
                double fast =
                    fastClose_ ? *r.travel->close_normal_speed / *r.travel->close_fast_speed : 1;
                double step = motion_ == BoltMotion::Returning
                                  ? r.travel->close_speed * dtMs / (1000.0 / 60)
                                  : cycleStep * fast;
                double target = std::max(0.0, travel_ - step);
                if (holdOpenCatches(target)) {
                    holdOpen();
                    break;
                }
                setTravel(target);
                if (travel_ <= 0) {
                    closeBolt();
                    if (fastClose_) closeFast(false);
                    if (motion_ == BoltMotion::Returning) returnMs_ = kLeanEaseMs;
                    motion_ = BoltMotion::Still;
                }
                break;
            }
            default:
                break;
        }
        leanGun(dtMs);
    }

    updateHoldOpen();
    updateTrigger(dtMs);
    host_.actions.gripSafety.update(dtMs);
    syncDrumSight();

    if (r.hammer && r.hammerRec && host_.gunStatus.get("hammer").text() == "down" &&
        r.hammer->rotation > hammerTarget_)
        r.hammer->rotation = std::max(
            hammerTarget_, r.hammer->rotation - r.hammerRec->drop_speed * dtMs / (1000.0 / 60) * 4);

    if (flashMs_ > 0) {
        flashMs_ -= dtMs;
        if (auto* flash = host_.parts.get("fireflash"))
            flash->alpha = std::max(0.0, flashMs_ / kFlashMs);
    }
    recycleCases(dtMs);

    // Magazine along its path.
    if (magMotion_ != MagMotion::None && r.path) {
        magT_ += (magMotion_ == MagMotion::Leaving ? 1 : -1) * dtMs / kMagazineTravelMs;
        magT_ = std::clamp(magT_, 0.0, 1.0);
        auto& g = *host_.magazineGroup;
        const MagazinePath& p = *r.path;
        // Out through the middle and slow points, easing into the slow stretch.
        double k = magT_;
        double mx = p.medium_x.value_or(p.start_x), my = p.medium_y.value_or(p.start_y);
        double md = p.medium_degree.value_or(0);
        if (k < 0.1) {
            double s = k / 0.1;
            g.x = p.start_x + (mx - p.start_x) * s;
            g.y = p.start_y + (my - p.start_y) * s;
            g.rotation = p.start_degree + (md - p.start_degree) * s;
        } else if (k < 0.4) {
            double s = (k - 0.1) / 0.3;
            g.x = mx + (p.slow_x - mx) * s;
            g.y = my + (p.slow_y - my) * s;
            g.rotation = md + (p.slow_degree - md) * s;
        } else {
            double s = (k - 0.4) / 0.6;
            g.x = p.slow_x + (p.end_x - p.slow_x) * s;
            g.y = p.slow_y + (p.end_y - p.slow_y) * s;
            g.rotation = p.slow_degree + (p.end_degree - p.slow_degree) * s;
        }
        // Out of the gun, and home in it again, the magazine no longer stands where the
        // drawing was last settled for it: a stand-in opened to show it (a stock inletted round
        // it) is drawn whole with it out, and opened again once it is home.
        if (magMotion_ == MagMotion::Leaving && magT_ >= 1) {
            g.isVisible = false;
            magMotion_ = MagMotion::None;
            settleAroundMagazine();
        } else if (magMotion_ == MagMotion::Coming && magT_ <= 0) {
            magMotion_ = MagMotion::None;
            host_.setGunStatus("isMagazineInserted", true);
            host_.gunStatus.publish("magazine_in");
            play("gun_lock");
            settleAroundMagazine();
        }
    }
    well_.update(
        magMotion_ == MagMotion::None && !host_.gunStatus.get("isMagazineInserted").isTrue(),
        r.path);
    placeBumper();
    updateCatch(dtMs);
    host_.actions.builtInBipod.update(dtMs);
    host_.actions.carryingHandle.follow();
    host_.actions.switches.update(dtMs);
    host_.actions.handleSwing.update(dtMs);
    host_.actions.bullpup.update(dtMs);
    host_.actions.frames.update(dtMs);
    host_.actions.dustPlate.update();
}

// ---- magazine ----

void GunMechanism::settleAroundMagazine() {
    if (!host_.magazineGroup) return;
    std::set<const engine::DisplayObject*> moving;
    const std::function<void(const engine::DisplayObject&)> add =
        [&](const engine::DisplayObject& o) {
            moving.insert(&o);
            if (const auto* g = dynamic_cast<const engine::Group*>(&o))
                for (size_t i = 0; i < g->numChildren(); ++i) add(*g->child(i));
        };
    add(*host_.magazineGroup);
    host_.utools.settleAroundMagazine(moving);
}

void GunMechanism::releaseMagazine(bool evenComingIn) {
    const bool turnBack = evenComingIn && magMotion_ == MagMotion::Coming;
    if (!turnBack &&
        (!host_.gunStatus.get("isMagazineInserted").isTrue() || magMotion_ != MagMotion::None))
        return;
    // The rounds go back to the store with the magazine.
    host_.setGunStatus("isMagazineInserted", false);
    host_.setGunStatus("nowMagazineInsertNum", 0);
    host_.setGunStatus("nowMagazineMagID", Value());
    host_.db.setMagazineInGun(host_.activeGunID, std::nullopt);
    magMotion_ = MagMotion::Leaving;
    if (!turnBack) magT_ = 0;
    play("magazine_release");
    host_.gunStatus.publish("magazine_out");
}

void GunMechanism::insertMagazine() {
    if (host_.gunStatus.get("isMagazineInserted").isTrue() || magMotion_ != MagMotion::None) return;
    auto next = host_.db.getMagNext(host_.activeGunID, host_.gunStatus.get("addmag").number(0));
    if (!next || !host_.module) return;
    // Recorded before it is drawn: the magazine branch draws the one the store has in the gun.
    host_.db.setMagazineInGun(host_.activeGunID, next->mag_id);
    // The magazine branch draws the next stored magazine with its rounds.
    Request r = host_.custom.requestFor("magazine");
    r.parts_id = std::nullopt;
    host_.module->generateParts(r);
    host_.setGunStatus("isMagazineInserted", false);
    magMotion_ = MagMotion::Coming;
    magT_ = 1;
    host_.magazineGroup->isVisible = true;
    play("magazine_insert");
}

}  // namespace host
