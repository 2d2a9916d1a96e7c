// The typed records a layout hangs on its parts and groups for the part actions to read.
// Member names are the layouts' field names; an optional member may be left unset.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/fields.hpp"
#include "host/records_belt_fed.hpp"
#include "host/records_bolt_action.hpp"
#include "host/records_bullpup.hpp"
#include "host/records_revolver.hpp"
#include "host/records_shotgun.hpp"

namespace host {

using Strings = std::vector<std::string>;

// The charging handle's travel: every *_x is a bolt position; a gun's data gives them as
// distances behind the closed bolt, and the bolt branch adds the bolt's x (see placedAt).
struct BoltTravel {
    double start_x = 0, lock_x = 0, cock_start_x = 0, cock_end_x = 0;
    double barrel_start_x = 0, barrel_end_x = 0, barrel_action_per = 0;
    double barrel_start_degree = 0, barrel_end_degree = 0;
    // A barrel that recoils straight back behind a locking block: the carrier's angle at which
    // the block has turned out of the slide and lets the barrel stop (a share of the stroke).
    std::optional<double> barrel_unlock_degree;
    double sound_x = 0, jammed_x = 0, safety_x = 0, extract_x = 0;
    double extract_x_offset = 0, extract_y_offset = 0;
    bool is_move_extract_ammo = false;
    double move_extract_time = 0, move_extract_rotation = 0;
    double move_extract_offset_x = 0, move_extract_offset_y = 0;
    double insert_x = 0, stop_x = 0, end_x = 0;
    double inserting_tmp_done_per = 0, fire_speed = 0, close_speed = 0, ammo_insert_speed = 0;
    // A bolt that closes fast after a pull's first shot: its two closing speeds, close_speed
    // holding the one in force.
    std::optional<double> close_normal_speed, close_fast_speed;
    bool is_cocking_effect_revert = false;
    double is_cocking_ready_degree = 0;
    double pull_degree_per = 0, pull_return_degree = 0, pull_offset_per = 0;
    double physics_force_x = 0, physics_force_y = 0;
    double physics_rx_start = 0, physics_rx_end = 0, physics_ry_start = 0, physics_ry_end = 0;
    double physics_rnd = 0;
    bool cock_up = false, is_lock_halfcock = false, is_manualy_holdopen = false;
    // A belt-fed gun's word that its charging handle is not locked to the bolt.
    std::optional<bool> is_locked_cockhandle;
    // A bolt turned and drawn by hand: it turns (unlocks) over rotate_start_x..rotate_end_x
    // before it slides; the stock's butt and cheek piece must stand within these distances for
    // the bolt to be drawn past them.
    std::optional<bool> is_boltaction;
    std::optional<double> rotate_start_x, rotate_end_x;
    std::optional<double> enabledCockingX_stock_butt, enabledCockingX_stock_cheek;
    // A belt-fed gun: where each shot's belt link leaves, from the bolt's place.
    std::optional<double> beltlink_x_offset, beltlink_y_offset;
    // The barrel bushing and the plug lie on the frame, not in the slide's group, and the slide
    // carries them along by their offsets from the slide image.
    std::optional<bool> is_bushing_sync, is_plug_sync;
    // A bolt that opens the dust cover over its port once drawn past dustcover_x.
    std::optional<double> dustcover_x;
    // The case is thrown as the bolt (or the recoiling barrel group) comes forward again, not
    // at the rear of the stroke.
    std::optional<bool> is_forward_extract;

    // The same travel for a bolt closed at x.
    BoltTravel placedAt(double x) const;
};
GUNSIM_FIELDS(BoltTravel, start_x, lock_x, cock_start_x, cock_end_x, barrel_start_x, barrel_end_x,
              barrel_action_per, barrel_start_degree, barrel_end_degree, sound_x, jammed_x,
              safety_x, extract_x, extract_x_offset, extract_y_offset, is_move_extract_ammo,
              move_extract_time, move_extract_rotation, move_extract_offset_x,
              move_extract_offset_y, insert_x, stop_x, end_x, inserting_tmp_done_per, fire_speed,
              close_speed, ammo_insert_speed, is_cocking_effect_revert, is_cocking_ready_degree,
              pull_degree_per, pull_return_degree, pull_offset_per, physics_force_x,
              physics_force_y, physics_rx_start, physics_rx_end, physics_ry_start, physics_ry_end,
              physics_rnd, cock_up, is_lock_halfcock, is_manualy_holdopen, is_boltaction,
              rotate_start_x, rotate_end_x, enabledCockingX_stock_butt, enabledCockingX_stock_cheek,
              beltlink_x_offset, beltlink_y_offset, barrel_unlock_degree, close_normal_speed,
              close_fast_speed, is_bushing_sync, is_plug_sync, dustcover_x, is_forward_extract,
              is_locked_cockhandle)

struct Hammer {
    double start_degree = 0, half_degree = 0, full_degree = 0, end_degree = 0, drop_speed = 0;
    bool is_rebound = false;
    // With is_safety_limit, on safe the thumb or a pull lays the hammer back no further than
    // safety_degree, short of full cock: it cannot be cocked on safe.
    std::optional<double> safety_degree{};
    std::optional<bool> is_safety_limit{};
};
GUNSIM_FIELDS(Hammer, start_degree, half_degree, full_degree, end_degree, drop_speed, is_rebound,
              safety_degree, is_safety_limit)

// On the trigger group: how the trigger turns (or slides) and what it unlinks.
struct TriggerGroup {
    std::string action = "single";
    bool is_action_only = false, fire_step = false;
    bool hammer_unlink_is_safety = false, hammer_unlink_is_holdopen = false;
    bool hammer_unlink_is_cockoff = false, is_need_magazine = false;
    double start_degree = 0, lock_degree = 0, ready_degree = 0, fire_degree = 0, end_degree = 0;
    std::optional<double> continue_degree;  // the "glock" action only
    std::optional<double> rebound_degree;   // the "double" action only
    // On safe the frame lever holds the hammer too: the thumb neither lowers nor cocks it.
    std::optional<bool> hammer_unlink_is_safety_unable;
    // A trigger that slides (group type "slide"): its stops as x positions, larger x further
    // back; fire2_x is the second stage of a trigger with fire_step.
    std::optional<double> start_x, lock_x, ready_x, fire_x, fire2_x, end_x;
    // The second stage of a turning trigger with fire_step, behind fire_degree: short of it a
    // pull fires one round, past it as many as the selector gives.
    std::optional<double> fire2_degree{};
    // The trigger does not move while no magazine is in the gun.
    std::optional<bool> is_nomagazine_lock{};
    // On safe, a trigger the safe does not lock comes back only to here, short of fire_degree.
    std::optional<double> ready_lock_degree{};
};
GUNSIM_FIELDS(TriggerGroup, action, is_action_only, fire_step, hammer_unlink_is_safety,
              hammer_unlink_is_holdopen, hammer_unlink_is_cockoff, is_need_magazine, start_degree,
              lock_degree, rebound_degree, ready_degree, continue_degree, fire_degree, end_degree,
              start_x, lock_x, ready_x, fire_x, fire2_x, end_x, hammer_unlink_is_safety_unable,
              is_nomagazine_lock, ready_lock_degree, fire2_degree)

// On a trigger's safety blade: it turns from start to end while the finger presses it.
struct TriggerSafety {
    double start_degree = 0, end_degree = 0;
};
GUNSIM_FIELDS(TriggerSafety, start_degree, end_degree)

// On a grip safety: it turns from start_degree (rest) past lock_degree (the trigger is free)
// to end_degree (fully pressed) while the hand holds the grip. What holds it in: unset or
// "hand", the hand on the trigger (a pull presses it first); "latch", a tap on it, which latches
// it in until the trigger has been let go after a pull (a bare pull then does nothing).
struct GripSafety {
    std::string mode = "rotation";
    double start_degree = 0, lock_degree = 0, end_degree = 0;
    std::optional<std::string> hold{};
};
GUNSIM_FIELDS(GripSafety, mode, start_degree, lock_degree, end_degree, hold)

// On a folding piece or its group: the angles it turns between, the step of one frame's turn
// (0: at once) and the angle it first lifts to before turning (the cheek pad's).
struct FoldAngles {
    double start_degree = 0, end_degree = 0, step_degree = 0;
    std::optional<double> ready_degree;
};
GUNSIM_FIELDS(FoldAngles, start_degree, end_degree, step_degree, ready_degree)

// On a flip sight that is raised rather than folded: a front sight sliding up ("slide_up")
// from start_y to end_y, or a rear sight flipping up about its pivot from start_rotation;
// is_reverse_y: a drag down raises it.
struct FlipSight {
    std::optional<double> start_y{}, end_y{};
    double start_rotation = 0;
    bool is_reverse_y = false;
};
GUNSIM_FIELDS(FlipSight, start_y, end_y, start_rotation, is_reverse_y)

// On a leg that folds about its pivot: a built-in bipod's near upper leg (type
// "rotation_right" or "rotation_left", the way it turns down) and the third leg under a stock.
// start_degree folded, end_degree unfolded; open_scale: how much longer the bipod's feet are
// drawn with the legs down (their x scale runs from 1 to 1 + open_scale as the legs unfold).
struct LegFold {
    double start_degree = 0, end_degree = 0;
    std::optional<double> open_scale = std::nullopt;
    // dsr1's leg also carries a vertical offset and an angle of movement; no action reads them
    // yet (the legs fold and unfold as every built-in bipod's do).
    std::optional<double> enable_offsetY = std::nullopt, move_degree = std::nullopt;
};
GUNSIM_FIELDS(LegFold, start_degree, end_degree, open_scale, enable_offsetY, move_degree)

// On the bipod's near lower leg: it slides out along the leg as its anchor x runs from
// start_anchorX (retracted) to end_anchorX (extended).
struct LegExtension {
    double start_anchorX = 0, end_anchorX = 0;
    // Feet whose anchor runs nowhere do not slide: they are part of their legs.
    bool slides() const { return end_anchorX != start_anchorX; }
};
GUNSIM_FIELDS(LegExtension, start_anchorX, end_anchorX)

// On the bipod's spring: its angle and x scale follow the legs from folded (start) through
// half open (center) to open (end).
struct BipodSpring {
    double start_degree = 0, end_degree = 0;
    double start_xScale = 1, center_xScale = 1, end_xScale = 1;
};
GUNSIM_FIELDS(BipodSpring, start_degree, end_degree, start_xScale, center_xScale, end_xScale)

struct CockerLink {
    bool is_boltlink = false, is_bolthook = false;
};
GUNSIM_FIELDS(CockerLink, is_boltlink, is_bolthook)

struct MagazineCatch {
    double start_degree = 0, release_degree = 0, end_degree = 0;
    // A "push" button drawn at these scales while it is held in (back at its own once let go).
    std::optional<double> end_scale_x{}, end_scale_y{};
    // An image-less "push" area that is the catch itself: a press lets the magazine (a belt
    // and its can) go.
    std::optional<bool> is_force_open{};
    // A "push" button drawn by two frames: the first at rest, the second while held in.
    std::optional<bool> is_sprite{};
};
GUNSIM_FIELDS(MagazineCatch, start_degree, release_degree, end_degree, end_scale_x, end_scale_y,
              is_force_open, is_sprite)

// On a magazine catch that slides: along x (types "right", "left": rest, release and end
// positions), or pushed up from (start_x, start_y) to (end_x, end_y) (type "up", released at
// the end); and the knock the catch gives when it springs back: with `is_knock` it is struck
// back to its rest `knock_delay` ms after the release, at `knock_start_speed` easing to
// `knock_end_speed`.
struct SlidingCatch {
    double start_x = 0, release_x = 0, end_x = 0;
    double knock_delay = 0, knock_start_speed = 0, knock_end_speed = 0;
    std::optional<bool> is_knock;
    std::optional<double> start_y, end_y;
};
GUNSIM_FIELDS(SlidingCatch, start_x, release_x, end_x, knock_delay, knock_start_speed,
              knock_end_speed, is_knock, start_y, end_y)

// On a loaded-chamber indicator riding on the slide (`mode` "rotate"): it stands at
// start_degree with the chamber empty and turns about its anchor to end_degree while a round
// is chambered.
struct ChamberIndicator {
    std::string mode = "rotate";
    double start_degree = 0, end_degree = 0;
};
GUNSIM_FIELDS(ChamberIndicator, mode, start_degree, end_degree)

// On a firing-pin block riding on the slide: it rests at start_y, blocking the pin, and the
// trigger lifts it to end_y as the pull nears its fire point.
struct FiringPinBlock {
    double start_y = 0, end_y = 0;
};
GUNSIM_FIELDS(FiringPinBlock, start_y, end_y)

// On a button pushed in and out by turns (type "push", the firing-pin lock): drawn at minScale
// while pushed in, at maxScale while out.
struct PushToggle {
    double maxScale = 1, minScale = 1;
};
GUNSIM_FIELDS(PushToggle, maxScale, minScale)

struct BoltStop {
    bool is_sprite = false;
    double start_degree = 0, end_degree = 0;
    bool is_no_boltstop = false;
    // A stop shown by its frame: the frame at rest and the frame once pressed.
    std::optional<int> start_sprite_num{}, end_sprite_num{};
    // A stop pushed along y (types "pushup", "pushdown"): its y at rest, engaged (holding the
    // bolt open) and at the end of its push, which may lie above or below the rest.
    std::optional<double> start_y{}, enabled_y{}, end_y{};
};
GUNSIM_FIELDS(BoltStop, is_sprite, start_degree, end_degree, is_no_boltstop, start_sprite_num,
              end_sprite_num, start_y, enabled_y, end_y)

struct SelectorPosition {
    double degree = 0;
    std::optional<int> sprite_no;  // the frame a sprite selector shows in this position
    // The frames either side of sprite_no a sprite selector dragged to still counts as here.
    std::optional<int> sprite_margin;
    std::optional<double> x;  // a sliding safety (type "slide") stands at x instead
    bool is_safety = false, is_decock = false;
    int fire_num = 0;
    std::optional<std::string> mode, decock_mode;
    bool move_both = false;
    // move_both false carries the pair; move_both true the four split by direction.
    std::optional<bool> is_x_reverse, is_y_reverse;
    std::optional<bool> is_x_plus_reverse, is_y_plus_reverse, is_x_minus_reverse,
        is_y_minus_reverse;
    // A three-position lever: from this position the lever may be pushed on past the end of
    // its turn (is_over_rotate_return) into one that lets the held-open slide go
    // (is_boltstop_release) and springs back to return_position when let go.
    std::optional<bool> is_over_rotate_return, is_boltstop_release;
    std::optional<int> return_position;
    // The hammer angle the lever needs to go onto this position: at or past it (at or short of
    // it with is_need_cock_degree_reverse).
    std::optional<double> need_cock_degree{};
    std::optional<bool> is_need_cock_degree_reverse{};
    // A safe position that leaves the bolt free to be worked, on a lever whose safe positions
    // otherwise lock it (isSafetyLockBolt).
    std::optional<bool> is_force_unlockbolt{};
    // A dust cover that follows the selector (actions.dustcover): its angle in this position,
    // and how far it stands from its built place (the cover's org_x).
    std::optional<double> dustcover_degree{}, dustcover_offset_x{};
};
GUNSIM_FIELDS(SelectorPosition, degree, dustcover_degree, dustcover_offset_x, sprite_no,
              sprite_margin, x, is_safety, is_decock, fire_num, mode, decock_mode, move_both,
              is_x_reverse, is_y_reverse, is_x_plus_reverse, is_y_plus_reverse, is_x_minus_reverse,
              is_y_minus_reverse, is_over_rotate_return, is_boltstop_release, return_position,
              need_cock_degree, is_need_cock_degree_reverse, is_force_unlockbolt)

struct Selector {
    double lock_degree = 0, move_speed = 0;
    // A sprite selector shows its positions as frames and is never turned (type "pushselect":
    // a button each press steps to the next position).
    bool is_sprite = false;
    bool is_burst_continue = false;
    bool denyCockedFull = false, denyCockedHalf = false, denyBoltReady = false;
    // A sprite selector (type "sprite") dragged the other way through its frames.
    bool is_reverse = false;
    // Bolt actions: the safe position also locks the bolt; the lever's distance to the bolt.
    std::optional<bool> isSafetyLockBolt;
    std::optional<double> bolt_offsetX;
    // Safe may be set with the slide drawn back to its stop notch and then holds it open.
    std::optional<bool> isSafetyHoldOpen;
    // Safe locks only the firing pin: trigger and hammer still move, the hammer falls on nothing.
    std::optional<bool> is_lock_firingpin_only;
    // false: a selector too small to be seen (an94's button); it is drawn and touched all the same.
    std::optional<bool> is_visible;
    std::vector<SelectorPosition> positions;
};
GUNSIM_FIELDS(Selector, lock_degree, move_speed, is_sprite, is_burst_continue, denyCockedFull,
              denyCockedHalf, denyBoltReady, is_reverse, isSafetyLockBolt, bolt_offsetX,
              isSafetyHoldOpen, is_lock_firingpin_only, is_visible, positions)

// On the barrel: the chamber point, the muzzle point and the muzzle fire settings.
struct BarrelPoints {
    double insert_x = 0, insert_y = 0, firepoint_x = 0, firepoint_y = 0;
    double firepoint_trim_x = 0, firepoint_trim_y = 0;
    double firepoint_trim_suppress_x = 0, firepoint_trim_suppress_y = 0;
    double firepoint_move_width = 0, fire_scale = 1, fire_suppress_scale = 1;
    std::optional<int> is_screw;  // 1: threaded; unset counts as not threaded
    // The barrel is held to the slide by a turning locking block (a straight-recoil barrel).
    std::optional<bool> with_lockingblock;
};
GUNSIM_FIELDS(BarrelPoints, insert_x, insert_y, firepoint_x, firepoint_y, firepoint_trim_x,
              firepoint_trim_y, firepoint_trim_suppress_x, firepoint_trim_suppress_y,
              firepoint_move_width, fire_scale, fire_suppress_scale, is_screw, with_lockingblock)

// On a part group the actions move (the barrel group): whether it moves, and its rest place.
struct GroupMotion {
    bool is_move = false;
    double start_x = 0, start_y = 0;
    // A barrel that does not tilt: it rides straight back with the carrier from
    // start_blowback_x to end_blowback_x (group x positions).
    std::optional<bool> is_blowback;
    std::optional<double> start_blowback_x, end_blowback_x;
};
GUNSIM_FIELDS(GroupMotion, is_move, start_x, start_y, is_blowback, start_blowback_x, end_blowback_x)

struct MagazineColumn {
    bool is_double_column = false;
    double ammo_degree = 0;
    double ammo_start_x = 0, ammo_start_y = 0, ammo_start_degree = 0;
    double ammo_ready_x = 0, ammo_ready_y = 0, ammo_ready_degree = 0;
    double step_x = 0, step_y = 0, step_degree = 0, step_double_per = 1;
    std::optional<int> curve_point1;
    std::optional<double> add_x1, add_y1, add_degree1;
    std::optional<int> curve_point2;
    std::optional<double> add_x2, add_y2, add_degree2;
    std::optional<int> curve_point3;
    std::optional<double> add_x3, add_y3, add_degree3;
    double recoil_degree = 0, recoil_back = 0, recoil_start_speed = 0, recoil_finish_speed = 0;
    bool recoil_boost = false;
    double change_start_degree = 0, change_end_degree = 0, change_offset_y = 0;
    double ammo_width = 0, ammo_height = 0;
    // The `type` of the fitted magazine's item record (a belt's), nil when it has none.
    std::optional<std::string> mag_type;
    // A belt whose rounds lie on into its can: how many of them the can shows.
    std::optional<int> max_box_show_num;
};
GUNSIM_FIELDS(MagazineColumn, is_double_column, ammo_degree, ammo_start_x, ammo_start_y,
              ammo_start_degree, ammo_ready_x, ammo_ready_y, ammo_ready_degree, step_x, step_y,
              step_degree, step_double_per, curve_point1, add_x1, add_y1, add_degree1, curve_point2,
              add_x2, add_y2, add_degree2, curve_point3, add_x3, add_y3, add_degree3, recoil_degree,
              recoil_back, recoil_start_speed, recoil_finish_speed, recoil_boost,
              change_start_degree, change_end_degree, change_offset_y, ammo_width, ammo_height,
              mag_type, max_box_show_num)

// On the magazine group: the points of its path into and out of the gun.
struct MagazinePath {
    std::optional<double> mag_id;
    double start_x = 0, start_y = 0, start_degree = 0;
    std::optional<double> medium_x, medium_y, medium_degree;
    double end_x = 0, end_y = 0, end_degree = 0;
    double slow_per = 0, slow_x = 0, slow_y = 0, slow_degree = 0;
};
GUNSIM_FIELDS(MagazinePath, mag_id, start_x, start_y, start_degree, medium_x, medium_y,
              medium_degree, end_x, end_y, end_degree, slow_per, slow_x, slow_y, slow_degree)

// A rear sight stepped along x through its positions; one of type "slide_silent" is dragged
// freely between (start_x, start_y) and (end_x, end_y), without a click.
struct RearSightSteps {
    double start_x = 0, end_x = 0, start_y = 0;
    std::optional<double> end_y;
    int position = 1, x_step = 1;
    double x_width = 0, rotate_step = 0;
    std::vector<double> y_offset_array;
};
GUNSIM_FIELDS(RearSightSteps, start_x, end_x, start_y, end_y, position, x_step, x_width,
              rotate_step, y_offset_array)

// On an accessory's image and mount image.
struct AccessoryImage {
    int accessory_no = 0;
    std::optional<std::string> default_arrow;
    Strings arrows;
    bool is_move = false;
};
GUNSIM_FIELDS(AccessoryImage, accessory_no, default_arrow, arrows, is_move)

// On the knob of a rear-sight accessory (`accessory<n>_knob`): built at its start point, a tap
// on the sight moves it to its end point and the next tap back.
struct AccessoryKnob {
    int accessory_no = 0;
    double start_x = 0, end_x = 0, start_y = 0, end_y = 0;
};
GUNSIM_FIELDS(AccessoryKnob, accessory_no, start_x, end_x, start_y, end_y)

// On an accessory slot group.
struct SlotRecord {
    std::optional<std::string> family;
    int accessory_no = 0;
    std::optional<std::string> parts_id, default_arrow, arrow;
    Strings arrows;
    std::optional<double> mount_width;
    Strings exclude_category;
    std::optional<int> is_front;
    std::optional<std::string> type;
    double margin_top = 0, margin_bottom = 0, margin_left = 0, margin_right = 0;
    // A gun with parts that move with what they carry (the feed cover): the marker, group and
    // shadow group by name whose turn a slot on such a part follows.
    std::optional<std::string> parts_center, parts_group, parts_shadow_group;
    // How far the slot is drawn along its rail from where it was placed, to keep its drawing
    // within its stretch of a line it shares (AccessoryAction::shareRailRoom); worked out again
    // whenever the line changes, so neither kept nor dumped.
    double drawn_shift = 0;
};
GUNSIM_FIELDS(SlotRecord, family, accessory_no, parts_id, default_arrow, arrow, arrows, mount_width,
              exclude_category, is_front, type, margin_top, margin_bottom, margin_left,
              margin_right, parts_center, parts_group, parts_shadow_group)

// On the cartridge objects made in advance for firing and cycling.
struct Cartridge {
    std::optional<int> ammo_id;
    std::optional<bool> ismove;
    std::optional<double> startXscale, startYscale, endXscale, endYscale;
};
GUNSIM_FIELDS(Cartridge, ammo_id, ismove, startXscale, startYscale, endXscale, endYscale)

using Mechanism =
    std::variant<std::monostate, BoltTravel, Hammer, TriggerGroup, CockerLink, MagazineCatch,
                 BoltStop, Selector, BarrelPoints, GroupMotion, MagazineColumn, MagazinePath,
                 RearSightSteps, AccessoryImage, SlotRecord, Cartridge, TriggerSafety, FoldAngles,
                 Cylinder, EjectorRod, Speedloader, SpeedloaderPath, RevolverHammer, TransferBar,
                 PinTravel, CylinderLatch, LeverTravel, HammerIndicator, BoltHandle,
                 CockingIndicator, GripSafety, SlidingCatch, LegFold, LegExtension, BipodSpring,
                 StockPieceTravel, FeedCover, BarrelRelease, CarryingHandle, PushSafety,
                 SwitchTravel, ChargingHandle, BoltHead, PortCover, SlidingPortCover, GlSight,
                 ForegripFold, FlipSight, PushToggle, ChamberIndicator, FiringPinBlock,
                 SlidingForeEnd, CheekPadTravel, DustCover, AccessoryKnob>;

// What every part and part group carries, whatever its mechanism.
struct PartRecord {
    std::optional<std::string> category, parts_id, id, type;
    std::optional<bool> is_body;
    std::optional<double> offset_x, offset_y, org_x, org_y;
    std::optional<Strings> rails, default_rails;
    // The rails as the layout laid them on this part, kept by the host before it stretches
    // them to the fitted part's size (so stretching again starts from them, not from its own
    // result).
    std::optional<Strings> laidRails;
    std::optional<nlohmann::json> details;  // a muzzle device's catalogue data
    // A part placed in a moving group's own coordinates (a rail on a feed cover): the group.
    std::optional<std::string> is_ingroup;
    // The part's shadow hangs by an anchor this far from the part's own (fractions of its
    // size): a shadow drawn to one side of the part, as under a part standing proud of another.
    std::optional<double> shadowOffsetAnchorX, shadowOffsetAnchorY;
    Mechanism mech;

    template <class T>
    T* as() {
        return std::get_if<T>(&mech);
    }
    template <class T>
    const T* as() const {
        return std::get_if<T>(&mech);
    }
};

// Writes a record's members under their names; unset optionals are left out.
nlohmann::json fieldsToJson(const PartRecord& record);

}  // namespace host
