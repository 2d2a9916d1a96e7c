// Drawn parts of a swing-out revolver: the cylinder, its crane, the ejector rod, the barrel
// with its rib and under-lug, the grip adaptor behind the guard and the sight rail's riser.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

using engine::VectorPainter;

// ---- cylinder ----

// The flutes (and the chambers between them) that face the viewer: half of them, at least two.
int nearFlutes(const ShapeDetail& d) {
    const int chambers = std::clamp(d.count > 0 ? d.count : 6, 4, 12);
    return std::max(2, (chambers + 1) / 2);
}

// Where the i-th of n near grooves runs across a drum of height h seen side-on, and how wide it
// shows: the grooves crowd and narrow towards the top and bottom as the drum turns away.
struct AcrossDrum {
    double y, thickness;
};
AcrossDrum acrossDrum(double i, int n, double h) {
    const double turn = std::numbers::pi * (i + 0.5) / n;
    return {h / 2 * (1 - 0.82 * std::cos(turn)), h / n * 0.4 * std::sin(turn)};
}

// The drum: its front edge turned down into a broad shoulder towards the smaller front face,
// the rear a smaller one, and the narrower ratchet collar standing out behind it.
void drumBody(VectorPainter& p, const Shade& s, double w, double h, double collar) {
    const double front = std::min(w * 0.14, h * 0.3), face = h * 0.1, rear = front * 0.35;
    const double body = w - collar;
    p.moveTo(0, face);
    p.curveTo(front * 0.45, face * 0.15, front * 0.7, 0, front, 0);
    p.lineTo(body - rear, 0);
    p.curveTo(body - rear * 0.45, 0, body, rear * 0.45, body, rear);
    p.lineTo(body, h - rear);
    p.curveTo(body, h - rear * 0.45, body - rear * 0.45, h, body - rear, h);
    p.lineTo(front, h);
    p.curveTo(front * 0.7, h, front * 0.45, h - face * 0.15, 0, h - face);
    p.close();
    fillBody(p, s, 0, h);
    if (collar <= 0) return;
    p.roundedRect(body - collar * 0.2, h * 0.1, collar * 1.2, h * 0.8, collar * 0.4);
    fillBody(p, s, h * 0.1, h * 0.9);
}

// Long flutes milled between the chambers, round-ended; turned by `turn` of a chamber, each has
// moved that share of the way to the next, one coming round into sight as another leaves.
void flutes(VectorPainter& p, const Shade& s, double x0, double x1, double h, int n, double turn) {
    for (int i = 0; i <= n; ++i) {
        const AcrossDrum at = acrossDrum(i - turn, n, h);
        if (!shows(p, at.thickness, 1.5) || x1 <= x0) continue;
        p.roundedRect(x0, at.y - at.thickness / 2, x1 - x0, at.thickness, at.thickness / 2);
        fillRecess(p, s);
    }
}

// The chambers' mouths just showing at the front face, between the flutes, and the stop
// notches cut in the drum near its rear where the cylinder stop locks it.
void chamberHints(VectorPainter& p, const Shade& s, double w, double h, double notchX, int n,
                  double turn) {
    for (int i = 0; i <= n + 1; ++i) {
        const AcrossDrum at = acrossDrum(i - 0.5 - turn, n, h);
        if (at.thickness <= 0 || !shows(p, at.thickness, 2)) continue;
        const double rx = std::min(w * 0.03, at.thickness * 0.5);
        p.ellipse(rx * 1.2, h / 2 + (at.y - h / 2) * 0.8, rx, at.thickness * 0.5);
        fillDetail(p, s, 0.85f);
        p.roundedRect(notchX, at.y - at.thickness * 0.25, w * 0.05, at.thickness * 0.5,
                      at.thickness * 0.1);
        fillRecess(p, s);
    }
}

// A cylinder side-on: a round-shouldered drum, its flutes running most of its length, the
// chamber mouths at the front face and the stop notches at the rear.
void drawCylinder(VectorPainter& p, const Shade& s, const ShapeDetail& d, bool fluted) {
    const double w = p.width(), h = p.height(), collar = std::min(w * 0.07, h * 0.12);
    drumBody(p, s, w, h, collar);
    if (!shows(p, h, 8)) return;
    const int n = nearFlutes(d);
    highlightLine(p, s, w * 0.12, h * 0.06, w - collar * 2, h * 0.06);
    // Where the shoulder meets the drum's full round.
    const double shoulder = std::min(w * 0.14, h * 0.3);
    p.moveTo(shoulder, h * 0.04);
    p.curveTo(shoulder * 1.15, h * 0.35, shoulder * 1.15, h * 0.65, shoulder, h * 0.96);
    p.stroke(withAlpha(s.edge, s.base.a * 0.4f), edgeWidth(p));
    if (fluted) flutes(p, s, w * 0.22, w * 0.76, h, n, d.turn);
    chamberHints(p, s, w, h, w * 0.8, n, d.turn);
}

// ---- crane and ejector rod ----

// The share of the box a crane's count leaves above it for its swing.
double craneRoom(const ShapeDetail& d, double h) {
    return h * std::clamp(d.count, 0, 90) / 100.0;
}

// The yoke w x h: its arm standing in front of the cylinder, its knuckle at the bottom where
// it pivots in the frame, the arbor's collar at the middle.
void yoke(VectorPainter& p, const Shade& s, double w, double h) {
    const double arm = w * 0.42, knuckle = std::min(w * 0.5, h * 0.16);
    p.moveTo(arm * 0.15, 0);
    p.lineTo(arm * 0.85, 0);
    p.curveTo(arm, h * 0.3, arm * 0.95, h * 0.6, arm * 1.1, h - knuckle);
    p.lineTo(0, h - knuckle);
    p.curveTo(arm * 0.05, h * 0.6, 0, h * 0.3, arm * 0.15, 0);
    p.close();
    fillBody(p, s, 0, h);
    p.roundedRect(arm * 0.5, h * 0.44, w - arm * 0.5, h * 0.12, h * 0.04);
    fillBody(p, s, h * 0.44, h * 0.56);
    // The knuckle sits on the box's foot, where the frame takes its pivot.
    const double pivotY = h - knuckle * 0.9;
    p.ellipse(knuckle, pivotY, knuckle, knuckle);
    fillBody(p, s, pivotY - knuckle, h);
    if (!shows(p, knuckle, 6)) return;
    p.ellipse(knuckle, pivotY, knuckle * 0.35, knuckle * 0.35);
    fillDetail(p, s, 0.7f);
    highlightLine(p, s, arm * 0.3, h * 0.05, arm * 0.35, h * 0.8);
}

// The yoke w x h seated where its frame stands round its knuckle `k`: the arm standing upright
// from the box's top at the cylinder's front face (`armFront` back from the box's front), its
// foot leaning down to the knuckle wherever that lies under it, the collar at the middle.
void seatedYoke(VectorPainter& p, const Shade& s, double w, double h, const CraneKnuckle& k,
                double armFront) {
    const double arm = k.armWidth, knuckle = k.radius;
    const double a0 = armFront, a1 = armFront + arm;
    const double foot = std::max(k.centre.y - knuckle * 1.2, h * 0.3);
    p.moveTo(a0 + arm * 0.15, 0);
    p.lineTo(a0 + arm * 0.85, 0);
    p.curveTo(a1, foot * 0.35, a1 - arm * 0.05, foot * 0.7, a1, foot);
    p.lineTo(std::max(a1 - arm * 0.3, k.centre.x + knuckle * 0.75), k.centre.y);
    p.lineTo(std::min(a0 + arm * 0.3, k.centre.x - knuckle * 0.75), k.centre.y);
    p.lineTo(a0, foot);
    p.curveTo(a0 + arm * 0.05, foot * 0.7, a0, foot * 0.35, a0 + arm * 0.15, 0);
    p.close();
    fillBody(p, s, 0, h);
    p.roundedRect(a0 + arm * 0.5, h * 0.44, w - a0 - arm * 0.5, h * 0.12, h * 0.04);
    fillBody(p, s, h * 0.44, h * 0.56);
    p.ellipse(k.centre.x, k.centre.y, knuckle, knuckle);
    fillBody(p, s, k.centre.y - knuckle, k.centre.y + knuckle);
    if (!shows(p, knuckle, 5)) return;
    p.ellipse(k.centre.x, k.centre.y, knuckle * 0.35, knuckle * 0.35);
    fillDetail(p, s, 0.7f);
    highlightLine(p, s, a0 + arm * 0.3, h * 0.05, a0 + arm * 0.35, foot * 0.95);
}

// A crane seen from the side. A count is the share of the box, in percent from its top, left
// clear above it (where the layout swings its cylinder out upwards): it stands below that. Its
// knuckle sits on the box's foot, where the frame takes its pivot, unless the part says where
// the frame stands round it.
void revolverCrane(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double room = craneRoom(d, p.height());
    p.save();
    p.translate(0, room);
    if (d.knuckleRadius > 0) {
        CraneKnuckle k = *craneKnuckle("revolver_crane", p.width(), p.height(), d);
        k.centre.y -= room;
        const double armFront = std::clamp(d.armRear - k.armWidth, 0.0, p.width() - k.armWidth);
        seatedYoke(p, s, p.width(), p.height() - room, k, armFront);
    } else {
        yoke(p, s, p.width(), p.height() - room);
    }
    p.restore();
}

// An ejector rod: a thin rod on the cylinder's axis under the barrel, its knurled head at the
// front. Its box runs on through the cylinder, where the rod lies hidden inside the drum: only
// its front half, ahead of the cylinder's front face, is drawn.
void revolverEjectorRod(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height(), reach = w * 0.55;
    const double rod = std::clamp(h * 0.2, p.pixel(), w * 0.1);
    const double headH = std::min(h * 0.44, rod * 2.4), headW = std::min(w * 0.12, headH * 1.6);
    const double mid = h / 2;
    p.roundedRect(headW * 0.8, mid - rod / 2, reach - headW * 0.8, rod, rod / 2);
    fillBody(p, s, mid - rod / 2, mid + rod / 2);
    const auto head = [&] { p.roundedRect(0, mid - headH / 2, headW, headH, headH * 0.3); };
    head();
    fillBody(p, s, mid - headH / 2, mid + headH / 2);
    head();
    knurlTurned(p, s, 0, mid - headH / 2, headW, headH, d.turn);
}

// ---- barrel ----

// The revolver barrels, and how far back from the muzzle (a share of the length) each hangs its
// lug: a full lug, or a half lug shrouding only the rod's head.
constexpr std::pair<std::string_view, double> kBarrelLugs[] = {{"revolver_barrel", 0.62},
                                                               {"revolver_barrel_half_lug", 0.3}};

// A revolver barrel side-on: the rib along its top standing on the round barrel, and under
// it the lug shrouding the ejector rod's head, reaching back `lug` of the length from the
// muzzle and sweeping up into the barrel's underside. The lug is lit as a piece of its own so
// that the barrel above it still reads as round. Where the part says where the round barrel
// lies (`tubeFrom` to `tubeTo`: on the line of the muzzle device fitted to it, lower than the
// shape's own), the rib above it is as deep as the room over it (a shroud, as over a revolver
// firing from its bottom chamber), and the lug is drawn only where room is left for it below.
void drawBarrel(VectorPainter& p, const Shade& s, double lug, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const bool given = d.tubeTo > d.tubeFrom;
    const double tubeTop = h * (given ? d.tubeFrom : kRevolverTubeTop);
    const double tubeBottom = h * (given ? d.tubeTo : kRevolverTubeBottom);
    const double lugBottom = h;
    const double crown = std::min(h * 0.12, w * 0.03), lugRear = w * lug;
    const double sweep = std::min(w * 0.12, h);
    if (lugBottom - tubeBottom > h * 0.1) {
        p.moveTo(crown, lugBottom);
        p.lineTo(lugRear, lugBottom);
        p.curveTo(lugRear + sweep * 0.6, lugBottom, lugRear + sweep * 0.5, tubeBottom,
                  lugRear + sweep, tubeBottom - h * 0.04);
        p.lineTo(0, tubeBottom - h * 0.04);
        p.lineTo(0, lugBottom - crown);
        p.curveTo(0, lugBottom - crown * 0.4, crown * 0.4, lugBottom, crown, lugBottom);
        p.close();
        fillBody(p, s, tubeBottom, lugBottom);
    }
    if (given) {
        // The shroud over the barrel, lit as a block of its own, its front set back a little from
        // the muzzle so the barrel's crown shows ahead of it.
        const double setBack = crown * 1.5, foot = (tubeTop + tubeBottom) / 2;
        p.moveTo(setBack, tubeTop * 0.15);
        p.lineTo(setBack + crown * 0.5, 0);
        p.lineTo(w * 0.94, 0);
        p.lineTo(w * 0.96, tubeTop);
        p.lineTo(w, tubeTop);
        p.lineTo(w, foot);
        p.lineTo(setBack, foot);
        p.close();
        fillBody(p, s, 0, tubeTop);
    }
    p.moveTo(0, given ? tubeTop + crown * 0.5 : tubeTop * 0.6);
    p.lineTo(crown * 0.5, given ? tubeTop : 0);
    if (!given) {
        p.lineTo(w * 0.94, 0);
        p.lineTo(w * 0.96, tubeTop);
    }
    p.lineTo(w, tubeTop);
    p.lineTo(w, tubeBottom);
    p.lineTo(crown * 0.5, tubeBottom);
    p.lineTo(0, tubeBottom - crown * 0.5);
    p.close();
    fillBody(p, s, given ? tubeTop : 0, tubeBottom);
    if (!shows(p, h, 10)) return;
    // The rib's foot on the barrel, and the crown's lit face at the muzzle.
    highlightLine(p, s, crown, tubeTop, w * 0.95, tubeTop);
    highlightLine(p, s, crown * 0.5, given ? tubeTop + crown : tubeTop * 0.8, crown * 0.5,
                  given ? tubeBottom - crown : lugBottom - crown);
}

// ---- grip adaptor ----

// A grip adaptor side-on: the filler clipped to the grip frame's front strap behind the guard,
// flat where it lies on the strap at the rear and swelling forward into a rounded rest for the
// middle finger, thinning out at its top under the frame and at its foot.
void gripAdaptor(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    p.moveTo(w * 0.55, 0);
    p.lineTo(w, 0);
    p.lineTo(w, h);
    p.lineTo(w * 0.8, h);
    p.curveTo(w * 0.2, h * 0.85, 0, h * 0.55, 0, h * 0.35);
    p.curveTo(0, h * 0.15, w * 0.3, 0, w * 0.55, 0);
    p.close();
    fillBodyAcross(p, s, 0, w);
    if (!shows(p, w, 12)) return;
    // The clip's edge where it wraps the strap.
    highlightLine(p, s, w * 0.86, h * 0.06, w * 0.86, h * 0.94);
}

// ---- sight rail ----

// A sight rail on a riser that stands it over the top strap and the barrel's breech. A count is
// the share of the box, in percent from its top, left clear above the rail (a box grown about
// its centre down to where the riser stands): the rail lies as far up from the middle as down,
// its cross slots cut along its top, and the riser runs from under it to the box's foot, open
// in two windows, clear of the box's rear where the rear sight stands.
void sightRailRiser(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double railTop = h * std::clamp(d.count, 0, 45) / 100.0, railH = h - 2 * railTop;
    const double front = w * 0.12, rear = w * 0.8, foot = std::min(railH * 0.3, h - railTop);
    if (railTop > 0) {
        p.moveTo(front + foot, railTop + railH * 0.5);
        p.lineTo(rear - foot, railTop + railH * 0.5);
        p.lineTo(rear - foot * 0.4, h - foot);
        p.lineTo(rear, h - foot);
        p.lineTo(rear, h);
        p.lineTo(front, h);
        p.lineTo(front, h - foot);
        p.lineTo(front + foot * 0.6, h - foot);
        p.close();
        fillBodyAcross(p, s, front, rear);
        const double windowH = (h - foot) - (railTop + railH) - railH * 0.6;
        if (shows(p, windowH, 4))
            for (double at : {0.3, 0.6}) {
                p.roundedRect(front + (rear - front) * at, railTop + railH * 1.3,
                              (rear - front) * 0.18, windowH, windowH * 0.3);
                p.erase();
            }
    }
    p.roundedRect(0, railTop + railH * 0.4, w, railH * 0.6, railH * 0.1);
    fillBody(p, s, railTop + railH * 0.4, railTop + railH);
    p.roundedRect(w * 0.01, railTop, w * 0.98, railH * 0.5, railH * 0.1);
    fillBody(p, s, railTop, railTop + railH * 0.5);
    const int slots = countFitting(p, w, railH * 1.1, 2);
    const double pitch = w / slots, slot = pitch * 0.45;
    if (!shows(p, slot, 1.5)) return;
    for (int i = 0; i < slots; ++i) {
        p.rect(pitch * i + (pitch - slot) / 2, railTop, slot, railH * 0.4);
        fillRecess(p, s);
    }
}

}  // namespace

std::optional<CraneKnuckle> craneKnuckle(const std::string& shape, double w, double h,
                                         const ShapeDetail& d) {
    if (shape != "revolver_crane") return std::nullopt;
    const double room = craneRoom(d, h), standing = h - room;
    const double arm = w * 0.42;
    if (d.knuckleRadius > 0) return CraneKnuckle{{d.knuckleX, d.knuckleY}, d.knuckleRadius, arm};
    const double knuckle = std::min(w * 0.5, standing * 0.16);
    return CraneKnuckle{{knuckle, h - knuckle * 0.9}, knuckle, arm};
}

void addRevolverShapes(ShapeTable& t) {
    t["revolver_cylinder"] = orBlock([](VectorPainter& p, const Shade& s, const ShapeDetail& d) {
        drawCylinder(p, s, d, true);
    });
    t["revolver_cylinder_plain"] =
        orBlock([](VectorPainter& p, const Shade& s, const ShapeDetail& d) {
            drawCylinder(p, s, d, false);
        });
    t["revolver_crane"] = orBlock(revolverCrane);
    t["revolver_ejector_rod"] = orBlock(revolverEjectorRod);
    t["revolver_grip_adaptor"] = orBlock(gripAdaptor);
    t["revolver_sight_rail"] = orBlock(sightRailRiser);
    for (const auto& barrel : kBarrelLugs)
        t[std::string(barrel.first)] =
            orBlock([lug = barrel.second](VectorPainter& p, const Shade& s, const ShapeDetail& d) {
                drawBarrel(p, s, lug, d);
            });
}

std::optional<double> barrelLugReach(const std::string& shape) {
    for (const auto& [name, lug] : kBarrelLugs)
        if (name == shape) return lug;
    return std::nullopt;
}

}  // namespace host
