#include "ranges/target_art.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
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

Rgba darker(Rgba c) {
    return {static_cast<std::uint8_t>(c.r * 0.6), static_cast<std::uint8_t>(c.g * 0.6),
            static_cast<std::uint8_t>(c.b * 0.6), c.a};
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
    // lies in another zone or in none. Each shape is tested only over the pixels of its own
    // box, last shape first, so that the first shape holding a pixel is the one left there, as
    // in the hit test; a figure of many small zones is drawn in a fraction of the time.
    constexpr int kMiss = -1;
    std::vector<int> zone(static_cast<std::size_t>(w) * h, kMiss);
    for (auto shape = record.shape.rbegin(); shape != record.shape.rend(); ++shape) {
        FrameBounds sb;
        addShape(sb, *shape);
        // One pixel of margin each way keeps the centres on the edge, which count as inside.
        const int i0 = std::max(0, static_cast<int>(std::floor(sb.xMin * pixelsPerUnit)) - x0 - 1);
        const int j0 = std::max(0, static_cast<int>(std::floor(sb.yMin * pixelsPerUnit)) - y0 - 1);
        const int i1 = std::min(w, static_cast<int>(std::ceil(sb.xMax * pixelsPerUnit)) - x0 + 1);
        const int j1 = std::min(h, static_cast<int>(std::ceil(sb.yMax * pixelsPerUnit)) - y0 + 1);
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i) {
                const engine::Point p{(x0 + i + 0.5) / pixelsPerUnit,
                                      (y0 + j + 0.5) / pixelsPerUnit};
                if (holds(*shape, p)) zone[static_cast<std::size_t>(j) * w + i] = shape->score;
            }
    }

    art.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!art.surface) return art;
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
                c = zoneColour(record.category, z);
                if (at(i - 1, j) != z || at(i + 1, j) != z || at(i, j - 1) != z ||
                    at(i, j + 1) != z)
                    c = darker(c);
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
