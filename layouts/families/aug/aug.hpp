// Builds auga1 (the template), auga3 (a railed upper receiver with one top rail, the push bolt
// stop, a smaller handle) and augsf (a top and a side rail, the trigger and catch set higher).
// f2000 builds on this family's procedures from a folder of its own.
//
// The aug rifles: bullpups with the magazine behind the trigger, the bolt far back towards the
// butt and the cocking handle riding 420 ahead of it on an invisible cocker. A trigger that
// slides back through two fire stops, an image-less selector beside a push crossbolt safety, a
// foregrip that folds about its top in its own group, a far barrel image behind the barrel, a
// swivel cut from a sheet, grip and stock as touch points only. auga1 is the template; a member
// is its data with differences. The sliding trigger, the loading geometry, the push-up catch,
// the invisible bolt stop and the case ejection are procedures other bullpups build on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/magazine_geometry.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/restack.hpp"

namespace layouts {

// A trigger that slides rearward (+x) instead of turning: its stops as distances behind its
// rest place, which is the trigger group's x. The second fire stop is reached only with
// `fire_step` on the group.
struct SlideStops {
    double lock = 1, ready = 2, fire = 8, fire2 = 13, end = 15;
};

// The foregrip that folds about its top centre: seated at set_y it must first be pulled down to
// catch_y (catchDrop lower) to unlatch, then it turns between open_degree (as drawn) and
// close_degree.
struct ForegripSpec {
    PartSpec part;  // the foregrip image: anchor, place, record
    double move_speed = 1;
    double open_degree = 0, close_degree = 87;
    double catchDrop = 5;
    bool is_x_reverse = true, is_y_reverse = true, is_degree_reverse = true;
};

// The swivel: an endless spinning sprite cut from the gun's sheet "swivel.png", or a still part
// image where `sheet` is unset.
struct SwivelSpec {
    At at;
    double rotation = 0;
    std::optional<host::SheetOptions> sheet;
    double spinMs = 100;
    host::PartInfo info;
};

struct AugGun {
    std::string gun_id;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;

    // The bolt and the cocking handle 420 ahead of it on the cocker group; the bolt stop.
    PartSpec bolt;
    CockerSpec cocker;
    PartSpec cockhandle;
    PartSpec boltstop;

    BarrelSpec barrel;
    PartSpec barrelfar;
    MuzzleSpec muzzle;

    PartSpec hammer;
    TriggerSpec trigger;
    SlideStops slide;
    SelectorSpec selector;
    PartSpec safety;
    PartSpec magazinecatch;

    MagazineSpec magazine;

    PartSpec mounter, receiverupper, receiverlower, grip, stock;
    // The upper receivers (by exact part id) that switch the built-in foregrip off.
    std::vector<std::string> foregripOffWith;
    ForegripSpec foregrip;
    SwivelSpec swivel;
    AccessorySpec accessory;

    std::vector<OffsetRule> offsetRules;
    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
};

// The template gun every member starts from.
AugGun auga1();

// The family's data, one file each.
void augBoltGroup(AugGun& g);
void augFireControl(AugGun& g);
void augMagazine(AugGun& g);
void augBody(AugGun& g);

// What both sub-models change over the template: the railed upper receiver moved by its item's
// offsets that switches the foregrip off, accessories on the moved mounter, the two-frame push
// bolt stop, the smaller handle frames and no rail under the barrel. The member then gives its
// receiver's place and rails, its bolt stop's place and its own label offsets.
void augSubModel(AugGun& g, const std::string& gunId);

// Pieces other bullpups share, each with the gun's own place.
// The sliding trigger with its group fields, its image at `at`.
TriggerSpec slideTrigger(At at, host::PartInfo info);
// Builds it and sets its stops as x positions from where its group stands.
Branch slideTriggerBranch(TriggerSpec spec, SlideStops stops);
// The bullpup magazine-loading geometry the pouch draws.
// The push-up magazine catch at `at`: it travels `travel` straight up.
PartSpec pushUpCatch(At at, double travel, host::PartInfo info);
// The invisible 1 x 1 bolt stop of a gun without one: it takes the touch and holds nothing.
PartSpec invisibleBoltStop(At at, host::PartInfo info);
// The cases thrown out spinning from the 100 x 18 sheets, shrinking from 0.8 to `endScale`.
Cartridges bullpupCases(double density, double endScale);

// Whether the upper receiver fitted switches the foregrip off.
bool foregripDisabledBy(const AugGun& g, const std::optional<std::string>& upperPartsId);

// The gun's drawing order.
RestackOrder augRestack();
// The gun's module data.
GunLayout augLayout(const AugGun& g);

}  // namespace layouts
