/*
 * Collects the state of a built gun into one JSON object without changing the host. dumpGun
 * describes the named parts, the listed parts and the groups into a single "objects" map through
 * describe, then adds the part records, status, magazine geometry, pouch and cylinder beside it.
 * Objects are keyed by name, so a name that occurs again in a later step replaces the earlier
 * entry.
 */
#include "app/dump.hpp"

#include "engine/sprite.hpp"
#include "host/fields_json.hpp"
#include "host/host.hpp"

namespace app {

namespace {

nlohmann::json describe(const host::Host& h, const engine::DisplayObject& o) {
    nlohmann::json j;
    const engine::Group* holder = o.parent();
    // The host's own name for the group comes first, then the name stored on the group. If both
    // are empty, or there is no parent, "holder" is null.
    std::string holderName = h.groupName(holder);
    if (holderName.empty() && holder) holderName = holder->name;
    j["holder"] = holderName.empty() ? nlohmann::json(nullptr) : nlohmann::json(holderName);
    j["index"] = holder ? holder->indexOf(&o) : -1;
    j["x"] = o.x;
    j["y"] = o.y;
    // x and y count in the parent's coordinates, so the parent's transform, not the object's own,
    // turns them into content coordinates. Without a parent they are used as they stand.
    engine::Point c = holder ? holder->contentTransform().apply(engine::Point{o.x, o.y})
                             : engine::Point{o.x, o.y};
    j["contentX"] = c.x;
    j["contentY"] = c.y;
    j["anchorX"] = o.anchorX;
    j["anchorY"] = o.anchorY;
    j["rotation"] = o.rotation;
    j["xScale"] = o.xScale;
    j["yScale"] = o.yScale;
    j["alpha"] = o.alpha;
    j["visible"] = o.isVisible;
    j["width"] = o.width();
    j["height"] = o.height();
    // An object without a part record, such as a plain group, gets an empty "fields" object, so
    // the key is present either way.
    const host::PartRecord* rec = host::findRecord(&o);
    j["fields"] = rec ? host::fieldsToJson(*rec) : nlohmann::json::object();
    // "frame" appears for sprites alone; a reader must allow for its absence.
    if (auto* s = dynamic_cast<const engine::Sprite*>(&o)) j["frame"] = s->sheetFrame();
    return j;
}

}  // namespace

nlohmann::json dumpGun(const host::Host& h) {
    nlohmann::json objects = nlohmann::json::object();
    for (const auto& name : h.parts.names())
        if (auto* o = h.parts.get(name)) objects[name] = describe(h, *o);
    // List entries are numbered from 1 in the output: items[0] of list "a" becomes "a[1]".
    for (const auto& list : h.parts.listNames()) {
        const auto& items = h.parts.list(list);
        for (size_t i = 0; i < items.size(); ++i)
            objects[list + "[" + std::to_string(i + 1) + "]"] = describe(h, *items[i]);
    }
    // Every layer and part group the host made, a family's own groups (a folding shell's
    // grip and stock) included.
    for (const auto& name : h.groupNames())
        if (auto* g = h.group(name)) objects[name] = describe(h, *g);
    // Starts at 1, so element 0 is not written, and the printed number equals the vector index. An
    // empty vector writes nothing.
    auto groupList = [&](const std::vector<engine::GroupPtr>& v, const std::string& name) {
        for (size_t i = 1; i < v.size(); ++i)
            objects[name + "[" + std::to_string(i) + "]"] = describe(h, *v[i]);
    };
    groupList(h.mountGroup, "mountGroup");
    groupList(h.mountShadowGroup, "mountShadowGroup");
    groupList(h.mountFrontGroup, "mountFrontGroup");
    groupList(h.extractAmmoGroup, "extractAmmoGroup");
    groupList(h.removeAmmoGroup, "removeAmmoGroup");

    nlohmann::json info = nlohmann::json::object();
    for (const auto& [name, record] : h.partsInfo) info[name] = record.toJson();
    nlohmann::json places = nlohmann::json::array();
    for (const auto& p : h.magazineAmmoPlace) places.push_back(host::fieldsJson(p));

    nlohmann::json out;
    out["gun_id"] = h.activeGunID;
    out["objects"] = objects;
    out["partsInfo"] = info;
    out["gunStatus"] = h.gunStatus.toJson();
    out["magazineAmmoPlace"] = places;
    out["loadmagDetails"] =
        h.loadmagDetails ? host::fieldsJson(*h.loadmagDetails) : nlohmann::json(nullptr);
    // The gun's stored magazines (a revolver's speedloaders) and the rounds taken from the box.
    nlohmann::json pouch = nlohmann::json::array();
    for (const host::PouchMagazine& m : h.pouch.list())
        pouch.push_back({{"mag_id", m.mag_id},
                         {"parts_id", m.parts_id ? nlohmann::json(*m.parts_id) : nullptr},
                         {"num", m.rounds},
                         {"capacity", m.capacity},
                         {"in_gun", m.in_gun},
                         {"next", m.next}});
    out["pouch"] = pouch;
    out["box"] = h.pouch.box();
    // The key is left out altogether when there are no chambers, while "pouch" and
    // "magazineAmmoPlace" appear even as empty arrays.
    if (!h.cylinderStatus.empty()) {
        nlohmann::json chambers = nlohmann::json::array();
        for (const auto& c : h.cylinderStatus) chambers.push_back(host::fieldsJson(c));
        out["cylinderStatus"] = chambers;
    }
    return out;
}

}  // namespace app
