// Drawn parts: bolts, handles, hammers, triggers, levers, sights.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

using engine::Point;
using engine::VectorPainter;

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(Point a, double k) {
    return {a.x * k, a.y * k};
}
double length(Point a) {
    return std::hypot(a.x, a.y);
}
Point unit(Point a) {
    const double l = length(a);
    return l > 0 ? a * (1 / l) : Point{1, 0};
}
Point lerp(Point a, Point b, double t) {
    return a + (b - a) * t;
}

// A cubic curve's point at t, and its direction there.
struct Cubic {
    Point a, b, c, d;
    Point at(double t) const {
        const double u = 1 - t;
        return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
    }
    Point direction(double t) const {
        const double u = 1 - t;
        return unit((b - a) * (3 * u * u) + (c - b) * (6 * u * t) + (d - c) * (3 * t * t));
    }
};

// A polygon whose corners are rounded by up to r, so machined parts do not look cut from
// paper.
void roundedPolygon(VectorPainter& p, const std::vector<Point>& pts, double r) {
    const size_t n = pts.size();
    if (n < 3) return p.polygon(pts);
    for (size_t i = 0; i < n; ++i) {
        const Point prev = pts[(i + n - 1) % n], corner = pts[i], next = pts[(i + 1) % n];
        const double rr = std::min({r, length(prev - corner) / 2, length(next - corner) / 2});
        const Point in = corner + unit(prev - corner) * rr;
        const Point out = corner + unit(next - corner) * rr;
        i == 0 ? p.moveTo(in.x, in.y) : p.lineTo(in.x, in.y);
        const Point c1 = lerp(in, corner, 0.55), c2 = lerp(out, corner, 0.55);
        p.curveTo(c1.x, c1.y, c2.x, c2.y, out.x, out.y);
    }
    p.close();
}

// An arm from one round end to another, narrowing from `fromHalf` to `toHalf`: a bolt
// handle's stem, a lever's arm. The round ends are drawn over it.
void taperedArm(VectorPainter& p, Point from, double fromHalf, Point to, double toHalf) {
    const Point along = unit(to - from), across = {-along.y, along.x};
    p.polygon({from + across * fromHalf, to + across * toHalf, to - across * toHalf,
               from - across * fromHalf});
}

void disc(VectorPainter& p, Point c, double r) {
    p.ellipse(c.x, c.y, r, r);
}

// Evenly spaced lines across a band from `from` to `to`, each running `across` from its
// place: grooves, ridges, graduations. Fewer where they would crowd closer than a few pixels.
void ridges(VectorPainter& p, const Shade& s, Point from, Point to, Point across, int count) {
    const double span = length(to - from);
    count = std::min(count, int(span / (p.pixel() * 3)));
    if (count < 1 || !shows(p, length(across), 2)) return;
    const double step = span / count;
    const Point lit = unit(to - from) * std::min(step * 0.35, p.pixel() * 1.2);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const Point a = lerp(from, to, (i + 0.5) / count) + (pass ? lit : Point{});
            p.moveTo(a.x, a.y);
            p.lineTo(a.x + across.x, a.y + across.y);
        }
        if (pass == 0)
            p.stroke(mixColor(s.dark, s.edge, 0.5f), edgeWidth(p));
        else
            p.stroke(withAlpha(s.light, s.base.a * 0.6f), edgeWidth(p) * 0.7);
    }
}

// A pin or screw through the part where it pivots: a dark head with a lit rim.
void pivotPin(VectorPainter& p, const Shade& s, Point c, double r) {
    if (!shows(p, r * 2)) return;
    disc(p, c, r);
    fillDetail(p, s);
    p.arc(c.x, c.y, r * 0.7, 200, 290);
    p.stroke(withAlpha(s.light, s.base.a * 0.7f), edgeWidth(p) * 0.8);
}

// A hole right through the part (what is behind shows through), with its rim outlined.
void throughHole(VectorPainter& p, const Shade& s, Point c, double r) {
    if (!shows(p, r * 2, 2)) return;
    disc(p, c, r);
    p.erase();
    disc(p, c, r);
    p.stroke(s.edge, edgeWidth(p));
    p.arc(c.x, c.y, r, 20, 160);
    p.stroke(withAlpha(s.light, s.base.a * 0.5f), edgeWidth(p) * 0.7);
}

// Draws a part that is long and thin whichever way its box runs: `draw(length, thickness)`
// draws it lying along x; in a tall box it is turned so its length runs down and its lit top
// faces left.
template <class Draw>
void alongLonger(VectorPainter& p, Draw draw) {
    if (p.height() <= p.width()) return draw(p.width(), p.height());
    p.save();
    p.rotate(90);
    p.scale(1, -1);
    draw(p.height(), p.width());
    p.restore();
}

// ---- bolts and handles ----

// A bolt carrier: a long block with the bolt's head and its locking lugs at the front, the gas
// key standing on top and the cam pin's slot in its flank.
void boltCarrier(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double head = std::min(w * 0.16, h * 1.2), bodyTop = h * 0.3;
    const double headTop = h * 0.42, headBottom = h * 0.9;
    const int lugs = 3;
    for (int i = 0; i < lugs; ++i) {
        const double lugH = (headBottom - headTop) / (lugs * 2 - 1);
        p.rect(0, headTop + lugH * i * 2, head * 0.4, lugH);
    }
    fillBody(p, s, headTop, headBottom);
    p.roundedRect(head * 0.25, headTop, head, headBottom - headTop, h * 0.06);
    fillBody(p, s, headTop, headBottom);
    const double keyLeft = w * 0.3, keyRight = w * 0.56;
    roundedPolygon(p,
                   {{keyLeft, bodyTop + h * 0.1},
                    {keyLeft + h * 0.2, 0},
                    {keyRight, 0},
                    {keyRight, bodyTop + h * 0.1}},
                   h * 0.05);
    fillBody(p, s, 0, bodyTop);
    roundedPolygon(p, {{head, bodyTop}, {w, bodyTop}, {w, h}, {head, h}}, h * 0.08);
    fillBody(p, s, bodyTop, h);
    if (!shows(p, h, 8)) return;
    for (double x : {keyLeft + h * 0.35, keyRight - h * 0.15})
        pivotPin(p, s, {x, bodyTop * 0.5}, std::min(h * 0.07, (keyRight - keyLeft) * 0.08));
    highlightLine(p, s, head + h * 0.1, bodyTop + h * 0.08, w - h * 0.1, bodyTop + h * 0.08);
    p.roundedRect(w * 0.2, h * 0.5, std::min(w * 0.16, h * 1.4), h * 0.2, h * 0.1);
    fillRecess(p, s);
    p.rect(w * 0.62, h * 0.62, w * 0.34, h * 0.07);
    fillRecess(p, s);
}

// A turn-bolt's locking lug seen side-on, turned `degrees` about the bolt's axis from standing
// straight up (or, `below`, straight down): it runs out from the body to the bolt's full round,
// and as it turns towards the viewer it comes in over the body, showing its face.
void boltLug(VectorPainter& p, double lug, double h, double degrees, bool below) {
    const double turn = degrees * std::numbers::pi / 180, c = std::cos(turn), sn = std::sin(turn);
    const double outer = h * 0.5 * c, inner = h * 0.26 * c, face = h * 0.12 * sn;
    double top = h / 2 - outer - face, bottom = h / 2 - inner + face;
    if (below) std::tie(top, bottom) = std::pair{h - bottom, h - top};
    p.roundedRect(0, top, lug, bottom - top, h * 0.05);
}

// A turn-bolt's body: a round cylinder with its locking lugs at the front and the cocking
// piece closing its back. Turned (its detail's turn, from locked to unlocked) the lugs
// swing round the body: the upper one towards the viewer, over the body, the lower one away
// behind it.
constexpr double kBoltLift = 90;
void boltRound(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double lug = std::min(w * 0.1, h * 0.9), piece = w - std::min(w * 0.15, h * 1.4);
    const double lift = kBoltLift * std::clamp(d.turn, 0.0, 1.0);
    boltLug(p, lug, h, lift, true);
    if (lift <= 0) boltLug(p, lug, h, 0, false);
    fillBody(p, s, 0, h);
    p.roundedRect(lug * 0.3, h * 0.15, piece - lug * 0.3 + h * 0.1, h * 0.7, h * 0.1);
    fillBody(p, s, h * 0.15, h * 0.85);
    if (lift > 0) {
        boltLug(p, lug, h, lift, false);
        fillBody(p, s, 0, h);
    }
    roundedPolygon(p,
                   {{piece, h * 0.22},
                    {w - h * 0.35, h * 0.06},
                    {w, h * 0.28},
                    {w, h * 0.9},
                    {piece, h * 0.8}},
                   h * 0.12);
    fillBody(p, s, h * 0.06, h * 0.9);
    if (!shows(p, h, 8)) return;
    highlightLine(p, s, lug, h * 0.26, piece - h * 0.1, h * 0.26);
    for (double x : {lug + h * 0.5, lug + h * 1.1}) {
        disc(p, {x, h * 0.55}, h * 0.08);
        fillRecess(p, s);
    }
    p.polygon({{piece - h * 0.5, h * 0.15}, {piece, h * 0.15}, {piece, h * 0.42}});
    fillRecess(p, s);
}

// A turn-bolt's handle: a stem from its root on the bolt (top left, or `handleRoot` down the
// box where the box reaches up above the receiver) sweeping down and back to a knurled ball.
// The ball's foot stands at the box's foot, or `count` percent of the way down it, where the
// box hangs on down over the trigger: the real knob stands out over the receiver's side above
// the trigger, clear of its pull. At the box's rear, or `knobAhead` ahead of it, `knobSize`
// of its own size, and `knobRise` above that foot.
void boltHandle(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), m = std::min(w, p.height());
    const double foot =
        d.count > 0 ? p.height() * std::clamp(d.count, 30, 100) / 100.0 : p.height();
    const double r = std::min(m, foot) * 0.27 * (d.knobSize > 0 ? d.knobSize : 1.0);
    const double h = foot - std::clamp(d.knobRise, 0.0, std::max(0.0, foot - 2 * r));
    // The root's middle keeps no lower than the knob's, so that the stem still runs to it.
    const double top = std::clamp(d.handleRoot - m * 0.16, 0.0, std::max(0.0, h - r - m * 0.16));
    const Point knob = {w - r - std::max(0.0, d.knobAhead), h - r},
                root = {m * 0.18, top + m * 0.16};
    taperedArm(p, root, m * 0.13, knob, r * 0.55);
    fillBody(p, s, top, h);
    p.roundedRect(0, top, m * 0.38, m * 0.32, m * 0.08);
    fillBody(p, s, top, top + m * 0.32);
    disc(p, knob, r);
    fillBody(p, s, knob.y - r, knob.y + r);
    disc(p, knob, r * 0.92);
    knurl(p, s, knob.x - r, knob.y - r, r * 2, r * 2);
    if (shows(p, r, 4)) {
        p.ellipse(knob.x - r * 0.35, knob.y - r * 0.4, r * 0.3, r * 0.18);
        p.fill(engine::Paint::flat(withAlpha(s.light, s.base.a * float(0.3 + s.gloss * 0.5))));
    }
}

// A rifle's T-handle seen side-on: a long thin shaft and the handle block at the back with its
// latch standing up.
void chargingBar(VectorPainter& p, const Shade& s, double w, double h) {
    const double block = std::min(w * 0.16, h * 2.2);
    p.roundedRect(0, h * 0.42, w - block * 0.5, h * 0.34, h * 0.1);
    fillBody(p, s, h * 0.42, h * 0.76);
    p.roundedRect(w - block * 0.7, 0, block * 0.55, h * 0.5, h * 0.12);
    fillBody(p, s, 0, h * 0.5);
    roundedPolygon(p, {{w - block, h * 0.28}, {w, h * 0.28}, {w, h}, {w - block * 0.8, h}},
                   h * 0.15);
    fillBody(p, s, h * 0.28, h);
    ridges(p, s, {w - block * 0.85, h * 0.45}, {w - block * 0.1, h * 0.45}, {0, h * 0.42}, 4);
}

// A knob on a short stem: the handle sticking out of a carrier's side, seen end-on.
void chargingKnob(VectorPainter& p, const Shade& s, double w, double h) {
    p.rect(0, h * 0.36, w * 0.5, h * 0.28);
    fillBody(p, s, h * 0.36, h * 0.64);
    const double x = w * 0.35, kw = w - x;
    p.roundedRect(x, 0, kw, h, std::min(kw, h) * 0.45);
    fillBody(p, s, 0, h);
    ridges(p, s, {x + kw * 0.1, h * 0.2}, {w - kw * 0.1, h * 0.2}, {0, h * 0.6}, 5);
}

void chargingHandle(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    if (p.width() > 3 * p.height())
        chargingBar(p, s, p.width(), p.height());
    else
        chargingKnob(p, s, p.width(), p.height());
}

// A folding cocking lever (the roller-delayed rifles'): the carrier clamped round the cocking
// tube, riding in its slot at the back, and the lever folded forward and up from its pivot on
// the carrier to a flat grooved paddle the fingers pull on. The carrier lies on the tube where
// the box's count puts its middle (cockingLeverSeat).
void cockingLever(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    const double seat = cockingLeverSeat(d, w, h), half = m * kCockingLeverCarrier / 2;
    const double carrierFront = w * 0.48;
    const Point pivot = {w * 0.62, seat - half * 0.35};
    const double tabW = m * 0.42, tabH = m * 0.26;
    const Point tabFoot = {tabW * 0.7, tabH * 0.75};
    taperedArm(p, pivot, m * 0.085, tabFoot, m * 0.065);
    fillBody(p, s, 0, seat);
    p.roundedRect(0, 0, tabW, tabH, tabH * 0.35);
    fillBody(p, s, 0, tabH);
    ridges(p, s, {tabW * 0.12, tabH * 0.2}, {tabW * 0.88, tabH * 0.2}, {0, tabH * 0.6}, 5);
    roundedPolygon(p,
                   {{carrierFront + half * 0.5, seat - half},
                    {w, seat - half},
                    {w, seat + half},
                    {carrierFront, seat + half}},
                   m * 0.05);
    fillBody(p, s, seat - half, seat + half);
    if (shows(p, half * 2, 8))
        highlightLine(p, s, carrierFront + half * 0.6, seat + half * 0.45, w - m * 0.04,
                      seat + half * 0.45);
    pivotPin(p, s, pivot, m * 0.07);
}

// A cocking knob: a knurled round-ended knob on a short stem.
void cocker(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    alongLonger(p, [&](double l, double t) {
        p.rect(0, t * 0.32, l * 0.4, t * 0.36);
        fillBody(p, s, t * 0.32, t * 0.68);
        const double x = std::min(l * 0.3, std::max(0.0, l - t * 1.2));
        p.roundedRect(x, 0, l - x, t, t / 2);
        fillBody(p, s, 0, t);
        p.roundedRect(x + t * 0.1, t * 0.1, l - x - t * 0.2, t * 0.8, t * 0.4);
        knurl(p, s, x, 0, l - x, t);
    });
}

// ---- lockwork ----

// A hammer: the pivot at the lower front, the body rising to the striking face and the spur
// sweeping up and back with grooves for the thumb.
void hammer(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const HammerPivot pin = hammerPivot(w, h);
    const double r = pin.radius;
    const Point pivot = pin.centre;
    const Cubic spur = {{w * 0.22, h * 0.2}, {w * 0.45, h * 0.06}, {w * 0.75, h * 0.0}, {w, 0}};
    p.moveTo(0, pivot.y);
    p.curveTo(0, h * 0.5, w * 0.06, h * 0.3, spur.a.x, spur.a.y);
    p.curveTo(spur.b.x, spur.b.y, spur.c.x, spur.c.y, spur.d.x, spur.d.y);
    p.curveTo(w, h * 0.06, w * 0.97, h * 0.1, w * 0.92, h * 0.12);
    p.curveTo(w * 0.72, h * 0.2, w * 0.5, h * 0.3, w * 0.45, h * 0.48);
    p.curveTo(w * 0.42, h * 0.65, pivot.x + r, pivot.y - r * 0.8, pivot.x + r, pivot.y);
    p.arc(pivot.x, pivot.y, r, 0, 180);
    p.close();
    fillBody(p, s, 0, h);
    pivotPin(p, s, pivot, r * 0.45);
    if (!shows(p, std::min(w, h), 10)) return;
    const int grooves = 5;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < grooves; ++i) {
            const double t = 0.45 + 0.45 * i / (grooves - 1);
            const Point a = spur.at(t), dir = spur.direction(t);
            const Point in = Point{-dir.y, dir.x} * (h * 0.07);
            const Point b = a + in + (pass ? dir * (p.pixel() * 1.2) : Point{});
            const Point a2 = a + (pass ? dir * (p.pixel() * 1.2) : Point{});
            p.moveTo(a2.x, a2.y);
            p.lineTo(b.x, b.y);
        }
        if (pass == 0)
            p.stroke(mixColor(s.dark, s.edge, 0.5f), edgeWidth(p));
        else
            p.stroke(withAlpha(s.light, s.base.a * 0.6f), edgeWidth(p) * 0.7);
    }
}

// A trigger blade hanging from its pivot, its finger face curved in towards the front.
void trigger(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const Cubic face = {{0, h * 0.92}, {w * 0.45, h * 0.72}, {w * 0.58, h * 0.3}, {w * 0.22, 0}};
    p.moveTo(face.d.x, face.d.y);
    p.lineTo(w, 0);
    p.lineTo(w, h * 0.12);
    p.curveTo(w * 0.96, h * 0.5, w * 0.62, h * 0.82, w * 0.2, h);
    p.lineTo(w * 0.08, h);
    p.curveTo(w * 0.03, h, 0, h * 0.97, face.a.x, face.a.y);
    p.curveTo(face.b.x, face.b.y, face.c.x, face.c.y, face.d.x, face.d.y);
    p.close();
    fillBodyAcross(p, s, 0, w);
    pivotPin(p, s, {w * 0.64, h * 0.1}, std::min(w * 0.14, h * 0.07));
    if (!shows(p, w, 8)) return;
    const int grooves = 5;
    p.save();
    for (int i = 0; i < grooves; ++i) {
        const double t = 0.2 + 0.5 * i / (grooves - 1);
        const Point a = face.at(t), dir = face.direction(t);
        const Point b = a + Point{-dir.y, dir.x} * (w * 0.16);
        p.moveTo(a.x, a.y);
        p.lineTo(b.x, b.y);
    }
    p.stroke(mixColor(s.dark, s.edge, 0.5f), edgeWidth(p));
    p.restore();
}

// A thin lever standing in a trigger's face, tapering to its rounded tip.
void triggerSafety(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    alongLonger(p, [&](double l, double t) {
        roundedPolygon(p, {{0, 0}, {l * 0.35, 0}, {l, t * 0.3}, {l, t * 0.8}, {l * 0.4, t}, {0, t}},
                       t * 0.35);
        fillBody(p, s, 0, t);
        if (shows(p, t, 5)) highlightLine(p, s, t * 0.3, t * 0.25, l * 0.6, t * 0.3);
    });
}

// A magazine release: a round-ended button with ridges across it for the thumb.
void magazineCatch(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    alongLonger(p, [&](double l, double t) {
        p.roundedRect(0, 0, l, t, t / 2);
        fillBody(p, s, 0, t);
        const int count = d.count > 0 ? d.count : boundedCount(l / t * 3, 3, 8);
        ridges(p, s, {t * 0.3, t * 0.22}, {l - t * 0.3, t * 0.22}, {0, t * 0.56}, count);
    });
}

// A paddle catch the layout gives a box far larger than a thumb both ways: drawn a thumb's
// width across (no wider than the box) and twice that long, hanging from the middle of the
// box's top, where it meets the part it stands in, the rest of the box clear; a catch drawn the
// box's size would read as a disc twice a grip's width.
constexpr double kPaddleAcross = 22;

void magazineCatchPaddle(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double across = std::min(w, kPaddleAcross), along = std::min(h, across * 2.2);
    const double x = (w - across) / 2;
    // Square across its top, where it meets the part it hangs from, round at its foot.
    p.roundedRect(x, -across / 2, across, along + across / 2, across / 2);
    fillBody(p, s, 0, along);
    const int count = d.count > 0 ? d.count : 4;
    ridges(p, s, {x + across * 0.22, along * 0.4}, {x + across * 0.22, along - across * 0.3},
           {across * 0.56, 0}, count);
}

// A selector or safety: a round hub on its pivot and an arm running out to a ridged thumb pad.
void leverDrawn(VectorPainter& p, const Shade& s, bool standing) {
    const double w = p.width(), h = p.height();
    const bool longArm = !standing && w >= h * 1.3;
    const LeverArm arm = leverArm(w, h, standing);
    const Point centre = arm.hub, tip = arm.tip;
    const double hub = arm.hubRadius, pad = arm.pad;
    taperedArm(p, centre, hub * 0.62, tip, pad * 0.6);
    fillBody(p, s, 0, h);
    if (longArm)
        p.ellipse(tip.x, tip.y, pad * 1.5, pad);
    else
        disc(p, tip, pad);
    fillBody(p, s, tip.y - pad, tip.y + pad);
    const double padHalf = longArm ? pad * 1.5 : pad;
    ridges(p, s, {tip.x - padHalf * 0.7, tip.y - pad * 0.5},
           {tip.x + padHalf * 0.7, tip.y - pad * 0.5}, {0, pad}, 4);
    disc(p, centre, hub);
    fillBody(p, s, centre.y - hub, centre.y + hub);
    pivotPin(p, s, centre, hub * 0.45);
    if (shows(p, hub, 6)) {
        const double slot = hub * 0.32;
        highlightLine(p, s, centre.x - slot, centre.y - slot, centre.x + slot, centre.y + slot);
    }
}

void lever(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    leverDrawn(p, s, false);
}

// A selector lever set inside a guard just ahead of the trigger, its sheet turning it about the
// middle of its box: a small hub on that pivot and the arm reaching forward from it to a ribbed
// pad at the box's front, so that it sweeps only ahead of the pivot, clear of the trigger behind.
void selectorLeverFore(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    const Point centre{w / 2, h / 2};
    const double hub = m * kSelectorForeHub, pad = m * kSelectorForePad;
    const Point tip{std::max(pad, w / 2 - kSelectorForeReach * m), h / 2};
    taperedArm(p, centre, hub * 0.7, tip, pad * 0.7);
    fillBody(p, s, 0, h);
    disc(p, tip, pad);
    fillBody(p, s, tip.y - pad, tip.y + pad);
    ridges(p, s, {tip.x - pad * 0.6, tip.y - pad * 0.5}, {tip.x + pad * 0.6, tip.y - pad * 0.5},
           {0, pad}, 3);
    disc(p, centre, hub);
    fillBody(p, s, centre.y - hub, centre.y + hub);
    pivotPin(p, s, centre, hub * 0.45);
}

// A bolt-action rifle's safety: the same lever standing up from its hub at the box's lower front.
void safetyLever(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    leverDrawn(p, s, true);
}

// A bolt catch: a paddle pivoting on a pin at its upper front, a ribbed pad to press.
void boltStop(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    roundedPolygon(p, {{0, 0}, {w * 0.55, 0}, {w, h * 0.35}, {w, h}, {w * 0.42, h}, {0, h * 0.5}},
                   m * 0.2);
    fillBody(p, s, 0, h);
    ridges(p, s, {w * 0.5, h * 0.5}, {w * 0.95, h * 0.5}, {0, h * 0.42}, 5);
    throughHole(p, s, {m * 0.3, m * 0.3}, m * 0.13);
}

// A grip safety's outline: the beavertail over the web of the hand, the tongue below it
// bulging back into the palm.
void gripSafetyOutline(VectorPainter& p, double w, double h) {
    p.moveTo(0, h * 0.12);
    p.curveTo(w * 0.3, h * 0.02, w * 0.7, 0, w, 0);
    p.curveTo(w * 0.85, h * 0.08, w * 0.6, h * 0.12, w * 0.55, h * 0.2);
    p.curveTo(w * 0.5, h * 0.4, w, h * 0.55, w, h * 0.75);
    p.curveTo(w, h * 0.9, w * 0.8, h, w * 0.6, h);
    p.curveTo(w * 0.35, h * 0.85, w * 0.25, h * 0.35, 0, h * 0.12);
    p.close();
}

void gripSafety(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    gripSafetyOutline(p, w, h);
    fillBodyAcross(p, s, 0, w);
    p.save();
    gripSafetyOutline(p, w, h);
    p.clip();
    ridges(p, s, {w * 0.6, h * 0.58}, {w * 0.6, h * 0.92}, {w * 0.4, 0}, 6);
    p.restore();
}

// A pin, a screw head or a plunger: a slotted round head when the box is about square, else a
// rod with its head at the front.
void pin(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    if (std::max(w, h) < std::min(w, h) * 1.6) {
        p.ellipse(w / 2, h / 2, w / 2, h / 2);
        fillBody(p, s, 0, h);
        if (!shows(p, std::min(w, h), 6)) return;
        p.roundedRect(w * 0.15, h * 0.44, w * 0.7, h * 0.12, h * 0.04);
        fillRecess(p, s);
        return;
    }
    alongLonger(p, [&](double l, double t) {
        p.roundedRect(0, t * 0.18, l, t * 0.64, t * 0.32);
        fillBody(p, s, t * 0.18, t * 0.82);
        p.roundedRect(0, 0, std::min(l * 0.15, t * 0.8), t, t * 0.25);
        fillBody(p, s, 0, t);
        if (shows(p, t, 5)) highlightLine(p, s, t, t * 0.32, l - t * 0.4, t * 0.32);
    });
}

// A transfer bar: a thin bar stepped up partway along.
void transfer(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    alongLonger(p, [&](double l, double t) {
        roundedPolygon(p,
                       {{0, t * 0.45},
                        {l * 0.55, t * 0.45},
                        {l * 0.65, 0},
                        {l, 0},
                        {l, t * 0.55},
                        {l * 0.7, t * 0.55},
                        {l * 0.6, t},
                        {0, t}},
                       t * 0.15);
        fillBody(p, s, 0, t);
    });
}

// A small indicator tab: bevelled at its front, with a marking dot.
void indicator(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    alongLonger(p, [&](double l, double t) {
        roundedPolygon(p, {{0, t * 0.35}, {l * 0.25, 0}, {l, 0}, {l, t}, {0, t}}, t * 0.15);
        fillBody(p, s, 0, t);
        if (!shows(p, t, 6)) return;
        disc(p, {l * 0.62, t * 0.5}, t * 0.18);
        fillRecess(p, s);
    });
}

// A round push button: a rounded body with its dished face set in a rim.
void button(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    p.roundedRect(0, 0, w, h, m / 2);
    fillBody(p, s, 0, h);
    if (!shows(p, m, 6)) return;
    const double inset = m * 0.2;
    p.roundedRect(inset, inset, w - inset * 2, h - inset * 2, m / 2 - inset);
    p.fill(engine::Paint::linear(0, inset, 0, h - inset,
                                 {{0, mixColor(s.base, s.dark, 0.6f)}, {1, s.light}}));
}

// A sling swivel: a loop (open in the middle) hanging from its small base, or, `standing`, a
// loop standing up from its base at the box's foot (a swivel on the top of a tube below it).
void swivel(VectorPainter& p, const Shade& s, bool standing) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    const double baseH = h * 0.3, loopTop = h * 0.18, bar = m * 0.16;
    // Down the box from its top, or up it from its foot.
    const auto at = [&](double y) { return standing ? h - y : y; };
    const double baseTop = standing ? h - baseH : 0;
    p.roundedRect(w * 0.3, baseTop, w * 0.4, baseH, m * 0.06);
    fillBody(p, s, baseTop, baseTop + baseH);
    const double cx = w / 2, cy = at((loopTop + h) / 2), rx = w / 2, ry = (h - loopTop) / 2;
    p.setEvenOdd(true);
    p.ellipse(cx, cy, rx, ry);
    p.ellipse(cx, cy, std::max(rx - bar, rx * 0.3), std::max(ry - bar, ry * 0.3));
    fillBody(p, s, std::min(at(loopTop), at(h)), std::max(at(loopTop), at(h)));
    p.setEvenOdd(false);
    pivotPin(p, s, {cx, at(baseH * 0.45)}, std::min(w * 0.1, baseH * 0.3));
}

// ---- revolver parts ----

// A revolver's cylinder side-on: a drum with rounded front edges, its flutes foreshortened
// towards the top and bottom as they turn away, the ratchet ring at the back.
void cylinder(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double rim = std::min(w * 0.1, h * 0.2);
    p.roundedRect(0, 0, w - rim * 0.8, h, std::min(h * 0.18, w * 0.12));
    fillBody(p, s, 0, h);
    std::vector<Point> ring = {{w - rim, h * 0.94}, {w - rim, h * 0.06}};
    const int teeth = 5;
    for (int i = 0; i <= teeth * 2; ++i)
        ring.push_back({i % 2 ? w : w - rim * 0.25, h * (0.06 + 0.88 * i / (teeth * 2))});
    p.polygon(ring);
    fillBody(p, s, h * 0.06, h * 0.94);
    if (!shows(p, h, 8)) return;
    highlightLine(p, s, w * 0.05, h * 0.1, w - rim * 1.2, h * 0.1);
    const int flutes = std::clamp(d.count > 0 ? d.count : 3, 1, 12);
    const double x0 = w * 0.26, x1 = w - rim * 1.9;
    for (int i = 0; i < flutes; ++i) {
        const double turn = std::numbers::pi * (i + 0.5) / flutes;
        const double y = h / 2 * (1 - 0.84 * std::cos(turn));
        const double thick = h / flutes * 0.42 * std::sin(turn);
        if (!shows(p, thick, 1.5) || x1 <= x0) continue;
        p.roundedRect(x0, y - thick / 2, x1 - x0, thick, thick / 2);
        fillRecess(p, s);
    }
}

// A revolver's crane: the arm standing at the front of the frame and the tube along the
// bottom that the cylinder turns on.
void crane(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    const double arm = w * 0.28, tubeTop = h * 0.55;
    p.roundedRect(0, 0, arm, h, m * 0.12);
    fillBody(p, s, 0, h);
    p.roundedRect(0, tubeTop, w, h - tubeTop, (h - tubeTop) * 0.3);
    fillBody(p, s, tubeTop, h);
    if (!shows(p, h - tubeTop, 6)) return;
    highlightLine(p, s, arm, tubeTop + (h - tubeTop) * 0.25, w - m * 0.1,
                  tubeTop + (h - tubeTop) * 0.25);
    pivotPin(p, s, {arm * 0.5, h * 0.25}, std::min(arm * 0.22, h * 0.1));
}

// An ejector rod: a long thin rod ending at the front in a knurled head.
void ejectorRod(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    alongLonger(p, [&](double l, double t) {
        const double head = std::min(l * 0.18, t * 3);
        p.roundedRect(head * 0.8, t * 0.25, l - head * 0.8, t * 0.5, t * 0.25);
        fillBody(p, s, t * 0.25, t * 0.75);
        p.roundedRect(0, 0, head, t, t * 0.35);
        fillBody(p, s, 0, t);
        p.roundedRect(0, 0, head, t, t * 0.35);
        knurl(p, s, 0, 0, head, t);
    });
}

// ---- sights ----

// The block a sight stands on, bevelled along its top edges.
void sightBase(VectorPainter& p, const Shade& s, double top) {
    const double w = p.width(), h = p.height(), bevel = std::min((h - top) * 0.5, w * 0.15);
    roundedPolygon(
        p, {{0, h}, {0, top + bevel}, {bevel, top}, {w - bevel, top}, {w, top + bevel}, {w, h}},
        (h - top) * 0.1);
    fillBody(p, s, top, h);
}

// A front sight post on its base; in a wide box a hooded post between two protecting ears.
void frontSight(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), baseTop = h * 0.7;
    if (w > h) {
        const double ear = w * 0.2;
        for (double x : {0.0, w - ear}) {
            roundedPolygon(p,
                           {{x, baseTop + (h - baseTop) * 0.3},
                            {x, h * 0.12},
                            {x + ear * 0.3, 0},
                            {x + ear * 0.7, 0},
                            {x + ear, h * 0.12},
                            {x + ear, baseTop + (h - baseTop) * 0.3}},
                           ear * 0.2);
            fillBodyAcross(p, s, x, x + ear);
        }
    }
    const double post = w > h ? w * 0.12 : w * 0.3, postTop = w > h ? h * 0.15 : 0;
    p.polygon({{w / 2 - post * 0.65, baseTop + (h - baseTop) * 0.3},
               {w / 2 - post * 0.5, postTop},
               {w / 2 + post * 0.5, postTop},
               {w / 2 + post * 0.65, baseTop + (h - baseTop) * 0.3}});
    fillBodyAcross(p, s, w / 2 - post * 0.65, w / 2 + post * 0.65);
    sightBase(p, s, baseTop);
}

// An offset front sight seen side-on: a short clamp on the rail, its cross bolt's head on the
// side, and the sight canted 45 degrees off the rail's side rising from it, foreshortened: its
// body's two turned faces seen one above the other, the edge between them lit, and a stocky
// post on top, shorter than an upright sight's.
void frontSightOffset(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double clampTop = h * 0.74, bodyTop = h * 0.44, edge = h * 0.6;
    const double root = clampTop + (h - clampTop) * 0.3;
    const double post = w * 0.28;
    p.polygon({{w / 2 - post * 0.6, bodyTop + (edge - bodyTop) * 0.5},
               {w / 2 - post * 0.45, 0},
               {w / 2 + post * 0.45, 0},
               {w / 2 + post * 0.6, bodyTop + (edge - bodyTop) * 0.5}});
    fillBodyAcross(p, s, w / 2 - post * 0.6, w / 2 + post * 0.6);
    roundedPolygon(p,
                   {{w * 0.1, root},
                    {w * 0.16, edge},
                    {w * 0.3, bodyTop},
                    {w * 0.74, bodyTop},
                    {w * 0.86, edge},
                    {w * 0.9, root}},
                   std::min(w, h) * 0.04);
    fillBody(p, s, bodyTop, clampTop);
    highlightLine(p, s, w * 0.18, edge, w * 0.84, edge);
    sightBase(p, s, clampTop);
    const double bolt = std::min(w * 0.12, (h - clampTop) * 0.3);
    if (bolt > p.pixel()) pivotPin(p, s, {w / 2, (clampTop + h) / 2 + (h - clampTop) * 0.08}, bolt);
}

// A folding front sight raised: its hinge at the front of the base, the arm leaning back to
// the post.
void frontSightFlip(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    const Point hinge = {w * 0.22, h * 0.78}, top = {w * 0.72, h * 0.22};
    const double post = std::max(w * 0.14, p.pixel());
    p.polygon({{top.x - post * 0.5, h * 0.3},
               {top.x - post * 0.4, 0},
               {top.x + post * 0.4, 0},
               {top.x + post * 0.5, h * 0.3}});
    fillBodyAcross(p, s, top.x - post * 0.5, top.x + post * 0.5);
    taperedArm(p, hinge, m * 0.14, top, m * 0.09);
    fillBody(p, s, 0, h);
    sightBase(p, s, h * 0.78);
    disc(p, hinge, m * 0.15);
    fillBody(p, s, hinge.y - m * 0.15, hinge.y + m * 0.15);
    pivotPin(p, s, hinge, m * 0.06);
}

// An aperture rear sight: a tall leaf with its peep hole near the top standing on the base, a
// knurled windage knob at the back.
void rearSight(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double baseTop = h * 0.72, knob = std::min(w * 0.2, h * 0.17);
    const double leafL = w * 0.25, leafR = w * 0.7, leafW = leafR - leafL;
    p.roundedRect(leafL, 0, leafW, baseTop + (h - baseTop) * 0.3, leafW * 0.4);
    fillBodyAcross(p, s, leafL, leafR);
    throughHole(p, s, {(leafL + leafR) / 2, std::max(leafW * 0.5, h * 0.2)},
                std::min(leafW * 0.22, h * 0.1));
    p.roundedRect(0, baseTop, w - knob, h - baseTop, (h - baseTop) * 0.15);
    fillBody(p, s, baseTop, h);
    const Point c = {w - knob, h - knob * 1.05};
    disc(p, c, knob);
    fillBody(p, s, c.y - knob, c.y + knob);
    disc(p, c, knob * 0.9);
    knurl(p, s, c.x - knob, c.y - knob, knob * 2, knob * 2);
    pivotPin(p, s, c, knob * 0.35);
}

// A notch rear sight: a low block with a round-bottomed notch cut into the middle of its top.
void rearSightNotch(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), bevel = std::min(w * 0.1, h * 0.25);
    roundedPolygon(p, {{0, h}, {0, bevel}, {bevel, 0}, {w - bevel, 0}, {w, bevel}, {w, h}},
                   h * 0.08);
    fillBody(p, s, 0, h);
    const double half = std::min(w * 0.1, h * 0.25), bottom = h * 0.5 - half;
    auto notch = [&] {
        p.moveTo(w / 2 - half, -1);
        p.lineTo(w / 2 - half, bottom);
        p.arc(w / 2, bottom, half, 180, 0);
        p.lineTo(w / 2 + half, -1);
    };
    notch();
    p.close();
    p.erase();
    notch();
    p.stroke(s.edge, edgeWidth(p));
}

// A tangent leaf sight: the leaf hinged at the front of its base rising towards the back,
// graduated along its top, with the slider that sets the range.
void rearSightLeaf(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height(), baseTop = h * 0.7;
    p.roundedRect(0, baseTop, w, h - baseTop, (h - baseTop) * 0.2);
    fillBody(p, s, baseTop, h);
    const Point topFront = {0, h * 0.42}, topBack = {w, 0};
    const Point lowFront = {0, baseTop}, lowBack = {w, h * 0.3};
    roundedPolygon(p, {lowFront, topFront, topBack, lowBack}, h * 0.08);
    fillBody(p, s, 0, baseTop);
    if (!shows(p, h, 8)) return;
    const Point down = {0, h * 0.1};
    ridges(p, s, lerp(topFront, topBack, 0.55), lerp(topFront, topBack, 0.97), down,
           d.count > 0 ? d.count : 8);
    const double a = 0.3, b = 0.44, lift = h * 0.1;
    const Point up = {0, -lift};
    roundedPolygon(p,
                   {lerp(topFront, topBack, a) + up, lerp(topFront, topBack, b) + up,
                    lerp(lowFront, lowBack, b) - up, lerp(lowFront, lowBack, a) - up},
                   h * 0.04);
    fillBody(p, s, lerp(topFront, topBack, b).y - lift, lerp(lowFront, lowBack, a).y + lift);
    pivotPin(p, s, {w * 0.04, h * 0.6}, h * 0.06);
}

// A rotary selector: a disc turned by the trigger finger, standing at the rear of its box under
// and behind where the trigger hangs (kSelectorDiscRadius of its height about its pivot), ridged
// across its face for the finger to turn it by.
void selectorDisc(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double r = std::min(h, w) * kSelectorDiscRadius;
    const Point centre = selectorDiscPivot(w, h);
    disc(p, centre, r);
    fillBody(p, s, centre.y - r, centre.y + r);
    ridges(p, s, {centre.x - r * 0.5, centre.y - r * 0.35},
           {centre.x + r * 0.5, centre.y - r * 0.35}, {0, r * 0.7}, 5);
    pivotPin(p, s, centre, r * 0.22);
}

// A sight base: a block carrying a dovetail along its top, its sides undercut.
void rearSightBase(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), neck = h * 0.45;
    roundedPolygon(p,
                   {{w * 0.16, neck + (h - neck) * 0.3},
                    {w * 0.05, 0},
                    {w * 0.95, 0},
                    {w * 0.84, neck + (h - neck) * 0.3}},
                   h * 0.05);
    fillBody(p, s, 0, neck);
    p.roundedRect(0, neck, w, h - neck, (h - neck) * 0.15);
    fillBody(p, s, neck, h);
    if (!shows(p, h - neck, 6)) return;
    for (double x : {w * 0.12, w * 0.88}) pivotPin(p, s, {x, (neck + h) / 2}, (h - neck) * 0.22);
}

}  // namespace

HammerPivot hammerPivot(double w, double h) {
    const double r = std::min(w, h) * 0.27;
    return {{r, h - r}, r};
}

double cockingLeverSeat(const ShapeDetail& d, double w, double h) {
    const double half = std::min(w, h) * kCockingLeverCarrier / 2;
    const double seat = d.count > 0 ? h * d.count / 100.0 : h - half;
    return std::clamp(seat, half, h - half);
}

void addActionShapes(ShapeTable& t) {
    t["bolt"] = orBlock(boltCarrier);
    t["bolt_round"] = orBlock(boltRound);
    t["bolt_handle"] = orBlock(boltHandle);
    t["charging_handle"] = orBlock(chargingHandle);
    t["cocking_lever"] = orBlock(cockingLever);
    t["cocker"] = orBlock(cocker);
    t["hammer"] = orBlock(hammer);
    t["trigger"] = orBlock(trigger);
    t["trigger_safety"] = orBlock(triggerSafety);
    t["magazine_catch"] = orBlock(magazineCatch);
    t["magazine_catch_paddle"] = orBlock(magazineCatchPaddle);
    t["lever"] = orBlock(lever);
    t["safety_lever"] = orBlock(safetyLever);
    t["selector_disc"] = orBlock(selectorDisc);
    t["bolt_stop"] = orBlock(boltStop);
    t["selector_lever_fore"] = orBlock(selectorLeverFore);
    t["grip_safety"] = orBlock(gripSafety);
    t["pin"] = orBlock(pin);
    t["transfer"] = orBlock(transfer);
    t["indicator"] = orBlock(indicator);
    t["button"] = orBlock(button);
    t["swivel"] =
        orBlock([](VectorPainter& p, const Shade& s, const ShapeDetail&) { swivel(p, s, false); });
    t["swivel_standing"] =
        orBlock([](VectorPainter& p, const Shade& s, const ShapeDetail&) { swivel(p, s, true); });
    t["cylinder"] = orBlock(cylinder);
    t["crane"] = orBlock(crane);
    t["ejector_rod"] = orBlock(ejectorRod);
    t["front_sight"] = orBlock(frontSight);
    t["front_sight_flip"] = orBlock(frontSightFlip);
    t["front_sight_offset"] = orBlock(frontSightOffset);
    t["rear_sight"] = orBlock(rearSight);
    t["rear_sight_notch"] = orBlock(rearSightNotch);
    t["rear_sight_leaf"] = orBlock(rearSightLeaf);
    t["rear_sight_base"] = orBlock(rearSightBase);
}

}  // namespace host
