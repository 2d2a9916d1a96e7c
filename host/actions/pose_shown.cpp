// The gun shown in a pose it was left in: built again after a restart, or with a part fitted in
// place of one that stood so. The part drawn anew takes the pose of the part it replaces.
#include "host/actions/gun_mechanism.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace host {

void GunMechanism::showPose(const GunPose& pose) {
    if (pose.selected_no) host_.actions.selector.standAt(*pose.selected_no);
    if (pose.safety_no) host_.actions.safety.standAt(*pose.safety_no);
    if (pose.handle_frame) host_.actions.handleSwing.standAt(*pose.handle_frame);
    if (host_.gunStatus.get("hammer").text() != pose.hammer)
        host_.setGunStatus("hammer", pose.hammer);
    engine::DisplayObject* hammer = host_.parts.get("hammer");
    if (const Hammer* h = recordOf<Hammer>(hammer)) {
        // Cocked and half cocked it stands in its notch; down, it rests where it falls.
        hammerTarget_ = pose.hammer == "half" ? h->half_degree : h->start_degree;
        hammer->rotation = pose.hammer == "cocked" ? h->full_degree : hammerTarget_;
    }
    // A safety lever set on safe over the slide held back to its notch holds it there.
    leverInNotch_ = pose.bolt == "held" && host_.actions.selector.holdsSlideOpen() &&
                    host_.actions.selector.onSafe() && slideAtLeverNotch();
    // A bolt standing back carries the parts built anew with it; at rest they are built where it
    // leaves them.
    if (travel_ > 0) {
        placeBoltParts();
        host_.setGunStatus("boltX", travel_);
    }
    // A handle in its notch is drawn lifted into it.
    if (handleLocked_) showHandleLift(1);
    // The stops are drawn afresh, engaged where they hold the bolt.
    stopEngaged_ = !(stopRaised_ || host_.gunStatus.get("bolt").text() == "held");
    updateHoldOpen();
}

bool GunMechanism::standAsLeft(const GunPose& pose, bool rides) {
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    if (!t) return false;
    if (pose.bolt == "open" && manualBolt()) {
        setTravel(pose.bolt_x, false);
        return travel_ > 0;
    }
    // The handle is lifted back into its notch, the bolt standing where it held it.
    if (pose.bolt == "locked" && t->cock_up) {
        setTravel(pose.bolt_x, false);
        if (travel_ <= 0) return false;
        setHandleLocked(true);
        handleLift_ = 1;
        return true;
    }
    // The round binds again short of the chamber, the bolt at its jam stop.
    if (pose.bolt == "jammed" && rides && canJam()) {
        setTravel(t->jammed_x - t->start_x, false);
        setJammed(true);
        return true;
    }
    return false;
}

}  // namespace host
