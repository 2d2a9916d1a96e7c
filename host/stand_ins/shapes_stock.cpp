// Grips and stocks: what the hand and the shoulder hold, hanging under and trailing behind the
// receiver.
#include <algorithm>
#include <cmath>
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

    double slant() const { return std::min(h * 0.36, (x1 - x0) * 0.4); }
    double front(double y) const { return x0 + slant() * y / h; }
    double back(double y) const { return front(y) + (x1 - x0) - slant(); }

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

void grip(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const GripForm g{0, p.width(), p.height(), true, false};
    drawGrip(p, s, g);
    if (showsDetail(p)) g.texture(p, s);
}

void gripWood(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const GripForm g{0, p.width(), p.height(), false, true};
    drawGrip(p, s, g);
    if (!showsDetail(p)) return;
    const double h = p.height();
    highlightLine(p, s, g.front(h * 0.2) + p.width() * 0.08, h * 0.2,
                  g.front(h * 0.75) + p.width() * 0.08, h * 0.75);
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

// A fixed stock's outline between `top` and `bottom`: the comb rising a little from the wrist
// (half the depth, at the left) to the heel, the butt the full depth at the right, the belly
// sweeping down from the wrist to the toe.
struct StockForm {
    double w, top, bottom;

    double depth() const { return bottom - top; }
    double pad() const { return std::clamp(w * 0.04, 0.0, depth() * 0.25); }
    double topAt(double x) const { return top + depth() * 0.08 * (1 - x / w); }
    double wrist() const { return top + depth() * 0.5; }
    double toeX() const { return w - pad() * 0.5; }
    double bellyAt(double x, double from, double fromY) const {
        const double u = std::clamp((x - from) / std::max(toeX() - from, 1e-9), 0.0, 1.0);
        return fromY + (bottom - fromY) * std::pow(u, 1.3);
    }

    void topAndButt(VectorPainter& p) const {
        const double r = std::min(w, depth()) * 0.06;
        p.moveTo(0, topAt(0));
        p.lineTo(w - r, top);
        p.curveTo(w, top, w, top, w, top + r);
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
// body, the darker pad across the butt and the comb's lit line.
template <class Outline>
void drawStock(VectorPainter& p, const Shade& s, const StockForm& f, Outline outline) {
    p.save();
    p.setEvenOdd(true);
    outline(p);
    fillBody(p, s, f.top, f.bottom);
    if (showsDetail(p)) {
        p.save();
        outline(p);
        p.clip();
        p.rect(f.w - f.pad(), f.top, f.pad(), f.depth());
        fillBodyAcross(p, deeper(s, 0.75f), f.w - f.pad(), f.w);
        highlightLine(p, s, f.w - f.pad(), f.top, f.w - f.pad(), f.bottom);
        p.restore();
        highlightLine(p, s, f.w * 0.05, f.topAt(f.w * 0.05) + f.depth() * 0.06, f.w * 0.85,
                      f.topAt(f.w * 0.85) + f.depth() * 0.06);
        outline(p);
        p.stroke(s.edge, edgeWidth(p));
    }
    p.restore();
}

void drawStock(VectorPainter& p, const Shade& s, const StockForm& f) {
    drawStock(p, s, f, [&](VectorPainter& q) { f.path(q); });
}

void stock(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    drawStock(p, s, {p.width(), 0, p.height()});
}

void stockSkeleton(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const StockForm f{p.width(), 0, p.height()};
    const double strut = f.depth() * 0.14;
    const double x0 = f.w * 0.28, x1 = f.w - f.pad() - f.w * 0.08;
    auto outline = [&](VectorPainter& q) {
        f.path(q);
        std::vector<Point> hole;
        const int steps = 8;
        for (int i = 0; i <= steps; ++i) {
            const double x = x0 + (x1 - x0) * i / steps;
            hole.push_back({x, f.topAt(x) + strut});
        }
        for (int i = steps; i >= 0; --i) {
            const double x = x0 + (x1 - x0) * i / steps;
            hole.push_back({x, f.bellyAt(x, 0, f.wrist()) - strut});
        }
        q.polygon(hole);
    };
    drawStock(p, s, f, outline);
}

void stockThumbhole(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const StockForm f{w, 0, h};
    const double gripBack = w * 0.22, bridge = h * 0.6;
    auto outline = [&](VectorPainter& q) {
        f.topAndButt(q);
        f.belly(q, gripBack, bridge);
        // The pistol grip hangs from the wrist, raked back, to the foot of the box.
        const double foot = h - std::min(w * 0.07, h * 0.2);
        const double over = h + (h - foot) / 3;
        q.lineTo(w * 0.28, foot);
        q.curveTo(w * 0.29, over, w * 0.12, over, w * 0.12, foot);
        q.lineTo(w * 0.02, h * 0.48);
        q.lineTo(0, h * 0.45);
        q.close();
        q.ellipse(w * 0.3, h * 0.36, w * 0.06, h * 0.13);
    };
    drawStock(p, s, f, outline);
}

// An adjustable cheek piece in x0..x1 by y0..y1: a block with a rounded top riding on two
// posts that reach down to the comb.
void cheekPiece(VectorPainter& p, const Shade& s, double x0, double x1, double y0, double y1) {
    const double w = x1 - x0, h = y1 - y0, block = h * 0.58;
    const double post = std::max(w * 0.07, p.pixel());
    for (double at : {0.22, 0.78}) {
        p.rect(x0 + w * at - post / 2, y0 + block * 0.9, post, h - block * 0.9);
        fillBodyAcross(p, s, x0 + w * at - post / 2, x0 + w * at + post / 2);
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

void stockFolding(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double plate = std::clamp(w * 0.08, p.pixel(), w * 0.3);
    const double r = std::min(h * 0.2, w * 0.1), ky = std::max(h * 0.25, r);
    const double bar = std::max(h * 0.08, p.pixel());
    const double from = r * 1.5, to = w - plate * 0.5;
    strutPath(p, {from, ky - r * 0.5}, {to, h * 0.1}, bar);
    fillBody(p, s, h * 0.05, ky);
    strutPath(p, {from, ky + r * 0.5}, {to, h * 0.88}, bar);
    fillBody(p, s, ky, h * 0.92);
    // The hinge: a block on the receiver's end with the knuckle the frame swings on.
    p.roundedRect(0, ky - r, r * 2.2, r * 2, r * 0.4);
    fillBody(p, s, ky - r, ky + r);
    p.ellipse(r * 1.2, ky, r * 0.8, r * 0.8);
    fillBody(p, s, ky - r * 0.8, ky + r * 0.8);
    if (showsDetail(p)) screwHead(p, s, r * 1.2, ky, r * 0.3);
    p.roundedRect(w - plate, 0, plate, h, plate * 0.4);
    fillBodyAcross(p, deeper(s, 0.4f), w - plate, w);
}

void stockTelescopic(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const double tubeTop = h * 0.05, tubeBottom = h * 0.3, front = w * 0.35;
    tube(p, s, 0, w * 0.8, tubeTop, tubeBottom);
    knurledCap(p, s, 0, tubeTop * 0.2, std::max(w * 0.05, p.pixel()),
               tubeBottom - tubeTop * 0.2 + h * 0.04);
    // The stock body rides on the tube's rear and grows to the full butt.
    p.moveTo(front, h * 0.42);
    p.lineTo(front, h * 0.04);
    p.curveTo(front, 0, front, 0, front + w * 0.04, 0);
    p.lineTo(w, 0);
    p.lineTo(w, h);
    p.lineTo(w * 0.8, h);
    p.curveTo(w * 0.62, h * 0.85, w * 0.5, h * 0.45, w * 0.42, h * 0.42);
    p.close();
    fillBody(p, s, 0, h);
    const double pad = std::clamp(w * 0.05, p.pixel(), w * 0.2);
    p.rect(w - pad, 0, pad, h);
    fillBodyAcross(p, deeper(s, 0.75f), w - pad, w);
    // The latch lever lies along the body's underside, pivoting at its front.
    p.polygon({{front + w * 0.01, h * 0.42},
               {front + w * 0.21, h * 0.44},
               {front + w * 0.2, h * 0.5},
               {front + w * 0.02, h * 0.49}});
    fillBody(p, deeper(s, 0.3f), h * 0.42, h * 0.5);
    if (!showsDetail(p)) return;
    p.roundedRect(w * 0.62, h * 0.2, w * 0.22, h * 0.14, h * 0.07);
    fillRecess(p, s);
    highlightLine(p, s, w * 0.06, tubeTop + h * 0.05, front, tubeTop + h * 0.05);
}

void stockCheek(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    const StockForm f{w, h * 0.24, h};
    drawStock(p, s, f);
    cheekPiece(p, s, w * 0.4, w * 0.82, 0, f.topAt(w * 0.8) + f.depth() * 0.02);
}

void cheekPad(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    cheekPiece(p, s, 0, p.width(), 0, p.height());
}

void buttPad(VectorPainter& p, const Shade& s, const ShapeDetail&) {
    const double w = p.width(), h = p.height();
    p.roundedRect(0, 0, w, h, std::min(w * 0.35, h * 0.1));
    fillBodyAcross(p, s, 0, w);
    if (!showsDetail(p)) return;
    const double spacing = std::max(w * 0.5, 3 * p.pixel());
    const int grooves = std::clamp(int((h * 0.8) / spacing), 1, 14);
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
    t["grip_panel"] = gripPanel;
    t["thumbrest"] = thumbrest;
    t["stock"] = stock;
    t["stock_skeleton"] = stockSkeleton;
    t["stock_thumbhole"] = stockThumbhole;
    t["stock_folding"] = stockFolding;
    t["stock_telescopic"] = stockTelescopic;
    t["stock_cheek"] = stockCheek;
    t["cheek_pad"] = cheekPad;
    t["butt_pad"] = buttPad;
}

}  // namespace host::furniture
