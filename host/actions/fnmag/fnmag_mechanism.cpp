/*
 * Ties the cover, barrel, release and handle into one mechanism. The start reads the active gun's
 * stored options and poses the parts, each update advances the cover's swing and draws the parts
 * again, and a touch goes to whichever part answers its action. The cover's share of its swing and
 * the barrel's travel are plain numbers that the place calls put on the drawn groups, so changing
 * a number shows nothing until its place call runs.
 */
#include "host/actions/fnmag/fnmag_mechanism.hpp"

#include <algorithm>

#include "engine/group.hpp"
#include "host/actions/fnmag/fnmag_core.hpp"
#include "host/actions/pose_keeper.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace host {

std::unique_ptr<FamilyMechanism> makeFnmagMechanism(Host& host) {
    return std::make_unique<FnmagMechanism>(host);
}

FnmagMechanism::FnmagMechanism(Host& host)
    : host_(host), handle_(host.actions.carryingHandle), release_(host) {}

GunMechanism& FnmagMechanism::mech() {
    return host_.actions.mechanism;
}

void FnmagMechanism::play(const std::string& sound) {
    host_.sound.play(sound);
}

// With no active gun nothing is stored, and the change lasts only as long as this object.
void FnmagMechanism::keep(const char* option, double value) {
    if (!host_.activeGunID.empty()) host_.db.setMygunOption(host_.activeGunID, option, value);
}

void FnmagMechanism::start() {
    // The gun stands as it was left: the options say how, and nothing sounds.
    auto option = [&](const char* name) {
        // An option never stored reads as 0, which gives a shut cover, a barrel with no travel and
        // a release not pressed.
        auto o = host_.activeGunID.empty() ? std::nullopt
                                           : host_.db.getMygunOption(host_.activeGunID, name);
        return o ? o->num : 0.0;
    };
    // The cover is asked for first: a stored 1 on a gun without one would leave the state open and
    // refuse every shot.
    bool open = hasCover() && option("feedcover_open") >= 1;
    coverK_ = open ? 1 : 0;
    setCover(open ? Cover::Open : Cover::Closed);
    placeCover();
    barrelOut_ = std::clamp(option("barrel_out"), 0.0, kBarrelTravel);
    host_.setGunStatus("barrelOut", barrelOut_);
    host_.setGunStatus("isBarrelIn", barrelSeated());
    // Read after the barrel's travel is set, since a stored press counts only with the barrel
    // seated.
    release_.setPressed(barrelSeated() && option("barrel_released") >= 1);
    placeBarrel();
    grip_ = Grip::Undecided;
    giveBeltItsTouch();
}

void FnmagMechanism::saveState() {
    // A cover still swinging either way is stored as open, so the next start finds it fully
    // raised.
    keep("feedcover_open", cover_ == Cover::Closed ? 0 : 1);
    keep("barrel_out", barrelOut_);
    keep("barrel_released", release_.pressed());
}

void FnmagMechanism::update(double dtMs) {
    updateCover(dtMs);
    // A part the user fitted meanwhile is drawn where the mechanism has it.
    placeCover();
    // The cover turned up off the receiver, or shut on it again, is drawn as it now stands.
    if (const bool turned = coverK_ > 0; turned != coverTurned_) {
        coverTurned_ = turned;
        host_.utools.resettleStandIns();
    }
    placeBarrel();
    release_.show();
    giveBeltItsTouch();
}

std::optional<Notice> FnmagMechanism::refusesShot() const {
    // A closing cover still refuses the shot, until its swing reaches 0. With the barrel out as
    // well, the cover is the one named.
    if (cover_ != Cover::Closed) return Notice::FeedCoverOpen;
    if (!barrelSeated()) return Notice::NoBarrel;
    return std::nullopt;
}

std::optional<bool> FnmagMechanism::touch(const std::string& action, const engine::TouchEvent& e,
                                          engine::DisplayObject* part) {
    const PartRecord* rec = findRecord(part);
    if (action == "magazinecatch" && rec && rec->type == std::string("feedcover_push"))
        return touchCatch(e);
    if (action == "feedcover" && hasCover()) return touchCover(e);
    if (action == "belt") return touchBelt(e);
    if (action == "barrelrelease" && release_.present()) {
        release_.touch(e, barrelSeated());
        keep("barrel_released", release_.pressed());
        return true;
    }
    if (action == "handle" && handle_.present()) return touchHandle(e);
    // Off its seat, the barrel leaves no chamber for the bolt to run home to.
    if (action == "bolt" && !barrelSeated()) {
        if (e.phase == engine::TouchPhase::Began) host_.notice(Notice::NoBarrel);
        return true;
    }
    return std::nullopt;
}

void FnmagMechanism::eachPose(const std::function<void()>& measure) {
    // Each stock pose is measured twice: with cover and barrel as they stand, then with both at
    // full travel.
    host_.actions.stockTravel.eachPose([&] {
        measure();
        PoseKeeper kept;
        for (const char* g : {"feedcoverGroup", "feedcoverShadowGroup"}) kept.keep(host_.group(g));
        kept.keep(host_.barrelGroup.get());
        kept.keep(host_.barrelShadowGroup.get());
        kept.keep(host_.parts.get("handle"));
        const double k = coverK_, out = barrelOut_;
        coverK_ = 1;
        barrelOut_ = kBarrelTravel;
        placeCover();
        placeBarrel();
        handle_.drawAt(true, -barrelOut_);
        measure();
        // The numbers go back before the place calls that draw from them. The cover's state is
        // never touched here, so measuring changes no status.
        coverK_ = k;
        barrelOut_ = out;
        placeCover();
        placeBarrel();
    });
}

}  // namespace host
