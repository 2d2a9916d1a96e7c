// Builds one gun, f2000: the bullpup with the port cover and the selector disc, a module of its own
// on the aug rifles' procedures.
//
// f2000: a bullpup with the magazine behind the trigger, the bolt far back and a charging handle
// 420 ahead of it that swings out through its frames and stays out. Built on the aug rifles'
// sliding trigger, loading geometry, push-up catch, invisible bolt stop and case ejection; its own
// are a port cover a tap swings open and the next shut, a selector disc drawn from 20 frames, a
// bayonet lug, a gas port, a switch, a unit image, two inner receivers beside the upper
// receiver's near image, a flip rear sight, and accessories on the hand guard.
#pragma once

#include <string>
#include <vector>

#include "host/magazine_geometry.hpp"
#include "layouts/families/aug/aug.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

struct F2000Gun {
    std::string gun_id = "f2000";
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;

    // The bolt, its cocker (whose group is no body part) and the swing handle 420 ahead of it.
    PartSpec bolt;
    CockerSpec cocker;
    PartSpec cockhandle;
    PartSpec boltstop;

    BarrelSpec barrel;
    MuzzleSpec muzzle;

    PartSpec hammer;
    TriggerSpec trigger;
    SlideStops slide;
    SelectorSpec selector;
    PartSpec magazinecatch;
    MagazineSpec magazine;

    // The upper receiver with its near image; the rest are plain parts, one per category.
    PartSpec receiverupper;
    std::vector<PartSpec> plainParts;
    AccessorySpec accessory;

    std::vector<OffsetRule> offsetRules;
    RestackOrder restack;
    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
};

F2000Gun f2000();

// The gun's data, one file each.
void f2000BoltGroup(F2000Gun& g);
void f2000FireControl(F2000Gun& g);
void f2000Body(F2000Gun& g);
// The selector disc: 20 frames in a column, safe at frame 1, single at 10, full at 20 (5 frames
// either side of each), built on full.
SelectorSpec f2000Selector();
// The magazine behind the trigger and its round column.
MagazineSpec f2000Magazine();
RestackOrder f2000Restack();

GunLayout f2000Layout(const F2000Gun& g);

}  // namespace layouts
