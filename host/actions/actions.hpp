// The part actions: the mechanism the layouts hand their parts to. Touch handlers are made here
// by action name; the few operations layouts call during a build live in their action's class.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/group.hpp"
#include "host/actions/barrel_release.hpp"
#include "host/actions/bipod/bipod.hpp"
#include "host/actions/bullpup/parts.hpp"
#include "host/actions/dust_cover/dust_cover.hpp"
#include "host/actions/dust_cover/dust_plate.hpp"
#include "host/actions/family_mechanism.hpp"
#include "host/actions/firing_pin_block.hpp"
#include "host/actions/firing_pin_lock.hpp"
#include "host/actions/frame_stepper.hpp"
#include "host/actions/grip_safety.hpp"
#include "host/actions/gun_mechanism.hpp"
#include "host/actions/hammer.hpp"
#include "host/actions/handle.hpp"
#include "host/actions/indicator.hpp"
#include "host/actions/pose_memory.hpp"
#include "host/actions/shotgun/parts.hpp"
#include "host/actions/stock/params.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/request.hpp"
#include "host/utools.hpp"

namespace host {

class Host;
class PaintedPart;
struct ItemRecord;

// Where an accessory sits and which way it faces; no arrow: it cannot be mounted. The mount
// category is that of the part whose rail (or top edge) takes it; x and y are in that part's
// coordinates, which are those of the group it is drawn in.
struct Placement {
    double x = 0, y = 0;
    std::optional<std::string> arrow;
    std::optional<std::string> mountCategory;
};

// A rail as the accessory placement reads it, in the coordinates of the gun's parts.
struct Rail {
    std::string side;  // "top", "bottom" or "left"
    double xStart = 0, xEnd = 0, y = 0;
    std::string part;  // the part that carries it
    // The layout lays its line inside a body the rail is not on: `y` is where the drawn gun
    // carries it instead, clear of that body.
    bool laidInside = false;
};

// Reads "side,start,end,height" relative to a part standing at (px, py); nullopt if malformed.
std::optional<Rail> parseRail(const std::string& text, double px, double py);

// A fire selector, or the burst selector beside it: the lever `part` whose position is the
// status key `statusKey`.
class SelectorAction {
  public:
    explicit SelectorAction(Host& host, std::string part = "selector",
                            std::string statusKey = "selectedNo")
        : host_(host), part_(std::move(part)), statusKey_(std::move(statusKey)) {}
    // Settles the status on the position the lever is drawn at (a lever drawn by frames then
    // shows that position's own frame), and the shots a pull fires with it.
    void set_status();
    // Whether the selector stands on a safe position.
    bool onSafe() const;
    // On safe, a lever that locks only the firing pin (`is_lock_firingpin_only`): the trigger
    // and the hammer work as on fire, and the falling hammer strikes a pin that cannot move.
    bool locksFiringPinOnly() const;
    // A lever whose safe position, set with the slide drawn back to its notch, holds the slide
    // open (`isSafetyHoldOpen`).
    bool holdsSlideOpen() const;
    // The touch of a selector shown by frames: a push selector steps to the next position at
    // each press, a sprite selector ("sprite") is dragged through its frames. Nullopt for a
    // lever, which the mechanism turns or slides.
    std::optional<bool> press(const engine::TouchEvent& e);
    // Stands at position `no`, drawn there with its status, without a click or anything the
    // move would trip (a gun shown as it was left); a position the lever lacks does nothing.
    void standAt(int no);

    // How far a drag moves a sprite selector by one frame.
    static constexpr double kFrameDrag = 4;

  private:
    // The position whose frames (sprite_no, give or take its sprite_margin) hold `frame`, the
    // nearest where several do; none when the frame lies outside every position's margin.
    std::optional<int> positionAtFrame(int frame) const;
    // The position the lever's drawn frame, angle or x puts it in.
    int drawnPosition() const;
    std::optional<bool> drag(const engine::TouchEvent& e);
    void showPosition(int no);
    Host& host_;
    std::string part_, statusKey_;
    // A drag on a sprite selector: where it began and the frame shown then.
    double grabX_ = 0, grabY_ = 0;
    int grabFrame_ = 1;
};

class MagazineAction {
  public:
    explicit MagazineAction(Host& host) : host_(host) {}
    // Lays the round images out at their places inside the magazine group.
    void resetMagazine();
    // Shows the rounds the magazine holds (never more than its capacity).
    void setMagazineAmmoNum();

  private:
    Host& host_;
};

// How much of a rail an accessory's mount takes: the `accessories` width, else its drawn width.
double mountWidthOf(const ItemRecord& item);

// Where accessories go (docs/coordinates.md, "Accessory placement"): the one place that chooses
// the rail, the direction and the free stretch.
class AccessoryAction {
  public:
    explicit AccessoryAction(Host& host) : host_(host) {}
    // The sight point and direction for an accessory on the mount category's part, on the free
    // stretch of its rail nearest its default place; no direction when it cannot be mounted or
    // finds no room.
    Placement createParts(const ItemRecord& item, const Request& request,
                          const std::string& mountCategory);
    // Every rail the gun's parts carry now, where the drawn gun carries it (a line the layout
    // lays inside a body it is not on is drawn out clear of it), the mount part's first, then
    // the others for the sides it has none on.
    std::vector<Rail> rails(const std::string& mountCategory) const;
    // The directions the item can face on this gun (a rail it may use for each, free or not),
    // in the order the placement tries them, `chosen` first where allowed. An empty mount
    // category stands for the gun's mount part, whichever it is.
    std::vector<std::string> arrowsFor(const ItemRecord& item, const std::string& mountCategory,
                                       const std::optional<std::string>& chosen = {}) const;
    // Whether fitted slot `slot`, with its sight point moved to (x, y), would overlap another
    // fitted slot's mount on the same rail.
    bool overlapsFitted(int slot, double x, double y) const;
    // The parts of `parts` an accessory is mounted through and never drawn over unless its rail
    // is theirs: the receivers, and the slide, whatever the layout names it (the part the
    // carrier's travel moves that stands over the barrel).
    std::vector<std::string> bodies() const;
    // Where a rail part the layout lays over the slide is drawn instead, in the coordinates of
    // the gun's main group: on the dust cover of the frame under that slide, ahead of its guard,
    // its foot on the cover's underside. None where the part lies clear of every slide, or no
    // frame under it shows a dust cover ahead of a guard.
    std::optional<engine::Bounds> onDustCover(const engine::DisplayObject& part) const;
    void makeLightAndLaser(const ItemRecord& item, const Request& request);
    // Draws each fitted accessory within its share of the line it shares with others: where two
    // fitted side by side would be drawn over each other, each reaches no further towards the
    // other than the middle of the gap between their mounts on one rail, or between their rails
    // on rails in line. Beside another rail's accessory, one is first drawn moved along its own
    // rail, its mount kept on it; what still reaches out is drawn smaller, in its proportions,
    // about its sight point. Along a part's bare top edge they are first spread apart where the
    // edge has room for their drawings side by side (spreadAlongBareEdges), and drawings standing
    // clear of each other there leave each other whole. The room and the kept places stay those
    // of where each was placed. Where nothing was fitted, moved or taken off since the last time
    // (a slot refused for want of room, where none stood), the line is left as it was laid.
    void shareRailRoom();
    // Whether, with more than one slot fitted, the lines as laid draw a fitted accessory at less
    // than two fifths of its own size: the one fitted last then finds no room there.
    bool drawsAStub() const;
    // Where a fitted accessory's drawing ends ahead, level with its middle, in the gun's main
    // group; the slot's sight point where nothing is drawn.
    engine::Point frontEndOf(int slot) const;
    // Puts the ends of the slot's beam and line, if it has them, at its front end.
    void aimAtFront(int slot);

  private:
    // A fitted slot's mount: centred on its sight point, on the rail of its side through it.
    struct Stretch {
        int slot;
        std::string side;
        double x, y, width;
        double drawn;  // its drawing's length at its own size
    };
    std::vector<Stretch> fittedStretches(int except) const;
    // The rail cut to where the part carrying it is drawn along its line: a line the layout runs
    // on past the part's end carries nothing there.
    Rail carried(Rail rail) const;
    // The gun's own drawing beside `carrier`, the part carrying a rail: neither what the slots
    // draw nor the shadows.
    std::vector<PaintedPart> gunDrawnBeside(const std::string& carrier) const;
    // The category of the part that carries the rail; none for the stand-in of a gun without
    // a mount part.
    std::optional<std::string> mountCategoryOf(const Rail& rail) const;
    // The rails of `side` (empty: every side) an accessory of `item` may go on, in the order
    // they are tried; without an item, as `rails` lists them.
    std::vector<Rail> candidates(const ItemRecord* item, const std::string& side,
                                 const std::string& mountCategory) const;
    // How the part is drawn as a stand-in, by the gun's catalogue; none for a part without a
    // category or a box.
    std::optional<StandInLook> lookOf(const engine::DisplayObject& part) const;
    // The underside of the mount part ahead of the trigger guard, for what clamps on below a
    // gun with no rail; none where the gun shows no guard under it.
    std::optional<Rail> undersideAhead(const engine::DisplayObject& mount) const;
    // Where along its line a slot hung under a part's rail ahead of a guard that part draws is
    // drawn, to be centred at `at`: moved forward, where its drawing would reach back into the
    // guard's opening, so that its rear stands at the bow's front (never ahead of the rail's
    // front).
    double aheadOfTheGuard(const Stretch& mount, double at) const;
    // A top rail `rail` of `part` under a body drawn over that part standing just clear above
    // its line along most of it (a top cover laid over a receiver's rail), which would hide what
    // stands on the line: read along that body's top edge, as its rail, cut to its length (a
    // cover whose drawing falls away below its top along most of it: the whole stretch, drawn
    // as a rail level along its top).
    std::optional<Rail> onCoverOver(const Rail& rail, const engine::DisplayObject& part) const;
    // `rail`, carried by `part`, where the drawn gun carries it.
    Rail whereDrawn(Rail rail, const engine::DisplayObject& part) const;
    // A bottom rail `rail` of `part` whose line the layout lays inside the lug the part, a
    // barrel, hangs beneath it, above the lug's underside along most of the rail: carried at
    // that underside, in the coordinates `toRail` gives. None where the part hangs no lug there.
    std::optional<Rail> underLug(const Rail& rail, const engine::DisplayObject& part,
                                 const engine::Transform& toRail) const;
    // `rail` as whereDrawn finds it clear of every body, moved under a pistol frame's dust cover
    // where the layout lays it along the frame's top or inside the frame above that underside.
    Rail onCover(Rail rail, const engine::DisplayObject& part,
                 const engine::Transform& toRail) const;
    // A fitted slot's mount on a line of `side` in `group`'s holder, centred at `x` there;
    // `moved`: drawn moved off where it was placed already.
    struct MountAlong {
        int slot;
        const engine::Group* group;
        std::string side;
        double x, y, width;
        bool moved = false;
        // Drawn up on a rail the gun draws over the line, clear above what stands under it.
        bool onRailOver = false;
    };
    // The part whose top edge a mount on a top line stands on: the one its slot was mounted on,
    // else the part whose box's top runs across its place; none where no part's does.
    const engine::DisplayObject* edgeUnder(const MountAlong& m) const;
    // Moves along its edge what stands on a part's top edge where no rail runs, over a stretch
    // where that part's drawing falls away below the line (a frame's fall to its grip, a
    // receiver's front ahead of its handle): to the stretch nearest where it was placed, along
    // the same edge and clear of the other mounts on the line, where the drawing comes up to the
    // line under most of its mount. One that finds none stays.
    void moveOntoDrawnEdges(std::vector<MountAlong>& mounts) const;
    // Spreads along a part's bare top edge (no rail listed or drawn over it) what stands there
    // side by side with its drawing reaching over a neighbour's (a light and a laser clamped one
    // behind the other): those behind moved back along the edge, and where it ends those ahead
    // moved forward, each just clear of the next, within the part's box (or as far past its ends
    // as the drawing reaches already) and the stretch `from`..`to` leaves it (one pair a mount, as
    // `front` and `rear` give how far its drawing reaches ahead of and behind its sight point);
    // where the edge holds them no other way, they stay.
    void spreadAlongBareEdges(std::vector<MountAlong>& mounts, const std::vector<double>& front,
                              const std::vector<double>& rear, const std::vector<double>& from,
                              const std::vector<double>& to) const;
    // Along a line at `lineY` (content units, `toHolder` mapping them to the holder's), the parts
    // no slot draws that stand up over it (a muzzle, a rear sight, a hammer; with `bases` a rear
    // sight's base as well), `skip` aside: their stretches of the line in holder units and how
    // high their drawings stand.
    struct StandingOver {
        double from, to, top, bottom;
        bool base;  // a sight's base, read where `bases` asks for it
    };
    std::vector<StandingOver> standingOverLine(
        const engine::Transform& toHolder, double lineY, bool bases,
        const std::vector<const engine::DisplayObject*>& skip) const;
    // The length of a top rail's line where what is fitted there can stand: where its part's
    // drawing comes up to the line and no part it is not mounted on (a sight's base included)
    // stands up over it.
    double roomOnTop(const Rail& rail) const;
    // Keeps what stands on a top line clear of the parts standing up over that line that it is
    // not mounted on (a muzzle device, a rear sight, a hammer, a sight's base): a mount standing
    // under one is moved along its rail, or along its part's edge where that part's drawing
    // comes up to the line, never past their ends, to the stretch left clear nearest where it
    // was placed; where no stretch is long enough for the mounts standing there, they are drawn
    // smaller to share it, to two fifths of their size at the least (else they stay where they
    // were placed). `from` and `to` (one pair a mount) are narrowed to the stretch between the
    // nearest such parts on either side of a mount standing clear of them, which its drawing
    // must not reach past.
    void keepClearOfStandingParts(std::vector<MountAlong>& mounts, std::vector<double>& from,
                                  std::vector<double>& to) const;
    // Lays every fitted accessory within its share of the line (shareRailRoom); along a rail drawn
    // over a bare top edge, the longest sights first where `longestOnRailFirst`, else those
    // placed nearest it.
    void layRailRoom(bool longestOnRailFirst);
    // Where each fitted slot stands and how it is drawn: what the line was laid from.
    struct LaidSlot {
        size_t slot;
        std::optional<std::string> parts_id;
        double x, y, xScale, yScale, shift;
        bool operator==(const LaidSlot&) const = default;
    };
    std::vector<LaidSlot> laidSlots() const;
    std::optional<std::vector<LaidSlot>> laid_;  // as the last laying left them
    Host& host_;
};

// The pieces a family builder adds to a slot (bipod legs, a launcher's sight ...).
struct FamilyPieces {
    int slot = 0;
    std::vector<std::string> names;
};

// The piece a legged accessory hangs under its clamp, folded, and unfolds at a touch on it: the
// bipod's pair of legs ("_legs"), the monopod's one leg ("_leg"); none for any other family.
std::optional<std::string> legPieceOf(const std::string& family);

class FamilyBuilder {
  public:
    FamilyBuilder(Host& host, std::string family) : host_(host), family_(std::move(family)) {}
    FamilyPieces createParts(int slot, const std::string& gun_id,
                             const std::optional<std::string>& parts_id,
                             const std::optional<std::string>& variant);
    // Stacks the family's pieces against the slot's images.
    void layerClean(int slot, const FamilyPieces& pieces);

  private:
    Host& host_;
    std::string family_;
};

class StockAction {
  public:
    explicit StockAction(Host& host) : host_(host) {}
    // Builds `stock` and the pieces, shadows, layers and touch areas its kind has.
    void createParts(const StockParams& params);

  private:
    void createPiece(const StockParams& params, const std::string& name, const StockPiece& piece);
    void createLever(const StockParams& params);
    void makeLayers(const StockParams& params, const std::string& name, SpriteOptions frames,
                    const engine::DisplayObject& piece);
    void standsFor(const std::string& piece, const std::shared_ptr<engine::DisplayObject>& area);
    Host& host_;
};

// Pieces that fold between two angles (FoldAngles on their record). A piece the layout gives
// no pieces of its own to carry (a folding grip) turns about its anchor by a drag: it follows
// the finger's turn about the pivot within its angles and, let go, swings on to the end it is
// nearer, where it stays folded or open; a tap sends it to the other end. Its pattern layers
// turn with it and its shadow follows. The folding carrier's pieces (fmg9) fold by a tap, a
// step a frame, with the pieces hung from their markers; the carrier counts as folded
// (isFolded) while its grip is not fully down: the trigger cannot be reached then.
class FoldingAction {
  public:
    explicit FoldingAction(Host& host) : host_(host) {}
    // Sets isFolded when the gun has a folding carrier (kept across rebuilds).
    void start();
    bool touch(const engine::TouchEvent& e, engine::DisplayObject* part);
    // A folding front sight ("rotation_left", "rotation_right"): a tap folds it down about its
    // pivot, the next raises it; one that slides ("slide_up") a tap raises and the next lowers.
    // Nullopt for a sight that does neither.
    std::optional<bool> touchFrontSight(const engine::TouchEvent& e, engine::DisplayObject* sight);
    // A flip rear sight ("rotation_left", "rotation_right"): a tap or a drag up flips it up about
    // its pivot, a tap or a drag down lays it down. Nullopt for a sight that does not flip.
    std::optional<bool> touchRearSight(const engine::TouchEvent& e, engine::DisplayObject* sight);
    void update(double dtMs);
    // Calls `measure` with every folding piece unfolded, then folded, and puts them back.
    void eachPose(const std::function<void()>& measure);

  private:
    struct Piece {
        double at = 0;      // 0 at the start angle, 1 at the end angle
        double target = 0;  // where the touch sent it
        // A piece turned by a drag: the part and its name in `parts`, where the drag took it
        // and the finger's angle about the pivot then; whether the finger moved it.
        std::weak_ptr<engine::DisplayObject> part{};
        std::string name{};
        double grabAt = 0, grabAngle = 0;
        bool dragged = false;
        bool held = false;
    };
    // A drag on a piece that turns about its own anchor; nullopt for a carrier piece.
    std::optional<bool> dragPiece(const engine::TouchEvent& e, engine::DisplayObject* part,
                                  const PartRecord& rec);
    // The finger's angle about the part's pivot, in degrees on screen.
    double fingerAngle(const engine::TouchEvent& e, const engine::DisplayObject& part) const;
    void apply(const std::string& id, double at);
    void arrived(const std::string& id, bool folded);
    double stepPer(const std::string& id) const;
    // The group or part whose angles a folding piece turns between.
    const engine::DisplayObject* driverOf(const std::string& id) const;
    // A sight's fold: the sight it was begun on, its start angle, the way it turns (-1 to the
    // left) and how far, how long the whole turn takes, how far it is folded (0 at its start, 1
    // at the other end) and where the last tap sent it; a sight that slides instead, its y at
    // either end. The status key that tells where it went.
    struct SightFold {
        std::weak_ptr<engine::DisplayObject> sight;
        double start = 0, sign = -1, span = 90, ms = 150;
        double at = 0, target = 0;
        std::optional<double> fromY, toY;
        std::string statusKey;
        double grabY = 0;
    };
    SightFold& sightFold(std::optional<SightFold>& fold, engine::DisplayObject* sight,
                         const PartRecord& rec, const char* statusKey);
    void sendSight(SightFold& fold, double target);
    void updateSight(std::optional<SightFold>& fold, const char* name, double dtMs);
    void showSight(const SightFold& fold);
    Host& host_;
    std::map<std::string, Piece> pieces_;
    std::optional<SightFold> sight_, rearSight_;
};

class Actions {
  public:
    explicit Actions(Host& host)
        : selector(host),
          burstselector(host, "burstselector", "selectedBurstNo"),
          magazine(host),
          accessory(host),
          bipod(host, "bipod"),
          monopod(host, "monopod"),
          foregrip(host, "foregrip"),
          gl(host, "gl"),
          stock(host),
          stockTravel(host),
          safety(host),
          switches(host),
          handleSwing(host),
          misc(host),
          mechanism(host),
          pose(host),
          hammer(host),
          firingPinLock(host),
          gripSafety(host),
          builtInBipod(host),
          carryingHandle(host),
          bullpup(host),
          dustPlate(host),
          dustcover(host),
          indicator(host),
          firingPinBlock(host),
          barrelRelease(host),
          host_(host) {}

    SelectorAction selector;
    // A second lever that, while the selector stands on full, says how a pull fires.
    SelectorAction burstselector;
    MagazineAction magazine;
    AccessoryAction accessory;
    FamilyBuilder bipod, monopod, foregrip, gl;
    StockAction stock;
    StockTravelAction stockTravel;
    SafetyAction safety;
    SwitchAction switches;
    HandleSwing handleSwing;
    FoldingAction misc;
    GunMechanism mechanism;
    // The pose the user leaves the gun in, kept and given back when it is built again.
    PoseMemory pose;
    // The exposed hammer the thumb works on the guns of the shared mechanism.
    HammerAction hammer;
    // The lock on a hammer pistol's slide that holds its firing pin.
    FiringPinLockAction firingPinLock;
    // The grip safety the hand presses as it pulls the trigger, whichever family's gun has one.
    GripSafetyAction gripSafety;
    // The legs of a bipod built into the gun, whichever family it is of: placed, moved and
    // measured with the shared mechanism.
    BipodAction builtInBipod;
    // The carrying handle `handle`, flipped up and down by the touch of its action "handle"
    // (on the handle itself or on an area laid over it), whichever family's gun carries it.
    CarryingHandleAction carryingHandle;
    // The port cover, the grenade-launcher sight and the folding foregrip.
    BullpupParts bullpup;
    // The plate over the ejection port that the bolt pushes open.
    DustPlateAction dustPlate;
    // The dust cover that turns with the selector as its lever's long arm.
    DustCoverAction dustcover;
    // The loaded-chamber indicator on a slide, turned by what the chamber holds.
    IndicatorAction indicator;
    // The firing-pin block in a slide, lifted by the trigger near the end of its pull.
    FiringPinBlockAction firingPinBlock;
    // Sprites sent out through their frames and back by a tap, a frame at a time.
    FrameStepper frames;
    // The release that frees a recoiling barrel group from the bolt (`barrelrelease`).
    BarrelReleaseAction barrelRelease;
    // The family's own mechanism, offered every touch first; null for the self-loading guns.
    std::unique_ptr<FamilyMechanism> family;

    // The touch handler `gun_action` of the named action, for the part it is attached to.
    engine::TouchListener handler(const std::string& action, engine::DisplayObject* part);
    // The action whose handler the part was given last; "" for a part given none.
    std::string actionOf(const engine::DisplayObject* part) const;
    // Gives each drawn part with no touch of its own, whose touch is taken by another object,
    // that object as the touch its drawing stands for (engine::DisplayObject::touchedAt): the
    // drawings the bolt's action moves (a pistol's slide, a rifle's cocking handle or carrier)
    // stand for the bolt's touch (the slide's touch zone, the handle), a part whose touch is an
    // area of its own name ("<part>_touch") for that area. A finger on such a drawing, where no
    // box or touch area at the point takes it and nothing drawn over it hides it, works the
    // part as one on its touch does; the parts drawn beneath it keep their own boxes and areas.
    // A drawing already standing for a touch keeps it. A built-in bipod's mount with a control
    // drawn on it answers as its legs do (BipodAction::standMountForLegs).
    void standDrawingsForTheirTouches();

  private:
    Host& host_;
    // Kept weakly, so a part taken off the gun leaves no name behind for another at its address.
    std::map<const engine::DisplayObject*,
             std::pair<std::weak_ptr<engine::DisplayObject>, std::string>>
        actionOf_;
};

}  // namespace host
