#include "engine/touch.hpp"

#include "engine/group.hpp"

namespace engine {

namespace {

void collect(const Group& g, Point p, double parentAlpha, std::vector<DisplayObject*>& out) {
    const auto& kids = g.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject* o = it->get();
        if (!o->isVisible && !o->isHitTestable) continue;
        double a = parentAlpha * o->alpha;
        if (o->isGroup()) collect(static_cast<const Group&>(*o), p, a, out);
        if (!o->onTouch || (a <= 0 && !o->isHitTestable)) continue;
        if (o->localBounds().contains(o->contentToLocal(p))) out.push_back(o);
    }
}

}  // namespace

std::vector<DisplayObject*> TouchDispatcher::hitTest(const Group& root, double x, double y) {
    std::vector<DisplayObject*> out;
    collect(root, {x, y}, root.alpha, out);
    if (root.onTouch && root.localBounds().contains(root.contentToLocal({x, y})))
        out.push_back(const_cast<Group*>(&root));
    return out;
}

DisplayObject* TouchDispatcher::focus(int id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.target.lock().get();
}

void TouchDispatcher::setFocus(int id, DisplayObject* obj) {
    if (!obj) {
        active_.erase(id);
        return;
    }
    auto& a = active_[id];
    a.target = obj->weak_from_this();
}

DisplayObject* TouchDispatcher::dispatch(TouchPhase phase, int id, double x, double y) {
    TouchEvent e{phase, id, x, y, x, y, nullptr};
    if (phase == TouchPhase::Began) {
        active_.erase(id);
        for (DisplayObject* o : hitTest(root_, x, y)) {
            // Keep the object alive while its listener runs: it may remove itself.
            auto keep = o->weak_from_this().lock();
            e.target = o;
            if (o->onTouch(e)) {
                active_[id] = {keep, x, y};
                return o;
            }
        }
        return nullptr;
    }
    auto it = active_.find(id);
    if (it == active_.end()) return nullptr;
    e.xStart = it->second.xStart;
    e.yStart = it->second.yStart;
    auto target = it->second.target.lock();
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) active_.erase(it);
    if (!target || !target->onTouch) return nullptr;
    e.target = target.get();
    target->onTouch(e);
    return target.get();
}

void TouchDispatcher::cancelAll() {
    auto active = active_;
    for (auto& [id, a] : active) {
        if (auto t = a.target.lock()) dispatch(TouchPhase::Cancelled, id, a.xStart, a.yStart);
    }
    active_.clear();
}

}  // namespace engine
