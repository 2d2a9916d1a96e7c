// Builds one gun, bm4: the tube-fed shotgun, sharing the shotguns' spark and shell column with the
// box-fed aa12 but with a module of its own.
//
// The tube-fed shotgun bm4: a bolt carrier with a separate turning bolt head, a tube magazine
// under the barrel with an extension in front, a shell elevator and a feed-ramp release, a push
// safety beside a selector no touch reaches, a heat shield over the barrel and a fixed stock.
// The restack ends by placing the front sight and the tube extension by the fitted barrel and
// tube and by setting the labels the fitted parts call for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/actions/stock/params.hpp"
#include "host/item_record.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/restack.hpp"

namespace layouts {

// One row of a table picked by the fitted part of a category: the part ids it stands for (an
// item record matches by its own id or its parent's) and whether it also stands for a part
// without an item record.
template <class Value>
struct FittedRow {
    std::vector<std::string> ids;
    bool noRecord = false;
    Value value;
};

// Where the front sight stands (from the screen centre, plus its own item offsets) and the
// labels of the sight and the muzzle, by the fitted barrel.
struct SightByBarrel {
    double dx = 0, dy = 0;
    double sightLabelX = 0, muzzleLabelX = 0;
};

// Where the tube extension stands (from the tube) and its label, by the fitted tube.
struct ExtensionByTube {
    double dx = 0, dy = 0;
    double labelX = 0;
};

// A label's custom offsets.
struct LabelAt {
    double x = 0, y = 0;
};

struct Bm4Tail {
    std::vector<FittedRow<SightByBarrel>> sight;
    std::vector<FittedRow<ExtensionByTube>> extension;
    std::vector<FittedRow<LabelAt>> mounter, rearsight;
};

struct Bm4Gun {
    std::string gun_id;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;

    PartSpec bolt, bolthead;
    BarrelSpec barrel;
    MuzzleSpec muzzle;
    PartSpec hammer;
    TriggerSpec trigger;
    PartSpec mounter, swivel, cover, receiverupper, receiverlower, receiverinner;
    CockerSpec cocker;
    PartSpec cockhandle, boltstop;
    SelectorSpec selector;
    PartSpec safety, frontsight, rearsight, handguard;
    host::StockParams stock;  // x and y from the screen centre
    host::PartInfo stockInfo;
    AccessorySpec accessory;

    // The tube and its feed.
    PartSpec magtube, magtubeext, elevator, ramprelease, magazinecatch;
    MagazineSpec magazine;

    Bm4Tail tail;
    // The labels are the tail's: no offset rule.
    std::vector<OffsetRule> offsetRules;
    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
};

Bm4Gun bm4();
// The tube, its extension, the elevator, the ramp release, the catch zone and the shells.
void bm4Tube(Bm4Gun& g);
void addTubeBranches(GunLayout& layout, const Bm4Gun& g);
// The drawing order, back to front, ending with the two stocks that go behind the action.
RestackOrder bm4Restack();
// The first row for what is fitted: `item` null stands for a part without a record. Null when
// no row names it.
template <class Value>
const Value* fittedRow(const std::vector<FittedRow<Value>>& rows, const host::ItemRecord* item) {
    for (const auto& row : rows)
        if (item ? fitsAny(*item, row.ids) : row.noRecord) return &row.value;
    return nullptr;
}
// The tail the restack ends with: sight, extension and labels by the fitted parts.
void runBm4Tail(Build& b, const Bm4Gun& g);
GunLayout bm4Layout(const Bm4Gun& g);

}  // namespace layouts
