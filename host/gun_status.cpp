/*
 * Keeps the gun's values in a map and tells listeners, in the order they subscribed, of each write
 * through set(); publish() alone passes an event on and stores nothing.
 */
#include "host/gun_status.hpp"

#include <algorithm>

namespace host {

namespace {
const Value kNil;
}

void GunStatus::set(const std::string& key, Value value) {
    if (value.isNil())
        values_.erase(key);
    else
        values_[key] = value;
    // Comes after the map has changed, so a listener that calls get() reads the new value.
    publish(key, value);
}

const Value& GunStatus::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? kNil : it->second;
}

void GunStatus::subscribe(const std::string& owner, Listener fn) {
    unsubscribe(owner);
    listeners_.emplace_back(owner, std::move(fn));
}

void GunStatus::unsubscribe(const std::string& owner) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == owner; });
}

// A listener removed during the round still gets this event; one added waits for the next.
void GunStatus::publish(const std::string& event, const Value& value) {
    auto listeners = listeners_;  // a listener may subscribe or unsubscribe
    for (auto& [owner, fn] : listeners) fn(event, value);
}

nlohmann::json GunStatus::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v.toJson();
    return j;
}

}  // namespace host
