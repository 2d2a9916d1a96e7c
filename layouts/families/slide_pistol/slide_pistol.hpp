// Builds g17 (the template); g17g5 (later, holding open sooner); g34 (long slide) with g18c
// (selective fire) and g19x (the crossover, under g45); g26 (compact) with g19 (longer) and g43
// (single stack). apx is the second template (a double-action striker), with czp10c (compact), its
// full-size czp10f, fn509, echelon45f (a slide sub image, a port flash) and bu9 (double action
// only).
//
// The full-size striker slide pistols: an invisible carrier that a wide touch zone works, the
// slide group riding on it with the sights, a barrel that tilts over the first stretch of the
// slide's travel, an invisible striker, a trigger with a safety blade in its own group, a push
// catch, a slide stop and a safety stub. A member is its template's data with differences.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/pistol_slide.hpp"
#include "layouts/runtime/slide_group.hpp"

namespace layouts {

// What every pistol built on this slide assembly holds: its lists, the slide, barrel, frame
// controls, magazine and accessories, the frame pieces and the parts riding on the slide by
// category, and the restack, offsets, effects and cases. A family adds its own lockwork.
struct SlideAssembly {
    std::string gun_id;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;

    PartSpec bolt, cockhandle, hammer, magazinecatch, boltstop;
    SlideSpec slide;
    BarrelSpec barrel;
    SelectorSpec selector;
    MuzzleSpec muzzle;
    MagazineSpec magazine;
    AccessorySpec accessory;
    // The frame pieces and the parts riding on the slide, by category, each one description.
    std::map<std::string, PartSpec> body;

    RestackOrder restack;
    std::vector<OffsetRule> offsetRules;
    // Parts placed by what is fitted, at every restack (a sight set by the fitted slide).
    std::vector<PlacementRule> placementRules;
    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
};

// The striker pistols' lockwork: a trigger with a safety blade in its own group.
struct SlidePistol : SlideAssembly {
    BladeTriggerSpec trigger;
    BladeSpec blade;
};

// Where the members' restack orders differ from the template's.
struct SlideRestackShape {
    bool barrelLayers = false;  // the barrel has pattern layers of its own
    bool magwell = true;
    bool backstrap = true;
    // The striker lies behind the trigger group (raised right after the barrel group).
    bool strikerBehindTrigger = false;
    // The catch, slide stop and selector come after the magazine well, in front of the frame
    // sections.
    bool controlsAfterMagwell = false;
    // The magazine catch, the trigger's touch area and the fire point lie over the accessory
    // slots (the slide stop and selector stay under the frame sections).
    bool catchOverSlots = false;
};

// The template gun every member starts from.
SlidePistol g17();
// The long-slide pistol, template of the selective-fire and compact members.
SlidePistol g34();
// The crossover, template of the compact pistol.
SlidePistol g19x();
// The compact pistol, template of the subcompact and the single-stack members: a shorter slide
// travel, a larger touch area over the trigger, the catch over the accessory slots.
SlidePistol g26();
// The double-action striker pistol, the second template: a trigger that re-strikes a striker
// left down, the slide group hung from the carrier's far end, the whole gun's slide shadow
// aligned when the gun is placed.
SlidePistol apx();
// The compact apx member, template of the full-size frame.
SlidePistol czp10c();
// What an apx member sets anew. The carrier's place and the stops of the slide's travel behind
// it (the case comes out and the next round goes in at one point):
struct ApxSlideTravel {
    double x, y, end, stop, extractInsert;
};
void setApxSlideTravel(SlidePistol& g, const ApxSlideTravel& s);
// The barrel's place, the chamber's x and the bore line that chamber, fire point and muzzle
// share:
struct ApxBore {
    double barrelX, barrelY, insertX, boreY;
};
void setApxBore(SlidePistol& g, const ApxBore& b);
// The trigger's place, the blade's place from it, its pivot and end angle, and the trigger's
// ready, firing and end angles:
struct ApxTrigger {
    double x, y, bladeDx, bladeDy;
    engine::Point bladeAnchor;
    double bladeEnd, ready, fire, end;
};
void setApxTrigger(SlidePistol& g, const ApxTrigger& p);
// Its restack order: the barrel group under the striker and the trigger group, the slide group
// over the touch zone, the frame over the slide group, the controls over the frame.
RestackOrder apxRestack();
// A fixed sight riding in the slide group, standing on its lower edge, moved by its item's
// offsets.
PartSpec slideSight(const char* category, double dx, double dy, host::PartInfo i);
// The larger area over a trigger that works it as the trigger does: 180 by 140, red, centred 30
// behind and 20 below the trigger's place.
TouchAreaSpec triggerTouchArea();
// A frame piece's or slide rider's place from the screen centre, by category.
struct BodyPlace {
    const char* category;
    double dx, dy;
};
void placeBody(SlideAssembly& g, std::initializer_list<BodyPlace> places);
// A frame lever's position; the lever follows a downward drag the other way round.
host::SelectorPosition frameLeverPosition(double degree, bool safe, int fireNum,
                                          std::optional<std::string> mode, bool xReverse = false);
// The pistols' effects: the case smoke and the thrown cases behind the gun, the whole gun
// anchored 62 % across and 52 % down.
Effects pistolEffects();
RestackOrder slidePistolRestack(const SlideRestackShape& shape);
// The debug transparency rows; the barrel's layers lead each layer pass where it has them.
std::vector<TransRow> slidePistolTrans(const SlideRestackShape& shape);
// The gun's module data, with a branch for every category it knows.
GunLayout slidePistolLayout(const SlidePistol& gun);

// The branches of the slide assembly, the frame controls, the magazine, the accessories and
// the still parts, wired alike in every family built on the slide pistols' slide; the family
// adds its own lockwork.
void slideAssemblyBranches(GunLayout& l, const SlideAssembly& g);

}  // namespace layouts
