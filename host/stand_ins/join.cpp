#include "host/stand_ins/join.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "engine/vector_painter.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"

namespace host {

namespace {

// Parts this close count as meeting; a part farther than the longest join stands where it
// does for another reason (an accessory's rest, a loose piece) and is left alone.
constexpr double kMeets = 2;
constexpr double kLongestJoin = 60;
constexpr double kOverlap = 1;  // how far a join runs into each part it joins

double gapBetween(const engine::Bounds& a, const engine::Bounds& b) {
    const double dx = std::max({0.0, a.xMin - b.xMax, b.xMin - a.xMax});
    const double dy = std::max({0.0, a.yMin - b.yMax, b.yMin - a.yMax});
    return std::hypot(dx, dy);
}

bool under(const engine::DisplayObject& o, const engine::Group& root) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (g == &root) return true;
    return false;
}

bool drawnAtRest(const engine::DisplayObject& o) {
    return o.isShown() && o.alpha > 0 && o.paintAlpha() * o.alpha >= 0.1 && o.width() > 1 &&
           o.height() > 1;
}

// Named objects that are a part's own shadow, touch area or pattern layer are that part.
bool isPartItself(const std::string& name) {
    for (const char* piece : {"shadow", "touch", "_layer", "_pnt", "_near"})
        if (name.find(piece) != std::string::npos) return true;
    return false;
}

// Which way from the part the join runs to its neighbour.
enum class Toward { Up, Down, Left, Right };

// The join's box (in content units), reaching from inside the part to inside its neighbour: a post
// or a tang as wide as half the part across where the two overlap, or a block over the corner
// between them where they do not.
engine::Bounds joinBox(const engine::Bounds& p, const engine::Bounds& n, Toward& toward) {
    const bool besideX = n.xMin > p.xMax || n.xMax < p.xMin;
    const bool besideY = n.yMin > p.yMax || n.yMax < p.yMin;
    auto span = [](double pMin, double pMax, double nMin, double nMax, double& from, double& to) {
        if (nMin > pMax) {
            from = pMax - kOverlap;
            to = nMin + kOverlap;
        } else {
            from = nMax - kOverlap;
            to = pMin + kOverlap;
        }
    };
    auto across = [](double pMin, double pMax, double nMin, double nMax, double& from, double& to) {
        const double lo = std::max(pMin, nMin), hi = std::min(pMax, nMax);
        const double wide = std::clamp((pMax - pMin) * 0.5, std::min(1.5, hi - lo), hi - lo);
        const double mid = std::clamp((pMin + pMax) / 2, lo + wide / 2, hi - wide / 2);
        from = mid - wide / 2;
        to = mid + wide / 2;
    };
    engine::Bounds b;
    if (besideY && !besideX) {
        span(p.yMin, p.yMax, n.yMin, n.yMax, b.yMin, b.yMax);
        across(p.xMin, p.xMax, n.xMin, n.xMax, b.xMin, b.xMax);
        toward = n.yMin > p.yMax ? Toward::Down : Toward::Up;
    } else if (besideX && !besideY) {
        span(p.xMin, p.xMax, n.xMin, n.xMax, b.xMin, b.xMax);
        across(p.yMin, p.yMax, n.yMin, n.yMax, b.yMin, b.yMax);
        toward = n.xMin > p.xMax ? Toward::Right : Toward::Left;
    } else {
        span(p.xMin, p.xMax, n.xMin, n.xMax, b.xMin, b.xMax);
        span(p.yMin, p.yMax, n.yMin, n.yMax, b.yMin, b.yMax);
        toward = n.yMin > p.yMax ? Toward::Down : Toward::Up;
    }
    if (b.xMin > b.xMax) std::swap(b.xMin, b.xMax);
    if (b.yMin > b.yMax) std::swap(b.yMin, b.yMax);
    return b;
}

// The outline of a post (or a tang) across the gap `j` (in content units) that widens to a
// foot where it meets the neighbour.
std::vector<engine::Point> joinOutline(const engine::Bounds& j, Toward toward) {
    const double nx = j.width() * 0.15, ny = j.height() * 0.15;  // the part's end is narrower
    switch (toward) {
        case Toward::Down:
            return {
                {j.xMin + nx, j.yMin}, {j.xMax - nx, j.yMin}, {j.xMax, j.yMax}, {j.xMin, j.yMax}};
        case Toward::Up:
            return {
                {j.xMin, j.yMin}, {j.xMax, j.yMin}, {j.xMax - nx, j.yMax}, {j.xMin + nx, j.yMax}};
        case Toward::Right:
            return {
                {j.xMin, j.yMin + ny}, {j.xMax, j.yMin}, {j.xMax, j.yMax}, {j.xMin, j.yMax - ny}};
        case Toward::Left:
            break;
    }
    return {{j.xMin, j.yMin}, {j.xMax, j.yMin + ny}, {j.xMax, j.yMax - ny}, {j.xMin, j.yMax}};
}

// The join drawn in its box (`outline` and `keepClear` in the box's units), lit as its part is,
// with the parts the user works left clear.
SDL_Surface* drawJoin(const Shade& s, bool upright, const std::vector<engine::Point>& outline,
                      const std::vector<engine::Bounds>& keepClear, double w, double h,
                      double pixelsPerUnit) {
    engine::VectorPainter p(w, h, pixelsPerUnit);
    p.polygon(outline);
    if (upright)
        fillBodyAcross(p, s, 0, w);
    else
        fillBody(p, s, 0, h);
    for (const engine::Bounds& b : keepClear) {
        p.rect(b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin);
        p.erase();
    }
    return p.toSurface();
}

// Where a box in content units lies in `space`'s units, as seen from `origin` there.
engine::Bounds inSpace(const engine::Transform& space, const engine::Bounds& b,
                       engine::Point origin) {
    engine::Bounds out = space.apply(b);
    return {out.xMin - origin.x, out.yMin - origin.y, out.xMax - origin.x, out.yMax - origin.y};
}

// Where the object paints on the content area: its box, narrowed to its drawing's opaque
// extent where it is an image.
engine::Bounds paintedBounds(const engine::DisplayObject& o, engine::Assets& assets) {
    const auto* image = dynamic_cast<const engine::Image*>(&o);
    if (!image || !image->texture()) return o.contentBounds();
    const engine::PaintedShare s =
        assets.paintedShare(*image->texture(), image->region()).value_or(engine::PaintedShare{});
    const engine::Bounds b = o.localBounds();
    const double w = b.xMax - b.xMin, h = b.yMax - b.yMin;
    return o.contentTransform().apply(
        engine::Bounds{b.xMin + s.u0 * w, b.yMin + s.v0 * h, b.xMin + s.u1 * w, b.yMin + s.v1 * h});
}

}  // namespace

void StandInJoins::add(const std::shared_ptr<engine::Image>& part, const Shade& shade) {
    if (part) drawn_.push_back({part, shade});
}

void StandInJoins::settle(const Parts& parts, const engine::Group& root, engine::Assets& assets) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (const Drawn& d : drawn_) d.part.lock()->setUnderlay(std::nullopt);

    std::map<const engine::DisplayObject*, engine::Bounds> shown;
    std::vector<const engine::DisplayObject*> worked;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || isPartItself(name) || !under(*o, root) || !drawnAtRest(*o)) continue;
        shown.emplace(o, paintedBounds(*o, assets));
        if (o->onTouch && !o->isBackdrop) worked.push_back(o);
    }
    for (const Drawn& d : drawn_) {
        auto part = d.part.lock();
        auto own = shown.find(part.get());
        if (own == shown.end()) continue;
        const engine::DisplayObject* nearest = nullptr;
        double gap = INFINITY;
        for (const auto& [o, bounds] : shown)
            if (o != part.get())
                if (const double g = gapBetween(own->second, bounds); g < gap) {
                    gap = g;
                    nearest = o;
                }
        if (!nearest || gap <= kMeets || gap > kLongestJoin) continue;
        // The gap is bridged as the gun is seen, then drawn in the part's own units (turned
        // with it where the part stands turned).
        Toward toward = Toward::Down;
        const engine::Bounds across = joinBox(own->second, shown[nearest], toward);
        if (!(across.width() > 0 && across.height() > 0)) continue;
        const engine::Transform toPart = part->contentTransform().inverse();
        std::vector<engine::Point> outline = joinOutline(across, toward);
        engine::Bounds box;
        for (engine::Point& c : outline) box.add(c = toPart.apply(c));
        const double w = box.width(), h = box.height();
        if (!(w > 0 && h > 0)) continue;
        for (engine::Point& c : outline) c = {c.x - box.xMin, c.y - box.yMin};
        const engine::Point origin{box.xMin, box.yMin};
        std::vector<engine::Bounds> keepClear;
        for (const engine::DisplayObject* o : worked) {
            if (o == part.get()) continue;
            const engine::Bounds b = inSpace(toPart, shown[o], origin);
            if (b.xMax > 0 && b.yMax > 0 && b.xMin < w && b.yMin < h)
                keepClear.push_back(
                    {b.xMin - kOverlap, b.yMin - kOverlap, b.xMax + kOverlap, b.yMax + kOverlap});
        }
        const Shade shade = d.shade;
        const bool upright = toward == Toward::Up || toward == Toward::Down;
        DrawingKey key("join");
        key << shade << (upright ? "upright" : "lying") << outline;
        for (const engine::Bounds& b : keepClear) key << b;
        auto texture =
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
                return drawJoin(shade, upright, outline, keepClear, dw, dh, pixelsPerUnit);
            });
        part->setUnderlay(engine::Image::Underlay{texture, box});
    }
}

}  // namespace host
