#include "engine/touch.hpp"

#include <algorithm>
#include <cmath>

#include "engine/group.hpp"

namespace engine {

namespace {

// Below this opacity an object is a touch area the user cannot see (0.01 is the usual one).
constexpr double kSeenAlpha = 0.05;

struct Hit {
    DisplayObject* object;
    bool seen;
};

void collect(const Group& g, Point p, double parentAlpha, std::vector<Hit>& out) {
    const auto& kids = g.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject* o = it->get();
        if (!o->isVisible && !o->isHitTestable) continue;
        double a = parentAlpha * o->alpha;
        if (o->isGroup()) collect(static_cast<const Group&>(*o), p, a, out);
        if (!o->onTouch || (a <= 0 && !o->isHitTestable)) continue;
        bool seen = o->isVisible && a * o->paintAlpha() >= kSeenAlpha;
        if (o->localBounds().contains(o->contentToLocal(p))) out.push_back({o, seen});
    }
}

double gapToMiddle(const DisplayObject& o, Point p) {
    Bounds b = o.contentBounds();
    return std::hypot(p.x - (b.xMin + b.xMax) / 2, p.y - (b.yMin + b.yMax) / 2);
}

}  // namespace

std::vector<DisplayObject*> TouchDispatcher::hitTest(const Group& root, double x, double y) {
    std::vector<Hit> hits;
    collect(root, {x, y}, root.alpha, hits);
    // What the user sees comes first: the drawn objects, nearest middle first (their boxes are
    // coarser than what they show), then the invisible touch areas, front-most first. The sort
    // is stable, so the front-most of two as near keeps its place.
    Point p{x, y};
    std::stable_sort(hits.begin(), hits.end(), [p](const Hit& a, const Hit& b) {
        if (a.seen != b.seen) return a.seen;
        return a.seen && gapToMiddle(*a.object, p) < gapToMiddle(*b.object, p) - 1e-9;
    });
    std::vector<DisplayObject*> out;
    for (const Hit& h : hits) out.push_back(h.object);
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
            if (deliver(*o, e)) {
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
    deliver(*target, e);
    return target.get();
}

bool TouchDispatcher::deliver(DisplayObject& target, const TouchEvent& e) {
    bool took = true;
    runGuarded(onError_, [&] { took = target.onTouch(e); });
    return took;
}

void TouchDispatcher::cancelAll() {
    auto active = active_;
    for (auto& [id, a] : active) {
        if (auto t = a.target.lock()) dispatch(TouchPhase::Cancelled, id, a.xStart, a.yStart);
    }
    active_.clear();
}

}  // namespace engine
