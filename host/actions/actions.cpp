#include "host/actions/actions.hpp"

#include "host/host.hpp"

namespace host {

engine::TouchListener Actions::handler(const std::string& action, engine::DisplayObject* part) {
    // The part takes its touch; what the touch does is the action's mechanism.
    std::weak_ptr<engine::DisplayObject> weak = part->weak_from_this();
    Host* host = &host_;
    return [host, action, weak](const engine::TouchEvent& e) {
        auto p = weak.lock();
        if (!p) return false;
        if (e.phase == engine::TouchPhase::Began) host->gunStatus.publish("touched", Value(action));
        return true;
    };
}

}  // namespace host
