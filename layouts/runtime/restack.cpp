#include "layouts/runtime/restack.hpp"

#include "layouts/runtime/build.hpp"

namespace layouts {

RestackEntry raise(std::string name) {
    return {RestackEntry::Kind::Raise, std::move(name), "", {}};
}
RestackEntry withLayers(std::string name) {
    return {RestackEntry::Kind::WithLayers, std::move(name), "", {}};
}
RestackEntry slots() {
    return {RestackEntry::Kind::Slots, "", "", {}};
}
RestackEntry frontSlots() {
    return {RestackEntry::Kind::FrontSlots, "", "", {}};
}
RestackEntry slotShadows() {
    return {RestackEntry::Kind::SlotShadows, "", "", {}};
}
RestackEntry slotLights() {
    return {RestackEntry::Kind::SlotLights, "", "", {}};
}
RestackEntry insertRounds() {
    return {RestackEntry::Kind::InsertRounds, "", "", {}};
}
RestackEntry removeRounds() {
    return {RestackEntry::Kind::RemoveRounds, "", "", {}};
}
RestackEntry ifFitted(std::string category, std::string partsId, RestackOrder then) {
    return {RestackEntry::Kind::IfFitted, std::move(category), std::move(partsId), std::move(then)};
}
RestackEntry listed(std::string list) {
    return {RestackEntry::Kind::List, std::move(list), "", {}};
}
RestackEntry toBack(std::string name) {
    return {RestackEntry::Kind::ToBack, std::move(name), "", {}};
}
void raiseAll(RestackOrder& order, std::initializer_list<const char*> names) {
    for (const char* n : names) order.push_back(raise(n));
}

namespace {

engine::DisplayObject* lookUp(Build& b, const std::string& name) {
    if (auto* o = b.host.parts.get(name)) return o;
    return b.host.group(name);
}

bool isFront(Build& b, int n) {
    const host::PartRecord* rec = host::findRecord(b.host.mountGroup[size_t(n)].get());
    const host::SlotRecord* slot = rec ? rec->as<host::SlotRecord>() : nullptr;
    return slot && slot->is_front && *slot->is_front == 1;
}

void run(Build& b, const RestackOrder& order) {
    auto& u = b.host.utools;
    for (const auto& e : order) {
        using K = RestackEntry::Kind;
        switch (e.kind) {
            case K::Raise:
                u.parentParts(lookUp(b, e.name));
                break;
            case K::WithLayers:
                u.parentParts(lookUp(b, e.name));
                [[fallthrough]];
            case K::Layers:
                for (int i = 1; i <= 3; ++i)
                    u.parentParts(b.host.parts.get(e.name + "_layer" + std::to_string(i)));
                break;
            case K::Slots:
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n)
                    u.parentParts(b.host.mountGroup[size_t(n)].get());
                break;
            case K::FrontSlots:
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n)
                    if (isFront(b, n)) u.parentParts(b.host.mountGroup[size_t(n)].get());
                break;
            case K::SlotShadows:
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n)
                    u.parentParts(b.host.mountShadowGroup[size_t(n)].get());
                break;
            case K::SlotLights:
                for (int n = 1; n <= b.host.init.enableAccessoryNum; ++n) {
                    std::string base = "accessory" + std::to_string(n);
                    u.parentParts(b.host.parts.get(base + "_flash"));
                    u.parentParts(b.host.parts.get(base + "_laser"));
                }
                break;
            case K::InsertRounds:
                for (int i = 1; i <= b.host.init.insertAmmoImageNum; ++i)
                    u.parentParts(b.host.parts.item("insert_ammo", size_t(i)));
                break;
            case K::RemoveRounds:
                for (int i = 1; i <= b.host.init.removeAmmoInsertImageNum; ++i)
                    if (size_t(i) < b.host.removeAmmoGroup.size())
                        u.parentParts(b.host.removeAmmoGroup[size_t(i)].get());
                break;
            case K::ToBack:
                if (auto* o = lookUp(b, e.name)) o->toBack();
                break;
            case K::IfFitted:
                if (fittedMatches(b, e.name, e.matchId)) run(b, e.then);
                break;
            case K::List:
                for (const auto& o : b.host.parts.list(e.name)) u.parentParts(o.get());
                break;
        }
    }
}

}  // namespace

bool fittedMatches(Build& b, const std::string& category, const std::string& id) {
    const host::PartRecord* rec = host::findRecord(b.host.parts.get(category));
    if (!rec || !rec->parts_id) return false;
    const host::ItemRecord* item = b.item(rec->parts_id);
    return item &&
           (item->parts_id == id || (item->parent_parts_id && *item->parent_parts_id == id));
}

bool fitsAny(const host::ItemRecord& item, const std::vector<std::string>& ids) {
    for (const auto& id : ids)
        if (item.parts_id == id || (item.parent_parts_id && *item.parent_parts_id == id))
            return true;
    return false;
}

void runRestack(Build& b, const RestackOrder& order, const std::vector<TransRow>& trans,
                const std::vector<OffsetRule>& rules) {
    run(b, order);
    if (b.host.dev.isMagazineAmmoForward) b.host.utools.debugMagazine();
    if (b.host.dev.transparentParts)
        for (const auto& row : trans)
            if (auto* o = b.host.parts.get(row.name)) o->alpha = row.alpha;

    for (const auto& rule : rules) {
        auto info = b.host.partsInfo.find(rule.category);
        if (info == b.host.partsInfo.end()) continue;
        const host::PartRecord* rec = host::findRecord(b.host.parts.get(rule.category));
        std::optional<std::string> id = rec ? rec->parts_id : std::nullopt;
        std::optional<double> x = rule.defaultX, y = rule.defaultY;
        if (id || rule.lookUpWithoutId) {
            if (const host::ItemRecord* item = b.item(id)) {
                for (const auto& m : rule.matches) {
                    bool hit = false;
                    for (const auto& want : m.ids)
                        hit = hit || item->parts_id == want ||
                              (item->parent_parts_id && *item->parent_parts_id == want);
                    if (!hit) continue;
                    if (m.x) x = m.x;
                    if (m.y) y = m.y;
                    break;
                }
            }
        }
        if (x) info->second.custom_offset_x = *x;
        if (y) info->second.custom_offset_y = *y;
    }
}

}  // namespace layouts
