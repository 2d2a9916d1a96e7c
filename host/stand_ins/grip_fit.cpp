#include "host/stand_ins/grip_fit.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/vector_painter.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

using engine::Point;

double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Twice the signed area: its sign says which way round the outline runs.
double turning(const std::vector<Point>& outline) {
    double sum = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point a = outline[i], b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Whether `p` lies inside the convex `outline` (or on its edge).
bool inside(const std::vector<Point>& outline, Point p) {
    const double way = turning(outline);
    for (size_t i = 0; i < outline.size(); ++i)
        if (cross(outline[i], outline[(i + 1) % outline.size()], p) * way < 0) return false;
    return true;
}

// The convex `outline` with each edge moved `by` towards its inside.
std::vector<Point> insetBy(const std::vector<Point>& outline, double by) {
    const size_t n = outline.size();
    const double way = turning(outline) > 0 ? 1 : -1;
    // Each edge moved in: a point on it and its direction.
    std::vector<Point> at(n), along(n);
    for (size_t i = 0; i < n; ++i) {
        const Point a = outline[i], b = outline[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const Point d = len > 0 ? Point{(b.x - a.x) / len, (b.y - a.y) / len} : Point{1, 0};
        // With y down, an outline running with a positive area has its inside to the right of
        // each edge's direction as it is drawn: (-dy, dx) turned by the way round.
        const Point in{-d.y * way, d.x * way};
        at[i] = {a.x + in.x * by, a.y + in.y * by};
        along[i] = d;
    }
    std::vector<Point> moved(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t before = (i + n - 1) % n;
        const Point p = at[before], r = along[before], q = at[i], s = along[i];
        const double denom = r.x * s.y - r.y * s.x;
        if (std::abs(denom) < 1e-9) {
            moved[i] = q;
            continue;
        }
        const double t = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / denom;
        moved[i] = {p.x + r.x * t, p.y + r.y * t};
    }
    return moved;
}

// The frame's drawn grip on the content area, and the same a panel's inset in from its edges.
struct FrameGrip {
    std::vector<Point> outline, inset;
};

std::optional<FrameGrip> drawnGrip(const engine::Image& frame, const StandInLook& look) {
    const engine::Bounds box = frame.localBounds();
    const auto outline = frameGripOutline(look.shape, box.width(), box.height(), look.detail);
    if (!outline || outline->size() < 3) return std::nullopt;
    const double across =
        std::hypot((*outline)[1].x - (*outline)[0].x, (*outline)[1].y - (*outline)[0].y);
    FrameGrip g;
    const auto onContent = [&](Point p) {
        return frame.localToContent({box.xMin + p.x, box.yMin + p.y});
    };
    for (Point p : *outline) g.outline.push_back(onContent(p));
    for (Point p : insetBy(*outline, across * kGripPanelInset)) g.inset.push_back(onContent(p));
    return g;
}

bool shownNow(const engine::DisplayObject& o) {
    return o.isShown() && o.alpha > 0;
}

}  // namespace

bool isGripPanel(const std::string& shape) {
    return shape == "grip" || shape == "grip_wood" || shape == "grip_panel";
}

void StandInGripFit::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (!image || !image->texture()) return;
    if (isGripPanel(look.shape)) {
        grips_.push_back({image, look, image->texture()});
        return;
    }
    // A shape with a grip outline at any size is a pistol frame.
    if (frameGripOutline(look.shape, 1, 1, look.detail))
        frames_.push_back({image, look, image->texture()});
}

void StandInGripFit::settle(engine::Assets& assets) {
    const auto gone = [](const Drawn& d) { return d.image.expired(); };
    std::erase_if(frames_, gone);
    std::erase_if(grips_, gone);
    for (Drawn& grip : grips_) {
        auto image = grip.image.lock();
        image->setTexture(grip.own);
        const engine::Bounds box = image->localBounds();
        // A placeholder's box draws nothing, on a frame or off it.
        if (!shownNow(*image) || isPlaceholderBox(box.width(), box.height())) continue;
        const Point middle =
            image->localToContent({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
        std::optional<FrameGrip> on;
        for (const Drawn& frame : frames_) {
            auto f = frame.image.lock();
            if (!shownNow(*f)) continue;
            if (auto g = drawnGrip(*f, frame.look); g && inside(g->outline, middle)) {
                on = std::move(g);
                break;
            }
        }
        if (!on) continue;
        // The panel's box corners all within the frame's grip: it lies there as it is drawn.
        std::vector<Point> within;
        for (Point p : on->inset) {
            const Point l = image->contentToLocal(p);
            within.push_back({l.x - box.xMin, l.y - box.yMin});
        }
        const double w = box.width(), h = box.height();
        const Point corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        if (std::all_of(std::begin(corners), std::end(corners),
                        [&](Point c) { return inside(within, c); }))
            continue;
        const StandInLook look = grip.look;
        DrawingKey key("grip panel within its frame's grip");
        key << look.shape << look.shade << double(look.detail.count) << look.detail.turn
            << look.detail.guardBottom << within;
        image->setTexture(
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
                engine::VectorPainter p(dw, dh, pixelsPerUnit);
                // The drawing's units are the box's, scaled where the painter holds it smaller.
                const double sx = dw / w, sy = dh / h;
                std::vector<Point> clip;
                for (Point c : within) clip.push_back({c.x * sx, c.y * sy});
                p.polygon(clip);
                p.clip();
                if (auto it = shapeTable().find(look.shape); it != shapeTable().end())
                    it->second(p, look.shade, look.detail);
                return p.toSurface();
            }));
    }
}

}  // namespace host
