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

// Cut the opening the current path outlines through to whatever stands behind the part, and
// rim it where the picture is big enough to show the rim.
template <class Outline>
void cutOpening(VectorPainter& p, const Shade& s, Outline outline) {
    outline();
    p.erase();
    if (!showsDetail(p)) return;
    outline();
    p.stroke(s.edge, edgeWidth(p));
}

// A pistol grip moulded in one piece with its trigger guard: the guard's bow at the front, open
// above to the trigger coming down from the receiver, running back into the grip, which slopes
// down and back with finger grooves at its front.
void gripWithGuard(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    // The bow runs low and the grip stands well back: the trigger hangs in the guard's middle.
    // A count stands the guard's front that share of the box back from its front, in percent,
    // where the trigger hangs near the grip: the loop a finger's room ahead of it, no wider.
    const double bow = h * 0.8, gripFront = w * 0.62, round = m * 0.16;
    const double front = w * std::clamp(d.count, 0, 50) / 100.0;
    const double along = (gripFront - front) / gripFront;
    p.moveTo(front, 0);
    p.lineTo(w * 0.86, 0);
    p.curveTo(w * 0.9, h * 0.4, w, h * 0.75, w, h - round);
    p.curveTo(w, h, w * 0.95, h, w * 0.9, h);
    p.lineTo(w * 0.82, h);
    p.curveTo(w * 0.78, h, w * 0.76, h * 0.97, w * 0.76, h * 0.94);
    fingerGrooves(p, {w * 0.76, h * 0.94}, {gripFront, bow}, 1, -w * 0.02);
    p.lineTo(front + w * 0.12 * along, bow);
    p.curveTo(front + w * 0.04 * along, bow, front, bow * 0.85, front, bow * 0.7);
    p.close();
    fillBodyAcross(p, s, front, w);
    const double strap = std::max(m * 0.08, p.pixel());
    cutOpening(p, s, [&] {
        p.roundedRect(front + strap, -round, gripFront - front - strap * 1.6, bow - strap + round,
                      round * std::max(along, 0.5));
    });
    if (!showsDetail(p)) return;
    // Grooves moulded along the grip's back for the palm.
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.72 + 0.04 * i);
        p.moveTo(x, h * 0.12);
        p.lineTo(x + w * 0.07, h * 0.85);
    }
    p.stroke(lineTone(s, 0.5f), std::max(p.pixel(), m * 0.012));
    screwHead(p, s, w * 0.7, h * 0.08, m * 0.035);
}

// Where a trigger housing's pieces lie, as shares of its box (heights from its top, widths from
// its front): its layout hangs the grip and the trigger where the gun has them, and the housing
// meets them there. Its box may reach past the housing: up behind the receiver, whose underside
// the housing meets, or down below the guard, where the box grows both ways from a middle
// anchor; those shares stay clear.
struct HousingProportions {
    double top;                    // the housing's top, tucked under the receiver
    double bodyBottom;             // its underside ahead of the grip, the trigger hanging below
    double bow;                    // the guard's foot
    double guardFront, guardLean;  // the guard's front at the housing, and how far it leans back
    double bar;                    // the guard's thickness
    double rootFront, rootBack;    // the grip's root where it meets the grip
    double rake;                   // how far the root's edges lean forward up to the housing
    double foot;                   // the root's foot: the grip's top
    double webTop, webFoot;        // the underside behind the grip: from the box's back at
                                   // webTop, down into the root's back at webFoot
};

// A rifle's trigger housing moulded in one piece with a wide guard and the root of its pistol
// grip: the housing along the top under the receiver, the guard's loop hanging from it around
// the trigger, and behind the loop the grip's root running down, raked, to the foot of the box,
// where the grip itself hangs on across the box's 0.61..0.86 of its width (a G36's lower, its
// grip a part of its own). Ahead of the guard it stays open for the magazine and its catch.
constexpr HousingProportions kRaisedGripHousing{.top = 0,
                                                .bodyBottom = 0.38,
                                                .bow = 0.8,
                                                .guardFront = 0.15,
                                                .guardLean = 0.04,
                                                .bar = 0.06,
                                                .rootFront = 0.6125,
                                                .rootBack = 0.8625,
                                                .rake = 0.07,
                                                .foot = 1,
                                                .webTop = 0.3,
                                                .webFoot = 0.58};
// A polymer lower under the length of its receiver (a CZ 806's): a shallow housing with the
// hammer showing through the guard's loop above the trigger, the grip's root filling the rear
// end down to the grip's top, the guard hanging lower ahead of the grip. The box's lower share
// lies below the guard.
constexpr HousingProportions kRearGripHousing{.top = 0,
                                              .bodyBottom = 0.2,
                                              .bow = 0.6,
                                              .guardFront = 0.587,
                                              .guardLean = 0.02,
                                              .bar = 0.035,
                                              .rootFront = 0.774,
                                              .rootBack = 1,
                                              .rake = 0,
                                              .foot = 0.515,
                                              .webTop = 0.2,
                                              .webFoot = 0.2};
// An aluminium lower (an IA2's): deep round the fire controls under its receiver, the upper
// share of its box behind the receiver; a square guard from the magazine well back to the grip
// hangs to the box's foot, and the housing steps up behind the grip's root, where the hammer
// shows below it.
constexpr HousingProportions kMidGripHousing{.top = 0.3655,
                                             .bodyBottom = 0.787,
                                             .bow = 1,
                                             .guardFront = 0.035,
                                             .guardLean = 0,
                                             .bar = 0.036,
                                             .rootFront = 0.35,
                                             .rootBack = 0.65,
                                             .rake = 0,
                                             .foot = 0.856,
                                             .webTop = 0.596,
                                             .webFoot = 0.63};

struct TriggerHousing {
    double w, h;
    HousingProportions at;

    double top() const { return h * at.top; }
    double bodyBottom() const { return h * at.bodyBottom; }
    double bow() const { return h * at.bow; }
    double foot() const { return h * at.foot; }
    double bar() const { return h * at.bar; }
    double guardFront(double y) const {
        return w * (at.guardFront + at.guardLean * (y - bodyBottom()) / (bow() - bodyBottom()));
    }
    // The root's edges lean back down towards the grip at its rake.
    double rake(double y) const { return w * at.rake * (foot() - y) / (foot() - bodyBottom()); }
    double rootFront(double y) const { return w * at.rootFront - rake(y); }
    double rootBack(double y) const { return w * at.rootBack - rake(y); }
    // Where the guard hangs below the grip's top, its back runs down the grip's front, a little
    // of it under the grip so that the grip's raked front meets it.
    double tuck() const { return at.foot < at.bow ? w * (at.rootBack - at.rootFront) * 0.3 : 0; }

    // The housing's rear: a web down into the back of the grip where the root stands clear of
    // the box's back, else straight down the root's back.
    void rear(VectorPainter& p) const {
        const double webTop = h * at.webTop, webFoot = h * at.webFoot;
        if (rootBack(webFoot) >= w * 0.99 || webFoot >= foot()) {
            p.lineTo(w, foot());
            return;
        }
        p.lineTo(w, webTop);
        p.curveTo(w * 0.94, webTop + (webFoot - webTop) * 0.2, rootBack(webFoot) + w * 0.03,
                  std::max(webTop, webFoot - bar()), rootBack(webFoot), webFoot);
        p.lineTo(rootBack(foot()), foot());
    }

    void underside(VectorPainter& p) const {
        const double chamfer = bar(), corner = bar() * 2;
        p.lineTo(rootFront(foot()) + tuck(), foot());
        p.lineTo(rootFront(bow()) + tuck(), bow());
        p.lineTo(guardFront(bow()) + corner, bow());
        p.curveTo(guardFront(bow()), bow(), guardFront(bow() - corner * 0.3), bow() - corner * 0.3,
                  guardFront(bow() - corner), bow() - corner);
        p.lineTo(guardFront(bodyBottom()), bodyBottom());
        p.lineTo(chamfer, bodyBottom());
        p.lineTo(0, bodyBottom() - chamfer);
    }

    void outline(VectorPainter& p) const {
        p.moveTo(0, top());
        p.lineTo(w, top());
        rear(p);
        underside(p);
        p.close();
    }

    // The guard's loop, open above to the trigger hanging from the receiver, its back the
    // grip's front.
    void opening(VectorPainter& p) const {
        const double b = bar(), top = bodyBottom(), bottom = bow() - b, r = (bottom - top) * 0.3;
        const double front = guardFront(top) + b;
        p.moveTo(front, top);
        p.lineTo(rootFront(top), top);
        p.lineTo(rootFront(bottom - r), bottom - r);
        p.curveTo(rootFront(bottom), bottom, rootFront(bottom) - r * 0.2, bottom,
                  rootFront(bottom) - r, bottom);
        p.lineTo(guardFront(bottom) + b + r, bottom);
        p.curveTo(guardFront(bottom) + b, bottom, guardFront(bottom) + b, bottom - r * 0.2,
                  guardFront(bottom - r) + b, bottom - r);
        p.close();
    }

    // How far down the housing reaches, the guard or the root, whichever hangs lower.
    double lowest() const { return std::max(bow(), foot()); }

    void details(VectorPainter& p, const Shade& s) const {
        const double m = std::min(w, lowest() - top());
        const double lit = top() + bar() * 5 / 6;
        highlightLine(p, s, w * 0.01, lit, w * 0.99, lit);
        // The cross pins holding the housing in the receiver, clear of its underside.
        const double pinY =
            top() + std::min({(bow() - top()) * 0.275, (bodyBottom() - top()) * 0.58,
                              (h * at.webTop - top()) * 0.8});
        for (double x : {0.3, 0.75}) screwHead(p, s, w * x, pinY, m * 0.035);
        // Grooves moulded down the grip's root, running on into the grip.
        const double from = std::max(top() + (foot() - top()) * 0.52, bodyBottom());
        for (double share : {0.3, 0.5, 0.7}) {
            const double x = rootFront(from) + (rootBack(from) - rootFront(from)) * share;
            p.moveTo(x, from);
            p.lineTo(x + rake(from), foot());
        }
        p.stroke(lineTone(s, 0.45f), std::max(p.pixel(), m * 0.012));
    }
};

ShapeDraw triggerHousing(HousingProportions at) {
    return [at](VectorPainter& p, const Shade& s, const ShapeDetail&) {
        const TriggerHousing t{p.width(), p.height(), at};
        t.outline(p);
        fillBody(p, s, t.top(), t.lowest());
        cutOpening(p, s, [&] { t.opening(p); });
        if (showsDetail(p)) t.details(p, s);
    };
}

}  // namespace

}  // namespace furniture

void addFurnitureShapes(ShapeTable& t) {
    furniture::addStockShapes(t);
    furniture::addMagazineShapes(t);
    furniture::addAccessoryShapes(t);
    t["grip_guard"] = furniture::gripWithGuard;
    t["trigger_housing"] = furniture::triggerHousing(furniture::kRaisedGripHousing);
    t["trigger_housing_rear_grip"] = furniture::triggerHousing(furniture::kRearGripHousing);
    t["trigger_housing_mid_grip"] = furniture::triggerHousing(furniture::kMidGripHousing);
}

}  // namespace host
