/*
 * Turns a finish into a small set of colours and paints a picture's current path with them. A
 * caller takes a Shade from a finish, perhaps recolours it, lays a path in the painter and hands
 * both to one of the fills, which use that path up. The fills keep no state of their own, so what
 * carries from one call to the next is the painter's path and clip. Line widths and detail counts
 * are measured against the painter's pixel size, so the same shape stays readable at any scale.
 */
#include "host/stand_ins/finish.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets.hpp"

namespace host {

using engine::Color;
using engine::GradientStop;
using engine::Paint;

// Straight-line mix in each channel, alpha included: t = 0 gives a, t = 1 gives b. t is not
// clamped.
Color mixColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

namespace {
// The white mixed in carries c's own alpha, so lightening never changes how opaque the colour is.
Color lighter(Color c, float t) {
    return mixColor(c, {1, 1, 1, c.a}, t);
}
Color darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// For a base red of 0.17 with light 0.45 and dark 0.55, the lit red is 0.17 + 0.83 * 0.45 = 0.54,
// the dark 0.09 and the edge 0.06.
Shade shadeFrom(Color base, float light, float dark, double gloss, bool grain = false) {
    return {base, lighter(base, light), darker(base, dark), darker(base, 0.35f), gloss, grain};
}
}  // namespace

Shade shadeOf(Finish finish) {
    switch (finish) {
        case Finish::Blued:
            return shadeFrom({0.17f, 0.18f, 0.21f, 1}, 0.45f, 0.55f, 0.55);
        case Finish::Parkerised:
            return shadeFrom({0.27f, 0.28f, 0.27f, 1}, 0.22f, 0.6f, 0.15);
        case Finish::Aluminium:
            return shadeFrom({0.24f, 0.25f, 0.27f, 1}, 0.35f, 0.6f, 0.35);
        case Finish::Polymer:
            return shadeFrom({0.13f, 0.13f, 0.12f, 1}, 0.2f, 0.6f, 0.12);
        case Finish::Wood:
            return shadeFrom({0.5f, 0.3f, 0.15f, 1}, 0.25f, 0.6f, 0.3, true);
        case Finish::Rubber:
            return shadeFrom({0.09f, 0.09f, 0.09f, 1}, 0.12f, 0.6f, 0.05);
        case Finish::Brass:
            return shadeFrom({0.72f, 0.56f, 0.24f, 1}, 0.45f, 0.55f, 0.7);
        case Finish::Bright:
            return shadeFrom({0.55f, 0.56f, 0.58f, 1}, 0.45f, 0.55f, 0.6);
    }
    // Each named finish has returned by now; this mid grey answers a value outside the enum.
    return shadeFrom({0.3f, 0.3f, 0.3f, 1}, 0.3f, 0.6f, 0.3);
}

// Only gloss and grain carry over from `shade`; its colours are not read.
Shade tinted(const Shade& shade, Color tint) {
    // The tint's hue at the shade's own brightness range, so light and dark still read.
    Shade s = shadeFrom(withAlpha(tint, 1), 0.3f, 0.6f, shade.gloss, shade.grain);
    // The fills read base.a back to fade their grain, lip and highlight lines, so it must hold the
    // tint's alpha.
    for (Color* c : {&s.base, &s.light, &s.dark, &s.edge}) c->a = tint.a;
    return s;
}

double edgeWidth(const engine::VectorPainter& p) {
    const double shorter = std::min(p.width(), p.height());
    // With a pixel of 1 unit, a box 24 high asks for 2 and gets 1.2, while one 3 high asks for
    // 0.25 and gets 0.5.
    return std::clamp(shorter / 12, p.pixel() * 0.5, std::max(p.pixel() * 1.2, 0.6));
}

void fillBody(engine::VectorPainter& p, const Shade& s, double top, double bottom) {
    // An empty or reversed range becomes one pixel deep, which keeps the division by span below
    // finite.
    if (bottom <= top) bottom = top + p.pixel();
    const double span = bottom - top;
    // Light from above: a bright lip, a glossy band just under it, the body, a shaded belly.
    const double lip = std::min(0.12, 2 * p.pixel() / span);
    // The lip is at most 0.12, so the third stop reaches 0.30 at most and the stops stay in rising
    // order.
    std::vector<GradientStop> stops = {
        {0, s.light},
        {lip, mixColor(s.light, s.base, 0.4f)},
        {0.18 + lip, mixColor(s.base, s.light, float(s.gloss * 0.6))},
        {0.45, s.base},
        {0.85, mixColor(s.base, s.dark, 0.6f)},
        {1, s.dark},
    };
    p.fill(Paint::linear(0, top, 0, bottom, stops), true);
    // The path outlives this stroke only for a grained shade, which still needs it as the clip
    // below.
    p.stroke(s.edge, edgeWidth(p), s.grain);
    if (!s.grain) return;
    // Wood: a few darker grain lines run along the body, inside its outline.
    p.save();
    p.clip();
    const Color line = withAlpha(s.dark, s.base.a * 0.35f);
    for (int i = 1; i < 6; ++i) {
        // Five lines at sixths of the height: over a span of 60 they start 10, 20, 30, 40 and 50
        // below the top.
        const double y = top + span * i / 6.0;
        p.moveTo(0, y);
        p.curveTo(p.width() * 0.3, y - span * 0.04, p.width() * 0.6, y + span * 0.05, p.width(),
                  y - span * 0.02);
        p.stroke(line, std::max(p.pixel(), span / 60));
    }
    p.restore();
}

// Grain lines are not drawn here, even for a shade that has grain.
void fillBodyAcross(engine::VectorPainter& p, const Shade& s, double left, double right) {
    if (right <= left) right = left + p.pixel();
    std::vector<GradientStop> stops = {
        {0, s.light},  {0.2, mixColor(s.base, s.light, float(s.gloss * 0.6))},
        {0.5, s.base}, {0.9, mixColor(s.base, s.dark, 0.6f)},
        {1, s.dark},
    };
    p.fill(Paint::linear(left, 0, right, 0, stops), true);
    p.stroke(s.edge, edgeWidth(p));
}

void fillRecess(engine::VectorPainter& p, const Shade& s) {
    p.fill(Paint::flat(mixColor(s.dark, s.edge, 0.5f)), true);
    p.stroke(withAlpha(s.light, s.base.a * 0.5f), edgeWidth(p) * 0.7);
}

void fillDetail(engine::VectorPainter& p, const Shade& s, float darkness) {
    p.fill(Paint::flat(mixColor(s.base, s.dark, darkness)));
}

void highlightLine(engine::VectorPainter& p, const Shade& s, double x0, double y0, double x1,
                   double y1) {
    p.moveTo(x0, y0);
    p.lineTo(x1, y1);
    p.stroke(withAlpha(s.light, s.base.a * 0.8f), edgeWidth(p) * 0.8);
}

bool shows(const engine::VectorPainter& p, double length, double pixels) {
    return length >= p.pixel() * pixels;
}

int countFitting(const engine::VectorPainter& p, double span, double pitch, int least) {
    // A pitch finer than a pixel counts as one pixel: span 10, pitch 0.1 and pixel 0.5 give 20,
    // not 100.
    const double fit = span / std::max(pitch, p.pixel());
    if (!(fit >= least)) return least;  // fewer, or no number at all
    // Capped while still a double, since converting one too large for an int is undefined.
    return int(std::min(fit, double(engine::kMaxTexturePixels)));
}

int boundedCount(double count, int least, int most) {
    // Written as a negation so that NaN, which fails every comparison, also gives `least`.
    if (!(count >= least)) return least;
    return count >= most ? most : int(count);
}

void knurl(engine::VectorPainter& p, const Shade& s, double x, double y, double w, double h) {
    knurlTurned(p, s, x, y, w, h, 0);
}

void knurlTurned(engine::VectorPainter& p, const Shade& s, double x, double y, double w, double h,
                 double phase) {
    // Too small for the pattern, but the path is still dropped, as callers expect it used up.
    if (!shows(p, std::min(w, h), 5)) return p.newPath();
    const double step = std::max(std::min(w, h) / 3, p.pixel() * 3);
    p.save();
    p.clip();
    // Starts at least h left of the box so the diagonals cover its near corner; the clip trims the
    // overshoot. Only the fraction of `phase` counts: with h 12 and step 4, phases 0.5 and 2.5
    // both start at -14.
    for (double o = -h - step + std::fmod(phase, 1.0) * step; o < w + h; o += step) {
        p.moveTo(x + o, y);
        p.lineTo(x + o + h, y + h);
        p.moveTo(x + o + h, y);
        p.lineTo(x + o, y + h);
    }
    p.stroke(withAlpha(mixColor(s.dark, s.edge, 0.5f), s.base.a * 0.8f), edgeWidth(p) * 0.8);
    p.restore();
}

}  // namespace host
