// Builds hk416a7 (the template), hk416 (the first of the line: no side rail, a quarter-turn lever,
// a shorter top rail), hk416a5 (no side rail, a quarter-turn lever), hk416c (the short carbine: no
// side rail, gas block or buffer tube) and g95ka1 (a grip set forward, an invisible front sight, a
// stock with cheek piece and monopod).
//
// The upper/lower-receiver rifles of the hk416 line: a charging handle behind the upper
// receiver that works a bolt with a cocker riding above it, a barrel group settled on a marker
// at the breech, a turning trigger group, a lever selector, a push magazine catch, a bolt stop
// shown by its frame, a curved double-column magazine, a fore end of barrel, muzzle device,
// hand guard, gas block and side rail, a folding front sight, a buffer tube (the extention)
// and a telescopic stock. A member is its template's data with differences.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/actions/stock/params.hpp"
#include "host/utools.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/belt_feed.hpp"
#include "layouts/runtime/bipod_branch.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/restack.hpp"

namespace layouts {

// Where the members' restack orders differ from the template's; the categories a member lacks
// (side rail, gas block, extention, cover) drop out of the order by the category list.
struct Hk416RestackShape {
    // The release lever is raised just before the butt, not after the cheek piece.
    bool leverBeforeButt = false;
    // The fitted stocks (or their variants) whose butt and its layers are raised once more,
    // last of all.
    std::vector<std::string> buttLastFor;
    // Set: the monopod is raised after the fire point when this stock (or a variant of it),
    // or a stock without an item record, is fitted.
    std::optional<std::string> monopodFor;
    // The front sight casts a shadow that the order names.
    bool frontsightShadow = true;
};

struct Hk416Rifle {
    std::string gun_id;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;
    // Listed categories with nothing to draw.
    std::vector<std::string> partless;

    // The bolt group: the bolt with its travel (distances behind the closed bolt), the cocker
    // above it and its group, the charging handle placed from the bolt.
    PartSpec bolt;
    CockerSpec cocker;
    PartSpec cockhandle;

    // Fire control.
    PartSpec hammer;
    TriggerSpec trigger;
    PartSpec triggerguard;
    SelectorSpec selector;

    // The frame and its small controls; the bolt stop is a sprite of two frames.
    PartSpec receiverupper, receiverlower, magazinecatch, boltstop, grip;
    // A receiver drawn inside the upper one, on its spot (a category no rifle of the line has).
    PartSpec receiverinner;
    MagazineSpec magazine;
    // Set: the magazine is an ammunition belt in its can, fed by the belt rule, not `magazine`.
    std::optional<BeltSpec> belt;
    AccessorySpec accessory;

    // The fore end: barrel and muzzle device in the barrel group, the hand guard with its rails,
    // the still gas block, side rail and (hk416c) reinforcement under the category "cover".
    BarrelSpec barrel;
    MuzzleSpec muzzle;
    PartSpec handguard, gasblock, siderail, cover;
    // A gas tube along the barrel where the gun has one in place of the gas block.
    PartSpec gastube;
    // Set: a bipod built into the fore end, with legs when the fitted bipod has an item record.
    std::optional<BuiltInBipodSpec> bipod;
    // The folding front sight (a sprite of three frames; a plain image on hk416, an invisible
    // stand-in on g95ka1) and the buffer tube behind the receivers.
    PartSpec frontsight, extention;

    host::StockParams stock;  // x and y from the screen centre
    host::PartInfo stockInfo;

    // Restack: the shape of the order, the label offsets by the fitted parts (the muzzle's by
    // the barrel) and the front sight's place and visibility by the fitted barrel and hand guard.
    Hk416RestackShape restackShape;
    // Set: the gun's own order, in place of the one the shape derives from the line's.
    std::optional<RestackOrder> restackOrder;
    std::vector<OffsetRule> offsetRules;
    std::vector<PlacementRule> placementRules;

    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
};

// The template gun every member starts from.
Hk416Rifle hk416a7();
// What the members share over the template.
// A lever that turns a quarter turn per position (-90, 0, 90) about its centre, its label not
// customisable.
void quarterTurnSelector(Hk416Rifle& g);
// The bolt stop cut in frames of 80 by 80, at its place from the screen centre.
void largeBoltStop(Hk416Rifle& g, double dx, double dy);
// The fore-end, front-sight, extention and stock values of each gun, over its other data.
void hk416a7Fore(Hk416Rifle& g);
void hk416Fore(Hk416Rifle& g);
void hk416a5Fore(Hk416Rifle& g);
void hk416cFore(Hk416Rifle& g);
void g95ka1Fore(Hk416Rifle& g);
// The branches of the fore end, the front sight, the extention and the stock.
void addForeBranches(GunLayout& layout, const Hk416Rifle& gun);
// The gun's restack order, from its shape and its category list.
RestackOrder hk416Restack(const Hk416Rifle& gun);
// The gun's module data: a branch for each category of its list, none for any other.
GunLayout hk416Layout(const Hk416Rifle& gun);

}  // namespace layouts
