#include "engine/group.hpp"

#include <algorithm>

namespace engine {

Group::~Group() {
    for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(const ObjectPtr& obj) {
    insert(children_.size(), obj);
}

void Group::insert(size_t index, const ObjectPtr& obj) {
    if (!obj || obj.get() == this) return;
    ObjectPtr keep = obj;  // the old parent may hold the only other reference
    if (keep->parent_) keep->parent_->remove(keep.get());
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), keep);
    keep->parent_ = this;
}

void Group::remove(DisplayObject* obj) {
    int i = indexOf(obj);
    if (i < 0) return;
    ObjectPtr keep = children_[static_cast<size_t>(i)];
    children_.erase(children_.begin() + i);
    keep->parent_ = nullptr;
}

void Group::clear() {
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
}

int Group::indexOf(const DisplayObject* obj) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == obj) return static_cast<int>(i);
    return -1;
}

DisplayObject* Group::find(const std::string& wanted) const {
    for (auto& c : children_) {
        if (c->name == wanted) return c.get();
        if (c->isGroup())
            if (auto* hit = static_cast<const Group&>(*c).find(wanted)) return hit;
    }
    return nullptr;
}

void Group::moveToIndex(DisplayObject* obj, size_t index) {
    int i = indexOf(obj);
    if (i < 0) return;
    ObjectPtr keep = children_[static_cast<size_t>(i)];
    children_.erase(children_.begin() + i);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), keep);
}

Bounds Group::childrenBounds() const {
    Bounds b;
    for (auto& c : children_) {
        if (c->outsideBounds) continue;
        // A group anchored on its children would measure them once for its pivot and again for
        // its bounds, and so on down every level it holds.
        if (c->isGroup())
            b.add(static_cast<const Group&>(*c).boundsInParent());
        else
            b.add(c->localTransform().apply(c->localBounds()));
    }
    return b;
}

Point Group::pivotOver(const Bounds& b) const {
    if (pivot) return *pivot;
    if (!anchorChildren || b.empty()) return {0, 0};
    return {b.xMin + anchorX * b.width(), b.yMin + anchorY * b.height()};
}

Point Group::pivotPoint() const {
    if (pivot) return *pivot;
    if (!anchorChildren) return {0, 0};
    return pivotOver(childrenBounds());
}

Transform Group::placedAbout(Point p) const {
    Transform t = DisplayObject::localTransform();
    if (p.x == 0 && p.y == 0) return t;
    return t * Transform::translate(-p.x, -p.y);
}

Transform Group::localTransform() const {
    return placedAbout(pivotPoint());
}

Bounds Group::boundsInParent() const {
    const Bounds children = childrenBounds();
    return placedAbout(pivotOver(children)).apply(children);
}

void Group::draw(Canvas& canvas, const Transform& toPixels, double parentAlpha) const {
    double a = parentAlpha * alpha;
    for (auto& c : children_) {
        if (!c->isVisible || c->alpha <= 0) continue;
        c->draw(canvas, toPixels * c->localTransform(), a);
    }
}

void Group::update(double nowMs) {
    // Copy: an update may insert or remove children.
    auto snapshot = children_;
    for (auto& c : snapshot) c->update(nowMs);
}

bool drawnOver(const DisplayObject& a, const DisplayObject& b) {
    // The first group holding both decides: a is drawn over b where the child of that group
    // leading to a comes after the one leading to b. Walked without a list, as this is asked
    // at every point of some readings.
    const DisplayObject* fromA = &a;
    for (const Group* g = a.parent(); g; fromA = g, g = g->parent()) {
        const DisplayObject* fromB = nullptr;
        for (const DisplayObject* o = &b; o; fromB = o, o = o->parent())
            if (o == g) return fromB && g->indexOf(fromA) > g->indexOf(fromB);
    }
    return false;
}

}  // namespace engine
