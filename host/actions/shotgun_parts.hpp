// Parts the shotguns add to the shared mechanism: the push safety knob, the secondary parts the
// mechanism moves (a dust cover that slides open, a shell elevator that dips) and the charging
// handle that swings out through its frames under the hand.
#pragma once

#include <memory>
#include <optional>

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"

namespace host {

class Host;

class SafetyAction {
  public:
    explicit SafetyAction(Host& host) : host_(host) {}
    // Settles the knob's scale and the status on the position `safetyNo` names.
    void set_status();
    // Whether the separate safety stands on a safe position (false on a gun without one).
    bool engaged() const;
    // A press moves the knob to its position's next one; nullopt on a gun without a knob.
    std::optional<bool> press(const engine::TouchEvent& e);

  private:
    // The position `safetyNo` names, 1 where it names none in the list; 0 without a knob.
    int position() const;
    Host& host_;
};

// A part that dips to its end angle and comes back, 100 ms each way: its share of the way to
// the end angle `ms` into the dip (0 at the start, 1 at the turn); nullopt once it is back.
std::optional<double> dipShare(double ms);

class SwitchAction {
  public:
    explicit SwitchAction(Host& host) : host_(host) {}
    // Sets the starting status of a sliding part (kept across rebuilds) and draws it there.
    void start();
    // The bolt stands `travel` behind its closed place: a sliding part opens on its first move.
    void boltMoved(double travel);
    // A turning part dips to its end angle and comes back.
    void dip();
    bool dipping() const { return dipMs_ >= 0; }
    void update(double dtMs);

  private:
    Host& host_;
    // Time into a dip (down, then back up); -1: not dipping.
    double dipMs_ = -1;
    // The sliding part last drawn: a part built anew is drawn where its state puts it at once.
    std::weak_ptr<engine::DisplayObject> drawn_;
};

// A charging handle of type "swing": its frame follows the hand's stroke out, and it swings back
// to its rest frame once let go.
class HandleSwing {
  public:
    explicit HandleSwing(Host& host) : host_(host) {}
    // The hand holds the handle with the bolt `share` (0 to 1) of the stroke back.
    void pull(double share);
    void letGo() { held_ = false; }
    // Lifted `share` (0 to 1) into the notch at the end of the stroke: the frames from the
    // swung-out one to `cockup_max_sprite_no`. False for a handle without those frames.
    bool lift(double share);
    // Slapped out of the notch: it drops to `cockup_return_max_sprite_no` and swings home.
    void dropFromNotch();
    void update(double dtMs);

  private:
    Host& host_;
    bool held_ = false;
    // Slapped out of its notch: it swings home with the bolt even where, let go, it would not.
    bool homing_ = false;
    double backMs_ = 0;  // time since the last frame stepped back
};

}  // namespace host
