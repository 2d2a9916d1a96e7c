// Builds one gun, fnmag: the belt-fed machine gun whose barrel assembly comes out as one, a module
// of its own apart from the evolys pair.
//
// The belt-fed machine gun fnmag: a barrel assembly (barrel, heat shield and muzzle) that turns
// and comes out as one about the breech, a push-button barrel release under a carrying handle,
// the belt and can in the magazine's place, a feed cover that carries the top rail and swings
// open about a hinge ahead of it, a cocker not linked to the bolt, a push selector, a stock with
// a shoulder rest and a built-in folding bipod.
#pragma once

#include <string>
#include <vector>

#include "host/actions/stock/params.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/belt_feed.hpp"
#include "layouts/runtime/bipod_branch.hpp"
#include "layouts/runtime/carrying_handle.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// The belt and can: the image's corner at (55, -80) from the centre, round 1 at (42, 14) from it.
BeltSpec fnmagBelt();

// The carrying handle: a sprite of `frames` frames cut from a sheet of `cols` columns, lifted
// through them once in `timeMs`; placed from the barrel.

// The feed cover and what it carries: the cover at its group's origin, the hinge marker, the
// catch and the rail in the group's own coordinates; the group stands with its hinge at `hinge`
// from the screen centre.
struct FeedCoverSpec {
    engine::Point marker{-125, -4};       // from the cover
    engine::Point catchAt{113, -1};       // from the cover
    engine::Point catchSize{40, 32};      // the invisible catch
    engine::Point hinge{-2, -101};        // from the screen centre
    double openDegree = -45;              // the group's open angle
    engine::Point railAt{45, -18};        // the rail, in the group
    engine::Point railSize{180, 5};       // the invisible rail
    host::Strings rails{"top,-90,76,0"};  // along the rail, from its place
    host::PartInfo coverInfo, catchInfo, railInfo;
    PartSpec feeder;
};

struct FnmagGun {
    std::string gun_id;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;

    PartSpec bolt;
    BarrelSpec barrel;
    PartSpec gastube, cover, handguard;
    MuzzleSpec muzzle;
    PartSpec hammer;
    TriggerSpec trigger;
    PartSpec frontsight, rearsight;
    CarryingHandleSpec handle;
    PartSpec receiverupper, receiverinner, receiverinner2, barrelrelease;
    CockerSpec cocker;
    PartSpec cockhandle, receiverlower, boltstop;
    host::StockParams stock;  // x and y from the screen centre
    host::PartInfo stockInfo;
    SelectorSpec selector;
    PartSpec grip;
    BeltSpec belt;
    BuiltInBipodSpec bipod;
    AccessorySpec accessory;
    FeedCoverSpec feedCover;

    // The restack rewrites no label offsets on this gun.
    std::vector<OffsetRule> offsetRules;
    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
};

FnmagGun fnmag();
// The branches of the feed cover, its catch, the rail and the feeder.
void addFeedBranches(GunLayout& layout, const FnmagGun& gun);
// The drawing order, back to front.
RestackOrder fnmagRestack();
// The gun's module data.
GunLayout fnmagLayout(const FnmagGun& gun);

}  // namespace layouts
