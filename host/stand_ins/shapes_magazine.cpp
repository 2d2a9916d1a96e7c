// Magazines and other feeds: box magazines hanging from the well, drums, belt boxes, loaders
// and the springs inside them.
#include <algorithm>
#include <cmath>

#include "host/stand_ins/furniture_parts.hpp"
#include "host/stand_ins/magazine_fit.hpp"

namespace host::furniture {

namespace {

using engine::Paint;
using engine::Point;
using engine::VectorPainter;

int roundsOr(const ShapeDetail& d, int fallback) {
    return d.count > 0 ? d.count : fallback;
}

// How far forward a curved magazine's spine bends, w wide: the more rounds it holds the more.
double curvedBend(double w, const ShapeDetail& d) {
    return w * std::clamp(roundsOr(d, 30) / 30.0 * 0.3, 0.04, 0.42);
}

// Raised ribs across a magazine's side: a lit crest over a shaded foot.
void ribAcross(VectorPainter& p, const Shade& s, Point a, Point b) {
    const double drop = std::max(p.pixel() * 1.5, edgeWidth(p) * 1.5);
    p.moveTo(a.x, a.y + drop);
    p.lineTo(b.x, b.y + drop);
    p.stroke(lineTone(s, 0.7f), edgeWidth(p));
    highlightLine(p, s, a.x, a.y, b.x, b.y);
}

// The floor plate closing a magazine's foot across x0..x1 from `top` to the box's bottom.
void floorPlate(VectorPainter& p, const Shade& s, double x0, double x1, double top) {
    const double h = p.height() - top;
    p.roundedRect(x0, top, x1 - x0, h, h * 0.3);
    fillBody(p, deeper(s, 0.3f), top, top + h);
}

// A curved rifle magazine: its top fills the well, its spine bends forward as it goes down,
// the more rounds it holds the more.
void magazineCurved(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double bend = curvedBend(w, d);
    const double body = w - bend, plate = *magazineFloorPlate("magazine_curved", w, h, d);
    const double foot = h - plate;
    // The front edge; the back is the same curve `body` further back.
    const Point f0{bend, 0}, f1{bend, foot * 0.4}, f2{bend * 0.5, foot * 0.75}, f3{0, foot};
    auto back = [&](Point q) { return Point{q.x + body, q.y}; };
    p.moveTo(f0.x, f0.y);
    p.lineTo(w, 0);
    p.curveTo(back(f1).x, f1.y, back(f2).x, f2.y, back(f3).x, f3.y);
    p.lineTo(f3.x, f3.y);
    p.curveTo(f2.x, f2.y, f1.x, f1.y, f0.x, f0.y);
    p.close();
    fillBodyAcross(p, s, 0, w);
    // The locking lug at the front of the top reaches forward to the front of the well.
    const double lug = std::min(h * 0.05, body * 0.3);
    p.polygon({{0, 0}, {bend + p.pixel(), 0}, {bend + p.pixel(), lug * 1.6}, {bend * 0.3, lug}});
    fillBody(p, s, 0, lug * 1.6);
    floorPlate(p, s, 0, std::min(w, body * 1.05), foot - plate * 0.2);
    if (!showsDetail(p)) return;
    for (double t : {0.3, 0.42, 0.54, 0.66}) {
        const Point a = bezierAt(f0, f1, f2, f3, t);
        ribAcross(p, s, {a.x + body * 0.15, a.y}, {a.x + body * 0.85, a.y});
    }
    const int steps = 10;
    p.moveTo(bezierAt(f0, f1, f2, f3, 0.08).x + body * 0.5, bezierAt(f0, f1, f2, f3, 0.08).y);
    for (int i = 1; i <= steps; ++i) {
        const Point a = bezierAt(f0, f1, f2, f3, 0.08 + 0.82 * i / steps);
        p.lineTo(a.x + body * 0.5, a.y);
    }
    p.stroke(lineTone(s, 0.5f), edgeWidth(p));
}

void magazineStraight(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double slant = std::min(w * 0.1, h * 0.06);
    const double plate = *magazineFloorPlate("magazine_straight", w, h, d), foot = h - plate;
    p.polygon({{0, 0}, {w - slant, 0}, {w, foot}, {slant, foot}});
    fillBodyAcross(p, s, 0, w);
    floorPlate(p, s, slant * 0.5, w, foot - plate * 0.2);
    if (!showsDetail(p)) return;
    auto at = [&](double y) { return slant * y / foot; };
    // A pressed panel along the side, and witness holes down its back for the rounds left.
    const double panel = (w - slant) * 0.2;
    p.polygon({{at(foot * 0.12) + panel, foot * 0.12},
               {at(foot * 0.12) + w - slant - panel, foot * 0.12},
               {at(foot * 0.9) + w - slant - panel, foot * 0.9},
               {at(foot * 0.9) + panel, foot * 0.9}});
    p.stroke(lineTone(s, 0.5f), edgeWidth(p));
    const int holes = std::clamp(roundsOr(d, 20) / 5, 1, 4);
    for (int i = 0; i < holes; ++i) {
        const double y = foot * (0.3 + 0.5 * i / std::max(holes - 1, 1));
        const double r = std::min(w, h) * 0.035;
        p.ellipse(at(y) + (w - slant) * 0.72, y, r, r);
        fillRecess(p, s);
    }
}

void magazinePistol(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double plate = *magazineFloorPlate("magazine_pistol", w, h, d), foot = h - plate;
    p.roundedRect(w * 0.08, 0, w * 0.84, foot + plate * 0.3, w * 0.12);
    fillBodyAcross(p, s, w * 0.08, w * 0.92);
    // The floor plate's lip juts forward for the fingers that strip the magazine out.
    p.moveTo(0, foot + plate * 0.2);
    p.lineTo(w, foot);
    p.lineTo(w, h - plate * 0.25);
    p.curveTo(w, h, w, h, w - plate * 0.25, h);
    p.lineTo(w * 0.1, h);
    p.curveTo(0, h, 0, h * 0.99, 0, foot + plate * 0.2);
    p.close();
    fillBody(p, deeper(s, 0.3f), foot, h);
    if (!showsDetail(p)) return;
    for (double y : {0.35, 0.55, 0.75}) {
        const double r = std::min(w * 0.07, h * 0.02);
        p.ellipse(w * 0.7, foot * y, r, r);
        fillRecess(p, s);
    }
    highlightLine(p, s, w * 0.2, foot * 0.05, w * 0.2, foot * 0.95);
}

// A magazine's base pad drawn as a piece of its own, filling its box: a deep pad in the floor
// plate's darker finish, its corners rounded, ribbed across for the grip.
void basePad(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), r = std::min(w * 0.12, h * 0.3);
    p.roundedRect(0, 0, w, h, r);
    fillBody(p, deeper(s, 0.3f), 0, h);
    if (!showsDetail(p)) return;
    const int ribs = boundedCount(h / std::max(w * 0.08, 4 * p.pixel()), 1, 4);
    for (int i = 1; i <= ribs; ++i) {
        const double y = h * i / (ribs + 1.0);
        ribAcross(p, s, {w * 0.12, y}, {w * 0.88, y});
    }
}

void magazineDrum(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double r = std::min(w * 0.5, h * 0.42), cx = w / 2, cy = h - r;
    const double tower = r * 0.5;
    p.roundedRect(cx - r * 0.1 - tower / 2, 0, tower, cy, tower * 0.1);
    fillBodyAcross(p, s, cx - r * 0.1 - tower / 2, cx - r * 0.1 + tower / 2);
    p.ellipse(cx, cy, r, r);
    fillBody(p, s, cy - r, h);
    if (!showsDetail(p)) return;
    p.ellipse(cx, cy, r * 0.82, r * 0.82);
    p.stroke(lineTone(s, 0.5f), edgeWidth(p) * 1.5);
    p.arc(cx, cy, r * 0.9, 200, 250);
    p.stroke(withAlpha(s.light, s.base.a * 0.6f), edgeWidth(p));
    // The winding key: a hub with a wing across it.
    p.ellipse(cx, cy, r * 0.2, r * 0.2);
    fillBody(p, deeper(s, 0.2f), cy - r * 0.2, cy + r * 0.2);
    p.roundedRect(cx - r * 0.34, cy - r * 0.06, r * 0.68, r * 0.12, r * 0.05);
    fillBody(p, s, cy - r * 0.06, cy + r * 0.06);
}

// One round of belt: a case lying along the gun, its bullet to the left, in the light tone
// so it reads as brass against the can.
void beltRound(VectorPainter& p, const Shade& s, double x, double y, double len, double dia) {
    p.moveTo(x + dia * 1.2, y);
    p.curveTo(x + dia * 0.4, y, x, y + dia * 0.3, x, y + dia / 2);
    p.curveTo(x, y + dia * 0.7, x + dia * 0.4, y + dia, x + dia * 1.2, y + dia);
    p.close();
    fillDetail(p, s, 0.3f);
    p.roundedRect(x + dia * 1.1, y, len - dia * 1.1, dia, dia * 0.15);
    p.fill(Paint::flat(s.light), true);
    p.stroke(s.edge, edgeWidth(p) * 0.7);
    // The belt's link clasping the case.
    p.rect(x + len * 0.55, y - dia * 0.1, len * 0.14, dia * 1.2);
    fillDetail(p, s, 0.7f);
}

void magazineBelt(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double canLeft = w * kBeltCanFront, lidTop = h * 0.24, lid = h * 0.12;
    p.roundedRect(canLeft, lidTop + lid * 0.5, w - canLeft, h - lidTop - lid * 0.5, h * 0.04);
    fillBody(p, s, lidTop, h);
    p.roundedRect(canLeft - w * 0.02, lidTop, w - canLeft + w * 0.02, lid, lid * 0.3);
    fillBody(p, s, lidTop, lidTop + lid);
    // The carry handle: a bar on two feet, open underneath.
    const double bar = std::max(h * 0.05, p.pixel());
    p.roundedRect(w * 0.48, lidTop * 0.2, w * 0.3, bar, bar * 0.5);
    fillBody(p, s, lidTop * 0.2, lidTop * 0.2 + bar);
    for (double x : {0.48, 0.76}) {
        p.rect(w * x, lidTop * 0.2, w * 0.02 + p.pixel(), lidTop * 0.8);
        fillDetail(p, s, 0.4f);
    }
    const int rounds = showsDetail(p) ? 4 : 1;
    const double dia = std::max(h * 0.06, p.pixel());
    for (int i = 0; i < rounds; ++i) {
        const double y = lidTop - dia * 1.1 * (i + 0.6), x = std::max(0.0, w * 0.12 - i * w * 0.04);
        beltRound(p, s, x, y, w * 0.24, dia);
    }
    if (!showsDetail(p)) return;
    p.rect(w * 0.9, lidTop + lid * 0.3, w * 0.05, lid * 1.6);
    fillDetail(p, s, 0.5f);
    p.rect(canLeft + w * 0.08, h * 0.55, w * 0.7, h * 0.03);
    fillRecess(p, s);
}

void magazineBox(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), lips = std::min(h * 0.07, w * 0.2);
    p.rect(w * 0.15, 0, w * 0.6, lips + p.pixel());
    fillBody(p, s, 0, lips);
    p.roundedRect(0, lips, w, h - lips, std::min(w, h) * 0.05);
    fillBody(p, s, lips, h);
    if (!showsDetail(p)) return;
    const int ribs = boundedCount(h / std::max(w * 0.3, 4 * p.pixel()), 2, 6);
    for (int i = 1; i <= ribs; ++i) {
        const double y = lips + (h - lips) * i / (ribs + 1.0);
        ribAcross(p, s, {w * 0.08, y}, {w * 0.8, y});
    }
    // The latch catch on the back, where the gun holds the box.
    p.roundedRect(w * 0.86, lips + h * 0.05, w * 0.1, h * 0.22, w * 0.03);
    fillBody(p, deeper(s, 0.4f), lips, lips + h * 0.27);
}

// A speedloader seen face-on (a disc of rounds about a knob) or a stripper clip (a strip of
// rounds in a row), whichever the box's shape asks for.
void speedloader(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    auto tip = [&](double cx, double cy, double r) {
        p.ellipse(cx, cy, r, r);
        p.fill(Paint::flat(s.light), true);
        p.stroke(s.edge, edgeWidth(p) * 0.7);
        p.ellipse(cx - r * 0.2, cy - r * 0.2, r * 0.45, r * 0.45);
        p.fill(Paint::flat(withAlpha(mixColor(s.light, s.base, 0.4f), s.base.a)));
    };
    if (w > 2 * h) {
        const int rounds = roundsOr(d, 5);
        p.roundedRect(0, h * 0.55, w, h * 0.45, h * 0.12);
        fillBody(p, s, h * 0.55, h);
        const double r = std::min(h * 0.4, w / rounds * 0.45);
        for (int i = 0; i < rounds && showsDetail(p); ++i) tip(w * (i + 0.5) / rounds, h * 0.45, r);
        return;
    }
    const int rounds = roundsOr(d, 6);
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    p.ellipse(cx, cy, r, r);
    fillBody(p, s, cy - r, cy + r);
    if (!showsDetail(p)) return;
    const double pi = std::acos(-1.0), ring = r * 0.6, tipR = std::min(r * 0.3, ring * pi / rounds);
    for (int i = 0; i < rounds; ++i) {
        const double a = 2 * pi * i / rounds - pi / 2;
        tip(cx + ring * std::cos(a), cy + ring * std::sin(a), tipR * 0.9);
    }
    knurledCap(p, s, cx - r * 0.18, cy - r * 0.18, r * 0.36, r * 0.36);
}

// A coil spring seen side-on: a wire zig-zagging along the box's longer side.
void spring(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const bool across = h > w;
    const double len = across ? h : w, dia = across ? w : h;
    const double wire = std::max(dia * 0.12, p.pixel());
    const int coils = d.count > 0 ? d.count : boundedCount(len / dia * 2, 3, 40);
    auto put = [&](double along, double side) {
        return across ? Point{side, along} : Point{along, side};
    };
    const Point start = put(0, dia / 2);
    p.moveTo(start.x, start.y);
    for (int i = 0; i < coils * 2; ++i) {
        const double along = len * (i + 0.5) / (coils * 2);
        const Point q = put(along, i % 2 == 0 ? wire / 2 : dia - wire / 2);
        p.lineTo(q.x, q.y);
    }
    const Point end = put(len, dia / 2);
    p.lineTo(end.x, end.y);
    p.stroke(s.edge, wire, true);
    p.stroke(s.base, wire * 0.65, true);
    p.stroke(withAlpha(s.light, s.base.a * 0.6f), wire * 0.25);
}

Point between(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

struct Across {
    Point front, rear;
    Point at(double t) const { return between(front, rear, t); }
};

// The walls at `t` down the body (0 the lips, 1 the foot).
Across acrossAt(const MagazineWalls& w, double t) {
    const double at = std::clamp(t, 0.0, 1.0) * double(w.front.size() - 1);
    const size_t i = std::min(size_t(at), w.front.size() - 2);
    const double f = at - double(i);
    return {between(w.front[i], w.front[i + 1], f), between(w.rear[i], w.rear[i + 1], f)};
}

void strokeDown(VectorPainter& p, const Shade& s, const MagazineWalls& w, double across,
                double from, double to) {
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const Point q = acrossAt(w, from + (to - from) * i / steps).at(across);
        if (i == 0)
            p.moveTo(q.x, q.y);
        else
            p.lineTo(q.x, q.y);
    }
    p.stroke(lineTone(s, 0.5f), edgeWidth(p));
}

void witnessHoles(VectorPainter& p, const Shade& s, const MagazineWalls& w, int holes,
                  double across) {
    const Across top = acrossAt(w, 0);
    const double r = std::min(std::abs(top.rear.x - top.front.x), p.height()) * 0.035;
    for (int i = 0; i < holes; ++i) {
        const Point c = acrossAt(w, 0.3 + 0.5 * i / std::max(holes - 1, 1)).at(across);
        p.ellipse(c.x, c.y, r, r);
        fillRecess(p, s);
    }
}

void ribsAcross(VectorPainter& p, const Shade& s, const MagazineWalls& w,
                std::initializer_list<double> at) {
    for (double t : at) {
        const Across a = acrossAt(w, t);
        ribAcross(p, s, a.at(0.15), a.at(0.85));
    }
}

void lockingLug(VectorPainter& p, const Shade& s, const MagazineWalls& w) {
    const Point f = w.front.front();
    const double lug = std::min(p.height() * 0.05, std::abs(w.rear.front().x - f.x) * 0.3);
    p.polygon({{f.x - w.lug, 0},
               {f.x + p.pixel(), 0},
               {f.x + p.pixel(), lug * 1.6},
               {f.x - w.lug * 0.7, lug}});
    fillBody(p, s, 0, lug * 1.6);
}

// The same magazines drawn about the column their gun places in them: the body between the
// walls, then each kind's floor plate and details laid across the walls where the box shapes
// lay them across their box.
void magazineAroundColumn(VectorPainter& p, const Shade& s, const std::string& shape,
                          const MagazineWalls& w) {
    if (w.front.size() < 2 || w.rear.size() != w.front.size()) return;
    std::vector<Point> outline(w.front);
    outline.insert(outline.end(), w.rear.rbegin(), w.rear.rend());
    double left = p.width(), right = 0;
    for (Point q : outline) {
        left = std::min(left, q.x);
        right = std::max(right, q.x);
    }
    p.polygon(outline);
    fillBodyAcross(p, s, left, right);
    if (shape == "magazine_curved") lockingLug(p, s, w);
    const Across foot = acrossAt(w, 1);
    const double plate = p.height() - foot.front.y;
    const double overhang = std::min(plate, std::abs(foot.rear.x - foot.front.x) * 0.05);
    floorPlate(p, s, std::max(0.0, foot.front.x - overhang),
               std::min(p.width(), foot.rear.x + overhang), foot.front.y - plate * 0.2);
    if (!showsDetail(p)) return;
    if (shape == "magazine_curved") {
        ribsAcross(p, s, w, {0.3, 0.42, 0.54, 0.66});
        strokeDown(p, s, w, 0.5, 0.08, 0.9);
    } else if (shape == "magazine_box") {
        ribsAcross(p, s, w, {0.2, 0.4, 0.6, 0.8});
        const Across top = acrossAt(w, 0.05);
        const double catchW = std::abs(top.rear.x - top.front.x) * 0.1;
        p.roundedRect(top.rear.x - catchW * 1.4, top.rear.y, catchW, p.height() * 0.22,
                      catchW * 0.3);
        fillBody(p, deeper(s, 0.4f), top.rear.y, top.rear.y + p.height() * 0.22);
    } else if (shape == "magazine_straight") {
        strokeDown(p, s, w, 0.2, 0.12, 0.9);
        strokeDown(p, s, w, 0.8, 0.12, 0.9);
        witnessHoles(p, s, w, 4, 0.72);
    } else {
        witnessHoles(p, s, w, 3, 0.7);
        const Point a = acrossAt(w, 0.05).at(0.2), b = acrossAt(w, 0.95).at(0.2);
        highlightLine(p, s, a.x, a.y, b.x, b.y);
    }
}

}  // namespace

}  // namespace host::furniture

namespace host {

std::optional<double> magazineFloorPlate(const std::string& shape, double w, double h,
                                         const ShapeDetail& d) {
    if (shape == "magazine_curved")
        return std::min(h * 0.07, (w - furniture::curvedBend(w, d)) * 0.3);
    if (shape == "magazine_straight") return std::min(h * 0.08, w * 0.3);
    if (shape == "magazine_pistol") return std::min(h * 0.09, w * 0.5);
    return std::nullopt;
}

}  // namespace host

namespace host::furniture {

void addMagazineShapes(ShapeTable& t) {
    t["magazine_curved"] = magazineCurved;
    t["magazine_straight"] = magazineStraight;
    t["magazine_pistol"] = magazinePistol;
    t["base_pad"] = basePad;
    t["magazine_drum"] = magazineDrum;
    t["magazine_belt"] = magazineBelt;
    t["magazine_box"] = magazineBox;
    t["speedloader"] = speedloader;
    t["spring"] = spring;
}

}  // namespace host::furniture

namespace host {

void drawMagazineAround(engine::VectorPainter& p, const Shade& s, const std::string& shape,
                        const MagazineWalls& walls) {
    furniture::magazineAroundColumn(p, s, shape, walls);
}

}  // namespace host
