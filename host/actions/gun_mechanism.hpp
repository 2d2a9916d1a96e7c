// The gun's live mechanism: the bolt's travel, the trigger, the hammer, the chamber, the
// magazine going in and out, firing and the ejected cases. One per gun on screen; the touch
// handlers of the part actions drive it and a frame listener runs its motion.
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/group.hpp"
#include "engine/touch_event.hpp"
#include "host/records.hpp"

namespace host {

class Host;

class GunMechanism {
  public:
    explicit GunMechanism(Host& host);

    // Sets the starting status once the gun is built (keys already given are kept).
    void start();
    // One frame of motion.
    void update(double dtMs);
    // Keeps what the store does not hold yet (a round riding into the chamber) before the gun
    // is taken down.
    void saveState();

    // Touches, by the part's action.
    bool touchBolt(const engine::TouchEvent& e);
    bool touchTrigger(const engine::TouchEvent& e);
    bool touchMagazineCatch(const engine::TouchEvent& e);
    bool touchMagazineWell(const engine::TouchEvent& e);
    bool touchSelector(const engine::TouchEvent& e);
    bool touchBoltStop(const engine::TouchEvent& e);
    bool touchRearSight(const engine::TouchEvent& e);
    bool touchStock(const engine::TouchEvent& e);
    bool touchAccessory(const engine::TouchEvent& e, engine::DisplayObject* part);
    bool touchHint(const engine::TouchEvent& e, const std::string& category);

    // What the mechanism can be asked directly (tests, the status line).
    double boltTravel() const { return travel_; }
    int casesInFlight() const;
    // A round stripped from the magazine and not yet chambered.
    int roundsInFlight() const { return feeding_ ? 1 : 0; }
    void fireOnce();  // as a full trigger pull would, on a ready gun
    // The muzzle flash, the shot's sound and the muzzle emitters of one shot.
    void showFlash();
    // False where a family's own mechanism works the trigger group.
    bool sharedTrigger = true;

    // How far back the hand may draw the bolt now (a stock piece in its way); unset: all
    // the way.
    std::optional<double> handTravelLimit;
    // The rounds in the fitted magazine, kept in the store as they change.
    int magazineRounds() const;
    void setMagazineRounds(int n);
    void play(const std::string& sound);

  private:
    struct Refs;
    Refs refs() const;
    // A bolt turned and drawn by hand (`is_boltaction`): it never runs home or cycles itself.
    bool manualBolt() const;
    void setTravel(double t);
    // The bolt's state; "held" also marks the slide held open (isBoltstopEnabled).
    void setBoltState(const std::string& state);
    void placeBoltParts();
    void placeMovingBarrel(const BoltTravel& t);
    void crossed(double from, double to);
    void extract();
    void feed();
    void closeBolt();
    bool canFire() const;
    void fire();
    void dryFire();
    void triggerAngle(double degrees);
    void releaseMagazine();
    void insertMagazine();
    void ejectCase(bool liveRound);
    void recycleCases(double dtMs);
    bool hasHoldOpen() const;

    Host& host_;
    std::mt19937 rng_{12345};

    // Bolt: travel behind the closed place, and how it is moving.
    enum class BoltMotion { Still, Hand, Returning, CycleBack, CycleForward };
    BoltMotion motion_ = BoltMotion::Still;
    double travel_ = 0;
    double grabX_ = 0, grabTravel_ = 0;
    bool feeding_ = false;  // a round rides in front of the bolt
    bool grabbed_ = false;

    // Trigger: how far it is pulled, and whether it must return before the next shot.
    double triggerX_ = 0;
    bool triggerHeld_ = false;
    bool needsReset_ = false;
    // A touch on a bladed trigger that missed the blade: the trigger ignores it to its end.
    bool bladeMissed_ = false;
    double triggerTapMs_ = -1;  // a tap runs a whole pull for a moment

    // Magazine path animation: 0 in the gun, 1 at the end of its path.
    enum class MagMotion { None, Leaving, Coming };
    MagMotion magMotion_ = MagMotion::None;
    double magT_ = 0;
    double catchHoldMs_ = 0;

    double flashMs_ = 0;
    double hammerTarget_ = 0;

    struct Flying {
        size_t group;  // index into the ejected-case groups
        double ageMs = 0, restMs = 0;
    };
    std::vector<Flying> flying_;
    size_t nextCase_ = 1;
};

}  // namespace host
