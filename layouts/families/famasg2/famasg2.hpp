// Serves one gun, famasg2: the bullpup of the apc9 line, whose layout its gun file puts together
// from the line's procedures and the parts declared here.
//
// What famasg2 has that no other gun of the apc9 line has: the sprite-drawn selector and burst
// selector, the grenade-launcher sight, the built-in bipod, the cheek guard, the sights and the
// push-up bolt stop. The rest of the gun is the line's procedures with its own values.
#pragma once

#include "layouts/families/apc9/apc9.hpp"
#include "layouts/runtime/gun_layout.hpp"

namespace layouts {

// The fire selector: 40 frames on a 20 by 2 sheet; single (frame 1), safe (20) and full (40),
// starting on full.
SelectorSpec famasg2Selector();
// The burst selector at the rear of the gun: 20 frames in a column, slanted 14 degrees; a burst
// of 3 (frame 1) or full (frame 20), starting on full.
Branch famasg2BurstSelectorBranch();
// The grenade-launcher sight: ten frames from one sheet that every part of the category draws.
Branch famasg2GlSightBranch();
// The bipod under the fore-end; a "bipod02" (by id or family) hangs its legs higher.
Branch famasg2BipodBranch();
// The still pieces of the body and the sights: cheek guard, the flame of the lower receiver,
// the sliding front sight and the turning rear sight.
void famasg2Furniture(Apc9Gun& g);
// The invisible bolt-stop touch area, pushed up: the gun holds nothing open.
PartSpec famasg2BoltStop();

}  // namespace layouts
