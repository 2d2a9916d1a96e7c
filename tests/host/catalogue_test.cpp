// The item catalogue: the shipped rifle catalogues hold what the layouts look up, look-ups answer
// nil where the layouts expect it, and a bad file is reported with its name and the bad place.
#include "host/catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace catalogue_test {

namespace {

using host::Catalogue;
using host::CatalogueError;
using host::ItemRecord;
using nlohmann::json;

// The path is set when the tests are compiled and points into the source tree, so the
// CatalogueRifles tests read the shipped JSON itself. An edit to a shipped rifle's data can
// therefore fail them with no change in code.
const std::filesystem::path kCatalogueDir =
    std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue";

// The order counts. The defaults of ak47, akm and ak74 are compared with this list element by
// element, so moving a name here needs the same move in those three files. The list also serves as
// the set of categories an item, or an accessory's exclusion, may name.
const std::vector<std::string> kRifleCategories = {
    "bolt",      "barrel",     "handguard",      "magwell",       "muzzle",        "hammer",
    "trigger",   "mounter",    "cover",          "receiverupper", "receiverlower", "receiverinner",
    "cocker",    "cockhandle", "magazinecatch",  "boltstop",      "selector",      "grip",
    "magazine",  "frontsight", "rearsight_base", "rearsight",     "stock",         "accessory",
    "firepoint", "fireflash"};

// Derived from the long list, so a change there reaches both kinds of rifle: "rearsight_base" goes
// out and "gastube" comes in straight after "barrel", giving bolt, barrel, gastube, handguard and
// so on, still 26 names. Both names searched for must be in the long list, since erase needs an
// element to remove. The second search runs after the erase because erasing invalidates iterators
// into the vector from that point on.
std::vector<std::string> shortRifleCategories() {
    auto list = kRifleCategories;
    list.erase(std::find(list.begin(), list.end(), "rearsight_base"));
    list.insert(std::find(list.begin(), list.end(), "barrel") + 1, "gastube");
    return list;
}

// What one shipped rifle's catalogue is expected to hold. The CatalogueRifles tests loop over
// these records, so a rifle added to the table goes through all of their checks at once.
struct Rifle {
    std::string gun_id;
    std::vector<std::string> categories;  // the layout's build order
    std::vector<std::string> lookedFor;   // part ids the layout's rules match by id
    // Categories in which the catalogue must offer at least one item.
    std::vector<std::string> customisable;
    // Decides three expectations together: that some accessory has a gl_name, what findGl answers,
    // and whether "gl" belongs among the accessory families.
    bool has_gl;
};

// The 13 categories common to the four rifles. Each rifle adds one of its own through plus:
// "cockhandle" for three of them, "rearsight" for aks74u. Order means nothing here, since each
// name is just looked up.
const std::vector<std::string> kCustomisable = {
    "handguard",  "magwell", "receiverupper", "receiverlower", "cover",    "mounter",  "grip",
    "frontsight", "stock",   "barrel",        "muzzle",        "magazine", "accessory"};

// Takes the list by value, so the shared constant passed in is left as it was and each rifle gets
// its own extended copy.
std::vector<std::string> plus(std::vector<std::string> list, const std::string& extra) {
    list.push_back(extra);
    return list;
}

// Built on the first call and kept, so the reference stays good for the whole run. Of the four,
// aks74u is the odd one out: it has the short category list and no launcher.
const std::vector<Rifle>& rifles() {
    static const std::vector<Rifle> all = {
        {"ak47",
         kRifleCategories,
         {"mounter02", "mounter03"},
         plus(kCustomisable, "cockhandle"),
         true},
        {"akm",
         kRifleCategories,
         {"mounter02", "mounter03", "stock02", "handguard03"},
         plus(kCustomisable, "cockhandle"),
         true},
        {"ak74",
         kRifleCategories,
         {"mounter02", "mounter03", "stock02", "handguard03"},
         plus(kCustomisable, "cockhandle"),
         true},
        {"aks74u",
         shortRifleCategories(),
         {"mounter02", "mounter03", "stock02", "stock03", "stock04", "rearsight02"},
         plus(kCustomisable, "rearsight"),
         false},
    };
    return all;
}

// Compares whole strings, case included: "Barrel" is not found in a list holding "barrel".
bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Comparing the collected categories with the build order as vectors covers three faults in one
// check: a category missing, named twice or out of place each makes the two lists differ.
TEST(CatalogueRifles, DefaultsNameEachCategoryOnceInBuildOrder) {
    Catalogue catalogue(kCatalogueDir);
    for (const auto& rifle : rifles()) {
        SCOPED_TRACE(rifle.gun_id);
        const auto defaults = catalogue.getDefaultParts(rifle.gun_id);
        std::vector<std::string> categories;
        for (const auto& d : defaults) {
            categories.push_back(d.category);
            // The magazine's capacity comes from its item record, so only it names a real part.
            if (d.category == "magazine") {
                EXPECT_EQ(d.parts_id, "magazine01");
                const ItemRecord* mag = catalogue.getItemDetail(rifle.gun_id, d.parts_id);
                // Stops the test before the null pointer would be read on the next line. An ASSERT
                // leaves the whole test body, so the rifles after a failing one are not looked at
                // in that run.
                ASSERT_NE(mag, nullptr);
                EXPECT_EQ(mag->max_magazine_num, 30);
            } else {
                // No parts id means the default part has no item record to point at; the shipped
                // files use this for each category but the magazine.
                EXPECT_EQ(d.parts_id, std::nullopt) << d.category;
            }
        }
        EXPECT_EQ(categories, rifle.categories);
    }
}

// Asks more of the shipped files than the parser does: the parser accepts an item without width or
// height, as the minimal catalogue below shows, while here each item must give both.
TEST(CatalogueRifles, EveryRecordIsNamedSizedAndInAGunCategory) {
    Catalogue catalogue(kCatalogueDir);
    for (const auto& rifle : rifles()) {
        SCOPED_TRACE(rifle.gun_id);
        const auto& gun = catalogue.gun(rifle.gun_id);
        EXPECT_FALSE(gun.name_jp.empty());
        EXPECT_FALSE(gun.name_en.empty());
        for (const auto& category : rifle.categories) {
            // Looked up with find and asserted before use, because the lines below dereference the
            // iterator. The names are read with at(), which throws on a missing category and so
            // fails the test as well.
            auto size = gun.defaultSizes.find(category);
            ASSERT_NE(size, gun.defaultSizes.end()) << category;
            EXPECT_GT(size->second.width, 0) << category;
            EXPECT_GT(size->second.height, 0) << category;
            EXPECT_FALSE(gun.categoryNames_jp.at(category).empty()) << category;
            EXPECT_FALSE(gun.categoryNames_en.at(category).empty()) << category;
        }
        // The file order and the id lookup must describe the same items; an id listed in one but
        // not in the other would show up as a difference in size.
        ASSERT_EQ(gun.itemOrder.size(), gun.items.size());
        for (const auto& [id, item] : gun.items) {
            SCOPED_TRACE(id);
            EXPECT_TRUE(contains(rifle.categories, item.category)) << item.category;
            EXPECT_FALSE(item.name_jp.empty());
            EXPECT_FALSE(item.name_en.empty());
            // An absent width becomes 0 and fails the comparison, so this line checks both that
            // the value is given and that it is positive.
            EXPECT_GT(item.width.value_or(0), 0);
            EXPECT_GT(item.height.value_or(0), 0);
            if (item.category == "magazine") {
                EXPECT_GT(item.max_magazine_num.value_or(0), 0);
            }
            // An item without accessories gives an empty list, so the loop body is skipped. The
            // conditional yields a temporary copy, which the range-for keeps alive until the loop
            // ends.
            for (const auto& excluded :
                 item.accessories ? item.accessories->exclude_category : std::vector<std::string>{})
                EXPECT_TRUE(contains(rifle.categories, excluded)) << excluded;
        }
    }
}

// A missing id or an empty category would not stop the catalogue from loading, so the shipped data
// is checked here for what the layouts expect to find in it.
TEST(CatalogueRifles, PartsTheLayoutsLookForAndAnAlternativePerCustomisableCategory) {
    Catalogue catalogue(kCatalogueDir);
    for (const auto& rifle : rifles()) {
        SCOPED_TRACE(rifle.gun_id);
        for (const auto& id : rifle.lookedFor)
            EXPECT_NE(catalogue.getItemDetail(rifle.gun_id, id), nullptr) << id;
        for (const auto& category : rifle.customisable)
            EXPECT_FALSE(catalogue.alternatives(rifle.gun_id, category).empty()) << category;
        // The rules match variants through their parent.
        const auto stocks = catalogue.alternatives(rifle.gun_id, "stock");
        // An item without a parent compares unequal to the string, so at least one stock must
        // really derive from stock02. This holds for ak47 too, though its record above doesn't
        // list stock02: a parent must name an item of the same file.
        EXPECT_TRUE(std::any_of(stocks.begin(), stocks.end(), [](const ItemRecord* s) {
            return s->parent_parts_id == "stock02";
        }));
    }
}

// Barrels and muzzles both carry is_screw. Each rifle needs barrels with and without the thread,
// and muzzles of three sorts: a screw-on suppressor, another screw-on device and one that isn't
// screwed on.
TEST(CatalogueRifles, ThreadRuleHasPartsOnBothSides) {
    Catalogue catalogue(kCatalogueDir);
    for (const auto& rifle : rifles()) {
        SCOPED_TRACE(rifle.gun_id);
        std::set<int> barrelThreads;
        // A barrel that doesn't mention the thread counts as 0, so the expected set {0, 1} needs
        // one barrel marked 1 and one marked 0 or left unmarked, and allows no other value.
        for (const auto* b : catalogue.alternatives(rifle.gun_id, "barrel"))
            barrelThreads.insert(b->is_screw.value_or(0));
        EXPECT_EQ(barrelThreads, (std::set<int>{0, 1}));

        bool suppressor = false, screwOnOther = false, clampOn = false;
        for (const auto* m : catalogue.alternatives(rifle.gun_id, "muzzle")) {
            // An absent flag also differs from 1, so a muzzle that says nothing about a thread
            // counts as a clamp-on one and needs no muzzles object.
            if (m->is_screw != 1) {
                clampOn = true;
                continue;
            }
            // The object check has to come before the read below: value() on JSON that isn't an
            // object throws, and the failure would then not name the part.
            ASSERT_TRUE(m->muzzles && m->muzzles->is_object()) << m->parts_id;
            // A screw-on muzzle without the is_suppressor key reads as false and counts towards
            // the other screw-on kind.
            bool isSuppressor = m->muzzles->value("is_suppressor", false);
            (isSuppressor ? suppressor : screwOnOther) = true;
        }
        EXPECT_TRUE(suppressor);
        EXPECT_TRUE(screwOnOther);
        EXPECT_TRUE(clampOn);
    }
}

// The capacities are gathered in a set, so several magazines may share one, but none may hold a
// number other than 20, 30 or 40. A magazine without a capacity would add 0 and fail the
// comparison.
TEST(CatalogueRifles, MagazinesOfferThreeCapacities) {
    Catalogue catalogue(kCatalogueDir);
    for (const auto& rifle : rifles()) {
        SCOPED_TRACE(rifle.gun_id);
        std::set<int> capacities;
        bool offset = false;
        for (const auto* m : catalogue.alternatives(rifle.gun_id, "magazine")) {
            capacities.insert(m->max_magazine_num.value_or(0));
            // Tests whether an offset is given, not its size: one axis on one magazine is enough,
            // and an offset of 0 would count.
            offset = offset || m->offsetX || m->offsetY;
        }
        EXPECT_EQ(capacities, (std::set<int>{20, 30, 40}));
        // Only these two layouts move the magazine image by the item's offsets.
        if (rifle.gun_id == "ak74" || rifle.gun_id == "aks74u") {
            EXPECT_TRUE(offset);
        }
    }
}

// Checks the placement of each accessory by itself, then the families of the whole rifle together.
// The placement is what says which directions an accessory can face and where its picture is
// anchored.
TEST(CatalogueRifles, AccessoriesCarryAPlacementForTheirDirections) {
    const std::set<std::string> families = {"sight", "light", "laser", "bipod", "foregrip", "gl"};
    Catalogue catalogue(kCatalogueDir);
    for (const auto& rifle : rifles()) {
        SCOPED_TRACE(rifle.gun_id);
        std::set<std::string> seen;
        bool frontLight = false, launcher = false;
        for (const auto* a : catalogue.alternatives(rifle.gun_id, "accessory")) {
            SCOPED_TRACE(a->parts_id);
            // Both are dereferenced from here on, so an accessory lacking either one ends the test
            // here.
            ASSERT_TRUE(a->accessories && a->family);
            EXPECT_TRUE(families.count(*a->family)) << *a->family;
            seen.insert(*a->family);
            const auto& p = *a->accessories;
            ASSERT_FALSE(p.arrows.empty());
            // The direction an accessory starts in must be one of those it can face; a default
            // outside arrows fails just as a missing one does.
            EXPECT_TRUE(p.default_arrow && contains(p.arrows, *p.default_arrow));
            // Each get answers an optional, so an anchor of 0 passes: what matters is that the key
            // is there.
            EXPECT_TRUE(p.get("anchorX") && p.get("anchorY") && p.get("width"));
            // A per-direction key for a direction the accessory never faces would never be read.
            for (const auto& [key, value] : p.keyed) {
                // Takes what follows the last underscore as the direction: "sight_anchorX_up"
                // gives "up". A key with no underscore gives itself whole, because npos + 1 wraps
                // to 0, and then fails as no known direction.
                auto arrow = key.substr(key.rfind('_') + 1);
                EXPECT_TRUE(contains(p.arrows, arrow)) << key;
            }
            // Read as "if it is a bipod, it has a type"; the other families pass whatever they
            // hold. The foregrip line below works the same way.
            EXPECT_TRUE(*a->family != "bipod" || a->type);
            EXPECT_TRUE(*a->family != "foregrip" || a->share_ext);
            // Holds in both directions: a launcher must have a gl_name, and nothing but a launcher
            // may have one.
            EXPECT_EQ(a->gl_name.has_value(), *a->family == "gl");
            launcher = launcher || a->gl_name;
            frontLight = frontLight || (*a->family == "light" && a->is_front == 1);
        }
        EXPECT_TRUE(frontLight);
        // Also an equality, so a launcher among aks74u's accessories would fail just as a missing
        // one on ak47 would. The next line asks the same of findGl, which must agree with the
        // items.
        EXPECT_EQ(launcher, rifle.has_gl);
        EXPECT_EQ(catalogue.findGl(rifle.gun_id), rifle.has_gl);
        auto expected = families;
        // The sets are compared whole, so a rifle must offer each of the six families, or five
        // without "gl". The change is made on a copy, leaving the full set for the next rifle.
        if (!rifle.has_gl) expected.erase("gl");
        EXPECT_EQ(seen, expected);
    }
}

// A part that can't be found is an ordinary answer, a null pointer, and not an error: no id at
// all, an unknown id, one in the wrong case, and one that other rifles have but this one lacks. A
// gun that can't be found throws instead, as LoadingChecksTheIdAndTheFile shows.
TEST(CatalogueLookups, NilAndUnknownPartsAreNullAndGunsAreReadOnce) {
    Catalogue catalogue(kCatalogueDir);
    EXPECT_EQ(catalogue.getItemDetail("ak47", std::nullopt), nullptr);
    EXPECT_EQ(catalogue.getItemDetail("ak47", "barrel99"), nullptr);
    EXPECT_EQ(catalogue.getItemDetail("ak47", "Barrel02"), nullptr);
    EXPECT_EQ(catalogue.getItemDetail("aks74u", "accessory07"), nullptr);  // no launcher there

    const ItemRecord* barrel = catalogue.getItemDetail("ak47", "barrel02");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->category, "barrel");
    EXPECT_EQ(barrel->raw.at("parts_id"), "barrel02");
    // Compares addresses, not contents: the second call must return the very record the first one
    // loaded. Callers can therefore hold pointers to items across look-ups, as the next line
    // checks with barrel.
    EXPECT_EQ(&catalogue.gun("ak47"), &catalogue.gun("ak47"));
    EXPECT_EQ(catalogue.getItemDetail("ak47", "barrel02"), barrel);

    const auto& gun = catalogue.gun("ak47");
    std::vector<std::string> inFileOrder;
    // Walks itemOrder because that is where the file's order is kept; the items themselves are
    // reached by id.
    for (const auto& id : gun.itemOrder)
        if (gun.items.at(id).category == "stock") inFileOrder.push_back(id);
    std::vector<std::string> alternatives;
    for (const auto* s : catalogue.alternatives("ak47", "stock"))
        alternatives.push_back(s->parts_id);
    EXPECT_EQ(alternatives, inFileOrder);
    // ak47 has no gas tube category, and asking for one gives an empty list, not an exception.
    EXPECT_TRUE(catalogue.alternatives("ak47", "gastube").empty());
}

// The smallest catalogue the reader accepts, with an alternative barrel and the magazine every
// gun needs; each error case breaks one place.
json minimalCatalogue() {
    // The positions matter to the error cases, which edit by index and expect the index back in
    // the message: /items/0 is the barrel, /items/1 the magazine, /defaults/0 the barrel's default
    // and /defaults/1 the magazine's. The barrel's default is an explicit null, which the reader
    // takes as no part. Sizes, gunDetails and has_gl are left out, so they are optional.
    return {{"gun_id", "t"},
            {"name_jp", "T"},
            {"name_en", "T"},
            {"defaults",
             {{{"category", "barrel"}, {"parts_id", nullptr}},
              {{"category", "magazine"}, {"parts_id", "magazine01"}}}},
            {"items",
             {{{"parts_id", "barrel02"},
               {"category", "barrel"},
               {"name_jp", "ロングバレル"},
               {"name_en", "Long barrel"}},
              {{"parts_id", "magazine01"},
               {"category", "magazine"},
               {"name_jp", "マガジン"},
               {"name_en", "Magazine"},
               {"magazines", {{"max_magazine_num", 30}}}}}}};
}

// Each case makes one text the reader must refuse and gives the words the error must contain. The
// place is written as a path into the document, so "/items/0/accessories/arrows/1" is the second
// arrow of the first item.
TEST(CatalogueErrors, NameTheFileAndThePlace) {
    struct Case {
        const char* what;
        // A function, not a string, so that the text is made inside the loop, when the case's name
        // is already on the trace.
        std::function<std::string()> text;
        // Searched for anywhere in the error's text, so most cases start at "t.json" and may leave
        // out the end of the message.
        const char* message;
    };
    // Turns an edit into a text maker. The minimal catalogue is built afresh at each call, so no
    // case sees another's damage. The edit is captured by value because the returned function
    // outlives this call's parameter.
    auto edited = [](std::function<void(json&)> edit) {
        return [edit] {
            json doc = minimalCatalogue();
            edit(doc);
            return doc.dump();
        };
    };
    // Just the name to put in messages: parse works on the text it is handed, and no such file is
    // opened by this test.
    const std::string file = "data/catalogue/t.json";
    const Case cases[] = {
        {"cut short", [] { return minimalCatalogue().dump().substr(0, 40); },
         "data/catalogue/t.json: malformed at byte 41: "},
        {"number beyond a double",
         [] { return "{\"big\": 1e400, " + minimalCatalogue().dump().substr(1); },
         "data/catalogue/t.json: malformed: number overflow parsing '1e400'"},
        {"not an object", [] { return std::string("[1]"); },
         "data/catalogue/t.json: top level: expected an object"},
        {"no items", edited([](json& d) { d.erase("items"); }), "t.json: /items: missing"},
        {"offset as text", edited([](json& d) { d["items"][0]["offsetX"] = "4"; }),
         "t.json: /items/0/offsetX: expected a number, in item \"barrel02\""},
        {"arrow as number", edited([](json& d) {
             // The first arrow is good and the second is a number, so the index in the message
             // shows that the list is checked element by element.
             d["items"][0]["accessories"] = {{"arrows", {"up", 3}}};
         }),
         "t.json: /items/0/accessories/arrows/1: expected a string"},
        {"direction key as text", edited([](json& d) {
             // A key ending in a direction must hold a number. An unknown key such as "note" may
             // hold text, as OptionalFieldsAreAbsentAndUnknownKeysKept shows.
             d["items"][0]["accessories"] = {{"sight_anchorX_up", "x"}};
         }),
         "t.json: /items/0/accessories/sight_anchorX_up: expected a number"},
        {"negative capacity", edited([](json& d) {
             // The item edited is a barrel: a capacity is checked wherever it is given, not just
             // on magazines.
             d["items"][0]["magazines"] = {{"max_magazine_num", -1}};
         }),
         "t.json: /items/0/magazines/max_magazine_num: expected a non-negative integer"},
        {"fractional thread flag", edited([](json& d) { d["items"][0]["is_screw"] = 0.5; }),
         "t.json: /items/0/is_screw: expected an integer"},
        {"upper case id", edited([](json& d) { d["items"][0]["parts_id"] = "Barrel02"; }),
         "t.json: /items/0/parts_id: \"Barrel02\" is not an id"},
        {"path in id", edited([](json& d) { d["items"][0]["parts_id"] = "../barrel"; }),
         "t.json: /items/0/parts_id: \"../barrel\" is not an id"},
        {"path in category", edited([](json& d) { d["items"][0]["category"] = "a/b"; }),
         "t.json: /items/0/category: \"a/b\" is not an id"},
        {"pattern with a dot", edited([](json& d) {
             // The good pattern in front shows that the index, 1, points at the faulty one.
             d["items"][0]["patterns"] = {"01", ".."};
         }),
         "t.json: /items/0/patterns/1: \"..\" is not an id"},
        {"duplicate id", edited([](json& d) { d["items"].push_back(d["items"][0]); }),
         "t.json: /items/2/parts_id: \"barrel02\" is already the parts id of /items/0"},
        {"unknown parent", edited([](json& d) { d["items"][0]["parent_parts_id"] = "barrel01"; }),
         "t.json: /items/0/parent_parts_id: \"barrel01\" names no item"},
        {"default names no item",
         edited([](json& d) { d["defaults"][0]["parts_id"] = "barrel09"; }),
         "t.json: /defaults/0/parts_id: \"barrel09\" names no item"},
        {"default of another category", edited([](json& d) {
             // The category is changed as well as the id, so that the id names an existing item
             // but one of another category. With the category left as "barrel" the default would
             // be valid.
             d["defaults"][0]["category"] = "stock";
             d["defaults"][0]["parts_id"] = "barrel02";
         }),
         "t.json: /defaults/0/parts_id: \"barrel02\" is an item of category \"barrel\""},
        {"no magazine default", edited([](json& d) { d["defaults"].erase(1); }),
         "t.json: /defaults: names no magazine item"},
        {"magazine default of no part",
         edited([](json& d) { d["defaults"][1]["parts_id"] = nullptr; }),
         "t.json: /defaults/1/parts_id: missing: the default magazine must name a magazine item"},
        {"magazine default of no capacity",
         edited([](json& d) { d["items"][1].erase("magazines"); }),
         "t.json: /items/1/magazines/max_magazine_num: missing: the default magazine "
         "\"magazine01\" must say how many rounds it holds"},
        {"magazine default naming another category's item",
         edited([](json& d) { d["defaults"][1]["parts_id"] = "barrel02"; }),
         "t.json: /defaults/1/parts_id: \"barrel02\" is an item of category \"barrel\""},
        {"missing name", edited([](json& d) { d["items"][0].erase("name_en"); }),
         "t.json: /items/0/name_en: missing"},
        {"size of a bad category", edited([](json& d) {
             // The categories here are keys of an object, not values, and are held to the same
             // rule for ids.
             d["defaultSizes"] = {{"Barrel", {{"width", 1}, {"height", 1}}}};
         }),
         "t.json: /defaultSizes/Barrel: \"Barrel\" is not an id"},
        {"zero size", edited([](json& d) {
             d["defaultSizes"] = {{"barrel", {{"width", 0}, {"height", 1}}}};
         }),
         "t.json: /defaultSizes/barrel/width: expected a size from 0.01 to 100000"},
        // Sizes far outside any part's: a 1e-300 magazine's picture never finished drawing.
        {"tiny size", edited([](json& d) { d["items"][1]["height"] = 1e-300; }),
         "t.json: /items/1/height: expected a size from 0.01 to 100000, in item \"magazine01\""},
        {"huge size", edited([](json& d) { d["items"][0]["width"] = 1e6; }),
         "t.json: /items/0/width: expected a size from 0.01 to 100000, in item \"barrel02\""},
        {"tiny default size", edited([](json& d) {
             // The smallest positive double: it would pass a test for greater than zero, so this
             // case holds the lower bound of 0.01 in place.
             d["defaultSizes"] = {{"barrel", {{"width", 1}, {"height", 5e-324}}}};
         }),
         "t.json: /defaultSizes/barrel/height: expected a size from 0.01 to 100000"},
        {"tiny accessory width", edited([](json& d) {
             d["items"][0]["accessories"] = {{"width", 1e-9}};
         }),
         "t.json: /items/0/accessories/width: expected a size from 0.01 to 100000, in item "
         "\"barrel02\""},
        {"accessory scale of none", edited([](json& d) {
             d["items"][0]["accessories"] = {{"scale", 0}};
         }),
         "t.json: /items/0/accessories/scale: expected a scale from 0.01 to 100, in item "
         "\"barrel02\""},
        // Every round is a part built with the gun.
        {"magazine past the capacity bound",
         edited([](json& d) { d["items"][1]["magazines"]["max_magazine_num"] = 10001; }),
         "t.json: /items/1/magazines/max_magazine_num: expected a count of rounds from 0 to 10000, "
         "in item \"magazine01\""},
        {"direct-loaded gun past the capacity bound", edited([](json& d) {
             // Refused although the gun is not marked as direct-loaded: the bound applies wherever
             // a capacity is given.
             d["gunDetails"] = {{"capacity", 100000}};
         }),
         "t.json: /gunDetails/capacity: expected a count of rounds from 0 to 10000"},
        {"flag as number", edited([](json& d) { d["has_gl"] = 1; }),
         "t.json: /has_gl: expected a boolean"},
        {"stand-in of no shape", edited([](json& d) {
             d["items"][0]["stand_in"] = {{"shape", "blob"}};
         }),
         "t.json: /items/0/stand_in/shape: \"blob\" names no drawn shape, in item \"barrel02\""},
        {"stand-in of no finish", edited([](json& d) {
             // The drawing hints of a category's default size are checked like those of an item,
             // with the path leading through defaultSizes.
             d["defaultSizes"] = {
                 {"barrel", {{"width", 1}, {"height", 1}, {"stand_in", {{"finish", "gold"}}}}}};
         }),
         "t.json: /defaultSizes/barrel/stand_in/finish: \"gold\" names no finish"},
        // A part carries a pistol grip, not any shape hung from it.
        {"stand-in carrying a stock as its grip", edited([](json& d) {
             d["items"][0]["stand_in"] = {{"grip", "stock"}};
         }),
         "t.json: /items/0/stand_in/grip: \"stock\" names no pistol grip's shape, in item "
         "\"barrel02\""},
        // A stock folds to one side of the gun or the other, a bipod's legs back.
        {"stand-in folding to no side", edited([](json& d) {
             d["items"][0]["stand_in"] = {{"folds", "under"}};
         }),
         "t.json: /items/0/stand_in/folds: \"under\" names no side of the gun, nor back along "
         "its underside, in item \"barrel02\""},
        {"stand-in count below zero", edited([](json& d) {
             d["items"][0]["stand_in"] = {{"count", -3}};
         }),
         "t.json: /items/0/stand_in/count: expected a count from 0 to 1000"},
        {"stand-in as text", edited([](json& d) { d["items"][0]["stand_in"] = "barrel"; }),
         "t.json: /items/0/stand_in: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Catalogue::parse(c.text(), file);
            // Reached when parse returned without throwing, that is, when a bad text was taken as
            // good. An exception of another type isn't caught here and fails the test by itself.
            ADD_FAILURE() << "accepted";
        } catch (const CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Covers what parse alone can't see: the gun's id is checked as an id, the file must be readable,
// and the gun_id inside must match the name it was asked for by.
TEST(CatalogueErrors, LoadingChecksTheIdAndTheFile) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "gunsim_catalogue_test";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed and flushed at the end of the statement, so the file is
    // complete before the catalogue reads it.
    std::ofstream(dir / "other.json") << minimalCatalogue().dump();  // its gun_id says "t"
    std::ofstream(dir / "t.json") << minimalCatalogue().dump();
    Catalogue catalogue(dir);

    struct Case {
        std::string gun_id;
        std::string message;
    };
    // "../t" must be refused for its form and not merely as unreadable, so that an id can't lead
    // out of the catalogue's directory. The last case is made of allowed letters and fails on its
    // length of 33; its message is matched without the id.
    const Case cases[] = {
        {"absent", (dir / "absent.json").string() + ": cannot be read"},
        {"other", (dir / "other.json").string() + ": /gun_id: \"t\" is not the gun of this file"},
        {"../t", "\"../t\" is not a gun id"},
        {"", "\"\" is not a gun id"},
        {std::string(33, 'a'), "is not a gun id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun_id);
        try {
            catalogue.gun(c.gun_id);
            ADD_FAILURE() << "loaded";
        } catch (const CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Asks again after the first failure, through the other way in: a gun that failed to load
        // must go on throwing, not be remembered as an empty gun whose parts are all null.
        EXPECT_THROW(catalogue.getItemDetail(c.gun_id, "barrel02"), CatalogueError);
    }
    // The earlier failures leave the catalogue usable: a good gun still loads from the same
    // object.
    EXPECT_NE(catalogue.getItemDetail("t", "barrel02"), nullptr);
    EXPECT_FALSE(catalogue.findGl("t"));
    std::filesystem::remove_all(dir);
}

TEST(CatalogueParse, OptionalFieldsAreAbsentAndUnknownKeysKept) {
    json doc = minimalCatalogue();
    // An explicit null is read like a missing key, where a string naming no item would be an
    // error.
    doc["items"][0]["parent_parts_id"] = nullptr;
    doc["items"][0]["rail_hint"] = "bottom";
    // The new item goes to the end, which the check of itemOrder below relies on. It has one key
    // of each kind: plain placement values, a list of directions, a value for one direction and a
    // key the reader doesn't know.
    doc["items"].push_back({{"parts_id", "accessory01"},
                            {"category", "accessory"},
                            {"name_jp", "ライト"},
                            {"name_en", "Light"},
                            {"accessories",
                             {{"anchorX", 0.5},
                              {"width", 40},
                              {"arrows", {"down"}},
                              {"sight_anchorY_down", 0},
                              {"note", "kept in raw only"}}}});
    const auto gun = Catalogue::parse(doc.dump(), "t.json");

    const ItemRecord& barrel = gun.items.at("barrel02");
    EXPECT_EQ(barrel.parent_parts_id, std::nullopt);
    EXPECT_EQ(barrel.offsetX, std::nullopt);
    EXPECT_EQ(barrel.is_screw, std::nullopt);
    EXPECT_EQ(barrel.max_magazine_num, std::nullopt);
    EXPECT_EQ(barrel.accessories, std::nullopt);
    EXPECT_EQ(barrel.width, std::nullopt);
    EXPECT_TRUE(barrel.patterns.empty());
    // An unknown key causes no error and gets no field of its own, but can still be read from the
    // item's raw JSON.
    EXPECT_EQ(barrel.raw.at("rail_hint"), "bottom");
    EXPECT_FALSE(gun.has_gl);
    EXPECT_FALSE(gun.gunDetails.is_direct_load);
    EXPECT_EQ(gun.gunDetails.capacity, std::nullopt);
    EXPECT_EQ(gun.itemOrder, (std::vector<std::string>{"barrel02", "magazine01", "accessory01"}));

    const auto& placement = *gun.items.at("accessory01").accessories;
    EXPECT_EQ(placement.get("anchorX"), 0.5);
    EXPECT_EQ(placement.get("anchorY"), std::nullopt);
    EXPECT_EQ(placement.get("width"), 40);
    // A stored 0 is a value and must come back as 0; the next line shows that a missing key gives
    // nothing. Code that treated the two alike would lose an anchor at the edge.
    EXPECT_EQ(placement.get("sight_anchorY_down"), 0);
    EXPECT_EQ(placement.get("sight_anchorX_down"), std::nullopt);
    EXPECT_EQ(placement.get("note"), std::nullopt);
    // With a single direction listed, the default is still left empty: it isn't filled in from
    // arrows.
    EXPECT_EQ(placement.default_arrow, std::nullopt);
}

// A variant with no word of its own on how it is drawn is drawn as the nearest part of its line
// that has one (a variant of a variant too); one with its own keeps it.
TEST(CatalogueParse, VariantsAreDrawnAsThePartTheyDeriveFrom) {
    json doc = minimalCatalogue();
    // With a null parent the key is left out altogether, which makes a part that stands at the
    // head of its own line.
    const auto barrel = [](const char* id, const char* parent) {
        json item = {
            {"parts_id", id}, {"category", "barrel"}, {"name_jp", "バレル"}, {"name_en", "Barrel"}};
        if (parent) item["parent_parts_id"] = parent;
        return item;
    };
    // The source of the inherited look. barrel03 takes it directly and barrel04 through barrel03,
    // which has none of its own. The shape is a muzzle's on purpose or not, but the reader accepts
    // it on a barrel, so shape and category are independent.
    doc["items"][0]["stand_in"] = {{"shape", "suppressor"}};
    doc["items"].push_back(barrel("barrel03", "barrel02"));
    doc["items"].push_back(barrel("barrel04", "barrel03"));
    doc["items"].push_back(barrel("barrel05", "barrel02"));
    // back() is the item just added, barrel05, so this line must stay directly after that push;
    // after a later one it would give the shape to another barrel.
    doc["items"].back()["stand_in"] = {{"shape", "muzzle_brake"}};
    doc["items"].push_back(barrel("barrel06", nullptr));
    const auto gun = Catalogue::parse(doc.dump(), "t.json");
    // Gives nothing both for an item with no stand_in and for one whose stand_in names no shape,
    // so the last expectation accepts either.
    const auto shapeOf = [&](const char* id) {
        const auto& s = gun.items.at(id).stand_in;
        return s ? s->shape : std::nullopt;
    };
    EXPECT_EQ(shapeOf("barrel03"), "suppressor");
    EXPECT_EQ(shapeOf("barrel04"), "suppressor");
    EXPECT_EQ(shapeOf("barrel05"), "muzzle_brake");
    EXPECT_EQ(shapeOf("barrel06"), std::nullopt);
}

// The shown-round limit of a belt or magazine column: a number, or no limit at all; never an
// error, whatever the file holds there.
TEST(CatalogueParse, ShownRoundLimitIsANumberOrNoLimit) {
    struct Case {
        const char* name;
        // Null stands for leaving the key out, so a null written in the file is not among the
        // cases.
        json value;  // null: the key is left out
        std::optional<int> limit;
        // A round steps while its number is not above the limit: with 20, round 20 does and 21
        // doesn't. With 0 or less not even the first round does, and with no limit each one does.
        std::vector<std::pair<int, bool>> laidOut;  // round number, whether it steps
    } cases[] = {
        {"absent", nullptr, std::nullopt, {{1, true}, {999, true}, {100000, true}}},
        {"twenty", 20, 20, {{2, true}, {20, true}, {21, false}, {100, false}}},
        {"one", 1, 1, {{1, true}, {2, false}}},
        {"zero", 0, 0, {{1, false}, {2, false}}},
        {"below zero", -3, -3, {{2, false}}},
        {"a fraction", 3.7, 3, {{3, true}, {4, false}}},
        {"a string", "20", std::nullopt, {{21, true}}},
        {"true", true, std::nullopt, {{2, true}}},
        {"an object", json{{"n", 3}}, std::nullopt, {{4, true}}},
        {"beyond an int", 1e12, std::nullopt, {{2000000000, true}}},
        {"far below an int", -1e12, INT_MIN, {{1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = minimalCatalogue();
        // Present even when the key is left out, so "absent" means an empty gunDetails; a
        // catalogue without gunDetails at all is checked after the loop.
        doc["gunDetails"] = json::object();
        if (!c.value.is_null()) doc["gunDetails"]["max_ammo_num"] = c.value;
        host::GunCatalogue gun;
        // The record is declared outside because the macro runs its statement in a block of its
        // own. A throw ends the test, since the lines below would be reading an unfilled record.
        ASSERT_NO_THROW(gun = Catalogue::parse(doc.dump(), "t.json"));
        // Fractions are cut, not rounded: 3.7 gives 3. The two ends differ: a number too large for
        // an int gives no limit, while one far below becomes INT_MIN, so that it still keeps every
        // round from stepping.
        EXPECT_EQ(gun.gunDetails.max_ammo_num, c.limit);
        for (auto [round, steps] : c.laidOut)
            EXPECT_EQ(gun.gunDetails.laysOut(round), steps) << "round " << round;
    }
    // A gun without gunDetails has no limit either.
    EXPECT_EQ(Catalogue::parse(minimalCatalogue().dump(), "t.json").gunDetails.max_ammo_num,
              std::nullopt);
}

}  // namespace

}  // namespace catalogue_test
