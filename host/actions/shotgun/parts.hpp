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

// A separate safety beside the selector: a knob shown by its scale ("push"), a button shown by
// its frame ("pushsprite") or a lever turned about its anchor ("rotate").
class SafetyAction {
  public:
    explicit SafetyAction(Host& host) : host_(host) {}
    // Settles the status and the drawing on one position: a knob or button is drawn at the
    // position `safetyNo` names, a lever is in the position whose angle it is drawn nearest.
    void set_status();
    // Whether the separate safety stands on a safe position (false on a gun without one).
    bool engaged() const;
    // A press moves a knob or button to its position's next one, a lever turns under the
    // finger; nullopt on a gun without a separate safety.
    std::optional<bool> press(const engine::TouchEvent& e);
    // Stands at position `no`, drawn there with its status, without a click (a gun shown as it
    // was left); a position the safety lacks does nothing.
    void standAt(int no);

  private:
    // The position `safetyNo` names, 1 where it names none in the list; 0 without a safety.
    int position() const;
    // The lever's touch: it follows the finger and, let go, locks into a position.
    bool turn(const engine::TouchEvent& e);
    // Where the lever let go at its drawn angle comes to rest, having left position `from`.
    int restingPosition(int from) const;
    // Goes to position `no` (a lever turned to its angle), with the status and the click.
    void moveTo(int no);
    Host& host_;
    // The lever's grab: where the finger landed, the angle and the position it stood at.
    double grabX_ = 0, grabY_ = 0, grabDegree_ = 0;
    int grabNo_ = 0;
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
    // Let go, it swings back a frame at a time; `cockhandleFrame` says the frame it shows.
    void update(double dtMs);
    // Shows `frame` (held to its sheet), let go there: a gun shown as it was left.
    void standAt(int frame);

  private:
    void swingBack(double dtMs);
    Host& host_;
    bool held_ = false;
    // Slapped out of its notch: it swings home with the bolt even where, let go, it would not.
    bool homing_ = false;
    double backMs_ = 0;  // time since the last frame stepped back
    // The share of the stroke the hand last drew it to, and whether it is pushing it home.
    double share_ = 0;
    bool pushing_ = false;
};

}  // namespace host
