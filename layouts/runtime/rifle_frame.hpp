// What the rifles whose bolt a charging handle works hold alike, whatever their family: the
// lists, the bolt with its cocker and handle, the barrel and muzzle, the lockwork, the magazine
// and its catch, the accessory slots, the still body parts by category and the stock, with the
// restack, offsets, effects and cases. A family adds its own parts to it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/actions/stock/params.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/near_image.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/restack.hpp"

namespace layouts {

struct RifleFrame {
    std::string gun_id;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;

    PartSpec bolt, cockhandle, hammer, magazinecatch, boltstop;
    CockerSpec cocker;
    BarrelSpec barrel;
    MuzzleSpec muzzle;
    TriggerSpec trigger;
    SelectorSpec selector;
    MagazineSpec magazine;
    AccessorySpec accessory;
    // The still body parts by category, each one part description.
    std::map<std::string, PartSpec> body;
    // The body parts drawn twice, their near image lifted over what moves inside them.
    std::map<std::string, NearImage> nearImages;
    host::StockParams stock;
    host::PartInfo stockInfo;

    RestackOrder restack;
    std::vector<OffsetRule> offsetRules;
    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
};

// The gun's module data of the family, with a branch for each of the frame's parts; the family
// then adds or replaces its own.
GunLayout rifleFrameLayout(const RifleFrame& g, std::string family);

}  // namespace layouts
