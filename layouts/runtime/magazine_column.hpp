// The box magazine: which magazine the gun holds, its round column and its path.
#pragma once

#include <optional>
#include <vector>

#include "host/item_record.hpp"
#include "host/magazine_geometry.hpp"
#include "host/part_info.hpp"
#include "host/records.hpp"
#include "layouts/runtime/gun_layout.hpp"

namespace layouts {

// Where the rounds past the gun's `max_ammo_num` lie.
enum class PastLimit {
    Steps,    // no limit is read: every round takes its own step
    NoDrop,   // each takes no vertical step of its own (a belt hanging out of the gun)
    OnFirst,  // each lies on round 1's place (a box of shells showing only the top ones)
};

struct MagazineSpec {
    double dx = 0, dy = 0;       // the magazine's anchor point, from the screen centre
    engine::Point anchor{0, 0};  // of the magazine and of its group
    bool itemOffsets = false;
    double itemOffsetSign = 1;  // -1: the item offsets move the magazine against them
    // The column: ammo_start_* and ammo_ready_* are offsets from the magazine's position
    // (which the item offsets move) when `startFromPart`, otherwise from the screen centre.
    host::MagazineColumn column;
    bool startFromPart = false;
    // The start of the column stays put in content coordinates when the item offsets move the
    // magazine (the offsets are taken off the start again).
    bool startKeepsPlace = false;
    double readyDx = -2, readyDy = -5;
    // Path: a rifle's magazine drops straight down through a turned middle point; a pistol's
    // slides out down and back without one.
    bool hasMediumPoint = true;
    double mediumDx = 0, mediumDy = 2, mediumDegree = 10;
    double endDx = 0, endDy = 600;
    double endDegree = 0;  // the magazine's turn at the end of its path
    // The magazine group's path names the stored magazine drawn in the gun (`mag_id`); false:
    // it is left unset, the gun status alone naming it.
    bool pathNamesMagazine = true;
    double slowPer = 0.95, slowDegree = 10;
    // Set: the slow point stands this far right of the start, off the line to the end (a
    // magazine that rocks forward out of its catch before it falls away).
    std::optional<double> slowDx;
    host::PartInfo info;
    // A stored magazine is read by its own item record alone: one whose part has none holds no
    // round in the gun (its rounds stay in the store) and the part passed in is drawn.
    bool ownRecordOnly = false;
    PastLimit pastLimit = PastLimit::Steps;
    // A stored magazine that names a part holds that part's `max_magazine_num` plus the gun's
    // extra rounds (`addmag`, 0 when it is not a number): a tube that takes more shells than
    // its part's own count.
    bool addsExtraRounds = false;
    // The magazine carries `mag_type` from the fitted magazine's item record (a stored
    // magazine read by its own record always does).
    bool carriesType = false;
    // A magazine of this type (carried as above) also brings its base pad, the part image with
    // the suffix "_bumper" (`magazine_bumper`): at the magazine's anchor and place, filed under
    // the magazine, drawn in gunMain over the frame rather than in the magazine group.
    std::optional<std::string> bumperType;
};

// The places of rounds 1..capacity down the column; with `limit`, a round it does not lay out
// (`GunDetails::laysOut`) lies where `past` says.
std::vector<host::AmmoPlace> columnPlaces(const host::MagazineColumn& c, int capacity,
                                          const host::GunDetails* limit = nullptr,
                                          PastLimit past = PastLimit::NoDrop);

Branch magazineBranch(MagazineSpec spec);

// How a rifle's box magazine sways in the gun: kicked back 14 and turned half a degree by each
// shot, settling at 400, and tilted half a degree back, 5 up, as it is changed.
void rifleMagazineSway(host::MagazineColumn& c);
// How the rotating-bolt rifles' box magazine sways: kicked back 25 and turned 1.5 degrees by each
// shot, settling at 400, and tilted 2 degrees forward settling to half a degree, 1 up, as it is
// changed.
void rotatingRifleMagazineSway(host::MagazineColumn& c);
// The single column of a large-calibre rifle's box: each cartridge 0.1 forward and `stepY` down
// of the one above, times 1.7, its bends at the 6th and 13th adding nothing; the column sways
// hard back (1.4 degrees over 55) at each shot and tips 2 degrees as the magazine goes in.
void largeCalibreColumn(host::MagazineColumn& c, double stepY);

// A rifle's box magazine that drops straight down 600 out of the gun without turning, with no
// turned middle point, slowing over its first 30; the round readied to feed stands 2 ahead of
// and 11 above the first round's place.
void straightDownRifleMagazine(MagazineSpec& m);

// The loading view of the double-column rifle box magazine that rifles of several families
// take: where it stands on the screen, the path a round follows in and where the follower sits.
host::LoadmagDetails rifleBoxLoadmag();

}  // namespace layouts
