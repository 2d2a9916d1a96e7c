// The records of a gun's item catalogue, as the host service `data` hands them to the layouts.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The `accessories` sub-record of an accessory item: how the accessory image, its mount image and
// its slot group are anchored, and which directions it may face.
struct AccessoryPlacement {
    std::optional<double> anchorX, anchorY;
    std::optional<std::string> default_arrow;
    std::vector<std::string> arrows;  // allowed directions, e.g. "up", "down", "left"
    std::optional<double> width;
    std::vector<std::string> exclude_category;
    // The scale the slot draws its accessory and shadow at; unset: the slot's own size.
    std::optional<double> scale;
    // Per-direction anchors, present for some directions only: "sight_anchorX_up",
    // "mount_anchorY_down" ...
    std::map<std::string, double> keyed;

    // A numeric field by its catalogue name: "anchorX", "anchorY", "width" or a per-direction
    // key; nullopt when the record does not hold it.
    std::optional<double> get(const std::string& key) const;
};

// How a part without a picture is drawn, where the catalogue says more than its category: the
// shape ("stock_thumbhole", "magazine_drum" ...), the finish ("wood", "polymer" ...), a count
// the shape shows (rounds, flutes, serrations) and the pistol grip the part's picture carries
// hanging from it ("grip", "grip_wood"), where the gun's layout gives the grip no box of its own;
// and, for a side-folding stock, the side of the gun it folds to ("left", the side the gun is
// drawn from, or "right", behind the receiver), or for a bipod, "back": its legs fold back along
// the gun's underside from their pivot, whichever way the layout turns them.
struct StandInRecord {
    std::optional<std::string> shape, finish;
    std::optional<int> count;
    std::optional<std::string> grip;
    std::optional<std::string> folds;
    // The category of the part a pistol grip's root meets at its underside, where the grip's
    // box stands up over that part's side.
    std::optional<std::string> root = std::nullopt;
    // The category of the part above that a part's top meets, where the layout stands the
    // part's box clear below that part's.
    std::optional<std::string> meets = std::nullopt;
    // The category of the part a handle or mount standing clear above it stands on.
    std::optional<std::string> standsOn = std::nullopt;
    // On such a mount: it is clamped on the top of a carrying handle that stands on that part.
    std::optional<bool> onHandle = std::nullopt;
    // The category of the part ahead of it on its line that a part runs on to, where the layout
    // stands the part's box just short of that part's (a gas tube behind its block).
    std::optional<std::string> runsTo = std::nullopt;
    // The category of the part over a barrel that covers the gas tube its box also takes in (a
    // gas tube's cover): the barrel drawn thin on its device's bore carries its gas block there.
    std::optional<std::string> gasTubeUnder = std::nullopt;
    // On a magazine: the real one sits with its floor plate flush with its well's foot.
    std::optional<bool> flush = std::nullopt;
};

// One alternative part (or accessory) of a gun, as `getItemDetail` returns it.
struct ItemRecord {
    std::string parts_id;
    std::optional<std::string> parent_parts_id;  // a variant names the part it derives from
    std::string category;
    std::string name_jp, name_en;
    std::optional<double> offsetX, offsetY;
    // The part's own pivot inside its image, for the layouts that take it from the item.
    std::optional<double> anchorX, anchorY;
    std::optional<int> is_screw;
    std::optional<nlohmann::json> muzzles;
    std::optional<int> max_magazine_num;  // from "magazines": {"max_magazine_num": N}
    std::optional<AccessoryPlacement> accessories;
    std::optional<std::string> family, type, share_ext, gl_name;
    std::optional<int> is_front;
    std::vector<std::string> patterns;    // colour pattern ids this part offers, e.g. "01", "02"
    std::optional<double> width, height;  // drawn size in content units, for stand-in images
    std::optional<StandInRecord> stand_in;
    nlohmann::json raw;  // the whole record as read, for fields only some guns use
};

// One entry of the default parts list; parts_id nil stands for the gun's built-in part.
struct DefaultPart {
    std::string category;
    std::optional<std::string> parts_id;
};

struct PartSize {
    double width = 0, height = 0;
    std::optional<StandInRecord> stand_in;  // how the gun's own part is drawn without art
};

// Loading facts of the gun itself (direct-loaded guns take rounds without a magazine).
struct GunDetails {
    std::optional<int> capacity;
    bool is_direct_load = false;
    // Rounds go one at a time straight into the gun, from below or from the top. Set only when
    // the file gives the number 1: any other value, true included, leaves the flag off.
    bool is_direct_insert_bottom = false, is_direct_insert_top = false;
    bool insertsDirectly() const { return is_direct_insert_bottom || is_direct_insert_top; }
    // How many rounds of a belt or magazine get a place of their own in its column; the rest
    // share the last one. Unset (absent, or not a number in the file): no limit.
    std::optional<int> max_ammo_num;
    // Whether round i (from 1) takes a step of its own down the column.
    bool laysOut(int i) const { return !max_ammo_num || i <= *max_ammo_num; }
    nlohmann::json raw;
};

struct GunCatalogue {
    std::string gun_id;
    std::string name_jp, name_en;
    std::vector<DefaultPart> defaults;        // the default parts list, in file order
    std::map<std::string, ItemRecord> items;  // by parts_id
    std::vector<std::string> itemOrder;       // parts ids in file order
    // Size of each category's default part (part id nil), for stand-in images.
    std::map<std::string, PartSize> defaultSizes;
    // Optional display names per category.
    std::map<std::string, std::string> categoryNames_jp, categoryNames_en;
    bool has_gl = false;
    GunDetails gunDetails;
};

}  // namespace host
