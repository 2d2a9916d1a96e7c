#include "host/stand_ins/join.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/vector_painter.hpp"
#include "host/parts.hpp"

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

// The join's box in the part's coordinates, reaching from inside the part to inside its
// neighbour: a post or a tang as wide as half the part across where the two overlap, or a
// block over the corner between them where they do not.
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

// A post (or a tang) that widens to a foot where it meets the neighbour, lit as its part is.
SDL_Surface* drawJoin(const Shade& s, Toward toward, const std::vector<engine::Bounds>& keepClear,
                      double w, double h, double pixelsPerUnit) {
    engine::VectorPainter p(w, h, pixelsPerUnit);
    const double nx = w * 0.15, ny = h * 0.15;  // how much narrower the part's end is
    switch (toward) {
        case Toward::Down:
            p.polygon({{nx, 0}, {w - nx, 0}, {w, h}, {0, h}});
            break;
        case Toward::Up:
            p.polygon({{0, 0}, {w, 0}, {w - nx, h}, {nx, h}});
            break;
        case Toward::Right:
            p.polygon({{0, ny}, {w, 0}, {w, h}, {0, h - ny}});
            break;
        case Toward::Left:
            p.polygon({{0, 0}, {w, ny}, {w, h - ny}, {0, h}});
            break;
    }
    if (toward == Toward::Up || toward == Toward::Down)
        fillBodyAcross(p, s, 0, w);
    else
        fillBody(p, s, 0, h);
    for (const engine::Bounds& b : keepClear) {
        p.rect(b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin);
        p.erase();
    }
    return p.toSurface();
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
        shown.emplace(o, o->contentBounds());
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
        const engine::Transform toPart = part->contentTransform().inverse();
        Toward toward = Toward::Down;
        const engine::Bounds box =
            joinBox(part->localBounds(), toPart.apply(shown[nearest]), toward);
        const double w = box.xMax - box.xMin, h = box.yMax - box.yMin;
        if (!(w > 0 && h > 0)) continue;
        // The parts the user works that the join would lie over, in the join's own units.
        std::vector<engine::Bounds> keepClear;
        for (const engine::DisplayObject* o : worked) {
            if (o == part.get()) continue;
            engine::Bounds b = toPart.apply(shown[o]);
            b = {b.xMin - box.xMin - kOverlap, b.yMin - box.yMin - kOverlap,
                 b.xMax - box.xMin + kOverlap, b.yMax - box.yMin + kOverlap};
            if (b.xMax > 0 && b.yMax > 0 && b.xMin < w && b.yMin < h) keepClear.push_back(b);
        }
        const Shade shade = d.shade;
        auto texture =
            assets
                .drawn(w, h,
                       [&](double dw, double dh, double pixelsPerUnit) {
                           return drawJoin(shade, toward, keepClear, dw, dh, pixelsPerUnit);
                       })
                .texture;
        part->setUnderlay(engine::Image::Underlay{texture, box});
    }
}

}  // namespace host
