// What the layout tests share: a gun built headless as the app builds it, the registered gun
// ids, rebuilding one category as the user's fitting does, and positions in a layer's space.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dump.hpp"
#include "app/gun_session.hpp"
#include "host/gun_status.hpp"
#include "layouts/registry.hpp"

namespace gun_test {

// The gun status as a touch leaves it, but for what the gun said ("notice", "hint").
inline std::map<std::string, host::Value> statusBut(const host::GunStatus& status) {
    std::map<std::string, host::Value> out = status.all();
    out.erase("notice");
    out.erase("hint");
    return out;
}

inline std::vector<std::string> registeredGunIds() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns()) ids.push_back(g->id);
    return ids;
}

// The registered guns of one family, in registration order.
inline std::vector<std::string> familyGunIds(std::string_view family) {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns())
        if (g->family == family) ids.push_back(g->id);
    return ids;
}

// The pistol families: a frame held in one hand, its slide or its hammer over it.
inline constexpr std::string_view kPistolFamilies[] = {"slide_pistol", "single_action_pistol",
                                                       "double_action_pistol", "hammer_pistol"};

// The registered pistols, family by family, in registration order within each.
inline std::vector<std::string> pistolGunIds() {
    std::vector<std::string> ids;
    for (const std::string_view family : kPistolFamilies)
        for (auto& id : familyGunIds(family)) ids.push_back(std::move(id));
    return ids;
}

// Whether the registered gun `id` is a pistol.
inline bool isPistol(std::string_view id) {
    for (const auto* g : layouts::registeredGuns())
        if (g->id == id)
            return std::find(std::begin(kPistolFamilies), std::end(kPistolFamilies), g->family) !=
                   std::end(kPistolFamilies);
    return false;
}

inline std::string gunName(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

// Parts (category, parts id) and accessories (slot, parts id) fitted in a gun's store before it
// is built.
struct FittedParts {
    std::vector<std::pair<std::string, std::string>> parts;
    std::vector<std::pair<int, std::string>> slots = {};
};

// A gun on its own stage with its store in memory.
class BuiltGun {
  public:
    explicit BuiltGun(const std::string& gun_id, host::DevSwitches dev = {})
        : session_(options(dev)), loaded_(session_.load(gun_id)) {}
    // Built with these gun-status values set first (a bolt held open).
    BuiltGun(const std::string& gun_id,
             const std::vector<std::pair<std::string, host::Value>>& status)
        : session_(options({})), loaded_(session_.load(gun_id, status)) {}
    // Built with these parts (category, parts id) fitted in its store first, as the app builds a
    // gun chosen again after the user fitted them: built so from the first, never refitted.
    BuiltGun(const std::string& gun_id, const FittedParts& fitted)
        : session_(options({})), loaded_(fitAndLoad(gun_id, fitted)) {}
    // Built in a session made with these options (one with assets of its own).
    BuiltGun(const std::string& gun_id, app::SessionOptions session_options)
        : session_(std::move(session_options)), loaded_(session_.load(gun_id)) {}

    bool loaded() const { return loaded_; }
    // Loads the gun again in the same session, its store as it stands (the user switching guns
    // and back): the host is built anew.
    bool reload() {
        const std::string gun_id = session_.gunId();  // the session lets it go as it loads
        return loaded_ = session_.load(gun_id);
    }
    host::Host& host() { return *session_.host(); }
    layouts::LayoutModule& module() { return *session_.module(); }
    host::Store& store() { return session_.store(); }
    host::Catalogue& catalogue() { return session_.catalogue(); }
    const std::string& id() const { return session_.gunId(); }
    double cx() { return host().Screen.CENTER_X; }
    double cy() { return host().Screen.CENTER_Y; }

    engine::DisplayObject* part(const std::string& name) { return host().parts.get(name); }
    const host::PartRecord* record(const std::string& name) { return host::findRecord(part(name)); }
    template <class T>
    const T* mech(const std::string& name) {
        const host::PartRecord* r = record(name);
        return r ? r->as<T>() : nullptr;
    }
    // Takes the gun's stored magazines out of the user's store, so the next magazine build falls
    // back to the default magazine part.
    void emptyStore() {
        for (const auto& m : store().magazines(id())) store().removeMag(id(), m.mag_id);
    }
    const host::ItemRecord* item(const std::optional<std::string>& parts_id) {
        return catalogue().getItemDetail(id(), parts_id);
    }
    std::vector<const host::ItemRecord*> alternatives(const std::string& category) {
        return catalogue().alternatives(id(), category);
    }
    // The default part (nullopt) and then each alternative the catalogue offers for `category`.
    std::vector<std::optional<std::string>> choices(const std::string& category) {
        std::vector<std::optional<std::string>> out{std::nullopt};
        for (const auto* item : alternatives(category)) out.push_back(item->parts_id);
        return out;
    }
    // Fits every barrel with every muzzle device in turn, the defaults first, and checks each
    // pair with the pair named in what fails.
    void forEachBarrelAndDevice(const std::function<void()>& check) {
        const auto devices = choices("muzzle");
        for (const auto& barrelId : choices("barrel")) {
            host().custom.fit("barrel", barrelId);
            for (const auto& deviceId : devices) {
                host().custom.fit("muzzle", deviceId);
                SCOPED_TRACE("barrel " + barrelId.value_or("default") + ", muzzle " +
                             deviceId.value_or("default"));
                check();
            }
        }
    }
    // Adds an item to the gun's catalogue, as a catalogue file holding it would.
    void addItem(const host::ItemRecord& item) {
        auto& cat = const_cast<host::GunCatalogue&>(catalogue().gun(id()));
        cat.items[item.parts_id] = item;
        cat.itemOrder.push_back(item.parts_id);
    }

    // Rebuilds one category (or slot) as the host does when the user changes it: the request
    // for what is fitted now, with `change` applied, handed to generateParts. Returns the
    // request as the build left it.
    host::Request rebuild(const std::string& category,
                          const std::function<void(host::Request&)>& change = {},
                          std::optional<int> slot = std::nullopt) {
        host::Request r = host().custom.requestFor(category, slot);
        if (change) change(r);
        module().generateParts(r);
        return r;
    }

    nlohmann::json objects() { return app::dumpGun(host())["objects"]; }

  private:
    bool fitAndLoad(const std::string& gun_id, const FittedParts& fitted) {
        for (const auto& [category, parts_id] : fitted.parts)
            session_.store().setFittedPart(gun_id, category, parts_id);
        for (const auto& [slot, parts_id] : fitted.slots)
            session_.store().setSlot(gun_id, slot, host::FittedSlot{parts_id, {}, {}});
        return session_.load(gun_id);
    }
    static app::SessionOptions options(host::DevSwitches dev) {
        app::SessionOptions o;
        o.dev = dev;
        return o;
    }
    app::GunSession session_;
    bool loaded_;
};

// Where the object's anchor point is drawn, in the coordinates of `layer` (one of its
// ancestors): through the transforms of every group between them.
inline engine::Point inLayer(const engine::DisplayObject& o, const engine::DisplayObject* layer) {
    engine::Transform t;
    for (const engine::Group* g = o.parent(); g && g != layer; g = g->parent())
        t = g->localTransform() * t;
    return t.apply(engine::Point{o.x, o.y});
}

// Whether `ancestor` holds the object, directly or through groups.
inline bool isUnder(const engine::DisplayObject& o, const engine::DisplayObject* ancestor) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

// The stacking of the whole gun: every object of the dump by name, with its holder and index.
inline std::map<std::string, std::pair<std::string, int>> stackingOf(
    const nlohmann::json& objects) {
    std::map<std::string, std::pair<std::string, int>> out;
    for (const auto& [name, o] : objects.items())
        out[name] = {o["holder"].is_null() ? "" : o["holder"].get<std::string>(),
                     o["index"].get<int>()};
    return out;
}

// The names of the objects whose entries differ between two dumps, for a readable failure.
inline std::string differingObjects(const nlohmann::json& before, const nlohmann::json& after) {
    std::string out;
    for (const auto& [name, o] : before.items()) {
        if (!after.contains(name))
            out += " -" + name;
        else if (after[name] != o)
            out += " ~" + name + " " + nlohmann::json::diff(o, after[name]).dump();
    }
    for (const auto& [name, o] : after.items())
        if (!before.contains(name)) out += " +" + name;
    return out;
}

// Fits in `slot` a copy of the catalogue's accessory `from` whose record has no `accessories`
// placement ("accessory90"): it has no direction to face, so nothing is built or mounted for it
// and the store keeps the slot empty.
inline void expectUnplacedAccessoryNotMounted(BuiltGun& g, const char* from, int slot) {
    host::ItemRecord bare = *g.item(from);
    bare.parts_id = "accessory90";
    bare.accessories.reset();
    g.addItem(bare);
    auto& h = g.host();
    h.custom.fitAccessory(slot, std::string("accessory90"));
    const std::string name = "accessory" + std::to_string(slot);
    EXPECT_TRUE(h.parts.namesOf(name).empty());
    EXPECT_FALSE(h.partsInfo.count(name));
    EXPECT_EQ(h.mountGroup[slot]->numChildren(), 0u);
    EXPECT_FALSE(g.store().slot(g.id(), slot)) << "not detached";
}

// Asks the module for accessory `parts_id` in slots outside 1 to the gun's slot count (0, one
// past the last, a negative one): none builds anything, gives the request an arrow or fails.
inline void expectSlotsOutOfRangeBuildNothing(BuiltGun& g, const char* parts_id) {
    auto& h = g.host();
    for (int slot : {0, h.init.enableAccessoryNum + 1, -1}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        host::Request r;
        r.gun_id = g.id();
        r.category = "accessory";
        r.accessory_no = slot;
        r.parts_id = parts_id;
        r.is_replace = true;
        g.module().generateParts(r);
        EXPECT_TRUE(h.parts.namesOf("accessory" + std::to_string(slot)).empty());
        EXPECT_FALSE(r.arrow);
    }
}

// A gun whose store holds no magazine until a test fits one, so the column drawn is the one of
// the magazine fitted.
struct StoredMagazineGun : BuiltGun {
    explicit StoredMagazineGun(const std::string& gun_id) : BuiltGun(gun_id) {
        for (const auto& m : store().magazines(gun_id)) store().removeMag(gun_id, m.mag_id);
    }
    // Stores a full magazine of `parts_id`, puts it in the gun and rebuilds the layout.
    void fit(const std::string& parts_id) {
        int64_t magId = store().addMagazine(id(), parts_id, *item(parts_id)->max_magazine_num);
        store().setMagazineInGun(id(), magId);
        module().createGunLayout(id());
    }
};

// Every object in gunMain that takes touches for the trigger without being a part (no
// category): the trigger's touch areas.
inline int triggerAreasIn(host::Host& h) {
    int n = 0;
    for (const auto& child : h.gunMain->children()) {
        const auto* rec = host::findRecord(child.get());
        if (rec && rec->id == "trigger" && !rec->category) ++n;
    }
    return n;
}

// An object's place as an offset from the screen centre.
struct Offset {
    double dx, dy;
};

// A barrel item of the catalogue with its thread flag (unset: a record that gives none).
inline host::ItemRecord barrelItem(const char* id, std::optional<int> isScrew) {
    host::ItemRecord r;
    r.parts_id = id;
    r.category = "barrel";
    r.name_jp = r.name_en = id;
    r.is_screw = isScrew;
    return r;
}

inline void expectAt(const engine::DisplayObject* o, BuiltGun& g, Offset want) {
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->x, g.cx() + want.dx, 1e-9);
    EXPECT_NEAR(o->y, g.cy() + want.dy, 1e-9);
}

// The magazine where the layout puts it, round 1 at `first` and the top round waiting 2 ahead
// of it and 11 above, tilted `readyDegree`; the drop path falls 600 below the magazine's place.
inline void expectMagazineColumn(BuiltGun& g, Offset magazine, Offset first, double readyDegree) {
    expectAt(g.part("magazine"), g, magazine);
    const auto* column = g.mech<host::MagazineColumn>("magazine");
    ASSERT_NE(column, nullptr);
    EXPECT_NEAR(column->ammo_start_x, g.cx() + first.dx, 1e-9);
    EXPECT_NEAR(column->ammo_start_y, g.cy() + first.dy, 1e-9);
    EXPECT_NEAR(column->ammo_ready_x, g.cx() + first.dx - 2, 1e-9);
    EXPECT_NEAR(column->ammo_ready_y, g.cy() + first.dy - 11, 1e-9);
    EXPECT_EQ(column->ammo_ready_degree, readyDegree);
    const auto* path = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(path->end_y - path->start_y, 600, 1e-9);
}

}  // namespace gun_test
