// Drawn parts: grips, stocks, magazines, bipods, accessories, and the pieces they share.
#include <algorithm>
#include <cmath>

#include "host/stand_ins/furniture_parts.hpp"

namespace host {

namespace furniture {

using engine::Color;
using engine::Paint;
using engine::Point;
using engine::VectorPainter;

bool showsDetail(const VectorPainter& p) {
    return std::min(p.width(), p.height()) >= 14 * p.pixel();
}

Color lineTone(const Shade& s, float strength) {
    return withAlpha(mixColor(s.dark, s.edge, 0.5f), s.base.a * strength);
}

Shade deeper(const Shade& s, float t) {
    Shade d = s;
    d.base = mixColor(s.base, s.dark, t);
    d.light = mixColor(s.light, s.base, t);
    d.dark = mixColor(s.dark, s.edge, t);
    return d;
}

Point bezierAt(Point a, Point b, Point c, Point d, double t) {
    const double u = 1 - t;
    const double ka = u * u * u, kb = 3 * u * u * t, kc = 3 * u * t * t, kd = t * t * t;
    return {ka * a.x + kb * b.x + kc * c.x + kd * d.x, ka * a.y + kb * b.y + kc * c.y + kd * d.y};
}

void strutPath(VectorPainter& p, Point a, Point b, double thickness) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len <= 0) return;
    const double nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    p.polygon(
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

void fingerGrooves(VectorPainter& p, Point from, Point to, int n, double depth) {
    n = std::max(n, 1);
    const double dx = (to.x - from.x) / n, dy = (to.y - from.y) / n;
    for (int i = 0; i < n; ++i) {
        const double x = from.x + dx * i, y = from.y + dy * i;
        p.curveTo(x + dx * 0.2 + depth * 1.3, y + dy * 0.2, x + dx * 0.8 + depth * 1.3,
                  y + dy * 0.8, x + dx, y + dy);
    }
}

void hatch(VectorPainter& p, const Shade& s, double x0, double y0, double x1, double y1,
           double spacing, bool crossed) {
    if (spacing < 2 * p.pixel()) return;
    const double span = y1 - y0;
    const Color c = lineTone(s, 0.55f);
    const double width = std::max(p.pixel() * 0.8, spacing * 0.12);
    for (double x = x0 - span; x < x1; x += spacing) {
        p.moveTo(x, y1);
        p.lineTo(x + span, y0);
        if (crossed) {
            p.moveTo(x, y0);
            p.lineTo(x + span, y1);
        }
    }
    p.stroke(c, width);
}

void screwHead(VectorPainter& p, const Shade& s, double cx, double cy, double r) {
    p.ellipse(cx, cy, r, r);
    p.fill(Paint::flat(mixColor(s.base, s.light, 0.3f)), true);
    p.stroke(s.edge, edgeWidth(p));
    if (r < 2 * p.pixel()) return;
    p.moveTo(cx - r * 0.7, cy + r * 0.3);
    p.lineTo(cx + r * 0.7, cy - r * 0.3);
    p.stroke(lineTone(s, 0.9f), std::max(p.pixel(), r * 0.25));
}

void railClamp(VectorPainter& p, const Shade& s, double x0, double x1, double y0, double y1,
               bool hanging) {
    const double h = y1 - y0, w = x1 - x0, narrow = std::min(h * 0.3, w * 0.2);
    const double railSide = hanging ? y1 : y0, footSide = hanging ? y0 : y1;
    p.polygon({{x0 + narrow, railSide}, {x1 - narrow, railSide}, {x1, footSide}, {x0, footSide}});
    fillBody(p, s, y0, y1);
    if (!showsDetail(p) || h < 4 * p.pixel()) return;
    // The jaw's seam over the rail, and the bolt nut that closes it.
    p.rect(x0 + w * 0.05, y0 + h * (hanging ? 0.35 : 0.55), w * 0.9, std::max(p.pixel(), h * 0.12));
    fillRecess(p, s);
    screwHead(p, s, x1 - std::min(w * 0.18, h * 0.6), y0 + h * 0.45, std::min(w * 0.12, h * 0.3));
}

void knurledCap(VectorPainter& p, const Shade& s, double x, double y, double w, double h) {
    p.roundedRect(x, y, w, h, std::min(w, h) * 0.2);
    fillBodyAcross(p, s, x, x + w);
    const double step = std::max(w / 6, 2.5 * p.pixel());
    if (step * 2 > w) return;
    for (double lx = x + step; lx < x + w - step * 0.5; lx += step) {
        p.moveTo(lx, y + h * 0.15);
        p.lineTo(lx, y + h * 0.9);
    }
    p.stroke(lineTone(s, 0.5f), std::max(p.pixel() * 0.8, step * 0.2));
}

void tube(VectorPainter& p, const Shade& s, double x0, double x1, double top, double bottom) {
    p.roundedRect(x0, top, x1 - x0, bottom - top, (bottom - top) * 0.2);
    fillBody(p, s, top, bottom);
}

namespace {

// A pistol grip moulded in one piece with its trigger guard: the guard's bow at the front, open
// above to the trigger coming down from the receiver, running back into the grip, which slopes
// down and back with finger grooves at its front.
void gripWithGuard(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    // The bow runs low and the grip stands well back: the trigger hangs in the guard's middle.
    const double bow = h * 0.8, gripFront = w * 0.62, round = m * 0.16;
    p.moveTo(0, 0);
    p.lineTo(w * 0.86, 0);
    p.curveTo(w * 0.9, h * 0.4, w, h * 0.75, w, h - round);
    p.curveTo(w, h, w * 0.95, h, w * 0.9, h);
    p.lineTo(w * 0.82, h);
    p.curveTo(w * 0.78, h, w * 0.76, h * 0.97, w * 0.76, h * 0.94);
    fingerGrooves(p, {w * 0.76, h * 0.94}, {gripFront, bow}, 1, -w * 0.02);
    p.lineTo(w * 0.12, bow);
    p.curveTo(w * 0.04, bow, 0, bow * 0.85, 0, bow * 0.7);
    p.close();
    fillBodyAcross(p, s, 0, w);
    // The guard's opening, through to whatever stands behind it.
    const double strap = std::max(m * 0.08, p.pixel());
    p.roundedRect(strap, -round, gripFront - strap * 1.6, bow - strap + round, round);
    p.erase();
    if (!showsDetail(p)) return;
    p.roundedRect(strap, -round, gripFront - strap * 1.6, bow - strap + round, round);
    p.stroke(s.edge, edgeWidth(p));
    // Grooves moulded along the grip's back for the palm.
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.72 + 0.04 * i);
        p.moveTo(x, h * 0.12);
        p.lineTo(x + w * 0.07, h * 0.85);
    }
    p.stroke(lineTone(s, 0.5f), std::max(p.pixel(), m * 0.012));
    screwHead(p, s, w * 0.7, h * 0.08, m * 0.035);
}

}  // namespace

}  // namespace furniture

void addFurnitureShapes(ShapeTable& t) {
    furniture::addStockShapes(t);
    furniture::addMagazineShapes(t);
    furniture::addAccessoryShapes(t);
    t["grip_guard"] = furniture::gripWithGuard;
}

}  // namespace host
