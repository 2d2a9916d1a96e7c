// Reading a catalogue file into a GunCatalogue. Every error names the file and the JSON-pointer
// place of the offending value, so that a bad catalogue can be fixed from one line of output.
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/echo.hpp"
#include "engine/json_depth.hpp"
#include "host/catalogue.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

namespace {

using nlohmann::json;
using Ptr = json::json_pointer;

// The number of rounds a column lays out one after another: a round numbered i gets a place of
// its own while i <= limit, so a fractional limit counts as its whole part, and one too large
// for an int as no limit at all. Anything but a number (absent, a string, true) is no limit.
std::optional<int> shownRoundLimit(const json& details) {
    auto it = details.find("max_ammo_num");
    if (it == details.end() || !it->is_number()) return std::nullopt;
    double n = std::floor(it->get<double>());
    if (n >= double(INT_MAX)) return std::nullopt;
    return n <= double(INT_MIN) ? INT_MIN : int(n);
}

// A part is drawn from its size: the parts the app ships measure from 1 to 940 units, and a
// size far outside that (1e-300) would make its picture's arithmetic overflow.
constexpr double kMinPartSize = 0.01, kMaxPartSize = 100000;
// An accessory's scale: the app ships 0.8.
constexpr double kMinAccessoryScale = 0.01, kMaxAccessoryScale = 100;

// A number as it is shown in an error: "0.01", "100000".
std::string shownBound(double n) {
    std::ostringstream out;
    out << n;
    return out.str();
}

// The per-direction anchor keys of an accessory's placement record.
constexpr std::string_view kKeyedPrefixes[] = {"sight_anchor", "mount_anchor"};

// nlohmann prefixes its messages with an id such as "[json.exception.parse_error.101] ".
std::string withoutExceptionId(std::string_view what) {
    if (!what.starts_with('[')) return std::string(what);
    auto close = what.find("] ");
    return std::string(close == std::string_view::npos ? what : what.substr(close + 2));
}

std::string shownId(const std::string& s) {
    return engine::quoted(s, '"');
}

// Typed access to the members of one JSON object. A member that is absent or null counts as not
// given; a member of the wrong type is an error at its place.
class Reader {
  public:
    explicit Reader(const std::string& name) : name_(name) {}

    // Named in every error raised while reading one item, since items are found by position.
    void setItem(std::string parts_id) { item_ = std::move(parts_id); }

    [[noreturn]] void fail(const Ptr& at, const std::string& problem) const {
        std::string message =
            name_ + ": " + (at.empty() ? "top level" : at.to_string()) + ": " + problem;
        if (!item_.empty()) message += ", in item " + shownId(item_);
        throw CatalogueError(message);
    }

    static const json* given(const json& obj, const std::string& key) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return nullptr;
        return &*it;
    }

    const json& need(const json& obj, const Ptr& at, const std::string& key) const {
        const json* v = given(obj, key);
        if (!v) fail(at / key, "missing");
        return *v;
    }

    std::optional<double> number(const json& obj, const Ptr& at, const std::string& key) const {
        const json* v = given(obj, key);
        if (!v) return std::nullopt;
        if (!v->is_number()) fail(at / key, "expected a number");
        return v->get<double>();
    }

    // A number from `least` to `most`; `what` names it in the error ("a size").
    std::optional<double> within(const json& obj, const Ptr& at, const std::string& key,
                                 double least, double most, const std::string& what) const {
        auto d = number(obj, at, key);
        if (d && !(*d >= least && *d <= most))
            fail(at / key,
                 "expected " + what + " from " + shownBound(least) + " to " + shownBound(most));
        return d;
    }

    std::optional<double> size(const json& obj, const Ptr& at, const std::string& key) const {
        return within(obj, at, key, kMinPartSize, kMaxPartSize, "a size");
    }

    // How many rounds a magazine or a gun holds.
    std::optional<int> capacity(const json& obj, const Ptr& at, const std::string& key) const {
        auto n = integer(obj, at, key, true);
        if (n && *n > kMaxMagazineRounds)
            fail(at / key,
                 "expected a count of rounds from 0 to " + std::to_string(kMaxMagazineRounds));
        return n;
    }

    std::optional<int> integer(const json& obj, const Ptr& at, const std::string& key,
                               bool nonNegative = false) const {
        const json* v = given(obj, key);
        if (!v) return std::nullopt;
        if (!v->is_number_integer()) fail(at / key, "expected an integer");
        bool fits = v->is_number_unsigned()
                        ? v->get<std::uint64_t>() <= INT_MAX
                        : v->get<std::int64_t>() >= INT_MIN && v->get<std::int64_t>() <= INT_MAX;
        if (!fits) fail(at / key, "out of range");
        int i = v->get<int>();
        if (nonNegative && i < 0) fail(at / key, "expected a non-negative integer");
        return i;
    }

    std::optional<bool> boolean(const json& obj, const Ptr& at, const std::string& key) const {
        const json* v = given(obj, key);
        if (!v) return std::nullopt;
        if (!v->is_boolean()) fail(at / key, "expected a boolean");
        return v->get<bool>();
    }

    std::optional<std::string> string(const json& obj, const Ptr& at,
                                      const std::string& key) const {
        const json* v = given(obj, key);
        if (!v) return std::nullopt;
        if (!v->is_string()) fail(at / key, "expected a string");
        return v->get<std::string>();
    }

    std::string requiredString(const json& obj, const Ptr& at, const std::string& key) const {
        need(obj, at, key);
        return *string(obj, at, key);
    }

    // Ids name files and image suffixes later, so only safe characters pass.
    void checkId(const std::string& id, const Ptr& at) const {
        if (!isPartsId(id)) fail(at, shownId(id) + " is not an id: expected [a-z0-9_]{1,64}");
    }

    std::optional<std::string> id(const json& obj, const Ptr& at, const std::string& key) const {
        auto s = string(obj, at, key);
        if (s) checkId(*s, at / key);
        return s;
    }

    std::string requiredId(const json& obj, const Ptr& at, const std::string& key) const {
        need(obj, at, key);
        return *id(obj, at, key);
    }

    std::vector<std::string> idList(const json& obj, const Ptr& at, const std::string& key) const {
        std::vector<std::string> ids;
        const json* v = given(obj, key);
        if (!v) return ids;
        if (!v->is_array()) fail(at / key, "expected an array");
        for (std::size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            if (!e.is_string()) fail(at / key / i, "expected a string");
            checkId(e.get<std::string>(), at / key / i);
            ids.push_back(e.get<std::string>());
        }
        return ids;
    }

    const json* object(const json& obj, const Ptr& at, const std::string& key) const {
        const json* v = given(obj, key);
        if (v && !v->is_object()) fail(at / key, "expected an object");
        return v;
    }

    const json& requiredArray(const json& obj, const Ptr& at, const std::string& key) const {
        const json& v = need(obj, at, key);
        if (!v.is_array()) fail(at / key, "expected an array");
        return v;
    }

  private:
    const std::string& name_;
    std::string item_;
};

AccessoryPlacement readPlacement(const Reader& r, const json& obj, const Ptr& at) {
    AccessoryPlacement p;
    p.anchorX = r.number(obj, at, "anchorX");
    p.anchorY = r.number(obj, at, "anchorY");
    p.default_arrow = r.id(obj, at, "default_arrow");
    p.arrows = r.idList(obj, at, "arrows");
    p.width = r.size(obj, at, "width");
    p.exclude_category = r.idList(obj, at, "exclude_category");
    p.scale = r.within(obj, at, "scale", kMinAccessoryScale, kMaxAccessoryScale, "a scale");
    for (const auto& [key, value] : obj.items()) {
        bool keyed = false;
        for (auto prefix : kKeyedPrefixes) keyed = keyed || key.starts_with(prefix);
        if (keyed) {
            if (auto n = r.number(obj, at, key)) p.keyed[key] = *n;
        }
    }
    return p;
}

std::optional<StandInRecord> readStandIn(const Reader& r, const json& obj, const Ptr& at) {
    const json* v = r.object(obj, at, "stand_in");
    if (!v) return std::nullopt;
    const Ptr here = at / "stand_in";
    StandInRecord s;
    s.shape = r.id(*v, here, "shape");
    if (s.shape && !isStandInShape(*s.shape))
        r.fail(here / "shape", shownId(*s.shape) + " names no drawn shape");
    s.finish = r.id(*v, here, "finish");
    if (s.finish && !isStandInFinish(*s.finish))
        r.fail(here / "finish", shownId(*s.finish) + " names no finish");
    s.count = r.integer(*v, here, "count");
    if (s.count && (*s.count < 0 || *s.count > 1000))
        r.fail(here / "count", "expected a count from 0 to 1000");
    s.grip = r.id(*v, here, "grip");
    if (s.grip && !isCarriedGripShape(*s.grip))
        r.fail(here / "grip", shownId(*s.grip) + " names no pistol grip's shape");
    s.folds = r.id(*v, here, "folds");
    if (s.folds && *s.folds != "left" && *s.folds != "right" && *s.folds != "back")
        r.fail(here / "folds",
               shownId(*s.folds) + " names no side of the gun, nor back along its underside");
    s.root = r.id(*v, here, "root");
    s.meets = r.id(*v, here, "meets");
    s.standsOn = r.id(*v, here, "stands_on");
    s.onHandle = r.boolean(*v, here, "on_handle");
    s.runsTo = r.id(*v, here, "runs_to");
    s.gasTubeUnder = r.id(*v, here, "gas_tube_under");
    s.flush = r.boolean(*v, here, "flush");
    return s;
}

ItemRecord readItem(Reader& r, const json& obj, const Ptr& at) {
    if (!obj.is_object()) r.fail(at, "expected an object");
    ItemRecord item;
    item.parts_id = r.requiredId(obj, at, "parts_id");
    r.setItem(item.parts_id);
    item.parent_parts_id = r.id(obj, at, "parent_parts_id");
    item.category = r.requiredId(obj, at, "category");
    item.name_jp = r.requiredString(obj, at, "name_jp");
    item.name_en = r.requiredString(obj, at, "name_en");
    item.offsetX = r.number(obj, at, "offsetX");
    item.offsetY = r.number(obj, at, "offsetY");
    item.anchorX = r.number(obj, at, "anchorX");
    item.anchorY = r.number(obj, at, "anchorY");
    item.is_screw = r.integer(obj, at, "is_screw");
    if (const json* m = r.object(obj, at, "muzzles")) item.muzzles = *m;
    if (const json* m = r.object(obj, at, "magazines"))
        item.max_magazine_num = r.capacity(*m, at / "magazines", "max_magazine_num");
    if (const json* a = r.object(obj, at, "accessories"))
        item.accessories = readPlacement(r, *a, at / "accessories");
    item.family = r.id(obj, at, "family");
    item.type = r.id(obj, at, "type");
    item.share_ext = r.id(obj, at, "share_ext");
    item.gl_name = r.id(obj, at, "gl_name");
    item.is_front = r.integer(obj, at, "is_front");
    item.patterns = r.idList(obj, at, "patterns");
    item.width = r.size(obj, at, "width");
    item.height = r.size(obj, at, "height");
    item.stand_in = readStandIn(r, obj, at);
    item.raw = obj;
    r.setItem({});
    return item;
}

void readItems(Reader& r, const json& doc, GunCatalogue& g) {
    const Ptr at = Ptr() / "items";
    const json& items = r.requiredArray(doc, Ptr(), "items");
    std::map<std::string, std::size_t> firstIndex;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemRecord item = readItem(r, items[i], at / i);
        auto [seen, fresh] = firstIndex.emplace(item.parts_id, i);
        if (!fresh)
            r.fail(at / i / "parts_id", shownId(item.parts_id) + " is already the parts id of " +
                                            (at / seen->second).to_string());
        g.itemOrder.push_back(item.parts_id);
        g.items.emplace(item.parts_id, std::move(item));
    }
    // A variant is matched through its parent, so the parent must be a part of the same slot.
    for (std::size_t i = 0; i < g.itemOrder.size(); ++i) {
        const ItemRecord& item = g.items.at(g.itemOrder[i]);
        if (!item.parent_parts_id) continue;
        auto parent = g.items.find(*item.parent_parts_id);
        const Ptr place = at / i / "parent_parts_id";
        if (parent == g.items.end())
            r.fail(place, shownId(*item.parent_parts_id) + " names no item");
        if (parent->second.category != item.category)
            r.fail(place, shownId(*item.parent_parts_id) + " is an item of category " +
                              shownId(parent->second.category));
    }
    // A variant drawn without a word of its own on its look is drawn as the part it derives from
    // (an adjustable folding stock as the folding frame it adjusts), the nearest of its line
    // that gives one.
    for (const std::string& id : g.itemOrder) {
        ItemRecord& item = g.items.at(id);
        const ItemRecord* from = &item;
        for (std::size_t step = 0; !item.stand_in && from->parent_parts_id && step < g.items.size();
             ++step) {
            from = &g.items.at(*from->parent_parts_id);
            item.stand_in = from->stand_in;
        }
    }
}

// Every gun takes a magazine (a revolver's speedloader is its magazine) and a stored magazine
// whose part is gone is built as the default one, so the default must name a magazine item that
// says how many rounds it holds.
void checkMagazineDefault(const Reader& r, const GunCatalogue& g) {
    const Ptr at = Ptr() / "defaults";
    for (std::size_t i = 0; i < g.defaults.size(); ++i) {
        const DefaultPart& part = g.defaults[i];
        if (part.category != "magazine") continue;
        if (!part.parts_id)
            r.fail(at / i / "parts_id", "missing: the default magazine must name a magazine item");
        const auto place = std::find(g.itemOrder.begin(), g.itemOrder.end(), *part.parts_id);
        if (!g.items.at(*part.parts_id).max_magazine_num)
            r.fail(Ptr() / "items" / std::size_t(place - g.itemOrder.begin()) / "magazines" /
                       "max_magazine_num",
                   "missing: the default magazine " + shownId(*part.parts_id) +
                       " must say how many rounds it holds");
        return;
    }
    r.fail(at, "names no magazine item: every gun needs a default magazine");
}

void readDefaults(const Reader& r, const json& doc, GunCatalogue& g) {
    const Ptr at = Ptr() / "defaults";
    const json& defaults = r.requiredArray(doc, Ptr(), "defaults");
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        const json& e = defaults[i];
        if (!e.is_object()) r.fail(at / i, "expected an object");
        DefaultPart part{r.requiredId(e, at / i, "category"), r.id(e, at / i, "parts_id")};
        if (part.parts_id) {
            auto item = g.items.find(*part.parts_id);
            if (item == g.items.end())
                r.fail(at / i / "parts_id", shownId(*part.parts_id) + " names no item");
            if (item->second.category != part.category)
                r.fail(at / i / "parts_id", shownId(*part.parts_id) + " is an item of category " +
                                                shownId(item->second.category));
        }
        g.defaults.push_back(std::move(part));
    }
    checkMagazineDefault(r, g);
}

void readDefaultSizes(const Reader& r, const json& doc, GunCatalogue& g) {
    const json* sizes = r.object(doc, Ptr(), "defaultSizes");
    if (!sizes) return;
    for (const auto& [category, size] : sizes->items()) {
        const Ptr at = Ptr() / "defaultSizes" / category;
        r.checkId(category, at);
        if (!size.is_object()) r.fail(at, "expected an object");
        r.need(size, at, "width");
        r.need(size, at, "height");
        g.defaultSizes[category] = {*r.size(size, at, "width"), *r.size(size, at, "height"),
                                    readStandIn(r, size, at)};
    }
}

void readCategoryNames(const Reader& r, const json& doc, GunCatalogue& g) {
    const json* names = r.object(doc, Ptr(), "categoryNames");
    if (!names) return;
    for (const auto& [category, pair] : names->items()) {
        const Ptr at = Ptr() / "categoryNames" / category;
        r.checkId(category, at);
        if (!pair.is_object()) r.fail(at, "expected an object");
        g.categoryNames_jp[category] = r.requiredString(pair, at, "name_jp");
        g.categoryNames_en[category] = r.requiredString(pair, at, "name_en");
    }
}

}  // namespace

GunCatalogue Catalogue::parse(const std::string& text, const std::string& name) {
    if (auto deep = engine::jsonTooDeepAt(text))
        throw CatalogueError(name + ": malformed at byte " + std::to_string(*deep) + ": " +
                             engine::jsonTooDeepProblem());
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw CatalogueError(name + ": malformed at byte " + std::to_string(e.byte) + ": " +
                             withoutExceptionId(e.what()));
    } catch (const json::exception& e) {
        // A number beyond a double ("1e400") is refused with no byte; the message quotes it.
        throw CatalogueError(name + ": malformed: " + withoutExceptionId(e.what()));
    }
    Reader r(name);
    const Ptr top;
    if (!doc.is_object()) r.fail(top, "expected an object");

    GunCatalogue g;
    g.gun_id = r.requiredString(doc, top, "gun_id");
    if (!isGunId(g.gun_id))
        r.fail(top / "gun_id", shownId(g.gun_id) + " is not a gun id: expected [a-z0-9_]{1,32}");
    g.name_jp = r.requiredString(doc, top, "name_jp");
    g.name_en = r.requiredString(doc, top, "name_en");
    g.has_gl = r.boolean(doc, top, "has_gl").value_or(false);
    if (const json* d = r.object(doc, top, "gunDetails")) {
        g.gunDetails.capacity = r.capacity(*d, top / "gunDetails", "capacity");
        g.gunDetails.is_direct_load =
            r.boolean(*d, top / "gunDetails", "is_direct_load").value_or(false);
        auto exactlyOne = [d](const char* key) {
            auto it = d->find(key);
            return it != d->end() && it->is_number() && it->get<double>() == 1;
        };
        g.gunDetails.is_direct_insert_bottom = exactlyOne("is_direct_insert_bottom");
        g.gunDetails.is_direct_insert_top = exactlyOne("is_direct_insert_top");
        g.gunDetails.max_ammo_num = shownRoundLimit(*d);
        g.gunDetails.raw = *d;
    }
    // Items first: the default parts list refers to them.
    readItems(r, doc, g);
    readDefaults(r, doc, g);
    readDefaultSizes(r, doc, g);
    readCategoryNames(r, doc, g);
    return g;
}

}  // namespace host
