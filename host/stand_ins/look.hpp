// Which shape and finish a part without a picture is drawn in: chosen from its category and
// the piece asked for, then from what its catalogue item says of it (its kind of muzzle
// device, stock, magazine or accessory, its material, its colour), and from the item's own
// stand-in record where it gives one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

struct ItemRecord;
struct StandInRecord;

// A pistol grip a part's picture carries hanging from it (a lower receiver or a trigger
// housing moulded with its grip, whose layout gives the grip no box of its own): drawn as
// `shape` in `shade` where the hand holds, behind the trigger.
struct CarriedGrip {
    std::string shape;
    Shade shade;
};

// A drawn part's shape name. Asked whether it is a name written in the code (`look.shape ==
// "trigger"`), as each rule asks of every drawn part, it compares the lengths first, where the
// standard string measures the other name and compares the bytes each time.
struct ShapeName : std::string {
    using std::string::string;
    ShapeName() = default;
    ShapeName(const std::string& name) : std::string(name) {}
    ShapeName(std::string&& name) : std::string(std::move(name)) {}
    bool operator==(const char* name) const { return std::string_view(*this) == name; }
};

struct StandInLook {
    ShapeName shape;
    Shade shade;
    ShapeDetail detail;
    // A stock laid over the action shows the parts it lies over, as its inletted picture does.
    bool opensOverParts = false;
    std::optional<CarriedGrip> carriedGrip;
    // A side-folding stock folded to the gun's far side lies behind the receiver, not over it.
    bool foldsAway = false;
    // The part (its category) whose underside a pistol grip's root meets, its box standing up
    // over that part's side: the grip is drawn from there down.
    std::optional<std::string> rootOn = std::nullopt;
    // The part (its category) above whose underside the part's top meets, its box standing
    // clear below that part's: the part is drawn up to it.
    std::optional<std::string> meets = std::nullopt;
    // The part (its category) that the part, standing clear above it, stands on.
    std::optional<std::string> standsOn = std::nullopt;
    // A mount so standing is clamped on the top of a carrying handle that stands on that part:
    // the handle's bar runs under its clamps at its foot.
    bool onHandle = false;
    // The part (its category) ahead of it on its line that the part, its box standing just
    // short of that part's, runs on to.
    std::optional<std::string> runsTo = std::nullopt;
    // The part (its category) that covers the gas tube a barrel's box takes in over it.
    std::optional<std::string> gasTubeUnder = std::nullopt;
    // A magazine whose floor plate the real gun holds flush with its well's foot: seated, it
    // shows no more below what is drawn over it than its box reaches.
    bool flush = false;
    // A bipod whose legs fold back from their pivot along the underside of the fore-end they
    // hang under, where the layout lays them folded forward out past it under the barrel.
    bool foldsBack = false;
};

// `suffix` is the piece of the part asked for ("" for the part itself, "_foot", "_butt" ...);
// `item` the part's catalogue record, null for a default part without one.
// `own` is the gun's stand-in record for its built-in part (its default size entry), read
// where the part has no item record (a pistol's "cocker" drawn as its slide); w x h the size
// it is drawn at.
StandInLook standInLook(const std::string& category, const std::string& suffix,
                        const ItemRecord* item, const StandInRecord* own, double w, double h);

// A piece's category and the parts it is a piece of, nearest first: "stock_butt_layer" gives
// "stock_butt_layer", "stock_butt", "stock".
std::vector<std::string> categoryAndParents(const std::string& category);

bool isStandInShape(const std::string& name);
// Whether a carried grip may be drawn as `name`: a rifle's pistol grip.
bool isCarriedGripShape(const std::string& name);
bool isStandInFinish(const std::string& name);

}  // namespace host
