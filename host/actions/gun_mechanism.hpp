// The gun's live mechanism: the bolt's travel, the trigger, the hammer, the chamber, the
// magazine going in and out, firing and the ejected cases. One per gun on screen; the touch
// handlers of the part actions drive it and a frame listener runs its motion.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/group.hpp"
#include "engine/touch_event.hpp"
#include "host/actions/magazine_well.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/notice.hpp"
#include "host/records.hpp"

namespace host {

class Host;
struct GunPose;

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
    // Calls `measure` with the bolt (the slide) home, then drawn back to the end of its travel,
    // and puts it back where it stood.
    void eachPose(const std::function<void()>& measure);
    // Calls `measure` with the bolt home, then drawn back, alone: nothing else is posed.
    void eachBoltPose(const std::function<void()>& measure);

    // Touches, by the part's action.
    bool touchBolt(const engine::TouchEvent& e);
    bool touchTrigger(const engine::TouchEvent& e);
    bool touchMagazineCatch(const engine::TouchEvent& e);
    bool touchMagazineWell(const engine::TouchEvent& e);
    // The empty well's touch area while no magazine is in; null otherwise.
    const engine::DisplayObject* emptyWell() const { return well_.area(); }
    bool touchSelector(const engine::TouchEvent& e);
    // `touched`: the stop the touch is on (a gun may have two); unset, the gun's first stop.
    bool touchBoltStop(const engine::TouchEvent& e, engine::DisplayObject* touched = nullptr);
    bool touchRearSight(const engine::TouchEvent& e);
    bool touchStock(const engine::TouchEvent& e);
    bool touchAccessory(const engine::TouchEvent& e, engine::DisplayObject* part);
    // The barrel release of a recoiling barrel group (`barrelrelease`): a press frees the group
    // from the bolt, the next sends a group drawn alone home. Nullopt for any other part.
    std::optional<bool> touchBarrelRelease(const engine::TouchEvent& e,
                                           engine::DisplayObject* part);
    // A draw on the barrel group (its muzzle) while the release has freed it: the group comes
    // back alone and stays where let go. Nullopt while the group is held to the bolt.
    std::optional<bool> touchFreeBarrel(const engine::TouchEvent& e, engine::DisplayObject* part);
    // How far the freed barrel group stands drawn back alone.
    double barrelDrawn() const { return barrelDrawn_; }
    bool touchHint(const engine::TouchEvent& e, const std::string& category);

    // What the mechanism can be asked directly (tests, the status line).
    double boltTravel() const { return travel_; }
    // Where the slide's group (a pistol's `cockerGroup`) stands with the bolt home; none where
    // the slide does not ride on the bolt.
    std::optional<double> slideGroupHomeX() const;
    // The handle sits in its notch, holding the bolt back; the bolt stands jammed.
    bool handleLocked() const { return handleLocked_; }
    bool jammed() const { return jammed_; }
    int casesInFlight() const;
    // A round stripped from the magazine and not yet chambered.
    int roundsInFlight() const { return feeding_ ? 1 : 0; }
    // Strips the magazine's next round to ride in front of the bolt, chambered when the bolt
    // closes; false where none comes (one rides already, the chamber is not empty, the
    // magazine is empty).
    bool feedRound();
    void fireOnce();  // as a full trigger pull would, on a ready gun
    // The muzzle flash, the shot's sound and the muzzle emitters of one shot.
    void showFlash();
    // Puts the muzzle flash where a shot shows it, nothing more; false where a shot shows none
    // (no flash, a suppressor).
    bool placeFlash();
    // False where a family's own mechanism works the trigger group.
    bool sharedTrigger = true;
    // The safety holds the trigger and the hammer: on safe, unless the lever locks only the
    // firing pin.
    bool safeHoldsLockwork() const;

    // How far back the hand may draw the bolt now (a stock piece in its way); unset: all
    // the way.
    std::optional<double> handTravelLimit;
    // The lever reads each position's drag senses (a family whose layouts give them with
    // care); otherwise every turning lever steps to the next position on a drag down.
    bool leverDragSenses = false;
    // The way (+1 next, -1 previous) a drag of (dx, dy) takes a lever from position `at`: along
    // the axis the finger moved most (x on a sliding safety), down or rearwards to the next,
    // turned round by the position's reverse flags, a move_both position's split flags read
    // for each sense by itself.
    static int leverDragStep(const SelectorPosition& at, double dx, double dy, bool sliding);
    // The rounds in the fitted magazine, kept in the store as they change.
    int magazineRounds() const;
    void setMagazineRounds(int n);
    void play(const std::string& sound);
    // The fitted magazine leaves along its path, its rounds back to the store with it; with
    // `evenComingIn`, one still on its way in turns back out from where it stands.
    void releaseMagazine(bool evenComingIn = false);
    // A touch asking for a magazine: the next stored one comes in, or the user is told none is.
    void bringMagazine();
    // A magazine on its way out or in.
    bool magazineMoving() const { return magMotion_ != MagMotion::None; }

    // Why a safety would not go on now: one that holds only a cocked hammer (`denyCockedFull`),
    // none at half cock (`denyCockedHalf`), or whose block needs the bolt home
    // (`denyBoltReady`); none where it goes on.
    std::optional<Notice> safeRefusal(bool denyCockedFull, bool denyCockedHalf,
                                      bool denyBoltReady) const;

    // The gun stands in `pose`: its selector, its safety and its hammer set there with their
    // status, and the bolt's parts, the hammer and the bolt stops drawn where the gun's state
    // holds them. A gun built again as it was left, and a part fitted in place of one that stood
    // so, take it (a barrel fitted while the slide is held open stands tilted or drawn back with
    // the slide).
    void showPose(const GunPose& pose);
    // No hand on the bolt and the bolt not running: where it stands, it stays.
    bool boltStill() const { return motion_ == BoltMotion::Still && !grabbed_; }
    // A part the slide carries on the frame, built again, stands where the slide holds it.
    void ridersRebuilt();
    // A magazine's base pad drawn outside the magazine group (`magazine_bumper`) stands where
    // the group stands, turned and shown as it is.
    void placeBumper();

  private:
    struct Refs;
    Refs refs() const;
    // Where a shot leaves the muzzle, in the gun's layers, and how big its fire is drawn.
    struct MuzzleFire {
        engine::Point at;
        double scale;
    };
    std::optional<MuzzleFire> muzzleFire() const;
    bool suppressed() const;
    // A bolt turned and drawn by hand (`is_boltaction`): it never runs home or cycles itself.
    bool manualBolt() const;
    // `crossing`: the bolt is drawn there, cocking, extracting and feeding on its way; without,
    // it is placed there (a gun built as it was left).
    void setTravel(double t, bool crossing = true);
    // How far behind its closed place the bolt can stand: the end of its stroke, or the
    // hold-open point where that lies further back.
    double travelEnd() const;
    // How far back the hand may draw the bolt now: a stock piece or the safety in its way.
    double handStop() const;
    // Where, behind the closed bolt, the bolt running home strips the top round: its feed point,
    // or its hold-open point where that lies short of it (a bolt held open stands behind the
    // magazine's top round, so let go from there it feeds).
    double feedPoint() const;
    // The hand moves the bolt to `to`; eased home with a round riding, it jams.
    void handTravel(double to);
    void setJammed(bool jammed);
    // The bolt placed where a pose the gun is built in leaves it: locked back by its handle,
    // jammed on its riding round, or (a bolt worked by hand) drawn back; false where the pose
    // leaves it home. `rides`: a round rides before it (counted in the store as chambered).
    bool standAsLeft(const GunPose& pose, bool rides);
    // A bolt that jams when eased home by hand: a self-loading one with a jam stop.
    bool canJam() const;
    // A handle that lifts into a notch at the end of its stroke (`cock_up`): the finger's
    // lift while the hand holds the bolt there; let go lifted, it locks the bolt back; a touch
    // on the locked handle presses it down and lets the bolt run home; its frames.
    void liftHandle(const engine::TouchEvent& e);
    bool lockHandle();
    void releaseHandle();
    void setHandleLocked(bool locked);
    void showHandleLift(double share);
    // The whole gun's answer to the hand's stroke (the cocking effect).
    void leanGun(double dtMs);
    // The bolt's state; "held" also marks the slide held open (isBoltstopEnabled).
    void setBoltState(const std::string& state);
    void placeBoltParts();
    // A bolt head riding in the carrier standing at `carrierX`: its place and its frame.
    void placeBoltHead(double carrierX);
    void placeMovingBarrel(const BoltTravel& t);
    // The frame parts that ride with the slide (a synced bushing and plug, a second plug) at
    // their offsets from it.
    void placeSlideRiders(const BoltTravel& t);
    // The moving barrel's status once the gun is built: at rest, its block holding it.
    void startBarrel();
    void placeBarrelGroups(double x, double y, double degree);
    // How far the barrel stands behind its rest place and how far it is turned (barrelX,
    // barrelDegree).
    void publishBarrelPose(double back, double degree);
    // A barrel's locking block holding it to the carrier (isBarrelLocked), or turned out.
    void setBarrelLocked(bool locked);
    // A bolt with two closing speeds closes fast on the forward run after a pull's first shot
    // (the an94's pair of rounds); off: the normal speed in force again.
    void closeFast(bool on);
    void crossed(double from, double to);
    void extract();
    void feed();
    void closeBolt();
    // How near a stop the bolt must come to reach it: the finger's travel comes through the
    // scale the gun is drawn at, and a stroke as long as the stop's place may round short of it.
    static constexpr double kStrokeReach = 1e-6;
    // The hand pushed the bolt home: a manual stroke short of the feed point is said.
    void closeByHand();
    // The hand's stroke ended short of cocking a hammer that is down.
    bool leftUncocked() const;
    // A tap on a closed bolt (the finger lifted where it landed, nothing drawn) moves nothing:
    // the touch says how the bolt is worked, a self-loader's or a bolt action's alike.
    void sayHowATapWorks(const engine::TouchEvent& e);
    bool canFire() const;
    // A double-action-only trigger (`is_action_only`): the hammer never stays cocked.
    bool actionOnly() const;
    void fire();
    void dryFire();
    // The trigger's frame: the finger's pull, the blade, the shot and the reset.
    void updateTrigger(double dtMs);
    // A burst under way fires its next round once the bolt is home, whether the finger is
    // still on the trigger or not; `mayFallDry`: a hammer left with nothing to fire falls.
    void continueBurst(bool mayFallDry);
    // Where the selector and a burst selector beside it stand (`selectedNo`,
    // `selectedBurstNo`): a burst ends when either moves.
    std::pair<int, int> selectorPlace() const;
    // Why a press on the trigger now would do nothing; none where it fires or clicks.
    std::optional<Notice> triggerRefusal() const;
    // Why the family's own mechanism holds the shot back (a cover open, no barrel); none.
    std::optional<Notice> familyRefusal() const;
    void insertMagazine();
    // The openings cut to show the magazine, and the joins reaching it, worked out anew where it
    // stands now: out of the gun, or home in it again.
    void settleAroundMagazine();
    // The catch's frame: a let-go catch going home; and drawing it at its press.
    void updateCatch(double dtMs);
    void placeCatch();
    void ejectCase(bool liveRound);
    void throwCase(size_t group);
    // A belt-fed gun sheds the link of the case's number from the bolt's place.
    void throwLink(size_t i);
    void throwBody(engine::DisplayObject& o);
    void recycleCases(double dtMs);
    bool hasHoldOpen() const;
    // A bolt that a hold-open or a safety lever can hold back: a gun built held open stands so;
    // and one its layout drew held open (the bolt, or the slide group, behind closed).
    bool canBeHeldOpen() const;
    bool drawnHeldOpen() const;
    // Whether the slide running forward to `target` is caught by the stop; catching it; the
    // stop's frame (its lever, the thumb's press and lift).
    bool holdOpenCatches(double target) const;
    void holdOpen();
    // Lets a slide held open run home, as a press on the slide stop does; false where the
    // slide is not held open.
    bool releaseHeldSlide();
    // The selector lever: turned to position `no` (its angle, or its x on a sliding safety),
    // with the status and the click.
    void turnLever(int no);
    // The lever turned onto a decocking position (`is_decock`) lets a cocked hammer down
    // without a shot: to half cock with `decock_mode` "half", else all the way to rest.
    void decockHammer(const SelectorPosition& to);
    // Whether the lever turned onto `to` lowers the hammer: a decocking position with the
    // hammer cocked (or at half cock, for one that lowers it all the way).
    bool decockLowers(const SelectorPosition& to) const;
    // A lever pushed on from a position with is_over_rotate_return into the next, which it
    // springs back from to its return_position when let go (releasing a slide held open on the
    // way where that position has is_boltstop_release); nullopt where the touch is the lever's
    // ordinary step. `now` is the lever's position, `d` the drag along the lever's way.
    std::optional<bool> pushLeverOn(const engine::TouchEvent& e, const Selector& sel, int now,
                                    double d);
    // A tap on a lever with no other position to rest in (a decocker beside fire alone) presses
    // it: pushed on and let spring back, and where it finds no hammer to lower it says so; false
    // where the lever cannot be pushed on from `now`.
    bool pressLeverOn(const Selector& sel, int now);
    // The position a tap steps to: the next round from `now`, past the positions the lever only
    // springs back from.
    static int nextRestingPosition(const Selector& sel, int now);
    // Why the lever will not go from position `now` onto the safe position `next`: a frame
    // safety that holds only a cocked hammer (`denyCockedFull`), none at half cock
    // (`denyCockedHalf`), or whose block needs the slide home (`denyBoltReady`).
    std::optional<Notice> leverRefusal(const Selector& sel, int now, int next) const;
    // The slide stands at the notch the safety lever's block enters (at stop_x or behind it).
    bool slideAtLeverNotch() const;
    // The lever turned onto or off its safe position: a lever that holds the slide open takes
    // the notch or lets the slide go.
    void leverMoved(const SelectorPosition& to);
    // The lever's block stands in the notch now: set there and still on safe (a lever fitted
    // anew starts on fire and holds nothing).
    bool leverHoldsSlide() const;
    // Moves shorter than this on a lever are a tap.
    static constexpr double kLeverTap = 4;
    void updateHoldOpen();
    // A drum rear sight ("an94sprite") says which frame it shows (rearSightNo), also once
    // built anew.
    void syncDrumSight();

    Host& host_;
    std::mt19937 rng_{12345};

    // Bolt: travel behind the closed place, and how it is moving.
    enum class BoltMotion { Still, Hand, Returning, CycleBack, CycleForward };
    BoltMotion motion_ = BoltMotion::Still;
    double travel_ = 0;
    double grabX_ = 0, grabY_ = 0, grabTravel_ = 0;
    // The recoiling barrel group drawn back alone, freed by its release; where the draw began.
    double barrelDrawn_ = 0, barrelGrabX_ = 0, barrelGrabDrawn_ = 0;
    bool barrelGrabbed_ = false;
    engine::Point leverGrab_;  // where a touch on the selector lever began
    bool feeding_ = false;     // a round rides in front of the bolt
    bool fastClose_ = false;   // the cycle's forward run is the fast close
    bool grabbed_ = false;
    // The furthest the hand's stroke has drawn the bolt, and whether it was told why the
    // stroke did nothing.
    double strokeFurthest_ = 0;
    // The furthest the bolt stood drawn since it was last closed, over every stroke.
    double openFurthest_ = 0;
    bool strokeNoticed_ = false;
    bool jammed_ = false;  // eased home by hand, the bolt stands at its jam stop
    // The handle sits in its notch, holding the bolt back; how far it is lifted towards it (0
    // down, 1 in the notch) and where the finger stood when the bolt reached the end.
    bool handleLocked_ = false;
    double handleLift_ = 0;
    std::optional<double> liftFromY_;
    // The cocking effect as applied to the gun now, the ready jolt's and the return's clocks.
    double leanDegree_ = 0, leanX_ = 0;
    double readyMs_ = -1, returnMs_ = 0;

    // Trigger: how far it is pulled, and whether it must return before the next shot.
    TriggerFinger finger_;
    MagazineWell well_{host_};
    bool needsReset_ = false;
    // Rounds fired since the trigger last stood forward of its reset angle (a burst's count).
    int shotsThisPull_ = 0;
    // The pull's rounds were held to the one of a two-stage trigger's first stage.
    bool stageStop_ = false;
    // The rounds a burst begun by a pull still owes (a press of any length fires the whole
    // count), and where the selector stood when it began.
    int burstOwed_ = 0;
    std::pair<int, int> burstSelector_;
    // A "glock" trigger that let the striker go waits at its rear stop for the slide's reset.
    bool triggerBack_ = true;

    // Slide stop: pressed down by the thumb while the released slide runs home, raised by it
    // into the path of a slide the hand holds back, and whether its lever shows it engaged.
    bool releasedByStop_ = false, stopRaised_ = false, stopEngaged_ = false;
    // A thumb on a stop that had nothing to release: a stop shown by its frames shows it pushed.
    bool thumbOnStop_ = false;
    // The stop the thumb is on (of the gun's one or two): a stop pushed along y stands at its
    // end under it.
    std::weak_ptr<engine::DisplayObject> thumbStop_;
    // The safety lever set on safe over a slide drawn back to its notch (`isSafetyHoldOpen`):
    // its block stands in the notch and holds the slide open at stop_x until it is taken off.
    bool leverInNotch_ = false;

    // Magazine path animation: 0 in the gun, 1 at the end of its path.
    enum class MagMotion { None, Leaving, Coming };
    MagMotion magMotion_ = MagMotion::None;
    double magT_ = 0;
    // Magazine catch: how far it is pressed (0 at rest, 1 at the end of its travel), whether
    // the finger holds it, and when a let-go catch starts home (-1: not waiting).
    double catchK_ = 0;
    bool catchHeld_ = false;
    double catchHomeInMs_ = -1;
    // A push button drawn smaller while held in: the scale it comes back to.
    double catchRestXScale_ = 1, catchRestYScale_ = 1;

    double flashMs_ = 0;
    // The scale the layout built an object at, read the first time a shot finds it and read
    // anew for an object built again: the muzzle flash (eightfold on most guns, half size on
    // the folding carrier) and each muzzle emitter (1, or its own, as deltaelite's main fire
    // at 1.5). A shot sizes each from that scale.
    struct BuiltScale {
        std::weak_ptr<engine::DisplayObject> of;
        double x = 1, y = 1;
    };
    std::map<std::string, BuiltScale> builtScales_;
    const BuiltScale& builtScale(const std::string& name, engine::DisplayObject& o);
    double hammerTarget_ = 0;

    struct Flying {
        size_t group;       // index into the ejected-case groups
        bool link = false;  // the belt link of that number, not the case group
        double ageMs = 0, restMs = 0;
        // Still carried out of the port by the bolt for this long, from this point.
        double carryMs = 0;
        engine::Point from{};
    };
    std::vector<Flying> flying_;
    engine::DisplayObject* flyingObject(const Flying& f) const;
    size_t nextCase_ = 1;
};

}  // namespace host
