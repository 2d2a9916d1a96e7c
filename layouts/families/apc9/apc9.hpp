// Builds apc9 (the template), apc9k (short: action and barrel 70 back, a shorter top rail), apc9sd
// (suppressed: its own body and railed handguard), apc9ksd2 (short and suppressed, a slimmer butt)
// and apc556 (the carbine: a fixed-handle bolt, the rifle's lower receiver and magazine, a
// telescopic stock). famasg2 runs the line's procedures from a folder of its own.
//
// The submachine guns and carbines of the apc9 line: a bolt worked by a charging handle that
// swings out through its frames (or a fixed handle), a cocker group riding ahead of the bolt, a
// bolt-stop lever turning about a pivot ahead of itself, a barrel group settled on a marker at
// the breech, a turning trigger group, a three-position lever selector, a push magazine catch
// that turns as it releases, a double-column magazine, a still body of receivers, rails,
// mounter, handguard and grip, and a folding or telescopic stock. apc9 is the template; a member
// is its data with differences.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/stock/params.hpp"
#include "host/magazine_geometry.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/restack.hpp"

namespace layouts {

// Where a member's drawing order differs from the template's. Pieces a gun lacks (side rail,
// bottom rail, gas block, unit) drop out of the order by its category list.
struct Apc9RestackShape {
    // The handguard and its layers come right after the lower receiver's, under the side rail
    // and the small controls, instead of over the mounter (the railed handguards).
    bool handguardUnderControls = false;
    // The fitted stocks (by part id or parent part id) whose pieces are raised once more over
    // the receivers and rails, lever first.
    std::vector<std::string> stockOverBodyFor;
    // A stock without an item record (the default stock) is raised over the body too.
    bool stockOverBodyWithoutRecord = false;
    // The stock has a cheek piece (with its layers and touch area) in place of a closed piece.
    bool cheekPiece = false;
};

struct Apc9Gun {
    std::string gun_id;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;

    // The bolt group: the bolt with its travel (distances behind the closed bolt), the cocker
    // ahead of it in its group, the charging handle placed from the bolt (a five-frame swing
    // sprite, or a plain fixed handle) and the bolt-stop lever.
    PartSpec bolt;
    CockerSpec cocker;
    PartSpec cockhandle;
    PartSpec boltstop;

    // The barrel and muzzle device in the barrel group, which turns about the barrel's marker.
    BarrelSpec barrel;
    MuzzleSpec muzzle;

    // Fire control.
    PartSpec hammer;
    TriggerSpec trigger;
    SelectorSpec selector;
    PartSpec magazinecatch;

    MagazineSpec magazine;

    // The still body parts by category: receiverupper, receiverinner, receiverlower, mounter,
    // handguard, grip and, where the gun has them, siderail, bottomrail, gasblock and unit. A
    // part is built only when its category is in the gun's list.
    std::map<std::string, PartSpec> body;

    host::StockParams stock;  // x and y from the screen centre
    host::PartInfo stockInfo;
    AccessorySpec accessory;

    // The drawing order's shape and the stock label's offsets by the fitted stock.
    Apc9RestackShape restackShape;
    std::vector<OffsetRule> offsetRules;

    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
};

// The template gun every member starts from.
Apc9Gun apc9();
// What apc9k, apc9sd and apc9ksd2 share over the template: the bolt group, the fire control,
// the magazine and the barrel stand `dx` further back, while the chamber and fire points stay.
void shiftAction(Apc9Gun& g, double dx);
// The body places the three moved members share: the inner and lower receivers and the grip
// behind the moved action (the mounter stays).
void movedBody(Apc9Gun& g);
// The suppressed members' body: the longer upper receiver and rails, and a railed handguard at
// `handguardDx` that takes no touches and lies under the side rail and the small controls.
void suppressedBody(Apc9Gun& g, double handguardDx, const std::string& handguardRail,
                    double handguardLabelX);
// The short members' telescopic stock with its label rules: the default stock and the stocks
// of two lines come over the body, and the label follows a stock that gives both item offsets.
void shortStock(Apc9Gun& g);

// The line's stock as a member starts it: a piece of `type` with one frame of `frame`, hung by
// the middle of its front end at `at` from the centre, casting a shadow frame of `shadowFrame`,
// with no butt, lever or touch area until the member gives them.
host::StockParams& apc9StockPiece(Apc9Gun& g, const char* type, engine::Point at,
                                  engine::Point frame, engine::Point shadowFrame);

// The family's data, one file each.
void apc9BoltGroup(Apc9Gun& g);
void apc9FireControl(Apc9Gun& g);
void apc9Magazine(Apc9Gun& g);
void apc9Body(Apc9Gun& g);
void apc9Stock(Apc9Gun& g);
// The telescopic stock of the short members: a one-frame stock piece, a butt that slides back
// over its travel in steps behind a five-frame lever.
void apc9TelescopicStock(Apc9Gun& g);

// The gun's drawing order, from its shape and its category list.
RestackOrder apc9Restack(const Apc9Gun& g);
// The gun's module data: a branch for each category of its list, none for any other.
GunLayout apc9Layout(const Apc9Gun& g);

}  // namespace layouts
