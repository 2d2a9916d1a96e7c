// The built-in bipod under the fore-end of a rifle or machine gun: a body, near and far legs of
// two sections each, and a spring; the bipod part actions fold and unfold it.
#pragma once

#include <optional>
#include <string>

#include "engine/display_object.hpp"
#include "host/part_info.hpp"
#include "host/records.hpp"
#include "layouts/runtime/gun_layout.hpp"

namespace layouts {

// The bipod's pieces and where they stand; without an item record it is an invisible
// placeholder.
struct BuiltInBipodSpec {
    double dx = 0, dy = 0;          // body, from the screen centre
    double footDx = 0, footDy = 0;  // near upper section, from the body
    engine::Point footAnchor{0.96, 0.5};
    engine::Point farFootAnchor{0.96, 0.5};
    double foot2AnchorY = 0.5, farFoot2AnchorX = 1.11, farFoot2AnchorY = 0.5;
    double farFootDx = 0;  // the far upper section stands this much further along x
    std::string footType = "rotation_right";  // the way the legs fold down
    host::LegFold fold{1, -92};               // with open_scale where the feet grow on opening
    host::LegExtension extension{1.11, 1.4};
    host::BipodSpring spring;
    engine::Point springAnchor{0, 0};
    bool springAtBody = false;  // the spring turns about the body, not the legs' pivot
    // Set: the spring stands this far from the body instead (springAtBody aside).
    std::optional<engine::Point> springFromBody;
    // false: the spring keeps its drawn length when built; its scales are only for the actions.
    bool springFoldedLength = true;
    // true: the bipod is drawn with its legs whether or not its part has an item record (a
    // bipod that is part of the gun); false: without a record only a placeholder stands.
    bool alwaysDrawn = false;
    // true: the body is moved by its item record's offsetX and offsetY (each where the record
    // gives it) before the legs are placed on it, and its label is moved back by the same, so
    // it stays where the default bipod's is.
    bool itemOffsets = false;
    // true: the body keeps the anchor the host makes it with.
    bool keepsAnchor = false;
    // true: the legs' pivot stands clear of the body, and the legs hang in a yoke ("_yoke")
    // reaching from the pivot to the body's nearest side, as thick as the legs, beneath them:
    // whichever way the legs are turned, their end over the pivot lies on it.
    bool yoke = false;
    host::PartInfo info;
};

// The bipod hung under a hand guard by one pivot 210 ahead of the centre: two near and two far
// legs turning to the right, folded along the barrel, and a spring of its own behind them. Its
// `info` is the gun's to set.
BuiltInBipodSpec underGuardBipod();

// The "bipod" branch: the requested bipod, or the gun's default one; its legs exist when the
// catalogue has an item record for it or the gun draws its bipod always (`alwaysDrawn`), and
// stand folded when built.
Branch builtInBipodBranch(BuiltInBipodSpec spec);

}  // namespace layouts
