// The branches of a slide pistol's moving groups: the slide group that rides on the invisible
// carrier, and the trigger group that a safety blade inside the trigger finishes.
#pragma once

#include <optional>
#include <string>

#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/touch_area.hpp"

namespace layouts {

struct SlideSpec {
    double dx = 0, dy = 0;  // the slide image from the carrier's closed place
    engine::Point groupAnchor{1, 1};
    double groupOffsetX = 0, groupOffsetY = 0;  // the group from the slide image
    host::PartInfo info;
    // Set: a second image of the slide (`cocker_sub`, suffix "_sub") stays on the frame, this
    // far from the slide image's closed place, while the slide group moves; each of the slide's
    // pattern layers is followed by the sub image's.
    std::optional<engine::Point> subOffset;
    // Set: the sub image is placed from this part (the touch zone "cockhandle", say) instead.
    std::optional<std::string> subFrom;
    // The sub image casts a shadow of its own (suffix "_sub") in gunShadow.
    bool subShadow = false;
};

// The trigger image alone: it joins the trigger group, which the blade branch settles.
struct BladeTriggerSpec {
    At at;
    host::PartInfo info;
    // Set: a larger touch area (`trigger_touch`) that works the trigger without turning with it,
    // its `at` from the trigger's place. Made with the trigger and taken off with it; it goes
    // into gunMain just under the trigger group when the group is settled.
    std::optional<TouchAreaSpec> touchArea;
};

// The blade, the trigger group's marker and the group's record.
struct BladeSpec {
    double dx = 0, dy = 0;  // from the trigger
    engine::Point anchor{0.5, 0.5};
    host::TriggerSafety safety;
    engine::Point marker;  // trigger_center, from the screen centre
    // The marker is placed from the trigger instead, so that it follows a trigger set elsewhere.
    bool markerFromTrigger = false;
    double markerSize = 5;
    // The blade has no image: a fully transparent 1 by 1 stub at its place.
    bool noImage = false;
    std::string type = "rotation";
    host::TriggerGroup group;
};

// The slide: linked to the carrier, built held open when the gun status says so.
Branch slideBranch(SlideSpec spec);
// The trigger image; a trigger rebuilt into a finished group settles the group again.
Branch bladeTriggerBranch(BladeTriggerSpec spec);
// The blade: settles the trigger group on its marker and finishes it.
Branch bladeBranch(BladeSpec spec);

}  // namespace layouts
