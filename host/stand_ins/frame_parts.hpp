// Draws the small parts a pistol's or a revolver's frame and slide carry where the real ones
// stand. The layouts place each by where its picture lay over the gun, and a stand-in drawn in
// that box may stand where no gun has the part: a trigger's blade standing up inside the frame
// above its guard's opening, a hammer in a box of twice a hammer's size, a rear sight part way
// along the slide, a sight sunk into the slide's face below its top, a firing pin bare behind
// the frame where the grip's picture covered it. Each such part is drawn where the real one
// stands: the trigger hanging from the frame into the opening, the hammer at a hammer's size
// about its pivot, the sights standing on the slide's top (the rear one at its rear), the pin at
// the frame's rear on its own line. The part's box, and so its touch area, stays
// as the layout gives it, and the parts riding with it (a trigger's safety lever) move with it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/magazine_geometry.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

// A trigger whose drawing stands more than the first share of its height inside the frame above
// the guard's opening stands up in the frame, the finger's hold (most of its length) behind the
// frame's body; it is drawn with the second share there instead, its root alone in the frame...
inline constexpr double kTriggerInFrame = 0.5, kTriggerTopInFrame = 0.2;
// ...and reaching down no further than this share of the opening's depth, clear of the bar.
inline constexpr double kTriggerReach = 0.72;
// A hammer whose box is larger across than this share of its slide's height is drawn at the
// second share of it: the size the pistols' hammers have beside their slides.
inline constexpr double kHammerBoxMost = 0.7, kHammerDrawn = 0.55;
// A magazine seated in a pistol's grip whose drawing ends above the butt's foot is drawn on down
// to it, its floor plate standing below the butt, as the real one's base pad does (where a
// magazine well is fitted under the butt, drawn over the magazine, the plate shows ahead of it).
// A magazine's base pad drawn as a piece of its own over the frame (a stacked base pad, in the
// standard magazine's box at the magazine's place, the magazine's box reaching on below it) hangs
// from the magazine's drawn foot, as deep as the magazine's box reaches past the pad's, scaled as
// the magazine is drawn: the extended magazine shows below the butt by that much more than the
// standard one.
// A magazine seated in a pistol's grip, drawn beneath the frame, stands behind the grip's front
// strap, which the guard's opening runs down to: a column of rounds laid close to the strap, and
// the walls fitted round it, would stand ahead of it in the opening. The frame's front strap is
// drawn forward over them, from the opening's top to the butt's foot, so that the guard's rear
// leg and the grip's front stand over the well; the magazine is drawn whole, as it drops, and
// taken out leaves the frame as it was drawn.
// A magazine whose column the layout lays ahead of its frame's grip (its walls standing further
// ahead of the strap over the guard's opening than a magazine in its well, up to this share of
// the opening) is drawn inside the grip all the same: the front strap is drawn forward over the
// whole of it, so that the grip holds the magazine and its rounds, and the trigger standing over
// the magazine's front is drawn ahead of that strap, clear of it over its whole pull, hung from
// the frame's underside into the opening left ahead of the grip. Where the whole column, drawn
// back by what it stands ahead, stands inside the grip (behind the strap, ahead of the rear of
// what is drawn over it), the magazine and its rounds are drawn back there instead: the strap
// stays where the frame draws it and the trigger at its box, as the real gun's stand.
inline constexpr double kMagazineAheadMost = 0.5;
// A rear sight whose back stands further ahead of its slide's rear than this share of the slide's
// length is drawn with its back this share ahead of it.
inline constexpr double kRearSightMost = 0.25, kRearSightBack = 0.08;
// A sight on its slide's top stands at least the first share of its height over the top, its
// base alone in the slide, or where its box is a tall one (a post sunk deep in the slide) as high
// as the second share of the slide's height, as tall as the pistols' sights stand.
inline constexpr double kSightAbove = 0.7, kSightTallest = 0.12;
// A front sight laid on a barrel's top stands as high over it as this share of the barrel's
// height, as the revolvers' front sights stand over their barrels.
inline constexpr double kBarrelSightTallest = 0.25;
// A front sight let down onto its slide's top sits its foot this far into the top.
inline constexpr double kSightSeat = 1.0;
// A fitted muzzle device of which no more than this share is seen past what is drawn over its
// barrel (a slide's front, a carrier's receiver) is drawn out ahead of it on the barrel's end.
inline constexpr double kDeviceSeenMost = 0.25;

namespace frame_parts {
// How far forward (content units) the muzzle device `device`, drawn mostly under what is drawn
// over it under `root` (no more than `seenMost` of it seen), is drawn so that it stands out ahead
// of it: its rear a quarter of its height ahead of the front of what covers it along the bore, at
// the height `bore`, the barrel's threaded end seen between them. None for a device seen more,
// or the barrel's own crown (no fitted part) unless `ownToo` (a rifle's own flash hider, a part
// of its own), or where what covers it does not reach back along the bore as far as `backTo`
// where that is given (a hand guard round the barrel does; a sight standing on the device alone
// does not). What is read is kept in `assets` under the drawings read.
std::optional<double> deviceOut(const engine::DisplayObject& device, double bore,
                                const engine::Group& root, bool ownToo, double seenMost,
                                std::optional<double> backTo, engine::Assets& assets);
// Whether a barrel whose box is `barrel` lies along beneath a slide whose drawing stands over
// `slide` at rest (each on the content area): its rear behind the slide's front, its front
// ahead of the slide's rear, its bore (at the height `bore`, else its middle) inside the slide's
// height, as a barrel whose box the layout lets down below the slide's foot still shoots through
// the slide. Such a barrel is laid by the rules for a slide's parts, not on its device's bore.
bool barrelBeneath(const engine::Bounds& barrel, const engine::Bounds& slide,
                   std::optional<double> bore);
// Where a sight whose box the layout leaves off the top of the part it belongs on, `on` (a
// slide, a barrel), is drawn instead: laid sunk in that part's top, a front sight at its front
// and a rear one at its rear, and then drawn as a sight so sunk is, moved back to where the top
// is flat under its whole base and raised until it stands over the top, its base alone in the
// part as a sight's base sits in its dovetail, as high as `tallest` of the part's height (a
// slide's kSightTallest, a barrel's kBarrelSightTallest). None where the top is nowhere flat
// for it.
std::optional<engine::Transform> sightLaidOn(const engine::Image& sight, const engine::Image& on,
                                             bool rear, double tallest);
}  // namespace frame_parts

class Parts;

// Where the recoil spring's guide rod whose box is `rod` is drawn from, back to its box's rear,
// beneath a slide whose drawing stands over `slide` at rest above a frame drawn over `frame`
// (each on the content area): from the frame's front where its box runs on ahead of it, since
// the rod's front stands in the frame's dust cover and what the slide held back shows ahead of
// the frame is the barrel, else from its box's front. None for a part that is no such rod: one
// not lying along inside the slide's height, or whose front the slide at rest leaves in sight
// (a full-length rod, seen at the muzzle), or that stands over no frame.
std::optional<double> guideRodFrom(const engine::Bounds& rod, const engine::Bounds& slide,
                                   const engine::Bounds& frame);

// How far back from its front the guide rod whose box is `rod` lies in sight ahead of a slide
// whose drawing stands over `slide` at rest (each on the content area): a rod lying along inside
// the slide's height, its rear under the slide, whose front the slide leaves in sight at the
// muzzle. None for any other part. Such a rod is drawn bare as far as that, as it is seen at
// rest, and on as far as the slide held back leaves in sight, its spring pressed close behind.
std::optional<double> guideRodInSight(const engine::Bounds& rod, const engine::Bounds& slide);

// How far back from its box's rear a barrel whose box is `barrel` is drawn on along the bore,
// beneath a slide whose drawing stands over `slide` at rest and over `back` held back (each on
// the content area): a barrel whose box the layout gives only the stretch seen ahead of the slide
// at rest, its front ahead of the slide's and its rear at the slide's front, inside the slide's
// height, runs on back past where the slide held back stands by as much as it is thick, so that
// what the slide leaves in sight of it held back is the whole barrel, not its front alone. None
// for any other part, or where the slide held back leaves nothing more of it in sight.
std::optional<double> barrelRunBack(const engine::Bounds& barrel, const engine::Bounds& slide,
                                    const engine::Bounds& back);

// Where a pistol barrel lying along beneath its slide is drawn round its bore, down its own units
// from its box's top: the barrel's box runs `top`..`bottom` and the bore's line (the fire line,
// or the middle of the muzzle device on its front) runs at `line`. The tube is drawn round the
// line, kBarrelTube of the box's height across, and slimmer where the line lies below the box's
// middle, so that it stays within the box; the drawing runs from the tube's top, or the box's
// where that is higher, down to the box's foot, the box taking in the chamber's lug below the
// tube. None for a line so near the box's foot, or so far above its top, that no tube could stand
// on it within the box's reach.
inline constexpr double kBarrelTube = 0.6, kBarrelTubeLeast = 0.25;
struct BarrelBore {
    double top = 0, tubeTop = 0, tubeBottom = 0;
};
std::optional<BarrelBore> barrelBore(double top, double bottom, double line);

// A ring round the barrel's tube is drawn this many times as tall as the tube is thick, across
// the middle of its box, whatever the box's height (none taller than its box).
inline constexpr double kRingOverTube = 1.35;

class StandInFrameParts {
  public:
    // A drawn part: a slide, a pistol or revolver frame, a trigger and the safety in its face, a
    // hammer, a rear sight, a firing pin, a box magazine and a base pad drawn apart from it, a rod
    // a slide's spring may ride, a barrel or a ring it may carry.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Every part back in its box.
    void takeAway();
    // Lays each part under `root` standing where no gun has it where the real one stands, and
    // every other in its box: called whenever the stacking has been settled, before the guard
    // is drawn round the trigger. `parts` lists the magazine's rounds, and `seated` the column
    // the layout lays out for the magazine seated full (in the gun or not); `triggerGroup`
    // carries the trigger through its pull, and `magazineGroup` the magazine into and out of the
    // gun.
    void settle(const Parts& parts, const SeatedColumn& seated, const engine::Group& root,
                engine::Group* triggerGroup, engine::Group* magazineGroup, engine::Assets& assets);
    // The hammers the last settle stood beneath their slides reaching out behind them though no
    // touch of their own works them: exposed, they are seen as a hammer the user thumbs is.
    const std::set<const engine::DisplayObject*>& exposedHammers() const { return exposed_; }
    // Draws each guide rod under `root` lying beneath its slide over the frame as the real one
    // stands: its spring wound round it, pressed close, from its head at the rear to the
    // frame's front (guideRodFrom), where the slide at rest hides it; one whose tip the slide at
    // rest leaves in sight over its whole box (guideRodInSight). Either is bare ahead of where
    // the slide held back stands, whose front keeps the pressed spring inside it. A barrel whose
    // box ends at the slide's front is drawn on back along the bore beneath it (barrelRunBack),
    // and a barrel beneath the slide, its bore inside the slide's height (over a frame or in a
    // carrier), is drawn round its bore (barrelBore): the fire line of the barrel `parts` lists,
    // or the middle of its muzzle device. A device fitted on it whose drawing the slide or what
    // else is drawn over it hides whole stands out ahead of that, the barrel's end run out to it
    // (their boxes kept). A ring on such a barrel is drawn round the same bore (ringOnBore),
    // riding with what holds it as its box does, a little larger than the tube whatever its
    // box's height (kRingOverTube). A ring so drawn stands on the bore wherever the barrel
    // stands now (followBore).
    // `eachPose` calls what it is given with the gun in each pose of its slide (home and held
    // back), then puts it back: the slide is measured at home, wherever it stands now. Called after
    // settle.
    using EachPose = std::function<void(const std::function<void()>&)>;
    void settleGuideRods(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                         const EachPose& eachPose);
    // Each frame: a ring the last settle drew round its barrel's bore follows the bore as the
    // mechanism moves the barrel beneath the slide carrying the ring (a barrel tilting as the
    // slide runs back); its shadow, laid with the ring's shift, takes the new one as the shadows
    // are synced.
    void followBore(const Parts& parts);
    // Each frame: a sight the last settle drew onto a slide that does not hold it (its box left
    // over the frame) runs with the slide as it is pulled back and let go.
    void followSlides();
    // Whether the last settle drew `part` elsewhere than its box (its shadow follows it).
    bool places(const engine::DisplayObject& part) const;
    // The box of `part`, in its own units, where the last settle drew it as a barrel run back
    // along the bore beneath its slide: its pose spreads that box over the whole drawing, so that
    // what meets the barrel's bore there holds it. None for any other part.
    std::optional<engine::Bounds> boreDrawnBack(const engine::DisplayObject& part) const;
    // Draws the front strap of each frame under `root` over what stands ahead of it of the
    // magazine seated in its grip: called once the magazines are drawn round their rounds.
    void seat(const engine::Group& root, engine::Assets& assets);
    // Each frame's own drawing again, before what was drawn over it after the seat is taken away.
    void unseat();

    // The muzzle device the last settle drew out ahead of the slide's front, if any.
    const engine::Image* deviceDrawnOut() const { return deviceOut_.lock().get(); }
    // The base pads the last seat hung beneath their magazines' drawn feet.
    std::vector<const engine::Image*> padsHung() const;

  private:
    std::set<const engine::DisplayObject*> exposed_;
    enum class Kind {
        Slide,
        Frame,
        Trigger,
        TriggerSafety,
        Hammer,
        RearSight,
        FrontSight,
        FiringPin,
        Magazine,
        GuideRod,
        Barrel,
        Ring,
        BasePad,
        Clip
    };
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        Kind kind;
        bool posed = false;
        // A frame's drawing before the last seat drew its front strap forward.
        engine::TexturePtr own = nullptr;
        bool cut = false;
        // How far the last seat with a magazine seated drew a frame's front strap forward.
        double strapForward = 0;
        // How far the last settle with a magazine seated found a frame's front strap must be
        // drawn forward over a magazine laid ahead of its grip (0: none so laid).
        double magazineAhead = 0;
        // How far the last settle drew back into the frame's grip a magazine so laid, with every
        // piece of its group, where the whole column stands inside the grip so drawn (0: none).
        double magazineBack = 0;
        // A trigger drawn shifted ahead of such a strap (its held shift).
        bool shifted = false;
        // A ring drawn round its barrel's bore (its held shift).
        bool onBore = false;
        // A sight drawn onto a slide that does not hold it, and where the slide's origin stood
        // on the content area when it was so drawn.
        std::weak_ptr<engine::Image> onSlide{};
        engine::Point slideAt{};
        // A guide rod's own picture, while it is drawn in its spring.
        engine::TexturePtr rodOwn = nullptr;
        engine::TextureRegion rodRegion{};
    };
    void pose(Drawn& d, const engine::Transform& contentMap);
    // Draws `d`'s part `shift` content units off its box, carried through its pull with it.
    void shiftBy(Drawn& d, engine::Point shift);
    // Draws `piece` (a drawn part or a round of a magazine's column) `back` content units
    // further back along the gun, its box where it is.
    void drawBack(const engine::ObjectPtr& piece, double back);
    std::vector<Drawn> drawn_;
    // The rounds drawn back with their magazine by the last settle.
    std::vector<std::weak_ptr<engine::DisplayObject>> drawnBack_;
    // Levers turning on a revolver hammer's pin, carried with the hammer drawn in its frame.
    std::vector<std::weak_ptr<engine::Image>> riders_;
    // A muzzle device drawn out ahead of what covers it, on its barrel's end run out to it.
    std::weak_ptr<engine::Image> deviceOut_;
};

}  // namespace host
