// The branches of the moving parts whose steps go beyond one part description: the barrel
// with its marker, the trigger group, the cocker group, the selector and the muzzle.
#pragma once

#include <optional>
#include <string>

#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/touch_area.hpp"

namespace layouts {

struct BarrelSpec {
    engine::Point anchor{1, 0.5};  // the rear end lies at the position
    At at;
    std::optional<host::Strings> rails;
    // insert_*, firepoint_* as offsets from the screen centre; trims and scales as they are.
    host::BarrelPoints points;
    int defaultIsScrew = 1;          // the default barrel's thread flag
    double markerDx = 0;             // barrel_center: x from the screen centre, at the barrel's y
    std::optional<double> markerDy;  // set: the marker's y from the screen centre instead
    double markerDyFromBarrel = 0;   // markerDy unset: the marker this far from the barrel's y
    double markerSize = 20;
    bool patterns = true;  // the barrel takes colour-pattern layers
    // false: the fitted barrel's options are not applied (the host's option update is skipped).
    bool optionUpdate = true;
    host::PartInfo info;
};

// A rifle's fire at the muzzle: drawn 100 ahead of the fire point (25 with a suppressor),
// wandering 10 either way, at 1.2 times its size (0.2 suppressed).
void rifleMuzzleFire(host::BarrelPoints& p);

struct TriggerSpec {
    At at;
    engine::Point marker;  // trigger_center, from the screen centre
    double markerSize = 5;
    engine::Color markerColor{1, 1, 0, 0.01f};
    std::optional<double> markerAlpha;  // set: the marker's alpha once it is made
    // "rotation": the group turns through its angles; "slide": it slides rearward along x
    // through the stops of `group` (start_x ... end_x), given here as distances from where the
    // group stands and filed as x positions (an unset start_x is the group's own x).
    std::string type = "rotation";
    host::TriggerGroup group;
    host::PartInfo info;
    // The group turns about the marker but stands at the trigger's own point: everything in
    // it is drawn (trigger - marker) away from where it was laid out.
    bool groupAtTrigger = false;
    // Set: a larger touch area (`trigger_touch`) that works the trigger, its `at` taken from
    // the trigger's place; it goes into gunMain right after the group.
    std::optional<TouchAreaSpec> touchArea;
};

struct CockerSpec {
    double dx = 0, dy = 0;  // the cocker from the bolt
    double groupOffsetX = 0, groupOffsetY = 0;
    engine::Point groupAnchor{1, 1};
    host::CockerLink link{true, false};
    // Set: the cocker is an invisible region of this size that takes the hand for the bolt,
    // under the role name `id`.
    std::optional<engine::Point> region;
    std::string id = "cocker";
    // false: the cocker casts no shadow and the cocker group's shadow twin stays unused.
    bool castsShadow = true;
    // false: that region is only the cocker group's mark, and the hand draws the bolt by the
    // handle alone.
    bool regionTakesHand = true;
    // true: the drawn cocker also takes the hand for the bolt, as the handle does (a cocking
    // piece drawn apart from the handle's area, which the user grabs where it is drawn).
    bool imageTakesHand = false;
    // Set: the cocker image's anchor x, so that it hangs off the bolt's place by that edge.
    std::optional<double> anchorX = std::nullopt;
    // The shadow twin takes the cocker group's anchors, pivot and place once the group is
    // placed (the tied shadow is drawn at the cocker either way).
    bool shadowTwinPlaced = false;
    // The group stands this much further from the bolt than its offset_y says (a cocker
    // group whose recorded offset stays 0 while it is drawn above the bolt).
    double groupDrawnDy = 0;
};

struct SelectorSpec {
    engine::Point anchor{0.5, 0.5};
    At at;
    host::Selector selector;
    int startNo = 2;
    // Set: the lever is an image-less stub of this size (a safety with nothing to show).
    std::optional<engine::Point> noImageSize;
    engine::Color noImageColor{0, 1, 0, 0.01f};
    bool touch = true;  // false: a stub no touch reaches
    // Where the lever goes: a lever riding on a moving group is no body part of its own.
    std::string container = "gunMain";
    bool isBody = true;
    host::PartInfo info;
    // The fitted lever's item record may give its own pivot (anchorX, anchorY) and move it
    // (offsetX, offsetY); each field it lacks leaves the lever's own.
    bool itemGeometry = false;
    // "slide": a safety that slides; its positions' x are offsets from the lever's place and
    // it stands at the x of the position it starts in. "pushselect": a button cut from a sheet
    // (`sprite`), showing each position's sprite_no frame and never turned.
    std::optional<std::string> type;
    // Set: the selector is a sprite that shows its position by frame (selector.is_sprite).
    std::optional<host::SpriteOptions> sprite;
};

struct MuzzleSpec {
    double dy = 0;             // from the screen centre
    bool readOffsetY = false;  // the pistols' muzzles also take the item's vertical offset
    bool groupIsMove = false;
    // Set: the barrel group does not tilt but recoils straight back this far from where it is
    // settled (is_blowback, start_blowback_x, end_blowback_x on the group's record).
    std::optional<double> blowbackStroke;
    // false: the stretch is kept on the group's record but the group stays put at every shot
    // (is_blowback false).
    bool blowbackRecoils = true;
    double dx = 0;  // from the barrel's front end (into the barrel: positive)
    // The barrels (by part id or parent part id) that move the muzzle by shiftDx.
    std::vector<std::string> shiftBarrels;
    double shiftDx = 0;
    bool patterns = true;
    // The host's option update for the muzzle once its group is settled.
    bool optionUpdate = false;
    // The built device's offsetX is taken off the label's custom_offset_x, so that the label
    // stays put whichever device is fitted (a refused device's offsets shift nothing).
    bool infoLessItemOffsetX = false;
    // The same for the device's offsetY and the label's custom_offset_y (the device itself is
    // not moved by it).
    bool infoLessItemOffsetY = false;
    // Set: the muzzle takes this role name and the touch handler of this part action (a muzzle
    // that is gripped to draw the recoiling barrel and bolt back).
    std::optional<std::string> id, touch;
    host::PartInfo info;
};

Branch barrelBranch(BarrelSpec spec);
Branch triggerBranch(TriggerSpec spec);
Branch cockerBranch(CockerSpec spec);
Branch selectorBranch(SelectorSpec spec);
Branch muzzleBranch(MuzzleSpec spec);
// A branch that is one part description.
Branch partBranch(PartSpec spec);
// The bolt: its travel is given as distances behind the closed bolt. The part description's own
// `placed` step runs once the travel is settled.
Branch boltBranch(PartSpec spec);
// A bolt's `placed` step: a drawn bolt stands at its stop when the gun is built held open (the
// touch zone built from it stands back with it); its travel keeps the closed place.
void standAtStopWhenHeldOpen(Build& b, engine::DisplayObject& bolt);
// The fire-point marker and the muzzle flash, placed from the barrel's fire point.
Branch firepointBranch();
Branch fireflashBranch(double scale = 8);

}  // namespace layouts
