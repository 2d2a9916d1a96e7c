#include "engine/touch.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/group.hpp"

namespace engine {

namespace {

// Below this opacity an object is a touch area the user cannot see (0.01 is the usual one).
constexpr double kSeenAlpha = 0.05;

// The turns a touch is offered in, first to last.
enum class Tier {
    Drawn,     // a drawn object whose box holds the point
    Unseen,    // an invisible touch area whose box holds the point
    Near,      // an object whose grown touch area alone holds the point
    Backdrop,  // a scene's backdrop
};

struct Hit {
    DisplayObject* object;
    Tier tier;
    double gap;     // content units: Drawn, to the box's middle; Near, to the box
    double middle;  // content units to the box's middle
    // Found by a drawing away from the part's box: offered after every box and touch area at
    // the point, which decide where they lie.
    bool byDrawing = false;
    // An invisible touch area whose part's drawing the user sees at the point as well (a butt
    // drawn over its own area): to the finger it is that drawing there, not an unseen area.
    bool drawnThere = false;
};

// Content units per unit along the object's own axes.
Point axisScales(const Transform& toContent) {
    return {std::hypot(toContent.a, toContent.b), std::hypot(toContent.c, toContent.d)};
}

Bounds grownBox(const DisplayObject& o, const Bounds& box, const Transform& toContent) {
    if (box.empty() || o.isBackdrop) return box;
    Point scale = axisScales(toContent);
    Bounds out = box;
    auto grow = [](double& lo, double& hi, double scale) {
        if (scale <= 0) return;
        double middle = (lo + hi) / 2, half = kMinTouchSide / 2 / scale;
        lo = std::min(lo, middle - half);
        hi = std::max(hi, middle + half);
    };
    grow(out.xMin, out.xMax, scale.x);
    grow(out.yMin, out.yMax, scale.y);
    return out;
}

// How far the local point q lies from the box, in content units.
double gapToBox(const Bounds& box, Point q, const Transform& toContent) {
    double dx = std::clamp(q.x, box.xMin, box.xMax) - q.x;
    double dy = std::clamp(q.y, box.yMin, box.yMax) - q.y;
    return std::hypot(toContent.a * dx + toContent.c * dy, toContent.b * dx + toContent.d * dy);
}

double gapToMiddle(const DisplayObject& o, Point p) {
    Bounds b = o.contentBounds();
    return std::hypot(p.x - (b.xMin + b.xMax) / 2, p.y - (b.yMin + b.yMax) / 2);
}

// Walks the objects at a point front to back, noting whether something drawn in front of the
// object at hand paints the point.
struct Walk {
    const Group& root;
    Point p;
    std::vector<Hit>& out;
    int painters = 0;  // what was walked so far that paints the point
    // What the drawing of each of those stands for there (DrawnFor; none where it stands for no
    // part): a drawing away from its part's box is that part to the finger only where the user
    // sees that part there.
    std::vector<const DisplayObject*> paintedFor;
    // Of those, the parts drawn by another object than their own (a stock's area laid elsewhere,
    // a grip hung from its lower), or by their own off their box where it says so.
    std::vector<const DisplayObject*> drawnAwayFor;
};

// Whether `o` can take a touch at the point: shown (or hit-testable) within `root` with a
// listener, and answering there.
bool answers(const DisplayObject& o, const Group& root, Point p) {
    if (!o.onTouch || (o.answersAt && !o.answersAt(p))) return false;
    double a = 1;
    for (const DisplayObject* at = &o; at; at = at->parent()) {
        if (!at->isVisible && !at->isHitTestable) return false;
        a *= at->alpha;
        if (at == &root) return a > 0 || o.isHitTestable;
    }
    return false;
}

void collect(const Group& g, const Transform& groupToContent, double parentAlpha, bool shown,
             Walk& walk) {
    const auto& kids = g.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject* o = it->get();
        if (!o->isVisible && !o->isHitTestable) continue;
        const double a = parentAlpha * o->alpha;
        const bool drawn = shown && o->isVisible && a > 0;
        const Transform toContent = groupToContent * o->localTransform();
        // A group's children are drawn as part of it: they do not hide it.
        const bool coveredInFront = walk.painters > 0;
        const Point q = toContent.inverse().apply(walk.p);
        if (o->isGroup()) {
            collect(static_cast<const Group&>(*o), toContent, a, drawn, walk);
        } else if (drawn && o->blendMode == BlendMode::Normal && a > 0) {
            // A drawing the stand-ins draw away from its part's box (a grip moved along its
            // frame, a stock run on to its receiver, a grip hung from the lower it is moulded
            // with) is that part to the finger, as its box is, where nothing drawn in front of it
            // hides it; the box answers as well.
            const auto d = o->drawnForAt(q, kCoveringAlpha / a);
            const bool seenThere =
                std::all_of(walk.paintedFor.begin(), walk.paintedFor.end(),
                            [&](const DisplayObject* front) { return front == d.part; });
            if (d.part && seenThere && !(d.part == o && o->localBounds().contains(q)) &&
                answers(*d.part, walk.root, walk.p)) {
                const Bounds at = toContent.apply(d.drawing);
                const double middle = std::hypot(walk.p.x - (at.xMin + at.xMax) / 2,
                                                 walk.p.y - (at.yMin + at.yMax) / 2);
                walk.out.push_back({d.part, Tier::Drawn, middle, middle, true});
            }
            if (a * o->paintAlphaAt(q) >= kCoveringAlpha) {
                ++walk.painters;
                walk.paintedFor.push_back(d.part);
                const bool offBox =
                    d.part == o && o->drawnOffBoxHidesBeneath && !o->localBounds().contains(q);
                if (d.part && (d.part != o || offBox) && !o->touchedAtKeepsBeneath)
                    walk.drawnAwayFor.push_back(d.part);
            }
        }
        if (!o->onTouch || (a <= 0 && !o->isHitTestable)) continue;
        if (o->answersAt && !o->answersAt(walk.p)) continue;
        const Bounds box = o->localBounds();
        if (box.contains(q)) {
            bool seen = o->isVisible && a * o->paintAlpha() >= kSeenAlpha;
            Tier tier = o->isBackdrop ? Tier::Backdrop : seen ? Tier::Drawn : Tier::Unseen;
            // A drawn part whose box holds the point under another part's drawing there (a
            // hand guard under the stock folded over it) is not what the finger is on.
            if (tier == Tier::Drawn &&
                std::any_of(walk.drawnAwayFor.begin(), walk.drawnAwayFor.end(),
                            [&](const DisplayObject* front) {
                                return front != o && answers(*front, walk.root, walk.p);
                            }))
                continue;
            double middle = gapToMiddle(*o, walk.p);
            walk.out.push_back({o, tier, tier == Tier::Drawn ? middle : 0, middle});
        } else if (!coveredInFront && grownBox(*o, box, toContent).contains(q)) {
            // The grown area reaches beside the object's drawing; where a drawing in front of
            // the object paints the point, the user sees that drawing there, and the object
            // does not reach through it.
            walk.out.push_back(
                {o, Tier::Near, gapToBox(box, q, toContent), gapToMiddle(*o, walk.p)});
        }
    }
}

}  // namespace

Bounds touchArea(const DisplayObject& o) {
    return grownBox(o, o.localBounds(), o.contentTransform());
}

bool coversPoint(const DisplayObject& o, Point content) {
    if (!o.isShown()) return false;
    double a = o.alpha;
    for (const Group* g = o.parent(); g; g = g->parent()) a *= g->alpha;
    return a * o.paintAlphaAt(o.contentToLocal(content)) >= kCoveringAlpha;
}

namespace {

// Everything at the point that can take a touch, in the order it is offered one.
std::vector<Hit> offers(const Group& root, Point p) {
    std::vector<Hit> hits;
    Walk walk{root, p, hits, 0, {}, {}};
    collect(root, root.contentTransform(), root.alpha, root.isShown(), walk);
    // What the user sees comes first: the drawn objects, nearest middle first (their boxes are
    // coarser than what they show), then the invisible touch areas, front-most first. A finger
    // that lands beside every part goes to the part whose edge is nearest; the backdrops take
    // what is left. The sort is stable, so the front-most of two as near keeps its place.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        bool byGap = a.tier == Tier::Drawn || a.tier == Tier::Near;
        return byGap && a.gap < b.gap - 1e-9;
    });
    // A small part's grown area reaches over a bigger part it lies on or beside (a selector on
    // a slide, a safety by the bolt handle): the finger goes to it ahead of every object under
    // the finger whose middle lies farther than its own. The grown areas keep their own order.
    auto near = std::stable_partition(hits.begin(), hits.end(),
                                      [](const Hit& h) { return h.tier != Tier::Near; });
    std::vector<Hit> grown(near, hits.end());
    hits.erase(near, hits.end());
    auto floor = hits.begin();
    for (const Hit& g : grown) {
        auto at =
            std::find_if(floor, hits.end(), [](const Hit& h) { return h.tier == Tier::Backdrop; });
        while (at != floor && std::prev(at)->middle > g.middle) --at;
        floor = std::next(hits.insert(at, g));
    }
    // A drawing away from its part's box comes after every box and touch area at the point.
    std::stable_partition(hits.begin(), hits.end(),
                          [](const Hit& h) { return !h.byDrawing && h.tier != Tier::Backdrop; });
    std::stable_partition(hits.begin(), hits.end(),
                          [](const Hit& h) { return h.tier != Tier::Backdrop || h.byDrawing; });
    // A part found by its box and by its drawing is offered the touch once, at its first turn.
    for (auto it = hits.begin(); it != hits.end(); ++it)
        hits.erase(std::remove_if(std::next(it), hits.end(),
                                  [&](const Hit& h) {
                                      if (h.object != it->object) return false;
                                      it->drawnThere = it->drawnThere || h.byDrawing;
                                      return true;
                                  }),
                   hits.end());
    if (root.onTouch && root.localBounds().contains(root.contentToLocal(p)))
        hits.push_back({const_cast<Group*>(&root), Tier::Backdrop, 0, 0});
    return hits;
}

}  // namespace

std::vector<DisplayObject*> TouchDispatcher::hitTest(const Group& root, double x, double y) {
    std::vector<DisplayObject*> out;
    for (const Hit& h : offers(root, {x, y})) out.push_back(h.object);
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
        const auto scope = scope_.lock();
        // A part under the finger that passed the touch on (the grip, which names itself; the
        // unseen stand-in of a bolt stop a gun does not have) keeps it from the parts beside
        // the finger whose edge lies farther than its middle, and from the invisible areas
        // reaching over it whose middle lies farther: the finger is on that part, not on a
        // neighbour's area. A drawing found away from its part's box is what the user sees at
        // the point, and an unseen area that passed the touch on beneath it (a revolver's crane
        // under the closed ejector rod, a port's loading area under the bolt seen in the port)
        // keeps nothing from it.
        double passedOn = std::numeric_limits<double>::infinity();
        for (const Hit& h : offers(scope ? *scope : root_, {x, y})) {
            if (h.tier == Tier::Near && h.gap >= passedOn) continue;
            if (h.tier == Tier::Unseen && !h.drawnThere && h.middle > passedOn + 1e-9) continue;
            DisplayObject* o = h.object;
            // Keep the object alive while its listener runs: it may remove itself.
            auto keep = o->weak_from_this().lock();
            e.target = o;
            if (deliver(*o, e)) {
                active_[id] = {keep, x, y};
                return o;
            }
            if (h.tier == Tier::Drawn || h.tier == Tier::Unseen)
                passedOn = std::min(passedOn, h.middle);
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
