// Long parts along the bore: barrels, muzzle devices, hand guards, rails and tubes.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

using engine::Point;
using engine::VectorPainter;

// How many details of a typical `pitch` fit along `length`, or the part's own count.
int countAlong(const ShapeDetail& d, double length, double pitch, int least, int most) {
    if (d.count > 0) return std::min(d.count, most);
    if (!(pitch > 0)) return least;
    return boundedCount(std::round(length / pitch), least, most);
}

// A corner of an outline and how far its rounding reaches along each side.
struct Corner {
    double x, y, r;
};

// A closed outline through `corners`, each rounded by its own radius (never more than half of
// either side meeting there), so tapers and chamfers keep soft machined edges. Corners go
// clockwise on screen, as rectangles do, so outlines drawn together join into one body.
void roundedOutline(VectorPainter& p, const std::vector<Corner>& corners) {
    const size_t n = corners.size();
    if (n < 3) return;
    auto toward = [](const Corner& from, const Corner& to, double reach) {
        const double len = std::hypot(to.x - from.x, to.y - from.y);
        const double t = len > 0 ? std::min(reach, len / 2) / len : 0;
        return Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    };
    auto between = [](Point a, const Corner& c, double t) {
        return Point{a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t};
    };
    for (size_t i = 0; i < n; ++i) {
        const Corner& c = corners[i];
        const Point in = toward(c, corners[(i + n - 1) % n], c.r);
        const Point out = toward(c, corners[(i + 1) % n], c.r);
        i == 0 ? p.moveTo(in.x, in.y) : p.lineTo(in.x, in.y);
        const Point c1 = between(in, c, 0.55), c2 = between(out, c, 0.55);
        p.curveTo(c1.x, c1.y, c2.x, c2.y, out.x, out.y);
    }
    p.close();
}

// A rounded block shaded as one body from its top to its bottom.
void litBlock(VectorPainter& p, const Shade& s, double x, double y, double w, double h, double r) {
    p.roundedRect(x, y, w, h, r);
    fillBody(p, s, y, y + h);
}

// The lit line along the top of a round part, where it is big enough to carry one.
void litLine(VectorPainter& p, const Shade& s, double x0, double x1, double y, double thickness) {
    if (shows(p, thickness, 6) && x1 > x0) highlightLine(p, s, x0, y, x1, y);
}

// `n` rounded slots spread evenly over x0..x1 at y..y+h, each taking `share` of its place
// along the run (the rest is the web between), cut into the body.
void slotRow(VectorPainter& p, const Shade& s, double x0, double x1, double y, double h, int n,
             double share, double roundness = 0.5) {
    if (n <= 0 || !(x1 > x0) || !(h > 0)) return;
    const double place = (x1 - x0) / n, len = place * share;
    for (int i = 0; i < n; ++i)
        p.roundedRect(x0 + place * i + (place - len) / 2, y, len, h, std::min(len, h) * roundness);
    fillRecess(p, s);
}

// `n` thin dark lines across x0..x1 from y0 to y1: threads, knurling, grip lines.
void crossLines(VectorPainter& p, const Shade& s, double x0, double x1, double y0, double y1,
                int n) {
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) {
        const double x = x0 + (x1 - x0) * (i + 0.5) / n;
        p.moveTo(x, y0);
        p.lineTo(x, y1);
    }
    p.stroke(withAlpha(mixColor(s.dark, s.edge, 0.5f), s.base.a * 0.85f), edgeWidth(p) * 0.8);
}

// Knurling or threads over a band, as many lines as read at this size.
void knurl(VectorPainter& p, const Shade& s, double x0, double x1, double y0, double y1,
           double pitch) {
    if (!shows(p, y1 - y0, 6) || !shows(p, pitch, 3)) return;
    crossLines(p, s, x0, x1, y0, y1, boundedCount((x1 - x0) / pitch, 1, 40));
}

// The collar a muzzle device screws on by, from x to the right end: a little slimmer than the
// body (`thickness` of the box height), threads showing around it.
void threadedCollar(VectorPainter& p, const Shade& s, double x, double thickness) {
    const double w = p.width(), h = p.height(), t = h * thickness, top = (h - t) / 2;
    litBlock(p, s, x, top, w - x, t, t * 0.08);
    knurl(p, s, x + (w - x) * 0.3, w, top + t * 0.12, top + t * 0.88, t * 0.14);
}

// The length of a screw-on collar at the right end of a muzzle device.
double collarLength(const VectorPainter& p, double share) {
    return std::min(p.width() * share, p.height() * 0.5);
}

// A machined block from the muzzle to `right`, its front corners chamfered.
void chamferedBlock(VectorPainter& p, const Shade& s, double right) {
    const double h = p.height(), cut = std::min(h * 0.12, right * 0.2), r = h * 0.04;
    roundedOutline(
        p, {{0, cut, r}, {cut, 0, r}, {right, 0, r}, {right, h, r}, {cut, h, r}, {0, h - cut, r}});
    fillBody(p, s, 0, h);
}

// The same finish a step into the shade: the far one of a pair of parts side by side.
Shade shadowed(Shade s, float t) {
    s.light = mixColor(s.light, s.dark, t);
    s.base = mixColor(s.base, s.dark, t);
    s.dark = mixColor(s.dark, s.edge, t);
    s.gloss *= 1 - t;
    return s;
}

// Draw `draw(length, thickness)` along the box's longer side: an upright box gets the part a
// quarter turn round, its top facing right.
template <class Draw>
void alongLongerSide(VectorPainter& p, Draw draw) {
    if (p.height() <= p.width()) return draw(p.width(), p.height());
    p.save();
    p.translate(p.width(), 0);
    p.rotate(90);
    draw(p.height(), p.width());
    p.restore();
}

// A picatinny rail seen side-on at x..x+len, y..y+ht: a bar whose upper part is cut by
// evenly spaced cross slots into teeth, about as far apart as the rail is tall. No slot is cut
// across the stretch `solidFrom`..`solidTo` (along the rail from x; none where the end is no
// greater than the start): the bar stays whole there, the teeth either side of it run together.
void railTeeth(VectorPainter& p, const Shade& s, double x, double y, double len, double ht,
               const ShapeDetail& d, double solidFrom = 0, double solidTo = 0) {
    const int teeth = countAlong(d, len, ht * 1.1, 1, 400);
    const double place = len / teeth, tooth = place * 0.52, floor = y + ht * 0.42;
    if (!shows(p, place - tooth, 1.5) || !shows(p, floor - y, 1.5)) {
        litBlock(p, s, x, y, len, ht, ht * 0.1);
        return;
    }
    const double r = std::min(tooth * 0.15, p.pixel() * 1.5);
    // Each tooth's top, from its left to its right; a slot the solid stretch crosses is left
    // uncut, the teeth beside it (or the rail's end) joined into one.
    const bool solid = solidTo > solidFrom;
    const auto uncut = [&](double from, double to) {
        return solid && from < x + solidTo && to > x + solidFrom;
    };
    std::vector<std::pair<double, double>> tops;
    for (int i = 0; i < teeth; ++i) {
        const double left = x + place * i + (place - tooth) / 2;
        const double gapFrom = tops.empty() ? x : tops.back().second;
        if (uncut(gapFrom, left)) {
            if (tops.empty())
                tops.push_back({x, left + tooth});
            else
                tops.back().second = left + tooth;
        } else {
            tops.push_back({left, left + tooth});
        }
    }
    if (uncut(tops.back().second, x + len)) tops.back().second = x + len;
    std::vector<Corner> comb;
    comb.reserve(4 * tops.size() + 3);
    if (tops.front().first > x) comb.push_back({x, floor, 0});
    for (const auto& [left, right] : tops) {
        if (left > x) comb.push_back({left, floor, 0});
        comb.push_back({left, y, r});
        comb.push_back({right, y, r});
        if (right < x + len) comb.push_back({right, floor, 0});
    }
    if (tops.back().second < x + len) comb.push_back({x + len, floor, 0});
    comb.push_back({x + len, y + ht, r});
    comb.push_back({x, y + ht, r});
    roundedOutline(p, comb);
    fillBody(p, s, y, y + ht);
}

// A rail fixed along the underside of the part above it: its slots face down, away from
// the part, where what clamps on it hangs.
void railUnder(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    p.save();
    p.translate(0, h);
    p.scale(1, -1);
    // Over the magazine seated below it, the bar is whole: the magazine's front stands there.
    railTeeth(p, s, 0, 0, w, h, d, d.magazineFrom, d.magazineTo);
    p.restore();
}

// A cleaning rod held along under the barrel: a thin bright rod, its slotted head at the
// muzzle end, where the gas block or front sight holds it.
void cleaningRod(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), head = std::min(w * 0.05, h * 2.5);
    const double rod = h * 0.7;
    litBlock(p, s, head / 2, (h - rod) / 2, w - head / 2, rod, rod * 0.45);
    litBlock(p, s, 0, 0, head, h, h * 0.4);
    if (!shows(p, h, 4)) return;
    p.rect(head * 0.35, h * 0.4, head * 0.3, h * 0.2);
    fillRecess(p, s);
}

// The outline of a round barrel's tube across the drawing, `tube` across from `top` down: it
// slims a little towards the muzzle and steps down to a thinner crowned end at the left. Seen at
// rest over its front alone (`seen` of it), it is drawn there as a barrel that long is, its taper
// ending at that length and the bore running on straight behind. How long its crowned end is.
double tubeOutline(VectorPainter& p, double seen, double top, double tube) {
    const double w = p.width(), bottom = top + tube;
    const double muzzle = std::min(seen * 0.07, tube * 1.6);
    const double taper = tube * 0.05, inset = taper + tube * 0.09;
    const double r = tube * 0.06;
    std::vector<Corner> outline = {
        {0, top + inset, tube * 0.12}, {muzzle, top + inset, r}, {muzzle, top + taper, r}};
    if (seen < w) outline.push_back({seen, top, 0});
    for (const Corner c : {Corner{w, top, r}, Corner{w, bottom, r}}) outline.push_back(c);
    if (seen < w) outline.push_back({seen, bottom, 0});
    for (const Corner c : {Corner{muzzle, bottom - taper, r}, Corner{muzzle, bottom - inset, r},
                           Corner{0, bottom - inset, tube * 0.12}})
        outline.push_back(c);
    roundedOutline(p, outline);
    return muzzle;
}

// A pistol's barrel drawn round its bore (ShapeDetail's tubeFrom and tubeTo): the tube along
// that band, the chamber at the rear a block from the drawing's top down to the tube's foot, and
// where the drawing reaches on below the tube, the locking lug hanging beneath the chamber down
// to its foot, its front raked back as the slide's cam face meets it, the pin its link turns on
// through it.
void barrelOnItsBore(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double top = std::clamp(d.tubeFrom * h, 0.0, h), foot = std::clamp(d.tubeTo * h, top, h);
    const double tube = foot - top, seen = d.bareTip > 0 ? std::min(d.bareTip, w) : w;
    const double chamber = std::min(w * 0.3, tube * 3), from = w - chamber;
    const double lug = h - foot;
    if (lug > tube * 0.2) {
        roundedOutline(p, {{from + chamber * 0.15, foot - tube * 0.1, 0},
                           {w - chamber * 0.04, foot - tube * 0.1, 0},
                           {w - chamber * 0.1, h, lug * 0.2},
                           {from + chamber * 0.45, h, lug * 0.2}});
        fillBody(p, s, 0, h);
        if (shows(p, lug * 0.3, 4)) {
            const double pin = std::min(lug, chamber) * 0.16;
            p.ellipse(w - chamber * 0.3, foot + lug * 0.55, pin, pin);
            fillRecess(p, s);
        }
    }
    const double muzzle = tubeOutline(p, seen, top, tube);
    fillBody(p, s, top, foot);
    litLine(p, s, muzzle + tube * 0.3, from, top + tube * 0.24, tube);
    const double r = std::min(tube, foot) * 0.1;
    p.roundedRect(from, 0, chamber, foot, r);
    fillBody(p, s, 0, foot);
    litLine(p, s, from + r * 2, w - r * 2, std::min(foot, tube) * 0.24, tube);
}

// A round barrel seen side-on: it fills the box, slims a little towards the muzzle and steps
// down to a thinner crowned end at the left, with a lit line along its top. Drawn round a bore
// the drawing gives, it is a pistol's barrel, its tube on that bore over its lug.
void barrel(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    if (d.tubeTo > d.tubeFrom) return barrelOnItsBore(p, s, d);
    const double w = p.width(), h = p.height();
    const double seen = d.bareTip > 0 ? std::min(d.bareTip, w) : w;
    const double muzzle = tubeOutline(p, seen, 0, h);
    fillBody(p, s, 0, h);
    litLine(p, s, muzzle + h * 0.3, w - h * 0.3, h * 0.24, h);
}

// The barrel with long flutes milled along its middle, as many as show on the near side.
void barrelFluted(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    barrel(p, s, d);
    const double w = p.width(), h = p.height();
    if (!shows(p, h, 10)) return;
    const int flutes = d.count > 0 ? std::clamp((d.count + 1) / 2, 2, 5) : 3;
    const double band = h * 0.64, top = (h - band) / 2, place = band / flutes;
    for (int i = 0; i < flutes; ++i)
        p.roundedRect(w * 0.2, top + place * i + place * 0.18, w * 0.58, place * 0.64, place);
    fillRecess(p, s);
}

// A bull barrel: as thick at the muzzle as at the chamber, its crown chamfered.
void barrelHeavy(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    chamferedBlock(p, s, w);
    litLine(p, s, h * 0.3, w - h * 0.3, h * 0.22, h);
}

// The far barrel of a side-by-side or over-under pair sits in the near one's shade.
void barrelFar(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    barrel(p, shadowed(s, 0.35f), d);
}

// A suppressor: a fat can with rounded end caps, seams where the caps screw on, a knurled grip
// band, and a slimmer mount collar at the right where it meets the barrel.
void suppressor(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double collar = std::min(w * 0.1, h * 0.45), body = w - collar;
    const double cap = std::min(h * 0.3, body * 0.25);
    threadedCollar(p, s, body - cap, 0.72);
    litBlock(p, s, 0, 0, body, h, cap);
    if (!shows(p, h, 10)) return;
    const double seam = std::max(p.pixel(), h * 0.035);
    for (double x : {cap * 1.3, body - cap * 1.3}) p.rect(x - seam / 2, h * 0.03, seam, h * 0.94);
    fillRecess(p, s);
    knurl(p, s, body * 0.66, body - cap * 1.8, h * 0.06, h * 0.94, h * 0.08);
    litLine(p, s, cap * 1.5, body * 0.62, h * 0.2, h);
}

// A muzzle brake: a chamfered block with big side ports and a threaded collar at the right.
void muzzleBrake(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height(), body = w - collarLength(p, 0.18);
    threadedCollar(p, s, body - h * 0.05, 0.8);
    chamferedBlock(p, s, body);
    if (!shows(p, h, 8)) return;
    const int ports = d.count > 0 ? std::clamp(d.count, 1, 6) : (body > h * 1.6 ? 3 : 2);
    slotRow(p, s, body * 0.1, body * 0.92, h * 0.18, h * 0.64, ports, 0.62, 0.3);
}

// A birdcage flash hider: a tube whose long slots run out of its muzzle end, leaving prongs,
// with the collar at the right.
void flashHider(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height(), body = w - collarLength(p, 0.2);
    threadedCollar(p, s, body - h * 0.05, 0.84);
    litBlock(p, s, 0, 0, body, h, h * 0.08);
    if (!shows(p, h, 8)) return;
    const int slots = d.count > 0 ? std::clamp((d.count + 1) / 2, 2, 4) : 3;
    const double band = h * 0.74, top = (h - band) / 2, place = band / slots;
    const double thick = place * 0.56, len = body * 0.74;
    // Each slot starts past the muzzle face so it stays open there, no lip across its end.
    for (int i = 0; i < slots; ++i)
        p.roundedRect(-h, top + place * i + (place - thick) / 2, len + h, thick, thick / 2);
    fillRecess(p, s);
}

// A compensator: a short block ported through its top half only, collar at the right.
void compensator(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height(), body = w - collarLength(p, 0.22);
    threadedCollar(p, s, body - h * 0.05, 0.8);
    chamferedBlock(p, s, body);
    if (!shows(p, h, 8)) return;
    const int ports = countAlong(d, body * 0.8, h * 0.34, 2, 6);
    slotRow(p, s, body * 0.1, body * 0.9, h * 0.1, h * 0.3, ports, 0.6);
    highlightLine(p, s, body * 0.08, h * 0.58, body * 0.92, h * 0.58);
}

// A plain cap or collar on the muzzle (thread protector, choke, weight, grenade muzzle): a
// short chamfered cylinder with one groove around it.
void muzzleCap(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    chamferedBlock(p, s, w);
    if (!shows(p, h, 8)) return;
    const double groove = std::max(p.pixel(), std::min(w * 0.05, h * 0.08));
    p.rect(w * 0.64, h * 0.05, groove, h * 0.9);
    fillRecess(p, s);
    litLine(p, s, h * 0.15, w * 0.6, h * 0.22, h);
}

// A hand guard laid on another: its top as its own box (`footBox` of the height, else all of it)
// draws it, the muzzle end's top `noseTop` of that box down, and its underside straight along the
// foot line from `footFront` at the muzzle to `footRear` at the rear; `rearRound`, the rounding
// of its rear corners, as a share of the box.
void laidGuardOutline(VectorPainter& p, const ShapeDetail& d, double noseTop, double rearRound) {
    const double w = p.width(), h = p.height();
    const double b = d.footBox > 0 ? h * d.footBox : h;
    roundedOutline(p, {{0, b * noseTop, b * 0.3},
                       {w, 0, b * rearRound},
                       {w, h * d.footRear, b * rearRound},
                       {0, h * d.footFront, b * 0.14}});
}

// A hand guard: a long body, a little slimmer at the muzzle, rounded at both ends, with a row
// of ventilation holes. Laid on another (a foot line given), its underside runs straight along it.
void handguard(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height(), slim = h * 0.09;
    if (d.footRear > 0)
        laidGuardOutline(p, d, 0.09, 0.14);
    else
        roundedOutline(
            p, {{0, slim, h * 0.3}, {w, 0, h * 0.14}, {w, h, h * 0.14}, {0, h - slim, h * 0.3}});
    fillBody(p, s, 0, h);
    if (!shows(p, h, 10)) return;
    const int holes = countAlong(d, w * 0.76, h * 0.5, 2, 40);
    slotRow(p, s, w * 0.1, w * 0.86, h * 0.34, h * 0.3, holes, 0.55);
    litLine(p, s, h * 0.3, w - h * 0.2, h * 0.16, h);
}

// A gas tube's cover: a hand guard narrowing toward the muzzle along its top alone, its
// underside straight where it lies on the hand guard below (along its box's foot unless a foot
// line is given).
void handguardUpper(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    ShapeDetail laid = d;
    if (laid.footRear <= 0) laid.footFront = laid.footRear = 1;
    handguard(p, s, laid);
}

// A free-float hand guard: a tube with a picatinny rail along its top and a row of M-LOK slots
// along its side.
void handguardRail(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double railH = h * 0.2, top = railH * 0.8, body = h - top, r = h * 0.04;
    const double cut = std::min(h * 0.14, w * 0.2);
    roundedOutline(p, {{0, top, r}, {w, top, r}, {w, h, r}, {cut, h, r}, {0, h - cut, r}});
    fillBody(p, s, top, h);
    railTeeth(p, s, 0, 0, w, railH, ShapeDetail{});
    if (!shows(p, body, 10)) return;
    const int slots = countAlong(d, w * 0.88, body * 0.66, 1, 40);
    slotRow(p, s, w * 0.06, w * 0.94, top + body * 0.44, body * 0.14, slots, 0.64);
    litLine(p, s, r, w - r, top + body * 0.16, body);
}

// A lower hand guard moulded under a receiver's front, ahead of the magazine well: a body
// squared where it meets the receiver above, its nose rounded, a row of M-LOK slots along it.
void handguardLower(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height(), r = h * 0.06;
    const double nose = std::min(h * 0.45, w * 0.2);
    roundedOutline(p, {{0, 0, r}, {w, 0, r}, {w, h, r}, {nose, h, nose}, {0, h * 0.4, r}});
    fillBody(p, s, 0, h);
    if (!shows(p, h, 8)) return;
    const int slots = countAlong(d, w * 0.8, h * 1.4, 1, 40);
    slotRow(p, s, w * 0.12, w * 0.94, h * 0.36, h * 0.28, slots, 0.64);
    litLine(p, s, nose, w - r, h * 0.14, h);
}

// A wooden hand guard: tapering to a rounded nose at the muzzle, a finger groove along it. Laid
// on another (a foot line given), its underside runs straight along it.
void handguardWood(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    if (d.footRear > 0)
        laidGuardOutline(p, d, 0.14, 0.06);
    else
        roundedOutline(
            p,
            {{0, h * 0.14, h * 0.3}, {w, 0, h * 0.06}, {w, h, h * 0.06}, {0, h * 0.84, h * 0.3}});
    fillBody(p, s, 0, h);
    if (!shows(p, h, 10)) return;
    // The groove: a long lens, deepest in the middle, fading out at both ends.
    const double x0 = w * 0.1, x1 = w * 0.8, y = h * 0.42, half = h * 0.06, run = x1 - x0;
    p.moveTo(x0, y);
    p.curveTo(x0 + run * 0.2, y - half, x1 - run * 0.2, y - half, x1, y);
    p.curveTo(x1 - run * 0.2, y + half, x0 + run * 0.2, y + half, x0, y);
    p.close();
    fillRecess(p, s);
    litLine(p, s, h * 0.35, w - h * 0.2, h * 0.2, h);
}

// A pump fore-end: a body with lipped ends and ribs around it for the hand.
void foreend(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double lip = std::min(w * 0.08, h * 0.3), waist = h * 0.06, r = h * 0.08;
    roundedOutline(p, {{0, 0, r},
                       {lip, waist, r},
                       {w - lip, waist, r},
                       {w, 0, r},
                       {w, h, r},
                       {w - lip, h - waist, r},
                       {lip, h - waist, r},
                       {0, h, r}});
    fillBody(p, s, 0, h);
    if (!shows(p, h, 10)) return;
    const double x0 = lip * 1.4, x1 = w - lip * 1.4;
    slotRow(p, s, x0, x1, h * 0.2, h * 0.6, countAlong(d, x1 - x0, h * 0.16, 4, 30), 0.42);
}

// A gas tube: a thin tube along the middle of the box from the gas block at the left.
void gastube(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double block = std::min(w * 0.12, h * 1.6), tube = h * 0.34;
    litBlock(p, s, block / 2, (h - tube) / 2, w - block / 2, tube, tube / 2);
    litBlock(p, s, 0, 0, block, h, h * 0.12);
    if (!shows(p, h, 8)) return;
    p.ellipse(block / 2, h / 2, std::min(block, h) * 0.12, std::min(block, h) * 0.12);
    fillDetail(p, s);
}

// A low gas block with no sight on top: a block clamped round the barrel, the gas port plug
// standing out at the left level with the gas tube, set screws below.
void gasblock(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double plug = std::min(w * 0.18, h * 0.45), plugH = h * 0.36, plugTop = h * 0.1;
    litBlock(p, s, 0, plugTop, plug * 1.5, plugH, plugH * 0.3);
    litBlock(p, s, plug, 0, w - plug, h, h * 0.1);
    if (!shows(p, h, 10)) return;
    p.rect(plug, h * 0.56, w - plug, std::max(p.pixel(), h * 0.03));
    fillRecess(p, s);
    const double screw = std::min(w - plug, h) * 0.09;
    for (double x : {plug + (w - plug) * 0.3, plug + (w - plug) * 0.7})
        p.ellipse(x, h * 0.78, screw, screw);
    fillDetail(p, s, 0.8f);
    litLine(p, s, plug + h * 0.1, w - h * 0.1, h * 0.14, h);
}

// A plain tube (buffer tube, cocking tube, slide rod): rounded ends and a lit line.
void tube(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    alongLongerSide(p, [&](double len, double thick) {
        litBlock(p, s, 0, 0, len, thick, thick * 0.35);
        litLine(p, s, thick * 0.4, len - thick * 0.4, thick * 0.25, thick);
    });
}

// The bare end of a barrel between its front and a device screwed on short of it: a plain
// cylinder, its ends run out past the drawing's sides, so no edge rings it where it runs on
// under the barrel's front and the device's rear.
void barrelThread(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), past = edgeWidth(p) * 2 + p.pixel();
    p.rect(-past, 0, w + past * 2, h);
    fillBody(p, s, 0, h);
}

// A pistol's recoil spring on its guide rod, seen side-on below the barrel: the rod's flanged
// head at the rear (the right), where it bears on the barrel's lug, the spring wound round the
// rod from the head to near its front, its coils pressed close as the slide held back leaves
// them, and the rod's tip bare ahead of them: where the detail gives a bare tip, a plain rod as
// thick as the box and lit as a tube is that far (its end hidden past the tip), the spring
// behind it.
void guideRod(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double head = std::min(h * 0.6, w * 0.1), rod = h * 0.4;
    double tip = std::min(h * 0.6, w * 0.1), rodFrom = 0;
    if (d.bareTip > 0) {
        tip = rodFrom = std::min(d.bareTip, w - head * 2);
        litBlock(p, s, 0, 0, std::min(tip + h, w), h, h * 0.35);
        litLine(p, s, h * 0.4, tip, h * 0.25, h);
    }
    litBlock(p, s, rodFrom, (h - rod) / 2, w - head / 2 - rodFrom, rod, rod * 0.45);
    litBlock(p, s, w - head, h * 0.04, head, h * 0.92, head * 0.3);
    const double from = tip, to = w - head, wire = std::max(h * 0.12, p.pixel());
    if (!(to - from > wire * 2) || !shows(p, wire, 1)) return;
    // Pressed close: a coil a wire and a half apart, as many as fit.
    const int coils = countFitting(p, to - from, wire * 1.5, 2);
    const double pitch = (to - from) / coils, lean = pitch * 0.6;
    for (int i = 0; i < coils; ++i) {
        const double x = from + pitch * i;
        p.moveTo(x, h - wire / 2);
        p.lineTo(x + lean, wire / 2);
    }
    p.stroke(s.edge, wire, true);
    p.stroke(s.base, wire * 0.65, true);
    p.stroke(withAlpha(s.light, s.base.a * 0.6f), wire * 0.25);
}

// A cocking tube: the tube with the slot its charging handle rides in cut along its side,
// from the box's count (percent of its length from the front; else the tube's front two
// fifths left whole) to near its rear, where the slot turns up into the notch that holds the
// handle back.
void cockingTube(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    alongLongerSide(p, [&](double len, double thick) {
        litBlock(p, s, 0, 0, len, thick, thick * 0.35);
        litLine(p, s, thick * 0.4, len - thick * 0.4, thick * 0.15, thick);
        const double top = thick * kTubeSlotTop, slot = thick * (kTubeSlotBottom - kTubeSlotTop);
        if (!shows(p, slot, 2)) return;
        const double front = len * std::clamp(d.count > 0 ? d.count : 40, 5, 90) / 100.0;
        const double rear = len - thick * 0.9, notch = std::min(slot, (rear - front) * 0.2);
        if (rear - front < slot * 2) return;
        p.roundedRect(front, top, rear - front, slot, slot / 2);
        fillRecess(p, s);
        // The notch turns up from the slot's rear to just under the tube's top.
        p.roundedRect(rear - notch, thick * 0.04, notch, top + slot - thick * 0.04, notch / 2);
        fillRecess(p, s);
    });
}

// A tube magazine under the barrel: a tube closed at the muzzle end by a knurled cap.
// Drawn from `tubeFrom` of the box's height down, where the barrel it hangs under stands clear
// above: the clamp ring round tube and barrel just behind the cap, from the box's top, or
// further back at `ringAt` where the barrel starts behind the cap. One `extended` has no cap:
// the extension screwed on in its place meets the tube's plain front.
void tubeMagazine(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), y0 = p.height() * std::clamp(d.tubeFrom, 0.0, 0.9);
    const double h = p.height() - y0, cap = std::min(w * 0.08, h * 1.3);
    const double body = h * 0.86, top = y0 + (h - body) / 2;
    const double from = d.extended ? 0 : cap / 2;
    litBlock(p, s, from, top, w - from, body, d.extended ? 0 : body * 0.12);
    litLine(p, s, d.extended ? h * 0.2 : cap + h * 0.2, w - h * 0.2, top + body * 0.24, body);
    if (!d.extended) {
        litBlock(p, s, 0, y0, cap, h, std::min(cap, h) * 0.35);
        knurl(p, s, cap * 0.2, cap * 0.8, y0 + h * 0.12, y0 + h * 0.88, h * 0.12);
    }
    // A band round the tube, over it, and its lug up to the barrel.
    if (y0 > 0) {
        const double ring = std::min(h * 0.7, (w - cap) * 0.25);
        const double at = std::clamp(w * d.ringAt, cap, w - ring);
        litBlock(p, s, at + ring * 0.2, 0, ring * 0.6, y0 + h * 0.2, ring * 0.1);
        litBlock(p, s, at, y0, ring, h, ring * 0.2);
    }
}

// A picatinny rail on its own, along the box's longer side.
void rail(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    alongLongerSide(p, [&](double len, double thick) { railTeeth(p, s, 0, 0, len, thick, d); });
}

// A picatinny rail fixed on the side of the part it is on, seen from that side: its face, a bar
// crossed by the row of slots between its teeth, its flanks along both long edges, so that its
// whole box stands against the part it lies on, its teeth pointing at the viewer.
void railSide(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    alongLongerSide(p, [&](double len, double thick) {
        litBlock(p, s, 0, 0, len, thick, thick * 0.1);
        if (!shows(p, thick, 6)) return;
        const int slots = countAlong(d, len, thick * 0.55, 1, 400);
        slotRow(p, s, 0, len, thick * 0.24, thick * 0.52, slots, 0.42, 0.2);
        litLine(p, s, thick * 0.1, len - thick * 0.1, thick * 0.1, thick);
    });
}

// Where a mount's two clamps stand along its box and how wide each is, as shares of its width.
constexpr double kMounterClampsAt[] = {0.1, 0.64}, kMounterClampWidth = 0.26;

// A scope mount or riser: a rail on top of a body clamped down by two screwed clamps, open
// between them where the rail it sits on shows.
void mounter(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double railH = h * 0.3, bodyTop = railH * 0.85, bodyBottom = h * 0.66;
    const double clampW = w * kMounterClampWidth, r = std::min(h * 0.12, clampW * 0.3);
    const double clamps[] = {w * kMounterClampsAt[0], w * kMounterClampsAt[1]};
    for (double x : clamps) {
        roundedOutline(p,
                       {{x, bodyTop, 0}, {x + clampW, bodyTop, 0}, {x + clampW, h, r}, {x, h, r}});
    }
    fillBody(p, s, bodyTop, h);
    litBlock(p, s, 0, bodyTop, w, bodyBottom - bodyTop, h * 0.05);
    railTeeth(p, s, 0, 0, w, railH, d);
    if (!shows(p, h, 12)) return;
    const double screw = std::min(clampW, h) * 0.14;
    for (double x : clamps) p.ellipse(x + clampW / 2, (bodyBottom + h) / 2, screw, screw);
    fillDetail(p, s, 0.8f);
}

// A bayonet: the blade points to the muzzle, a cross guard with the muzzle ring on top, the
// handle and pommel at the right.
void bayonet(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double guardX = w * 0.62, guardW = std::max(w * 0.03, h * 0.12);
    const double bladeTop = h * 0.32, bladeBottom = h * 0.64, tipY = h * 0.44;
    // Blade: straight spine, a clipped point, the edge sweeping up into it.
    p.moveTo(guardX + guardW / 2, bladeTop);
    p.lineTo(w * 0.12, bladeTop);
    p.curveTo(w * 0.06, bladeTop, w * 0.02, tipY - h * 0.04, 0, tipY);
    p.curveTo(w * 0.06, bladeBottom, w * 0.16, bladeBottom, w * 0.26, bladeBottom);
    p.lineTo(guardX + guardW / 2, bladeBottom);
    p.close();
    fillBody(p, s, bladeTop, bladeBottom);
    const double handleX = guardX + guardW, pommel = std::min(w * 0.06, h * 0.3);
    litBlock(p, s, handleX - guardW / 2, h * 0.3, w - pommel - handleX + guardW, h * 0.36,
             h * 0.08);
    litBlock(p, s, w - pommel, h * 0.24, pommel, h * 0.5, pommel * 0.3);
    const double ringR = h * 0.16, ringY = ringR + p.pixel();
    p.ellipse(guardX + guardW / 2, ringY, ringR, ringR);
    p.rect(guardX, ringY, guardW, h * 0.86 - ringY);
    fillBodyAcross(p, s, guardX - ringR, guardX + ringR);
    p.ellipse(guardX + guardW / 2, ringY, ringR * 0.6, ringR * 0.6);
    p.erase();
    if (!shows(p, h, 16)) return;
    const double bladeH = bladeBottom - bladeTop;
    p.roundedRect(w * 0.22, bladeTop + bladeH * 0.22, guardX - w * 0.26, bladeH * 0.16, bladeH);
    fillRecess(p, s);
    highlightLine(p, s, w * 0.12, bladeBottom - bladeH * 0.22, guardX, bladeBottom - bladeH * 0.22);
    crossLines(p, s, handleX + h * 0.04, w - pommel - h * 0.04, h * 0.34, h * 0.62, 6);
}

// A collar across x..x+len by 0..h (a barrel nut, a castle nut), with `notches` for its wrench
// cut into its top and bottom edges.
void notchedCollar(VectorPainter& p, const Shade& s, double x, double len, double h, int notches) {
    litBlock(p, s, x, 0, len, h, std::min(len, h) * 0.12);
    const double place = len / notches, notch = place * 0.4, depth = h * 0.12;
    if (!shows(p, h, 10) || !shows(p, notch, 2)) return;
    for (int i = 0; i < notches; ++i) {
        const double nx = x + place * i + (place - notch) / 2;
        p.rect(nx, -1, notch, depth + 1);
        p.rect(nx, h - depth, notch, depth + 1);
    }
    p.erase();
    slotRow(p, s, x, x + len, h * 0.34, h * 0.32, notches, 0.4, 0.2);
}

// A barrel nut, delta ring or bushing: a short collar with notches for its wrench.
void ring(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    notchedCollar(p, s, 0, w, h, countAlong(d, w, h * 0.35, 2, 12));
}

// A buffer tube, always along the bore whatever its box: the castle nut that locks it to the
// receiver's rear at the left, the tube running back from it. A box long enough to hold the
// whole tube (a carbine's is over five times as long as its nut is tall) closes it with its end
// cap, which the collapsed butt covers; a shorter one is the stretch the butt slides on, cut
// square where it runs on into the butt. The tube stays below the nut's notches, so cutting
// them leaves the tube whole.
// A buffer tube whose box stands clear behind the receiver runs on forward to it, its nut on the
// receiver's rear as ever: the tube is drawn the reach longer, pressed into the box.
void bufferTube(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double box = p.width(), h = p.height(), ahead = std::max(0.0, d.reachAhead);
    const double w = box + ahead;
    p.save();
    p.scale(box / w, 1);
    const double nut = std::min(box * 0.35, h * 0.4), top = h * kBufferTubeTop;
    const double bottom = h * kBufferTubeBottom;
    const bool whole = box > h * 5;
    const double cap = whole ? std::min(box * 0.05, h * 0.5) : 0;
    litBlock(p, s, nut / 2, top, w - cap - nut / 2, bottom - top, 0);
    litLine(p, s, nut, w - cap, top + (bottom - top) * 0.22, bottom - top);
    if (whole) litBlock(p, s, w - cap * 1.5, top * 0.5, cap * 1.5, h - top, cap * 0.45);
    notchedCollar(p, s, 0, nut, h, 2);
    p.restore();
}

}  // namespace

void addLongShapes(ShapeTable& t) {
    t["barrel"] = barrel;
    t["barrel_fluted"] = barrelFluted;
    t["barrel_heavy"] = barrelHeavy;
    t["barrel_far"] = barrelFar;
    t["suppressor"] = suppressor;
    t["muzzle_brake"] = muzzleBrake;
    t["flash_hider"] = flashHider;
    t["compensator"] = compensator;
    t["muzzle_cap"] = muzzleCap;
    t["handguard"] = handguard;
    t["handguard_moulded"] = handguard;
    t["handguard_upper"] = handguardUpper;
    t["handguard_rail"] = handguardRail;
    t["handguard_wood"] = handguardWood;
    t["handguard_lower"] = handguardLower;
    t["foreend"] = foreend;
    t["gastube"] = gastube;
    t["gasblock"] = gasblock;
    t["tube"] = tube;
    t["barrel_thread"] = barrelThread;
    t["guide_rod"] = guideRod;
    t["cocking_tube"] = cockingTube;
    t["tube_magazine"] = tubeMagazine;
    t["buffer_tube"] = bufferTube;
    t["rail"] = rail;
    t["rail_under"] = railUnder;
    t["rail_side"] = railSide;
    t["cleaning_rod"] = cleaningRod;
    t["mounter"] = mounter;
    t["bayonet"] = bayonet;
    t["ring"] = ring;
}

std::optional<MountClamps> mountClamps(const std::string& shape, double w) {
    if (shape != "mounter" || !(w > 0)) return std::nullopt;
    MountClamps out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = {w * kMounterClampsAt[i], w * kMounterClampsAt[i] + w * kMounterClampWidth};
    return out;
}

}  // namespace host
