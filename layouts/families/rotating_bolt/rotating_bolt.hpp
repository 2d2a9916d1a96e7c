// Builds ak47 (the template), akm (modernised: a lower barrel, a railed underside) and ak74 (small
// calibre, a slimmer magazine) on a shared later-rifle base, and aks74u (ak74's short carbine: a
// folding stock, an exposed gas tube). aa12 builds on this family's common form.
//
// The classic rotating-bolt rifles: a charging handle that works a bolt with a linked cocker,
// a barrel group settled on its rear end, a turning trigger group, a lever selector, a curved
// double-column magazine and a still body. A member is its template's data with differences.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/stock/params.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/rifle_frame.hpp"

namespace layouts {

// The body here: handguard, magwell, receivers, cover, mounter, grip, sights, gas tube.
struct RotatingBoltRifle : RifleFrame {};

// Where the members' restack orders differ from the template's.
struct RestackShape {
    enum class StockBlock { AfterTrigger, AfterFlash, AfterInsertRounds };
    StockBlock stock = StockBlock::AfterTrigger;
    bool stockClosed = false;             // the stock block names stock_closed
    bool selectorAfterHandguard = false;  // the selector comes after the hand guard
    bool gastube = false;                 // the gas tube follows the stock block
    bool rearsightBase = true;
    // With this rear sight fitted, the slots are raised again above the rear sight.
    std::optional<std::string> slotsAboveRearSight;
};

// A still body part: shadow and option in the given order, pattern layers where it has them.
PartSpec bodyPart(const char* category, double dx, double dy, Finish finish, bool patterns,
                  std::optional<host::PartInfo> info);
// A lever's position: its angle, whether it is safe, the shots it fires and its mode; reversed
// along both axes, split by direction where the lever moves both ways.
host::SelectorPosition leverPosition(double degree, bool safe, int fireNum,
                                     std::optional<std::string> mode, bool moveBoth);

// The template gun every member starts from.
RotatingBoltRifle ak47();
// What the later rifles of the family (akm, ak74, aks74u) share over the template: hand guard
// and cover moved by their item offsets, the stock block stacked early with its closed piece,
// the selector above the hand guard, custom offsets that follow the fitted stock and hand
// guard, and a still grenade round.
RotatingBoltRifle laterRifle();
// The small-calibre rifle, template of the short carbine.
RotatingBoltRifle ak74();
RestackOrder rotatingBoltRestack(const RestackShape& shape);
// The gun's module data, with a branch for every category it knows.
GunLayout rotatingBoltLayout(const RotatingBoltRifle& gun);

}  // namespace layouts
