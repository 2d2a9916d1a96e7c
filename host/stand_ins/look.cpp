#include "host/stand_ins/look.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "host/item_record.hpp"

namespace host {

namespace {

struct CategoryLook {
    const char* shape;
    Finish finish;
};

// What each category is drawn as when nothing more is known of the part.
const std::map<std::string, CategoryLook>& categoryLooks() {
    static const std::map<std::string, CategoryLook> looks = {
        {"barrel", {"barrel", Finish::Blued}},
        {"barrelfar", {"barrel", Finish::Blued}},
        {"muzzle", {"flash_hider", Finish::Blued}},
        {"handguard", {"handguard", Finish::Polymer}},
        {"foreend", {"foreend", Finish::Polymer}},
        {"gastube", {"gastube", Finish::Blued}},
        {"gasblock", {"gasblock", Finish::Blued}},
        {"gasport", {"pin", Finish::Blued}},
        {"magtube", {"tube_magazine", Finish::Blued}},
        {"magtubeext", {"tube_magazine", Finish::Blued}},
        {"cockingtube", {"tube", Finish::Blued}},
        {"sliderod", {"tube", Finish::Bright}},
        {"extention", {"buffer_tube", Finish::Aluminium}},
        {"guide", {"tube", Finish::Bright}},
        {"siderail", {"rail_side", Finish::Aluminium}},
        {"siderail2", {"rail_side", Finish::Aluminium}},
        {"bottomrail", {"rail", Finish::Aluminium}},
        {"underrail", {"rail", Finish::Aluminium}},
        {"lowerrail", {"rail", Finish::Aluminium}},
        {"mounter", {"mounter", Finish::Aluminium}},
        {"bayonet", {"bayonet", Finish::Bright}},
        {"deltaring", {"ring", Finish::Blued}},
        {"barrelnut", {"ring", Finish::Blued}},
        {"bushing", {"ring", Finish::Blued}},
        {"receiverupper", {"receiver_upper", Finish::Aluminium}},
        {"receiverlower", {"receiver_lower", Finish::Aluminium}},
        {"receiverlower_flame", {"receiver_inner", Finish::Polymer}},
        {"receiverinner", {"receiver_inner", Finish::Parkerised}},
        {"receiverinner2", {"receiver_inner", Finish::Parkerised}},
        {"receivertrim", {"plate", Finish::Aluminium}},
        {"cover", {"cover", Finish::Blued}},
        {"feedcover", {"feed_cover", Finish::Parkerised}},
        {"feeder", {"plate", Finish::Parkerised}},
        {"magwell", {"magwell", Finish::Aluminium}},
        {"dustcover", {"dust_cover", Finish::Parkerised}},
        {"dustplate", {"dust_cover", Finish::Parkerised}},
        {"triggerguard", {"trigger_guard", Finish::Polymer}},
        {"backstrap", {"backstrap", Finish::Polymer}},
        {"sideplate", {"side_plate", Finish::Blued}},
        {"shroud", {"shroud", Finish::Blued}},
        {"housing", {"housing", Finish::Polymer}},
        {"trunions", {"plate", Finish::Parkerised}},
        {"hinge", {"plate", Finish::Blued}},
        {"unit", {"plate", Finish::Parkerised}},
        {"port", {"plate", Finish::Parkerised}},
        {"port2", {"plate", Finish::Parkerised}},
        {"frame_shadow", {"shadow", Finish::Rubber}},
        {"bolt", {"bolt", Finish::Bright}},
        {"bolthead", {"bolt", Finish::Bright}},
        {"bolttail", {"cocker", Finish::Blued}},
        {"cockhandle", {"charging_handle", Finish::Parkerised}},
        {"cocker", {"cocker", Finish::Parkerised}},
        {"crcocker", {"cocker", Finish::Parkerised}},
        {"handle", {"carrying_handle", Finish::Parkerised}},
        {"hammer", {"hammer", Finish::Blued}},
        {"trigger", {"trigger", Finish::Blued}},
        {"triggersafety", {"trigger_safety", Finish::Polymer}},
        {"magazinecatch", {"magazine_catch", Finish::Parkerised}},
        {"selector", {"lever", Finish::Parkerised}},
        {"burstselector", {"button", Finish::Parkerised}},
        {"safety", {"lever", Finish::Parkerised}},
        {"switch", {"button", Finish::Parkerised}},
        {"boltstop", {"bolt_stop", Finish::Parkerised}},
        {"boltstop2", {"bolt_stop", Finish::Parkerised}},
        {"barrelrelease", {"button", Finish::Parkerised}},
        {"takedownlever", {"lever", Finish::Blued}},
        {"stockreleaselever", {"lever", Finish::Parkerised}},
        {"ramprelease", {"lever", Finish::Parkerised}},
        {"misclever", {"lever", Finish::Parkerised}},
        {"gripsafety", {"grip_safety", Finish::Blued}},
        {"firelock", {"lever", Finish::Blued}},
        {"crlock", {"pin", Finish::Bright}},
        {"firingpin", {"pin", Finish::Bright}},
        {"lockpin", {"pin", Finish::Bright}},
        {"plunger", {"pin", Finish::Bright}},
        {"plug", {"pin", Finish::Blued}},
        {"plug2", {"pin", Finish::Blued}},
        {"gripscrew", {"pin", Finish::Bright}},
        // A revolver's transfer bar lies inside its frame, between the trigger and the hammer:
        // nothing of it is seen (a frame cut to show it names the bar's own shape for it).
        {"transfer", {"unseen", Finish::Bright}},
        {"indicator", {"indicator", Finish::Bright}},
        {"hmindicator", {"indicator", Finish::Bright}},
        {"swivel", {"swivel", Finish::Blued}},
        {"swivel2", {"swivel", Finish::Blued}},
        {"lanyardring", {"swivel", Finish::Blued}},
        {"cylinder", {"revolver_cylinder", Finish::Blued}},
        {"crane", {"revolver_crane", Finish::Blued}},
        {"ejectrod", {"revolver_ejector_rod", Finish::Bright}},
        {"frontsight", {"front_sight", Finish::Blued}},
        {"rearsight", {"rear_sight", Finish::Blued}},
        {"rearsight_base", {"rear_sight_base", Finish::Blued}},
        {"rbase", {"rear_sight_base", Finish::Blued}},
        {"glsight", {"popup_sight", Finish::Parkerised}},
        {"grip", {"grip", Finish::Polymer}},
        {"grip_sub", {"grip", Finish::Polymer}},
        {"thumbrest", {"thumbrest", Finish::Polymer}},
        {"stock", {"stock", Finish::Polymer}},
        {"tstock", {"stock_telescopic", Finish::Polymer}},
        {"cheekpad", {"cheek_pad", Finish::Polymer}},
        {"afpb", {"butt_pad", Finish::Rubber}},
        {"magazine", {"magazine_straight", Finish::Polymer}},
        {"sparemagazine", {"magazine_straight", Finish::Polymer}},
        {"adaptor", {"housing", Finish::Polymer}},
        {"bipod", {"bipod", Finish::Aluminium}},
        {"thirdleg", {"monopod", Finish::Aluminium}},
        {"foregrip", {"foregrip", Finish::Polymer}},
        {"accessory", {"dot_sight", Finish::Aluminium}},
    };
    return looks;
}

// The pieces a part is drawn from besides its own picture ("_foot", "_spring" ...) that have
// shapes of their own; any other piece is drawn as the part. A bipod's "_foot" pieces are its
// leg sections, each turning about its pivot at one end of its box: drawn as a leg the length of
// the box, so that it reaches from the pivot in every turn of the legs; its "_yoke" the strap
// they hang in.
const std::map<std::string, const char*>& pieceShapes() {
    static const std::map<std::string, const char*> pieces = {
        {"foot", "bipod_leg"}, {"foot_far", "bipod_leg"},   {"spring", "spring"},
        {"knob", "cocker"},    {"bumper", "base_pad"},      {"cheek", "cheek_pad"},
        {"mount", "mounter"},  {"base", "rear_sight_base"}, {"glsight", "launcher_sight"},
        {"laser", "laser"},    {"yoke", "bipod_yoke"},
    };
    return pieces;
}

const std::map<std::string, Finish>& finishNames() {
    static const std::map<std::string, Finish> names = {
        {"blued", Finish::Blued},         {"parkerised", Finish::Parkerised},
        {"aluminium", Finish::Aluminium}, {"polymer", Finish::Polymer},
        {"wood", Finish::Wood},           {"rubber", Finish::Rubber},
        {"brass", Finish::Brass},         {"bright", Finish::Bright},
    };
    return names;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool hasAny(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return text.find(w) != std::string::npos; });
}

// "_foot_far2" -> "foot_far": a piece's name without its leading mark and its number.
std::string pieceName(const std::string& suffix) {
    std::string s = suffix.starts_with("_") ? suffix.substr(1) : suffix;
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

// The rounds a magazine's name gives ("30-round magazine", "100-round belt & can").
int roundsNamed(const std::string& name) {
    const size_t at = name.find("-round");
    if (at == std::string::npos) return 0;
    size_t from = at;
    while (from > 0 && std::isdigit(static_cast<unsigned char>(name[from - 1]))) --from;
    return from < at ? std::stoi(name.substr(from, at - from)) : 0;
}

std::string muzzleShape(const std::string& name) {
    if (hasAny(name, {"suppressor", "silencer"})) return "suppressor";
    if (hasAny(name, {"brake", "dual-chamber"})) return "muzzle_brake";
    if (hasAny(name, {"compensator", "ported"})) return "compensator";
    if (hasAny(name, {"flash"})) return "flash_hider";
    return "muzzle_cap";
}

std::string stockShape(const std::string& name) {
    if (hasAny(name, {"thumbhole"})) return "stock_thumbhole";
    if (hasAny(name, {"skeleton", "wire", "frame"})) return "stock_skeleton";
    if (hasAny(name, {"telescopic", "retractable", "adjustable", "crane", "collapsible"}))
        return "stock_telescopic";
    if (hasAny(name, {"folding", "fold"})) return "stock_folding";
    if (hasAny(name, {"cheek"})) return "stock_cheek";
    return "";
}

// A stock's pieces drawn as sprites of their own (its butt, cheek riser, levers, monopod), each
// drawn as that piece rather than as another whole stock. A folding telescopic stock's pieces
// share the whole stock's box and lie where the stock does at rest; others have boxes of their
// own.
std::string stockPieceShape(const std::string& category, const std::string& shape, double w,
                            double h) {
    static const std::set<std::string> sharing = {"stock_tube", "stock_telescopic"};
    static const std::set<std::string> fixed = {"stock",       "stock_skeleton",
                                                "stock_cheek", "stock_thumbhole",
                                                "stock_rifle", "stock_rifle_grip"};
    // A folding frame (or a piece's own shape) is left as it is: a butt that carries the
    // whole folding frame is drawn as that frame.
    const bool sharesBox = sharing.contains(shape);
    if (!sharesBox && !fixed.contains(shape)) return shape;
    const std::string piece = pieceName(category.substr(std::string("stock").size()));
    // An upright sliver at the butt's end is its pad, sliding up and down it on some stocks.
    const bool sliver = w < h * 0.4;
    if (piece == "butt") return sharesBox ? "stock_butt_slide" : sliver ? "butt_pad" : "stock_butt";
    if (piece == "cheek")
        return sharesBox ? "stock_cheek_riser" : sliver ? "butt_pad" : "cheek_pad";
    if (piece == "lever") return sharesBox ? "stock_lever" : "lever";
    if (piece == "monopod") return "monopod";
    return shape;
}

std::string accessoryShape(const ItemRecord& item, const std::string& name) {
    const std::string family = item.family.value_or(""), type = item.type.value_or("");
    if (family == "light") return "light";
    if (family == "laser") return "laser";
    if (family == "foregrip") return "foregrip";
    if (family == "gl") return "launcher";
    if (family == "bipod") return "bipod";
    if (family == "monopod") return "monopod";
    if (family == "spritehandle") return "carrying_handle";
    // A flip-up sight its catalogue has start closed is laid folded on its rail (accessory_lie).
    if (family == "rearsight" || family == "frontsight")
        if (const auto acc = item.raw.find("accessories");
            acc != item.raw.end() && acc->is_object() && acc->value("default_mode", "") == "close")
            return "flip_up_sight";
    if (family == "rearsight" || family == "frontsight" || type.starts_with("popup") ||
        type == "folding" || type == "fixed")
        return "popup_sight";
    if (type == "scope" || type == "dial" || hasAny(name, {"scope"})) return "scope";
    if (type == "holo") return "holo_sight";
    return "dot_sight";
}

// A magazine is drawn by what it holds: a drum, a belt, a speedloader, else a box that curves
// forward once it holds many rounds.
std::string magazineShape(const ItemRecord* item, const std::string& name, double w, double h,
                          int rounds) {
    const std::string type = item && item->type ? *item->type : "";
    if (type.starts_with("belt") || hasAny(name, {"belt"})) return "magazine_belt";
    if (hasAny(name, {"drum", "beta", "saddle"})) return "magazine_drum";
    if (hasAny(name, {"speedloader", "speed strip", "moon clip"})) return "speedloader";
    if (w > 0 && h > 0 && w < h * 0.45) return "magazine_pistol";
    if (rounds >= 25) return "magazine_curved";
    return "magazine_straight";
}

Finish finishNamed(const std::string& name, Finish otherwise) {
    if (hasAny(name, {"wood", "walnut", "laminate"})) return Finish::Wood;
    if (hasAny(name, {"rubber"})) return Finish::Rubber;
    if (hasAny(name, {"aluminium", "aluminum", "alloy"})) return Finish::Aluminium;
    if (hasAny(name, {"polymer", "plastic", "clear"})) return Finish::Polymer;
    return otherwise;
}

// A named colour of the part ("FDE", "OD green", "Tan") tints its finish.
std::optional<engine::Color> colourNamed(const std::string& name) {
    if (hasAny(name, {"fde", "tan", "sand", "coyote", "desert"}))
        return engine::Color{0.62f, 0.52f, 0.36f, 1};
    if (hasAny(name, {"od ", "od,", "olive", "green", "ranger"}))
        return engine::Color{0.32f, 0.36f, 0.24f, 1};
    if (hasAny(name, {"grey", "gray"})) return engine::Color{0.4f, 0.42f, 0.44f, 1};
    if (hasAny(name, {"silver", "stainless", "chrome"}))
        return engine::Color{0.66f, 0.67f, 0.69f, 1};
    return std::nullopt;
}

}  // namespace

std::vector<std::string> categoryAndParents(const std::string& category) {
    std::vector<std::string> kinds;
    for (std::string kind = category; !kind.empty();) {
        kinds.push_back(kind);
        const size_t cut = kind.rfind('_');
        kind = cut == std::string::npos ? "" : kind.substr(0, cut);
    }
    return kinds;
}

bool isStandInShape(const std::string& name) {
    return shapeTable().contains(name);
}

bool isCarriedGripShape(const std::string& name) {
    return name == "grip" || name == "grip_wood";
}

bool isStandInFinish(const std::string& name) {
    return finishNames().contains(name);
}

StandInLook standInLook(const std::string& category, const std::string& suffix,
                        const ItemRecord* item, const StandInRecord* own, double w, double h) {
    // A piece named after its part ("stock_butt", "bipod_leg") is drawn as that part.
    std::string partKind = category;
    auto known = categoryLooks().end();
    for (const std::string& kind : categoryAndParents(category))
        if (known = categoryLooks().find(kind); known != categoryLooks().end()) {
            partKind = kind;
            break;
        }
    CategoryLook base =
        known != categoryLooks().end() ? known->second : CategoryLook{"plate", Finish::Parkerised};
    // The gun's word on the category sets what it is drawn as (a pistol's "cocker" is its
    // slide, an AK's furniture is wood), built-in or fitted; a fitted item is drawn by what its
    // name says, then by its own record.
    const StandInRecord* mine = item && item->stand_in ? &*item->stand_in : nullptr;
    std::string shape = own && own->shape ? *own->shape : base.shape;
    Finish finish = own && own->finish ? finishNames().at(*own->finish) : base.finish;
    ShapeDetail detail;
    if (own && own->count) detail.count = *own->count;
    const std::string name = item ? lower(item->name_en) : "";

    if (category == "magazine" || category == "sparemagazine") {
        if (int named = roundsNamed(name)) detail.count = named;
        if (!detail.count && item && item->max_magazine_num) detail.count = *item->max_magazine_num;
        const std::string kind = magazineShape(item, name, w, h, detail.count);
        // The gun's own word on its box magazines (an AK's curve) holds; a drum or belt stays.
        if (!(own && own->shape) ||
            !hasAny(kind, {"magazine_straight", "magazine_curved", "magazine_pistol"}))
            shape = kind;
    } else if (item) {
        std::string kind;
        if (category == "muzzle") kind = muzzleShape(name);
        if (category == "stock") kind = stockShape(name);
        if (category == "accessory") kind = accessoryShape(*item, name);
        // A fluted or heavy barrel is a round barrel drawn so; a barrel the gun draws otherwise
        // (a revolver's, its rib and lug with it) keeps its own shape.
        const bool round = shape == "barrel" || shape == "barrel_fluted" || shape == "barrel_heavy";
        if (category == "barrel" && round && hasAny(name, {"flute"})) kind = "barrel_fluted";
        if (category == "barrel" && round && hasAny(name, {"heavy", "bull"})) kind = "barrel_heavy";
        if (category == "handguard" && hasAny(name, {"rail", "m-lok", "keymod", "free"}))
            kind = "handguard_rail";
        if (category == "grip" && hasAny(name, {"wood"})) kind = "grip_wood";
        if (category == "cylinder" && hasAny(name, {"unfluted", "non-fluted"}))
            kind = "revolver_cylinder_plain";
        if (!kind.empty()) shape = kind;
    }
    finish = finishNamed(name, finish);
    if (category == "handguard" && finish == Finish::Wood && shape == "handguard")
        shape = "handguard_wood";

    // A piece of the part with a shape of its own (a bipod's foot, a stock's butt), unless the
    // gun's word is that nothing of it is seen (a bipod's spring the layout lays clear of the
    // bipod, under the receiver).
    if (auto piece = pieceShapes().find(pieceName(suffix)); piece != pieceShapes().end())
        shape = own && own->shape == "unseen" ? *own->shape : piece->second;
    else if (mine && mine->shape)
        shape = *mine->shape;
    // The gun's count on its own pistol grip is the share of that part's box left clear ahead of
    // the grip for the guard, its box spanning both: a fitted grip's box is the grip's alone.
    if (category == "grip" && item && item->width && isCarriedGripShape(shape)) detail.count = 0;
    if (mine && mine->count) detail.count = *mine->count;
    if (mine && mine->finish) finish = finishNames().at(*mine->finish);
    // A slide's second image, and its pattern layers, stay on the frame as the slide runs back,
    // where the real pistol shows its frame's dust cover and the barrel and guide rod beneath:
    // the frame and barrel are drawn whole, so the image adds nothing, and drawn in the slide's
    // look it stood as a small slide of its own ahead of the frame.
    if (category == "cocker" && suffix.starts_with("_sub")) shape = "unseen";
    if (partKind == "stock" && category != "stock" &&
        (suffix.empty() || suffix.starts_with("_pnt")))
        shape = stockPieceShape(category, shape, w, h);

    Shade shade = shadeOf(finish);
    if (auto colour = colourNamed(name)) shade = tinted(shade, *colour);
    // The grip the part carries, the gun's word on it, else the item's own; a wooden grip is
    // drawn in wood, any other in polymer, as the grips drawn as parts of their own are.
    std::optional<CarriedGrip> carried;
    for (const StandInRecord* r : {own, mine})
        if (r && r->grip)
            carried = CarriedGrip{
                *r->grip, shadeOf(*r->grip == "grip_wood" ? Finish::Wood : Finish::Polymer)};
    // The far side of a part (a bipod's far leg, a double barrel's far tube) lies in shadow.
    if (pieceName(suffix).ends_with("far") || category == "barrelfar")
        shade = tinted(shade, mixColor(shade.base, {0, 0, 0, 1}, 0.35f));
    // A stock's picture is inletted round what it lies over, and its pattern layers with it.
    // Only the part itself carries it, not a piece of it ("stock_butt" takes the stock's record)
    // or a pattern layer drawn over it.
    if (!suffix.empty() || category.find('_') != std::string::npos) carried.reset();
    // The side a stock folds to, the gun's word on it, else the item's own.
    bool away = false, back = false;
    std::optional<std::string> rootOn, meets, standsOn, runsTo, gasTubeUnder;
    bool flush = false, onHandle = false;
    for (const StandInRecord* r : {own, mine}) {
        if (r && r->flush) flush = *r->flush;
        if (r && r->onHandle) onHandle = *r->onHandle;
        if (r && r->folds) away = *r->folds == "right";
        if (r && r->folds) back = *r->folds == "back";
        if (r && r->root) rootOn = r->root;
        if (r && r->meets) meets = r->meets;
        if (r && r->standsOn) standsOn = r->standsOn;
        if (r && r->runsTo) runsTo = r->runsTo;
        if (r && r->gasTubeUnder) gasTubeUnder = r->gasTubeUnder;
    }
    return {shape,    shade,
            detail,   partKind == "stock" && (suffix.empty() || suffix.starts_with("_pnt")),
            carried,  away,
            rootOn,   meets,
            standsOn, onHandle,
            runsTo,   gasTubeUnder,
            flush,    back};
}

}  // namespace host
