// What every slide pistol builds alike on its slide: the invisible carrier and its travel, the
// wide touch zone that works it, the barrel that tilts as the slide runs back and the muzzle
// riding that barrel's group. The families give only where their pistols differ.
#pragma once

#include "host/part_info.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// An image-less part at an offset from the screen centre: it cannot be seen but takes touches.
PartSpec imagelessPart(const char* category, double dx, double dy, double w, double h,
                       engine::Color color);

// Where a pistol's slide travel differs, each a distance behind the closed slide: the barrel
// tilts to `barrelEndDegree` by `barrelEnd`, the case leaves at `extract`, the next round goes
// in at `insert`, the empty magazine holds the slide at `stop` and the stroke ends at `end`.
struct PistolSlideStops {
    double barrelEnd = 0, barrelEndDegree = 0;
    double extract = 0, insert = 0, stop = 0, end = 0;
    double insertingDonePer = 0;  // the share of the insert after which the round is in
    double closeSpeed = 0;
};

// The carrier at (dx, dy) from the screen centre: a red 200 by 80 image-less part whose travel
// shares the slide pistols' cocking, sound, jam, speeds, pull and case throw, held open by hand.
PartSpec pistolCarrier(double dx, double dy, const PistolSlideStops& stops);

// The fixed touch zone over the slide, w by h in `color`, placed from the carrier and keeping
// its item offsets: a drag on it works the carrier.
PartSpec pistolSlideTouchZone(double w, double h, engine::Color color);

// The tilting barrel's chamber and fire point from the screen centre, and how far a suppressor
// lifts the fire's trim.
struct PistolBore {
    double insertX = 0, insertY = 0;
    double fireX = 0, fireY = 0;
    double suppressedTrimY = 0;
};

// The barrel with its rear end at (x, y) from the screen centre: an unthreaded default barrel,
// its marker at x 20 from the centre, and the pistols' trims and scales of the muzzle fire (1.8,
// 0.3 suppressed).
BarrelSpec pistolBarrel(double x, double y, const PistolBore& bore, host::PartInfo info);

// The muzzle device `dy` from the screen centre, moved with the barrel group and by its item's
// vertical offset.
MuzzleSpec pistolMuzzle(double dy, host::PartInfo info);

}  // namespace layouts
