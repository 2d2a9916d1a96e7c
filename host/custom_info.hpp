// The host's record of the gun's current customisation (`customInfo`): one entry per fitted
// category and per occupied accessory slot, kept in the order the entries were made, so that a
// search over them visits them in the same order every time.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct CustomEntry {
    std::optional<std::string> parts_id, parent_parts_id;
    std::optional<int> accessory_no;
    // The category an accessory's slot is mounted on, where it is not the gun's usual one.
    std::optional<std::string> mount_category;
};

class CustomInfo {
  public:
    using Entry = std::pair<std::string, CustomEntry>;  // owner (category or slot), entry
    using const_iterator = std::vector<Entry>::const_iterator;
    using iterator = std::vector<Entry>::iterator;

    // The owner's entry, made (last in order) when it has none; an entry written again keeps
    // its place.
    CustomEntry& operator[](const std::string& owner) {
        auto it = find(owner);
        if (it != entries_.end()) return it->second;
        return entries_.emplace_back(owner, CustomEntry{}).second;
    }
    iterator find(const std::string& owner) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& e) { return e.first == owner; });
    }
    const_iterator find(const std::string& owner) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& e) { return e.first == owner; });
    }
    // Takes the owner's entry out; the others keep their order.
    void erase(const std::string& owner) {
        if (auto it = find(owner); it != entries_.end()) entries_.erase(it);
    }
    size_t count(const std::string& owner) const { return find(owner) != end() ? 1 : 0; }
    // Throws std::out_of_range for an owner without an entry.
    const CustomEntry& at(const std::string& owner) const {
        auto it = find(owner);
        if (it == end()) throw std::out_of_range("no customInfo entry " + owner);
        return it->second;
    }
    // Of the entries that match, the one visited last in the order they were made; null when
    // none matches.
    const CustomEntry* lastWhere(const std::function<bool(const CustomEntry&)>& matches) const {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (matches(it->second)) return &it->second;
        return nullptr;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace host
