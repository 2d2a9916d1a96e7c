// The records a revolver's layout hangs on its cylinder assembly, speedloader and lockwork for
// the revolver mechanism to read, and the chamber record the host keeps per chamber.
// Member names are the layouts' field names; positions are in the layout's coordinates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/fields.hpp"

namespace host {

// On the cylinder: its closed and swung-out heights (the x stays), whether the cocked hammer
// locks it, and how the rounds and cases leave the chambers when the ejector rod is pushed.
struct Cylinder {
    double close_y = 0, open_y = 0;
    bool is_hammer_lock = true;
    double ejectammo_slide_x = 0;
    double ejectammo_force_start_x = 0, ejectammo_force_end_x = 0;
    double ejectammo_rotate_start_x = 0, ejectammo_rotate_end_x = 0;
    double ejectammo_rotate_start_y = 0, ejectammo_rotate_end_y = 0;
};
GUNSIM_FIELDS(Cylinder, close_y, open_y, is_hammer_lock, ejectammo_slide_x, ejectammo_force_start_x,
              ejectammo_force_end_x, ejectammo_rotate_start_x, ejectammo_rotate_end_x,
              ejectammo_rotate_start_y, ejectammo_rotate_end_y)

// On the ejector rod sprite: its heights with the cylinder closed and out, its rest and pushed
// x (the push runs to the right), its tilt while pushed and where its touch strip sits.
struct EjectorRod {
    double close_y = 0, open_y = 0;
    double start_x = 0, end_x = 0;
    double eject_degree = 0;
    double touch_offset_x = 0;
};
GUNSIM_FIELDS(EjectorRod, close_y, open_y, start_x, end_x, eject_degree, touch_offset_x)

// One chamber place of a speedloader: the round's offset from the loader's position.
struct ChamberPlace {
    double offset_x = 0, offset_y = 0;
};
GUNSIM_FIELDS(ChamberPlace, offset_x, offset_y)

// On the speedloader sprite: its chamber places and how it kicks and turns as it lets go.
struct Speedloader {
    std::vector<ChamberPlace> ammo_places;
    double recoil_degree = 0, recoil_back = 0, recoil_start_speed = 0, recoil_finish_speed = 0;
    bool recoil_boost = false;
    double change_start_degree = 0, change_end_degree = 0, change_offset_y = 0;
};
GUNSIM_FIELDS(Speedloader, ammo_places, recoil_degree, recoil_back, recoil_start_speed,
              recoil_finish_speed, recoil_boost, change_start_degree, change_end_degree,
              change_offset_y)

// On the magazine group of a revolver: the speedloader's path, all at the cylinder's open
// height, and where the loader stands against the open cylinder.
struct SpeedloaderPath {
    double start_x = 0, start_y = 0;
    double slow_x = 0, slow_y = 0;
    double end_x = 0, end_y = 0;
    double loader_offset_x = 0, loader_offset_y = 0;
};
GUNSIM_FIELDS(SpeedloaderPath, start_x, start_y, slow_x, slow_y, end_x, end_y, loader_offset_x,
              loader_offset_y)

// On a revolver's hammer: the angles of its turn about its anchor. The cylinder has turned to
// the next chamber by cylinder_degree; after the fall it rebounds to rebound_degree, past rest.
struct RevolverHammer {
    double rebound_degree = 0, start_degree = 0, half_degree = 0, cylinder_degree = 0;
    double full_degree = 0, end_degree = 0, drop_speed = 0;
    bool is_rebound = true;
    bool disable_halfcock = true;
};
GUNSIM_FIELDS(RevolverHammer, rebound_degree, start_degree, half_degree, cylinder_degree,
              full_degree, end_degree, drop_speed, is_rebound, disable_halfcock)

// On the transfer bar: its rest and raised place and angle.
struct TransferBar {
    double start_x = 0, start_y = 0, end_x = 0, end_y = 0;
    double start_degree = 0, end_degree = 0;
};
GUNSIM_FIELDS(TransferBar, start_x, start_y, end_x, end_y, start_degree, end_degree)

// A piece sliding along x between two places: the firing pin (end_x is struck forward), the
// cylinder lock pin on the barrel.
struct PinTravel {
    double start_x = 0, end_x = 0;
};
GUNSIM_FIELDS(PinTravel, start_x, end_x)

// On the cylinder latch: a lever turning ("rotate_noreturn": the degrees) or a piece sliding
// ("left", "right": the x places); the latch knocks back after a release.
struct CylinderLatch {
    std::optional<double> start_degree, release_degree, end_degree;
    std::optional<double> start_x, release_x, end_x;
    bool is_knock = true;
    bool is_cock_enabled = true;
    std::optional<bool> is_noreturn;
    double knock_delay = 0, knock_start_speed = 0, knock_end_speed = 0;
};
GUNSIM_FIELDS(CylinderLatch, start_degree, release_degree, end_degree, start_x, release_x, end_x,
              is_knock, is_cock_enabled, is_noreturn, knock_delay, knock_start_speed,
              knock_end_speed)

// On a piece of the internal-hammer lockwork that turns from rest (0) to end_degree: the
// single-action lever (its end is the hammer's) and the cylinder lock.
struct LeverTravel {
    double end_degree = 0;
};
GUNSIM_FIELDS(LeverTravel, end_degree)

// On the hammer indicator: it follows `mode` ("hammer"), standing at start_y with the hammer
// down and rising to end_y as the hammer comes back.
struct HammerIndicator {
    std::string mode = "hammer";
    double start_y = 0, end_y = 0;
};
GUNSIM_FIELDS(HammerIndicator, mode, start_y, end_y)

// One chamber of the cylinder, kept by the host (`cylinderStatus`, chamber i at index i-1).
struct ChamberRecord {
    static constexpr int Empty = 0;
    static constexpr int Spent = 1;  // an empty case left after firing
    static constexpr int Loaded = 2;
    int ammo_status = Empty;
    int chamber_no = 0;
};
GUNSIM_FIELDS(ChamberRecord, ammo_status, chamber_no)

}  // namespace host
