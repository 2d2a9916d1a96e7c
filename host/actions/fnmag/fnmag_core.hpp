// fnmag's own mechanism, shared by the files that work one piece each: the feed cover with the
// belt under it (fnmag_cover.cpp) and the barrel change (fnmag_barrel.cpp).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"
#include "host/actions/barrel_release.hpp"
#include "host/actions/family_mechanism.hpp"
#include "host/actions/handle.hpp"
#include "host/notice.hpp"

namespace engine {
class Group;
}

namespace host {

class Host;
class GunMechanism;

// How far forward the barrel group travels from its seat until it is off the gun.
inline constexpr double kBarrelTravel = 160;
// How long the feed cover takes to swing open or shut.
inline constexpr double kCoverSwingMs = 250;

// Whether a finger at `at` (content units) is on the part: its box grown about its middle to a
// finger's size where it is smaller, as the touches find it.
bool underFinger(const engine::DisplayObject& o, engine::Point at);

class FnmagMechanism : public FamilyMechanism {
  public:
    explicit FnmagMechanism(Host& host);

    void start() override;
    void update(double dtMs) override;
    void saveState() override;
    std::optional<bool> touch(const std::string& action, const engine::TouchEvent& e,
                              engine::DisplayObject* part) override;
    std::optional<Notice> refusesShot() const override;
    // At rest, then with the cover open, the handle up and the barrel out.
    void eachPose(const std::function<void()>& measure) override;

    enum class Cover { Closed, Opening, Open, Closing };
    Cover cover() const { return cover_; }
    // How far forward of its seat the barrel stands (0 seated, kBarrelTravel out).
    double barrelOut() const { return barrelOut_; }
    bool barrelSeated() const { return barrelOut_ <= 0; }

  private:
    GunMechanism& mech();
    void play(const std::string& sound);
    // Keeps a piece's state as the gun's option, for the next build.
    void keep(const char* option, double value);

    // ---- feed cover and belt (fnmag_cover.cpp)
    engine::Group* coverGroup() const;
    double openDegree() const;
    bool hasCover() const;
    bool touchCatch(const engine::TouchEvent& e);
    bool touchCover(const engine::TouchEvent& e);
    bool touchBelt(const engine::TouchEvent& e);
    void swing(bool open);
    void setCover(Cover c);
    void updateCover(double dtMs);
    // Both cover groups at coverK_ of the way open.
    void placeCover();
    // The belt and the feed tray take the belt's touch, also once drawn anew.
    void giveBeltItsTouch();

    // ---- barrel change (fnmag_barrel.cpp)
    bool touchHandle(const engine::TouchEvent& e);
    // Moves the barrel to `out` forward of its seat, with its sounds and status at the seat and
    // at the end.
    void drawBarrel(double out);
    void placeBarrel();

    Host& host_;
    // The shared carrying handle (the host's), which this gun's barrel carries along.
    CarryingHandleAction& handle_;
    BarrelReleaseAction release_;

    Cover cover_ = Cover::Closed;
    double coverK_ = 0;  // 0 closed, 1 open
    // Whether the stand-ins were last settled with the cover turned up.
    bool coverTurned_ = false;
    // Whether the touch on the catch now opened the cover over a belt and has not yet said
    // that the belt stays on the tray.
    bool openedOverBelt_ = false;

    double barrelOut_ = 0;
    // The handle's touch: not yet told apart, lifting the handle, carrying the barrel, or
    // refused (said why once).
    enum class Grip { Undecided, Lift, Carry, Refused };
    Grip grip_ = Grip::Undecided;
    double grabOut_ = 0;
};

}  // namespace host
