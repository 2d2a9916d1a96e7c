// Drawn ammunition and markers: cartridges and their empty cases, shotgun shells and their
// fired hulls, grenade rounds, belt links, and the arrow that marks a point on the gun. A round
// lies as it sits in a magazine, its point to the left.
#include <algorithm>
#include <cmath>

#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

using engine::Color;
using engine::Point;
using engine::VectorPainter;

constexpr Color kCopper{0.72f, 0.4f, 0.22f, 1};
constexpr Color kLead{0.42f, 0.43f, 0.45f, 1};
constexpr Color kHullRed{0.62f, 0.12f, 0.1f, 1};
constexpr Color kGrenadeOlive{0.34f, 0.36f, 0.22f, 1};
constexpr Color kMarkerRed{0.92f, 0.16f, 0.12f, 1};

// Another surface of the same round (its bullet, a shell's hull) at the round's own opacity,
// so a faded or shadowed round fades as one.
Shade partOf(const Shade& s, Color colour) {
    return tinted(s, withAlpha(colour, s.base.a));
}

// A band of the round across x0..x1, `half` above and below the round's axis.
void band(VectorPainter& p, const Shade& s, double x0, double x1, double half) {
    const double mid = p.height() / 2;
    p.rect(x0, mid - half, x1 - x0, 2 * half);
    fillBody(p, s, mid - half, mid + half);
}

// The head of a case at the back of the box: the rim, and ahead of it the extractor groove
// turned down between the rim and the case's body. Returns where the body may start.
double caseHead(VectorPainter& p, const Shade& s, double rimHalf, double grooveHalf) {
    const double w = p.width(), h = p.height();
    const double rim = std::clamp(h * 0.12, p.pixel(), w * 0.06);
    const double groove = rim * 1.1;
    band(p, s, w - rim, w, rimHalf);
    // The groove's front is a bevel up to the body, as a turned case head has.
    const double mid = h / 2, bevelFrom = w - rim - groove;
    p.polygon({{bevelFrom - groove * 0.5, mid - rimHalf * 0.98},
               {bevelFrom, mid - grooveHalf},
               {w - rim, mid - grooveHalf},
               {w - rim, mid + grooveHalf},
               {bevelFrom, mid + grooveHalf},
               {bevelFrom - groove * 0.5, mid + rimHalf * 0.98}});
    fillBody(p, s, mid - rimHalf, mid + rimHalf);
    return bevelFrom - groove * 0.5;
}

// Where a cartridge's pieces stand along its box: a bottlenecked rifle case narrows at its
// shoulder to a neck about the bullet; a short pistol case runs straight to its mouth.
struct CaseLine {
    double mouth;     // the case mouth, where the bullet leaves it
    double shoulder;  // where the neck ends and the shoulder rises (the mouth on a straight case)
    double body;      // where the shoulder meets the body
    double neckHalf;  // the neck's (the bullet's) half height
    bool bottleneck;
};

CaseLine caseLine(const VectorPainter& p) {
    const double w = p.width(), h = p.height();
    // A pistol round is about three times as long as it is thick, a rifle round five or more.
    if (w < h * 4) return {w * 0.34, w * 0.34, w * 0.34, h * 0.44, false};
    const double mouth = w * 0.27;
    return {mouth, mouth + w * 0.1, mouth + w * 0.15, h * 0.29, true};
}

// A cartridge case from its mouth back to its rim: the body tapering a little towards the
// front, the shoulder and the neck of a bottlenecked case.
void cartridgeCase(VectorPainter& p, const Shade& s, const CaseLine& line) {
    const double h = p.height(), mid = h / 2;
    const double rimHalf = h / 2, grooveHalf = h * 0.38;
    const double bodyEnd = caseHead(p, s, rimHalf, grooveHalf);
    const double rear = rimHalf * 0.98, front = line.bottleneck ? rimHalf * 0.9 : rimHalf * 0.95;
    if (line.bottleneck)
        p.polygon({{line.mouth, mid - line.neckHalf},
                   {line.shoulder, mid - line.neckHalf},
                   {line.body, mid - front},
                   {bodyEnd, mid - rear},
                   {bodyEnd, mid + rear},
                   {line.body, mid + front},
                   {line.shoulder, mid + line.neckHalf},
                   {line.mouth, mid + line.neckHalf}});
    else
        p.polygon({{line.mouth, mid - front},
                   {bodyEnd, mid - rear},
                   {bodyEnd, mid + rear},
                   {line.mouth, mid + front}});
    fillBody(p, s, mid - rimHalf, mid + rimHalf);
    if (line.bottleneck && h >= p.pixel() * 6)
        highlightLine(p, s, line.body, mid - front * 0.55, bodyEnd, mid - rear * 0.55);
}

// A bullet from its point at the front of the box back into the case mouth: a pointed spitzer
// on a rifle round, a round nose on a pistol's.
void bullet(VectorPainter& p, const Shade& s, const CaseLine& line) {
    const double mid = p.height() / 2, half = line.neckHalf * 0.98;
    const double base = line.mouth + p.pixel(), tip = line.bottleneck ? half * 0.12 : half * 0.25;
    const double ogive = line.mouth * (line.bottleneck ? 0.25 : 0.05);
    p.moveTo(base, mid - half);
    p.lineTo(line.mouth * 0.8, mid - half);
    p.curveTo(ogive, mid - half, 0, mid - tip * 1.6, 0, mid - tip);
    p.lineTo(0, mid + tip);
    p.curveTo(0, mid + tip * 1.6, ogive, mid + half, line.mouth * 0.8, mid + half);
    p.lineTo(base, mid + half);
    p.close();
    fillBody(p, s, mid - half, mid + half);
}

void cartridge(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const CaseLine line = caseLine(p);
    bullet(p, partOf(s, line.bottleneck ? kCopper : mixColor(kCopper, kLead, 0.15f)), line);
    cartridgeCase(p, s, line);
}

// A fired case where it lay in the round: the bullet gone from its open mouth.
void cartridgeEmpty(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const CaseLine line = caseLine(p);
    cartridgeCase(p, s, line);
    if (!(p.height() >= p.pixel() * 6)) return;
    const double mid = p.height() / 2;
    p.ellipse(line.mouth, mid, std::max(p.pixel(), line.neckHalf * 0.25), line.neckHalf * 0.8);
    fillRecess(p, s);
}

// ---- shotgun shells ----

// The brass head of a shell: a short cup at the back, its rim standing a little proud.
double shellHead(VectorPainter& p, const Shade& s) {
    const double w = p.width(), h = p.height(), mid = h / 2;
    const double rim = std::clamp(h * 0.08, p.pixel(), w * 0.04), head = w * 0.2;
    band(p, s, w - rim, w, h / 2);
    band(p, s, w - head, w - rim, h * 0.46);
    if (h >= p.pixel() * 8) highlightLine(p, s, w - head, mid - h * 0.28, w - rim, mid - h * 0.28);
    return w - head;
}

// The plastic hull from `front` back to the head; a loaded shell's front is folded shut in a
// star crimp, a fired one's stands open and flared where the crimp unfolded.
void shellHull(VectorPainter& p, const Shade& s, double front, double back, bool fired) {
    const double h = p.height(), mid = h / 2, half = h * 0.43;
    const double lip = fired ? half * 1.06 : half * 0.7, fold = std::min(h * 0.3, back * 0.15);
    p.moveTo(back, mid - half);
    p.lineTo(front + fold, mid - half);
    p.curveTo(front + fold * 0.3, mid - half, front, mid - lip, front, mid - lip * 0.9);
    p.lineTo(front, mid + lip * 0.9);
    p.curveTo(front, mid + lip, front + fold * 0.3, mid + half, front + fold, mid + half);
    p.lineTo(back, mid + half);
    p.close();
    fillBody(p, s, mid - half, mid + half);
    if (h < p.pixel() * 8) return;
    if (fired) {
        p.ellipse(front + p.pixel(), mid, std::max(p.pixel(), fold * 0.4), lip * 0.8);
        fillRecess(p, s);
        return;
    }
    // The crimp's folds meet in the middle of the dished front.
    for (double f : {-0.5, 0.0, 0.5}) {
        p.moveTo(front + fold * 0.2, mid + lip * f);
        p.lineTo(front + fold * 0.9, mid + half * f * 1.1);
    }
    p.stroke(mixColor(s.dark, s.edge, 0.5f), edgeWidth(p) * 0.8);
}

void shotgunShell(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double headStart = shellHead(p, s);
    shellHull(p, partOf(s, kHullRed), 0, headStart + p.pixel(), false);
}

void shotgunHull(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double headStart = shellHead(p, s);
    shellHull(p, partOf(s, kHullRed), 0, headStart + p.pixel(), true);
}

// ---- grenade rounds ----

// A 40 mm grenade's short case: a plain cup with its rim at the back, reaching forward to the
// projectile's driving band. Returns where the case ends at the front.
double grenadeCase(VectorPainter& p, const Shade& s) {
    const double w = p.width(), h = p.height();
    const double rim = std::clamp(h * 0.08, p.pixel(), w * 0.04), front = w * 0.5;
    band(p, s, w - rim, w, h / 2);
    band(p, s, front, w - rim, h * 0.46);
    return front;
}

void grenadeRound(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double h = p.height(), mid = h / 2, half = h * 0.44;
    const double front = grenadeCase(p, s), bandW = std::max(p.pixel(), p.width() * 0.04);
    // The projectile: a blunt ogive head, a copper driving band where it leaves the case.
    const Shade head = partOf(s, kGrenadeOlive);
    p.moveTo(front, mid - half);
    p.curveTo(front * 0.35, mid - half, 0, mid - half * 0.55, 0, mid);
    p.curveTo(0, mid + half * 0.55, front * 0.35, mid + half, front, mid + half);
    p.close();
    fillBody(p, head, mid - half, mid + half);
    band(p, partOf(s, kCopper), front - bandW, front, half * 1.02);
}

void grenadeEmpty(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double front = grenadeCase(p, s);
    if (p.height() < p.pixel() * 6) return;
    p.ellipse(front, p.height() / 2, std::max(p.pixel(), p.width() * 0.03), p.height() * 0.36);
    fillRecess(p, s);
}

// ---- belt links ----

// A link shed from a disintegrating belt, seen along the round it held: the loop that clasped
// the case, open at its lower back, and the finger reaching up and back that held the next
// round's loop.
void beltLink(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    const double r = std::min(w * 0.38, h * 0.4), wall = std::max(m * 0.1, p.pixel());
    const Point c{w * 0.38, h - r};
    // The finger: a strip from the loop's top out to the box's upper back corner, its end
    // curled over.
    p.moveTo(c.x, c.y - r);
    p.lineTo(w - wall * 1.4, 0);
    p.lineTo(w, wall * 0.6);
    p.lineTo(w, wall * 1.8);
    p.lineTo(w - wall * 1.2, wall * 1.4);
    p.lineTo(c.x + r * 0.45, c.y - r + wall * 1.6);
    p.close();
    fillBody(p, s, 0, h * 0.4);
    // The loop: a ring with its gap at the lower back where the case was pressed in.
    const double gapFrom = 25, gapTo = 65;
    p.arc(c.x, c.y, r, gapTo, gapFrom + 360);
    p.arc(c.x, c.y, r - wall, gapFrom + 360, gapTo);
    p.close();
    fillBody(p, s, c.y - r, c.y + r);
    if (m >= p.pixel() * 14) {
        p.arc(c.x, c.y, r - wall * 0.5, 200, 290);
        p.stroke(withAlpha(s.light, s.base.a * 0.7f), edgeWidth(p) * 0.8);
    }
}

// ---- markers ----

// An arrow pointing forward (left) along the whole box: a head a third of the length, then
// the shaft.
void pointArrow(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), mid = h / 2;
    const double head = std::min(w * 0.45, h), shaft = h * 0.18;
    p.polygon({{0, mid},
               {head, 0},
               {head, mid - shaft},
               {w, mid - shaft},
               {w, mid + shaft},
               {head, mid + shaft},
               {head, h}});
    fillBody(p, partOf(s, kMarkerRed), 0, h);
}

}  // namespace

void addAmmoShapes(ShapeTable& t) {
    t["cartridge"] = orBlock(cartridge);
    t["cartridge_empty"] = orBlock(cartridgeEmpty);
    t["shotgun_shell"] = orBlock(shotgunShell);
    t["shotgun_hull"] = orBlock(shotgunHull);
    t["grenade_round"] = orBlock(grenadeRound);
    t["grenade_empty"] = orBlock(grenadeEmpty);
    t["belt_link"] = orBlock(beltLink);
    t["point_arrow"] = orBlock(pointArrow);
}

}  // namespace host
