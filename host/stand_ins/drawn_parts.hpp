// What the rules that lay one part's drawing against another's take as the gun's drawn parts.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/geometry.hpp"
#include "engine/group.hpp"
#include "engine/sprite.hpp"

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

// A sheet showing `drawing`, w x h, in every frame of the sheet `own`, each frame keeping the
// pose `own` gives it: a sprite redrawn by a rule whatever frame it shows.
inline std::shared_ptr<engine::ImageSheet> oneDrawingSheet(const engine::TexturePtr& drawing,
                                                           const engine::ImageSheet& own, double w,
                                                           double h) {
    const int frames = std::max(1, own.numFrames());
    auto sheet = std::make_shared<engine::ImageSheet>(drawing, w, h, frames, w, h);
    if (own.pose(1)) {
        std::vector<engine::Transform> poses;
        for (int f = 1; f <= frames; ++f)
            poses.push_back(own.pose(f).value_or(engine::Transform{}));
        sheet->setPoses(std::move(poses));
    }
    return sheet;
}

// Whether two poses a rule set or finds are the same: both none, or the same transform.
inline bool samePose(const std::optional<engine::Transform>& a,
                     const std::optional<engine::Transform>& b) {
    if (!a || !b) return !a && !b;
    return a->a == b->a && a->b == b->b && a->c == b->c && a->d == b->d && a->tx == b->tx &&
           a->ty == b->ty;
}

// Whether `a` is drawn before (beneath) `b` under `root`.
inline bool drawnBefore(const engine::Group& root, const engine::DisplayObject& a,
                        const engine::DisplayObject& b) {
    std::optional<bool> found;
    std::function<void(const engine::Group&)> walk = [&](const engine::Group& g) {
        for (const auto& child : g.children()) {
            if (found) return;
            if (child.get() == &a)
                found = true;
            else if (child.get() == &b)
                found = false;
            else if (child->isGroup())
                walk(static_cast<const engine::Group&>(*child));
        }
    };
    walk(root);
    return found.value_or(false);
}

// The order the tree under `root` is drawn in, back to front, added to `order` after what it
// holds.
inline void drawingOrder(const engine::Group& root,
                         std::unordered_map<const engine::DisplayObject*, size_t>& order) {
    for (const auto& child : root.children()) {
        order.emplace(child.get(), order.size());
        if (const auto* g = dynamic_cast<const engine::Group*>(child.get()))
            drawingOrder(*g, order);
    }
}

// The entry a rule keeps for the drawn part `o` (its `image`); none where it keeps none.
template <class Drawn>
Drawn* entryOf(std::vector<Drawn>& drawn, const engine::DisplayObject* o) {
    if (!o) return nullptr;
    for (Drawn& d : drawn)
        if (d.image.lock().get() == o) return &d;
    return nullptr;
}

// The rule's entry for the part `part` where the rule lays it: drawn within `root` and seen at
// rest; none elsewhere. Entries whose part has gone are dropped first.
template <class Drawn>
Drawn* restingEntryOf(std::vector<Drawn>& drawn, const engine::DisplayObject* part,
                      const engine::Group& root) {
    std::erase_if(drawn, [](const Drawn& d) { return d.image.expired(); });
    Drawn* d = entryOf(drawn, part);
    return d && under(*part, root) && drawnAtRest(*part) ? d : nullptr;
}

}  // namespace host::drawn_parts
