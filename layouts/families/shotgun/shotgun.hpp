// Shared by the two shotguns, aa12 (box-fed, on the rotating-bolt rifles' form) and bm4 (tube-fed,
// a module of its own); no gun is built from this folder alone.
//
// What the shotguns share: the spark their shells throw at the muzzle, and the single column of
// shells their magazine branch lays out, under the policy of the gun's feed.
#pragma once

#include <vector>

#include "host/item_record.hpp"
#include "host/magazine_geometry.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

// How a shotgun's feed counts and lays its shells.
enum class ShellPolicy {
    // A tube: the stored magazine in the gun, when it names a part, holds that part's
    // `max_magazine_num` plus the gun's extra rounds (`addmag`; one that is not a number counts
    // 0); one naming no part holds none. Every shell takes its step along the row.
    Tube,
    // A box: it holds its part's `max_magazine_num`; shells past the gun's `max_ammo_num` all lie
    // on shell 1's place.
    Box,
};

// The particle type "SparkParticles" and the emitter "ShotSpark" made before every other effect,
// the emitter hung in front of the gun right after "FireBarrett".
void addShotSpark(Effects& effects);

// The magazine spec made a single column of shells counted and laid by `policy`.
MagazineSpec shellMagazine(MagazineSpec spec, ShellPolicy policy);

// Places of shells 1..capacity on the column under `policy`, `details` giving the gun's limit.
std::vector<host::AmmoPlace> shellPlaces(const host::MagazineColumn& column, int capacity,
                                         const host::GunDetails& details, ShellPolicy policy);

// The magazine branch of a shotgun's shells.
Branch shellBranch(const MagazineSpec& spec, ShellPolicy policy);

}  // namespace layouts
