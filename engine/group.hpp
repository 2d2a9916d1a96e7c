// A container whose size is measured over its children; optionally anchors them.
#pragma once

#include <optional>
#include <vector>

#include "engine/display_object.hpp"

namespace engine {

// Hidden children count in a group's bounds: bounds describe geometry, so showing or
// hiding a member (a pattern layer, a spent case) never shifts a group's pivot.
class Group : public DisplayObject {
  public:
    Group() = default;
    ~Group() override;

    // With this on, the anchor names a point of the children's bounds, and that point is
    // placed at x, y and is the pivot of rotation and scale.
    bool anchorChildren = false;
    // A fixed pivot in child coordinates, placed at x, y; it overrides anchorChildren. Lets a
    // group stand exactly where its children were drawn whatever their extent, and lets a
    // twin (a shadow group) turn about the same point as the group it mirrors.
    std::optional<Point> pivot;
    // The point of the children's coordinates that lies at x, y.
    Point pivotPoint() const;

    // Puts obj in front of the other children, taking it out of its old group first.
    void insert(const ObjectPtr& obj);
    // Puts obj at `index` (0 is the back), taking it out of its old group first.
    void insert(size_t index, const ObjectPtr& obj);
    // Removes obj if it is a child; anything else does nothing.
    void remove(DisplayObject* obj);
    void clear();

    size_t numChildren() const { return children_.size(); }
    const ObjectPtr& child(size_t i) const { return children_.at(i); }
    const std::vector<ObjectPtr>& children() const { return children_; }
    // Index of obj among the children, or -1.
    int indexOf(const DisplayObject* obj) const;
    // First descendant with this name, depth first, or null.
    DisplayObject* find(const std::string& name) const;

    bool isGroup() const override { return true; }
    double width() const override { return childrenBounds().width(); }
    double height() const override { return childrenBounds().height(); }
    // Union of the children's bounds in the group's child coordinates.
    Bounds childrenBounds() const;
    Bounds localBounds() const override { return childrenBounds(); }
    Transform localTransform() const override;
    // The group's bounds in its parent's coordinates: its localTransform applied to its
    // localBounds, with the children measured once for both.
    Bounds boundsInParent() const;
    void draw(Canvas& canvas, const Transform& toPixels, double parentAlpha) const override;
    void update(double nowMs) override;

  private:
    friend class DisplayObject;
    // The pivot where the children span `children`.
    Point pivotOver(const Bounds& children) const;
    Transform placedAbout(Point pivotPoint) const;
    void moveToIndex(DisplayObject* obj, size_t index);
    std::vector<ObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

// Whether `a` is drawn over `b`: at the first group that holds both, `a`'s branch comes later.
// Neither is drawn over a group that holds it.
bool drawnOver(const DisplayObject& a, const DisplayObject& b);

}  // namespace engine
