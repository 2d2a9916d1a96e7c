// The built-in bipod's part action: a tap on the near upper leg unfolds or folds the legs, a
// tap on the near lower leg slides the feet out or in; the spring follows the legs. Dragged,
// the legs follow the finger about their pivot and settle at the nearer end when let go.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"

namespace host {

class Host;

class BipodAction {
  public:
    explicit BipodAction(Host& host) : host_(host) {}

    // Takes up a bipod built anew (another leg object) folded, whatever the last one did, with
    // its far foot's anchor as built; false when the gun has no bipod with legs.
    bool follow();
    // The touches of the near upper leg ("bipod") and of its lower section ("bipod_foot");
    // nullopt without a bipod with legs.
    std::optional<bool> touchLegs(const engine::TouchEvent& e);
    std::optional<bool> touchFeet(const engine::TouchEvent& e);
    // Draws the bipod where it stands and settles isBipodOpen and isBipodFootOut.
    void place();
    // Sends the legs down and then the feet out, as a tap on each does.
    void unfold();
    // One frame of the legs' and feet's travel; come to rest, or held still part way by a
    // finger, the drawing is settled where the legs stand (the openings cut for them where they
    // stood before closed, the posts reaching them where they hang now); still moving, the
    // openings and posts that follow the legs are worked out where they stand this frame.
    void update(double dtMs);
    // The pieces drawn at legsAt and feetAt, the status left alone.
    void pose();
    // Calls `measure` with the legs down and the feet out, then draws the bipod as it stood.
    void eachPose(const std::function<void()>& measure);
    // Lets the mount the legs hang from answer a touch as the near upper leg does, where a
    // control the user works is drawn on the mount over an unseen touch area of its own (a barrel
    // release drawn on the clamp as a knob): the mount is what the finger sees round the
    // control, so a finger on it lets the legs down or folds them rather than reaching the
    // control's wider area; the control keeps its drawing and its area beyond the mount. Where
    // the mount is drawn over a drawn control's box (a grenade sight folded down behind the
    // clamp), its drawing stands for the legs' touch, and the control gives way to it there.
    void standMountForLegs();

    // Where the legs and feet stand: 0 folded (drawn in), 1 down (out).
    double legsAt = 0, feetAt = 0;

  private:
    Host& host_;
    std::weak_ptr<engine::DisplayObject> legs_;
    // The mount standMountForLegs last gave the legs' touch, or made its drawing stand for
    // them, to take it back from, and the controls beneath it it made give way to it there.
    std::weak_ptr<engine::DisplayObject> lentMount_, standingMount_;
    std::vector<std::weak_ptr<engine::DisplayObject>> yieldingToMount_;
    // Where the touches sent them; the far lower section's anchor x with its foot drawn in.
    double legsTarget_ = 0, feetTarget_ = 0;
    double farFeetStartX_ = 0;
    // The drag under way: the finger's angle about the pivot, where the legs stood and where
    // they were bound when it took them, and whether it has moved far enough to be a drag rather
    // than a tap.
    struct Drag {
        double grabAngle = 0, grabAt = 0, grabTarget = 0;
        bool moved = false;
    };
    std::optional<Drag> drag_;
    // Where the legs and feet stood last frame and how long they have stood so; where they stood
    // when the drawing was last settled for them.
    double shownLegs_ = 0, shownFeet_ = 0, stillMs_ = 0;
    double settledLegs_ = 0, settledFeet_ = 0;
    // Whether only the legs' part of the drawing was worked out since it was last settled.
    bool partly_ = false;
    // With no legs left to follow, the status no longer says they stand open or out.
    void forgetLegs();
    // The finger's angle about the legs' pivot, in degrees (content coordinates).
    double angleAbout(const engine::DisplayObject& foot, double x, double y) const;
    // Follows a drag of the legs; true while the touch is a drag.
    bool dragLegs(const engine::TouchEvent& e);
    // Settles the drawing once the legs have moved and stand: come to rest where they were sent,
    // or held still under a finger for a moment; not at every step of a drag (a settle costs
    // several times what a frame's work should), where only what follows the legs is worked out
    // anew.
    void settleWhereTheyStand(double dtMs);
    // Plays the bipod's sound and leaves its name in the status (bipodSound).
    void sound(const char* name);
};

}  // namespace host
