// Builds the external-hammer revolvers 2006m (the template: six shots, swinging out upwards), cds
// (snub-nosed, a sliding latch), 327mapr8 (eight shots, swinging out downwards, a railed barrel)
// and 327trr8 (327mapr8's plain barrel); and the internal-hammer cr200ds (cocked through a
// single-action lever), cr30ds (a shorter frame) and cr60ds (a long barrel with two rails).
//
// The swing-out revolvers: a cylinder on its crane with an ejector rod and its touch strip, a
// speedloader that brings rounds to the open cylinder, a double-action lockwork (hammer,
// trigger group, transfer bar, firing pin, a one-position safety stub, the cylinder latch), a
// frame with its near images, a barrel with its pivot marker and the muzzle device. The
// cylinder is loaded at build from the rounds saved in it, else from the next stored
// speedloader. The revolver mechanism works it all. A member is its template's data with
// differences.
//
// Every position in the data is an offset from the screen centre unless its comment says
// otherwise; the records' positions (close_y, start_x, ...) are given the same way and placed
// by the branches.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"

namespace layouts {

// One sprite sheet of the cylinder assembly: frames of width by height in cols by rows.
struct SpriteGrid {
    double width = 0, height = 0;
    int cols = 1, rows = 1;
};

struct CylinderSpec {
    double dx = 0;
    host::Cylinder cylinder;  // close_y, open_y from the screen centre
    SpriteGrid sheet;
    host::PartInfo info;
};

struct CraneSpec {
    At at;
    std::optional<double> xScale;
    SpriteGrid sheet;
    double closeTime = 150;  // ms for the swing back in
    host::PartInfo info;
};

struct EjectorRodSpec {
    host::EjectorRod rod;  // close_y, open_y, start_x, end_x from the screen centre
    SpriteGrid sheet;
    double touchWidth = 140, touchHeight = 60;
    host::PartInfo info;
};

struct SpeedloaderSpec {
    double dx = 170;  // from the cylinder's x, at its open height
    host::Speedloader loader;
    // The loader's path on the magazine group: x from the cylinder's, at its open height.
    double pathStartDx = 160, pathSlowDx = 190, pathEndDx = 800;
    double loaderOffsetX = -90, loaderOffsetY = 0;
    SpriteGrid sheet{150, 150, 5, 2};
    double ammoWidth = 150, ammoHeight = 43;  // one frame of a round's two-frame sheet
    host::PartInfo info;
    // The loading geometry handed to the host (screen places from the screen centre).
    host::LoadmagDetails loadmag;
};

// The frame: one image with near images at its place (drawn over the lockwork and over the
// cylinder), its shadow, and pattern layers for each.
struct FrameSpec {
    PartSpec part;
    std::vector<std::string> nearSuffixes = {"_near", "_near2"};
};

struct LockPinSpec {
    At at;
    double travel = 5;  // towards the muzzle, as built; the restack settles the travel it keeps
    SpriteGrid sheet{20, 9, 1, 2};
};

struct RevolverBarrelSpec {
    At at;
    host::BarrelPoints points;  // insert_*, firepoint_* from the screen centre
    int defaultIsScrew = 0;
    // Which barrels take their item's offsets: none, every barrel (the default's record
    // included), or only a fitted one.
    enum class ItemOffsets { None, Always, Fitted } itemOffsets = ItemOffsets::None;
    std::optional<host::Strings> rails;
    bool nearImage = false;  // a second image of the barrel drawn over the lock pin
    std::optional<LockPinSpec> lockpin;
    At marker{0, -150, std::nullopt};  // barrel_center; `from` "barrel": from the barrel
    // The host's option update after the barrel joins its group.
    bool optionUpdate = false;
    host::PartInfo info;
};

// The front sight, the barrel weight and label offsets by the fitted barrel: the first row
// whose ids match the barrel (its part id or parent part id) applies.
struct BarrelFitRow {
    std::vector<std::string> ids;
    bool orNoRecord = false;             // also a barrel without a record (the default)
    std::optional<double> frontsightDx;  // from the barrel's x
    std::optional<double> frontsightX;   // from the screen centre
    std::optional<double> coverX;        // from the screen centre
    std::optional<double> frontsightLabelX, muzzleLabelX, coverLabelX;
};

// What a restack settles after the drawing order, by the parts now fitted.
struct RevolverFixups {
    std::vector<BarrelFitRow> byBarrel;
    // The muzzles whose label stands elsewhere, whatever the barrel.
    std::vector<std::string> muzzleLabelIds;
    std::optional<double> muzzleLabelX;
    // The cylinder lock pin: its travel from its built-in rest place towards the muzzle, and
    // the ejector rod that leaves it out of work (shown on its second frame; in work it shows
    // its first).
    std::optional<double> lockPinTravel;
    std::optional<std::string> lockPinOffRod;
    // The ejector rod goes back to its closed height while a speedloader is ready.
    bool rodClosedWhenLoaderReady = false;
};

struct Revolver {
    std::string gun_id;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;

    CylinderSpec cylinder;
    CraneSpec crane;
    EjectorRodSpec ejectrod;
    SpeedloaderSpec magazine;

    PartSpec hammer;  // mech: host::RevolverHammer
    TriggerSpec trigger;
    SelectorSpec selector;
    PartSpec magazinecatch;  // mech: host::CylinderLatch
    FrameSpec receiverlower;
    RevolverBarrelSpec barrel;
    MuzzleSpec muzzle;
    AccessorySpec accessory;
    // Every other piece by category: sights, grip, frame shadow, transfer bar, firing pin,
    // mounter, covers and plates. A transfer bar's or a firing pin's record is placed from
    // the screen centre like the piece itself.
    std::map<std::string, PartSpec> body;

    RestackOrder restack;
    RevolverFixups fixups;
    std::vector<OffsetRule> offsetRules;
    Effects effects;
    // The arguments the build hands to the cylinder's round placing, after a load-out with
    // rounds.
    std::vector<bool> changeAmmoPlaceArgs = {true, true};
};

// The template of the external-hammer revolvers.
Revolver revolver2006m();
// The eight-shot pair.
Revolver revolver327();
// The template of the internal-hammer revolvers.
Revolver cr200ds();
// What its twins cr30ds and cr60ds share against it: the front sight's and the hammer
// indicator's heights, two label offsets and the speedloader's kick.
void twinDifferences(Revolver& gun);
// The particle types and emitters of every revolver, the cylinder's smoke and fire included.
Effects revolverEffects();
// The sound list every revolver loads.
std::vector<std::string> revolverSounds();
// What every revolver's drawing order starts from, before the gun's own order: the unnamed
// shadows and the cylinder assembly in their built order, so that a rebuild keeps them.
RestackOrder revolverBaseOrder();
// What ends every revolver's order: the slots over the whole gun (front-mounted ones last), the
// fire point marker, the ejector rod's strip over the cylinder, then the slots' lights and
// lasers.
void revolverOrderTail(RestackOrder& order);
// The drawing orders of the templates.
RestackOrder restack2006m();
RestackOrder restack327();
// The debug transparency rows: the fixed rows, then one at 0.3 per pattern layer 1 to 3 of
// each listed part, layer 1 of every part first.
std::vector<TransRow> revolverTrans(std::vector<TransRow> fixed,
                                    const std::vector<std::string>& layered);
// The restack's last steps: the fix-ups by the fitted parts, then the cylinder's layer update.
void runRevolverFixups(Build& b, const RevolverFixups& fixups,
                       const std::optional<LockPinSpec>& lockpin);
// The gun's module data, with a branch for every category it knows.
GunLayout revolverLayout(const Revolver& gun);

}  // namespace layouts
