// One accessory slot: the accessory, its mount image, its family pieces and the slot record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "host/item_record.hpp"
#include "host/part_info.hpp"
#include "host/request.hpp"
#include "layouts/runtime/gun_layout.hpp"

namespace host {
class Host;
}

namespace layouts {

// A part that carries accessories as it moves (a feed cover swinging open about its hinge):
// every slot built names its hinge marker, group and shadow group, and a slot whose mount
// category is `category` lives and turns in that group.
struct MovingMount {
    std::string category;            // the mount category whose slots ride in the group
    std::string center;              // the hinge marker in `parts`
    std::string group, shadowGroup;  // by name (Host::group)
};

struct AccessorySpec {
    std::string mountCategory;  // the category whose rails carry accessories
    std::optional<MovingMount> movingMount;
    host::PartInfo info;
    // The items (by part id or parent part id) drawn with a far-side image ("_far") behind
    // them, at their mount image's place.
    std::vector<std::string> farImageIds;
    // Flip-up sights whose record says they start closed ("default_mode" "close") are built
    // folded down (foldFlipUpSight).
    bool foldsFlipUpSights = false;
    // An accessory of type "popup2" is raised above its mount image and turned 90 degrees
    // (raisePopup2).
    bool raisesPopup2 = false;
    // Accessories of the family "monopod" are built by the monopod builder (its leg folded under
    // the clamp); elsewhere they are plain accessories.
    bool buildsMonopods = false;
    // Accessories of the family "spritehandle" are drawn as their 20-frame handle sprite, with
    // a front image in the slot's front group over the gun's body (spriteHandleImage,
    // placeFrontImage); elsewhere they are plain accessories.
    bool buildsSpriteHandles = false;
    // Accessories of the family "rearsight" carry a knob image (`accessory<n>_knob`, suffix
    // "_knob") over their mount image, or over the sight's image where it has no mount image,
    // which a tap turns and moves between its two points (knobOnMount, knobOnImage).
    bool buildsRearSightKnobs = false;
};

Branch accessoryBranch(AccessorySpec spec);

// A flip-up front or rear sight built closed: types "popup" and "popup2" lie turned to 90
// degrees, "popup3" to -90, any other stays upright; the slot group's anchor is then set so that
// its lower edge stays `marginBottom` below the anchor point. A group of no height keeps its
// anchor. Returns whether the item is such a sight.
bool foldFlipUpSight(engine::Group& slot, engine::DisplayObject& image,
                     const host::ItemRecord& item, double marginBottom);

// An accessory of type "popup2": its image brought to the front of its slot group, above the
// mount image, and turned 90 degrees. Returns whether the item is of that type.
bool raisePopup2(engine::DisplayObject& image, const host::ItemRecord& item);

// The handle sprite of a "spritehandle" accessory: 20 frames of 155 x 230 from the item's
// custom sheet (ten columns, two rows), sequence "handle" over 300 ms, not started.
std::shared_ptr<engine::Sprite> spriteHandleImage(host::Host& host, const host::Request& request);

// Puts a front image into slot n's front group, anchored as the slot's mount image and placed
// where it lies, carried from the slot group's coordinates into gunMain's; the group goes into
// gunMain. Without a front image or a mount image nothing is placed. Returns whether it was.
bool placeFrontImage(host::Host& host, int n, const std::shared_ptr<engine::Image>& front,
                     const engine::DisplayObject* mount);

// The knob of slot n's rear sight, placed and recorded from the mount image as it was loaded:
// its start point 48 right of and 2 above the mount image's place, its end point 32 right of and
// 4 above it, standing at its start.
void knobOnMount(engine::DisplayObject& knob, const engine::DisplayObject& mount, int n);
// The knob of slot n's rear sight where the sight has no mount image: it makes the same stroke,
// 16 forward and 2 up, across the middle of the sight's own image, so that it is drawn on the
// sight it turns.
void knobOnImage(engine::DisplayObject& knob, const engine::DisplayObject& image, int n);

// The distances from a group's anchor point to its edges.
struct Margins {
    double top, bottom, left, right;
};
Margins marginsOf(double width, double height, double anchorX, double anchorY);

}  // namespace layouts
