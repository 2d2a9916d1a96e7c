// Grips and stocks: what the hand and the shoulder hold, hanging under and trailing behind the
// receiver.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "host/stand_ins/furniture_parts.hpp"

namespace host::furniture {

namespace {

using engine::Point;
using engine::VectorPainter;

// A rifle's pistol grip in the box x0..x1 by 0..h: its top the whole width (it meets the
// receiver there), raked back about 20 degrees, a beavertail at the back of the top, a
// rounded bottom; finger grooves or a palm swell on request.
struct GripForm {
    double x0, x1, h;
    bool grooves = false;
    bool palmSwell = false;
    // The back stands no further forward than this, where an upright back strap meets it, down
    // to `backAtLeastTo` (0: all the way down).
    double backAtLeast = 0, backAtLeastTo = 0;

    double slant() const { return std::min(h * 0.36, (x1 - x0) * 0.4); }
    double front(double y) const { return x0 + slant() * y / h; }
    double raked(double y) const { return front(y) + (x1 - x0) - slant(); }
    double back(double y) const {
        if (backAtLeastTo > 0 && y > backAtLeastTo) return raked(y);
        return std::max(raked(y), std::min(backAtLeast, x1));
    }

    void path(VectorPainter& p) const {
        const double width = x1 - x0 - slant();
        const double tail = h * 0.14, round = std::min(width * 0.45, h * 0.3);
        const double yb = h - round;
        p.moveTo(x0, 0);
        p.lineTo(x1, 0);
        p.curveTo(x1, tail * 0.6, back(tail) + (x1 - back(tail)) * 0.3, tail, back(tail), tail);
        if (palmSwell) {
            const double swell = width * 0.12;
            p.curveTo(back(h * 0.4) + swell, h * 0.4, back(h * 0.65) + swell, h * 0.65, back(yb),
                      yb);
        } else {
            // Upright down to where the rake leaves the strap's front behind.
            const double upright = std::min(backAtLeast, x1);
            if (upright > raked(tail) && upright < raked(yb)) {
                double y = tail + (yb - tail) * (upright - raked(tail)) / (raked(yb) - raked(tail));
                // Below a strap ending short of the rake, the back leans in to it again.
                if (backAtLeastTo > tail) y = std::min(y, backAtLeastTo);
                p.lineTo(upright, y);
            }
            p.lineTo(back(yb), yb);
        }
        const double over = h + (h - yb) / 3;
        p.curveTo(x1, over, front(h), over, front(yb), yb);
        if (grooves) {
            p.lineTo(front(h * 0.8), h * 0.8);
            fingerGrooves(p, {front(h * 0.8), h * 0.8}, {front(h * 0.3), h * 0.3}, 3, width * 0.07);
        }
        p.lineTo(front(h * 0.12), h * 0.12);
        // The front of the top swells forward a little where it meets the trigger guard.
        p.curveTo(front(h * 0.05) - width * 0.03, h * 0.06, x0, h * 0.03, x0, 0);
        p.close();
    }

    // Texture panel lines along the rake, clipped to the grip.
    void texture(VectorPainter& p, const Shade& s) const {
        const double width = x1 - x0 - slant();
        p.save();
        path(p);
        p.clip();
        const int lines = 4;
        for (int i = 1; i <= lines; ++i) {
            const double off = width * (0.2 + 0.6 * i / (lines + 1));
            p.moveTo(front(h * 0.22) + off, h * 0.22);
            p.lineTo(front(h * 0.82) + off, h * 0.82);
        }
        p.stroke(lineTone(s, 0.45f), std::max(p.pixel(), width * 0.03));
        p.restore();
    }
};

void drawGrip(VectorPainter& p, const Shade& s, const GripForm& g) {
    g.path(p);
    fillBodyAcross(p, s, g.x0, g.x1);
}

// Where a grip drawn in a box that also spans the trigger's guard ahead of it begins: `count`
// is the share of the box, in percent from its front, left clear for the guard, which the part
// the trigger hangs from draws. The grip keeps its own width behind it.
double gripFrontIn(const ShapeDetail& d, double w) {
    return w * std::clamp(d.count, 0, 90) / 100.0;
}

void grip(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const GripForm g{
        gripFrontIn(d, p.width()), p.width(), p.height(), true, false, d.gripBack, d.gripBackFoot};
    drawGrip(p, s, g);
    if (showsDetail(p)) g.texture(p, s);
}

// A folding pistol grip comes in two pieces: the base screwed to the lower where a fixed grip's
// top stands, and the body that turns on a hinge at the base's foot. Each is drawn as its share
// of one grip, so that open they read as one grip and not two. The base: the grip's top and tang
// down to the hinge (`count` percent of its box's height, else 58), ending in the hinge's
// knuckle.
void gripFoldBase(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double hinge = h * (d.count > 0 ? std::clamp(d.count, 20, 95) : 58) / 100.0;
    const GripForm g{0, w, h};
    p.save();
    p.rect(0, 0, w, hinge);
    p.clip();
    drawGrip(p, s, g);
    p.restore();
    const double x0 = g.front(hinge), x1 = g.raked(hinge), r = (x1 - x0) / 2;
    p.ellipse((x0 + x1) / 2, hinge, r, std::min(r, h - hinge));
    fillBodyAcross(p, s, x0, x1);
}

// The body that folds: the grip below its pivot (`count` percent of its box's height from the
// top, else 15), round which its knuckle stands, so that it turns about the hinge and never shows
// a tang of its own.
void gripFold(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const double pivot = h * (d.count > 0 ? std::clamp(d.count, 5, 60) : 15) / 100.0;
    const GripForm g{0, w, h};
    p.save();
    p.rect(0, pivot, w, h - pivot);
    p.clip();
    drawGrip(p, s, g);
    if (showsDetail(p)) g.texture(p, s);
    p.restore();
    const double x0 = g.front(pivot), x1 = g.raked(pivot), r = (x1 - x0) / 2;
    p.ellipse((x0 + x1) / 2, pivot, r, std::min(r, pivot));
    fillBodyAcross(p, s, x0, x1);
}

// The block at the top of a folding carrier's grip, which the grip below turns on: the grip's
// top as deep as its box, its front raked as a whole grip's front is (never a grip squeezed into
// the block), its foot square where the grip's body meets it, the hinge's pin at the top front
// where the grip turns.
void gripBlock(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    // A whole grip stands some two and a half times as tall as it is wide.
    const GripForm whole{0, w, w * 2.5};
    const double rake = whole.front(h), c = std::min(w, h) * 0.08;
    p.moveTo(0, 0);
    p.lineTo(w, 0);
    p.lineTo(w, h - c);
    p.lineTo(w - c, h);
    p.lineTo(rake + c, h);
    p.lineTo(rake, h - c);
    p.close();
    fillBodyAcross(p, s, 0, w);
    if (!showsDetail(p)) return;
    // The seam where the grip's body meets the block, and the hinge's pin.
    p.moveTo(rake + c, h - c * 1.5);
    p.lineTo(w - c, h - c * 1.5);
    p.stroke(lineTone(s, 0.45f), std::max(p.pixel(), w * 0.02));
    const double r = std::min(w, h) * 0.12;
    screwHead(p, s, r * 1.4, r * 1.4, r);
}

void gripWood(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const GripForm g{
        gripFrontIn(d, p.width()), p.width(), p.height(), false, true, d.gripBack, d.gripBackFoot};
    drawGrip(p, s, g);
    if (!showsDetail(p)) return;
    const double h = p.height();
    highlightLine(p, s, g.front(h * 0.2) + (p.width() - g.x0) * 0.08, h * 0.2,
                  g.front(h * 0.75) + (p.width() - g.x0) * 0.08, h * 0.75);
}

// A flat panel's outline: square-ish top, a full rounded bottom.
void panelPath(VectorPainter& p, double x, double y, double w, double h) {
    const double r = std::min(w, h) * 0.45, top = std::min(w, h) * 0.12;
    p.moveTo(x + top, y);
    p.lineTo(x + w - top, y);
    p.curveTo(x + w, y, x + w, y, x + w, y + top);
    p.lineTo(x + w, y + h - r);
    p.curveTo(x + w, y + h, x + w - r * 0.45, y + h, x + w / 2, y + h);
    p.curveTo(x + r * 0.45, y + h, x, y + h, x, y + h - r);
    p.lineTo(x, y + top);
    p.curveTo(x, y, x, y, x + top, y);
    p.close();
}

void gripPanel(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    panelPath(p, 0, 0, w, h);
    fillBodyAcross(p, s, 0, w);
    if (!showsDetail(p)) return;
    const double inset = std::min(w, h) * 0.12;
    p.save();
    panelPath(p, inset, inset, w - 2 * inset, h - 2 * inset);
    p.clip();
    hatch(p, s, 0, 0, w, h, std::min(w, h) / 7, true);
    p.restore();
    const double r = std::min(w, h) * 0.09;
    screwHead(p, s, w / 2, h * 0.45, r);
}

void thumbrest(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const GripForm g{w * 0.18, w, h, false, true};
    drawGrip(p, s, g);
    // The shelf the thumb lies on, jutting forward of the grip high up, and the hand rest at
    // its foot.
    const double shelfTop = h * 0.3, shelf = std::max(h * 0.1, p.pixel());
    p.moveTo(0, shelfTop + shelf * 0.3);
    p.curveTo(0, shelfTop, w * 0.05, shelfTop, w * 0.12, shelfTop);
    p.lineTo(g.front(shelfTop) + w * 0.2, shelfTop);
    p.lineTo(g.front(shelfTop + shelf) + w * 0.2, shelfTop + shelf * 1.6);
    p.lineTo(w * 0.08, shelfTop + shelf);
    p.curveTo(w * 0.02, shelfTop + shelf, 0, shelfTop + shelf * 0.8, 0, shelfTop + shelf * 0.3);
    p.close();
    fillBody(p, s, shelfTop, shelfTop + shelf);
    const double rest = h * 0.85;
    p.roundedRect(g.front(rest) - w * 0.1, rest, w * 0.35, h - rest, (h - rest) * 0.4);
    fillBody(p, s, rest, h);
    if (showsDetail(p)) g.texture(p, s);
}

// The part of the box (`w` across) a stock lies in at rest. A folding stock's picture holds its
// folded frames too, lying forward of the hinge, so its box reaches far ahead of the stock; the
// count gives how much of the box, in percent from its front, lies ahead of the hinge. Every
// stock of such a gun, fixed ones too, is drawn in that box, so each lies behind the hinge.
double restFront(double w, const ShapeDetail& d) {
    return w * std::clamp(d.count, 0, 90) / 100.0;
}

// How far ahead of its box a stock is drawn, in the painter's units, `w` across the box.
double reachOf(const ShapeDetail& d, double w) {
    return std::clamp(d.reachAhead, 0.0, w * 4);
}

// Draw `piece` (given the width and height it has) over the box and the reach ahead of it
// (ShapeDetail's reachAhead), the whole pressed into the box: the part's pose spreads it back
// out, the box's front standing the reach behind the drawing's.
template <class Piece>
void overReach(VectorPainter& p, const ShapeDetail& d, Piece piece) {
    const double box = p.width(), ahead = reachOf(d, box);
    if (ahead <= 0) return piece(box, p.height());
    p.save();
    p.scale(box / (box + ahead), 1);
    piece(box + ahead, p.height());
    p.restore();
}

// Draw `piece` (given the width and height it has) where the stock lies at rest; a stock that
// reaches ahead of its box draws `fore` (given the reach, the height and the box's width) from
// the receiver's rear back into the box first.
template <class Piece, class Fore>
void atRest(VectorPainter& p, const ShapeDetail& d, Piece piece, Fore fore) {
    const double ahead = reachOf(d, p.width());
    overReach(p, d, [&](double w, double h) {
        const double front = ahead + restFront(w - ahead, d);
        if (ahead > 0) fore(ahead, h, w - ahead);
        p.save();
        p.translate(front, 0);
        piece(w - front, h);
        p.restore();
    });
}

template <class Piece>
void atRest(VectorPainter& p, const ShapeDetail& d, Piece piece) {
    atRest(p, d, piece, [](double, double, double) {});
}

// Draw `piece` where the stock lies at rest, run on over the reach ahead of its box: a fixed
// stock's wrist, a folding frame's struts, reaching the receiver's rear themselves.
template <class Piece>
void atRestReaching(VectorPainter& p, const ShapeDetail& d, Piece piece) {
    overReach(p, d, [&](double w, double h) {
        const double front = restFront(w - reachOf(d, p.width()), d);
        p.save();
        p.translate(front, 0);
        piece(w - front, h);
        p.restore();
    });
}

// A fixed stock's outline between `top` and `bottom`: the comb rising a little from the wrist
// (half the depth, at the left) to the heel, the butt the full depth at the right, the belly
// sweeping down from the wrist to the toe.
// Where a cheek pad seats a stock's comb, in the stock's own units: from its front to its rear,
// the seat's height, and the comb's behind it (a rear no greater than the front: none).
struct CombSeat {
    double from = 0, to = 0, y = 0, behind = 0;
    bool seats() const { return to > from; }
};

struct StockForm {
    double w, top, bottom;
    CombSeat seat{};

    double depth() const { return bottom - top; }
    double pad() const { return std::clamp(w * 0.04, 0.0, depth() * 0.25); }
    double topAt(double x) const { return top + depth() * 0.08 * (1 - x / w); }
    double wrist() const { return top + depth() * 0.5; }
    double toeX() const { return w - pad() * 0.5; }
    double bellyAt(double x, double from, double fromY) const {
        const double u = std::clamp((x - from) / std::max(toeX() - from, 1e-9), 0.0, 1.0);
        return fromY + (bottom - fromY) * std::pow(u, 1.3);
    }

    // Begun at the comb's front, or run on from where the outline stands (`begin` false).
    void topAndButt(VectorPainter& p, bool begin = true) const {
        if (begin)
            p.moveTo(0, topAt(0));
        else
            p.lineTo(0, topAt(0));
        combBackAndButt(p);
    }
    // From `from` ahead of the comb's front (0 at the box's front) with the wrist's top at
    // `raised`, above the comb's own line: held level over the wrist, then dipping back to the
    // comb's line at `dip`, where what the comb carries (a cheek piece) begins.
    void raisedTopAndButt(VectorPainter& p, double from, double raised, double dip) const {
        const double level = std::min(dip * 0.2, w * 0.06), y = topAt(dip);
        p.moveTo(from, raised);
        p.lineTo(level, raised);
        p.curveTo(level + (dip - level) * 0.4, raised, dip - (dip - level) * 0.3, y, dip, y);
        combBackAndButt(p);
    }
    // From the comb's front along its own line to `rise` (the rear of a receiver over it), up to
    // `raised` against that rear, held level back to `level` and stepping down to the comb's
    // line at `dip`.
    void steppedTopAndButt(VectorPainter& p, double rise, double raised, double level,
                           double dip) const {
        p.moveTo(0, topAt(0));
        p.lineTo(rise, topAt(rise));
        p.lineTo(rise, raised);
        p.lineTo(level, raised);
        p.curveTo(level + (dip - level) * 0.4, raised, dip - (dip - level) * 0.3, topAt(dip), dip,
                  topAt(dip));
        combBackAndButt(p);
    }
    // The comb's top at `x`: its own line, or the seat a cheek pad sits in and the line behind it.
    double combAt(double x) const {
        if (!seat.seats() || x < seat.from) return topAt(x);
        return x <= seat.to ? seat.y : std::max(topAt(x), seat.behind);
    }
    // From where the outline stands on the comb, back along it and down the butt; down into the
    // seat a cheek pad sits in and on behind it at its line.
    void combBackAndButt(VectorPainter& p) const {
        const double r = std::min(w, depth()) * 0.06;
        double rear = top;
        if (seat.seats()) {
            const double from = std::clamp(seat.from, 0.0, w - r), to = std::min(seat.to, w - r);
            p.lineTo(from, topAt(from));
            p.lineTo(from, seat.y);
            p.lineTo(to, seat.y);
            rear = to < w - r ? std::max(top, seat.behind) : seat.y;
            p.lineTo(to, rear);
        }
        p.lineTo(w - r, rear);
        p.curveTo(w, rear, w, rear, w, rear + r);
        p.lineTo(w, bottom - r);
        p.curveTo(w, bottom, w, bottom, w - r, bottom);
    }
    void belly(VectorPainter& p, double from, double fromY) const {
        const int steps = 12;
        for (int i = steps; i >= 0; --i) {
            const double x = from + (toeX() - from) * i / steps;
            p.lineTo(x, bellyAt(x, from, fromY));
        }
    }
    void path(VectorPainter& p) const {
        topAndButt(p);
        belly(p, 0, wrist());
        p.close();
    }
};

// A stock drawn by `outline` (its openings, if any, drawn inside it and left clear): the lit
// body, the darker pad across the butt and the comb's lit line, from `combFrom` along it. The
// body is lit from the form's top, or from `litFrom` where the outline rises above it.
template <class Outline>
void drawStock(VectorPainter& p, const Shade& s, const StockForm& f, Outline outline,
               double combFrom = 0.05, std::optional<double> litFrom = std::nullopt) {
    p.save();
    p.setEvenOdd(true);
    outline(p);
    fillBody(p, s, std::min(f.top, litFrom.value_or(f.top)), f.bottom);
    if (showsDetail(p)) {
        p.save();
        outline(p);
        p.clip();
        p.rect(f.w - f.pad(), f.top, f.pad(), f.depth());
        fillBodyAcross(p, deeper(s, 0.75f), f.w - f.pad(), f.w);
        highlightLine(p, s, f.w - f.pad(), f.top, f.w - f.pad(), f.bottom);
        p.restore();
        // The comb's lit line stops where a cheek pad's seat takes the comb down.
        const double litTo = f.seat.seats() ? std::min(f.w * 0.85, f.seat.from) : f.w * 0.85;
        if (litTo > f.w * combFrom)
            highlightLine(p, s, f.w * combFrom, f.topAt(f.w * combFrom) + f.depth() * 0.06, litTo,
                          f.topAt(litTo) + f.depth() * 0.06);
        outline(p);
        p.stroke(s.edge, edgeWidth(p));
    }
    p.restore();
}

void drawStock(VectorPainter& p, const Shade& s, const StockForm& f) {
    drawStock(p, s, f, [&](VectorPainter& q) { f.path(q); });
}

void fixedStock(VectorPainter& p, const Shade& s, double w, double h) {
    drawStock(p, s, {w, 0, h});
}

// Where the cheek stock's comb stands below its box's top, the cheek piece rising over it, and
// how far back along the box the cheek piece begins and ends.
constexpr double kCheekCombTop = 0.24, kCheekPieceFrom = 0.4, kCheekPieceTo = 0.82;
// Ahead of the cheek piece, a cheek stock's wrist meeting a receiver's rear that stands higher
// than its comb rises to meet it, as the gun's own stock does: its top (`top`, down the box) held
// level over the wrist and dipping to the comb's own line at `dip`, back along the box (`w`
// across) a little ahead of the cheek piece. None where the wrist stands at the comb's own line.
// Where the box lies over the receiver's rear, the rise stands against that rear (`rise`, back
// along the box) and the step down behind it falls to the comb at `dip`.
struct CheekWrist {
    double top, dip, rise = 0, level = 0;
};
// How far behind a receiver's rear over the comb the step down reaches the comb, as a share of
// the stock's width.
constexpr double kStepDown = 0.08;
double cheekRiseFoot(double w) {
    return w * (kCheekPieceFrom - 0.04);
}
std::optional<CheekWrist> cheekWrist(double w, double h, const ShapeDetail& d) {
    if (d.wristTop <= 0) return std::nullopt;
    if (d.wristStep > 0) {
        const double level = std::max(d.wristLevelTo, d.wristStep) * w;
        return CheekWrist{d.wristTop * h, level + kStepDown * w, d.wristStep * w, level};
    }
    return CheekWrist{d.wristTop * h, cheekRiseFoot(w)};
}

// How shallow a fixed stock's neck may be at least, as a share of the stock's depth, and how far
// back into the stock its belly rises to the neck, for each unit the neck stands shallower than
// the wrist, no further than this share of the stock.
constexpr double kLeastNeck = 0.15, kRiseBack = 2, kRiseBackMost = 0.3;

// The outline of a stock (`f`, its box `f.w` across, its front at 0) run on forward `ahead` as a
// neck to the receiver's rear, where its foot stands at `foot`: the comb's line held level along
// the neck's top (or the raised wrist of a cheek stock), its underside rising off the belly's own
// line behind the box's front and easing level into the foot at the receiver, so the stock keeps
// its own proportions over its box and the neck reads as the wrist it runs on from.
void neckOutline(VectorPainter& q, const StockForm& f, double ahead, double foot,
                 const std::optional<CheekWrist>& raised = std::nullopt) {
    const double neckTop = raised ? raised->top : f.topAt(0);
    const double meets = std::clamp(foot, neckTop + f.depth() * kLeastNeck, f.bottom);
    const auto belly = [&](double x) { return f.bellyAt(x, 0, f.wrist()); };
    // A neck deeper than the wrist (sitting on a lower's tail run on behind the receiver) runs
    // level along that tail's top back to where the belly falls to it.
    double sits = 0;
    while (meets > f.wrist() && sits < f.toeX() && belly(sits) < meets) sits += 1;
    const double from =
        std::max(sits, std::min((f.wrist() - meets) * kRiseBack, f.w * kRiseBackMost));
    // The belly's fall per unit back where the rise leaves it, carried on as the curve's start.
    const double slope = (belly(from + 1) - belly(from)), third = (from + ahead) / 3;
    if (raised) {
        f.raisedTopAndButt(q, -ahead, neckTop, raised->dip);
    } else {
        q.moveTo(-ahead, neckTop);
        f.topAndButt(q, false);
    }
    const int steps = 12;
    for (int i = steps; i >= 0; --i) {
        const double x = from + (f.toeX() - from) * i / steps;
        q.lineTo(x, belly(x));
    }
    if (sits > 0)
        q.lineTo(-ahead, meets);
    else
        q.curveTo(from - third, std::max(belly(from) - slope * third, meets), -ahead + third, meets,
                  -ahead, meets);
    q.close();
}

// A fixed stock run on forward `ahead` as a neck to the receiver's rear, its foot at `foot`.
void stockWithNeck(VectorPainter& p, const Shade& s, const StockForm& f, double ahead, double foot,
                   std::optional<CheekWrist> raised = std::nullopt) {
    p.save();
    p.translate(ahead, 0);
    const auto outline = [&](VectorPainter& q) { neckOutline(q, f, ahead, foot, raised); };
    if (raised)
        drawStock(p, s, f, outline, raised->dip / f.w, raised->top);
    else
        drawStock(p, s, f, outline);
    p.restore();
}

// How deep a skeleton stock's struts (and a thumbhole stock's comb over a guard) are, as a share
// of its depth.
constexpr double kUpperStrut = 0.14;

// Where a magazine stands along a stock that carries its well, in the stock's own units from
// its front (a rear no greater than the front: none stands there).
struct WellAlong {
    double from = 0, to = 0;
    bool over(double x0, double x1) const { return to > from && from < x1 && to > x0; }
};

// A skeleton stock: a frame round one opening, its upper strut along the comb and its lower
// strut along the belly. Where a trigger's guard stands under the stock's fore part, `strutFrom`
// and `openFrom` (in the stock's own units from its front, strutFrom 0: not given) clear it:
// ahead of strutFrom, back to openFrom, the stock is its upper strut alone, and the lower strut
// leaves the web at strutFrom (the grip's back, behind the guard's rear leg) for the toe. A
// chassis carrying the magazine's well (`well`) is solid round it: the opening starts a strut's
// depth behind the well. Run on forward `neck`'s first ahead of its front (its foot there at
// `neck`'s second), its solid fore part runs on as a fixed stock's neck along the comb's line.
void skeletonStock(VectorPainter& p, const Shade& s, double w, double h, double strutFrom = 0,
                   double openFrom = 0, WellAlong well = {},
                   std::optional<std::pair<double, double>> neck = std::nullopt,
                   CombSeat seat = {}) {
    const StockForm f{w, 0, h, seat};
    const double strut = f.depth() * kUpperStrut;
    const bool clears = strutFrom > 0 && strutFrom < f.toeX() - strut * 2;
    const double opening = std::clamp(openFrom, 0.0, f.w * 0.28);
    double x0 = clears ? std::max(f.w * 0.28, strutFrom + strut) : f.w * 0.28;
    const double x1 = f.w - f.pad() - f.w * 0.08;
    if (well.over(x0, x1)) x0 = std::max(x0, well.to + strut);
    const auto strutFoot = [&](double x) { return f.topAt(x) + strut; };
    auto outline = [&](VectorPainter& q) {
        if (!clears && neck) {
            neckOutline(q, f, neck->first, neck->second);
        } else if (!clears) {
            f.path(q);
        } else {
            f.topAndButt(q);
            const int steps = 12;
            for (int i = steps; i >= 0; --i) {
                const double x = strutFrom + (f.toeX() - strutFrom) * i / steps;
                q.lineTo(x, f.bellyAt(x, 0, f.wrist()));
            }
            q.lineTo(strutFrom, strutFoot(strutFrom));
            q.lineTo(opening, strutFoot(opening));
            if (opening > 0)
                for (int i = steps / 2; i >= 0; --i) {
                    const double x = opening * i / (steps / 2);
                    q.lineTo(x, f.bellyAt(x, 0, f.wrist()));
                }
            q.close();
        }
        if (x1 - x0 <= strut) return;
        std::vector<Point> hole;
        const int steps = 8;
        const auto belly = [&](double x) { return f.bellyAt(x, 0, f.wrist()) - strut; };
        if (!f.seat.seats()) {
            for (int i = 0; i <= steps; ++i) {
                const double x = x0 + (x1 - x0) * i / steps;
                hole.push_back({x, f.topAt(x) + strut});
            }
            for (int i = steps; i >= 0; --i) {
                const double x = x0 + (x1 - x0) * i / steps;
                hole.push_back({x, belly(x)});
            }
            q.polygon(hole);
            return;
        }
        // The upper strut under a cheek pad's seat runs along the seat: the opening's top steps
        // down with it, and each stretch the seat leaves room in above the lower strut is an
        // opening of its own.
        const int fine = steps * 6;
        std::vector<Point> foot;
        const auto close = [&] {
            if (hole.size() >= 2) {
                hole.insert(hole.end(), foot.rbegin(), foot.rend());
                q.polygon(hole);
            }
            hole.clear();
            foot.clear();
        };
        for (int i = 0; i <= fine; ++i) {
            const double x = x0 + (x1 - x0) * i / fine;
            if (f.combAt(x) + strut >= belly(x)) {
                close();
                continue;
            }
            hole.push_back({x, f.combAt(x) + strut});
            foot.push_back({x, belly(x)});
        }
        close();
    };
    drawStock(p, s, f, outline);
}

// A skeleton stock drawn where it lies at rest, run on forward to its receiver, its lower strut
// clear of a guard standing under its fore part (ShapeDetail's strutFrom and openFrom, shares of
// its box's width back from the box's front). With no guard under it and the foot it meets the
// receiver by given (ShapeDetail's neckFoot), it keeps its own proportions over its box, its
// solid fore part run on to the receiver as a fixed stock's neck.
void stockSkeleton(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double box = p.width(), ahead = reachOf(d, box), front = restFront(box, d);
    // A cheek pad's seat along the upper strut, `from` the stock's own front in the drawing.
    const auto seatFrom = [&](double from) {
        const double h = p.height();
        return CombSeat{from + d.seatFrom * box, from + d.seatTo * box, d.seatTop * h,
                        d.combTop * h};
    };
    if (ahead > 0 && d.neckFoot > 0 && d.strutFrom <= 0 && front <= 0) {
        const double h = p.height();
        overReach(p, d, [&](double, double) {
            p.save();
            p.translate(ahead, 0);
            skeletonStock(p, s, box, h, 0, 0, {d.magazineFrom, d.magazineTo},
                          std::pair{ahead, d.neckFoot * h}, seatFrom(0));
            p.restore();
        });
        return;
    }
    // In the drawing's own units: from the front of the stock drawn over the reach.
    const auto fromFront = [&](double share) { return ahead + share * box - front; };
    const WellAlong well{ahead + d.magazineFrom - front, ahead + d.magazineTo - front};
    const CombSeat seat = seatFrom(ahead - front);
    atRestReaching(p, d, [&](double w, double h) {
        if (d.strutFrom <= 0) return skeletonStock(p, s, w, h, 0, 0, well, std::nullopt, seat);
        skeletonStock(p, s, w, h, fromFront(d.strutFrom), fromFront(d.openFrom), well, std::nullopt,
                      seat);
    });
}

// A thumbhole stock's form: its pistol grip moulded under the wrist, raked back to the foot of
// the box, the bridge behind it, and the hole for the thumb above the grip's back.
struct ThumbholeForm {
    double w, h;
    StockForm f() const { return {w, 0, h}; }
    double gripBack() const { return w * 0.22; }
    double bridge() const { return h * 0.6; }
    double foot() const { return h - std::min(w * 0.07, h * 0.2); }
    // How far below the foot the grip's rounded end is drawn to, at the box's foot at most.
    double over() const { return h + (h - foot()) / 3; }
    double gripEnd() const { return std::min(h, foot() + (over() - foot()) * 0.75); }
    // Whether the moulded grip stands at `x` back from its front, between its front and its back
    // at the foot.
    bool gripAt(double x) const { return x >= w * 0.02 && x <= w * 0.28; }
    // Where the drawing ends below at `x` back from its front.
    double bellyAt(double x) const {
        if (x < w * 0.02) return h * 0.45 + (h * 0.03) * std::max(x, 0.0) / (w * 0.02);
        if (x < w * 0.12) return h * 0.48 + (foot() - h * 0.48) * (x - w * 0.02) / (w * 0.1);
        if (x <= w * 0.28) return gripEnd();
        return f().bellyAt(x, gripBack(), bridge());
    }
};

void thumbholeStock(VectorPainter& p, const Shade& s, double w, double h) {
    const ThumbholeForm t{w, h};
    const StockForm f = t.f();
    auto outline = [&](VectorPainter& q) {
        f.topAndButt(q);
        f.belly(q, t.gripBack(), t.bridge());
        // The pistol grip hangs from the wrist, raked back, to the foot of the box.
        const double foot = t.foot(), over = t.over();
        q.lineTo(w * 0.28, foot);
        q.curveTo(w * 0.29, over, w * 0.12, over, w * 0.12, foot);
        q.lineTo(w * 0.02, h * 0.48);
        q.lineTo(0, h * 0.45);
        q.close();
        q.ellipse(w * 0.3, h * 0.36, w * 0.06, h * 0.13);
    };
    drawStock(p, s, f, outline);
}

// A thumbhole stock whose fore part stands round a trigger hanging in a guard of its own, the
// gun's own grip behind the guard (`strutFrom` and `openFrom` as a skeleton stock's, in its own
// units from its front): ahead of strutFrom, back to openFrom, the stock is its comb alone over
// the guard, as deep as a skeleton stock's upper strut; behind it the body comes down to the
// bridge over the grip, the hole for the thumb above the grip's back, behind the wrist, and the
// belly sweeps on from the bridge to the toe. No grip of its own is moulded round the trigger.
void thumbholeStockClear(VectorPainter& p, const Shade& s, double w, double h, double strutFrom,
                         double openFrom) {
    const ThumbholeForm t{w, h};
    const StockForm f = t.f();
    const double strut = f.depth() * kUpperStrut;
    const double opening = std::clamp(openFrom, 0.0, strutFrom);
    const auto strutFoot = [&](double x) { return f.topAt(x) + strut; };
    // The hole stands behind the web the bridge leaves the comb by, as wide as the plain
    // shape's, between the comb's strut and the bridge.
    const double rx = w * 0.06, web = strut;
    const double cx = std::min(strutFrom + web + rx, f.toeX() - rx * 2);
    const double holeTop = strutFoot(cx) + strut * 0.5, holeFoot = t.bridge() - strut;
    auto outline = [&](VectorPainter& q) {
        f.topAndButt(q);
        // The belly as the plain shape sweeps it from the bridge, back to the bridge's front.
        const int steps = 12;
        for (int i = steps; i >= 0; --i) {
            const double x = strutFrom + (f.toeX() - strutFrom) * i / steps;
            q.lineTo(x, f.bellyAt(x, t.gripBack(), t.bridge()));
        }
        q.lineTo(strutFrom, strutFoot(strutFrom));
        q.lineTo(opening, strutFoot(opening));
        if (opening > 0) {
            const int ahead = 6;
            for (int i = ahead; i >= 0; --i) {
                const double x = opening * i / ahead;
                q.lineTo(x, std::min(t.bellyAt(x), f.wrist()));
            }
        }
        q.close();
        if (holeFoot - holeTop > strut)
            q.ellipse(cx, (holeTop + holeFoot) / 2, rx, (holeFoot - holeTop) / 2);
    };
    drawStock(p, s, f, outline);
}

// A thumbhole stock drawn where it lies at rest (every stock of a gun with a folding stock is
// drawn in the folding stock's box, where the count puts the hinge), its fore part clear of a guard
// standing under it (ShapeDetail's strutFrom and openFrom, shares of its box's width back from the
// box's front).
void stockThumbhole(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double box = p.width(), front = restFront(box, d);
    atRest(p, d, [&](double w, double h) {
        if (d.strutFrom <= 0) return thumbholeStock(p, s, w, h);
        thumbholeStockClear(p, s, w, h, d.strutFrom * box - front, d.openFrom * box - front);
    });
}

// An adjustable cheek piece in x0..x1 by y0..y1: a block with a rounded top riding on two
// posts that reach down to the comb, or to `feet` (its front post's and its rear's, down the
// drawing) where what stands beneath ends higher; a post reaching no lower than the block is
// not drawn.
void cheekPiece(VectorPainter& p, const Shade& s, double x0, double x1, double y0, double y1,
                std::array<double, 2> feet = {0, 0}) {
    const double w = x1 - x0, h = y1 - y0;
    const CheekPadPosts posts = cheekPadPosts(w, h);
    const double block = posts.blockFoot;
    const double post = std::max(posts.width, p.pixel());
    for (int i = 0; i < 2; ++i) {
        const double at = x0 + (i == 0 ? posts.front : posts.rear);
        const double foot = feet[size_t(i)] > 0 ? feet[size_t(i)] : y1;
        if (foot <= y0 + block) continue;
        p.rect(at - post / 2, y0 + posts.top, post, foot - y0 - posts.top);
        fillBodyAcross(p, s, at - post / 2, at + post / 2);
    }
    const double r = std::min(w * 0.15, block * 0.5);
    p.moveTo(x0, y0 + block);
    p.lineTo(x0, y0 + r);
    p.curveTo(x0, y0, x0, y0, x0 + r, y0);
    p.lineTo(x1 - r, y0);
    p.curveTo(x1, y0, x1, y0, x1, y0 + r);
    p.lineTo(x1, y0 + block);
    p.close();
    fillBody(p, s, y0, y0 + block);
}

// The hinge on the receiver's end: a block with the knuckle the stock swings on, r its
// knuckle's size, centred at height ky; `turned` end for end, the knuckle nearer its front, as
// the block is drawn to be shown through a pose that turns it back.
void hingeBlock(VectorPainter& p, const Shade& s, double r, double ky, bool turned = false) {
    const double knuckle = turned ? r : r * 1.2;
    p.roundedRect(0, ky - r, r * 2.2, r * 2, r * 0.4);
    fillBody(p, s, ky - r, ky + r);
    p.ellipse(knuckle, ky, r * 0.8, r * 0.8);
    fillBody(p, s, ky - r * 0.8, ky + r * 0.8);
    if (showsDetail(p)) screwHead(p, s, knuckle, ky, r * 0.3);
}

// A folding frame's knuckle in a frame w x h: its size and the height it is centred at.
struct Knuckle {
    double r, ky;
};
Knuckle knuckleOf(double w, double h) {
    const double r = std::min(h * 0.2, w * 0.1);
    return {r, std::max(h * 0.25, r)};
}
constexpr double kHingeBlockLength = 2.2;  // the block's length, in knuckle sizes

// A folding frame: two struts from the hinge to the butt's heel and toe, and the pad across the
// butt between them, no taller than the butt it ends.
void foldingFrame(VectorPainter& p, const Shade& s, double w, double h) {
    const double plate = std::clamp(w * 0.08, p.pixel(), w * 0.3);
    const auto [r, ky] = knuckleOf(w, h);
    const double bar = std::min(std::max(h * 0.08, p.pixel()), h / 3);
    const double from = r * 1.5, to = w - plate * 0.5;
    const double heel = bar / 2, toe = h - bar / 2;
    strutPath(p, {from, ky - r * 0.5}, {to, heel}, bar);
    fillBody(p, s, 0, ky);
    strutPath(p, {from, ky + r * 0.5}, {to, toe}, bar);
    fillBody(p, s, ky, h);
    hingeBlock(p, s, r, ky);
    const double buttTop = heel - bar / 2, buttBottom = toe + bar / 2;
    p.roundedRect(w - plate, buttTop, plate, buttBottom - buttTop, plate * 0.4);
    fillBodyAcross(p, deeper(s, 0.4f), w - plate, w);
}

// Its box standing clear behind the receiver, the frame's hinge block stands on the receiver's
// rear and its struts run back from it.
void stockFolding(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    atRestReaching(p, d, [&](double w, double h) { foldingFrame(p, s, w, h); });
}

// A folding frame's hinge block alone, filling its box, turned end for end.
void hingeBlockTurned(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), r = h / 2;
    if (w <= 0 || h <= 0) return;
    p.save();
    p.scale(w / (r * kHingeBlockLength), 1);
    hingeBlock(p, s, r, r, true);
    p.restore();
}

// Anodised aluminium, as faded as `s`: a metal piece of a part made of something else.
Shade metalLike(const Shade& s) {
    Shade metal = shadeOf(Finish::Aluminium);
    for (engine::Color* c : {&metal.base, &metal.light, &metal.dark, &metal.edge}) c->a *= s.base.a;
    return metal;
}

// How far the hinge block a telescopic stock's tube folds on stands either side of the tube's
// middle, as a share of the tube's depth: a little proud of the tube above and below.
constexpr double kHingeOverTube = 0.7;

// A telescopic stock in w x h: the buffer tube along the top from the front, and the butt
// body riding on the tube's rear, growing to the full depth at the butt.
struct TelescopicForm {
    double w, h;
    // A tube drawn along a butt's line rather than the form's own (ShapeDetail's tube fields),
    // in the form's units: its top, its bottom and how far back it runs (a bottom no greater
    // than the top: the form's own).
    double alongTop = 0, alongBottom = 0, alongEnd = 0;

    bool along() const { return alongBottom > alongTop; }
    double tubeTop() const { return along() ? alongTop : h * 0.05; }
    double tubeBottom() const { return along() ? alongBottom : h * 0.3; }
    double capWidth(const VectorPainter& p) const { return std::max(w * 0.05, p.pixel()); }
    // How far back the tube runs: into the butt riding it, never shorter than its cap.
    double tubeEnd(const VectorPainter& p) const {
        return along() ? std::max(alongEnd, capWidth(p)) : w * 0.8;
    }
    // The butt's front, a short stretch of tube showing ahead of it collapsed: far enough
    // forward that a butt drawn out by over a third of its length still rides the tube of a
    // body two thirds as long as the butt.
    double front() const { return w * 0.3; }

    // A tube that runs on ahead of the box is drawn whole from there, hinged at its front and
    // without the cap.
    void tubeWithCap(VectorPainter& p, const Shade& s, bool reaches = false) const {
        if (reaches) return;
        if (along() && alongEnd <= capWidth(p)) {
            // The butt takes over at the box's front (struts sliding on into the receiver's
            // sides): the plate they leave the receiver's rear by, as tall as the cap would
            // stand and down past the struts, is all the body there is.
            const double proud = h * 0.04, plate = std::max(w * 0.3, p.pixel());
            const double top = std::min(tubeTop() - proud, h * 0.01), bottom = tubeBottom() + proud;
            p.roundedRect(0, top, plate, bottom - top, plate * 0.2);
            fillBody(p, s, top, bottom);
            if (showsDetail(p))
                for (const double y : {tubeTop(), tubeBottom()})
                    screwHead(p, s, plate / 2, y, plate * 0.15);
            return;
        }
        if (along()) {
            // Anodised metal, as the stretch a butt carries ahead of it is, so that drawn out
            // the butt slides on one tube. The block it leaves the receiver by stands as far
            // proud of it as the form's own cap, and up to where that cap's top stands, so what
            // the stock carries on top at the receiver (a sling swivel) still stands on it.
            const Shade metal = metalLike(s);
            const double proud = h * 0.04, end = tubeEnd(p);
            const double blockTop = std::min(tubeTop() - proud, h * 0.01);
            tube(p, metal, 0, end, tubeTop(), tubeBottom());
            knurledCap(p, s, 0, blockTop, capWidth(p), tubeBottom() + proud - blockTop);
            if (showsDetail(p) && end > w * 0.06) {
                const double lit = tubeTop() + (tubeBottom() - tubeTop()) * 0.22;
                highlightLine(p, metal, w * 0.06, lit, end, lit);
            }
            return;
        }
        tube(p, s, 0, w * 0.8, tubeTop(), tubeBottom());
        knurledCap(p, s, 0, tubeTop() * 0.2, std::max(w * 0.05, p.pixel()),
                   tubeBottom() - tubeTop() * 0.2 + h * 0.04);
        if (showsDetail(p))
            highlightLine(p, s, w * 0.06, tubeTop() + h * 0.05, front(), tubeTop() + h * 0.05);
    }
    // The stretch of tube the butt rides on, from the box's front into the butt: where the
    // stock's body draws no tube of its own, this is the tube seen between the receiver and the
    // butt, cut square at the front where it meets the one on the receiver. It is as slim as
    // that one, at the height where it leaves the receiver on the guns drawn so, and anodised
    // metal whatever the butt is made of or coloured.
    double rideTop() const { return h * 0.13; }
    double rideBottom() const { return h * 0.275; }
    void tubeAhead(VectorPainter& p, const Shade& s) const {
        const Shade metal = metalLike(s);
        p.rect(0, rideTop(), front() + w * 0.05, rideBottom() - rideTop());
        fillBody(p, metal, rideTop(), rideBottom());
        if (!showsDetail(p)) return;
        const double lit = rideTop() + (rideBottom() - rideTop()) * 0.22;
        highlightLine(p, metal, 0, lit, front(), lit);
    }
    void bodyPath(VectorPainter& p) const {
        p.moveTo(front(), h * 0.42);
        p.lineTo(front(), h * 0.04);
        p.curveTo(front(), 0, front(), 0, front() + w * 0.04, 0);
        p.lineTo(w, 0);
        p.lineTo(w, h);
        p.lineTo(w * 0.8, h);
        p.curveTo(w * 0.62, h * 0.85, w * 0.5, h * 0.45, w * 0.42, h * 0.42);
        p.close();
    }
    void butt(VectorPainter& p, const Shade& s) const {
        bodyPath(p);
        fillBody(p, s, 0, h);
        const double pad = std::clamp(w * 0.05, p.pixel(), w * 0.2);
        p.rect(w - pad, 0, pad, h);
        fillBodyAcross(p, deeper(s, 0.75f), w - pad, w);
        latch(p, s);
        if (!showsDetail(p)) return;
        p.roundedRect(w * 0.62, h * 0.2, w * 0.22, h * 0.14, h * 0.07);
        fillRecess(p, s);
    }
    // The latch lever lies along the body's underside, pivoting at its front.
    void latch(VectorPainter& p, const Shade& s) const {
        p.polygon({{front() + w * 0.01, h * 0.42},
                   {front() + w * 0.21, h * 0.44},
                   {front() + w * 0.2, h * 0.5},
                   {front() + w * 0.02, h * 0.49}});
        fillBody(p, deeper(s, 0.3f), h * 0.42, h * 0.5);
    }
};

// A telescopic stock's tube whose box stands clear behind the receiver, run on forward from the
// box (the form `t` across it) over the reach `ahead` to the hinge block it folds on at the
// receiver's rear, as a side-folding stock's does.
void tubeToHinge(VectorPainter& p, const Shade& s, double ahead, double h,
                 const TelescopicForm& t) {
    // Along a butt's line the tube is the metal one the butt slides on.
    const Shade tubeShade = t.along() ? metalLike(s) : s;
    tube(p, tubeShade, 0, ahead + t.tubeEnd(p), t.tubeTop(), t.tubeBottom());
    if (showsDetail(p))
        highlightLine(p, tubeShade, ahead * 0.5, t.tubeTop() + h * 0.05,
                      ahead + std::min(t.front(), t.tubeEnd(p)), t.tubeTop() + h * 0.05);
    const double r = std::max((t.tubeBottom() - t.tubeTop()) * kHingeOverTube, p.pixel());
    hingeBlock(p, s, r, (t.tubeTop() + t.tubeBottom()) / 2);
}

void stockTelescopic(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const bool reaches = reachOf(d, p.width()) > 0;
    atRest(
        p, d,
        [&](double w, double h) {
            const TelescopicForm t{w, h};
            t.tubeWithCap(p, s, reaches);
            t.butt(p, s);
        },
        [&](double ahead, double h, double box) {
            tubeToHinge(p, s, ahead, h, TelescopicForm{box, h});
        });
}

// A riser's saddle over the stock's tube from `x0` to `x1`, from `top` down to `wrap`, the line
// it wraps the tube's upper half to (the tube `tall` deep): clamped to it by two screws.
void saddleOnTube(VectorPainter& p, const Shade& s, double x0, double x1, double top, double wrap,
                  double tall) {
    const Shade saddle = deeper(s, 0.2f);
    p.roundedRect(x0, top, x1 - x0, wrap - top, std::min(tall * 0.2, (x1 - x0) * 0.1));
    fillBody(p, saddle, top, wrap);
    if (!showsDetail(p)) return;
    const double r = std::clamp(tall * 0.12, p.pixel(), (x1 - x0) * 0.05);
    for (const double at : {0.12, 0.88}) {
        screwHead(p, s, x0 + (x1 - x0) * at, wrap - tall * 0.33, r);
        p.rect(x0 + (x1 - x0) * (at < 0.5 ? 0.22 : 0.78), top, std::max(p.pixel(), r * 0.4),
               wrap - top);
        fillRecess(p, saddle);
    }
}

// The tube form of a box w x h, along the line ShapeDetail's tube fields give, else its own.
TelescopicForm tubeForm(double w, double h, const ShapeDetail& d) {
    if (d.tubeBottom <= d.tubeTop) return {w, h};
    return {w, h, d.tubeTop * h, d.tubeBottom * h, d.tubeEnd * w};
}

// A telescopic stock's body whose butt is a picture of its own: the tube the butt slides on.
// A stock that folds (its box holding its folded frames ahead of the hinge) swings on a hinge
// at the tube's front; one that does not runs the tube straight from the receiver, so what
// shows ahead of a drawn-out butt is tube, never a second butt.
void stockTube(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const bool folds = restFront(p.width(), d) > 0, reaches = reachOf(d, p.width()) > 0;
    atRest(
        p, d,
        [&](double w, double h) {
            const TelescopicForm t = tubeForm(w, h, d);
            t.tubeWithCap(p, s, reaches);
            if (!folds) return;
            const double r = std::max((t.tubeBottom() - t.tubeTop()) * kHingeOverTube, p.pixel());
            hingeBlock(p, s, r, (t.tubeTop() + t.tubeBottom()) / 2);
        },
        [&](double ahead, double h, double box) {
            tubeToHinge(p, s, ahead, h, tubeForm(box, h, d));
        });
    // A riser's saddle clamped on the tube, its comb turning or rising off it.
    if (d.saddleTo > d.saddleFrom) {
        const double w = p.width(), h = p.height();
        const double tall = d.tubeBottom > d.tubeTop ? (d.tubeBottom - d.tubeTop) * h : h * 0.25;
        saddleOnTube(p, s, d.saddleFrom * w, d.saddleTo * w, d.saddleTop * h, d.saddleFoot * h,
                     tall);
    }
}

void stockButtSlide(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    atRest(p, d, [&](double w, double h) { TelescopicForm{w, h}.butt(p, s); });
}

// A telescopic stock with no body to draw, only its butt, sliding back: the butt carries the
// tube it rides on, seen ahead of it as far as the buffer tube on the receiver.
void stockButtOnTube(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    atRest(p, d, [&](double w, double h) {
        const TelescopicForm t{w, h};
        t.tubeAhead(p, s);
        t.butt(p, s);
    });
}

// Where a collapsing butt's two struts run down its box, and how thick, as shares of its height.
constexpr double kStrutUpper = 0.14, kStrutLower = 0.36, kStrutBar = 0.07;

// A collapsing stock's butt at the rear of w x h, `butt` of the width, on two struts from the
// front at the heights `upper` and `lower` (shares of the height), `bar` thick.
void buttOnStruts(VectorPainter& p, const Shade& s, double w, double h, double butt, double upper,
                  double lower, double bar) {
    const double front = w - butt;
    const Shade metal = metalLike(s);
    for (const double at : {upper, lower}) {
        const double y = h * at - bar / 2;
        p.roundedRect(0, y, front + bar, bar, bar * 0.4);
        fillBody(p, metal, y, y + bar);
        if (showsDetail(p)) highlightLine(p, metal, bar, y + bar * 0.3, front, y + bar * 0.3);
    }
    p.moveTo(front, h * 0.04);
    p.curveTo(front, 0, front, 0, front + butt * 0.1, 0);
    p.lineTo(w, 0);
    p.lineTo(w, h);
    p.lineTo(w - butt * 0.35, h);
    p.curveTo(w - butt * 0.75, h * 0.8, front, h * 0.6, front, h * 0.45);
    p.close();
    fillBody(p, s, 0, h);
    const double pad = std::clamp(w * 0.05, p.pixel(), butt * 0.5);
    p.rect(w - pad, 0, pad, h);
    fillBodyAcross(p, deeper(s, 0.75f), w - pad, w);
}

// A collapsing stock's butt on two struts, its box reaching as far forward as the struts do:
// they slide in along the receiver's sides from the box's front, and the butt stands at the
// rear of the box, behind the receiver with the butt home, the grip beneath the struts seen.
// Drawn out, the struts still run from the receiver to the butt.
void stockButtStruts(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    atRest(p, d, [&](double w, double h) {
        buttOnStruts(p, s, w, h, w * 0.22, kStrutUpper, kStrutLower,
                     std::clamp(h * kStrutBar, p.pixel(), h * 0.2));
    });
}

// The same butt where its box is as deep as the receiver's side it slides along, the struts
// running in channels along that side's top and bottom edges, level, clear of the controls
// between them; the butt a short plate, so that home it stands against the receiver's rear
// rather than over it. A `count` puts the struts' front that share behind the box's front,
// where the box starts ahead of the receiver.
void stockButtStrutsEdges(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    atRest(p, d, [&](double w, double h) {
        const double bar = std::clamp(h * 0.05, p.pixel(), h * 0.2);
        buttOnStruts(p, s, w, h, std::min(w * 0.15, h * 0.4), bar / h / 2 + 0.005, 0.8, bar);
    });
}

// A cheek riser standing on the stock's tube, the tube running from `t0` to `t1` down the
// drawing: the comb along the top, over a saddle that wraps the tube's upper half and is clamped
// to it by two screws, so it stands on the tube whatever stands beneath it. Where the detail
// leaves the saddle to the tube's drawing, the comb alone, on a hinge knuckle at its pivot: it
// turns or rises off the saddle, which stays clamped on the tube.
void cheekOnTube(VectorPainter& p, const Shade& s, double t0, double t1, const ShapeDetail& d) {
    const double w = p.width(), tall = t1 - t0;
    const double wrap = t0 + tall * 0.55, comb = std::max(t0 * 0.65, p.pixel());
    const bool hinged = d.saddleTo > d.saddleFrom;
    if (!hinged) saddleOnTube(p, s, w * 0.08, w * 0.92, comb * 0.8, wrap, tall);
    const double r = std::min(comb * 0.6, w * 0.08);
    p.moveTo(0, comb);
    p.lineTo(0, r);
    p.curveTo(0, 0, 0, 0, r, 0);
    p.lineTo(w - r, 0);
    p.curveTo(w, 0, w, 0, w, r);
    p.lineTo(w, comb);
    p.close();
    fillBody(p, s, 0, comb);
    if (showsDetail(p)) highlightLine(p, s, r, comb * 0.25, w - r, comb * 0.25);
    if (!hinged) return;
    // The knuckle the comb turns on, at its pivot, a lug from the comb's base down to it.
    const double hx = d.hingeX * w, hy = d.hingeY * p.height();
    const double k = std::clamp(std::min(comb, tall) * 0.45, p.pixel(), w * 0.06);
    const Shade lug = deeper(s, 0.1f);
    p.rect(hx - k, std::min(hy, comb * 0.5), 2 * k, std::abs(hy - comb * 0.5) + 0.01);
    fillBody(p, lug, std::min(hy, comb * 0.5), std::max(hy, comb * 0.5));
    p.ellipse(hx, hy, k, k);
    fillBody(p, lug, hy - k, hy + k);
    if (showsDetail(p)) screwHead(p, s, hx, hy, k * 0.45);
}

// The cheek riser on a telescopic butt's comb, drawn in the whole stock's box; where the
// detail gives the tube's line down the drawing (the stock's body is the tube alone), it stands
// on the tube instead.
void stockCheekRiser(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    if (d.tubeBottom > d.tubeTop)
        return cheekOnTube(p, s, d.tubeTop * p.height(), d.tubeBottom * p.height(), d);
    atRest(p, d, [&](double w, double h) { cheekPiece(p, s, w * 0.45, w * 0.88, 0, h * 0.24); });
}

// A release lever hanging from the stock's tube, the tube running from `t0` to `t1` down the
// drawing: a housing clamped along the tube's underside, and from the pin at its front a paddle
// leaning back down to the drawing's foot, a ribbed pad at its tip where the finger pulls it.
void leverOnTube(VectorPainter& p, const Shade& s, double t0, double t1) {
    const double w = p.width(), h = p.height(), tall = t1 - t0;
    const double y0 = t0 + tall * 0.55, y1 = std::min(t1 + tall * 0.3, h);
    const Shade housing = deeper(s, 0.1f), paddle = deeper(s, 0.25f);
    p.roundedRect(0, y0, w, y1 - y0, std::min(w * 0.2, (y1 - y0) * 0.3));
    fillBody(p, housing, y0, y1);
    const double pw = std::clamp(std::min(w * 0.45, tall * 0.5), p.pixel(), w);
    const double pinX = w * 0.3, pinY = (t1 + y1) / 2;
    const double tipX = std::min(w * 0.62, w - pw * 0.7), pad = std::min(pw * 0.65, h - y1);
    const double tipY = h - pad;
    if (tipY > pinY) {
        p.polygon({{pinX - pw / 2, pinY},
                   {pinX + pw / 2, pinY},
                   {tipX + pw / 2, tipY},
                   {tipX - pw / 2, tipY}});
        fillBody(p, paddle, pinY, tipY);
        p.ellipse(tipX, tipY, pw * 0.7, pad);
        fillBody(p, paddle, tipY - pad, h);
        if (showsDetail(p))
            for (const double at : {-0.35, 0.0, 0.35}) {
                p.rect(tipX - pw * 0.5, tipY + pad * at - p.pixel() * 0.5, pw,
                       std::max(p.pixel(), pad * 0.12));
                fillRecess(p, paddle);
            }
    }
    if (showsDetail(p)) screwHead(p, s, pinX, pinY, std::max(p.pixel(), pw * 0.3));
}

// The butt's release lever, drawn in the whole stock's box: an arm under the butt's front
// pivoting on a pin at its rear; where the detail gives the tube's line down the drawing (the
// stock's body is the tube alone), it hangs from the tube's underside instead.
void stockLever(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    if (d.tubeBottom > d.tubeTop)
        return leverOnTube(p, s, d.tubeTop * p.height(), d.tubeBottom * p.height());
    atRest(p, d, [&](double w, double h) {
        const TelescopicForm t{w, h};
        const double x0 = t.front() + w * 0.06, x1 = t.front() + w * 0.3;
        const double y0 = h * 0.44, y1 = h * 0.54;
        p.moveTo(x0, y0 + (y1 - y0) * 0.3);
        p.curveTo(x0, y0, x0, y0, x0 + (y1 - y0), y0);
        p.lineTo(x1, y0 + (y1 - y0) * 0.2);
        p.lineTo(x1, y1);
        p.lineTo(x0 + (y1 - y0), y1);
        p.close();
        fillBody(p, deeper(s, 0.2f), y0, y1);
        if (showsDetail(p)) screwHead(p, s, x1 - (y1 - y0) * 0.5, (y0 + y1) / 2, (y1 - y0) * 0.3);
    });
}

// A butt of its own behind a chassis or a bullpup's body: an upright block, its comb along the
// top and a lightening cut through it, the pad across its rear. Carrying a cheek pad across its
// front (ShapeDetail's seatTo), its comb is seated at the pad's underside there and runs on
// behind it at ShapeDetail's combTop, the cut lying as far down the body below the seat as it
// lies down the whole block.
void stockButt(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double w = p.width(), h = p.height();
    const bool seated = d.seatTo > 0 && d.seatTop > d.combTop;
    const double seatX = d.seatTo * w, seat = d.seatTop * h;
    const StockForm f{w, seated ? d.combTop * h : 0, h};
    const double body = seated ? seat : 0, depth = h - body;
    auto outline = [&](VectorPainter& q) {
        const double r = std::min(w, depth) * 0.1;
        if (seated) {
            q.moveTo(0, seat);
            q.lineTo(seatX, seat);
            q.lineTo(seatX, f.topAt(seatX));
            f.combBackAndButt(q);
        } else {
            f.topAndButt(q);
        }
        q.lineTo(w * 0.2, h);
        q.curveTo(w * 0.08, h, 0, h - depth * 0.1, 0, h - depth * 0.25);
        q.lineTo(0, (seated ? seat : f.topAt(0)) + r);
        q.close();
        q.roundedRect(w * 0.22, body + depth * 0.3, w * 0.45, depth * 0.42,
                      std::min(w, depth) * 0.08);
    };
    // The comb's lit line runs behind the seat, where the comb is.
    drawStock(p, s, f, outline, seated ? std::min(d.seatTo, 0.85) : 0.05);
}

// A one-piece rifle stock in the whole box: the fore-end under the barrel, the inlet the
// action sits in, the wrist (running into a pistol grip or straight back), the butt and its
// pad. What lies in the inlet shows through it.
struct RifleStockForm {
    double w, h;
    bool pistolGrip;
    // Over the magazine's stretch with the magazine out, or ahead of the magazine from the
    // inlet's front, the inlet's floor raised to this level (ShapeDetail's inletTop; none where
    // it stands no higher than the floor).
    double magazineFrom = 0, magazineTo = 0, inletTop = 0;

    double foreTop() const { return h * 0.04; }
    double inletFront() const { return w * 0.33; }
    double inletBack() const { return w * 0.6; }
    double inletFloor() const { return h * 0.24; }
    double belly() const { return h * 0.5; }

    void path(VectorPainter& p, const StockForm& f) const {
        const double tip = std::min(h * 0.14, w * 0.03), wrist = w * 0.72;
        p.moveTo(tip, foreTop());
        p.lineTo(inletFront(), foreTop());
        const double foot = inletFront() + w * 0.015, top = std::max(inletTop, foreTop());
        const double from = std::max(magazineFrom, foot),
                     to = std::min(magazineTo, inletBack() - w * 0.02);
        const bool raised = inletTop > 0 && inletTop < inletFloor() && to > from;
        if (raised && magazineFrom < foot) {
            // Raised from the inlet's front, the floor leaves the front's slope where the slope
            // comes down to it.
            p.lineTo(inletFront() +
                         (foot - inletFront()) * (top - foreTop()) / (inletFloor() - foreTop()),
                     top);
        } else {
            p.lineTo(foot, inletFloor());
            if (raised) {
                p.lineTo(from, inletFloor());
                p.lineTo(from, top);
            }
        }
        if (raised) {
            p.lineTo(to, top);
            p.lineTo(to, inletFloor());
        }
        p.lineTo(inletBack() - w * 0.02, inletFloor());
        p.curveTo(inletBack() + w * 0.04, inletFloor(), wrist - w * 0.05, f.topAt(wrist), wrist,
                  f.topAt(wrist));
        const double r = std::min(w, h) * 0.06;
        p.lineTo(w - r, f.top);
        p.curveTo(w, f.top, w, f.top, w, f.top + r);
        p.lineTo(w, f.bottom - r);
        p.curveTo(w, f.bottom, w, f.bottom, w - r, f.bottom);
        if (pistolGrip) {
            const double back = w * 0.71, foot = h * 0.92, front = w * 0.64;
            f.belly(p, back, h * 0.62);
            p.curveTo(back - w * 0.005, h * 0.8, back, foot, back - w * 0.01, foot);
            p.lineTo(front + w * 0.015, foot);
            p.curveTo(front, foot, front - w * 0.005, h * 0.75, inletBack(), belly());
        } else {
            f.belly(p, inletBack(), belly());
        }
        // Under the action the stock carries the magazine well, then rises to the fore-end.
        p.lineTo(inletFront() + w * 0.02, belly());
        p.curveTo(inletFront() - w * 0.01, belly(), inletFront() - w * 0.03, h * 0.4,
                  inletFront() - w * 0.06, h * 0.4);
        p.lineTo(tip, h * 0.34);
        p.curveTo(0, h * 0.34, 0, h * 0.3, 0, h * 0.26);
        p.lineTo(0, foreTop() + tip);
        p.curveTo(0, foreTop(), 0, foreTop(), tip, foreTop());
        p.close();
    }
};

void drawRifleStock(VectorPainter& p, const Shade& s, const ShapeDetail& d, bool pistolGrip) {
    const StockForm f{p.width(), 0, p.height()};
    const RifleStockForm r{p.width(),      p.height(),   pistolGrip,
                           d.magazineFrom, d.magazineTo, d.inletTop};
    drawStock(
        p, s, f, [&](VectorPainter& q) { r.path(q, f); }, 0.74);
    if (!showsDetail(p)) return;
    highlightLine(p, s, r.w * 0.03, r.foreTop() + r.h * 0.05, r.inletFront() - r.w * 0.01,
                  r.foreTop() + r.h * 0.05);
}

// Most rifles' grips are parts of their own, hanging under a straight wrist.
void stockRifle(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    drawRifleStock(p, s, d, false);
}

void stockRifleGrip(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    drawRifleStock(p, s, d, true);
}

void cheekStock(VectorPainter& p, const Shade& s, double w, double h, const ShapeDetail& d) {
    const StockForm f{w, h * kCheekCombTop, h};
    if (const auto wrist = cheekWrist(w, h, d))
        drawStock(
            p, s, f,
            [&](VectorPainter& q) {
                if (wrist->rise > 0)
                    f.steppedTopAndButt(q, wrist->rise, wrist->top, wrist->level, wrist->dip);
                else
                    f.raisedTopAndButt(q, 0, wrist->top, wrist->dip);
                f.belly(q, 0, f.wrist());
                q.close();
            },
            wrist->dip / w, wrist->top);
    else
        drawStock(p, s, f);
    cheekPiece(p, s, w * kCheekPieceFrom, w * kCheekPieceTo, 0,
               f.topAt(w * 0.8) + f.depth() * 0.02);
}

// A fixed stock, plain or with its cheek piece, drawn where it lies at rest and run on forward to
// its receiver: as a neck at its own proportions where the foot it meets the receiver by is
// given (ShapeDetail's neckFoot), otherwise spread over the box and the reach.
template <bool Cheek>
void stockFixed(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double box = p.width(), h = p.height(), ahead = reachOf(d, box);
    if (ahead <= 0 || d.neckFoot <= 0) {
        atRestReaching(p, d, [&](double w, double dh) {
            if constexpr (Cheek)
                cheekStock(p, s, w, dh, d);
            else
                fixedStock(p, s, w, dh);
        });
        return;
    }
    overReach(p, d, [&](double, double) {
        const StockForm f{box, Cheek ? h * kCheekCombTop : 0, h};
        if constexpr (Cheek) {
            stockWithNeck(p, s, f, ahead, d.neckFoot * h, cheekWrist(box, h, d));
            cheekPiece(p, s, ahead + box * kCheekPieceFrom, ahead + box * kCheekPieceTo, 0,
                       f.topAt(box * 0.8) + f.depth() * 0.02);
        } else {
            stockWithNeck(p, s, f, ahead, d.neckFoot * h);
        }
    });
}

void cheekPad(VectorPainter& p, const Shade& s, const ShapeDetail& d) {
    const double h = p.height();
    cheekPiece(p, s, 0, p.width(), 0, h, {d.frontPostFoot * h, d.rearPostFoot * h});
}

void buttPad(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    p.roundedRect(0, 0, w, h, std::min(w * 0.35, h * 0.1));
    fillBodyAcross(p, s, 0, w);
    if (!showsDetail(p)) return;
    const double spacing = std::max(w * 0.5, 3 * p.pixel());
    const int grooves = boundedCount((h * 0.8) / spacing, 1, 14);
    for (int i = 1; i <= grooves; ++i) {
        const double y = h * 0.1 + h * 0.8 * i / (grooves + 1);
        p.rect(w * 0.12, y, w * 0.76, std::max(p.pixel(), spacing * 0.18));
        fillRecess(p, s);
    }
    // The hard plate where the pad is screwed to the stock.
    p.rect(0, 0, std::max(p.pixel(), w * 0.14), h);
    fillDetail(p, s, 0.3f);
}

}  // namespace

void addStockShapes(ShapeTable& t) {
    t["grip"] = grip;
    t["grip_wood"] = gripWood;
    t["grip_fold_base"] = gripFoldBase;
    t["grip_fold"] = gripFold;
    t["grip_block"] = gripBlock;
    t["grip_panel"] = gripPanel;
    t["thumbrest"] = thumbrest;
    // A fixed stock standing clear behind its receiver runs its wrist on forward to it.
    t["stock"] = stockFixed<false>;
    t["stock_skeleton"] = stockSkeleton;
    t["stock_thumbhole"] = stockThumbhole;
    t["stock_folding"] = stockFolding;
    t["stock_hinge_block_turned"] = hingeBlockTurned;
    t["stock_telescopic"] = stockTelescopic;
    t["stock_tube"] = stockTube;
    t["stock_butt_slide"] = stockButtSlide;
    t["stock_butt_on_tube"] = stockButtOnTube;
    t["stock_butt_struts"] = stockButtStruts;
    t["stock_butt_struts_edges"] = stockButtStrutsEdges;
    t["stock_cheek_riser"] = stockCheekRiser;
    t["stock_lever"] = stockLever;
    t["stock_butt"] = stockButt;
    t["stock_rifle"] = stockRifle;
    t["stock_rifle_grip"] = stockRifleGrip;
    t["stock_cheek"] = stockFixed<true>;
    t["cheek_pad"] = cheekPad;
    t["butt_pad"] = buttPad;
}

}  // namespace host::furniture

namespace host {

std::optional<double> gripRakedBack(const std::string& shape, double w, double h, double y) {
    if (shape != "grip" && shape != "grip_wood") return std::nullopt;
    return furniture::GripForm{0, w, h}.raked(y);
}

std::optional<double> gripFrontAt(const std::string& shape, double w, double h, double y,
                                  const ShapeDetail& d) {
    if (shape != "grip" && shape != "grip_wood") return std::nullopt;
    return furniture::GripForm{furniture::gripFrontIn(d, w), w, h}.front(y);
}

std::optional<double> stockReachLine(const std::string& shape, double w, double h,
                                     const ShapeDetail& d) {
    if (d.count > 0) return std::nullopt;
    // Along the tube, or the knuckle the frame swings on.
    if (shape == "stock_telescopic") {
        const furniture::TelescopicForm t{w, h};
        return (t.tubeTop() + t.tubeBottom()) / 2;
    }
    if (shape == "stock_tube") {
        const furniture::TelescopicForm t = furniture::tubeForm(w, h, d);
        return (t.tubeTop() + t.tubeBottom()) / 2;
    }
    if (shape == "stock_folding") return h * 0.25;
    if (shape == "buffer_tube") return h * (kBufferTubeTop + kBufferTubeBottom) / 2;
    // Through the wrist, between the comb and the belly where they leave the front.
    const double top = shape == "stock_cheek" ? h * furniture::kCheekCombTop : 0;
    if (shape == "stock" || shape == "stock_skeleton" || shape == "stock_cheek") {
        const furniture::StockForm f{w, top, h};
        return (f.topAt(0) + f.wrist()) / 2;
    }
    return std::nullopt;
}

std::optional<engine::Bounds> stockHingeBlock(const std::string& shape, double w, double h,
                                              const ShapeDetail& d) {
    if (shape != "stock_folding" || w <= 0 || h <= 0) return std::nullopt;
    // Drawn as stockFolding draws it: the frame from where the stock lies at rest on, over the
    // box and its reach ahead, the whole pressed into the box.
    const double whole = w + furniture::reachOf(d, w), front = furniture::restFront(w, d);
    const auto [r, ky] = furniture::knuckleOf(whole - front, h);
    const double pressed = w / whole;
    return engine::Bounds{front * pressed, ky - r,
                          (front + r * furniture::kHingeBlockLength) * pressed, ky + r};
}

std::optional<std::pair<double, double>> stockReachSpan(const std::string& shape, double w,
                                                        double h, const ShapeDetail& d) {
    if (!stockReachLine(shape, w, h, d)) return std::nullopt;
    if (shape == "stock_telescopic" || shape == "stock_tube") {
        const furniture::TelescopicForm t = furniture::tubeForm(w, h, d);
        return std::pair{t.tubeTop(), t.tubeBottom()};
    }
    if (shape == "buffer_tube") return std::pair{h * kBufferTubeTop, h * kBufferTubeBottom};
    if (shape == "stock_folding") return std::pair{h * 0.25, h * 0.25};
    const furniture::StockForm f{w, shape == "stock_cheek" ? h * furniture::kCheekCombTop : 0, h};
    return std::pair{f.topAt(0), f.wrist()};
}

std::optional<std::pair<double, double>> stockReachDrawnSpan(const std::string& shape, double w,
                                                             double h, const ShapeDetail& d) {
    if (!stockReachLine(shape, w, h, d)) return std::nullopt;
    if (shape != "stock_telescopic" && shape != "stock_tube") return std::pair{0.0, h};
    // As tubeToHinge draws it: the hinge block stands over and under the tube.
    const furniture::TelescopicForm t = furniture::tubeForm(w, h, d);
    const double middle = (t.tubeTop() + t.tubeBottom()) / 2;
    const double r = (t.tubeBottom() - t.tubeTop()) * furniture::kHingeOverTube;
    return std::pair{std::min(t.tubeTop(), middle - r), std::max(t.tubeBottom(), middle + r)};
}

std::optional<CheekWristAtRest> stockCheekWrist(const std::string& shape, double w, double h,
                                                const ShapeDetail& d) {
    if (shape != "stock_cheek" || w <= 0 || h <= 0) return std::nullopt;
    const furniture::StockForm f{w, h * furniture::kCheekCombTop, h}, plain{w, 0, h};
    const double front = furniture::restFront(w, d);
    return CheekWristAtRest{front, f.topAt(0), plain.topAt(0),
                            front + furniture::cheekRiseFoot(w - front),
                            front + (w - front) * furniture::kCheekPieceTo};
}

std::optional<double> stockBellyAt(const std::string& shape, double w, double h,
                                   const ShapeDetail& d, double x) {
    if (w <= 0) return std::nullopt;
    if (shape == "stock_thumbhole") {
        const double front = furniture::restFront(w, d);
        if (x < front || x > w) return std::nullopt;
        return furniture::ThumbholeForm{w - front, h}.bellyAt(x - front);
    }
    if (shape != "stock_skeleton") return std::nullopt;
    const double ahead = furniture::reachOf(d, w), front = furniture::restFront(w, d);
    const double along = ahead + x - front, wide = w + ahead - front;
    if (along < 0 || along > wide) return std::nullopt;
    const furniture::StockForm f{wide, 0, h};
    return f.bellyAt(along, 0, f.wrist());
}

bool stockGripMouldedAt(const std::string& shape, double w, double h, const ShapeDetail& d,
                        double x) {
    if (shape != "stock_thumbhole" || w <= 0) return false;
    const double front = furniture::restFront(w, d);
    return furniture::ThumbholeForm{w - front, h}.gripAt(x - front);
}

std::optional<double> stockStrutFootAt(const std::string& shape, double w, double h,
                                       const ShapeDetail& d, double x) {
    if (w <= 0 || (shape != "stock_skeleton" && shape != "stock_thumbhole")) return std::nullopt;
    const double ahead = shape == "stock_skeleton" ? furniture::reachOf(d, w) : 0;
    const double front = furniture::restFront(w, d);
    const double along = ahead + x - front, wide = w + ahead - front;
    if (along < 0 || along > wide) return std::nullopt;
    const furniture::StockForm f{wide, 0, h};
    return f.topAt(along) + f.depth() * furniture::kUpperStrut;
}

std::optional<double> stockTubeEnd(const std::string& shape, double w, double h,
                                   const ShapeDetail& d) {
    if (shape != "stock_tube" && shape != "stock_telescopic") return std::nullopt;
    const furniture::TelescopicForm t =
        shape == "stock_tube" ? furniture::tubeForm(w, h, d) : furniture::TelescopicForm{w, h};
    // Its cap's width is the least the tube runs, whatever the painter's pixel.
    return t.along() ? std::max(t.alongEnd, w * 0.05) : w * 0.8;
}

std::optional<TubeRide> buttRide(const std::string& shape, double w, double h,
                                 const ShapeDetail& d) {
    // Both ride the tube through their nose; a butt carrying its stretch of tube takes it on
    // from its box's front, one without from its nose, where the stock lies at rest.
    const double rest = furniture::restFront(w, d);
    // Struts ride from the box's front, through the block on the receiver's rear, between the
    // top of the upper and the foot of the lower.
    if (shape == "stock_butt_struts") {
        const double bar = h * furniture::kStrutBar;
        return TubeRide{h * furniture::kStrutUpper - bar / 2, h * furniture::kStrutLower + bar / 2,
                        rest, true};
    }
    const bool carries = shape == "stock_butt_on_tube";
    if (!carries && shape != "stock_butt_slide") return std::nullopt;
    const furniture::TelescopicForm t{w - rest, h};
    return TubeRide{t.rideTop(), t.rideBottom(), rest + (carries ? 0 : t.front())};
}

}  // namespace host
