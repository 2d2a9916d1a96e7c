#include "host/stand_ins/join.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/vector_painter.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/standing_places.hpp"

namespace host {

namespace {

// Parts this close count as meeting; a part farther than the longest join stands where it
// does for another reason (an accessory's rest, a loose piece) and is left alone. How far a join
// reaches is a length of the gun's own (in the units of the whole gun's group), so a gun placed
// larger on the screen, as a shorter part fitted places it, is joined as it is placed smaller.
constexpr double kMeets = 2;
// Drawings meet where one paints within this of the other, in the gun's units: a gap wider than
// a content unit shows on the screen, and the gun is shown at most 1.25 times its size.
constexpr double kDrawingsMeet = 0.8;
constexpr double kLongestJoin = 60;
// Parts that meet corner to corner are joined slantwise only across a gap this short: farther
// apart, a block over the corner would read as a part of its own.
constexpr double kLongestCornerJoin = 8;
// A sight stands on a post, or on a base along the barrel, which may run back a long way to meet
// it: the layouts set a front sight by where the gun's own barrel ends, so a shorter barrel
// fitted leaves it farther ahead.
constexpr double kLongestSightBase = 180;
// A magazine catch hanging below the magazine well stands on a stem up the well to the receiver:
// the magazine it lies over at rest holds nothing to the gun, and leaves it hanging once out.
constexpr double kLongestCatchStem = 120;
// A barrel or muzzle device that a slide drawn back leaves ahead of it runs back along the bore
// into the slide.
constexpr double kLongestBarrelRun = 160;
// Where along a side of a part a post may leave it.
constexpr double kShares[] = {0.5, 0.25, 0.75, 0.1, 0.9};
constexpr double kOverlap = 1;  // how far a join runs into each part it joins
// Parts the user takes off the gun: nothing else is held to the gun by them, or it would float
// once they are out.
constexpr std::string_view kLeavesTheGun[] = {"magazine"};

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

// A butt that slides is held to the gun by the tube it slides on: the join runs back along its
// travel, towards where it stands home, so that what holds it drawn out holds it at every stop
// short of that. None for any other part.
std::optional<Toward> slidesBack(const Parts& parts, const engine::DisplayObject& part) {
    const StockPieceWay* way = stockPieceWay("stock_butt");
    engine::DisplayObject* butt = way ? parts.get(way->name) : nullptr;
    if (!butt || butt != &part) return std::nullopt;
    const StockPieceTravel* t = recordOf<StockPieceTravel>(butt);
    if (!t || turnsOnly(*t) || travelLength(*t) <= 0) return std::nullopt;
    const engine::Point out = wayOut(*way, t);
    if (std::abs(out.x) >= std::abs(out.y)) return out.x > 0 ? Toward::Left : Toward::Right;
    return out.y > 0 ? Toward::Up : Toward::Down;
}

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

// How many content units one unit of the gun's own stands for, as the whole gun is placed.
double unitOf(const engine::Group& root) {
    const engine::Transform t = root.contentTransform();
    return std::sqrt(std::abs(t.a * t.d - t.b * t.c));
}

// The parts in the order of their names, never of where they lie in memory: where two parts
// tie (a ray that meets the near and far legs at once, two pieces as big), the one met first
// wins, and that must be the same in every build of the gun whatever was built before it.
struct ByName {
    bool operator()(const engine::DisplayObject* a, const engine::DisplayObject* b) const {
        if (a->name != b->name) return a->name < b->name;
        return a < b;  // no two parts of a gun share a name
    }
};

using ShownParts = std::map<const engine::DisplayObject*, engine::Bounds, ByName>;

// Whether two drawings meet, worked out once for the same drawings standing in the same places:
// a gun built again asks the same of every pair of its parts. A pair is met either way round
// (each part's own joins are tried against all the others), so it is always asked the same way
// round, by its drawings, and the answer kept serves it either way.
// `unit`: content units a unit of the gun's own.
bool drawingsMeetKept(engine::Assets& assets, const PaintedPart& a, const engine::Bounds& aBox,
                      const PaintedPart& b, const engine::Bounds& bBox, double unit) {
    if (b.key() < a.key()) return drawingsMeetKept(assets, b, bBox, a, aBox, unit);
    const double reach = kDrawingsMeet * unit;
    return assets.keptAnswer("meet " + std::to_string(reach) + " " + a.key() + " | " + b.key(),
                             [&] { return drawingsMeet(a, aBox, b, bBox, reach); });
}

// Which drawn parts hold together as one piece: those whose drawings meet or a join bridges.
class PiecesOfGun {
  public:
    explicit PiecesOfGun(const ShownParts& shown) {
        for (const auto& [o, b] : shown) {
            root_[o] = o;
            area_[o] = b.width() * b.height();
        }
    }
    const engine::DisplayObject* find(const engine::DisplayObject* o) {
        while (root_[o] != o) o = root_[o] = root_[root_[o]];
        return o;
    }
    bool together(const engine::DisplayObject* a, const engine::DisplayObject* b) {
        return find(a) == find(b);
    }
    void join(const engine::DisplayObject* a, const engine::DisplayObject* b) {
        a = find(a), b = find(b);
        if (a == b) return;
        root_[b] = a;
        area_[a] += area_[b];
    }
    int count() {
        int n = 0;
        for (const auto& [o, r] : root_) n += find(o) == o;
        return n;
    }
    // The piece that is the gun: the one with the most drawn area.
    const engine::DisplayObject* largest() {
        const engine::DisplayObject* best = nullptr;
        for (const auto& [o, r] : root_)
            if (find(o) == o && (!best || area_[o] > area_[best])) best = o;
        return best;
    }

  private:
    std::map<const engine::DisplayObject*, const engine::DisplayObject*, ByName> root_;
    std::map<const engine::DisplayObject*, double, ByName> area_;
};

// A post from a part of a piece apart to the nearest drawing of another piece.
struct Reach {
    const engine::DisplayObject* to = nullptr;
    engine::Bounds across;
    Toward toward = Toward::Down;
    double length = 0;
    // A base bent down to the gun, its outline in content units; none: a post across `across`.
    std::vector<engine::Point> bent = {};
};

// The shown parts in the order of ShownParts, laid out once a pose for the many rays cast over
// them.
using ShownInOrder = std::vector<std::pair<const engine::DisplayObject*, const engine::Bounds*>>;

// The parts of other pieces that can stop a ray over `ray` (content units): those whose boxes it
// crosses, and of those the parts the user works only where `ontoWorked`.
ShownInOrder partsInReach(const engine::Bounds& ray, const engine::DisplayObject& part,
                          const ShownInOrder& shown, PiecesOfGun& pieces,
                          const std::vector<const engine::DisplayObject*>& worked,
                          bool ontoWorked) {
    ShownInOrder crossed;
    const engine::DisplayObject* ownPiece = pieces.find(&part);
    for (const auto& [o, b] : shown)
        if (b->xMin <= ray.xMax && ray.xMin <= b->xMax && b->yMin <= ray.yMax &&
            ray.yMin <= b->yMax && pieces.find(o) != ownPiece &&
            (ontoWorked || std::find(worked.begin(), worked.end(), o) == worked.end()))
            crossed.emplace_back(o, b);
    return crossed;
}

// Where a part's own drawing ends along each line a reach is cast on (numbered by the caller),
// worked out once a pose for each line: a part is tried again after every join until the gun
// is one piece, and its drawing stands where it did.
class OwnEdges {
  public:
    template <class Find>
    const std::optional<engine::Point>& along(size_t line, const Find& find) {
        std::optional<std::optional<engine::Point>>& edge = edges_.at(line);
        if (!edge) edge = find();
        return *edge;
    }

  private:
    std::array<std::optional<std::optional<engine::Point>>, 24> edges_;
};

// The shortest reach straight out of a part's drawing (up, down, forward or back, from the
// middle, a quarter, three quarters, a tenth and nine tenths of its side; else slantwise out of
// a corner, where the part meets its neighbour corner to corner) to a drawing of another piece,
// no longer than `longest` of the gun's units, `unit` content units each; into a part the user
// works only where `ontoWorked`; only `along` that way where given (a butt back along its tube).
// A part that `bends` (a sight) that nothing stands straight under or beside stands on a base
// out of its foot, forward or back, bent down onto the gun.
std::optional<Reach> reachFrom(const engine::DisplayObject& part, const engine::Bounds& box,
                               const std::map<const engine::DisplayObject*, PaintedPart>& drawing,
                               const ShownParts& shown, const ShownInOrder& inOrder,
                               PiecesOfGun& pieces, double longest, double unit, bool bends,
                               const std::vector<const engine::DisplayObject*>& worked,
                               bool ontoWorked, StandingPlaces& places, OwnEdges& edges,
                               std::optional<Toward> along = std::nullopt) {
    // Out of the part's own drawing: a join drawn before is drawn anew.
    std::optional<PaintedPart> own;
    auto ownPaints = [&](engine::Point p) {
        if (!own) own.emplace(part, places.contentTransform(part), false);
        return own->paints(p);
    };
    size_t line = 0;
    std::optional<Reach> best;
    struct Way {
        Toward toward;
        double dx, dy;
    };
    // A post is never drawn across a part the user works: it would be cut there.
    auto crossesWorked = [&](const engine::Bounds& post, const engine::DisplayObject* hit) {
        return std::any_of(worked.begin(), worked.end(), [&](const engine::DisplayObject* o) {
            if (o == &part || o == hit) return false;
            const engine::Bounds& w = shown.at(o);
            return w.xMin < post.xMax && post.xMin < w.xMax && w.yMin < post.yMax &&
                   post.yMin < w.yMax;
        });
    };
    // The first drawing of another piece `run` steps of `way` out from `edge`, and how many
    // steps out it lies; none within `farthest` and nearer than the best reach so far.
    auto firstHit =
        [&](const Way& way, engine::Point edge, double step,
            double farthest) -> std::optional<std::pair<const engine::DisplayObject*, double>> {
        const double reach = std::min(farthest, best ? best->length : farthest) / step;
        const engine::Point far{edge.x + way.dx * reach, edge.y + way.dy * reach};
        const auto crossed = partsInReach({std::min(edge.x, far.x), std::min(edge.y, far.y),
                                           std::max(edge.x, far.x), std::max(edge.y, far.y)},
                                          part, inOrder, pieces, worked, ontoWorked);
        if (crossed.empty()) return std::nullopt;
        for (double run = 1; run <= reach; run += 1) {
            const engine::Point q{edge.x + way.dx * run, edge.y + way.dy * run};
            for (const auto& [o, b] : crossed)
                if (q.x >= b->xMin && q.x <= b->xMax && q.y >= b->yMin && q.y <= b->yMax &&
                    drawing.at(o).paints(q))
                    return std::pair{o, run};
        }
        return std::nullopt;
    };
    for (const Way way : {Way{Toward::Up, 0, -1}, Way{Toward::Down, 0, 1}, Way{Toward::Left, -1, 0},
                          Way{Toward::Right, 1, 0}}) {
        if (along && way.toward != *along) {
            line += std::size(kShares);  // the lines of each way keep their places in `edges`
            continue;
        }
        const bool upright = way.dx == 0;
        const double crossMin = upright ? box.xMin : box.yMin;
        const double crossMax = upright ? box.xMax : box.yMax;
        const double cross = crossMax - crossMin;
        for (const double share : kShares) {
            const double at = crossMin + cross * share;
            // Out from the box's middle to where the part's drawing ends that way.
            const std::optional<engine::Point>& edge = edges.along(line++, [&] {
                engine::Point p = upright ? engine::Point{at, (box.yMin + box.yMax) / 2}
                                          : engine::Point{(box.xMin + box.xMax) / 2, at};
                std::optional<engine::Point> last;
                for (; box.xMin - 1 <= p.x && p.x <= box.xMax + 1 && box.yMin - 1 <= p.y &&
                       p.y <= box.yMax + 1;
                     p = {p.x + way.dx, p.y + way.dy})
                    if (ownPaints(p)) last = p;
                return last;
            });
            if (!edge) continue;
            const auto hit = firstHit(way, *edge, 1, longest * unit);
            if (!hit) continue;
            const double run = hit->second;
            const engine::Point q{edge->x + way.dx * run, edge->y + way.dy * run};
            // As wide as half the part across, within what reads as a post.
            const double wide = std::clamp(cross * 0.5, 2.0, 12.0);
            const double from = std::clamp(at - wide / 2, crossMin, crossMax - wide);
            const engine::Point a{edge->x - way.dx * kOverlap, edge->y - way.dy * kOverlap};
            const engine::Point b{q.x + way.dx * kOverlap, q.y + way.dy * kOverlap};
            const engine::Bounds post =
                upright ? engine::Bounds{from, std::min(a.y, b.y), from + wide, std::max(a.y, b.y)}
                        : engine::Bounds{std::min(a.x, b.x), from, std::max(a.x, b.x), from + wide};
            if (!crossesWorked(post, hit->first)) best = Reach{hit->first, post, way.toward, run};
        }
    }
    if (best || along) return best;
    const double diagonal = std::sqrt(2.0);
    for (const Way way : {Way{Toward::Up, -1, -1}, Way{Toward::Up, 1, -1}, Way{Toward::Down, -1, 1},
                          Way{Toward::Down, 1, 1}}) {
        // Out from the box's middle towards its corner, to where the part's drawing ends.
        const engine::Point mid{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
        const engine::Point corner{way.dx < 0 ? box.xMin : box.xMax,
                                   way.dy < 0 ? box.yMin : box.yMax};
        const std::optional<engine::Point>& edge = edges.along(line++, [&] {
            std::optional<engine::Point> last;
            const int steps = int(std::ceil(std::max(box.width(), box.height())));
            for (int i = 0; i <= steps; ++i) {
                const double t = double(i) / std::max(steps, 1);
                const engine::Point p{mid.x + (corner.x - mid.x) * t,
                                      mid.y + (corner.y - mid.y) * t};
                if (ownPaints(p)) last = p;
            }
            return last;
        });
        if (!edge) continue;
        const auto hit =
            firstHit(way, *edge, diagonal, std::min(longest, kLongestCornerJoin) * unit);
        if (!hit) continue;
        const double run = hit->second;
        // A block over the corner, a few units across at least, so that it reads as one.
        const double wide = std::clamp(std::min(box.width(), box.height()) * 0.25, 2.0, 6.0);
        const engine::Point a{edge->x - way.dx * kOverlap, edge->y - way.dy * kOverlap};
        const engine::Point b{edge->x + way.dx * (run + kOverlap),
                              edge->y + way.dy * (run + kOverlap)};
        const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
        const double halfX = std::max(std::abs(b.x - a.x), wide) / 2;
        const double halfY = std::max(std::abs(b.y - a.y), wide) / 2;
        const engine::Bounds block{cx - halfX, cy - halfY, cx + halfX, cy + halfY};
        if (!crossesWorked(block, hit->first) && (!best || run * diagonal < best->length))
            best = Reach{hit->first, block, way.toward, run * diagonal};
    }
    if (best || !bends) return best;
    // The base runs along the foot of the part's drawing, as thick as a quarter of its height.
    const double thick = std::clamp(box.height() * 0.25, 2.0, 6.0);
    const double footY = box.yMax - thick / 2;
    const double farthest = longest * unit;
    for (const double dx : {-1.0, 1.0}) {
        // Where the part's drawing ends that way along its foot.
        std::optional<engine::Point> edge;
        for (engine::Point p{(box.xMin + box.xMax) / 2, footY};
             box.xMin - 1 <= p.x && p.x <= box.xMax + 1; p.x += dx)
            if (ownPaints(p)) edge = p;
        if (!edge) continue;
        // The first place out along the foot that a post straight down from it reaches the gun.
        for (double along = 1; along < farthest && (!best || along < best->length); along += 1) {
            const engine::Point from{edge->x + dx * along, footY};
            const auto hit = firstHit(Way{Toward::Down, 0, 1}, from, 1, farthest - along);
            if (!hit) continue;
            const double x0 = edge->x - dx * kOverlap, x1 = from.x + dx * thick;
            const double top = footY - thick / 2, armFoot = footY + thick / 2;
            const double bottom = footY + hit->second + kOverlap;
            const std::vector<engine::Point> outline = {{x0, top},         {x1, top},
                                                        {x1, bottom},      {from.x, bottom},
                                                        {from.x, armFoot}, {x0, armFoot}};
            const engine::Bounds across{std::min(x0, x1), top, std::max(x0, x1), bottom};
            if (!crossesWorked(across, hit->first))
                best = Reach{hit->first, across, Toward::Down, along + hit->second, outline};
            break;
        }
    }
    return best;
}

// The tube a butt slides on: straight, its ends square.
std::vector<engine::Point> tubeOutline(const engine::Bounds& j) {
    return {{j.xMin, j.yMin}, {j.xMax, j.yMin}, {j.xMax, j.yMax}, {j.xMin, j.yMax}};
}

// The tube is anodised metal whatever the butt is made of, as faded as the butt.
Shade tubeShade(const Shade& part) {
    Shade metal = shadeOf(Finish::Aluminium);
    for (engine::Color* c : {&metal.base, &metal.light, &metal.dark, &metal.edge})
        c->a *= part.base.a;
    return metal;
}

// Draws the join across `across` (content units) beneath the part, in the part's own units,
// with the parts the user works left clear (but for `into`, the part it reaches into); false
// where there is nothing to bridge. A `tube` is the tube a butt slides on rather than a post.
bool drawJoinUnder(engine::Image& part, const Shade& partShade, const engine::Bounds& across,
                   Toward toward, const std::vector<const engine::DisplayObject*>& worked,
                   const ShownParts& shown, engine::Assets& assets, StandingPlaces& places,
                   const engine::DisplayObject* into = nullptr,
                   const std::vector<engine::Point>& bent = {}, bool tube = false) {
    if (!(across.width() > 0 && across.height() > 0)) return false;
    const Shade shade = tube ? tubeShade(partShade) : partShade;
    // The gap is bridged as the gun is seen, then drawn in the part's own units (turned with it
    // where the part stands turned).
    const engine::Transform toPart = places.contentTransform(part).inverse();
    std::vector<engine::Point> outline = tube           ? tubeOutline(across)
                                         : bent.empty() ? joinOutline(across, toward)
                                                        : bent;
    engine::Bounds box;
    for (engine::Point& c : outline) box.add(c = toPart.apply(c));
    const double w = box.width(), h = box.height();
    if (!(w > 0 && h > 0)) return false;
    for (engine::Point& c : outline) c = {c.x - box.xMin, c.y - box.yMin};
    const engine::Point origin{box.xMin, box.yMin};
    std::vector<engine::Bounds> keepClear;
    for (const engine::DisplayObject* o : worked) {
        if (o == &part || o == into) continue;
        const engine::Bounds b = inSpace(toPart, shown.at(o), origin);
        if (b.xMax > 0 && b.yMax > 0 && b.xMin < w && b.yMin < h)
            keepClear.push_back(
                {b.xMin - kOverlap, b.yMin - kOverlap, b.xMax + kOverlap, b.yMax + kOverlap});
    }
    const bool upright = bent.empty() && (toward == Toward::Up || toward == Toward::Down);
    DrawingKey key("join");
    key << shade << (upright ? "upright" : "lying") << outline;
    for (const engine::Bounds& b : keepClear) key << b;
    auto texture =
        assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
            return drawJoin(shade, upright, outline, keepClear, dw, dh, pixelsPerUnit);
        });
    part.setUnderlay(engine::Image::Underlay{texture, box});
    return true;
}

}  // namespace

void StandInJoins::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    const bool sight = look.shape == "front_sight" || look.shape == "rear_sight";
    const double longest = sight                            ? kLongestSightBase
                           : look.shape == "magazine_catch" ? kLongestCatchStem
                                                            : kLongestJoin;
    static const std::set<std::string, std::less<>> alongTheBore = {
        "flash_hider", "muzzle_brake", "compensator", "suppressor", "muzzle_cap"};
    const bool bore = look.shape.starts_with("barrel") || alongTheBore.count(look.shape);
    if (part) drawn_.push_back({part, look.shade, longest, sight, bore});
}

void StandInJoins::settle(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                          const EachPose& eachPose) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (const Drawn& d : drawn_) d.part.lock()->setUnderlay(std::nullopt);
    // The gun is joined where it stands first; in each other pose only what that pose leaves
    // apart (a charging handle drawn back clear of its receiver, a barrel no longer held by the
    // slide over it) is joined too, by a part that has no join yet, so every join holds in every
    // pose.
    bool first = true;
    auto settleHere = [&] {
        settleInPose(parts, root, assets, first);
        first = false;
    };
    eachPose ? eachPose(settleHere) : settleHere();
}

void StandInJoins::settleInPose(const Parts& parts, const engine::Group& root,
                                engine::Assets& assets, bool first) {
    // Nothing moves while one pose is joined.
    StandingPlaces places;
    ShownParts shown;
    std::vector<const engine::DisplayObject*> worked;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || isPartItself(name) || !under(*o, root) || !drawnAtRest(*o)) continue;
        const auto painted = paintedBounds(*o, assets, places.contentTransform(*o));
        if (!painted) continue;
        // A part the user takes off the gun holds nothing to it, nor is held by a join.
        if (std::find(std::begin(kLeavesTheGun), std::end(kLeavesTheGun), name) !=
            std::end(kLeavesTheGun))
            continue;
        shown.emplace(o, *painted);
        if (o->onTouch && !o->isBackdrop) worked.push_back(o);
    }
    PiecesOfGun pieces(shown);
    const double unit = unitOf(root);
    std::map<const engine::DisplayObject*, PaintedPart> drawing;
    for (const auto& [o, bounds] : shown)
        drawing.emplace(o, PaintedPart(*o, places.contentTransform(*o)));
    auto meetsAnother = [&](const engine::DisplayObject* part) {
        for (const auto& [o, bounds] : shown)
            if (o != part && gapBetween(shown.at(part), bounds) <= kMeets &&
                drawingsMeetKept(assets, drawing.at(part), shown.at(part), drawing.at(o), bounds,
                                 unit))
                return true;
        return false;
    };
    for (const Drawn& d : drawn_) {
        auto part = d.part.lock();
        auto own = shown.find(part.get());
        // A butt drawn out reaches back along its tube, below: a post across to the nearest
        // box would leave it at the next stop.
        if (own == shown.end() || (!first && part->underlay()) ||
            (!first && slidesBack(parts, *part)) || meetsAnother(part.get()))
            continue;
        const engine::DisplayObject* nearest = nullptr;
        double gap = INFINITY;
        for (const auto& [o, bounds] : shown)
            if (o != part.get())
                if (const double g = gapBetween(own->second, bounds); g < gap) {
                    gap = g;
                    nearest = o;
                }
        if (!nearest || gap <= kMeets || gap > kLongestJoin * unit) continue;
        // A sight stands on a post or a base, never on a block over a corner: one that meets its
        // nearest part corner to corner is joined by its reach below.
        const engine::Bounds& n = shown[nearest];
        const bool corner = (n.xMin > own->second.xMax || n.xMax < own->second.xMin) &&
                            (n.yMin > own->second.yMax || n.yMax < own->second.yMin);
        if (d.standsOnBase && corner) continue;
        Toward toward = Toward::Down;
        const engine::Bounds across = joinBox(own->second, shown[nearest], toward);
        if (drawJoinUnder(*part, d.shade, across, toward, worked, shown, assets, places))
            drawing.insert_or_assign(part.get(),
                                     PaintedPart(*part, places.contentTransform(*part)));
    }

    // Boxes that touch need not mean drawings that do: the pieces are found by the drawings.
    for (auto a = shown.begin(); a != shown.end(); ++a)
        for (auto b = std::next(a); b != shown.end(); ++b)
            if (!pieces.together(a->first, b->first) &&
                gapBetween(a->second, b->second) <= kMeets &&
                drawingsMeetKept(assets, drawing.at(a->first), a->second, drawing.at(b->first),
                                 b->second, unit))
                pieces.join(a->first, b->first);
    // A piece apart from the gun reaches it from the one of its stand-ins without a join that
    // is nearest: a post, strut or tang from where that part's drawing ends to where the
    // gun's begins.
    std::set<const engine::DisplayObject*> reached;
    std::map<const engine::DisplayObject*, OwnEdges> edges;
    ShownInOrder inOrder;
    for (const auto& [o, b] : shown) inOrder.emplace_back(o, &b);
    for (size_t tries = shown.size(); tries > 0 && pieces.count() > 1; --tries) {
        const engine::DisplayObject* gun = pieces.largest();
        const Drawn* from = nullptr;
        std::optional<Reach> best;
        // A part the user works moves away from what stands on it: a post reaches one only
        // where nothing else is in reach.
        for (const bool ontoWorked : {false, true}) {
            for (const Drawn& d : drawn_) {
                auto part = d.part.lock();
                // A join drawn before that left the part apart (cut where a control lies) is
                // drawn anew; one drawn here is kept.
                if (reached.count(part.get()) || !shown.count(part.get()) ||
                    pieces.together(part.get(), gun) || (!first && part->underlay()))
                    continue;
                std::optional<Reach> r =
                    reachFrom(*part, shown.at(part.get()), drawing, shown, inOrder, pieces,
                              d.longest, unit, d.standsOnBase, worked, ontoWorked, places,
                              edges[part.get()], slidesBack(parts, *part));
                if (!r && !first && d.alongTheBore)
                    r = reachFrom(*part, shown.at(part.get()), drawing, shown, inOrder, pieces,
                                  kLongestBarrelRun, unit, false, worked, ontoWorked, places,
                                  edges[part.get()], Toward::Right);
                if (r && (!best || r->length < best->length)) {
                    best = r;
                    from = &d;
                }
            }
            if (best) break;
        }
        if (!best) return;
        auto part = from->part.lock();
        if (!drawJoinUnder(*part, from->shade, best->across, best->toward, worked, shown, assets,
                           places, best->to, best->bent, slidesBack(parts, *part).has_value()))
            return;
        drawing.insert_or_assign(part.get(), PaintedPart(*part, places.contentTransform(*part)));
        reached.insert(part.get());
        pieces.join(part.get(), best->to);
    }
}

}  // namespace host
