// Where the parts of a gun stand on the content area while nothing moves. A group that places
// its children by their measure (the whole gun by its anchor) measures all it holds each time
// its place is asked for, and settling the drawn parts asks for every part's place many times
// over: each group's place is worked out once, and every part's follows from its groups'.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/display_object.hpp"
#include "engine/geometry.hpp"
#include "engine/group.hpp"

namespace host {

class StandingPlaces {
  public:
    // The same as o.contentTransform(), to the last bit, while nothing has moved since the
    // places were first asked for.
    engine::Transform contentTransform(const engine::DisplayObject& o) {
        engine::Transform t = o.localTransform();
        for (const engine::Group* g = o.parent(); g; g = g->parent()) t = placeIn(*g) * t;
        return t;
    }

  private:
    const engine::Transform& placeIn(const engine::Group& g) {
        auto [it, fresh] = groups_.try_emplace(&g);
        if (fresh) it->second = g.localTransform();
        return it->second;
    }
    std::unordered_map<const engine::Group*, engine::Transform> groups_;
};

// Calls `visit(part, name)` for every part drawn under `g` that `names` names, in drawing order,
// walking into its groups; a part hidden or faded out, or in a group that is, draws nothing.
template <class Visit>
void forEachNamedShown(const engine::Group& g,
                       const std::map<const engine::DisplayObject*, std::string>& names,
                       Visit&& visit) {
    for (const auto& child : g.children()) {
        if (!child->isVisible || child->alpha <= 0) continue;
        if (child->isGroup()) {
            forEachNamedShown(static_cast<const engine::Group&>(*child), names, visit);
            continue;
        }
        const auto named = names.find(child.get());
        if (named != names.end()) visit(*child, named->second);
    }
}

}  // namespace host
