// The revolver mechanism's state and its parts, shared by the files that work one piece each:
// the cylinder on its crane, the latch, the ejector rod, the speedloader and the lockwork.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"
#include "host/actions/family_mechanism.hpp"
#include "host/actions/hammer_travel.hpp"
#include "host/actions/revolver/cylinder_calls.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/value.hpp"

namespace engine {
class Sprite;
}

namespace host {

class Host;

// The gun option the build reads the live rounds left in the cylinder from.
inline constexpr const char* kSavedRoundsOption = "inserted_ammo_num";

class RevolverMechanism : public FamilyMechanism, public CylinderCalls {
  public:
    explicit RevolverMechanism(Host& host);
    ~RevolverMechanism() override;

    void start() override;
    void update(double dtMs) override;
    void saveState() override;
    std::optional<bool> touch(const std::string& action, const engine::TouchEvent& e,
                              engine::DisplayObject* part) override;
    int roundsHeld() const override;
    // The cylinder closed, then swung out.
    void eachPose(const std::function<void()>& measure) override;

    void changeAmmoPlace(bool first, std::optional<bool> second) override;
    void resetCylinder() override;
    void moveCylinderAmmo() override;
    void updateLayer() override;

  private:
    // ---- chambers and status (revolver_mechanism.cpp)
    int chambers() const;
    int chamberNo() const;
    void setChamberNo(int n);
    int liveRounds() const;
    // Writes the chambers' status keys and saves the live rounds for the gun.
    void chambersChanged();
    // `chamber`: what the chamber under the hammer holds, as on every gun.
    void showChamberUnderHammer();
    // A status written from outside (a drill readying the gun) is taken as the gun's state.
    void followStatus(const std::string& key, const Value& value);
    void play(const std::string& sound);
    template <class T>
    T* recordOn(const std::string& part) const {
        PartRecord* r = findRecord(partNamed(part));
        return r ? r->as<T>() : nullptr;
    }
    engine::DisplayObject* partNamed(const std::string& name) const;
    engine::Sprite* spriteNamed(const std::string& name) const;
    // The part and its pattern layers ("cylinder", "cylinder_layer1", ...).
    std::vector<engine::DisplayObject*> withLayers(const std::string& name) const;

    // ---- cylinder and crane (revolver_cylinder.cpp)
    enum class Swing { Closed, Opening, Open, Closing };
    void setSwing(Swing s);
    void swingOut();
    void placeAssembly();  // every piece of the assembly at swingT_
    // Every piece swung out with the cylinder drawn back near the cylinder's closed line, as
    // the stand-ins draw a cylinder out on its crane; its box stays where swingT_ puts it.
    void drawSwung();
    void updateSwing(double dtMs);
    std::optional<bool> touchCylinder(const engine::TouchEvent& e);
    std::optional<bool> touchCrane(const engine::TouchEvent& e);
    void updateSpin(double dtMs);
    // The cylinder, its layers and the rod part way (0 to 1) into a turn to the next chamber.
    void turnFrames(double k);
    // Where chamber i's round stands in the open cylinder (the speedloader seated).
    engine::Point chamberPlace(int chamber) const;
    engine::Point loaderHome() const;  // the speedloader's built place
    engine::Point loaderSeat() const;  // pushed home against the open cylinder

    // ---- cylinder latch (revolver_latch.cpp)
    bool touchLatch(const engine::TouchEvent& e);
    void placeLatch();
    void updateLatch(double dtMs);
    bool canRelease() const;

    // ---- ejector rod (revolver_ejector.cpp)
    bool touchRod(const engine::TouchEvent& e);
    bool touchClosedRod(const engine::TouchEvent& e);
    void placeRod();
    void updateRod(double dtMs);
    void throwOut();
    void recycleThrown(double dtMs);
    // Takes back every round image still in the air (before the images are rebuilt).
    void recallThrown();

    // ---- speedloader (revolver_speedloader.cpp)
    bool bringSpeedloader();
    void updateSpeedloader(double dtMs);
    void placeLoader(double x, double y, double rotation);
    void letRoundsGo();
    bool loaderAtCylinder() const { return loader_ != Loader::None; }

    // ---- lockwork (revolver_lockwork.cpp): the shared lockwork, the cylinder bound to it
    // What holds the hammer where it is.
    using HammerBy = Lockwork::By;
    HammerBy hammerBy() const { return lockwork_.by(); }
    // The hammer's angles, none without a hammer record.
    std::optional<HammerAngles> hammerAngles() const;
    // The hand turns the cylinder as the hammer rises.
    void hammerTurned(double angle);
    // Gives the lockwork its hooks: the gun status, the sounds, the cylinder and the shot.
    void bindLockwork();
    // A thumb or lever taking the hammer; true while that hand holds it (not on the touch's
    // first phase).
    bool handOnHammer(const engine::TouchEvent& e, HammerBy hand);
    // Let go: cocked at full cock, else back to rest.
    void handOffHammer();
    std::optional<bool> touchHammer(const engine::TouchEvent& e);
    bool touchCocker(const engine::TouchEvent& e, engine::DisplayObject* part);
    bool touchTrigger(const engine::TouchEvent& e);
    void updateLockwork(double dtMs);
    void cock();
    void lowerHammer();
    void fireChamber();
    void placeLockwork();
    double hammerAngle() const { return lockwork_.angle(); }
    bool hammerAtRest() const { return lockwork_.atRest(); }

    Host& host_;
    std::mt19937 rng_{2006};

    // Cylinder: how far swung out (0 closed, 1 out) and where it is going.
    Swing swing_ = Swing::Closed;
    double swingT_ = 0;
    double spinMs_ = 0;                  // a spin still running
    int spinSteps_ = 0;                  // chambers the spin turns (negative: backwards)
    std::optional<double> lockPinRest_;  // the lock pin's x before the cylinder swung out

    // Latch: where along its travel (0 start, 1 end), whether the finger holds it.
    double latchK_ = 0;
    bool latchHeld_ = false;
    double knockInMs_ = -1;  // the knock back comes in this many ms
    bool knocking_ = false;
    bool releasedThisTouch_ = false;

    // Ejector rod: where along its stroke, and the throw of its last stroke.
    double rodK_ = 0;
    bool rodHeld_ = false;
    double rodTapMs_ = 0;
    bool thrown_ = false;
    struct Thrown {
        int chamber = 0;
        double ageMs = 0, restMs = 0;
    };
    std::vector<Thrown> thrownRounds_;

    // Speedloader on its visit to the open cylinder.
    enum class Loader { None, Coming, Pushing, Kicking, Leaving };
    Loader loader_ = Loader::None;
    double loaderT_ = 0;
    int64_t loaderMagId_ = 0;
    engine::Point loaderHome_;         // where the speedloader is built, hidden
    std::vector<int> loaderChambers_;  // the empty chambers its rounds are for

    // Lockwork.
    Lockwork lockwork_;
    bool indexed_ = false;  // this raise has turned the cylinder to the next chamber
    TriggerFinger finger_;
    double pinStruckMs_ = 0;
};

}  // namespace host
