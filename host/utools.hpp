// Part and image services of the host (`utools`): images by gun, category and part id,
// image-less parts, shadows, pattern ids, removal, restacking and the accessory layout.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "host/item_record.hpp"
#include "host/request.hpp"
#include "host/stand_ins/accessory_hang.hpp"
#include "host/stand_ins/accessory_lie.hpp"
#include "host/stand_ins/barrel_block.hpp"
#include "host/stand_ins/belt_box_ahead.hpp"
#include "host/stand_ins/bore_line.hpp"
#include "host/stand_ins/bottom_metal.hpp"
#include "host/stand_ins/butt_carry.hpp"
#include "host/stand_ins/cheek_posts.hpp"
#include "host/stand_ins/cheek_seat.hpp"
#include "host/stand_ins/control_clear.hpp"
#include "host/stand_ins/control_drawing.hpp"
#include "host/stand_ins/crane_seat.hpp"
#include "host/stand_ins/fixed_under.hpp"
#include "host/stand_ins/foreend_reach.hpp"
#include "host/stand_ins/frame_parts.hpp"
#include "host/stand_ins/grip_fit.hpp"
#include "host/stand_ins/grip_hang.hpp"
#include "host/stand_ins/grip_place.hpp"
#include "host/stand_ins/guard_opening.hpp"
#include "host/stand_ins/handle_root.hpp"
#include "host/stand_ins/join.hpp"
#include "host/stand_ins/leg_length.hpp"
#include "host/stand_ins/lever_stand.hpp"
#include "host/stand_ins/lid_raise.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/lower_raise.hpp"
#include "host/stand_ins/magazine_fit.hpp"
#include "host/stand_ins/rail_hangs.hpp"
#include "host/stand_ins/rail_riser.hpp"
#include "host/stand_ins/reveal.hpp"
#include "host/stand_ins/run_to.hpp"
#include "host/stand_ins/shadows.hpp"
#include "host/stand_ins/side_mount.hpp"
#include "host/stand_ins/spring_in_tube.hpp"
#include "host/stand_ins/stock_fold.hpp"
#include "host/stand_ins/stock_reach.hpp"
#include "host/stand_ins/stop_size.hpp"
#include "host/stand_ins/trigger_guard.hpp"
#include "host/stand_ins/trigger_hang.hpp"
#include "host/stand_ins/well_close.hpp"

namespace host {

class Host;
struct ItemRecord;
struct DefaultPart;
struct Rail;

struct AmmoImageOptions {
    int ammo_no = 1;
    double width = 0, height = 0;
    int numFrames = 2;
    double sheetContentWidth = 0, sheetContentHeight = 0;
};

struct SheetOptions {
    double width = 0, height = 0;
    int numFrames = 1;
    double sheetContentWidth = 0, sheetContentHeight = 0;
};

struct SpriteOptions {
    double width = 0, height = 0;
    int sprite_num = 1;
    int loop_count = 0;
    int cols = 1, rows = 1;
    std::vector<engine::SpriteSequence> sequence;
    std::string combination;  // "_pnt<id>" for a pattern layer
    // Without sequences: the whole sheet played once over play_time ms (a lever shown by its
    // frames); is_shadow: the sprite is drawn as a shadow.
    std::optional<double> play_time;
    bool is_shadow = false;
};

class Utools {
  public:
    explicit Utools(Host& host) : host_(host) {}

    // The part's image: "materials/<gun>/images/<category><suffix>.png" for the default part,
    // "materials/<gun>/images_custom/<parts_id><suffix>.png" for a fitted one; a stand-in of
    // the catalogue's size where the file is absent. Never null.
    std::shared_ptr<engine::Image> loadParts(const std::string& gun_id, const std::string& category,
                                             const std::optional<std::string>& parts_id,
                                             const std::string& suffix = "");
    // Where an image loadParts drew (with `suffix`) is a stand-in (its picture file absent),
    // clears the opening `window` (in the image's own units from its top-left corner) through
    // it, as the part's art leaves one (a trigger guard); one drawn from its picture keeps its
    // own.
    void cutStandInWindow(engine::Image& image, const std::string& gun_id,
                          const std::string& category, const std::optional<std::string>& parts_id,
                          engine::Bounds window, const std::string& suffix = "");
    // Says, before the part is loaded, that cutStandInWindow will cut an opening through its
    // stand-in: the stand-in is then a copy of the drawing for its own path, never the pixels
    // of an alike part of another gun, which cuts an opening of its own (or none) through them.
    void willCutStandInWindow(const std::string& gun_id, const std::string& category,
                              const std::optional<std::string>& parts_id,
                              const std::string& suffix = "");
    // An invisible rectangle that still takes touches.
    std::shared_ptr<engine::Rect> noImageParts(double width, double height, engine::Color color);
    std::shared_ptr<engine::Sprite> loadSpriteParts(const std::string& gun_id,
                                                    const std::string& category,
                                                    const std::optional<std::string>& parts_id,
                                                    const SpriteOptions& options);
    std::shared_ptr<engine::Image> loadShadow(const std::string& gun_id,
                                              const std::string& category,
                                              const std::optional<std::string>& parts_id);
    // Places the shadow for the part and ties it to it: from then on it follows the part. The
    // shadow hangs by the part's anchor, moved by the part's shadowOffsetAnchorX and
    // shadowOffsetAnchorY where its record gives them.
    void createShadow(engine::DisplayObject* part, const std::shared_ptr<engine::Image>& shadow);
    // Brings the object to the front of its group; null does nothing.
    void parentParts(engine::DisplayObject* obj);
    // Every object made for the category (or accessory slot) leaves the screen and `parts`.
    void removeLayoutParts(const std::string& category, std::optional<int> accessory_no);
    // The colour-pattern ids to build layers for, in the item's order: every one it lists,
    // possibly none.
    std::vector<std::string> getLayoutsPatterns(const Value& is_changeable,
                                                const std::optional<std::string>& pattern_id,
                                                const std::optional<std::string>& parts_id);
    // A fitted part of another size than the default carries the layout's rails over the
    // same stretch of itself.
    void updatePartsOption(const std::string& gun_id, engine::DisplayObject* part,
                           const std::optional<std::string>& parts_id);
    // Nothing to do: a fitted part is drawn about the anchor point its layout gives.
    void updatePartsAnchor(const std::string& gun_id, engine::DisplayObject* part,
                           const std::optional<std::string>& parts_id);
    // Records the fitted barrel; the fire point is set from it and the muzzle device at the
    // finishing update of the barrel and of the muzzle.
    void updateBarrelLength(const std::string& gun_id, const std::optional<std::string>& parts_id);
    struct FittedBarrel {
        std::optional<std::string> parts_id;
        double length = 0;  // as the catalogue draws it
    };
    const std::optional<FittedBarrel>& fittedBarrel() const { return barrel_; }
    // Where the grip panels lie on their frames' grips, as the last settle drew them.
    const StandInGripFit& gripFit() const { return grips_; }
    // Which lowers, and what they house, the last settle drew moved up to their uppers.
    const StandInLowerRaise& lowerRaise() const { return lowerRaises_; }
    // What the host settles after every build, whatever the layout's tail: the request as the
    // branch left it goes into the customisation state (a refused muzzle unfitted, a slot's
    // direction kept), the fire point follows a new barrel or muzzle, and the chosen pattern
    // layer is shown. The module runs it after each branch.
    void settleBuild(const Request& request);
    // The front end of the drawn barrel, or of the fitted device where that reaches further, in
    // the barrel's holder: its x, and where its drawing paints there from top to bottom.
    struct MuzzleEnd {
        double x, top, bottom;
        // A shot this near the drawn end comes out of it.
        static constexpr double kReach = 5;
        bool reaches(double y) const { return y >= top - kReach && y <= bottom + kReach; }
        double middle() const { return (top + bottom) / 2; }
        double held(double y) const { return std::clamp(y, top - kReach, bottom + kReach); }
    };
    std::optional<MuzzleEnd> drawnMuzzleEnd() const;
    // Where a shot leaves the fitted barrel or device, in the barrel's holder (before the
    // barrel's trims for the flash): the settled fire point, on the drawn muzzle's front end.
    std::optional<engine::Point> firePoint() const;
    // The layout's finishing update, where its tail makes one: the fitted barrel's rails
    // carried, a magazine well given its touch.
    void updatePartsMisc(const Request& request);

    std::shared_ptr<engine::Sprite> loadAmmoImage(const std::string& path,
                                                  const AmmoImageOptions& options);
    std::shared_ptr<const engine::ImageSheet> loadMaterialSheet(const std::string& path,
                                                                const SheetOptions& options);

    // The magazine part to draw when the store holds none for the gun.
    std::optional<std::string> getDefaultParts(const std::vector<DefaultPart>& list);
    void loadDefaultParts(const std::string& gun_id, const std::vector<DefaultPart>& list);
    // Gives a new user `count` full magazines of the default magazine, once per gun.
    void loadDefaultMag(const std::string& gun_id, const std::optional<std::string>& parts_id,
                        int count, bool is_tutorial);

    // Accessory services.
    std::shared_ptr<engine::Image> loadMountParts(const std::string& gun_id,
                                                  const std::string& category,
                                                  const std::optional<std::string>& parts_id,
                                                  const std::optional<std::string>& color,
                                                  const std::optional<std::string>& arrow);
    // The front image of an accessory whose piece lies over the gun's body at its mount point
    // ("_front", for the direction and colour), or null where the art has none.
    std::shared_ptr<engine::Image> loadFrontParts(const std::string& gun_id,
                                                  const std::string& category,
                                                  const std::optional<std::string>& parts_id,
                                                  const std::optional<std::string>& color,
                                                  const std::optional<std::string>& arrow);
    void renderShareParts(const ItemRecord& item, const Request& request);
    // Makes the slot's light and laser objects for lights and lasers.
    void loadLaserflash(const ItemRecord& item, const Request& request);
    // Makes the slot's box (`accessory<n>_box`), drawn while the customisation screen is open.
    void showAccessoryBoundingBox(engine::Group* slotGroup);
    // The customisation screen opens (every slot's box drawn, `selected` brighter; 0: none)
    // or closes.
    void showAccessoryBoxes(bool shown, int selected = 0);
    // Puts the accessory back at its stored place along its rail where that stretch is free,
    // and stores the place it takes.
    void loadMygunAccPosition(engine::DisplayObject* image, const std::string& gun_id,
                              const std::optional<std::string>& family, int slot,
                              const std::optional<std::string>& parts_id);
    // The gun option that keeps slot n's place along its rail; below 0 when none is kept.
    static std::string accessoryPlaceOption(int slot);
    // Moves fitted slot n `dx` along its rail with everything it draws (its shadow, its front
    // image, a light's beam or a laser's line).
    void moveAccessoryAlong(int slot, double dx);
    // After an accessory build on a gun whose part carries accessories as it moves (the feed
    // cover): `group` keeps turning about `marker`, its hinge, whatever has joined it, and
    // `shadowGroup` stands, turns and anchors as `group` does, so the shadows of the slots it
    // holds follow the cover open or closed. Any of the three missing: nothing is done.
    void updateMovablePartsAccessory(const engine::DisplayObject* marker, engine::Group* group,
                                     engine::Group* shadowGroup);
    // Builds every fitted accessory slot through the layout's own generateParts; `asFitted`, each
    // as the customise menu fits one, the gun restacked and settled before the next is placed.
    void createAccessoryLayout(const std::string& gun_id, const std::vector<std::string>& list,
                               bool asFitted = false);
    // Debug aid: shows every round place of the magazine.
    void debugMagazine();

    // A marker drawn for the developer (the fire point's arrow): its picture at `path`, else
    // drawn as `shape`, w x h units big.
    std::shared_ptr<engine::Image> loadMarker(const std::string& path, double w, double h,
                                              const std::string& shape);

    // After every restack: draws a guard round a trigger that hangs with none, joins the drawn
    // parts that stand clear of the gun to it, draws the controls the gun shows on another part
    // where their unseen touch areas lie, draws the drawn magazines round the rounds their
    // layout places in them, then cuts the drawn stand-ins that hide a part the user works at
    // rest, and fits the drawn shadows to them. Each time from the parts' own drawings: a second
    // settle draws what the first did.
    void settleStandIns();
    // The same after a piece comes to rest (a stock piece, a sight): most rests leave every
    // piece where the last settle left it, and then the settle would change nothing.
    void resettleStandIns();
    // How far (content units, down positive) the last settle drew `part` moved with the rail it
    // hangs from, or raised on the side mount's bracket that carries it; none where it was not
    // moved with either.
    std::optional<double> movedWithRail(const engine::DisplayObject& part) const {
        if (const auto raised = sideMounts_.raisedBy(part)) return raised;
        return railHangs_.movedBy(part);
    }
    // The parts drawn with a rail along their top of their own (a mounter, a railed hand guard,
    // a revolver's sight rail): what is fitted under one stands on its rail.
    std::vector<const engine::DisplayObject*> partsDrawnWithRail() const {
        return risers_.railed();
    }
    // The parts drawn as a rail fixed on their part's side, seen face-on (a side rail).
    std::vector<const engine::DisplayObject*> partsDrawnAsSideRail() const {
        return risers_.onSide();
    }
    // Whether `part` is such a part standing on another on a mount of its own (`stands_on`).
    bool standsOnItsMount(const engine::DisplayObject& part) const {
        return risers_.standsOnAPart(part);
    }
    // Whether a top rail the layout lists is drawn by nothing but `over`, a part drawn with a
    // rail of its own standing on the same edge: the line lies on the top edge of its part,
    // which is drawn with no rail of its own (a revolver's bare barrel top), and `over`'s foot
    // stands on that edge (the sight rail's posts on the barrel). What is fitted there stands
    // on the rail `over` draws, as on an edge with no rail.
    bool listedRailUndrawn(const Rail& rail, const engine::DisplayObject& over) const;
    // Between settles, while `moving` pieces turn under a finger (a bipod's legs): only what
    // follows them is worked out anew where the gun stands now, the openings cut to show them or
    // cut in them and the joins that hold them to the gun, and their shadows fitted; everything
    // else is kept as the last settle drew it. A fraction of a settle, so it can be done every
    // frame; the next settle or resettle works out the whole drawing again.
    void settleStandInsOf(const std::set<const engine::DisplayObject*>& moving);
    // Turns the drawing of bipod legs that fold back to where their boxes now turn, at every
    // step of their travel.
    void followLegs() { legLengths_.follow(); }
    // The same as the magazine (and what it carries, `moving`) leaves the gun or comes home in
    // it; the whole drawing where a part is drawn one way with the magazine in and another with
    // it out (a stock's window closed over its well).
    void settleAroundMagazine(const std::set<const engine::DisplayObject*>& moving);
    // Each frame: the openings the last settle cut follow the parts they show as the mechanism
    // moves them (a safety riding with the bolt), cut where each stands now or closed where it
    // stands clear; and a ring drawn round a barrel's bore follows the bore.
    void followOpenings();
    // The drawn part a guard was drawn on round the trigger, if the trigger had none.
    const engine::Image* drawnTriggerGuard() const { return guards_.guardedBy(); }
    // Where the guard stands on that part, in the part's own units.
    const std::optional<engine::Bounds>& drawnTriggerGuardBox() const { return guards_.guardBox(); }
    // The muzzle devices the last settle drew out ahead of their boxes, past what covers the
    // barrel there: the gun reaches as far as their drawings.
    std::vector<const engine::Image*> devicesDrawnOut() const;
    // The base pads the last settle hung beneath their magazines' drawn feet, below the boxes
    // the layout gives them: the gun reaches as far as their drawings.
    std::vector<const engine::Image*> padsHung() const { return frameParts_.padsHung(); }
    // The part the last settle hung the gun's pistol grip from, if any.
    const engine::Image* hungGrip() const { return gripHangs_.hungFrom(); }
    // A drawn magazine shown away from the gun (the loading view) drawn anew about the column of
    // `rounds` laid in its own group, so that it holds them all.
    void fitMagazineAround(const engine::DisplayObject* magazine,
                           const std::vector<engine::ObjectPtr>& rounds);
    // A whole gun is restacked after every part as it is built; its drawn parts are settled
    // once its parts are all there.
    void holdStandIns() { standInsHeld_ = true; }
    bool standInsHeld() const { return standInsHeld_; }
    // Lets them settle again, settling them now only if something stands elsewhere than the last
    // settle left it (a gun put through poses and given back as it stood needs none).
    void letStandInsSettle() {
        standInsHeld_ = false;
        resettleStandIns();
    }
    void releaseStandIns() {
        standInsHeld_ = false;
        settleStandIns();
    }

    // Moves every tied shadow to its part (called every frame and after every build).
    void syncShadows();
    // Every tied shadow still drawn, wherever it lies: the gun seen without them shows where
    // its parts alone meet.
    std::vector<engine::DisplayObject*> tiedShadows() const;
    // While a part is built its shadows are tied to it one by one, and the parts it replaces
    // are taken away: the shadows are moved once, when the part is built (or, for a whole gun,
    // when all its parts are), rather than after each of those steps (syncShadows, asked for
    // outright, moves them at once all the same).
    class ShadowsHeld {
      public:
        explicit ShadowsHeld(Utools& utools) : utools_(utools) { ++utools_.shadowsHeld_; }
        ~ShadowsHeld() {
            if (--utools_.shadowsHeld_ == 0) utools_.syncShadows();
        }
        ShadowsHeld(const ShadowsHeld&) = delete;
        ShadowsHeld& operator=(const ShadowsHeld&) = delete;

      private:
        Utools& utools_;
    };

    // The drawn size of a part: the item's size, the catalogue's default size, else a
    // size by category.
    std::pair<double, double> partSize(const std::string& gun_id, const std::string& category,
                                       const std::optional<std::string>& parts_id);
    // How the part (or its piece `suffix`) is drawn without art, w x h big: the catalogue's
    // word, else what its item and category say.
    StandInLook standInLookFor(const std::string& gun_id, const std::string& category,
                               const std::optional<std::string>& parts_id,
                               const std::string& suffix, double w, double h);

  private:
    // Whether a stand-in rule draws the part past its box or moved in it, so that its shadow
    // falls in the pose it is drawn in.
    bool drawnPastItsBox(const engine::DisplayObject& part) const;
    // How tall the gun's own magazine (its catalogue's default) is drawn: 0 where it has none.
    double ownMagazineHeight();
    // An accessory's own piece ("_mount", "_front") for the direction and colour: the image
    // where its art exists, else null.
    std::shared_ptr<engine::Image> customPiece(const std::string& gun_id,
                                               const std::optional<std::string>& parts_id,
                                               const std::string& piece,
                                               const std::optional<std::string>& color,
                                               const std::optional<std::string>& arrow);
    // The picture file loadParts looks for; empty where an id is not one.
    std::string partPath(const std::string& gun_id, const std::string& category,
                         const std::optional<std::string>& parts_id,
                         const std::string& suffix) const;
    struct ShadowTie {
        std::weak_ptr<engine::DisplayObject> part;
        std::weak_ptr<engine::DisplayObject> shadow;
        // The part's held shift as the last sync found it: a shadow laid with that shift was
        // laid with its part's, and takes the part's new one.
        std::optional<engine::Point> partShift;
    };
    // The picture at `path`, else the part drawn as `look`.
    std::shared_ptr<engine::Image> drawnImage(const std::string& path, double w, double h,
                                              const StandInLook& look);
    // The same for a part's own image: a stand-in may have openings cut where it hides a part
    // the user works.
    std::shared_ptr<engine::Image> partImage(const std::string& path, double w, double h,
                                             const StandInLook& look);
    // The picture at `path`, else an image w x h that draws nothing: a piece with nothing to
    // show without its art.
    std::shared_ptr<engine::Image> nothingDrawn(const std::string& path, double w, double h);
    // A shadow: its own picture at `shadowPath`, else the part's picture at `partPath` (drawn
    // as `look` where absent) in black.
    std::shared_ptr<engine::Image> shadowImage(const std::string& shadowPath,
                                               const std::string& partPath, const StandInLook& look,
                                               double w, double h);
    std::shared_ptr<engine::Image> image(const std::string& path, double w, double h,
                                         const std::string& label, engine::Color color);
    // The barrel's fire point to the front end of the fitted barrel or muzzle device, with the
    // marker and the resting flash.
    void settleFirePoint();
    // The front end of the fitted barrel, or of the device where it reaches further, in the
    // barrel's holder; the part that ends there.
    const engine::DisplayObject* muzzleFront(double& front) const;
    // The rails the layout laid on the part (its default rails where it laid none), stretched
    // to the fitted part's size.
    void carryRails(const std::string& gun_id, engine::DisplayObject* part,
                    const std::optional<std::string>& parts_id);
    void drawAccessoryBox(int slot);
    // How the gun's unseen control of the category is drawn: where its catalogue's size entry
    // for it carries a stand-in record, the gun's picture shows it on another part.
    std::optional<StandInControls::Drawn> drawnControl(const std::string& category);
    // What the joins count as `part`'s drawing past its own box, in its own units: a guard's
    // body drawn on with it, or a barrel's bore drawn on back beneath its slide.
    std::optional<engine::Bounds> bodyDrawnOn(const engine::DisplayObject& part) const;
    // Whether the gun's magazines count shells, so its rounds are drawn as shotgun shells.
    bool firesShells(const std::string& gun_id);
    // The shadows moved at once, or when the ShadowsHeld about them ends.
    void shadowsMoved() {
        if (shadowsHeld_ == 0) syncShadows();
    }
    Host& host_;
    std::vector<ShadowTie> shadows_;
    int shadowsHeld_ = 0;
    StandInReveal reveal_;
    StandInJoins joins_;
    StandInTriggerGuard guards_;
    StandInControls controls_;
    StandInRailRisers risers_;
    StandInMagazineFit magazines_;
    StandInBeltBoxAhead beltBoxes_;
    StandInGripFit grips_;
    StandInStockReach stockReach_;
    StandInButtCarry buttCarry_;
    StandInStockFold stockFold_;
    StandInGripPlace gripPlaces_;
    StandInGuardOpening guardOpening_;
    StandInBottomMetal bottomMetals_;
    StandInGripHang gripHangs_;
    StandInForeendReach foreendReaches_;
    StandInRunTo runsTo_;
    StandInCraneSeat craneSeats_;
    StandInFrameParts frameParts_;
    StandInTriggerHang triggerHangs_;
    StandInLeverStand leverStands_;
    StandInCheekPosts cheekPosts_;
    StandInCheekSeat cheekSeats_;
    StandInHandleRoot handleRoots_;
    StandInControlClear controlClears_;
    StandInStopSize stopSizes_;
    StandInLowerRaise lowerRaises_;
    StandInWellClose wellCloses_;
    StandInBarrelBlock barrelBlocks_;
    StandInSprings springs_;
    StandInLegLength legLengths_;
    StandInBoreLine boreLines_;
    StandInLids lids_;
    StandInFixedUnder fixedUnder_;
    StandInAccessoryHangs accessoryHangs_;
    StandInAccessoryLies accessoryLies_;
    StandInSideMounts sideMounts_;
    StandInRailHangs railHangs_;
    StandInShadows drawnShadows_;
    // The paths whose stand-ins have an opening cut through them (willCutStandInWindow).
    std::set<std::string> windowedPaths_;
    bool standInsHeld_ = false;
    // The tree as the last settle left it: a settle of the same tree would change nothing.
    std::optional<std::vector<double>> settledKey_;
    std::vector<double> standInsKey() const;
    // What each fitted slot draws whose rail the stand-ins draw moved, and by how much.
    std::vector<StandInRailHangs::Hung> hungFromMovedRails() const;
    std::optional<FittedBarrel> barrel_;
    std::map<std::string, bool> firesShells_;
    bool boxesShown_ = false;
    int boxSelected_ = 0;
};

}  // namespace host
