#include "host/stand_ins/join.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/vector_painter.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/standing_places.hpp"

namespace host {

namespace {

using drawn_parts::drawnAtRest;
using drawn_parts::isPartItself;
using drawn_parts::under;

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
// A charging handle that the bolt drawn back leaves clear behind its receiver runs forward along
// its line into the receiver, as its shaft does in the real receiver's channel: a post down from
// it onto what stands behind the receiver would hang there with the bolt home.
constexpr double kLongestHandleRun = 160;
// How far above and below the post a reach forward would draw the handle's drawing is read, for
// the thickness of its shaft.
constexpr double kShaftRead = 12;
// Where along a side of a part a post may leave it.
constexpr double kShares[] = {0.5, 0.25, 0.75, 0.1, 0.9};
constexpr double kOverlap = 1;  // how far a join runs into each part it joins
// How many parts' edges are kept, from one pose and one settle to the next: a gun's parts in
// its poses many times over.
constexpr size_t kKeptEdges = 2048;
// How many poses' joins are kept: the poses of the guns built lately.
constexpr size_t kKeptPoses = 512;
// Parts the user takes off the gun: nothing else is held to the gun by them, or it would float
// once they are out.
constexpr std::string_view kLeavesTheGun[] = {"magazine"};

double gapBetween(const engine::Bounds& a, const engine::Bounds& b) {
    const double dx = std::max({0.0, a.xMin - b.xMax, b.xMin - a.xMax});
    const double dy = std::max({0.0, a.yMin - b.yMax, b.yMin - a.yMax});
    // Most pairs overlap one way or both: hypot gives the other gap exactly then, at a cost.
    if (dx == 0) return dy;
    if (dy == 0) return dx;
    return std::hypot(dx, dy);
}

// Which way from the part the join runs to its neighbour.
enum class Toward { Up, Down, Left, Right };

// A butt that slides is held to the gun by the tube it slides on: the join runs back along its
// travel, towards where it stands home, so that what holds it drawn out holds it at every stop
// short of that. None for any other part. The butt is found once a pose, as every drawn part is
// asked it.
class SlidesBack {
  public:
    explicit SlidesBack(const Parts& parts) {
        const StockPieceWay* way = stockPieceWay("stock_butt");
        engine::DisplayObject* butt = way ? parts.get(way->name) : nullptr;
        butt_ = butt;
        const StockPieceTravel* t = butt ? recordOf<StockPieceTravel>(butt) : nullptr;
        if (!t || turnsOnly(*t) || travelLength(*t) <= 0) return;
        const engine::Point out = wayOut(*way, t);
        if (std::abs(out.x) >= std::abs(out.y))
            toward_ = out.x > 0 ? Toward::Left : Toward::Right;
        else
            toward_ = out.y > 0 ? Toward::Up : Toward::Down;
    }
    std::optional<Toward> operator()(const engine::DisplayObject& part) const {
        return &part == butt_ ? toward_ : std::nullopt;
    }

  private:
    const engine::DisplayObject* butt_ = nullptr;
    std::optional<Toward> toward_;
};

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

// A part shown in a pose and where it paints on the content area.
struct ShownPart {
    const engine::DisplayObject* part = nullptr;
    engine::Bounds box;
    const engine::Group* slot = nullptr;  // the fitted slot that draws it, if one does
};

// Whether `a` and `b` hold each other where their drawings meet: what two slots draw is each
// mounted on its own rail, and a sight butted against the next one along the rail stands on its
// rail still, not on its neighbour.
bool holdEachOther(const ShownPart& a, const ShownPart& b) {
    return !a.slot || !b.slot || a.slot == b.slot;
}

// The parts shown in a pose, sorted once ByName: each is known by its place in this order, so
// the many rays cast over them and the pieces they form look a part up by index rather than
// comparing names.
using ShownParts = std::vector<ShownPart>;
constexpr size_t kNoPart = SIZE_MAX;

// Whether two drawings meet, worked out once for the same drawings standing in the same places:
// a gun built again asks the same of every pair of its parts. A pair is met either way round
// (each part's own joins are tried against all the others), so it is always asked the same way
// round, by its drawings, and the answer kept serves it either way.
// `reachText`: how near counts as meeting (kDrawingsMeet content units a unit of the gun's own,
// `reach`), as it is written in the key.
bool drawingsMeetKept(engine::Assets& assets, const PaintedPart& a, const engine::Bounds& aBox,
                      const PaintedPart& b, const engine::Bounds& bBox, double reach,
                      const std::string& reachText) {
    if (b.key() < a.key()) return drawingsMeetKept(assets, b, bBox, a, aBox, reach, reachText);
    std::string key;
    key.reserve(5 + reachText.size() + a.key().size() + 3 + b.key().size() + 8 * sizeof(double));
    key.append("meet ").append(reachText).append(" ").append(a.key()).append(" | ").append(b.key());
    // The boxes walked over name the answer too: a part's box takes in what it is drawn with
    // beyond its drawing (a body another rule draws it on), which the drawing's key leaves out.
    for (const engine::Bounds* box : {&aBox, &bBox}) {
        const double sides[4] = {box->xMin, box->yMin, box->xMax, box->yMax};
        key.append(reinterpret_cast<const char*>(sides), sizeof sides);
    }
    return assets.keptAnswer(key, [&] { return drawingsMeet(a, aBox, b, bBox, reach); });
}

// Which drawn parts hold together as one piece: those whose drawings meet or a join bridges.
// Parts are known by their places in ShownParts.
class PiecesOfGun {
  public:
    explicit PiecesOfGun(const ShownParts& shown) : root_(shown.size()), area_(shown.size()) {
        for (size_t i = 0; i < shown.size(); ++i) {
            root_[i] = i;
            area_[i] = shown[i].box.width() * shown[i].box.height();
        }
    }
    size_t find(size_t o) {
        while (root_[o] != o) o = root_[o] = root_[root_[o]];
        return o;
    }
    bool together(size_t a, size_t b) { return find(a) == find(b); }
    void join(size_t a, size_t b) {
        a = find(a), b = find(b);
        if (a == b) return;
        root_[b] = a;
        area_[a] += area_[b];
    }
    int count() {
        int n = 0;
        for (size_t o = 0; o < root_.size(); ++o) n += find(o) == o;
        return n;
    }
    // The piece that is the gun: the one with the most drawn area.
    size_t largest() {
        size_t best = kNoPart;
        for (size_t o = 0; o < root_.size(); ++o)
            if (find(o) == o && (best == kNoPart || area_[o] > area_[best])) best = o;
        return best;
    }

  private:
    std::vector<size_t> root_;
    std::vector<double> area_;
};

// Whether a drawing paints anywhere over `area` (content units), looked for a unit apart in
// the middle of each step across it, and at least once across the narrowest area.
bool paintsOver(const PaintedPart& drawing, const engine::Bounds& area) {
    const int across = std::max(1, int(std::ceil(area.width())));
    const int down = std::max(1, int(std::ceil(area.height())));
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i)
            if (drawing.paints({area.xMin + area.width() * (i + 0.5) / across,
                                area.yMin + area.height() * (j + 0.5) / down}))
                return true;
    return false;
}

// A post from a part of a piece apart to the nearest drawing of another piece.
struct Reach {
    size_t to = kNoPart;
    engine::Bounds across;
    Toward toward = Toward::Down;
    double length = 0;
    // A base bent down to the gun, its outline in content units; none: a post across `across`.
    std::vector<engine::Point> bent = {};
};

// What one pose's joins are worked out over: the shown parts, their drawings (with the joins
// drawn so far), and the parts the user works, each known by its place in `shown`.
struct PoseParts {
    ShownParts shown;
    std::vector<PaintedPart> drawing;
    std::vector<size_t> worked;  // in the order the parts are listed
    std::vector<char> isWorked;  // by place in `shown`
};

// The parts of other pieces that can stop a ray over `ray` (content units): those whose boxes it
// crosses, and of those the parts the user works only where `ontoWorked`; in the order of
// `shown`, into `crossed`.
void partsInReach(const engine::Bounds& ray, size_t part, const PoseParts& pose,
                  PiecesOfGun& pieces, bool ontoWorked, std::vector<size_t>& crossed) {
    crossed.clear();
    const size_t ownPiece = pieces.find(part);
    for (size_t o = 0; o < pose.shown.size(); ++o) {
        const engine::Bounds& b = pose.shown[o].box;
        if (b.xMin <= ray.xMax && ray.xMin <= b.xMax && b.yMin <= ray.yMax && ray.yMin <= b.yMax &&
            pieces.find(o) != ownPiece && (ontoWorked || !pose.isWorked[o]))
            crossed.push_back(o);
    }
}

// Narrows the whole steps `first` to `last` out from `from` by `d` (none, or a unit either way)
// to those that may stand within `min` to `max`, a step more either way for the rounding of
// where each step lands; false where none can.
bool stepsWithin(double d, double from, double min, double max, double& first, double& last) {
    if (d == 0) return from >= min && from <= max;
    const double lo = d > 0 ? min - from : from - max, hi = d > 0 ? max - from : from - min;
    first = std::max(first, std::floor(lo) - 1);
    last = std::min(last, std::ceil(hi) + 1);
    return first <= last;
}

// Where a part's own drawing ends along each line a reach is cast on (numbered by the caller),
// none where it ends nowhere, unknown until asked.
using EdgeLines = std::array<std::optional<std::optional<engine::Point>>, 24>;

// Each part's edges by its drawing and where it stands, kept with the drawings from one build of
// the gun to the next.
struct KeptEdges {
    std::unordered_map<std::string, EdgeLines> byDrawing;
};

KeptEdges& keptEdges(engine::Assets& assets) {
    return assets.keptStore<KeptEdges>("join edges");
}

// The joins each pose of a gun was joined with, by all they are worked out from: the final join
// (or none) of each drawn part shown, in the order the parts are drawn. A join's drawing is held
// only as long as the assets' cache or a part holds it: a pose one of whose joins' drawings was
// given up is joined anew.
struct KeptJoin {
    std::optional<engine::Image::Underlay> join;  // its drawing held apart, below
    std::weak_ptr<engine::Texture> drawing;
    bool drawn = false;  // whether the join had a drawing at all
};
struct KeptJoins {
    std::unordered_map<std::string, std::vector<KeptJoin>> byPose;
};

// A part's edges, each worked out once for its drawing where it stands: a part is tried again
// after every join until the gun is one piece, and in every pose, and most parts stand where
// they did, in every build of the gun.
class OwnEdges {
  public:
    explicit OwnEdges(EdgeLines& lines) : edges_(&lines) {}
    template <class Find>
    const std::optional<engine::Point>& along(size_t line, const Find& find) {
        std::optional<std::optional<engine::Point>>& edge = edges_->at(line);
        if (!edge) edge = find();
        return *edge;
    }

  private:
    EdgeLines* edges_;
};

// The shortest reach straight out of a part's drawing (up, down, forward or back, from the
// middle, a quarter, three quarters, a tenth and nine tenths of its side; else slantwise out of
// a corner, where the part meets its neighbour corner to corner) to a drawing of another piece,
// no longer than `longest` of the gun's units, `unit` content units each; into a part the user
// works only where `ontoWorked`; only `along` that way where given (a butt back along its tube).
// A part that `bends` (a sight) that nothing stands straight under or beside stands on a base
// out of its foot, forward or back, bent down onto the gun.
// `crossed`: room for the parts a ray crosses, kept from one ray to the next; `lookedAt` marks
// (by place in `pose.shown`) each part whose drawing a ray looked at.
std::optional<Reach> reachFrom(size_t self, const PoseParts& pose, PiecesOfGun& pieces,
                               double longest, double unit, bool bends, bool ontoWorked,
                               StandingPlaces& places, OwnEdges edges, std::vector<size_t>& crossed,
                               std::vector<char>& lookedAt,
                               std::optional<Toward> along = std::nullopt) {
    const engine::DisplayObject& part = *pose.shown[self].part;
    const engine::Bounds& box = pose.shown[self].box;
    // Out of the part's own drawing: a join drawn before is drawn anew.
    std::optional<PaintedPart> own;
    auto ownPaints = [&](engine::Point p) {
        if (!own) own.emplace(part, places.contentTransform(part), false);
        return own->paints(p);
    };
    // The last of the points a line out of the part steps over that its drawing paints: looked
    // for from the far end, where the drawing ends, so that a part drawn solid is asked about a
    // point or two rather than every point from its middle out.
    std::vector<engine::Point> steps;
    auto lastPainted = [&]() -> std::optional<engine::Point> {
        for (auto p = steps.rbegin(); p != steps.rend(); ++p)
            if (ownPaints(*p)) return *p;
        return std::nullopt;
    };
    size_t line = 0;
    std::optional<Reach> best;
    struct Way {
        Toward toward;
        double dx, dy;
    };
    // A post is never drawn across a part the user works: it would be cut there. A straight
    // post's ends (`upright`: its top and foot, else its sides) run into the parts it joins: a
    // worked part whose box reaches only into them crosses the post only where it paints there
    // (a turned leg's box reaches far past its drawing).
    auto crossesWorked = [&](const engine::Bounds& post, size_t hit,
                             std::optional<bool> upright = std::nullopt) {
        engine::Bounds between = post;
        if (upright) {
            (*upright ? between.yMin : between.xMin) += kOverlap;
            (*upright ? between.yMax : between.xMax) -= kOverlap;
        }
        return std::any_of(pose.worked.begin(), pose.worked.end(), [&](size_t o) {
            if (o == self || o == hit) return false;
            const engine::Bounds& w = pose.shown[o].box;
            const engine::Bounds over{std::max(w.xMin, post.xMin), std::max(w.yMin, post.yMin),
                                      std::min(w.xMax, post.xMax), std::min(w.yMax, post.yMax)};
            if (over.xMin >= over.xMax || over.yMin >= over.yMax) return false;
            const bool intoEndsOnly = w.xMin >= between.xMax || between.xMin >= w.xMax ||
                                      w.yMin >= between.yMax || between.yMin >= w.yMax;
            return !intoEndsOnly || paintsOver(pose.drawing[o], over);
        });
    };
    // The first drawing of another piece `run` steps of `way` out from `edge`, and how many
    // steps out it lies; none within `farthest` and nearer than the best reach so far.
    auto firstHit = [&](const Way& way, engine::Point edge, double step,
                        double farthest) -> std::optional<std::pair<size_t, double>> {
        const double reach = std::min(farthest, best ? best->length : farthest) / step;
        const engine::Point far{edge.x + way.dx * reach, edge.y + way.dy * reach};
        partsInReach({std::min(edge.x, far.x), std::min(edge.y, far.y), std::max(edge.x, far.x),
                      std::max(edge.y, far.y)},
                     self, pose, pieces, ontoWorked, crossed);
        if (crossed.empty()) return std::nullopt;
        for (const size_t o : crossed) lookedAt[o] = 1;
        // The nearest step out whose point a crossed drawing paints, and of drawings met at one
        // step, the one crossed first: each part is walked only over the steps at which the ray
        // stands within its box (a step more either way, the points tried as the walk works them
        // out), and only nearer than what was met before it.
        std::optional<std::pair<size_t, double>> hit;
        for (const size_t o : crossed) {
            const engine::Bounds& b = pose.shown[o].box;
            double first = 1, last = reach;
            if (!stepsWithin(way.dx, edge.x, b.xMin, b.xMax, first, last) ||
                !stepsWithin(way.dy, edge.y, b.yMin, b.yMax, first, last))
                continue;
            for (double run = first; run <= last && (!hit || run < hit->second); run += 1) {
                const engine::Point q{edge.x + way.dx * run, edge.y + way.dy * run};
                if (q.x >= b.xMin && q.x <= b.xMax && q.y >= b.yMin && q.y <= b.yMax &&
                    pose.drawing[o].paints(q)) {
                    hit = std::pair{o, run};
                    break;
                }
            }
        }
        // What another slot draws stops the ray but holds nothing it meets.
        if (hit && !holdEachOther(pose.shown[self], pose.shown[hit->first])) return std::nullopt;
        return hit;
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
                steps.clear();
                for (; box.xMin - 1 <= p.x && p.x <= box.xMax + 1 && box.yMin - 1 <= p.y &&
                       p.y <= box.yMax + 1;
                     p = {p.x + way.dx, p.y + way.dy})
                    steps.push_back(p);
                return lastPainted();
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
            if (!crossesWorked(post, hit->first, upright))
                best = Reach{hit->first, post, way.toward, run};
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
            steps.clear();
            const int count = int(std::ceil(std::max(box.width(), box.height())));
            for (int i = 0; i <= count; ++i) {
                const double t = double(i) / std::max(count, 1);
                steps.push_back({mid.x + (corner.x - mid.x) * t, mid.y + (corner.y - mid.y) * t});
            }
            return lastPainted();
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
        steps.clear();
        for (engine::Point p{(box.xMin + box.xMax) / 2, footY};
             box.xMin - 1 <= p.x && p.x <= box.xMax + 1; p.x += dx)
            steps.push_back(p);
        const std::optional<engine::Point> edge = lastPainted();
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
// The part is `self` in `pose`, `into` too where given.
bool drawJoinUnder(engine::Image& part, size_t self, const Shade& partShade,
                   const engine::Bounds& across, Toward toward, const PoseParts& pose,
                   engine::Assets& assets, StandingPlaces& places, size_t into = kNoPart,
                   const std::vector<engine::Point>& bent = {}, bool tube = false,
                   bool* leftClear = nullptr) {
    if (!(across.width() > 0 && across.height() > 0)) return false;
    const Shade shade = tube ? tubeShade(partShade) : partShade;
    // The gap is bridged as the gun is seen, then drawn in the part's own units as its drawing
    // lies (turned with it where the part stands turned, and through the pose or shift another
    // rule draws it in, moved along the gun, stretched or hung lower): the join stands where it
    // was worked out, on the drawing, never where the drawing would stand unmoved.
    const engine::Transform toPart = (places.contentTransform(part) * part.posing()).inverse();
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
    for (const size_t o : pose.worked) {
        if (o == self || o == into) continue;
        const engine::Bounds b = inSpace(toPart, pose.shown[o].box, origin);
        if (b.xMax > 0 && b.yMax > 0 && b.xMin < w && b.yMin < h)
            keepClear.push_back(
                {b.xMin - kOverlap, b.yMin - kOverlap, b.xMax + kOverlap, b.yMax + kOverlap});
    }
    if (leftClear) *leftClear = !keepClear.empty();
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

// Whether the join drawn beneath `part` (standing `at` on the content area) across `across`
// hangs on the part: somewhere over it the join paints where the part's own drawing does not,
// within `reach` of where that drawing does.
bool joinMeetsItsPart(const engine::Image& part, const engine::Transform& at,
                      const engine::Bounds& across, double reach) {
    const PaintedPart whole(part, at), own(part, at, false);
    const engine::Point around[] = {{0, 0}, {reach, 0}, {-reach, 0}, {0, reach}, {0, -reach}};
    for (double y = across.yMin - reach; y <= across.yMax + reach; y += 1)
        for (double x = across.xMin - reach; x <= across.xMax + reach; x += 1) {
            const engine::Point p{x, y};
            if (!whole.paints(p) || own.paints(p)) continue;
            if (std::any_of(std::begin(around), std::end(around), [&](engine::Point d) {
                    return own.paints({p.x + d.x, p.y + d.y});
                }))
                return true;
        }
    return false;
}

// The reach forward out of a handle `handle` (its own drawing) as the handle's shaft: as thick
// as the handle's drawing is at its front, where the reach leaves it, and at that height.
std::optional<Reach> shaftOf(std::optional<Reach> reach, const PaintedPart& handle) {
    if (!reach) return reach;
    // Just inside the handle's drawn front, where the reach leaves it.
    const double x = reach->across.xMax - kOverlap + kDrawingsMeet / 2;
    std::optional<double> top, foot;
    for (double y = reach->across.yMin - kShaftRead; y <= reach->across.yMax + kShaftRead;
         y += 0.25)
        if (handle.paints({x, y})) {
            if (!top) top = y;
            foot = y;
        }
    if (top && *foot > *top) {
        reach->across.yMin = *top;
        reach->across.yMax = *foot;
    }
    return reach;
}

}  // namespace

StandInJoins::StandInJoins() = default;
StandInJoins::~StandInJoins() = default;

void StandInJoins::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    const bool sight = look.shape.starts_with("front_sight") || look.shape == "rear_sight";
    const double longest = sight                                      ? kLongestSightBase
                           : look.shape.starts_with("magazine_catch") ? kLongestCatchStem
                                                                      : kLongestJoin;
    static const std::set<std::string, std::less<>> alongTheBore = {
        "flash_hider", "muzzle_brake", "compensator", "suppressor", "muzzle_cap"};
    const bool bore = look.shape.starts_with("barrel") || alongTheBore.count(look.shape);
    if (part)
        drawn_.push_back({part, look.shade, longest, sight, bore, look.shape == "charging_handle"});
}

void StandInJoins::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) {
        d.part.lock()->setUnderlay(std::nullopt);
        d.joinedWhileMoving = false;
    }
}

void StandInJoins::settle(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                          const EachPose& eachPose, const BodyOf& bodyOf) {
    takeAway();
    // The edges of drawings that stood where they do no longer are forgotten now and then.
    if (KeptEdges& kept = keptEdges(assets); kept.byDrawing.size() > kKeptEdges)
        kept.byDrawing.clear();
    // The gun is joined where it stands first; in each other pose only what that pose leaves
    // apart (a charging handle drawn back clear of its receiver, a barrel no longer held by the
    // slide over it) is joined too, by a part that has no join yet, so every join holds in every
    // pose.
    bool first = true;
    auto settleHere = [&] {
        settleInPose(parts, root, assets, first, bodyOf);
        first = false;
    };
    eachPose ? eachPose(settleHere) : settleHere();
}

void StandInJoins::settleOf(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                            const std::set<const engine::DisplayObject*>& moving,
                            const BodyOf& bodyOf) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    // The moving parts are joined anew, and so is any part with no join of its own: one the
    // moving parts held to the gun where they stood (a bipod's body on its folded legs) reaches
    // it itself once they have left. A join drawn so, for where the moving parts stood, goes
    // with them.
    std::set<const engine::DisplayObject*> joining;
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        if (moving.count(part.get()) || d.joinedWhileMoving) part->setUnderlay(std::nullopt);
        d.joinedWhileMoving = false;
        if (!part->underlay()) joining.insert(part.get());
    }
    settleInPose(parts, root, assets, true, bodyOf, &joining);
    for (Drawn& d : drawn_)
        if (auto part = d.part.lock(); !moving.count(part.get()) && joining.count(part.get()))
            d.joinedWhileMoving = part->underlay().has_value();
}

void StandInJoins::settleInPose(const Parts& parts, const engine::Group& root,
                                engine::Assets& assets, bool first, const BodyOf& bodyOf,
                                const std::set<const engine::DisplayObject*>* only) {
    // Nothing moves while one pose is joined.
    StandingPlaces places;
    const SlidesBack slidesBack(parts);
    PoseParts pose;
    std::vector<const engine::DisplayObject*> workedListed;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || isPartItself(name) || !under(*o, root) || !drawnAtRest(*o)) continue;
        auto painted = paintedBounds(*o, assets, places.contentTransform(*o));
        if (!painted) continue;
        // A riser drawn on the part is the part's own: it holds what it reaches.
        if (const auto* image = dynamic_cast<const engine::Image*>(o);
            image && image->riser() && image->riser()->texture && !image->pose())
            painted->add(places.contentTransform(*o).apply(image->riser()->box));
        // So is a piece hung beneath it that a finger means it by (a folded stock's hinge block
        // left standing where it stands open), where its pose lays it.
        if (const auto* image = dynamic_cast<const engine::Image*>(o);
            image && image->hanging() && image->hanging()->texture &&
            image->hanging()->drawnFor.lock().get() == o)
            painted->add(
                (places.contentTransform(*o) * image->posing()).apply(image->hanging()->box));
        // So is a body another rule drew it on with, where its drawing is.
        if (const auto* image = dynamic_cast<const engine::Image*>(o); image && bodyOf)
            if (const std::optional<engine::Bounds> body = bodyOf(*o))
                painted->add((places.contentTransform(*o) * image->posing()).apply(*body));
        // A part the user takes off the gun holds nothing to it, nor is held by a join.
        if (std::find(std::begin(kLeavesTheGun), std::end(kLeavesTheGun), name) !=
            std::end(kLeavesTheGun))
            continue;
        pose.shown.push_back({o, *painted, slotDrawing(*o)});
        if (o->onTouch && !o->isBackdrop) workedListed.push_back(o);
    }
    ShownParts& shown = pose.shown;
    // A part listed under two names is shown once, where it was first listed.
    std::stable_sort(shown.begin(), shown.end(), [](const ShownPart& a, const ShownPart& b) {
        return ByName{}(a.part, b.part);
    });
    shown.erase(
        std::unique(shown.begin(), shown.end(),
                    [](const ShownPart& a, const ShownPart& b) { return a.part == b.part; }),
        shown.end());
    std::unordered_map<const engine::DisplayObject*, size_t> placeOf;
    placeOf.reserve(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) placeOf.emplace(shown[i].part, i);
    pose.isWorked.assign(shown.size(), 0);
    for (const engine::DisplayObject* o : workedListed) {
        pose.worked.push_back(placeOf.at(o));
        pose.isWorked[pose.worked.back()] = 1;
    }
    PiecesOfGun pieces(shown);
    const double unit = unitOf(root);
    const double meetReach = kDrawingsMeet * unit;
    const std::string meetReachText = std::to_string(meetReach);
    pose.drawing.reserve(shown.size());
    for (const ShownPart& s : shown)
        pose.drawing.emplace_back(*s.part, places.contentTransform(*s.part), true, true);
    // Whether two drawings meet, asked once a pair until one of them is drawn anew (the answer
    // is the same whichever way round it is asked).
    std::vector<signed char> met(shown.size() * shown.size(), -1);
    auto knownMeeting = [&](size_t a, size_t b) -> signed char& {
        return met[std::min(a, b) * shown.size() + std::max(a, b)];
    };
    auto meet = [&](size_t a, size_t b) {
        signed char& known = knownMeeting(a, b);
        if (known < 0)
            known = drawingsMeetKept(assets, pose.drawing[a], shown[a].box, pose.drawing[b],
                                     shown[b].box, meetReach, meetReachText);
        return known == 1;
    };
    auto drawnAnew = [&](size_t part) {
        for (size_t o = 0; o < shown.size(); ++o) knownMeeting(part, o) = -1;
    };
    auto meetsAnother = [&](size_t part) {
        for (size_t o = 0; o < shown.size(); ++o)
            if (o != part && holdEachOther(shown[part], shown[o]) &&
                gapBetween(shown[part].box, shown[o].box) <= kMeets && meet(part, o))
                return true;
        return false;
    };
    // Each drawn part's place in `shown`, none where it is not shown in this pose.
    std::vector<size_t> drawnAt(drawn_.size(), kNoPart);
    std::vector<std::shared_ptr<engine::Image>> drawnPart(drawn_.size());
    for (size_t d = 0; d < drawn_.size(); ++d) {
        drawnPart[d] = drawn_[d].part.lock();
        // A part whose join is kept joins nothing anew, but is met as it is drawn.
        if (only && !only->count(drawnPart[d].get())) continue;
        if (auto it = placeOf.find(drawnPart[d].get()); it != placeOf.end())
            drawnAt[d] = it->second;
    }
    // A pose the gun was joined in before, every drawing shown the same, standing where it stood
    // and listed as it was, is joined as it was then (a warm build of the gun asks every pose
    // again): the key names all the joins are worked out from.
    std::string poseKey;
    KeptJoins& keptJoins = assets.keptStore<KeptJoins>("joins by pose");
    if (!only) {
        // Each number as its bytes: the key is only ever compared.
        poseKey.reserve(64 + shown.size() * 256 + drawn_.size() * 192);
        auto bytes = [&poseKey](const auto& v) {
            poseKey.append(reinterpret_cast<const char*>(&v), sizeof v);
        };
        auto text = [&](std::string_view t) {
            bytes(t.size());
            poseKey.append(t);
        };
        bytes(first);
        bytes(unit);
        for (size_t i = 0; i < shown.size(); ++i) {
            text(shown[i].part->name);
            text(pose.drawing[i].key());
            bytes(std::array<double, 4>{shown[i].box.xMin, shown[i].box.yMin, shown[i].box.xMax,
                                        shown[i].box.yMax});
            bytes(pose.isWorked[i]);
        }
        bytes(pose.worked.size());
        for (const size_t o : pose.worked) bytes(o);
        for (size_t d = 0; d < drawn_.size(); ++d) {
            bytes(drawnAt[d]);
            if (drawnAt[d] == kNoPart) continue;
            const Drawn& drawn = drawn_[d];
            for (const engine::Color& c :
                 {drawn.shade.base, drawn.shade.light, drawn.shade.dark, drawn.shade.edge})
                bytes(std::array<float, 4>{c.r, c.g, c.b, c.a});
            bytes(drawn.shade.gloss);
            bytes(drawn.shade.grain);
            bytes(drawn.longest);
            bytes(drawn.standsOnBase);
            bytes(drawn.alongTheBore);
            bytes(drawn.ridesForward);
            const std::optional<Toward> slides = slidesBack(*drawnPart[d]);
            bytes(slides ? int(*slides) : -1);
            for (const engine::Transform& t :
                 {places.contentTransform(*drawnPart[d]), drawnPart[d]->posing()})
                bytes(std::array<double, 6>{t.a, t.b, t.c, t.d, t.tx, t.ty});
        }
        if (auto it = keptJoins.byPose.find(poseKey); it != keptJoins.byPose.end()) {
            std::vector<std::optional<engine::Image::Underlay>> joins;
            joins.reserve(it->second.size());
            bool whole = true;
            for (const KeptJoin& kept : it->second) {
                joins.push_back(kept.join);
                if (kept.drawn && !(joins.back()->texture = kept.drawing.lock())) whole = false;
            }
            if (whole) {
                for (size_t d = 0, i = 0; d < drawn_.size(); ++d)
                    if (drawnAt[d] != kNoPart) drawnPart[d]->setUnderlay(std::move(joins.at(i++)));
                return;
            }
            keptJoins.byPose.erase(it);
        }
    }
    [&] {
        for (size_t d = 0; d < drawn_.size(); ++d) {
            const std::shared_ptr<engine::Image>& part = drawnPart[d];
            const size_t self = drawnAt[d];
            // A butt drawn out reaches back along its tube, below: a post across to the nearest
            // box would leave it at the next stop.
            // So does a charging handle drawn back, forward along its line.
            if (self == kNoPart || (!first && part->underlay()) ||
                (!first && (slidesBack(*part) || drawn_[d].ridesForward)) || meetsAnother(self))
                continue;
            const engine::Bounds& own = shown[self].box;
            size_t nearest = kNoPart;
            double gap = INFINITY;
            for (size_t o = 0; o < shown.size(); ++o)
                if (o != self && holdEachOther(shown[self], shown[o]))
                    if (const double g = gapBetween(own, shown[o].box); g < gap) {
                        gap = g;
                        nearest = o;
                    }
            if (nearest == kNoPart || gap <= kMeets || gap > kLongestJoin * unit) continue;
            // A sight stands on a post or a base, never on a block over a corner: one that meets
            // its nearest part corner to corner is joined by its reach below.
            const engine::Bounds& n = shown[nearest].box;
            const bool corner = (n.xMin > own.xMax || n.xMax < own.xMin) &&
                                (n.yMin > own.yMax || n.yMax < own.yMin);
            if (drawn_[d].standsOnBase && corner) continue;
            Toward toward = Toward::Down;
            const engine::Bounds across = joinBox(own, n, toward);
            if (!drawJoinUnder(*part, self, drawn_[d].shade, across, toward, pose, assets, places))
                continue;
            const engine::Transform at = places.contentTransform(*part);
            // Drawn from box to box, a join may miss the part's own drawing where that stands short
            // of its box's edge (a handle's rod above the foot of its knob), or be cut down to a
            // scrap clear of it where a part the user works lies: a piece of its own. In a pose
            // after the first, where a part keeps the join it has, such a join is taken away, and
            // the part reaches the gun from its drawing below, as any part apart does.
            if (!first && !joinMeetsItsPart(*part, at, across, meetReach)) {
                part->setUnderlay(std::nullopt);
                continue;
            }
            pose.drawing[self] = PaintedPart(*part, at, true, true);
            drawnAnew(self);
        }

        // Boxes that touch need not mean drawings that do: the pieces are found by the drawings.
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                if (!pieces.together(a, b) && holdEachOther(shown[a], shown[b]) &&
                    gapBetween(shown[a].box, shown[b].box) <= kMeets && meet(a, b))
                    pieces.join(a, b);
        // Joining some parts only, the others' joins stand drawn already, and so do the first
        // pose's in each pose after it: a part is held by its join as far as the join reaches, so
        // that a piece held by one part's join reaches the gun by no second join from another of
        // its parts (a bipod's legs beside its clamp's post). Asked of the drawings themselves,
        // never kept, since the answers kept are for the parts' own boxes.
        std::vector<engine::Bounds> joinedBox;
        auto joinedMeet = [&](size_t a, size_t b) {
            return gapBetween(joinedBox[a], joinedBox[b]) <= kMeets &&
                   drawingsMeet(pose.drawing[a], joinedBox[a], pose.drawing[b], joinedBox[b],
                                meetReach);
        };
        std::vector<char> grownByJoin;
        auto grown = [&](size_t o) { return grownByJoin[o] == 1; };
        if (only || !first) {
            joinedBox.reserve(shown.size());
            grownByJoin.assign(shown.size(), 0);
            for (size_t o = 0; o < shown.size(); ++o) {
                engine::Bounds b = shown[o].box;
                const auto* image = dynamic_cast<const engine::Image*>(shown[o].part);
                if (image && image->underlay()) {
                    b.add(pose.drawing[o].paintsWithin());
                    grownByJoin[o] = 1;
                }
                joinedBox.push_back(b);
            }
            for (size_t a = 0; a < shown.size(); ++a)
                for (size_t b = a + 1; b < shown.size(); ++b)
                    if (!pieces.together(a, b) && (grown(a) || grown(b)) &&
                        holdEachOther(shown[a], shown[b]) && joinedMeet(a, b))
                        pieces.join(a, b);
        }
        // A piece apart from the gun reaches it from the one of its stand-ins without a join that
        // is nearest: a post, strut or tang from where that part's drawing ends to where the
        // gun's begins.
        std::vector<char> reached(shown.size(), 0);
        std::vector<EdgeLines*> edges(shown.size(), nullptr);
        auto edgesOf = [&](size_t part) {
            if (!edges[part]) {
                // Known by the part's own drawing and where it stands.
                const PaintedPart own(*shown[part].part, places.contentTransform(*shown[part].part),
                                      false);
                std::string key = own.key();
                const engine::Bounds& b = shown[part].box;
                for (const double v : {b.xMin, b.yMin, b.xMax, b.yMax})
                    key.append(reinterpret_cast<const char*>(&v), sizeof v);
                edges[part] = &keptEdges(assets).byDrawing[std::move(key)];
            }
            return OwnEdges(*edges[part]);
        };
        std::vector<size_t> crossed;
        // A part's reach, onto the parts the user works or not, tried again after a join is the one
        // found before unless that join changed what its rays could meet: its own piece grew (what
        // it may reach is no longer of another piece), or the part that grew the join stands where
        // its rays run.
        struct KeptReach {
            std::optional<Reach> reach;
            std::vector<char> lookedAt;  // the parts whose drawings its rays looked at
        };
        std::vector<std::array<std::optional<KeptReach>, 2>> keptReach(drawn_.size());
        auto forgetReachesOver = [&](size_t joined, size_t to) {
            const size_t grown = pieces.find(joined), met = pieces.find(to);
            for (size_t d = 0; d < drawn_.size(); ++d) {
                if (drawnAt[d] == kNoPart) continue;
                const size_t piece = pieces.find(drawnAt[d]);
                for (std::optional<KeptReach>& kept : keptReach[d])
                    if (kept && (piece == grown || piece == met || kept->lookedAt[joined]))
                        kept.reset();
            }
        };
        for (size_t tries = shown.size(); tries > 0 && pieces.count() > 1; --tries) {
            const size_t gun = pieces.largest();
            size_t from = kNoPart;
            std::optional<Reach> best;
            // A part the user works moves away from what stands on it: a post reaches one only
            // where nothing else is in reach.
            for (const bool ontoWorked : {false, true}) {
                for (size_t d = 0; d < drawn_.size(); ++d) {
                    const std::shared_ptr<engine::Image>& part = drawnPart[d];
                    const size_t self = drawnAt[d];
                    // A join drawn before that left the part apart (cut where a control lies) is
                    // drawn anew; one drawn here is kept.
                    if (self == kNoPart || reached[self] || pieces.together(self, gun) ||
                        (!first && part->underlay()))
                        continue;
                    std::optional<KeptReach>& kept = keptReach[d][ontoWorked];
                    if (!kept) {
                        kept.emplace();
                        kept->lookedAt.assign(shown.size(), 0);
                        if (!first && drawn_[d].ridesForward)
                            kept->reach =
                                shaftOf(reachFrom(self, pose, pieces, kLongestHandleRun, unit,
                                                  false, ontoWorked, places, edgesOf(self), crossed,
                                                  kept->lookedAt, Toward::Left),
                                        PaintedPart(*part, places.contentTransform(*part), false));
                        if (!kept->reach)
                            kept->reach =
                                reachFrom(self, pose, pieces, drawn_[d].longest, unit,
                                          drawn_[d].standsOnBase, ontoWorked, places, edgesOf(self),
                                          crossed, kept->lookedAt, slidesBack(*part));
                        if (!kept->reach && !first && drawn_[d].alongTheBore)
                            kept->reach = reachFrom(self, pose, pieces, kLongestBarrelRun, unit,
                                                    false, ontoWorked, places, edgesOf(self),
                                                    crossed, kept->lookedAt, Toward::Right);
                    }
                    const std::optional<Reach>& r = kept->reach;
                    if (r && (!best || r->length < best->length)) {
                        best = r;
                        from = d;
                    }
                }
                if (best) break;
            }
            if (!best) return;
            const std::shared_ptr<engine::Image>& part = drawnPart[from];
            const size_t self = drawnAt[from];
            bool leftClear = false;
            if (!drawJoinUnder(*part, self, drawn_[from].shade, best->across, best->toward, pose,
                               assets, places, best->to, best->bent, slidesBack(*part).has_value(),
                               &leftClear))
                return;
            pose.drawing[self] = PaintedPart(*part, places.contentTransform(*part), true, true);
            drawnAnew(self);
            reached[self] = 1;
            if (only) {
                // Left clear where it crosses a part the user works, a join may not hold its part
                // after all (the box of a turning leg reaches far past its drawing): then it is not
                // drawn, and another part of the piece reaches instead.
                joinedBox[self] = shown[self].box;
                joinedBox[self].add(pose.drawing[self].paintsWithin());
                if (leftClear || !joinedMeet(self, best->to)) {
                    part->setUnderlay(std::nullopt);
                    pose.drawing[self] =
                        PaintedPart(*part, places.contentTransform(*part), true, true);
                    joinedBox[self] = shown[self].box;
                    drawnAnew(self);
                    forgetReachesOver(self, self);
                    continue;
                }
            }
            forgetReachesOver(self, best->to);
            pieces.join(self, best->to);
        }
    }();
    if (only) return;
    if (keptJoins.byPose.size() > kKeptPoses) keptJoins.byPose.clear();
    std::vector<KeptJoin>& joined = keptJoins.byPose[poseKey];
    joined.clear();
    for (size_t d = 0; d < drawn_.size(); ++d) {
        if (drawnAt[d] == kNoPart) continue;
        KeptJoin kept{drawnPart[d]->underlay(), {}, false};
        if (kept.join && kept.join->texture) {
            kept.drawing = kept.join->texture;
            kept.drawn = true;
            kept.join->texture.reset();
        }
        joined.push_back(std::move(kept));
    }
}

}  // namespace host
