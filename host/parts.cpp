/*
 * Keeps display objects and lists of them under names, and notes for each name the owner that was
 * current when it was last stored. That note lets removeOwned() drop one owner's things together
 * and leave the rest. An object that is replaced or dropped is also detached from the display
 * tree, so the tables and the screen stay in step. The free functions below read and create the
 * PartRecord carried in an object's `data`, and shift a part along with its shadow and layers.
 */
#include "host/parts.hpp"

#include <algorithm>

#include "engine/group.hpp"
#include "host/word_hash.hpp"

namespace host {

namespace {
// Lets list() return a reference even for an unknown name.
const std::vector<engine::ObjectPtr> kNoList;

void takeOffScreen(const engine::ObjectPtr& o) {
    if (o) o->removeSelf();
}
}  // namespace

size_t Parts::NameHash::operator()(std::string_view name) const {
    return wordHash(name, 0x9e3779b97f4a7c15u, 0xff51afd7ed558ccdu);
}

engine::DisplayObject* Parts::put(const std::string& name, const engine::ObjectPtr& obj) {
    // Storing the same object again must not detach it, so only a different one is taken off.
    if (auto old = objects_.find(name); old != objects_.end() && old->second != obj)
        takeOffScreen(old->second);
    auto [at, added] = objects_.try_emplace(name, obj);
    // A new object under a known name leaves the set of names as it was, so the sorted cache stays
    // valid.
    if (added)
        namesChanged_ = true;
    else
        at->second = obj;
    ownerOf_[name] = owner_;
    if (obj && obj->name.empty()) obj->name = name;
    return obj.get();
}

void Parts::putList(const std::string& name, std::vector<engine::ObjectPtr> list) {
    if (auto old = lists_.find(name); old != lists_.end())
        for (auto& o : old->second) takeOffScreen(o);
    lists_[name] = std::move(list);
    ownerOf_[name] = owner_;
}

void Parts::appendToList(const std::string& name, const engine::ObjectPtr& obj) {
    auto& l = lists_[name];
    // Appending hands the whole list to the current owner, earlier elements included.
    l.push_back(obj);
    ownerOf_[name] = owner_;
}

// Null means an unknown name or a name stored with a null object.
engine::DisplayObject* Parts::get(std::string_view name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second.get();
}

engine::ObjectPtr Parts::ptr(std::string_view name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second;
}

engine::DisplayObject* Parts::item(const std::string& list, size_t i) const {
    const auto& l = this->list(list);
    // Counts from 1: in a list of three, 3 gives l[2], while 0 and 4 give null.
    return i >= 1 && i <= l.size() ? l[i - 1].get() : nullptr;
}

const std::vector<engine::ObjectPtr>& Parts::list(const std::string& name) const {
    auto it = lists_.find(name);
    return it == lists_.end() ? kNoList : it->second;
}

void Parts::removeOwned(const std::string& owner) {
    for (auto it = ownerOf_.begin(); it != ownerOf_.end();) {
        if (it->second != owner) {
            ++it;
            continue;
        }
        // An object and a list of the same name share one owner entry, so both go with it.
        if (auto o = objects_.find(it->first); o != objects_.end()) {
            takeOffScreen(o->second);
            objects_.erase(o);
            namesChanged_ = true;
        }
        if (auto l = lists_.find(it->first); l != lists_.end()) {
            for (auto& e : l->second) takeOffScreen(e);
            lists_.erase(l);
        }
        it = ownerOf_.erase(it);
    }
}

std::vector<std::string> Parts::namesOf(const std::string& owner) const {
    std::vector<std::string> out;
    for (auto& [name, o] : ownerOf_)
        if (o == owner) out.push_back(name);
    return out;
}

std::string Parts::ownerOf(const std::string& name) const {
    auto it = ownerOf_.find(name);
    return it == ownerOf_.end() ? "" : it->second;
}

const std::vector<std::string>& Parts::names() const {
    // Sorted again only after a name came or went; a later rebuild changes the vector a caller
    // still refers to.
    if (namesChanged_) {
        sortedNames_.clear();
        sortedNames_.reserve(objects_.size());
        for (auto& [name, o] : objects_) sortedNames_.push_back(name);
        std::sort(sortedNames_.begin(), sortedNames_.end());
        namesChanged_ = false;
    }
    return sortedNames_;
}

std::vector<std::string> Parts::listNames() const {
    std::vector<std::string> out;
    for (auto& [name, l] : lists_) out.push_back(name);
    return out;
}

void Parts::clear() {
    for (auto& [n, o] : objects_) takeOffScreen(o);
    for (auto& [n, l] : lists_)
        for (auto& o : l) takeOffScreen(o);
    objects_.clear();
    // `owner_` is kept, so what is stored next still belongs to the current owner.
    namesChanged_ = true;
    lists_.clear();
    ownerOf_.clear();
}

PartRecord& record(engine::DisplayObject& obj) {
    if (auto* r = std::any_cast<PartRecord>(&obj.data)) return *r;
    // Data of another type is overwritten here; findRecord() looks without changing anything.
    obj.data = PartRecord{};
    return *std::any_cast<PartRecord>(&obj.data);
}

const PartRecord* findRecord(const engine::DisplayObject* obj) {
    return obj ? std::any_cast<PartRecord>(&obj->data) : nullptr;
}

PartRecord* findRecord(engine::DisplayObject* obj) {
    return obj ? std::any_cast<PartRecord>(&obj->data) : nullptr;
}

const engine::Group* slotDrawing(const engine::DisplayObject& obj) {
    // The search starts at the parent, so the object's own slot record does not count, and the
    // nearest enclosing slot wins.
    for (const engine::Group* g = obj.parent(); g; g = g->parent())
        if (const PartRecord* rec = findRecord(g); rec && rec->as<SlotRecord>()) return g;
    return nullptr;
}

std::vector<std::string> Parts::layerNames(const std::string& name) const {
    std::vector<std::string> out;
    for (int i = 1;; ++i) {
        std::string layer = name + "_layer" + std::to_string(i);
        // The first gap ends the run: with _layer1, _layer2 and _layer4 stored, only the first two
        // are found.
        if (!has(layer)) return out;
        out.push_back(std::move(layer));
    }
}

std::vector<engine::DisplayObject*> Parts::layersOf(const std::string& name) const {
    std::vector<engine::DisplayObject*> out;
    for (const auto& layer : layerNames(name)) out.push_back(get(layer));
    return out;
}

void moveWithCompany(Parts& parts, const std::string& name, double dx, double dy) {
    if (dx == 0 && dy == 0) return;
    auto shift = [&](engine::DisplayObject* o) {
        // A part without a shadow, or a name not stored, is skipped.
        if (!o) return;
        o->x += dx;
        o->y += dy;
    };
    shift(parts.get(name));
    shift(parts.get(name + "_shadow"));
    for (auto* layer : parts.layersOf(name)) shift(layer);
}

}  // namespace host
