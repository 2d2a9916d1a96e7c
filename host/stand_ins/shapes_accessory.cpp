// Accessories clamped to the gun: bipods and monopods, optics and backup sights, lights and
// lasers, foregrips and an under-barrel launcher.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "host/stand_ins/furniture_parts.hpp"

namespace host::furniture {

namespace {

using engine::Paint;
using engine::Point;
using engine::VectorPainter;

// The holes a leg's length is set by, along x0..x1 of a tube `thick` across about `mid`.
void adjustmentHoles(VectorPainter& p, const Shade& s, double x0, double x1, double mid,
                     double thick) {
    const double r = thick * 0.17, gap = std::max(thick * 0.8, r * 3);
    for (double x = x0 + gap; x < x1 - gap * 0.5; x += gap) {
        p.ellipse(x, mid, r, r);
        fillRecess(p, s);
    }
}

// A bipod leg lying along x0..x1 between `top` and `bottom`: the outer tube, the thinner
// inner leg stepping out of it with its adjustment holes, and a rubber foot when asked.
void leg(VectorPainter& p, const Shade& s, double x0, double x1, double top, double bottom,
         bool foot) {
    const double thick = bottom - top, mid = (top + bottom) / 2;
    const double footLen = foot ? std::min((x1 - x0) * 0.1, thick * 1.2) : 0;
    const double step = x0 + (x1 - x0) * 0.55, inner = thick * 0.66;
    tube(p, s, step - thick * 0.2, x1 - footLen * 0.5, mid - inner / 2, mid + inner / 2);
    tube(p, s, x0, step, top, bottom);
    if (foot) {
        p.roundedRect(x1 - footLen, top - thick * 0.05, footLen, thick * 1.1, footLen * 0.4);
        fillBodyAcross(p, deeper(s, 0.6f), x1 - footLen, x1);
    }
    if (!showsDetail(p) || inner < 4 * p.pixel()) return;
    adjustmentHoles(p, s, step, x1 - footLen, mid, inner);
    p.rect(step - thick * 0.35, top, std::max(thick * 0.2, p.pixel()), thick);
    fillDetail(p, s, 0.3f);
}

// Draw along the box's longer side: a tall box is drawn as its wide twin turned on end, the
// twin's top to the left. Returns the length and thickness to draw in.
Point alongLongerSide(VectorPainter& p) {
    if (p.height() <= p.width()) return {p.width(), p.height()};
    p.rotate(90);
    p.scale(1, -1);
    return {p.height(), p.width()};
}

// A bipod: the clamp block and two legs with their feet. In a box wider than tall the legs lie
// folded along the gun from the block at the box's front; in a box taller than wide
// they stand down from the block across its top, one beside the other as a side view shows
// them splayed fore and aft, the clamp on the rail above them.
void bipod(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    p.save();
    const Point size = alongLongerSide(p);
    const double w = size.x, h = size.y;
    const double block = std::clamp(w * 0.14, p.pixel(), h * 1.2);
    leg(p, deeper(s, 0.45f), block * 0.5, w, h * 0.08, h * 0.42, true);
    leg(p, s, block * 0.5, w, h * 0.52, h * 0.9, true);
    p.roundedRect(0, 0, block, h, block * 0.2);
    fillBodyAcross(p, s, 0, block);
    if (showsDetail(p))
        for (double y : {0.25, 0.71})
            screwHead(p, s, block * 0.55, h * y, std::min(block, h) * 0.12);
    p.restore();
}

// The mount a bipod's legs hang from where the legs are pieces of their own: a clamp block the
// whole box, its hinge knuckles along the foot and the screws that hold it to the gun.
void bipodMount(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    p.roundedRect(0, 0, w, h * 0.7, std::min(w, h) * 0.15);
    fillBody(p, s, 0, h * 0.7);
    const double knuckle = h * 0.4;
    p.roundedRect(w * 0.08, h - knuckle, w * 0.84, knuckle, knuckle * 0.45);
    fillBody(p, deeper(s, 0.2f), h - knuckle, h);
    if (!showsDetail(p)) return;
    const double r = std::min(w, h) * 0.1;
    for (double x : {0.25, 0.75}) screwHead(p, s, w * x, h * 0.3, r);
}

// The yoke a bipod's legs hang in where their pivot stands clear of the mount: a strap from the
// pin the legs turn on, at its left end, to the mount, at its right. Drawn at the part's size and
// scaled to its length, it is shaded across its thickness only, so that it reads the same at any
// length.
void bipodYoke(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    p.roundedRect(0, 0, w, h, std::min(w, h) * 0.2);
    fillBody(p, s, 0, h);
    if (!showsDetail(p)) return;
    p.rect(0, h * 0.45, w, std::max(p.pixel(), h * 0.1));
    fillRecess(p, s);
}

// A leg section drawn by itself turns about one end of its box or the other: one tube its whole
// length, as thick at the pivot as at the far end, so that it reaches the pivot whichever end
// that is.
void bipodLeg(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    p.save();
    const Point size = alongLongerSide(p);
    tube(p, s, 0, size.x, 0, size.y);
    if (showsDetail(p) && size.y >= 4 * p.pixel())
        adjustmentHoles(p, s, size.y, size.x - size.y, size.y / 2, size.y * 0.8);
    p.restore();
}

void bipodFoot(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    p.rect(w * 0.35, 0, w * 0.3, h * 0.5);
    fillBodyAcross(p, s, w * 0.35, w * 0.65);
    const Shade rubber = deeper(s, 0.6f);
    p.polygon({{w * 0.47, h}, {w * 0.4, h * 0.84}, {w * 0.6, h * 0.84}, {w * 0.53, h}});
    fillDetail(p, s, 0.3f);
    p.moveTo(w * 0.22, h * 0.4);
    p.lineTo(w * 0.78, h * 0.4);
    p.curveTo(w, h * 0.45, w, h * 0.88, w * 0.8, h * 0.88);
    p.lineTo(w * 0.2, h * 0.88);
    p.curveTo(0, h * 0.88, 0, h * 0.45, w * 0.22, h * 0.4);
    p.close();
    fillBody(p, rubber, h * 0.4, h * 0.88);
    if (!showsDetail(p)) return;
    for (double y : {0.58, 0.72}) {
        p.rect(w * 0.12, h * y, w * 0.76, std::max(p.pixel(), h * 0.03));
        fillRecess(p, rubber);
    }
}

void dotSight(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    railClamp(p, s, w * 0.12, w * 0.88, h * 0.74, h);
    tube(p, s, w * 0.04, w * 0.96, h * 0.3, h * 0.76);
    // The window's frames stand proud of the housing at both ends.
    for (double x : {0.0, 0.86}) {
        p.roundedRect(w * x, h * 0.22, w * 0.14, h * 0.6, h * 0.1);
        fillBody(p, s, h * 0.22, h * 0.82);
    }
    knurledCap(p, s, w * 0.42, 0, w * 0.16, h * 0.32);
    if (!showsDetail(p)) return;
    p.rect(0, h * 0.28, std::max(p.pixel(), w * 0.02), h * 0.48);
    p.fill(Paint::flat(withAlpha(s.light, s.base.a * 0.9f)));
    p.ellipse(w * 0.68, h * 0.53, h * 0.12, h * 0.12);
    fillBody(p, deeper(s, 0.2f), h * 0.41, h * 0.65);
}

void holoSight(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    // The hood: a squared arch open at the sides, so what is behind shows through its window.
    p.save();
    p.setEvenOdd(true);
    p.roundedRect(w * 0.02, 0, w * 0.62, h * 0.56, h * 0.06);
    p.rect(w * 0.1, h * 0.1, w * 0.46, h * 0.42);
    fillBody(p, s, 0, h * 0.56);
    p.restore();
    p.roundedRect(0, h * 0.5, w * 0.86, h * 0.32, h * 0.05);
    fillBody(p, s, h * 0.5, h * 0.82);
    knurledCap(p, deeper(s, 0.2f), w * 0.84, h * 0.5, w * 0.16, h * 0.3);
    railClamp(p, s, w * 0.05, w * 0.8, h * 0.8, h);
    if (!showsDetail(p)) return;
    for (double x : {0.66, 0.74}) {
        p.roundedRect(w * x, h * 0.58, w * 0.05, h * 0.1, h * 0.03);
        fillDetail(p, s, 0.5f);
    }
}

void scope(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double yc = h * 0.4, tubeR = h * 0.11, bellR = h * 0.3, eyeR = h * 0.2;
    const double baseTop = h * 0.84;
    p.rect(w * 0.3, baseTop, w * 0.44, h - baseTop);
    fillBody(p, s, baseTop, h);
    for (double x : {0.35, 0.62}) {
        const double rw = w * 0.07;
        p.rect(w * x + rw * 0.2, yc, rw * 0.6, baseTop - yc + p.pixel());
        fillBodyAcross(p, s, w * x, w * x + rw);
    }
    // The body: objective bell, tube and ocular bell drawn as one outline.
    p.moveTo(0, yc - bellR);
    p.lineTo(w * 0.2, yc - bellR);
    p.curveTo(w * 0.26, yc - bellR, w * 0.27, yc - tubeR, w * 0.33, yc - tubeR);
    p.lineTo(w * 0.74, yc - tubeR);
    p.curveTo(w * 0.79, yc - tubeR, w * 0.79, yc - eyeR, w * 0.83, yc - eyeR);
    p.lineTo(w, yc - eyeR);
    p.lineTo(w, yc + eyeR);
    p.lineTo(w * 0.83, yc + eyeR);
    p.curveTo(w * 0.79, yc + eyeR, w * 0.79, yc + tubeR, w * 0.74, yc + tubeR);
    p.lineTo(w * 0.33, yc + tubeR);
    p.curveTo(w * 0.27, yc + tubeR, w * 0.26, yc + bellR, w * 0.2, yc + bellR);
    p.lineTo(0, yc + bellR);
    p.close();
    fillBody(p, s, yc - bellR, yc + bellR);
    knurledCap(p, s, w * 0.47, 0, w * 0.08, yc - tubeR + p.pixel());
    for (double x : {0.35, 0.62}) {
        const double rw = w * 0.07, rh = tubeR * 1.3;
        p.roundedRect(w * x, yc - rh, rw, rh * 2, rw * 0.25);
        fillBody(p, s, yc - rh, yc + rh);
    }
    if (!showsDetail(p)) return;
    p.ellipse(w * 0.51, yc, tubeR * 0.8, tubeR * 0.8);
    fillBody(p, deeper(s, 0.2f), yc - tubeR * 0.8, yc + tubeR * 0.8);
    p.rect(0, yc - bellR * 0.85, std::max(p.pixel(), w * 0.012), bellR * 1.7);
    p.fill(Paint::flat(withAlpha(s.light, s.base.a * 0.9f)));
    for (double x : {0.88, 0.92}) {
        p.rect(w * x, yc - eyeR, std::max(p.pixel(), w * 0.008), eyeR * 2);
        fillRecess(p, s);
    }
    for (double x : {0.35, 0.62})
        screwHead(p, s, w * x + w * 0.035, yc - tubeR * 0.95, tubeR * 0.2);
}

void light(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    railClamp(p, s, w * 0.35, w * 0.8, h * 0.58, h);
    knurledCap(p, s, w * 0.84, h * 0.2, w * 0.14, h * 0.36);
    p.roundedRect(w * 0.96, h * 0.25, w * 0.04, h * 0.26, w * 0.015);
    fillBodyAcross(p, deeper(s, 0.6f), w * 0.96, w);
    tube(p, s, w * 0.25, w * 0.86, h * 0.15, h * 0.61);
    // The head flares to the bezel at the front.
    p.moveTo(0, h * 0.02);
    p.lineTo(w * 0.2, h * 0.02);
    p.curveTo(w * 0.26, h * 0.02, w * 0.27, h * 0.15, w * 0.32, h * 0.15);
    p.lineTo(w * 0.32, h * 0.61);
    p.curveTo(w * 0.27, h * 0.61, w * 0.26, h * 0.74, w * 0.2, h * 0.74);
    p.lineTo(0, h * 0.74);
    p.close();
    fillBody(p, s, h * 0.02, h * 0.74);
    if (!showsDetail(p)) return;
    p.rect(0, h * 0.06, std::max(p.pixel(), w * 0.025), h * 0.64);
    p.fill(Paint::flat(withAlpha(s.light, s.base.a * 0.95f)));
    for (double x : {0.08, 0.12, 0.16}) {
        p.rect(w * x, h * 0.1, std::max(p.pixel(), w * 0.015), h * 0.56);
        fillRecess(p, s);
    }
}

void laser(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    railClamp(p, s, w * 0.2, w * 0.85, h * 0.74, h);
    tube(p, s, 0, w * 0.16, h * 0.2, h * 0.56);
    p.roundedRect(w * 0.62, 0, w * 0.18, h * 0.14, h * 0.05);
    fillBody(p, deeper(s, 0.5f), 0, h * 0.14);
    p.roundedRect(w * 0.1, h * 0.08, w * 0.9, h * 0.68, h * 0.08);
    fillBody(p, s, h * 0.08, h * 0.76);
    if (!showsDetail(p)) return;
    p.ellipse(w * 0.015, h * 0.38, std::max(p.pixel(), w * 0.015), h * 0.12);
    p.fill(Paint::flat(withAlpha(s.light, s.base.a)));
    p.rect(w * 0.2, h * 0.5, w * 0.7, std::max(p.pixel(), h * 0.03));
    fillRecess(p, s);
}

void foregrip(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double x0 = w * 0.12, x1 = w * 0.88, clamp = h * 0.18;
    const double round = std::min((x1 - x0) * 0.45, h * 0.3), yb = h - round;
    const double over = h + round / 3;
    p.moveTo(x0, clamp * 0.8);
    p.lineTo(x1, clamp * 0.8);
    p.lineTo(x1, yb);
    p.curveTo(x1, over, x0, over, x0, yb);
    p.lineTo(x0, h * 0.85);
    fingerGrooves(p, {x0, h * 0.85}, {x0, h * 0.25}, 4, (x1 - x0) * 0.06);
    p.close();
    fillBodyAcross(p, s, x0, x1);
    railClamp(p, s, 0, w, 0, clamp, true);
}

// A folding carrying handle: a loop of flat strap standing on its hinge block, the grip bar
// across its top sleeved and ridged for the hand; the middle stays open.
void carryingHandle(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), m = std::min(w, h);
    const double strap = m * 0.12, hinge = h * 0.14, sleeve = strap * 1.9;
    p.setEvenOdd(true);
    p.roundedRect(0, 0, w, h - hinge * 0.5, m * 0.3);
    p.roundedRect(strap, sleeve, w - 2 * strap, h - hinge - sleeve, m * 0.16);
    fillBody(p, s, 0, h);
    p.setEvenOdd(false);
    p.roundedRect(w * 0.08, h - hinge, w * 0.84, hinge, hinge * 0.3);
    fillBody(p, s, h - hinge, h);
    const Shade grip = deeper(s, 0.45f);
    p.roundedRect(w * 0.14, 0, w * 0.72, sleeve, sleeve * 0.4);
    fillBody(p, grip, 0, sleeve);
    if (!showsDetail(p)) return;
    for (int i = 1; i < 8; ++i) {
        const double x = w * (0.14 + 0.72 * i / 8);
        p.moveTo(x, sleeve * 0.2);
        p.lineTo(x, sleeve * 0.8);
    }
    p.stroke(lineTone(grip), edgeWidth(p));
    for (double x : {w * 0.25, w * 0.75}) screwHead(p, s, x, h - hinge / 2, hinge * 0.28);
}

void launcher(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    // The mount along the barrel's top, clamped on the rail it hangs from.
    railClamp(p, s, w * 0.2, w * 0.8, 0, h * 0.1, true);
    // The guard loop hangs under the receiver and stays open in the middle.
    p.save();
    p.setEvenOdd(true);
    p.roundedRect(w * 0.62, h * 0.4, w * 0.3, h * 0.6, h * 0.14);
    p.roundedRect(w * 0.66, h * 0.52, w * 0.22, h * 0.42, h * 0.1);
    fillBody(p, s, h * 0.4, h);
    p.restore();
    tube(p, s, w * 0.03, w * 0.74, h * 0.06, h * 0.46);
    tube(p, s, 0, w * 0.06, h * 0.03, h * 0.49);
    p.roundedRect(w * 0.66, 0, w * 0.12, h * 0.2, h * 0.06);
    fillBody(p, deeper(s, 0.2f), 0, h * 0.2);
    p.roundedRect(w * 0.62, h * 0.08, w * 0.38, h * 0.46, h * 0.06);
    fillBody(p, s, h * 0.08, h * 0.54);
    p.moveTo(w * 0.69, h * 0.52);
    p.curveTo(w * 0.7, h * 0.6, w * 0.72, h * 0.66, w * 0.705, h * 0.72);
    p.stroke(mixColor(s.base, s.dark, 0.5f), std::max(p.pixel(), w * 0.015));
    if (!showsDetail(p)) return;
    highlightLine(p, s, w * 0.08, h * 0.13, w * 0.6, h * 0.13);
    p.rect(w * 0.5, h * 0.08, std::max(p.pixel(), w * 0.008), h * 0.36);
    fillRecess(p, s);
}

void monopod(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    p.rect(w * 0.38, h * 0.55, w * 0.24, h * 0.35);
    fillBodyAcross(p, s, w * 0.38, w * 0.62);
    p.rect(w * 0.32, h * 0.16, w * 0.36, h * 0.4);
    fillBodyAcross(p, s, w * 0.32, w * 0.68);
    knurledCap(p, s, w * 0.26, h * 0.48, w * 0.48, h * 0.1);
    p.roundedRect(w * 0.15, h * 0.86, w * 0.7, h * 0.14, h * 0.05);
    fillBody(p, deeper(s, 0.6f), h * 0.86, h);
    railClamp(p, s, w * 0.05, w * 0.95, 0, h * 0.18, true);
}

void popupSight(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double r = std::min(w * 0.07, h * 0.09);
    p.save();
    p.setEvenOdd(true);
    p.polygon({{w * 0.3, h * 0.66}, {w * 0.72, h * 0.66}, {w * 0.64, 0}, {w * 0.38, 0}});
    p.ellipse(w * 0.51, h * 0.22, r, r);
    fillBody(p, s, 0, h * 0.66);
    p.restore();
    p.roundedRect(0, h * 0.62, w, h * 0.38, h * 0.08);
    fillBody(p, s, h * 0.62, h);
    if (!showsDetail(p)) return;
    screwHead(p, s, w * 0.51, h * 0.6, r * 0.7);
    screwHead(p, s, w * 0.86, h * 0.8, r);
}

// A flip-up sight folded down, seen lying along the rail: its base along the box's foot and the
// leaf laid flat on it from the hinge knuckle at the left end, tapering to its tip, the
// aperture facing down; as low as a folded sight lies, whatever the box's height.
void popupSightFolded(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double tall = std::min(h, w * 0.34), top = h - tall, baseTop = h - tall * 0.6;
    p.roundedRect(0, baseTop, w, h - baseTop, tall * 0.1);
    fillBody(p, s, baseTop, h);
    const double knuckle = tall * 0.22;
    p.polygon({{knuckle, top + tall * 0.06},
               {w * 0.96, top + tall * 0.2},
               {w * 0.96, baseTop + p.pixel()},
               {knuckle, baseTop + p.pixel()}});
    fillBody(p, deeper(s, 0.2f), top, baseTop);
    p.ellipse(knuckle, top + knuckle, knuckle, knuckle);
    fillBody(p, s, top, top + knuckle * 2);
    if (!showsDetail(p)) return;
    screwHead(p, s, knuckle, top + knuckle, knuckle * 0.45);
    screwHead(p, s, w * 0.8, (baseTop + h) / 2, std::min(knuckle, (h - baseTop) * 0.3));
}

// A launcher's leaf sight on its bracket at the launcher's side: the bracket along the box's
// foot, the ladder leaf standing from it with its cross bars, open between them.
void launcherSight(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double bracket = h * 0.26, bar = std::max(p.pixel(), w * 0.16);
    p.save();
    p.setEvenOdd(true);
    p.roundedRect(w * 0.18, 0, w * 0.64, h - bracket * 0.5, w * 0.1);
    for (double y : {0.12, 0.36})
        p.rect(w * 0.18 + bar, h * y + bar * 0.5, w * 0.64 - 2 * bar, h * 0.24 - bar);
    fillBody(p, s, 0, h - bracket * 0.5);
    p.restore();
    p.roundedRect(0, h - bracket, w, bracket, bracket * 0.3);
    fillBody(p, deeper(s, 0.2f), h - bracket, h);
    if (!showsDetail(p)) return;
    screwHead(p, s, w * 0.5, h - bracket * 0.5, bracket * 0.3);
}

}  // namespace

void addAccessoryShapes(ShapeTable& t) {
    t["bipod"] = bipod;
    t["bipod_leg"] = bipodLeg;
    t["bipod_mount"] = bipodMount;
    t["bipod_foot"] = bipodFoot;
    t["bipod_yoke"] = bipodYoke;
    t["dot_sight"] = dotSight;
    t["holo_sight"] = holoSight;
    t["scope"] = scope;
    t["light"] = light;
    t["laser"] = laser;
    t["foregrip"] = foregrip;
    t["launcher"] = launcher;
    t["carrying_handle"] = carryingHandle;
    t["monopod"] = monopod;
    t["popup_sight"] = popupSight;
    t["flip_up_sight"] = popupSight;
    t["popup_sight_folded"] = popupSightFolded;
    t["launcher_sight"] = launcherSight;
}

}  // namespace host::furniture

namespace host {

bool clampsAtFoot(const std::string& shape) {
    static const std::set<std::string> standing = {"dot_sight", "holo_sight", "scope",
                                                   "light",     "laser",      "popup_sight"};
    return standing.contains(shape);
}

}  // namespace host
