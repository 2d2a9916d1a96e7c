// The barrel group of the rifles whose threaded barrel hangs by its rear end from the receiver,
// its fire drawn as a rifle's (`rifleMuzzleFire`), with the muzzle device on its front end.
#pragma once

#include "engine/geometry.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/rifle_frame.hpp"

namespace layouts {

// Where a gun's barrel and muzzle stand; every point is an offset from the screen centre.
struct ThreadedRifleBarrel {
    At at;  // the barrel's rear end
    engine::Point insert;
    engine::Point firepoint;
    double markerDx = 0;  // the marker it settles on, at the barrel's height
    engine::Point label;  // the barrel label's custom offset
    double muzzleDy = 0;
    engine::Point muzzleLabel;  // the muzzle label's custom offset
};

// Fills the gun's barrel and muzzle; the default barrel is threaded and both labels are
// offered for customising.
void threadedRifleBarrel(RifleFrame& g, const ThreadedRifleBarrel& places);

}  // namespace layouts
