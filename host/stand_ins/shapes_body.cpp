// Drawn parts: receivers, covers, frames, slides, guards.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

using engine::Point;
using engine::VectorPainter;

// Whether the box is big enough on screen for details to read; below it a shape draws only
// its lit silhouette.
bool roomFor(const VectorPainter& p, double pixels) {
    return std::min(p.width(), p.height()) >= pixels * p.pixel();
}
constexpr double kDetailPixels = 12;
// Openings are only cut where they come out a few pixels wide; smaller they would read as
// a flicker of holes in a sliver.
constexpr double kOpeningPixels = 8;

// The same surface a step darker: a part that sits inside or behind the others.
Shade deeper(const Shade& s) {
    Shade d = s;
    d.base = mixColor(s.base, s.dark, 0.45f);
    d.light = mixColor(s.light, s.base, 0.5f);
    return d;
}

// A pin or a rivet head: a dark disc with a lit rim where the light falls.
void pin(VectorPainter& p, const Shade& s, double x, double y, double r) {
    if (r < p.pixel()) return;
    p.ellipse(x, y, r, r);
    fillDetail(p, s, 0.7f);
    p.arc(x, y, r * 0.65, 200, 290);
    p.stroke(withAlpha(s.light, s.base.a * 0.7f), edgeWidth(p) * 0.7);
}

// A screw: a pin with a slot across it.
void screw(VectorPainter& p, const Shade& s, double x, double y, double r) {
    if (r < p.pixel()) return;
    pin(p, s, x, y, r);
    p.moveTo(x - r * 0.7, y + r * 0.35);
    p.lineTo(x + r * 0.7, y - r * 0.35);
    p.stroke(s.edge, std::max(r * 0.25, p.pixel() * 0.6));
}

// A row of grooves cut in the surface (serrations, ribs, texture): groove i runs from
// from + i * step to to + i * step, dark with a lit edge beside it.
void grooves(VectorPainter& p, const Shade& s, Point from, Point to, Point step, int n) {
    const double pitch = std::hypot(step.x, step.y);
    if (n <= 0 || pitch < 1.5 * p.pixel()) return;
    // Narrow beside the groove's length too, so widely spaced ribs stay ribs.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const double width = std::max(std::min(pitch * 0.35, length * 0.08), p.pixel() * 0.7);
    for (int i = 0; i < n; ++i) {
        p.moveTo(from.x + i * step.x, from.y + i * step.y);
        p.lineTo(to.x + i * step.x, to.y + i * step.y);
    }
    p.stroke(mixColor(s.dark, s.edge, 0.5f), width);
    const double ox = step.x / pitch * width, oy = step.y / pitch * width;
    for (int i = 0; i < n; ++i) {
        p.moveTo(from.x + i * step.x + ox, from.y + i * step.y + oy);
        p.lineTo(to.x + i * step.x + ox, to.y + i * step.y + oy);
    }
    p.stroke(withAlpha(s.light, s.base.a * 0.45f), width * 0.5);
}

// A row of n grooves spread evenly over x0..x1, each leaning `lean` to the right at its top.
void grooveRow(VectorPainter& p, const Shade& s, double x0, double x1, double top, double bottom,
               int n, double lean) {
    if (n <= 0) return;
    const double pitch = (x1 - x0) / n;
    grooves(p, s, {x0 + pitch / 2 + lean, top}, {x0 + pitch / 2, bottom}, {pitch, 0}, n);
}

// A block with its corners cut off by c.
void chamferedBox(VectorPainter& p, double x, double y, double w, double h, double c) {
    c = std::clamp(c, 0.0, std::min(w, h) / 2);
    p.polygon({{x + c, y},
               {x + w - c, y},
               {x + w, y + c},
               {x + w, y + h - c},
               {x + w - c, y + h},
               {x + c, y + h},
               {x, y + h - c},
               {x, y + c}});
}

// A rail along the top of a part: a strip from `base` down to `bottom` with square teeth
// standing up to `top`, spaced as a cross-slotted rail is.
void railTeeth(VectorPainter& p, const Shade& s, double x0, double x1, double top, double base,
               double bottom) {
    const double pitch = std::max((bottom - top) * 1.1, 3 * p.pixel());
    const int teeth = countFitting(p, x1 - x0, pitch, 1);
    const double margin = (x1 - x0 - teeth * pitch) / 2, tooth = pitch * 0.55;
    std::vector<Point> outline = {{x0, bottom}, {x0, base}};
    for (int i = 0; i < teeth; ++i) {
        const double tx = x0 + margin + i * pitch + (pitch - tooth) / 2;
        outline.insert(outline.end(),
                       {{tx, base}, {tx, top}, {tx + tooth, top}, {tx + tooth, base}});
    }
    outline.insert(outline.end(), {{x1, base}, {x1, bottom}});
    p.polygon(outline);
    fillBody(p, s, top, bottom);
}

// A dark cut in the surface (a port, a slot), its corners eased by r.
void recess(VectorPainter& p, const Shade& s, double x, double y, double w, double h, double r) {
    p.roundedRect(x, y, w, h, r);
    fillRecess(p, s);
}

// The underside of a loop (a trigger guard): from the current point on its rear leg down to
// the bottom, round the rear and front corners, ending at the foot of its front leg. The front
// corner is the rounder one, as on most guards.
void loopBottom(VectorPainter& p, double front, double rear, double bottom, double rFront,
                double rRear) {
    if (rRear > 0) {
        p.lineTo(rear, bottom - rRear);
        p.arc(rear - rRear, bottom - rRear, rRear, 0, 90);
    } else {
        p.lineTo(rear, bottom);
    }
    p.lineTo(front + rFront, bottom);
    if (rFront > 0) p.arc(front + rFront, bottom - rFront, rFront, 90, 180);
}

// The inside of a loop, front..rear below `top` down to `bottom`; the rear leg may lean
// (rearTop at the top, rearBottom at the bottom) where it is the front of a grip.
struct LoopOpening {
    double front, rearTop, rearBottom, top, bottom, rFront, rRear;
};

void loopOpeningPath(VectorPainter& p, const LoopOpening& o) {
    p.moveTo(o.front, o.top);
    p.lineTo(o.rearTop, o.top);
    const double span = std::min(o.rearBottom - o.front, o.bottom - o.top);
    loopBottom(p, o.front, o.rearBottom, o.bottom, std::clamp(o.rFront, 0.0, span * 0.7),
               std::clamp(o.rRear, 0.0, span * 0.3));
    p.close();
}

// Punch the loop's inside out of what is drawn, so the parts behind show through it, and
// outline its rim.
void cutLoop(VectorPainter& p, const Shade& s, const LoopOpening& o) {
    if (o.rearBottom - o.front < kOpeningPixels * p.pixel() * 0.5 ||
        o.bottom - o.top < kOpeningPixels * p.pixel() * 0.5)
        return;
    loopOpeningPath(p, o);
    p.erase();
    loopOpeningPath(p, o);
    p.stroke(s.edge, edgeWidth(p));
}

// A raised block on the part (a plate, a housing, a collar), lit like the body.
void outlinedRect(VectorPainter& p, const Shade& s, double x, double y, double w, double h,
                  double r) {
    p.roundedRect(x, y, w, h, r);
    fillBody(p, s, y, y + h);
}

// ---- Receivers ----

// Where a receiver opens its ejection port on its side, as shares of its box: a stamped one up
// at the rear under the dust cover's edge, an AR-style upper right of centre under its rail.
constexpr double kStampedPortFront = 0.56, kStampedPortTop = 0.14, kStampedPortWidth = 0.24,
                 kStampedPortHeight = 0.22;
constexpr double kUpperPortFront = 0.5, kUpperPortTop = 0.4, kUpperPortWidth = 0.2,
                 kUpperPortBottom = 0.7;

// An AR-style upper: a flat-topped body under a full-length rail, a square front face, the
// ejection port right of centre with its cover swung open below it, the forward assist near
// the rear.
void receiverUpper(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double railBase = h * 0.13, bodyTop = h * 0.24;
    railTeeth(p, s, 0, w, 0, railBase, bodyTop + p.pixel());
    const double round = std::min(h * 0.2, w * 0.1);
    p.moveTo(0, bodyTop);
    p.lineTo(w, bodyTop);
    p.lineTo(w, h * 0.78);
    p.curveTo(w, h * 0.9, w - round * 0.5, h, w - round, h);
    p.lineTo(round * 0.3, h);
    p.lineTo(0, h - round * 0.3);
    p.close();
    fillBody(p, s, bodyTop, h);
    if (!roomFor(p, kDetailPixels)) return;
    highlightLine(p, s, w * 0.02, bodyTop + h * 0.06, w * 0.98, bodyTop + h * 0.06);
    // Where the barrel seats: the front face's thick ring.
    p.moveTo(w * 0.09, bodyTop + h * 0.04);
    p.lineTo(w * 0.09, h * 0.96);
    p.stroke(withAlpha(s.edge, s.base.a * 0.6f), edgeWidth(p));
    const double portX = w * kUpperPortFront, portW = w * kUpperPortWidth,
                 portTop = h * kUpperPortTop, portBottom = h * kUpperPortBottom;
    recess(p, s, portX, portTop, portW, portBottom - portTop, h * 0.03);
    outlinedRect(p, s, portX - w * 0.01, portBottom + h * 0.03, portW + w * 0.02, h * 0.09,
                 h * 0.02);
    // The forward assist: a round housing with its plunger's button at the back.
    const double faX = w * 0.8, faW = w * 0.13, faTop = h * 0.36, faH = h * 0.3;
    outlinedRect(p, s, faX, faTop, faW, faH, faH * 0.45);
    p.ellipse(faX + faW - faH * 0.45, faTop + faH / 2, faH * 0.32, faH * 0.32);
    fillBody(p, s, faTop, faTop + faH);
    grooveRow(p, s, faX + faW * 0.1, faX + faW * 0.55, faTop + faH * 0.2, faTop + faH * 0.8, 3, 0);
}

// A bullpup's upper whose carrying handle is its sight (the first AUGs): no rail, the low
// receiver along the bottom with the barrel's locking collar at its front, and over it the
// handle cast in one with it, a long ramp rising from the front to the built-in scope and a
// short post under the scope's rear, open between them. The scope's objective flares at the
// front, the rubber eyecup ends it at the rear and the spare iron sight sits on its top.
void receiverUpperScopeHandle(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double sightTop = 0, tubeTop = h * 0.1, tubeBottom = h * 0.36, bodyTop = h * 0.62;
    const double tubeFront = w * 0.3, tubeBack = w * 0.93, ramp = w * 0.1;
    const double postFront = w * 0.76, postBack = w * 0.86, round = std::min(h * 0.2, w * 0.1);
    // The body and the handle's ramp and post, one casting with its window left open.
    p.save();
    p.setEvenOdd(true);
    p.moveTo(0, bodyTop);
    p.lineTo(ramp, bodyTop);
    p.curveTo(ramp + w * 0.08, bodyTop, tubeFront - w * 0.06, tubeTop, tubeFront, tubeTop);
    p.lineTo(postBack, tubeTop);
    p.lineTo(postBack, bodyTop);
    p.lineTo(w - round, bodyTop);
    p.curveTo(w, bodyTop, w, bodyTop, w, bodyTop + round);
    p.lineTo(w, h - round * 0.5);
    p.curveTo(w, h, w, h, w - round * 0.5, h);
    p.lineTo(0, h);
    p.close();
    const bool window = roomFor(p, kOpeningPixels);
    if (window) {
        p.moveTo(tubeFront + w * 0.05, tubeBottom);
        p.lineTo(postFront, tubeBottom);
        p.lineTo(postFront, bodyTop);
        p.lineTo(ramp + w * 0.14, bodyTop);
        p.curveTo(ramp + w * 0.17, bodyTop, tubeFront - w * 0.02, tubeBottom, tubeFront + w * 0.05,
                  tubeBottom);
        p.close();
    }
    fillBody(p, s, tubeTop, h);
    p.restore();
    // The scope's tube along the handle's top: the objective's bell at the front, the eyecup
    // past the post at the rear.
    const double bell = (tubeBottom - tubeTop) * 0.15;
    p.roundedRect(tubeFront, tubeTop - bell, w * 0.1, tubeBottom - tubeTop + bell, bell);
    fillBody(p, s, tubeTop - bell, tubeBottom);
    p.roundedRect(postBack - w * 0.02, tubeTop + bell, tubeBack - postBack + w * 0.02,
                  tubeBottom - tubeTop - bell, bell);
    fillBody(p, deeper(s), tubeTop + bell, tubeBottom);
    // The spare iron sight: a low blade on the handle's top.
    const double sightX = w * 0.56, sightW = std::max(w * 0.04, p.pixel());
    p.polygon({{sightX, tubeTop},
               {sightX + sightW * 0.25, sightTop},
               {sightX + sightW * 0.75, sightTop},
               {sightX + sightW, tubeTop}});
    fillBody(p, s, sightTop, tubeTop);
    if (!roomFor(p, kDetailPixels)) return;
    highlightLine(p, s, tubeFront + w * 0.02, tubeTop + h * 0.06, postBack, tubeTop + h * 0.06);
    highlightLine(p, s, w * 0.02, bodyTop + h * 0.06, w * 0.98, bodyTop + h * 0.06);
    // The seams behind the barrel's locking collar and behind the scope's objective.
    const auto seam = [&](double x, double y0, double y1) {
        p.moveTo(x, y0);
        p.lineTo(x, y1);
        p.stroke(withAlpha(s.edge, s.base.a * 0.6f), edgeWidth(p));
    };
    seam(w * 0.06, bodyTop + h * 0.04, h * 0.96);
    seam(tubeFront + w * 0.1, tubeTop, tubeBottom);
}

// Where an AR-style lower's guard loop stands in its box: its front and rear, its bar's foot
// and how thick the bar is. Drawn round a trigger that hangs elsewhere (ShapeDetail's guard
// fields), the loop stands there instead, as deep as the trigger's swing needs.
struct LowerGuard {
    double front, rear, bottom, bar;
    // Where the well's rear wall stands: the guard's front, or where it stood before its bow was
    // drawn further ahead round a blade's tip.
    double wallAt;
};
constexpr double kLowerBodyBottom = 0.38;  // the lower's body's underside, a share of its height
LowerGuard lowerGuard(double w, double h, const ShapeDetail& d) {
    LowerGuard g{w * 0.42, w * 0.69, h * 0.76, std::min(w * 0.03, h * 0.07), w * 0.42};
    if (d.guardRear > d.guardFront && d.guardFront >= 0 && d.guardRear > 0) {
        g.front = g.wallAt = d.guardFront;
        g.rear = std::min(d.guardRear, w);
        g.bottom = std::clamp(d.guardBottom, kLowerBodyBottom * h + 3 * g.bar, h);
        // Asked to, the bow stands as much further ahead and lower as its inside curves across
        // the corner ahead of the trigger's foot, which the opening was sized to: the foot (a
        // blade's tip reaching forward) keeps its clearance there too.
        const double bodyBottom = kLowerBodyBottom * h, front = g.front, bottom = g.bottom;
        for (int i = 0; d.guardBowClear && i < 2; ++i) {
            const double bow =
                (std::min(g.bottom - bodyBottom, (g.rear - g.front) * 0.5) - g.bar) * 0.9;
            const double inset = std::max(0.0, bow) * (1 - std::sqrt(0.5));
            g.front = std::max(0.0, front - inset);
            g.bottom = std::min(bottom + inset, h);
        }
    } else {
        g.bottom = std::clamp(d.guardBottom, g.bottom, h);
    }
    return g;
}

// Where an AR-style lower's grip tab hangs behind its guard, in its box's units: its front at
// the body's underside and its bottom. Drawn without its own guard, round a trigger hung from
// the underside further back than the tab's front, the tab's front stands behind the trigger's
// swing, over none of it.
struct LowerTab {
    double top, rearTop, bottom;
};
LowerTab lowerTab(double w, double h, const ShapeDetail& d) {
    const double swingBehind = d.guardless ? d.drawnGuardRear : 0.0;
    const double top = std::min(std::max(w * 0.74, swingBehind), w * 0.9);
    return {top, std::max(w * 0.93, std::min(w, top + w * 0.04)), h * 0.64};
}

// An AR-style lower: the body along the top with the buffer tower at the rear, the magazine
// well down to the bottom at the front (a box closed on its side, the magazine rising up inside
// it, so the gun stays whole round the well with the magazine out), the trigger guard's loop
// under the middle and the grip's tab at the rear. A guard drawn further forward keeps the well
// ahead of it: the well's rear wall stands at the guard's front, and no well is drawn where
// there is no room for one, nor on a lower the magazine does not rise into (`withWell` false:
// a trigger group behind the magazine, or under a shotgun's tube).
void receiverLowerDrawn(VectorPainter& p, const Shade& s, const ShapeDetail& d, bool withWell) {
    const double w = p.width(), h = p.height();
    const double deck = h * 0.07, bodyBottom = h * kLowerBodyBottom;
    const LowerGuard guard = lowerGuard(w, h, d);
    const double guardFront = guard.front, guardRear = guard.rear, guardBottom = guard.bottom;
    const double wallShift = std::max(0.0, w * 0.42 - guard.wallAt);
    const double wellFront = w * 0.075;
    double wellRear = w * 0.31 - wallShift, wellBack = w * 0.38 - wallShift;
    const bool well = withWell && wellRear - wellFront > w * 0.08;
    // The well's side is closed (the magazine rises inside it), whatever part draws the guard,
    // but where the trigger of a lower drawn without its own guard swings between the well's
    // walls (ShapeDetail's swing): the well stays open between them round its pull.
    const bool swingInWell =
        d.guardless && d.swingTo > d.swingFrom && d.swingTo > wellFront && d.swingFrom < wellBack;
    const bool closedWell = well && !swingInWell;
    const double guardBar = std::clamp(guard.bar, p.pixel(), h * 0.1);
    // The grip's tab hangs behind the guard.
    const LowerTab tab = lowerTab(w, h, d);
    const double tabTop = tab.top, tabRearTop = tab.rearTop, tabBottom = tab.bottom;
    const double tabFootFront = tabTop + (tabBottom - bodyBottom) * 0.3,
                 tabFootRear = std::min(w, tabRearTop + (tabBottom - h * 0.44) * 0.3);
    // A magazine seated further back than the well stands in it all the same: the well's side
    // runs back over the magazine's whole stretch, its rear wall behind the magazine, up to the
    // guard's front (or, drawn without a guard of its own, short of the trigger's swing). Past
    // the grip tab's front, the wall runs down from the tab's foot, the well closed up to it.
    std::optional<double> wallFromTab;
    bool wellToGuard = false;
    if (closedWell && d.magazineTo > d.magazineFrom && d.magazineFrom < wellBack &&
        d.magazineTo + (wellBack - wellRear) > wellBack) {
        const double wall = wellBack - wellRear;
        double room = d.guardless ? tabTop : guardFront;
        if (d.guardless && d.swingTo > d.swingFrom) room = std::min(room, d.swingFrom);
        const double back = std::max(wellBack, std::min(d.magazineTo + wall, room));
        wellRear = back - wall;
        wellBack = back;
        wellToGuard = !d.guardless && back >= guardFront;
        if (d.guardless && room >= tabTop && d.magazineTo + wall > tabTop)
            wallFromTab = std::clamp(d.magazineTo + wall, tabFootFront, tabFootRear);
    }
    const double tower = w * 0.84;
    const double rGuard = std::min(guardBottom - bodyBottom, (guardRear - guardFront) * 0.5);
    p.moveTo(0, deck);
    p.lineTo(tower - w * 0.03, deck);
    p.curveTo(tower, deck, tower, 0, tower + w * 0.03, 0);
    p.lineTo(w, 0);
    p.lineTo(w, h * 0.42);
    p.lineTo(tabRearTop, h * 0.44);
    p.lineTo(tabFootRear, tabBottom);
    if (wallFromTab) {
        p.lineTo(*wallFromTab, tabBottom);
        p.lineTo(*wallFromTab, h);
    } else {
        p.lineTo(tabFootFront, tabBottom);
        p.lineTo(tabTop, bodyBottom);
    }
    if (!d.guardless) {
        p.lineTo(guardRear, bodyBottom);
        loopBottom(p, guardFront, guardRear, guardBottom, rGuard * 0.9, rGuard * 0.3);
        p.lineTo(guardFront, bodyBottom);
    }
    if (wallFromTab) {
        p.lineTo(0, h);
    } else if (well) {
        p.lineTo(wellBack, bodyBottom);
        // Its rear wall met by the guard's bow runs straight down the bow's front.
        p.lineTo(wellBack + (wellToGuard ? 0 : w * 0.01), h);
        if (!closedWell) {
            p.lineTo(wellRear, h);
            if (roomFor(p, kOpeningPixels)) {
                p.lineTo(wellRear, bodyBottom);
                p.lineTo(wellFront, bodyBottom);
                p.lineTo(wellFront * 0.8, h);
            }
        }
        p.lineTo(0, h);
    } else {
        p.lineTo(0, bodyBottom);
    }
    p.close();
    fillBody(p, s, 0, h);
    if (!roomFor(p, kOpeningPixels)) return;
    // The opening runs up into the body where the trigger hangs out of it higher up.
    const double openingTop = d.guardTop > deck ? std::min(d.guardTop, bodyBottom) : bodyBottom;
    if (!d.guardless)
        cutLoop(p, s,
                {guardFront + guardBar, guardRear - guardBar, guardRear - guardBar, openingTop,
                 guardBottom - guardBar, (rGuard - guardBar) * 0.9, (rGuard - guardBar) * 0.3});
    if (!roomFor(p, kDetailPixels)) return;
    highlightLine(p, s, w * 0.01, deck + h * 0.04, tower - w * 0.04, deck + h * 0.04);
    const double r = std::min(h * 0.045, w * 0.02);
    // The front pivot pin, the trigger and hammer pins, the rear takedown pin: none where the
    // opening, risen into the body, leaves no body round it.
    const auto inOpening = [&](double x, double y) {
        return !d.guardless && y + r > openingTop && x + r > guardFront + guardBar &&
               x - r < guardRear - guardBar;
    };
    for (Point at : {Point{0.045, 0.22}, Point{0.5, 0.22}, Point{0.6, 0.22}, Point{0.88, 0.2}})
        if (!inOpening(w * at.x, h * at.y)) pin(p, s, w * at.x, h * at.y, r);
    // The well's side is closed from wall to wall (the magazine rises inside it): its walls'
    // inner faces are marked on it as faint seams, and its mouth's lip as a highlight.
    if (closedWell) {
        const auto seam = [&](double x0, double x1) {
            p.moveTo(x0, bodyBottom);
            p.lineTo(x1, h);
            p.stroke(withAlpha(s.edge, s.base.a * 0.5f), edgeWidth(p));
        };
        seam(wellFront, wellFront * 0.8);
        seam(wellRear, wellRear);
        highlightLine(p, s, w * 0.01, h - edgeWidth(p) * 2, wellBack, h - edgeWidth(p) * 2);
    }
    // No magazine catch's button on the well's rear wall: every gun's catch is a part of its
    // own, drawn where the layout lets the finger work it, and a button of the lower's would be
    // a second catch that answers no finger.
}

void receiverLower(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    receiverLowerDrawn(p, s, d, true);
}

void receiverLowerNoWell(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    receiverLowerDrawn(p, s, d, false);
}

// A bullpup's lower: the housing its magazine stands in and the butt, closed from its top to its
// foot behind the pistol grip, and ahead of the housing only the body along the top, carried
// forward over the grip to the trigger at the box's front. The grip hangs under that body (its
// catalogue names the grip the lower carries), the magazine rises into the housing behind it.
// A lower whose box reaches further ahead of its magazine leaves the grip more room (`count`: the
// share of the width, in percent, ahead of the housing's front at the body's underside).
void receiverBullpup(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double body = h * kLowerBodyBottom, c = std::min(w, h) * 0.06;
    // The housing's front slants back down to its foot, as the grip ahead of it rakes.
    const double frontTop = d.count > 0 ? w * std::min(d.count, 60) / 100.0 : w * 0.2,
                 frontFoot = d.count > 0 ? frontTop + w * 0.05 : w * 0.25;
    p.moveTo(0, c);
    p.lineTo(c, 0);
    p.lineTo(w - c, 0);
    p.lineTo(w, c);
    p.lineTo(w, h - c);
    p.lineTo(w - c, h);
    p.lineTo(frontFoot + c, h);
    p.lineTo(frontFoot, h - c);
    p.lineTo(frontTop, body);
    p.lineTo(0, body);
    p.close();
    fillBody(p, s, 0, h);
    if (!roomFor(p, kDetailPixels)) return;
    highlightLine(p, s, c, h * 0.05, w - c, h * 0.05);
    const double r = std::min(h * 0.045, w * 0.02);
    for (Point at : {Point{0.06, 0.2}, Point{0.3, 0.2}, Point{0.9, 0.2}, Point{0.9, 0.8}})
        pin(p, s, w * at.x, h * at.y, r);
}

// A stamped steel receiver: a long box with a step down behind its front trunnion, the
// magazine's notch under the front third, a row of rivets and the ejection port up at the
// rear with the charging slot running forward from it.
void receiverStamped(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double top = 0, c = std::min(h * 0.12, w * 0.03);
    const double frontBottom = h * 0.88, notchFront = w * 0.2, notchRear = w * 0.34;
    const double notchTop = h * 0.68;
    // Where the magazine's top rises into the notch, the sheet's side stands whole over it: the
    // magazine goes up inside the receiver, and taken out leaves no step cut in the side.
    const bool magazineInNotch =
        d.magazineTo > d.magazineFrom && d.magazineFrom < notchRear && d.magazineTo > notchFront;
    const bool notched = roomFor(p, kOpeningPixels) && !magazineInNotch;
    p.moveTo(0, top + c);
    p.lineTo(c, top);
    p.lineTo(w - c * 2, top);
    p.curveTo(w - c, top, w, top + c, w, top + c * 2);
    p.lineTo(w, h * 0.7);
    p.lineTo(w - std::min(w * 0.06, h * 0.3), h);
    p.lineTo(notchRear, h);
    if (notched) {
        p.lineTo(notchRear, notchTop);
        p.lineTo(notchFront, notchTop);
    } else if (magazineInNotch) {
        p.lineTo(notchFront, h);
    }
    p.lineTo(notchFront, frontBottom);
    p.lineTo(0, frontBottom);
    p.close();
    fillBody(p, s, top, h);
    if (!roomFor(p, kDetailPixels)) return;
    highlightLine(p, s, c, top + h * 0.05, w - c, top + h * 0.05);
    // The pressed rib that stiffens the sheet above the trigger.
    highlightLine(p, s, notchRear + w * 0.04, h * 0.46, w * 0.9, h * 0.46);
    p.moveTo(notchRear + w * 0.04, h * 0.46 + edgeWidth(p) * 1.5);
    p.lineTo(w * 0.9, h * 0.46 + edgeWidth(p) * 1.5);
    p.stroke(withAlpha(s.dark, s.base.a * 0.8f), edgeWidth(p));
    recess(p, s, w * kStampedPortFront, h * kStampedPortTop, w * kStampedPortWidth,
           h * kStampedPortHeight, h * 0.04);
    recess(p, s, w * 0.3, h * 0.22, w * 0.26, h * 0.06, h * 0.03);
    const double r = std::min(h * 0.045, w * 0.015);
    for (double x : {0.04, 0.09, 0.14, 0.4, 0.46, 0.52, 0.84, 0.9}) pin(p, s, w * x, h * 0.58, r);
}

// An inner chassis plate: a darker flat piece with two slots.
void receiverInner(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const Shade d = deeper(s);
    outlinedRect(p, d, 0, 0, w, h, std::min(w, h) * 0.08);
    if (!roomFor(p, kDetailPixels)) return;
    const double r = std::min(w, h) * 0.06;
    recess(p, d, w * 0.12, h * 0.32, w * 0.42, h * 0.16, r);
    recess(p, d, w * 0.62, h * 0.56, w * 0.24, h * 0.16, r);
    pin(p, d, w * 0.06, h * 0.75, std::min(w, h) * 0.07);
}

// ---- Covers ----

// The height of a dust cover's crown at x: low at the front, arching up to the top at the
// rear.
double coverCrown(double x, double length, double h) {
    const double u = std::clamp(x / length, 0.0, 1.0);
    return h * 0.45 * (1 - std::sin(u * std::numbers::pi / 2));
}

// A top cover: a thin sheet arched higher at the rear, with pressed ribs across it and the
// recoil guide's latch button poking out of its rear end.
void cover(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double rear = w * 0.93, peak = rear * 0.94;
    const bool detailed = roomFor(p, kDetailPixels);
    if (detailed) {
        p.roundedRect(rear - w * 0.02, h * 0.5, w - rear + w * 0.02, h * 0.28, h * 0.08);
        fillBody(p, s, h * 0.5, h * 0.78);
    }
    const double end = detailed ? rear : w;
    constexpr int kSteps = 12;
    // The crown from the front end to the peak, `drop` below the sheet's top surface.
    const auto crown = [&](double drop) {
        for (int i = 0; i <= kSteps; ++i) {
            const double x = peak * i / kSteps;
            p.lineTo(x, coverCrown(x, peak, h) + drop);
        }
    };
    p.moveTo(0, h);
    crown(0);
    p.lineTo(end - h * 0.05, 0);
    p.lineTo(end, h * 0.08);
    p.lineTo(end, h);
    p.close();
    fillBody(p, s, 0, h);
    if (!detailed) return;
    // The arched top catches the light all along, not only where it is highest.
    p.moveTo(0, coverCrown(0, peak, h) + edgeWidth(p) * 1.5);
    crown(edgeWidth(p) * 1.5);
    p.stroke(withAlpha(s.light, s.base.a * 0.8f), edgeWidth(p));
    highlightLine(p, s, w * 0.01, h * 0.84, end - w * 0.01, h * 0.84);
    const int ribs = boundedCount(w / (h * 0.9), 3, 7);
    for (int i = 0; i < ribs; ++i) {
        const double x = w * (0.2 + 0.6 * i / std::max(1, ribs - 1));
        grooves(p, s, {x, coverCrown(x, peak, h) + h * 0.14}, {x, h * 0.74}, {w, 0}, 1);
    }
}

// A carrying handle bridging the receiver: the grip bar along its box's top, carrying the optic
// rail's teeth along its top, on a foot at either end of its length, open between them where the
// hand goes, a clamp at each foot's base. A handle drawn taller than its box (footBox, the share
// of the drawing its box takes from the top) keeps its bar as its box draws it and runs its feet
// on down to `footFront` and `footRear` of the drawing (0: its foot), where what it stands on is.
struct BridgeGeometry {
    double foot, bar;
};
BridgeGeometry bridgeGeometry(double w, double h) {
    return {std::clamp(w * 0.1, std::min(h * 0.5, w * 0.3), w * 0.3), h * 0.42};
}

void carryingHandleBridge(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double box = d.footBox > 0 ? h * std::min(d.footBox, 1.0) : h;
    const BridgeGeometry own = bridgeGeometry(w, box);
    const double ownFoot = own.foot, bar = own.bar;
    const auto footOf = [&](double share) {
        return share > 0 ? std::min(ownFoot, w * share) : ownFoot;
    };
    const double front = footOf(d.footFrontWidth), rear = footOf(d.footRearWidth);
    const double narrower = std::min(front, rear);
    const double frontFoot = d.footFront > 0 ? h * std::min(d.footFront, 1.0) : h;
    const double rearFoot = d.footRear > 0 ? h * std::min(d.footRear, 1.0) : h;
    // A foot the room it stands in cuts well short of the shape's own width (under three
    // quarters of it), run on down below the box, leaves the bar as broad as the shape's own leg
    // and tapers to its width by the box's foot: the leg is spread where it carries the bar,
    // over what the handle bridges, and stands narrow below.
    const auto legOf = [&](double foot, double footY) {
        return foot < ownFoot * 0.75 && footY > box ? ownFoot : foot;
    };
    const double frontLeg = legOf(front, frontFoot), rearLeg = legOf(rear, rearFoot);
    const double rail = bar * 0.3, round = std::min(bar * 0.4, narrower * 0.3);
    // The inside corners where the feet meet the bar's underside are eased, as a casting's are.
    const double ease =
        std::min({bar * 0.5, std::min(frontLeg, rearLeg) * 0.6, (w - frontLeg - rearLeg) / 4});
    const bool detailed = roomFor(p, kDetailPixels);
    if (detailed) railTeeth(p, s, round * 0.5, w - round * 0.5, 0, rail * 0.45, rail + p.pixel());
    const double top = detailed ? rail : 0;
    p.moveTo(0, top + round);
    p.curveTo(0, top, 0, top, round, top);
    p.lineTo(w - round, top);
    p.curveTo(w, top, w, top, w, top + round);
    p.lineTo(w, rearFoot);
    p.lineTo(w - rear, rearFoot);
    if (rearLeg > rear) p.lineTo(w - rear, box);
    p.lineTo(w - rearLeg, bar + ease);
    p.curveTo(w - rearLeg, bar, w - rearLeg, bar, w - rearLeg - ease, bar);
    p.lineTo(frontLeg + ease, bar);
    p.curveTo(frontLeg, bar, frontLeg, bar, frontLeg, bar + ease);
    if (frontLeg > front) p.lineTo(front, box);
    p.lineTo(front, frontFoot);
    p.lineTo(0, frontFoot);
    p.close();
    fillBody(p, s, top, std::max(frontFoot, rearFoot));
    if (!detailed) return;
    highlightLine(p, s, round, top + bar * 0.12, w - round, top + bar * 0.12);
    // The grip: a sleeve along the bar's middle, ridged across for the hand.
    const double gripFrom = frontLeg + ease * 2, gripTo = w - rearLeg - ease * 2;
    const double sleeveTop = top + (bar - top) * 0.25, sleeveFoot = bar + bar * 0.08;
    if (gripTo - gripFrom > bar) {
        p.roundedRect(gripFrom, sleeveTop, gripTo - gripFrom, sleeveFoot - sleeveTop,
                      (sleeveFoot - sleeveTop) * 0.4);
        fillBody(p, deeper(s), sleeveTop, sleeveFoot);
        const int ridges = boundedCount((gripTo - gripFrom) / (bar * 0.45), 3, 24);
        grooveRow(p, s, gripFrom + bar * 0.2, gripTo - bar * 0.2, sleeveTop + bar * 0.12,
                  sleeveFoot - bar * 0.12, ridges, 0);
    }
    // Each foot's clamp on what it stands on, its cross bolt's head on the side.
    struct Foot {
        double x0, width, y1;
    };
    for (const Foot& f : {Foot{0.0, front, frontFoot}, Foot{w - rear, rear, rearFoot}}) {
        const double clamp = std::min(bar * 0.7, (f.y1 - bar) * 0.45);
        if (clamp < kDetailPixels * p.pixel() * 0.3) continue;
        outlinedRect(p, deeper(s), f.x0, f.y1 - clamp, f.width, clamp, clamp * 0.15);
        screw(p, s, f.x0 + f.width / 2, f.y1 - clamp / 2, clamp * 0.22);
    }
}

// A feed cover's latch, a raised block with a lip overhanging the rear, then, where the picture
// has room for them, the hinge's pin, the latch's grooves, the top's ribs and the seam where the
// side plate turns down from it, from `seamFrom` back; false where there is no room for them.
bool feedCoverLatchAndTop(VectorPainter& p, const Shade& s, double knuckle, double latchW,
                          double seamFrom) {
    const double w = p.width(), h = p.height();
    p.moveTo(w, h * 0.14);
    p.lineTo(w - latchW * 0.3, 0);
    p.lineTo(w - latchW, 0);
    p.lineTo(w - latchW, h * 0.5);
    p.lineTo(w - latchW * 0.2, h * 0.5);
    p.lineTo(w, h * 0.36);
    p.close();
    fillBody(p, s, 0, h * 0.5);
    if (!roomFor(p, kDetailPixels)) return false;
    pin(p, s, knuckle, h - knuckle, knuckle * 0.35);
    grooveRow(p, s, w - latchW * 0.9, w - latchW * 0.3, h * 0.08, h * 0.42, 3, 0);
    const double topFoot = h * 0.5;
    const int ribs = boundedCount(w / (h * 0.7), 2, 6);
    grooveRow(p, s, knuckle * 2.2, w - latchW - w * 0.05, h * 0.3, topFoot, ribs, 0);
    highlightLine(p, s, knuckle * 2, h * 0.26, w - latchW - w * 0.01, h * 0.26);
    p.moveTo(seamFrom, topFoot);
    p.lineTo(w - h * 0.1, topFoot);
    p.stroke(mixColor(s.dark, s.edge, 0.5f), edgeWidth(p));
    return true;
}

// A machine gun's feed cover: a box lid hinged at its front, as a belt-fed gun's cover turns up
// about the pin ahead of the feed tray. Its crowned top runs the cover's length, ribs pressed
// across it, over the side plate that closes down over the tray, the slot the feed lever works
// in cut along it; the hinge's knuckle stands at the front foot and the latch, a raised catch
// with a lip over the receiver's top, at the rear.
void feedCover(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double lidTop = h * 0.22, knuckle = std::min(h * 0.3, w * 0.1);
    const double latchW = std::min(w * 0.13, h * 0.8);
    p.moveTo(w, h * 0.3);
    p.curveTo(w * 0.7, lidTop - h * 0.04, w * 0.3, lidTop - h * 0.04, knuckle, lidTop);
    p.lineTo(knuckle, h);
    p.lineTo(w - h * 0.08, h);
    p.lineTo(w, h * 0.9);
    p.close();
    fillBody(p, s, lidTop, h);
    p.ellipse(knuckle, h - knuckle, knuckle, knuckle);
    fillBody(p, s, h - 2 * knuckle, h);
    if (!feedCoverLatchAndTop(p, s, knuckle, latchW, knuckle * 2)) return;
    // The lever's slot.
    recess(p, s, w * 0.3, h * 0.62, w * 0.4, h * 0.16, h * 0.08);
}

// The same cover turned up about its hinge: a pressed lid of its own thickness, its crowned top
// over side plates that stop short of the tray they close down on, the bracket at its front
// running down to the hinge's knuckle, and under the lid the feed arm with its pawls, which ride
// over the belt with the cover down. The latch stays at the rear, where the catch rides it.
void feedCoverRaised(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double lidTop = h * 0.22, knuckle = std::min(h * 0.3, w * 0.1);
    const double latchW = std::min(w * 0.13, h * 0.8), plate = h * 0.62;
    const double bracket = knuckle * 2.4;
    // Beneath the lid, drawn first: the feed arm along it and its pawls hanging from it.
    const Shade inside = deeper(s);
    const double armFrom = w * 0.3, armTo = w * 0.72, arm = h * 0.08;
    p.rect(armFrom, plate - arm * 0.5, armTo - armFrom, arm);
    for (const double x : {w * 0.38, w * 0.53}) {
        const double pawl = std::max(h * 0.2, w * 0.025);
        p.polygon({{x, plate},
                   {x + pawl, plate},
                   {x + pawl * 0.7, h * 0.96},
                   {x - pawl * 0.4, h * 0.88}});
    }
    fillBody(p, inside, plate - arm, h * 0.96);
    p.moveTo(w, h * 0.3);
    p.curveTo(w * 0.7, lidTop - h * 0.04, w * 0.3, lidTop - h * 0.04, knuckle, lidTop);
    p.lineTo(knuckle, h - knuckle);
    p.lineTo(bracket, h - knuckle);
    p.lineTo(bracket, plate);
    p.lineTo(w - h * 0.08, plate);
    p.lineTo(w, plate - h * 0.08);
    p.close();
    fillBody(p, s, lidTop, plate);
    p.ellipse(knuckle, h - knuckle, knuckle, knuckle);
    fillBody(p, s, h - 2 * knuckle, h);
    feedCoverLatchAndTop(p, s, knuckle, latchW, bracket);
}

// An ejection port cover: a thin plate with the ridge the bolt carrier catches, hinged along
// its bottom edge.
void dustCover(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    outlinedRect(p, s, 0, 0, w, h, std::min(w, h) * 0.15);
    if (!roomFor(p, kDetailPixels * 0.6)) return;
    outlinedRect(p, s, w * 0.12, h * 0.28, w * 0.76, h * 0.16, h * 0.06);
    p.moveTo(w * 0.04, h * 0.86);
    p.lineTo(w * 0.96, h * 0.86);
    p.stroke(mixColor(s.dark, s.edge, 0.5f), std::max(h * 0.12, p.pixel()));
}

// ---- Frames and slides ----

// How far a grip leaning back `degrees` from upright moves back over `drop`, held to a share
// of the box's length so that tall narrow boxes keep a grip inside them.
double leanOver(double drop, double degrees, double w) {
    return std::min(drop * std::tan(degrees * std::numbers::pi / 180), w * 0.22);
}

// Texture across a panel: two families of crossing lines, clipped to the current path, which
// lies between `left` and `right`. Lines that cannot reach the panel are not stroked: the
// rasteriser's time goes with every edge it is handed, seen or not.
void checkering(VectorPainter& p, const Shade& s, double x0, double y0, double x1, double y1,
                double left, double right) {
    const double pitch = std::max((y1 - y0) / 12, 2.5 * p.pixel());
    const double span = (x1 - x0) + (y1 - y0);
    const double reach = pitch * 0.3 + 2 * p.pixel();
    p.save();
    p.clip();
    p.coarseEdges();
    for (double d = -span; d < span; d += pitch) {
        if (x0 + d + (y1 - y0) * 0.6 + reach < left || x0 + d - reach > right) continue;
        p.moveTo(x0 + d, y0);
        p.lineTo(x0 + d + (y1 - y0) * 0.6, y1);
        p.moveTo(x0 + d, y1);
        p.lineTo(x0 + d + (y1 - y0) * 0.6, y0);
    }
    p.stroke(withAlpha(s.dark, s.base.a * 0.8f), pitch * 0.3);
    p.restore();
}

// How a pistol's frame is built: whether it carries an accessory rail under its dust cover,
// the front of its trigger guard squared off for a finger (or rounded), how far its grip rakes
// back, and whether the grip is a textured polymer moulding or a steel frame that takes grip
// panels of its own.
struct FrameStyle {
    bool rail = true;
    bool squaredGuard = true;
    double rakeDegrees = 22;
    bool moulded = true;
};

constexpr FrameStyle kPolymerFrame{};
constexpr FrameStyle kSteelFrame{false, false, 18, false};
constexpr FrameStyle kSteelRailedFrame{true, false, 18, false};
constexpr FrameStyle kPolymerRoundGuardFrame{true, false, 18, true};

// The pistol frames by shape name.
const std::map<std::string, FrameStyle>& frameStyles() {
    static const std::map<std::string, FrameStyle> styles{
        {"frame", kPolymerFrame},
        {"frame_round_guard", kPolymerRoundGuardFrame},
        {"frame_steel", kSteelFrame},
        {"frame_steel_railed", kSteelRailedFrame}};
    return styles;
}

// Where a frame's parts fall in its box. A frame whose part places its grip (the grip's front
// meeting the dust cover `gripFrontPercent` of the length from the front, so the layout's
// trigger hangs in the guard ahead of it) is drawn whole, from the slide's foot down to the
// butt: its dust cover, guard and tang as deep as a pistol's are beside its length. Otherwise
// they take shares of the box's height, larger in a low box (the layout hangs only the frame's
// lower part below the trigger) so both still read as bars, and the grip takes the rear third.
struct FrameGeometry {
    double dustBottom, gripTop, guardBottom, lean, gripFrontTop, tang, guardFront;
    // The grip's front strap at height y, raked back from its top.
    double frontStrap(double y, double h) const {
        return gripFrontTop + lean * (y - gripTop) / (h - gripTop);
    }
    // The radius of the guard's bow where it turns from its front to its bar: a squared guard
    // keeps a tight corner, a round one sweeps from the dust cover down to its bottom in one
    // curve.
    double bowRadius(double h, const FrameStyle& style) const {
        const double span =
            std::min(guardBottom - dustBottom, frontStrap(guardBottom, h) - guardFront);
        return span * (style.squaredGuard ? 0.3 : 0.95);
    }
    // Where the back strap leaves the tang, raked back as the front strap is.
    double backTop() const { return tang * 0.36; }
    double backTopX(double w, double h) const { return w - lean * (h - backTop()) / (h - gripTop); }
    // The corner the back strap's foot is cut to, up from the box's foot and in from its rear.
    static double footCorner(double h) { return h * 0.03; }
};

// How thick a frame's guard's bar is drawn.
double frameGuardBar(double w, double h) {
    return std::min(w * 0.035, h * 0.1);
}

FrameGeometry frameGeometry(double w, double h, const FrameStyle& style, const ShapeDetail& d) {
    FrameGeometry g{};
    const int gripFrontPercent = d.count;
    const bool whole = gripFrontPercent > 0, low = !whole && h < w * 0.25;
    if (whole) {
        g.dustBottom = std::min(h * 0.28, w * 0.075);
        g.gripTop = g.dustBottom + std::min(h * 0.02, w * 0.005);
        g.guardBottom = std::min(h * 0.62, w * 0.26);
        g.tang = std::min(h, w * 0.3);
    } else {
        g.dustBottom = h * (low ? 0.36 : 0.28);
        g.gripTop = g.dustBottom + h * 0.02;
        g.guardBottom = h * (low ? 0.8 : 0.62);
        g.tang = h;
    }
    g.lean = leanOver(h - g.gripTop, style.rakeDegrees, w);
    // Wherever the part asks for it, the guard keeps room for a finger ahead of the grip and
    // the grip room for a hand.
    g.gripFrontTop = whole ? std::clamp(w * gripFrontPercent / 100.0, w * 0.3,
                                        std::max(w * 0.3, w * 0.8 - g.lean))
                           : w * 0.64 - g.lean;
    g.guardFront = std::max(w * 0.08, g.frontStrap(g.guardBottom, h) - w * 0.36);
    // A guard drawn deeper for its trigger's swing keeps its front where it stood, as the rail
    // ahead of it does.
    g.guardBottom = std::clamp(d.guardBottom, g.guardBottom, h);
    // Drawn round a trigger that hangs further back, the bow's front stands behind the shape's
    // own, the dust cover running on to it, and its bar as deep as the trigger's swing needs;
    // the opening keeps room for the finger. The bow's
    // inside curves across the corner ahead of the trigger's foot: the bow stands that much
    // further ahead and lower, so that the foot keeps its clearance there too.
    if (d.guardFront > g.guardFront) {
        const double bar = frameGuardBar(w, h), own = g.guardFront;
        g.guardBottom = std::clamp(d.guardBottom, g.dustBottom + 3 * bar, h);
        g.guardFront = std::min(d.guardFront, g.frontStrap(g.guardBottom, h) - 3 * bar);
        const double inset = std::max(0.0, g.bowRadius(h, style) - bar) * (1 - std::sqrt(0.5));
        g.guardFront = std::max(own, g.guardFront - inset);
        g.guardBottom = std::min(g.guardBottom + inset, h);
    }
    return g;
}

// A pistol frame: the dust cover along the top (with its rail slots where it has a rail), the
// trigger guard under it in front of the grip, the grip raked back over the rear with its
// texture and the tang over the web of the hand.
void drawFrame(VectorPainter& p, const Shade& s, const ShapeDetail& d, const FrameStyle& style) {
    const double w = p.width() - d.gripPast, h = p.height();
    const FrameGeometry g = frameGeometry(w, h, style, d);
    const double dustBottom = g.dustBottom, guardBottom = g.guardBottom;
    const double lean = g.lean, gripFrontTop = g.gripFrontTop, t = g.tang;
    const double gripW = w - lean - gripFrontTop;
    const auto frontStrap = [&](double y) { return g.frontStrap(y, h); };
    const double guardFront = g.guardFront;
    const double backTop = g.backTop(), backTopX = g.backTopX(w, h);
    const double span = std::min(guardBottom - dustBottom, frontStrap(guardBottom) - guardFront);
    const double rFront = g.bowRadius(h, style);
    const double bar = std::max(frameGuardBar(w, h), std::min(p.pixel(), h * 0.12));
    p.moveTo(0, h * 0.02);
    p.lineTo(w * 0.02, 0);
    p.lineTo(backTopX - w * 0.05, 0);
    // The tang sweeps back over the hand and curls under into the back strap.
    p.curveTo(backTopX + w * 0.02, 0, w, t * 0.08, w, t * 0.16);
    // Met by a back strap standing upright behind the raked grip, the back runs down the
    // strap's front from the tang (or from the strap's top, stepping back to it there) until
    // the rake carries it further back.
    const double upright = std::min(d.gripBack, w + d.gripPast),
                 backFoot = h - FrameGeometry::footCorner(h);
    const auto raked = [&](double y) {
        return backTopX + (w - backTopX) * (y - backTop) / (backFoot - backTop);
    };
    const double from = std::max(d.gripBackTop, backTop);
    if (backFoot > from && upright > raked(from)) {
        if (from > backTop) {
            p.curveTo(w, t * 0.22, backTopX + w * 0.03, t * 0.24, backTopX, backTop);
            p.lineTo(raked(from), from);
            p.lineTo(upright, from);
        } else {
            p.curveTo(w, t * 0.22, std::min(upright + w * 0.03, w), t * 0.24, upright, backTop);
        }
        // Past the frame's own back (a strap standing clear behind it), down to the butt.
        p.lineTo(upright, std::min(backFoot, backTop + (backFoot - backTop) * (upright - backTopX) /
                                                           (w - backTopX)));
    } else {
        p.curveTo(w, t * 0.22, backTopX + w * 0.03, t * 0.24, backTopX, backTop);
    }
    if (upright > w) {
        // Run back to a strap standing clear behind it, the butt's foot meets the strap's
        // square: a corner cut there would leave background under the strap's front.
        p.lineTo(upright, h);
    } else {
        p.lineTo(w, backFoot);
        p.lineTo(w - FrameGeometry::footCorner(h), h);
    }
    p.lineTo(w - gripW + h * 0.02, h);
    p.lineTo(frontStrap(h), h);
    p.lineTo(frontStrap(guardBottom), guardBottom);
    loopBottom(p, guardFront, frontStrap(guardBottom), guardBottom, rFront, 0);
    // A squared guard's front leans forward a little, where the finger rests on it.
    p.lineTo(guardFront - (style.squaredGuard ? span * 0.12 : 0), dustBottom);
    p.lineTo(0, dustBottom);
    p.close();
    fillBody(p, s, 0, h);
    if (!roomFor(p, kOpeningPixels)) return;
    cutLoop(p, s,
            {guardFront + bar, frontStrap(dustBottom), frontStrap(guardBottom - bar), dustBottom,
             guardBottom - bar, rFront - bar, 0});
    if (!roomFor(p, kDetailPixels)) return;
    highlightLine(p, s, w * 0.02, h * 0.03, backTopX - w * 0.05, h * 0.03);
    if (style.rail) {
        // Cross slots of the accessory rail under the dust cover, all along it.
        const double slotW = std::min(w * 0.025, dustBottom * 0.14), railEnd = guardFront - slotW;
        const int slots = boundedCount(railEnd / (slotW * 2.4), 1, 5);
        for (int i = 0; i < slots; ++i)
            recess(p, s, w * 0.03 + i * slotW * 2.4, dustBottom * 0.7, slotW, dustBottom * 0.25,
                   slotW * 0.2);
    }
    if (style.moulded) {
        const double inset = gripW * 0.14, panelTop = h * 0.42, panelBottom = h * 0.94;
        p.polygon({{frontStrap(panelTop) + inset, panelTop},
                   {frontStrap(panelTop) + gripW * 0.86, panelTop},
                   {frontStrap(panelBottom) + gripW * 0.86, panelBottom},
                   {frontStrap(panelBottom) + inset, panelBottom}});
        checkering(p, s, frontStrap(panelTop), panelTop, w, panelBottom,
                   std::min(frontStrap(panelTop), frontStrap(panelBottom)) + inset,
                   std::max(frontStrap(panelTop), frontStrap(panelBottom)) + gripW * 0.86);
    }
    const double r = std::min(w * 0.015, t * 0.025);
    pin(p, s, gripFrontTop - w * 0.02, t * 0.17, r);
    pin(p, s, gripFrontTop + w * 0.1, t * 0.15, r);
}

// Where a revolver frame's pieces lie, as shares of its box (x from the front, y from the
// top): the window the cylinder sits in (a window reaching the box's top or front edge leaves
// that side open, for a frame drawn lower than its cylinder), the recoil shield's rear where
// the top's flat run ends, the back strap's top, the grip frame's foot where the grip lies,
// the underside ahead of the guard and the guard's loop.
struct RevolverFrameStyle {
    double windowFront, windowRear, windowTop, windowBottom;
    double shieldRear;
    Point backTop;
    double gripFront, gripRear;
    double belly, guardFront, guardRear, guardBottom;
    bool hammerSlot;  // an outside hammer rides in a slot through the top behind the shield
    // A strap standing over a lower body: where it ends, falling to the body's top behind it.
    double strapRear = 0, bodyTop = 0;
};

// The frame's box grown about its centre by `rise` (a share of the grown box) at the top and at
// the foot, so that its front and a top strap close over the cylinder up to where the sights
// sit, the strap's underside at `strapUnderside`; the grip frame runs on down to the new foot and
// the guard's loop deepens to `guardBottom`. The flat top ends at `shieldRear` and falls to
// `backX` at the height the frame's top had there. Given `strapRear`, only the strap stands
// that high, the body behind it keeping its own top.
struct Strap {
    double rise, strapUnderside, shieldRear, backX, guardBottom, strapRear = 0;
};
constexpr RevolverFrameStyle strapped(RevolverFrameStyle f, Strap strap) {
    const auto lowered = [&](double y) { return strap.rise + y * (1 - 2 * strap.rise); };
    f.windowTop = strap.strapUnderside;
    f.windowBottom = lowered(f.windowBottom);
    f.shieldRear = strap.shieldRear;
    f.backTop = {strap.backX, lowered(f.backTop.y)};
    f.belly = lowered(f.belly);
    f.guardBottom = strap.guardBottom;
    f.strapRear = strap.strapRear;
    if (strap.strapRear > 0) f.bodyTop = strap.rise;
    return f;
}

// An outside-hammer six-shot frame with its grip frame low behind the guard, its sights well
// over the cylinder on a tall strap.
constexpr RevolverFrameStyle kSixShotFrame =
    strapped({0.26, 0.69, 0.1, 0.52, 0.8, {0.86, 0.5}, 0.7, 1, 0.64, 0.28, 0.6, 0.96, true},
             {0.155, 0.147, 0.8, 0.86, 0.86});
// The eight-shot frame: the cylinder well forward and standing over the body, a strap closing
// over it as far as the recoil shield, the grip frame under the hammer.
constexpr RevolverFrameStyle kEightShotFrame =
    strapped({0, 0.39, 0, 0.31, 0.5, {0.88, 0.34}, 0.64, 1, 0.4, 0.2, 0.52, 0.8, true},
             {0.159, 0.025, 0.5, 0.88, 0.76, 0.43});
// The snub frame: the cylinder stands well forward, its strap reaching out over the drum to the
// short barrel, the hammer low at the rear under its shroud and the grip frame running down
// just ahead of the grip.
constexpr RevolverFrameStyle kSnubFrame = {0, 0.416, 0.032, 0.425, 0.45, {0.68, 0.395}, 0.69,
                                           1, 0.478, 0.15,  0.5,   0.85, false};
// The low-bore frame: the barrel lines up with the bottom chamber, so the cylinder stands over
// the frame's body and a flat strap closes over it, the rear sight at its end; the hammer is
// inside and its cocking lever stands behind the strap, where the top falls away to the grip.
constexpr RevolverFrameStyle kLowBoreFrame =
    strapped({0.19, 0.74, 0, 0.43, 0.95, {1, 0.12}, 0.78, 1, 0.55, 0.3, 0.62, 0.96, false},
             {0.197, 0.04, 0.77, 0.88, 0.88});
// The same frame reaching further forward under a longer barrel.
constexpr RevolverFrameStyle kLowBoreLongFrame =
    strapped({0.38, 0.83, 0, 0.43, 0.96, {1, 0.12}, 0.84, 1, 0.55, 0.46, 0.72, 0.96, false},
             {0.197, 0.04, 0.86, 0.95, 0.88});

// The cylinder's window punched through the frame, its rim outlined; a window at the box's
// edge opens that side.
void cutWindow(VectorPainter& p, const Shade& s, const RevolverFrameStyle& f, double w, double h) {
    const double x0 = f.windowFront > 0 ? w * f.windowFront : -w * 0.1;
    const double y0 = f.windowTop > 0 ? h * f.windowTop : -h * 0.1;
    const double x1 = w * f.windowRear, y1 = h * f.windowBottom;
    const auto window = [&] { p.roundedRect(x0, y0, x1 - x0, y1 - y0, h * 0.04); };
    window();
    p.erase();
    window();
    p.stroke(s.edge, edgeWidth(p));
}

// The lit top strap, the recoil shield's rim round the cylinder's back face, the hammer's slot,
// the lockwork's pins and the side plate's screw.
void revolverFrameDetails(VectorPainter& p, const Shade& s, const RevolverFrameStyle& f, double w,
                          double h) {
    const double rearOfWindow = w * f.windowRear, shieldTop = std::max(h * f.windowTop, 0.0);
    const double strapRear = f.strapRear > 0 ? f.strapRear : f.shieldRear;
    if (f.windowTop > 0) highlightLine(p, s, w * 0.03, h * 0.03, w * strapRear, h * 0.03);
    p.moveTo(rearOfWindow + w * 0.01, shieldTop + h * 0.02);
    p.curveTo(rearOfWindow + w * 0.05, shieldTop + h * 0.1, rearOfWindow + w * 0.05,
              h * f.windowBottom - h * 0.1, rearOfWindow + w * 0.01, h * f.windowBottom - h * 0.02);
    p.stroke(withAlpha(s.light, s.base.a * 0.5f), edgeWidth(p));
    const double r = std::min(w * 0.02, h * 0.03);
    if (f.hammerSlot) {
        const double slot = std::min(w * 0.05, h * 0.1);
        const double x = (w * f.shieldRear + w * f.backTop.x) / 2;
        const double top = h * f.bodyTop;
        recess(p, s, x - slot / 2, top, slot, (h * f.backTop.y - top) * 0.7, slot * 0.2);
    }
    pin(p, s, (w * f.guardFront + w * f.gripFront) / 2, h * f.belly - h * 0.06, r);
    pin(p, s, rearOfWindow + w * 0.07, h * f.windowBottom, r);
    screw(p, s, (w * f.gripFront + w * f.gripRear) / 2, h * 0.8, r * 1.3);
}

double revolverGuardBar(double w, double h) {
    return std::min(w * 0.03, h * 0.05);
}

const std::map<std::string, RevolverFrameStyle>& revolverFrameStyles() {
    static const std::map<std::string, RevolverFrameStyle> styles = {
        {"revolver_frame", kSixShotFrame},
        {"revolver_frame_eight", kEightShotFrame},
        {"revolver_frame_snub", kSnubFrame},
        {"revolver_frame_low_bore", kLowBoreFrame},
        {"revolver_frame_low_bore_long", kLowBoreLongFrame}};
    return styles;
}

// Where a revolver frame's grip frame meets its underside: the front strap leans forward as it
// rises there from the box's foot.
double frontStrapTop(const RevolverFrameStyle& f, double w, double h) {
    return w * f.gripFront - w * 0.06 * (h - h * f.belly) / h;
}

// A revolver frame: the top strap over the cylinder's window (open, so the cylinder behind
// shows), the recoil shield behind it, the trigger guard's loop below (none where the guard is
// drawn round a trigger hanging below the frame instead, its underside running straight) and
// the grip frame running down and back to where the grip lies.
void drawRevolverFrame(VectorPainter& p, const Shade& s, const ShapeDetail& d,
                       const RevolverFrameStyle& f) {
    const double w = p.width(), h = p.height();
    const double bar = std::clamp(revolverGuardBar(w, h), p.pixel(), h * 0.1);
    const double gripFront = w * f.gripFront, belly = h * f.belly;
    const LoopOpening guard = {w * f.guardFront + bar,
                               w * f.guardRear - bar,
                               w * f.guardRear - bar,
                               belly,
                               h * f.guardBottom - bar,
                               0,
                               0};
    const double rGuard = std::min(guard.bottom - belly, guard.rearBottom - guard.front);
    const double ease = std::min(w, h) * 0.04;
    p.moveTo(0, ease);
    p.lineTo(ease, 0);
    const double top = h * f.bodyTop;
    if (f.strapRear > 0) {
        p.lineTo(w * f.strapRear, 0);
        p.lineTo(w * f.strapRear + top * 0.4, top);
    }
    p.lineTo(w * f.shieldRear, top);
    // The frame's hump behind the shield runs down into the back strap.
    const double backX = w * f.backTop.x, backY = h * f.backTop.y, rear = w * f.gripRear;
    p.curveTo((w * f.shieldRear + backX) / 2, top, backX, top + (backY - top) * 0.4, backX, backY);
    p.curveTo(backX, (backY + h) / 2, rear, (backY + h) / 2, rear, h - ease);
    p.lineTo(rear - ease, h);
    p.lineTo(gripFront, h);
    // The grip frame's front strap leans forward as it rises to the frame's underside.
    p.lineTo(frontStrapTop(f, w, h), belly);
    if (!d.guardless) {
        p.lineTo(w * f.guardRear, belly);
        loopBottom(p, w * f.guardFront, w * f.guardRear, h * f.guardBottom, (rGuard + bar) * 0.6,
                   (rGuard + bar) * 0.25);
        p.lineTo(w * f.guardFront, belly);
    }
    p.lineTo(ease, belly);
    p.lineTo(0, belly - ease);
    p.close();
    fillBody(p, s, 0, h);
    if (!roomFor(p, kOpeningPixels)) return;
    cutWindow(p, s, f, w, h);
    if (!d.guardless) {
        LoopOpening inside = guard;
        inside.rFront = rGuard * 0.6;
        inside.rRear = rGuard * 0.25;
        cutLoop(p, s, inside);
    }
    if (!roomFor(p, kDetailPixels)) return;
    revolverFrameDetails(p, s, f, w, h);
}

// How a pistol's slide is cut: the ease of its top edges (a share of its height), its ejection
// port (front and length as shares of its length), how its serrations lean, and what else is
// cut in it: serrations at the front too, a lightening window in the top of a long slide, the
// top cut away over the barrel, or the step along its foot where it rides inside the frame's
// rails.
struct SlideStyle {
    double chamfer = 0.14;
    double portFront = 0.49, portLength = 0.19;
    double serrationLean = 0.2;
    bool frontSerrations = false;
    bool topWindow = false;
    bool openTop = false;
    bool insideRails = false;
};

constexpr SlideStyle kStrikerSlide{};
constexpr SlideStyle kStrikerSlideFrontSerrations{.frontSerrations = true};
constexpr SlideStyle kLongSlide{.portFront = 0.52, .portLength = 0.17, .topWindow = true};
constexpr SlideStyle kSingleActionSlide{
    .chamfer = 0.08, .portFront = 0.5, .portLength = 0.17, .serrationLean = 0};
constexpr SlideStyle kOpenTopSlide{.chamfer = 0.2, .portFront = 0.5, .openTop = true};
constexpr SlideStyle kInsideRailsSlide{.chamfer = 0.3,
                                       .portFront = 0.52,
                                       .portLength = 0.16,
                                       .serrationLean = 0.1,
                                       .insideRails = true};

// An opening cut down into the slide from its top, x0..x1 and `depth` deep with its lower
// corners eased: the barrel behind shows through it.
void cutFromTop(VectorPainter& p, const Shade& s, double x0, double x1, double depth) {
    if (x1 - x0 < kOpeningPixels * p.pixel() || depth < kOpeningPixels * 0.5 * p.pixel()) return;
    const auto opening = [&] {
        p.roundedRect(x0, -depth, x1 - x0, depth * 2, std::min(depth, x1 - x0) * 0.45);
    };
    opening();
    p.erase();
    opening();
    p.stroke(s.edge, edgeWidth(p));
}

// A pistol slide: a long block with eased top edges, the ejection port cut into its top right
// of centre and the cocking serrations at the rear (as many as the part gives), with what its
// style cuts besides. The sights are parts of their own, drawn on it.
void drawSlide(VectorPainter& p, const Shade& s, const ShapeDetail& d, const SlideStyle& style) {
    const double w = p.width(), h = p.height();
    const double c = std::min(h * style.chamfer, w * 0.05), nose = h * 0.08;
    p.polygon({{0, c}, {c, 0}, {w - c, 0}, {w, c}, {w, h}, {nose, h}, {0, h - nose}});
    fillBody(p, s, 0, h);
    if (!roomFor(p, kDetailPixels)) return;
    highlightLine(p, s, c, c * 0.8 + p.pixel(), w - c, c * 0.8 + p.pixel());
    if (style.insideRails) {
        // The foot of the slide runs in the frame's rails: a ledge along its lower side.
        const double ledge = h * 0.74;
        p.moveTo(nose, ledge);
        p.lineTo(w, ledge);
        p.stroke(withAlpha(s.edge, s.base.a * 0.8f), edgeWidth(p) * 1.4);
        highlightLine(p, s, nose, ledge + edgeWidth(p) * 1.5, w, ledge + edgeWidth(p) * 1.5);
    }
    recess(p, s, w * style.portFront, 0, w * style.portLength, h * 0.42, h * 0.03);
    const double serrTop = h * 0.22, serrBottom = h * (style.insideRails ? 0.7 : 0.92);
    const double lean = (serrBottom - serrTop) * style.serrationLean;
    const int rear = d.count > 0 ? d.count : 10;
    grooveRow(p, s, w * 0.78, w * 0.98 - lean, serrTop, serrBottom, rear, lean);
    if (style.frontSerrations)
        grooveRow(p, s, w * 0.05, w * 0.05 + (w * 0.2 - lean) * rear / std::max(rear, 8), serrTop,
                  serrBottom, rear, lean);
    if (style.topWindow) cutFromTop(p, s, w * 0.2, w * 0.46, h * 0.28);
    if (style.openTop) {
        // The top is cut away from just behind the front sight's bridge back to the port,
        // the barrel lying open in it.
        cutFromTop(p, s, w * 0.07, w * (style.portFront - 0.02), h * 0.36);
    }
}

// ---- Guards, wells and small plates ----

// A magazine well: a box flaring a little towards its open bottom, dark inside.
void magwell(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double flare = w * 0.07;
    p.polygon({{flare, 0}, {w - flare, 0}, {w, h}, {0, h}});
    fillBodyAcross(p, s, 0, w);
    if (!roomFor(p, kDetailPixels * 0.6)) return;
    const double wall = std::max(w * 0.12, p.pixel());
    p.polygon({{flare + wall, h * 0.08},
               {w - flare - wall, h * 0.08},
               {w - wall * 0.8, h},
               {wall * 0.8, h}});
    fillRecess(p, s);
    highlightLine(p, s, wall * 0.5, h - edgeWidth(p) * 2, w - wall * 0.5, h - edgeWidth(p) * 2);
}

// A magazine well with straight walls, moulded with a lower under the receiver: a box open at its
// foot, dark inside, whose ends stand upright the whole height, so that spread on along the gun
// to the part ahead of it the well meets it down its whole height.
void magwellStraight(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    p.rect(0, 0, w, h);
    fillBodyAcross(p, s, 0, w);
    if (!roomFor(p, kDetailPixels * 0.6)) return;
    const double wall = std::max(w * 0.12, p.pixel());
    p.rect(wall, h * 0.08, w - 2 * wall, h * 0.92);
    fillRecess(p, s);
    highlightLine(p, s, wall * 0.5, h - edgeWidth(p) * 2, w - wall * 0.5, h - edgeWidth(p) * 2);
}

double triggerGuardBar(double w, double h) {
    return std::min(h * 0.18, w * 0.12);
}

// A trigger guard: a straight bar along the top and a U hanging from it, open inside.
void triggerGuard(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    if (d.guardless) return;
    const double w = p.width(), h = p.height();
    const double bar = triggerGuardBar(w, h), side = std::min(w * 0.12, h * 0.14);
    const double r = std::min(w, h) * 0.5;
    p.moveTo(0, 0);
    p.lineTo(w, 0);
    loopBottom(p, 0, w, h, r, r * 0.4);
    p.close();
    fillBody(p, s, 0, h);
    if (!roomFor(p, kOpeningPixels)) return;
    cutLoop(p, s, {side, w - side, w - side, bar, h - side, r - side, (r - side) * 0.4});
}

// A pistol's back strap: a narrow strip swelling to the palm, with grooves across it.
void backstrap(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const auto outline = [&] {
        p.moveTo(0, 0);
        p.lineTo(w * 0.72, 0);
        p.curveTo(w * 1.15, h * 0.35, w, h * 0.7, w * 0.9, h);
        p.lineTo(w * kBackStrapFront, h);
        p.curveTo(w * 0.35, h * 0.65, w * kBackStrapFront, h * 0.3, 0, h * 0.1);
        p.close();
    };
    outline();
    fillBodyAcross(p, s, 0, w);
    if (!roomFor(p, kDetailPixels * 0.6)) return;
    outline();
    const double pitch = std::max(h / 14, 2 * p.pixel());
    p.save();
    p.clip();
    grooves(p, s, {0, h * 0.12}, {w, h * 0.12 - w * 0.2}, {0, pitch},
            countFitting(p, h * 0.86, pitch));
    p.restore();
}

// A flat plate held by a screw at each corner.
void sidePlate(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), shorter = std::min(w, h);
    outlinedRect(p, s, 0, 0, w, h, shorter * 0.08);
    if (!roomFor(p, kDetailPixels)) return;
    const double r = shorter * 0.08, inset = shorter * 0.16;
    for (double x : {inset, w - inset})
        for (double y : {inset, h - inset}) screw(p, s, x, y, r);
}

// A barrel shroud: a tube with a collar at each end and rows of round holes, the outer rows
// foreshortened as the tube turns away.
void shroud(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double collar = std::min(w * 0.06, h * 0.5);
    outlinedRect(p, s, 0, h * 0.06, w, h * 0.88, h * 0.08);
    if (!roomFor(p, kDetailPixels)) return;
    outlinedRect(p, s, 0, 0, collar, h, h * 0.06);
    outlinedRect(p, s, w - collar, 0, collar, h, h * 0.06);
    const double hole = h * 0.1, pitch = hole * 3.2;
    const int columns = countFitting(p, w - 2 * collar, pitch);
    if (columns < 1) return;
    const double start = collar + (w - 2 * collar - (columns - 1) * pitch) / 2;
    for (int i = 0; i < columns; ++i) {
        const double x = start + i * pitch;
        p.ellipse(x, h * 0.5, hole, hole);
        if (i + 1 < columns) {
            p.ellipse(x + pitch / 2, h * 0.26, hole * 0.9, hole * 0.5);
            p.ellipse(x + pitch / 2, h * 0.74, hole * 0.9, hole * 0.5);
        }
    }
    fillRecess(p, s);
}

// A housing: a block with its lid's seam near the top and two cross pins.
void housing(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    outlinedRect(p, s, 0, 0, w, h, std::min(w, h) * 0.12);
    if (!roomFor(p, kDetailPixels)) return;
    p.moveTo(w * 0.02, h * 0.3);
    p.lineTo(w * 0.98, h * 0.3);
    p.stroke(s.edge, edgeWidth(p));
    highlightLine(p, s, w * 0.02, h * 0.3 + edgeWidth(p) * 1.5, w * 0.98,
                  h * 0.3 + edgeWidth(p) * 1.5);
    const double r = std::min(w, h) * 0.09;
    pin(p, s, w * 0.16, h * 0.64, r);
    pin(p, s, w * 0.84, h * 0.64, r);
}

// A generic flat steel piece (a trunnion, a hinge, a trim): a block with chamfered corners and
// a pin, or two on a long piece.
void plate(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), shorter = std::min(w, h);
    chamferedBox(p, 0, 0, w, h, shorter * 0.2);
    fillBody(p, s, 0, h);
    if (!roomFor(p, kDetailPixels)) return;
    const double r = shorter * 0.12;
    if (w > h * 2.5) {
        pin(p, s, w * 0.22, h * 0.5, r);
        pin(p, s, w * 0.78, h * 0.5, r);
    } else {
        pin(p, s, w * 0.5, h * 0.5, r);
    }
}

// A spring clip carried on a pocket pistol's side, seen face on: its root block screwed to the
// frame at the top, the blade running down from it along the grip, narrowing a little to its
// rounded tip.
void beltClip(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double root = std::min(h * 0.22, w * 1.2), inset = w * 0.12, tip = w / 2 - inset;
    p.roundedRect(0, 0, w, root, std::min(w, root) * 0.2);
    fillBody(p, s, 0, root);
    p.moveTo(inset, root * 0.8);
    p.lineTo(w - inset, root * 0.8);
    p.lineTo(w - inset * 1.3, h - tip);
    p.arc(w / 2, h - tip, tip - inset * 0.3, 0, 180);
    p.close();
    fillBodyAcross(p, s, 0, w);
    if (!roomFor(p, kDetailPixels)) return;
    pin(p, s, w * 0.5, root * 0.4, std::min(w, root) * 0.16);
    highlightLine(p, s, w / 2, root * 1.2, w / 2, h - tip * 1.5);
}

// The block a long-barrelled pistol's barrel is locked into at the frame's front, ahead of the
// slide: its front corners chamfered and the seat the barrel lies in along its top (the
// takedown lever that holds the barrel in it is a part of its own, drawn over it).
void barrelBlock(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), shorter = std::min(w, h);
    const double top = shorter * 0.12, foot = shorter * 0.2;
    p.polygon({{top, 0}, {w, 0}, {w, h}, {foot, h}, {0, h - foot}, {0, top}});
    fillBody(p, s, 0, h);
    if (!roomFor(p, kDetailPixels)) return;
    const double seat = h * 0.1;
    p.moveTo(top, seat);
    p.lineTo(w, seat);
    p.stroke(s.edge, edgeWidth(p));
    highlightLine(p, s, top, seat + edgeWidth(p) * 1.5, w, seat + edgeWidth(p) * 1.5);
}

}  // namespace

std::optional<FrameUnderside> frameUnderside(const std::string& shape, double w, double h,
                                             const ShapeDetail& d) {
    const auto style = frameStyles().find(shape);
    if (style == frameStyles().end()) return std::nullopt;
    const FrameGeometry g = frameGeometry(w, h, style->second, d);
    return FrameUnderside{g.dustBottom, g.guardFront};
}

std::optional<engine::Bounds> sidePort(const std::string& shape, double w, double h) {
    if (!(w > 0 && h > 0)) return std::nullopt;
    if (shape == "receiver_stamped")
        return engine::Bounds{w * kStampedPortFront, h * kStampedPortTop,
                              w * kStampedPortFront + w * kStampedPortWidth,
                              h * kStampedPortTop + h * kStampedPortHeight};
    if (shape == "receiver_upper")
        return engine::Bounds{w * kUpperPortFront, h * kUpperPortTop,
                              w * kUpperPortFront + w * kUpperPortWidth, h * kUpperPortBottom};
    return std::nullopt;
}

std::optional<HandleFeet> handleBridgeFeet(const std::string& shape, double w, double h) {
    if (shape != "carrying_handle_bridge" || !(w > 0 && h > 0)) return std::nullopt;
    const double foot = bridgeGeometry(w, h).foot;
    return HandleFeet{{0, foot}, {w - foot, w}};
}

std::optional<engine::Bounds> lowerGripTab(const std::string& shape, double w, double h,
                                           const ShapeDetail& d) {
    if ((shape != "receiver_lower" && shape != "receiver_lower_grip" &&
         shape != "receiver_lower_no_well") ||
        !(w > 0 && h > 0))
        return std::nullopt;
    const LowerTab tab = lowerTab(w, h, d);
    return engine::Bounds{tab.top, h * kLowerBodyBottom, w, tab.bottom};
}

std::optional<std::vector<engine::Point>> frameGripOutline(const std::string& shape, double w,
                                                           double h, const ShapeDetail& d) {
    const auto style = frameStyles().find(shape);
    if (style == frameStyles().end() || !(w > 0 && h > 0)) return std::nullopt;
    const FrameGeometry g = frameGeometry(w, h, style->second, d);
    const double corner = FrameGeometry::footCorner(h);
    // The back strap runs on up to the grip's top under the tang, which sweeps out behind it.
    const double backTop = g.backTop(), backTopX = g.backTopX(w, h);
    const double backFoot = h - corner;
    const double backAtTop =
        backFoot > backTop
            ? backTopX + (w - backTopX) * (g.gripTop - backTop) / (backFoot - backTop)
            : backTopX;
    return std::vector<engine::Point>{{g.frontStrap(g.gripTop, h), g.gripTop},
                                      {backAtTop, g.gripTop},
                                      {w, backFoot},
                                      {w - corner, h},
                                      {g.frontStrap(h, h), h}};
}

std::optional<RevolverGripFrame> revolverGripFrame(const std::string& shape, double w, double h) {
    const auto revolver = revolverFrameStyles().find(shape);
    if (revolver == revolverFrameStyles().end() || !(w > 0 && h > 0)) return std::nullopt;
    const RevolverFrameStyle& f = revolver->second;
    return RevolverGripFrame{
        {frontStrapTop(f, w, h), h * f.belly}, {w * f.gripFront, h}, w * f.gripRear};
}

std::optional<OwnGuard> ownGuard(const std::string& shape, double w, double h,
                                 const ShapeDetail& d) {
    if (shape == "receiver_lower" || shape == "receiver_lower_grip" ||
        shape == "receiver_lower_no_well") {
        const LowerGuard g = lowerGuard(w, h, d);
        return OwnGuard{g.bottom, g.bar, g.front, g.rear, true, true, true};
    }
    if (shape == "trigger_guard")
        return OwnGuard{h, triggerGuardBar(w, h), 0, w, false, true, false, true};
    if (const auto revolver = revolverFrameStyles().find(shape);
        revolver != revolverFrameStyles().end()) {
        const RevolverFrameStyle& f = revolver->second;
        return OwnGuard{h * f.guardBottom,
                        revolverGuardBar(w, h),
                        w * f.guardFront,
                        w * f.guardRear,
                        false,
                        true,
                        false};
    }
    const auto style = frameStyles().find(shape);
    if (style == frameStyles().end()) return std::nullopt;
    const FrameGeometry g = frameGeometry(w, h, style->second, d);
    return OwnGuard{g.guardBottom, frameGuardBar(w, h), g.guardFront,
                    g.frontStrap(g.guardBottom, h), false};
}

bool closesOverMagazine(std::string_view shape) {
    return shape == "receiver_lower" || shape == "receiver_lower_grip" ||
           shape == "receiver_stamped" || shape == "rail_under" || carriesWellWithin(shape);
}

bool carriesWellWithin(std::string_view shape) {
    return shape == "stock_skeleton";
}

bool inletsOverMagazine(std::string_view shape) {
    return shape == "stock_rifle" || shape == "stock_rifle_grip";
}

std::optional<HungGrip> hungGrip(const std::string& shape) {
    if (shape == "housing_grip") return HungGrip{true};
    if (shape == "receiver_lower_grip") return HungGrip{false};
    return std::nullopt;
}

void addBodyShapes(ShapeTable& t) {
    t["receiver_upper"] = receiverUpper;
    t["receiver_upper_scope_handle"] = receiverUpperScopeHandle;
    t["receiver_lower"] = receiverLower;
    t["receiver_bullpup"] = receiverBullpup;
    // Drawn as the lower above; the guard round the trigger closes in front of the whole hand
    // (guardsWholeHand).
    t["receiver_bullpup_hand_guard"] = receiverBullpup;
    // Drawn as the lower above, with its pistol grip hung below the box (hungGrip).
    t["receiver_lower_grip"] = receiverLower;
    t["receiver_lower_no_well"] = receiverLowerNoWell;
    t["receiver_stamped"] = receiverStamped;
    t["receiver_inner"] = receiverInner;
    t["cover"] = cover;
    t["carrying_handle_bridge"] = carryingHandleBridge;
    t["feed_cover"] = feedCover;
    t["feed_cover_raised"] = feedCoverRaised;
    const auto frameIn = [](FrameStyle style) {
        return [style](VectorPainter& p, const Shade& s, const ShapeDetail& d) {
            drawFrame(p, s, d, style);
        };
    };
    for (const auto& [name, style] : frameStyles()) t[name] = frameIn(style);
    const auto revolverFrameIn = [](RevolverFrameStyle style) {
        return [style](VectorPainter& p, const Shade& s, const ShapeDetail& d) {
            drawRevolverFrame(p, s, d, style);
        };
    };
    for (const auto& [name, style] : revolverFrameStyles()) t[name] = revolverFrameIn(style);
    const auto slideIn = [](SlideStyle style) {
        return [style](VectorPainter& p, const Shade& s, const ShapeDetail& d) {
            drawSlide(p, s, d, style);
        };
    };
    t["slide"] = slideIn(kStrikerSlide);
    t["slide_front_serrations"] = slideIn(kStrikerSlideFrontSerrations);
    t["slide_long"] = slideIn(kLongSlide);
    t["slide_single_action"] = slideIn(kSingleActionSlide);
    t["slide_open_top"] = slideIn(kOpenTopSlide);
    t["slide_inside_rails"] = slideIn(kInsideRailsSlide);
    t["magwell"] = magwell;
    t["magwell_straight"] = magwellStraight;
    t["dust_cover"] = dustCover;
    t["trigger_guard"] = triggerGuard;
    t["backstrap"] = backstrap;
    t["side_plate"] = sidePlate;
    t["shroud"] = shroud;
    t["housing"] = housing;
    t["housing_grip"] = housing;
    t["plate"] = plate;
    t["belt_clip"] = beltClip;
    t["barrel_block"] = barrelBlock;
}

}  // namespace host
