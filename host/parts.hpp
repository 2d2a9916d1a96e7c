// The gun's display objects by name, each registered under the category or slot that made it,
// so that removing a category takes exactly its objects and nothing else.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/display_object.hpp"
#include "host/records.hpp"

namespace host {

class Parts {
  public:
    // Objects stored while an owner is current belong to it ("barrel", "accessory2").
    void setOwner(std::string owner) { owner_ = std::move(owner); }
    const std::string& owner() const { return owner_; }

    // Stores obj under name for the current owner (replacing an earlier entry of that name).
    engine::DisplayObject* put(const std::string& name, const engine::ObjectPtr& obj);
    // A list entry (`magazine_ammo`, `insert_ammo` ...), indexed from 1 by the layouts.
    void putList(const std::string& name, std::vector<engine::ObjectPtr> list);
    void appendToList(const std::string& name, const engine::ObjectPtr& obj);

    // Looked up by a view of the name, so that a name written in the code is not first copied.
    engine::DisplayObject* get(std::string_view name) const;
    engine::ObjectPtr ptr(std::string_view name) const;
    bool has(std::string_view name) const { return get(name) != nullptr; }
    // The colour-pattern layers of the part `name` ("<name>_layer1", "<name>_layer2" ...), in
    // order, up to the first one missing: every layer it has, however many.
    std::vector<std::string> layerNames(const std::string& name) const;
    std::vector<engine::DisplayObject*> layersOf(const std::string& name) const;
    // 1-based; null outside the list.
    engine::DisplayObject* item(const std::string& list, size_t i) const;
    const std::vector<engine::ObjectPtr>& list(const std::string& name) const;

    // Takes every object of `owner` off the screen and out of the table.
    void removeOwned(const std::string& owner);
    // Names held by an owner, for checks.
    std::vector<std::string> namesOf(const std::string& owner) const;
    std::string ownerOf(const std::string& name) const;
    // Sorted; held until a name next comes or goes, so a walk over them copies none.
    const std::vector<std::string>& names() const;
    std::vector<std::string> listNames() const;
    void clear();

  private:
    // Hashes a name held or viewed alike, so that a view finds the name it shows. A build looks
    // names up thousands of times, and they are short: hashed a word at a time.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    std::string owner_;
    // Looked up by name many times a frame: hashed rather than ordered (names() sorts).
    std::unordered_map<std::string, engine::ObjectPtr, NameHash, std::equal_to<>> objects_;
    // objects_' names in order, made again only after a name came or went: a build asks for
    // them in every settle it makes, and names come and go only while parts are built.
    mutable std::vector<std::string> sortedNames_;
    mutable bool namesChanged_ = true;
    std::map<std::string, std::vector<engine::ObjectPtr>> lists_;
    std::map<std::string, std::string> ownerOf_;  // entry name -> owner
};

// The record a part carries, made on first use.
PartRecord& record(engine::DisplayObject& obj);
// The record if the object has one.
const PartRecord* findRecord(const engine::DisplayObject* obj);
PartRecord* findRecord(engine::DisplayObject* obj);
// The group of the fitted slot that draws `obj`, if one does.
const engine::Group* slotDrawing(const engine::DisplayObject& obj);
// Moves the part stored under `name` by (dx, dy), with its shadow and its pattern layers.
void moveWithCompany(Parts& parts, const std::string& name, double dx, double dy);
// The object's mechanism record of type T, if it carries one.
template <class T>
T* recordOf(engine::DisplayObject* obj) {
    PartRecord* r = findRecord(obj);
    return r ? r->as<T>() : nullptr;
}

}  // namespace host
