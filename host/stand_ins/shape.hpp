// A drawn part's silhouette: one function per shape, drawing it to fill the painter's box
// (0..width by 0..height, y down, the part's front — the muzzle end — to the left as the guns
// are drawn), in the given shade.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/vector_painter.hpp"
#include "host/stand_ins/finish.hpp"

namespace host {

// What a shape may read beyond its box: a count where the shape has one (rounds a magazine
// holds, serrations on a slide, flutes on a cylinder), zero where the part does not say.
struct ShapeDetail {
    int count = 0;
    // How far a part that turns about its length (a cylinder, a bolt) is drawn turned from its
    // rest: a share of the turn its sheet's frames run through (one chamber, the bolt's lift).
    double turn = 0;
    // Where a part drawn with a trigger guard of its own has its guard's bar end, down from its
    // box's top: deeper than the shape's own where the trigger hung in it swings further (0: the
    // shape's own).
    double guardBottom = 0;
    // Where such a guard's opening is drawn along the box, back from its front, where the trigger
    // hangs elsewhere than the shape's own guard stands: its bow's front and its rear (0 for
    // both: the shape's own). A shape whose guard's rear is another part's front (a pistol
    // frame's grip) keeps its own rear.
    double guardFront = 0, guardRear = 0;
    // Drawn there, the bow stands further ahead and lower by as much as its inside curves across
    // the corner ahead of the trigger's foot: a blade whose tip reaches forward clears it.
    bool guardBowClear = false;
    // Where such a guard's opening rises into the part's body above the bar, down from its box's
    // top: a part drawn moved up round a trigger hanging through it from above, whose body's own
    // underside would leave only the trigger's tip below it, is drawn no deeper over the opening
    // than the trigger's root (0: the body's own underside).
    double guardTop = 0;
    // How far back from its box's front a grip raked back (a grip's, a pistol frame's) has its
    // back stand at least, where a back strap standing upright behind it meets it there (0: the
    // shape's own rake), down from `gripBackTop` below its box's top where the strap's top
    // stands below the grip's (0: from the grip's top).
    double gripBack = 0, gripBackTop = 0;
    // How far down its box a grip's back stands upright at `gripBack`, where the strap it meets
    // ends above the grip's foot: below it the back leans in to its own rake again (0: down to
    // where the rake meets it).
    double gripBackFoot = 0;
    // How far past its box's back the drawing is made wider for a pistol frame's grip to reach
    // a back strap standing clear behind it (the box drawn in is this much wider than the
    // frame's own).
    double gripPast = 0;
    // How far ahead of its box's front a stock standing clear behind its receiver is drawn, its
    // fore part (its tube and hinge, its buffer tube, its wrist) run on forward to the receiver's
    // rear: the drawing is that much wider than the box, pressed into it, and the part's pose
    // spreads it back out (0: the box's own).
    double reachAhead = 0;
    // Where a fixed stock run on forward meets its receiver's rear, the foot of the neck its wrist
    // runs on as, a share of its box's height down from the box's top: the stock is drawn at its
    // own proportions over its box and the neck ahead of it, the comb's line along its top, falls
    // or rises to this foot at the receiver (0: the stock spread over the box and the reach).
    double neckFoot = 0;
    // Where a cheek stock's wrist, ahead of its cheek piece, meets the rear of its receiver
    // standing higher than its comb: the wrist's top, a share of its box's height down from the
    // box's top, the comb rising to it ahead of the piece (0: the comb's own line).
    double wristTop = 0;
    // Where a cheek stock's box lies over the rear of its receiver, which stands higher than its
    // comb: that rear, a share of the box's width back from its front. The comb runs under the
    // receiver to it, rises there to wristTop against the rear and steps down to its own line
    // behind it, held level back to wristLevelTo under what stands on it there (0: the wrist
    // rises from the box's front).
    double wristStep = 0, wristLevelTo = 0;
    // Where a skeleton or thumbhole stock whose fore part stands over the trigger's guard leaves
    // it clear, as shares of its box's width back from the box's front: its lower strut (or a
    // thumbhole stock's bridge) starts at `strutFrom`, behind the guard's rear leg, and ahead of
    // it back to `openFrom`, ahead of the guard's bow, the stock is its upper strut alone (a
    // strutFrom of 0: the shape's own struts and grip).
    double strutFrom = 0, openFrom = 0;
    // Where a telescopic stock's tube runs, as shares of its box: its top and bottom down the
    // box, and how far back from the box's front it runs. A butt sliding on it in a box of its
    // own may ride lower than the shape's own tube and further back than it reaches; the tube is
    // drawn along the butt's line into it, so the butt drawn out still rides it (a bottom no
    // greater than the top: the shape's own).
    double tubeTop = 0, tubeBottom = 0, tubeEnd = 0;
    // A saddle clamped on a telescopic stock's tube, as shares of the drawing: from its front to
    // its rear and from its top down to the line it wraps the tube to (a rear no greater than
    // the front: none). On a cheek riser, the saddle is drawn on the tube beneath it, and the
    // riser draws its comb alone, on a hinge knuckle at `hingeX`, `hingeY` (shares of the
    // drawing): the comb turns or rises off the saddle, the saddle stays on the tube.
    double saddleFrom = 0, saddleTo = 0, saddleTop = 0, saddleFoot = 0, hingeX = 0, hingeY = 0;
    // How far down its box each of a cheek pad's two posts reaches, its front post's and its
    // rear's, as shares of its height, where what stands beneath the pad ends above its box's
    // foot (0: down to the foot); no further down than the block they carry: none drawn.
    double frontPostFoot = 0, rearPostFoot = 0;
    // Where a butt drawn as "stock_butt" carries a cheek pad laid across its front, or a stock
    // drawn as "stock_skeleton" one laid along its upper strut: the comb seated at the pad's
    // underside from `seatFrom` (0: the box's front) back to `seatTo`, and at `combTop` behind
    // it, the line the pad's top or the stock it meets runs on, as shares of the box (a seatTo no
    // greater than seatFrom: the shape's own comb). The butt's lightening cut stands below the
    // seat; the skeleton's upper strut runs under it, its opening below the strut.
    double seatFrom = 0, seatTo = 0, seatTop = 0, combTop = 0;
    // Drawn without the guard of its own: the trigger hangs below where the shape can draw one
    // in its box, and the guard round it is drawn from the part's underside instead. A part that
    // is a guard and nothing more is then drawn empty.
    bool guardless = false;
    // Where the trigger's swing, which the guard so drawn stands round, ends behind, back from
    // the box's front (0: not given): what the shape hangs behind its guard stands behind it.
    double drawnGuardRear = 0;
    // Where the trigger's swing stands along the box when the part is drawn without its guard,
    // from its front to its rear, back from the box's front (a rear no greater than the front:
    // not known): what the shape closes ahead of its guard (a lower's well) stands clear of it.
    double swingFrom = 0, swingTo = 0;
    // Where the magazine seated in the gun stands along the box, rising into it from below, from
    // its front to its rear, back from the box's front (a rear no greater than the front: not
    // known): a lower's well closes its side back over that whole stretch, its rear wall behind
    // the magazine as far as what the lower hangs behind it leaves room, a stamped receiver
    // draws no notch in its underside where the magazine's top rises into it, a rail under
    // the gun cuts no slot across it, and a stock that carries the well (standing within its box)
    // is drawn whole over that stretch: a skeleton stock's opening starts behind it.
    double magazineFrom = 0, magazineTo = 0;
    // How far down the box, in its units, a stock inletted round its action carries its inlet's
    // floor over the magazine's stretch (magazineFrom to magazineTo) with the magazine out: up to
    // the underside of what is drawn above it there, where the magazine filled the inlet. None
    // (0): the inlet is drawn as the stock's own form draws it.
    double inletTop = 0;
    // Where a revolver crane's knuckle is drawn, in its box's units, where the frame it pivots in
    // stands clear of the box's foot: the knuckle's centre and radius, and the rear of the arm
    // standing over it, at the cylinder's front face (a radius of 0: the shape's own knuckle, at
    // the box's foot, the arm at the box's front).
    double knuckleX = 0, knuckleY = 0, knuckleRadius = 0, armRear = 0;
    // Where a hand guard's underside is drawn as a straight line, down from its box's top in
    // shares of its height, at the box's front and at its rear: a cover laid on the guard beneath
    // it, along that guard's top (a rear of 0: the shape's own underside). Its top is shaped as in
    // the box it was laid from, which takes `footBox` of the height from the top (0: the whole),
    // so that what stands on it stands as it did there.
    double footFront = 0, footRear = 0, footBox = 0;
    // How wide a carrying handle's front and rear feet are drawn, as shares of its width, where
    // each stands in a stretch clear for it no wider (0: the shape's own).
    double footFrontWidth = 0, footRearWidth = 0;
    // How far down its box a bolt handle's root stands on the bolt, in its box's units, where the
    // box reaches up above the receiver it stands out of (0: the shape's own root, at the box's
    // top). The handle turns up about its root.
    double handleRoot = 0;
    // How far back from its front a part along the bore is drawn as it is seen ahead of the
    // slide (at rest, or held back), in its box's units, where the drawing runs on back beneath the
    // slide: a guide rod as the plain rod, as thick as its box, the rod running thinner inside its
    // spring behind; a barrel with its muzzle as a barrel that long draws it, the same barrel
    // behind (0: the shape's own, over the whole box).
    double bareTip = 0;
    // How far ahead of the box's rear a bolt handle's knob stands, in its box's units, and its
    // size as a share of the shape's own (0: the shape's own): a knob that would stand above the
    // gun's drawing beside it (the comb's dip behind the receiver) stands within it. And how far
    // above the foot the shape stands it on it stands, in its box's units: a knob that would lie
    // over the trigger as it swings stands clear above it.
    double knobAhead = 0, knobSize = 0, knobRise = 0;
    // Where a barrel's round tube lies down its box, as shares of its height, from `tubeFrom` to
    // `tubeTo` (a `tubeTo` no greater than `tubeFrom`: the shape's own): a pistol's barrel
    // beneath its slide round its bore, the chamber and the lug below it taking the rest of the
    // drawing (the shape's own: the tube filling the box); a revolver barrel's round barrel on
    // the line of the muzzle device on it, where that stands lower than the shape's own bore. A
    // tube magazine's tube lies from `tubeFrom` down to its foot, its clamp ring reaching up from
    // it to the barrel above (0: the tube fills its box).
    double tubeFrom = 0, tubeTo = 0;
    // Where a tube magazine's clamp ring stands, back from its front as a share of its length:
    // where the barrel over it starts, behind the cap (0, or within the cap: just behind it).
    double ringAt = 0;
    // Whether an extension runs into a tube magazine's front: screwed on in place of its cap,
    // the tube runs plain to its front, no cap drawn there.
    bool extended = false;
};

using ShapeDraw =
    std::function<void(engine::VectorPainter& p, const Shade& s, const ShapeDetail& d)>;
using ShapeTable = std::map<std::string, ShapeDraw>;

// Every shape by name. Each group of shapes adds its own.
const ShapeTable& shapeTable();
void addLongShapes(ShapeTable& t);       // barrels, muzzle devices, hand guards, rails, tubes
void addBodyShapes(ShapeTable& t);       // receivers, covers, frames, slides, guards
void addActionShapes(ShapeTable& t);     // bolts, handles, hammers, triggers, levers, sights
void addFurnitureShapes(ShapeTable& t);  // grips, stocks, magazines, bipods, accessories
void addAmmoShapes(ShapeTable& t);       // cartridges, shells, cases, belt links, markers
void addRevolverShapes(ShapeTable& t);   // cylinders, cranes, ejector rods, revolver barrels

// Whether a part drawn as `shape` closes its side over the stretch a magazine standing in it
// takes (ShapeDetail's magazineFrom and magazineTo): a lower drawn with its well, a stamped
// receiver with its notch, a rail under the gun whose end the magazine's front stands behind
// with no slot cut there, a stock that carries the well in its own body.
bool closesOverMagazine(std::string_view shape);
// Whether a part drawn as `shape` is a stock that carries the magazine's well in its own body
// under the receiver, the magazine standing within its box rather than rising into it from
// below: a chassis drawn as a skeleton stock, whose frame is drawn solid round the well rather
// than open through it.
bool carriesWellWithin(std::string_view shape);
// Whether a part drawn as `shape` is a one-piece stock whose inlet the action sits in, the
// magazine standing in the inlet through its floor: with the magazine out the floor is drawn
// raised over its stretch (ShapeDetail's inletTop).
bool inletsOverMagazine(std::string_view shape);

// Where a pistol frame drawn as `shape`, w x h, leaves its underside ahead of its trigger guard,
// for what clamps on there: the foot of its dust cover, down from the box's top, and the front
// of its guard, back from the box's front; none for a shape that is no pistol frame.
struct FrameUnderside {
    double dustBottom = 0, guardFront = 0;
};
std::optional<FrameUnderside> frameUnderside(const std::string& shape, double w, double h,
                                             const ShapeDetail& d);

// How far back from its box's front (a share of its length) a barrel drawn as `shape` hangs the
// lug beneath it, solid down to the box's foot where the drawing leaves it room; none for a shape
// that hangs no lug.
std::optional<double> barrelLugReach(const std::string& shape);

// Where a receiver drawn as `shape`, w x h, opens the ejection port on its side, in the box's
// units; none for a shape that draws no port there.
std::optional<engine::Bounds> sidePort(const std::string& shape, double w, double h);

// Where a carrying handle drawn as "carrying_handle_bridge", w x h, stands its two feet along
// its box, back from the box's front: the front foot's and the rear foot's extent, the grip bar
// between them open underneath; none for another shape.
struct HandleFeet {
    std::pair<double, double> front, rear;
};
std::optional<HandleFeet> handleBridgeFeet(const std::string& shape, double w, double h);

// Where a mount drawn as "mounter", w wide, stands its two clamps along its box, back from its
// front: what it stands on the part beneath by; none for another shape.
using MountClamps = std::array<std::pair<double, double>, 2>;
std::optional<MountClamps> mountClamps(const std::string& shape, double w);

// Where an AR-style lower drawn as `shape`, w x h, hangs the tab its grip is screwed to, behind
// its guard, in the box's units: from the tab's front at the body's underside back to the box's
// rear, down to the tab's foot; none for a shape that draws no such tab.
std::optional<engine::Bounds> lowerGripTab(const std::string& shape, double w, double h,
                                           const ShapeDetail& d);

// The grip a pistol frame drawn as `shape`, w x h, draws behind its guard: its outline from the
// grip's top along the front strap, the foot and the back strap, in the box's units; none for a
// shape that is no pistol frame.
std::optional<std::vector<engine::Point>> frameGripOutline(const std::string& shape, double w,
                                                           double h, const ShapeDetail& d);

// Where a grip drawn as `shape`, w x h, stands its raked back at `y` down its box, back from the
// box's front, as it rakes it of its own (before a strap meets it); none for a shape that does
// not carry its back to a strap (a flat panel).
std::optional<double> gripRakedBack(const std::string& shape, double w, double h, double y);

// Where a grip drawn as `shape`, w x h with `d`, stands its front at `y` down its box, back from
// the box's front: leaning back down the hand; none for a shape drawn with no such front.
std::optional<double> gripFrontAt(const std::string& shape, double w, double h, double y,
                                  const ShapeDetail& d);

// The grip frame a swing-out revolver's frame drawn as `shape`, w x h, runs down behind its
// guard, in the box's units: its front strap from the frame's underside (`frontTop`) down to the
// box's foot (`frontFoot`), and its rear at the foot; none for a shape that is no revolver frame.
struct RevolverGripFrame {
    engine::Point frontTop, frontFoot;
    double rear = 0;
};
std::optional<RevolverGripFrame> revolverGripFrame(const std::string& shape, double w, double h);

// The knuckle a revolver crane drawn as `shape`, w x h, pivots on, in the box's units, and how
// wide its arm is drawn; none for another shape.
struct CraneKnuckle {
    engine::Point centre;
    double radius = 0, armWidth = 0;
};
std::optional<CraneKnuckle> craneKnuckle(const std::string& shape, double w, double h,
                                         const ShapeDetail& d);

// Where a hammer drawn as "hammer", w x h, has the pin it pivots on, in the box's units, and the
// pin's radius.
struct HammerPivot {
    engine::Point centre;
    double radius = 0;
};
HammerPivot hammerPivot(double w, double h);

// How far back from its box's front a back strap drawn as "backstrap" runs down the grip, as a
// share of its width (its top sweeps forward under the tang).
inline constexpr double kBackStrapFront = 0.3;

// Where a spring inside a tube is drawn across it, as shares of the tube's diameter from its
// top: the stretch a cocking tube's slot opens along its upper side, the side seen over a hand
// guard that covers the tube's lower half, through which the spring shows.
inline constexpr double kTubeSlotTop = 0.14, kTubeSlotBottom = 0.44;

// How tall a cocking lever's carrier is, clamped round its tube, as a share of the lever's box
// (its shorter side), and how far down its box, w x h, the carrier's middle stands: where the
// box's count puts it (percent of its height), else low enough that the carrier meets the
// box's foot.
inline constexpr double kCockingLeverCarrier = 0.3;
double cockingLeverSeat(const ShapeDetail& d, double w, double h);

// How wide a rotary selector drawn as "selector_disc" is about its pivot, as a share of its
// box's height: the disc stands at the box's rear, the rest of the box left clear for the
// trigger's swing ahead of it.
inline constexpr double kSelectorDiscRadius = 0.42;
// Where such a disc's pivot stands in its box, w x h: it turns about it through its positions.
inline engine::Point selectorDiscPivot(double w, double h) {
    const double m = std::min(w, h);
    return {w - m * (kSelectorDiscRadius + 0.04), h / 2};
}

// How a selector lever drawn as "selector_lever_fore" is sized, in shares of its box's shorter
// side: its hub at the box's middle, the pad at its arm's end, and how far ahead of the hub the
// pad stands (no further than the box's front).
inline constexpr double kSelectorForeHub = 0.15, kSelectorForePad = 0.16, kSelectorForeReach = 0.5;

// Where a lever drawn as "lever" in a box w x h has the middle of its hub, the pin it turns on,
// and the middle of its thumb pad at the arm's end, and how big each is. One drawn standing
// ("safety_lever") has its hub low at the box's front and its arm up to the pad at its rear top.
struct LeverArm {
    engine::Point hub, tip;
    double hubRadius = 0, pad = 0;
};
inline LeverArm leverArm(double w, double h, bool standing = false) {
    if (!standing && w >= h * 1.3)
        return {{h / 2, h / 2}, {w - h * 0.63, h * 0.42}, h / 2, h * 0.42};
    const double m = std::min(w, h), hub = m * 0.45, pad = m * 0.28;
    if (standing) return {{hub, h - hub}, {w - pad, pad}, hub, pad};
    return {{hub, hub}, {w - pad, h - pad}, hub, pad};
}

// Where a cheek pad seats the comb of the stock it lies across, as shares of the stock's box:
// ShapeDetail's seatFrom, seatTo, seatTop and combTop.
struct PadSeat {
    double from = 0, to = 0, top = 0, comb = 0;
};

// Where a cheek pad drawn as "cheek_pad" in a box w x h has its two posts, in the box's units:
// the middle of each (its front post's first), how wide they are, where they start up inside
// the block they carry and the block's foot, below which they reach down to the box's foot.
struct CheekPadPosts {
    double front = 0, rear = 0, width = 0, top = 0, blockFoot = 0;
};
inline CheekPadPosts cheekPadPosts(double w, double h) {
    const double block = h * 0.58;
    return {w * 0.22, w * 0.78, w * 0.07, block * 0.9, block};
}

// Where a buffer tube is drawn across its box, down from its top, as shares of the box's height.
inline constexpr double kBufferTubeTop = 0.13, kBufferTubeBottom = 0.89;

// The height down its box, w x h, along which a stock drawn as `shape` runs its fore part on
// forward to a receiver standing clear ahead of the box (ShapeDetail's reachAhead): the middle
// of its tube, its hinge or its wrist; none for a shape that does not reach so, and for a box
// that already holds more than the stock at rest (a folding stock's folded frames ahead of its
// hinge).
std::optional<double> stockReachLine(const std::string& shape, double w, double h,
                                     const ShapeDetail& d);
// Where a folding stock drawn as `shape`, w x h, draws the hinge block fixed on the receiver's
// rear that its frame swings on, in the box's units; none for a stock drawn without one. The
// shape "stock_hinge_block_turned" draws that block alone, turned end for end.
std::optional<engine::Bounds> stockHingeBlock(const std::string& shape, double w, double h,
                                              const ShapeDetail& d);
// The same fore part's top and bottom down its box: the rows along which it meets what stands
// ahead.
std::optional<std::pair<double, double>> stockReachSpan(const std::string& shape, double w,
                                                        double h, const ShapeDetail& d);
// The rows down its box that the same fore part is drawn over across the reach ahead of it: a
// telescopic stock's tube and the hinge block it folds on at the receiver's rear, which stand
// only so deep; a stock spread over the reach, or its wrist or struts run on, its whole depth.
std::optional<std::pair<double, double>> stockReachDrawnSpan(const std::string& shape, double w,
                                                             double h, const ShapeDetail& d);

// Where a cheek stock drawn as `shape` in its box, w x h, has its wrist where it lies at rest, in
// the box's units: the wrist's front along the box, the comb's top there, the highest its wrist
// rises to meet a receiver's rear standing above the comb (ShapeDetail's wristTop), a plain
// stock's comb in the same box, where along the box the rise falls back to the comb, ahead of
// the cheek piece, and where the cheek piece ends; none for another shape.
struct CheekWristAtRest {
    double front = 0, comb = 0, highest = 0, dip = 0, pieceRear = 0;
};
std::optional<CheekWristAtRest> stockCheekWrist(const std::string& shape, double w, double h,
                                                const ShapeDetail& d);

// How far down its box, w x h, a skeleton or thumbhole stock drawn as `shape` has its belly (the
// foot of its fore part, its moulded grip or its lower strut) at `x` back from the box's front
// (ahead of it, negative, over the reach ShapeDetail's reachAhead gives a skeleton stock, in the
// box's units); none for another shape and outside the drawing.
std::optional<double> stockBellyAt(const std::string& shape, double w, double h,
                                   const ShapeDetail& d, double x);

// Whether a stock drawn as `shape` in its box, w x h, has a pistol grip of its own moulded under
// its wrist at `x` back from the box's front (a thumbhole stock's).
bool stockGripMouldedAt(const std::string& shape, double w, double h, const ShapeDetail& d,
                        double x);

// How far down its box, w x h, a skeleton or thumbhole stock drawn as `shape` has the foot of its
// upper strut (its comb alone, where its fore part is drawn clear of a guard beneath it) at `x`
// back from the box's front, as stockBellyAt reads it; none for another shape and outside the
// drawing.
std::optional<double> stockStrutFootAt(const std::string& shape, double w, double h,
                                       const ShapeDetail& d, double x);

// How far back from its box's front a telescopic stock drawn as `shape`, w x h, runs its tube;
// none for a shape without one.
std::optional<double> stockTubeEnd(const std::string& shape, double w, double h,
                                   const ShapeDetail& d);

// Where a telescopic stock's butt drawn as `shape` in a box of its own, w x h, takes the tube it
// slides on: the tube's top and bottom down the box, and how far back from the box's front the
// tube the stock's body draws must run to meet what the butt draws of it (its nose, or the
// stretch of tube it carries ahead of it; for a butt on struts, the span of its struts from the
// box's front, where they take over from the block on the receiver); none for a shape that rides
// no tube.
struct TubeRide {
    double top = 0, bottom = 0, from = 0;
    // Struts slide past the stock's body into the receiver: they ride no tube of the body's.
    bool onStruts = false;
};
std::optional<TubeRide> buttRide(const std::string& shape, double w, double h,
                                 const ShapeDetail& d);

// How tall the floor plate a box magazine drawn as `shape`, w x h, closes its foot with: the
// magazine's base below its body; none for a shape drawn without one.
std::optional<double> magazineFloorPlate(const std::string& shape, double w, double h,
                                         const ShapeDetail& d);

// The trigger guard a shape draws of its own, w x h: how far down its bar ends as drawn, how thick
// the bar is, where its bow's front and its rear stand, whether it can draw its rear elsewhere,
// whether it can be drawn without the guard (ShapeDetail's guardless), whether it draws it deeper
// or elsewhere as ShapeDetail's guard fields ask and whether the part is the guard and nothing more
// (its loop fills its box, so it stands nowhere else); none for a shape that draws no such guard.
struct OwnGuard {
    double bottom = 0, bar = 0, front = 0, rear = 0;
    bool rearMoves = false;
    bool drawnWithout = false;
    bool reshapes = true;
    bool wholePart = false;
};
std::optional<OwnGuard> ownGuard(const std::string& shape, double w, double h,
                                 const ShapeDetail& d);

// The pistol grip a bullpup's stock or lower drawn as `shape` carries below its box, moulded
// with it, where the layouts give the grip itself a placeholder's box: raked back behind the
// trigger, and (`guardToFoot`) a guard loop from the part's underside ahead of the trigger down
// to the grip's foot, the whole hand's guard of a stock the trigger hangs out of: the trigger's
// only guard. None for a shape that carries no grip.
struct HungGrip {
    bool guardToFoot = false;
};
std::optional<HungGrip> hungGrip(const std::string& shape);

// Whether an accessory drawn as `shape` stands on a rail clamp at the foot of its box (a sight,
// a light, a laser): hung under a rail it is drawn turned over, so that the clamp is on the rail
// rather than below the body. A shape drawn to hang (a foregrip, a launcher, a bipod) clamps at
// its top already.
bool clampsAtFoot(const std::string& shape);

// `draw`, except in a box a couple of pixels across, which can hold no shape worth the name:
// a lit block stands in there.
ShapeDraw orBlock(ShapeDraw draw);

// A box no wider and no taller than this is a placeholder: the layouts give one to a part the
// gun does not show (a hammer inside its receiver, a bullpup's grip drawn with its stock, a stub
// that only carries a record or a marker), and a part in one is drawn empty.
inline constexpr double kPlaceholderSide = 6;
// Where a belt box's can begins in its drawing, as a share of its width from the front: the belt's
// rounds lie ahead of it.
inline constexpr double kBeltCanFront = 0.15;
bool isPlaceholderBox(double w, double h);
// Where a revolver barrel's own round barrel lies down its box, from the rib's foot to its
// underside, as shares of the box's height.
inline constexpr double kRevolverTubeTop = 0.12, kRevolverTubeBottom = 0.58;

// Draw the named shape (a plain lit block where the name is unknown) into a new RGBA32 surface
// w x h units at `pixelsPerUnit`; the caller owns it.
SDL_Surface* drawShape(const std::string& shape, const Shade& s, const ShapeDetail& d, double w,
                       double h, double pixelsPerUnit);
// A clear picture `w` x `h` units at `pixelsPerUnit` with the named shape drawn in it `sw` x `sh`
// units, its top left corner `x` pixels in and `y` pixels down (no lower than leaves it whole
// within the picture's height, where it fits): a part drawn smaller than its box. The caller owns
// it.
SDL_Surface* drawShapeWithin(const std::string& shape, const Shade& s, const ShapeDetail& d,
                             double w, double h, double sw, double sh, int x, int y,
                             double pixelsPerUnit);
// Lays `picture` over what `onto` shows, its top left corner `x` pixels in and `y` pixels down:
// the two as the one picture's pieces, each seen through where the other is clear.
void drawPictureOver(const SDL_Surface* picture, SDL_Surface* onto, int x, int y);
// Draws the named shape `w` x `h` units over what `onto` shows, its top left corner `x` pixels in
// and `y` pixels down: laid over it as the one picture's pieces, each seen through where the
// other is clear.
void drawShapeOver(SDL_Surface* onto, const std::string& shape, const Shade& s,
                   const ShapeDetail& d, double w, double h, int x, int y, double pixelsPerUnit);

}  // namespace host
