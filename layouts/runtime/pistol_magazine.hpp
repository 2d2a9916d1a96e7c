// A pistol's double-column magazine in its grip, as every slide pistol builds it: the round
// column, the path it drops out along, the loading view and the thrown cartridge's sheet. The
// families give only where their pistols differ.
#pragma once

#include "host/magazine_geometry.hpp"
#include "host/part_info.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

// Where a pistol's magazine differs, all from the screen centre unless said otherwise.
struct PistolMagazineShape {
    double dx = 0, dy = 0;            // the magazine's place
    double readyDx = 0, readyDy = 0;  // the round readied to feed, from the first round
    double dropDx = 0;                // how far back it drops as it falls 500 out of the grip
    double firstX = 0, firstY = 0;    // the first round's place
    double readyDegree = 0;           // the readied round's turn
    double stepX = 0, stepY = 0;      // each round from the one above, before the stagger
    double doublePer = 1;             // the stagger's first scale (step_double_per)
    double roundWidth = 0, roundHeight = 0;
    host::PartInfo info;
};

// The magazine: a staggered column running down and back, the rounds unturned along it, kicked
// hard back at each shot and tipped as it is changed, dropping out down and to the rear with no
// middle point and no turn as it slows.
MagazineSpec pistolMagazine(const PistolMagazineShape& s);

// Where a pistol's loading view differs: where it stands across the screen, the heights of the
// round's start, middle and seat (it slides along the seat to the column), the round's height
// and step, and where the follower sits under a full column and under the first round.
struct PistolLoadmagShape {
    double screenX = 0;
    double startY = 0, mediumY = 0, seatY = 0;
    double roundHeight = 0, stepX = 0;
    engine::Point follower{0, 0}, followerFirst{0, 0};
    double doublePer = 1;
};

// The loading view: the round comes down 90 behind where it ends onto its seat, then slides
// forward along the seat onto the column.
host::LoadmagDetails pistolLoadmag(const PistolLoadmagShape& s);

// The pistols' spinning round and case: a 150 by 45 sheet of 20 frames played in 150 ms, the
// case shrinking to 0.9 as it flies.
void pistolCartridges(Cartridges& c);

}  // namespace layouts
