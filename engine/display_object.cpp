#include "engine/display_object.hpp"

#include <atomic>

#include "engine/group.hpp"

namespace engine {

namespace {
std::atomic<long> liveObjects{0};
}

DisplayObject::DisplayObject(double width, double height) : width_(width), height_(height) {
    ++liveObjects;
}

DisplayObject::~DisplayObject() {
    --liveObjects;
}

long DisplayObject::liveCount() {
    return liveObjects.load();
}

void DisplayObject::setSize(double w, double h) {
    width_ = w;
    height_ = h;
}

void DisplayObject::removeSelf() {
    if (parent_) parent_->remove(this);
}

void DisplayObject::toFront() {
    if (parent_) parent_->moveToIndex(this, parent_->numChildren() - 1);
}

void DisplayObject::toBack() {
    if (parent_) parent_->moveToIndex(this, 0);
}

Bounds DisplayObject::localBounds() const {
    double w = width(), h = height();
    Bounds b;
    b.add(Point{-anchorX * w, -anchorY * h});
    b.add(Point{(1 - anchorX) * w, (1 - anchorY) * h});
    return b;
}

Transform DisplayObject::localTransform() const {
    // Unturned, as most objects stand, the product below worked out term by term with the turn's
    // zeros and ones: the same numbers to the bit (a negative zero made positive, as the sums
    // make it), at a fraction of the cost, asked for every object of every pose.
    if (rotation == 0)
        return {xScale + 0.0, 0.0 * xScale + 0.0, 0.0 + 0.0 * yScale, 0.0 + yScale, 0.0 + x,
                0.0 + y};
    return Transform::translate(x, y) * Transform::rotate(rotation) *
           Transform::scale(xScale, yScale);
}

Transform DisplayObject::contentTransform() const {
    Transform t = localTransform();
    for (const Group* g = parent_; g; g = g->parent_) t = g->localTransform() * t;
    return t;
}

Bounds DisplayObject::boundsIn(const DisplayObject* space) const {
    Transform t = localTransform();
    for (const Group* g = parent_; g && g != space; g = g->parent_) t = g->localTransform() * t;
    return t.apply(localBounds());
}

bool DisplayObject::isShown() const {
    if (!isVisible) return false;
    for (const Group* g = parent_; g; g = g->parent_)
        if (!g->isVisible) return false;
    return true;
}

void DisplayObject::draw(Canvas&, const Transform&, double) const {}

}  // namespace engine
