#include "ranges/target_art.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "ranges/scoring.hpp"

namespace ranges {

namespace {

struct FrameBounds {
    double xMin = std::numeric_limits<double>::infinity(), yMin = xMin;
    double xMax = -std::numeric_limits<double>::infinity(), yMax = xMax;
    void add(double x, double y) {
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }
};

void addShape(FrameBounds& b, const HitShape& shape) {
    if (const HitCircle* c = shape.circle()) {
        b.add(c->x - c->r, c->y - c->r);
        b.add(c->x + c->r, c->y + c->r);
    } else if (const HitTriangle* t = shape.triangle()) {
        for (int i = 0; i < 6; i += 2) b.add(t->val[i], t->val[i + 1]);
    }
}

FrameBounds shapeBounds(const TargetRecord& record) {
    FrameBounds b;
    for (const HitShape& shape : record.shape) addShape(b, shape);
    return b;
}

FrameBounds boundsOf(const HitShape& shape) {
    FrameBounds b;
    addShape(b, shape);
    return b;
}

// How far apart two boxes lie, 0 where they meet.
double gapBetween(const FrameBounds& a, const FrameBounds& b) {
    const double dx = std::max({0.0, a.xMin - b.xMax, b.xMin - a.xMax});
    const double dy = std::max({0.0, a.yMin - b.yMax, b.yMin - a.yMax});
    return std::hypot(dx, dy);
}

Rgba darker(Rgba c) {
    return {static_cast<std::uint8_t>(c.r * 0.6), static_cast<std::uint8_t>(c.g * 0.6),
            static_cast<std::uint8_t>(c.b * 0.6), c.a};
}

// Where a row at height y crosses the shape, in frame units: a little wide, never narrow.
std::pair<double, double> rowReach(const HitShape& shape, double y) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (const HitCircle* c = shape.circle()) {
        const double dy = y - c->y;
        const double half = std::sqrt(std::max(0.0, c->r * c->r - dy * dy));
        return {c->x - half, c->x + half};
    }
    const auto& v = shape.triangle()->val;
    double lo = inf, hi = -inf;
    const double yMin = std::min({v[1], v[3], v[5]}), yMax = std::max({v[1], v[3], v[5]});
    // A row just outside the corners' heights may still touch the edge within the hit
    // tolerance: it is looked for where the nearest height crosses.
    const double at = std::clamp(y, yMin, yMax);
    for (int k = 0; k < 3; ++k) {
        const double ax = v[2 * k], ay = v[2 * k + 1];
        const double bx = v[(2 * k + 2) % 6], by = v[(2 * k + 3) % 6];
        if (at < std::min(ay, by) || at > std::max(ay, by)) continue;
        if (ay == by) {
            lo = std::min({lo, ax, bx});
            hi = std::max({hi, ax, bx});
            continue;
        }
        const double x = ax + (bx - ax) * (at - ay) / (by - ay);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    return {lo, hi};
}

// Lays the shape's score on every pixel whose centre it holds. Circles and triangles are
// convex, so on each row the pixels it holds run unbroken: the ends are found by the hit test
// itself from a reach a little wider than the crossing, and everything between is filled.
void fillShape(const HitShape& shape, double pixelsPerUnit, int x0, int y0, int w, int h,
               int* zone) {
    FrameBounds sb;
    addShape(sb, shape);
    // One pixel of margin each way keeps the centres on the edge, which count as inside.
    const int j0 = std::max(0, static_cast<int>(std::floor(sb.yMin * pixelsPerUnit)) - y0 - 1);
    const int j1 = std::min(h, static_cast<int>(std::ceil(sb.yMax * pixelsPerUnit)) - y0 + 1);
    const int iMin = std::max(0, static_cast<int>(std::floor(sb.xMin * pixelsPerUnit)) - x0 - 1);
    const int iMax = std::min(w, static_cast<int>(std::ceil(sb.xMax * pixelsPerUnit)) - x0 + 1);
    auto centre = [&](int i, int j) {
        return engine::Point{(x0 + i + 0.5) / pixelsPerUnit, (y0 + j + 0.5) / pixelsPerUnit};
    };
    for (int j = j0; j < j1; ++j) {
        const auto [lo, hi] = rowReach(shape, centre(0, j).y);
        if (!(lo <= hi)) continue;
        // Two pixels of slack each way: the crossing is computed, the ends are tested.
        int a = std::max(iMin, static_cast<int>(std::floor(lo * pixelsPerUnit)) - x0 - 2);
        int b = std::min(iMax - 1, static_cast<int>(std::ceil(hi * pixelsPerUnit)) - x0 + 2);
        while (a <= b && !holds(shape, centre(a, j))) ++a;
        while (b >= a && !holds(shape, centre(b, j))) --b;
        if (a > b) continue;
        std::fill(zone + static_cast<std::ptrdiff_t>(j) * w + a,
                  zone + static_cast<std::ptrdiff_t>(j) * w + b + 1, shape.score);
    }
}

}  // namespace

Rgba zoneColour(std::string_view category, int score) {
    // People are drawn in blue with a skin-toned head, so that they stand apart from the
    // zombies' rotten green; a target that comes back is a shade darker.
    static constexpr Rgba kPeople[5] = {
        {}, {72, 108, 168, 255}, {96, 132, 196, 255}, {120, 156, 216, 255}, {226, 186, 150, 255}};
    static constexpr Rgba kTargets[5] = {
        {}, {110, 128, 82, 255}, {156, 166, 96, 255}, {186, 156, 112, 255}, {196, 58, 48, 255}};
    const int s = std::clamp(score, 1, 4);
    if (category == "nontarget") return kPeople[s];
    Rgba c = kTargets[s];
    if (category == "target_reborn")
        c = {static_cast<std::uint8_t>(c.r * 0.85), static_cast<std::uint8_t>(c.g * 0.85),
             static_cast<std::uint8_t>(c.b * 0.85), 255};
    return c;
}

std::vector<bool> figureShapes(const TargetRecord& record) {
    const size_t n = record.shape.size();
    std::vector<bool> drawn(n, true);
    if (n < 2) return drawn;
    std::vector<FrameBounds> boxes;
    for (const HitShape& shape : record.shape) boxes.push_back(boundsOf(shape));
    for (size_t i = 0; i < n; ++i) {
        double nearest = std::numeric_limits<double>::infinity();
        for (size_t k = 0; k < n; ++k)
            if (k != i) nearest = std::min(nearest, gapBetween(boxes[i], boxes[k]));
        drawn[i] = nearest <= kApartFromFigure;
    }
    return drawn;
}

TargetArt drawTargetArt(const TargetRecord& record, double pixelsPerUnit) {
    TargetArt art;
    art.pixelsPerUnit = pixelsPerUnit;
    const FrameBounds b = shapeBounds(record);
    const int x0 = static_cast<int>(std::floor(b.xMin * pixelsPerUnit));
    const int y0 = static_cast<int>(std::floor(b.yMin * pixelsPerUnit));
    const int w = std::max(1, static_cast<int>(std::ceil(b.xMax * pixelsPerUnit)) - x0);
    const int h = std::max(1, static_cast<int>(std::ceil(b.yMax * pixelsPerUnit)) - y0);
    art.originX = -x0;
    art.originY = -y0;

    // The zone under every pixel centre, then the paint: a zone's border is where a neighbour
    // lies in another zone or in none. Shapes are laid last first, so that the first shape
    // holding a pixel is the one left there, as in the hit test.
    constexpr int kMiss = -1;
    std::vector<int> zone(static_cast<std::size_t>(w) * h, kMiss);
    const std::vector<bool> drawn = figureShapes(record);
    for (size_t i = record.shape.size(); i-- > 0;)
        if (drawn[i]) fillShape(record.shape[i], pixelsPerUnit, x0, y0, w, h, zone.data());

    art.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!art.surface) return art;
    // Each score's fill and border shade, worked out once rather than for every pixel.
    Rgba fill[5], border[5];
    for (int score = 1; score <= 4; ++score) {
        fill[score] = zoneColour(record.category, score);
        border[score] = darker(fill[score]);
    }
    auto at = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= w || j >= h) return kMiss;
        return zone[static_cast<std::size_t>(j) * w + i];
    };
    auto* pixels = static_cast<std::uint8_t*>(art.surface->pixels);
    for (int j = 0; j < h; ++j) {
        std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(j) * art.surface->pitch;
        for (int i = 0; i < w; ++i) {
            const int z = at(i, j);
            Rgba c;
            if (z != kMiss) {
                const int s = std::clamp(z, 1, 4);
                const bool edge = at(i - 1, j) != z || at(i + 1, j) != z || at(i, j - 1) != z ||
                                  at(i, j + 1) != z;
                c = edge ? border[s] : fill[s];
            }
            std::uint8_t* px = row + i * 4;
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = c.a;
        }
    }
    return art;
}

}  // namespace ranges
