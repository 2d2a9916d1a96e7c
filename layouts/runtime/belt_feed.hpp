// The belt feed of every belt-fed gun: the ammunition belt and its can in the magazine's place,
// its rounds in one straight column down to the gun's `max_ammo_num`, the belt's short path out
// of the gun, and the links the gun sheds beside each ejected case.
#pragma once

#include <optional>
#include <vector>

#include "host/item_record.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

// One gun's belt: where the belt-and-can image sits and where its first round lies.
struct BeltSpec {
    double dx = 0, dy = 0;            // the belt-and-can image's top-left corner, from the centre
    double startDx = 0, startDy = 0;  // round 1, from the image
    double readyDy = 0, readyDegree = 0;  // the ready round, from round 1
    double ammoWidth = 100, ammoHeight = 18;
    engine::Point anchor{0, 0};         // of the belt-and-can image: (dx, dy) is this point
    engine::Point groupAnchor{0.5, 0};  // of the group holding the belt and its rounds
    // 0: the can takes no item offsets; -1: they move it, and round 1 with it, against them.
    double itemOffsetSign = 0;
    std::optional<int> maxBoxShowNum;  // the column's max_box_show_num
    host::PartInfo info;
};

// The belt as the magazine branch takes it: a straight column one step of 14 per round from a
// first step of 0.14, bending only past round 998, and a path 200 straight down and 5 back.
MagazineSpec beltMagazine(const BeltSpec& belt);

// The belt's loading view: the belt drawn large under the gun, laid in straight down.
host::LoadmagDetails beltLoadmag();

// Places of rounds 1..capacity: every round past the gun's `max_ammo_num` lies on the place of
// the one before it.
std::vector<host::AmmoPlace> beltPlaces(const host::MagazineColumn& column, int capacity,
                                        const host::GunDetails& details);

// The magazine branch of a belt-fed gun: the stored belt's own item record gives its capacity
// and its `mag_type` (a belt whose part has none holds nothing in the gun; its rounds stay in the
// store). Each round image is a "magazine_ammo".
Branch beltBranch(const BeltSpec& belt);
// The gun feeds from this belt: its magazine branch, and the store's magazines read as the
// branch reads them.
void feedFromBelt(GunLayout& layout, const BeltSpec& belt);

}  // namespace layouts
