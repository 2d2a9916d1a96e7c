// The base of everything drawn: position at the anchor point, rotation, scale, opacity.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/canvas.hpp"
#include "engine/geometry.hpp"
#include "engine/touch_event.hpp"

namespace engine {

class Group;
class Image;
class Rect;
class Sprite;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject(double width = 0, double height = 0);
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    std::string name;
    // Where the anchor point lies in the parent's coordinates.
    double x = 0, y = 0;
    // Fractions of the object's own size; outside 0..1 is allowed.
    double anchorX = 0.5, anchorY = 0.5;
    double rotation = 0;  // degrees, clockwise, about the anchor point
    double xScale = 1, yScale = 1;
    double alpha = 1;
    bool isVisible = true;
    // Hidden or fully transparent objects take touches only when this is set.
    bool isHitTestable = false;
    // A scene's touch area behind everything (a full-screen pad): it is offered a touch only
    // after every other object and every object's grown touch area (engine/touch.hpp), and is
    // never grown itself.
    bool isBackdrop = false;
    BlendMode blendMode = BlendMode::Normal;
    // Effects that reach far beyond what they belong to (a light's beam, a laser) leave their
    // group's measure alone, so showing them never moves what is placed by that measure.
    bool outsideBounds = false;
    TouchListener onTouch;
    // Where set, the object is offered a touch only at the content points this accepts: a touch
    // area laid over a neighbour's gives way where the finger is on that neighbour.
    std::function<bool(Point)> answersAt;
    // A touch area laid elsewhere that works the part this object draws (a folding stock's, laid
    // where the open stock stands): a finger on the drawing is a finger on that area.
    std::weak_ptr<DisplayObject> touchedAt;
    // Where set, a drawing standing for its touch area hides no part beneath it from the finger:
    // a stock's butt, cheek piece or monopod drawn over the controls and pieces near it (a
    // collapsed butt's struts over a selector) is reached by its drawing only where no box or
    // touch area holds the point, while a folded stock lying over a hand guard is the stock.
    bool touchedAtKeepsBeneath = false;
    // Where set, the object's own drawing, moved off its box (a revolver's cylinder swung out and
    // drawn near its closed line), hides from the finger a part whose box holds the point
    // beneath it, as a drawing standing for another part's touch area does.
    bool drawnOffBoxHidesBeneath = false;
    // What the app keeps on the object (a part's record); the engine never reads it.
    std::any data;

    Group* parent() const { return parent_; }
    // Leaves the parent group. The object lives on while someone else holds it.
    void removeSelf();
    void toFront();
    void toBack();

    virtual double width() const { return width_; }
    virtual double height() const { return height_; }
    void setSize(double w, double h);
    virtual bool isGroup() const { return false; }
    // The object as one of the engine's kinds it is, else null: asked of every object of the
    // tree in every pose, where a cast costs more than the rest of the question.
    virtual const Image* asImage() const { return nullptr; }
    virtual const Sprite* asSprite() const { return nullptr; }
    virtual Sprite* asSprite() { return nullptr; }
    virtual const Rect* asRect() const { return nullptr; }
    // How opaque the object paints itself (its own colour's alpha), before its opacity.
    virtual double paintAlpha() const { return 1; }
    // How opaque it paints at a point of its own coordinates, before its opacity: 0 where it
    // draws nothing (outside its drawing, in a clear part of its picture, or for an object that
    // draws nothing of its own, as a group).
    virtual double paintAlphaAt(Point local) const {
        (void)local;
        return 0;
    }
    // A drawing the object paints for a part where a finger finds that part by it: the object's
    // own picture drawn away from its box (posed beside it), or a piece drawn beneath it for
    // another part (a grip hung from the lower it is moulded with).
    struct DrawnFor {
        DisplayObject* part =
            nullptr;     // none: no part is drawn there, or a piece in front hides it
        Bounds drawing;  // where that drawing lies, in the object's own coordinates
    };
    // What the object draws at a point of its own coordinates, at least `least` opaque before
    // its opacity, that stands for a part: the front-most of its pieces painting there decides.
    virtual DrawnFor drawnForAt(Point local, double least) const {
        (void)local;
        (void)least;
        return {};
    }

    // The extent in the object's own coordinates (origin at the anchor point).
    virtual Bounds localBounds() const;
    // Maps the object's own coordinates to its parent's.
    virtual Transform localTransform() const;
    // Maps the object's own coordinates to content coordinates through every ancestor.
    Transform contentTransform() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }
    Bounds contentBounds() const { return contentTransform().apply(localBounds()); }
    // Bounds in the coordinates of `space` (an ancestor, or null for content coordinates).
    Bounds boundsIn(const DisplayObject* space) const;
    // True when this object and every ancestor are visible.
    bool isShown() const;

    // Paints the object given the transform from its own coordinates to pixels.
    virtual void draw(Canvas& canvas, const Transform& toPixels, double parentAlpha) const;
    // Frame update (sprites advance their sequences); groups pass it to their children.
    virtual void update(double nowMs) { (void)nowMs; }

    // Display objects alive in the process; lets tests prove that teardown frees everything.
    static long liveCount();

  private:
    friend class Group;
    Group* parent_ = nullptr;
    double width_ = 0, height_ = 0;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
