// What the rules that lay one part's drawing against another's take as the gun's drawn parts.
#pragma once

#include <string>

#include "engine/display_object.hpp"

namespace host::drawn_parts {

// Whether `o` is drawn within `root`, the gun's tree.
inline bool under(const engine::DisplayObject& o, const engine::Group& root) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (g == &root) return true;
    return false;
}

// Whether `o` is seen with the gun at rest: shown, not faded out and no placeholder's speck.
inline bool drawnAtRest(const engine::DisplayObject& o) {
    return o.isShown() && o.alpha > 0 && o.paintAlpha() * o.alpha >= 0.1 && o.width() > 1 &&
           o.height() > 1;
}

// Named objects that are a part's own shadow, touch area or pattern layer are that part.
inline bool isPartItself(const std::string& name) {
    for (const char* piece : {"shadow", "touch", "_layer", "_pnt", "_near"})
        if (name.find(piece) != std::string::npos) return true;
    return false;
}

}  // namespace host::drawn_parts
