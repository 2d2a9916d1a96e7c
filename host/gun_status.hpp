// The live status of the gun on screen, written only through set(), with listeners that follow it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/value.hpp"

namespace host {

class GunStatus {
  public:
    using Listener = std::function<void(const std::string& key, const Value& value)>;

    // Takes effect at once: a layout reads a key back right after writing it.
    void set(const std::string& key, Value value);
    // nil for a key never written (or cleared).
    const Value& get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    const std::map<std::string, Value>& all() const { return values_; }
    void clear() { values_.clear(); }

    // Parts that follow the gun's state subscribe under an owner name; subscribing again under
    // the same owner replaces the old subscription, so a rebuilt part never listens twice.
    void subscribe(const std::string& owner, Listener fn);
    void unsubscribe(const std::string& owner);
    // Mechanism events ("fired", "chambered", "cocked" ...) reach the same listeners.
    void publish(const std::string& event, const Value& value = Value());

    nlohmann::json toJson() const;

  private:
    std::map<std::string, Value> values_;
    std::vector<std::pair<std::string, Listener>> listeners_;
};

}  // namespace host
