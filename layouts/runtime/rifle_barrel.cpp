/*
 * Copies one gun's barrel and muzzle places into the specs held by its frame, from which
 * rifleFrameLayout builds the two branches. Anything not assigned here, such as the rest of the
 * muzzle spec, keeps what the frame already held.
 */
#include "layouts/runtime/rifle_barrel.hpp"

#include "layouts/runtime/mechanism_specs.hpp"

namespace layouts {

void threadedRifleBarrel(RifleFrame& g, const ThreadedRifleBarrel& places) {
    BarrelSpec& b = g.barrel;
    b.at = places.at;
    host::BarrelPoints& p = b.points;
    p.insert_x = places.insert.x;
    p.insert_y = places.insert.y;
    p.firepoint_x = places.firepoint.x;
    p.firepoint_y = places.firepoint.y;
    rifleMuzzleFire(p);
    b.defaultIsScrew = 1;
    b.markerDx = places.markerDx;
    b.markerSize = 20;
    b.info = partInfo("バレル", "Barrel", places.label.x, places.label.y, true);

    g.muzzle.dy = places.muzzleDy;
    g.muzzle.info = partInfo("マズル", "Muzzle", places.muzzleLabel.x, places.muzzleLabel.y, true);
}

}  // namespace layouts
