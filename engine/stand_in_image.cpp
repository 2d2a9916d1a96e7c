/*
 * Paints pictures pixel by pixel into new RGBA32 surfaces, working from pixel centres. The
 * labelled box is made in two passes: paintBox() writes every pixel, then paintLabel() blends the
 * lettering over it. The glow and the beam put their light into alpha and let the colour run from
 * white to the one given. The three drawing functions return null when SDL cannot create the
 * surface.
 */
#include "engine/stand_in_image.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/fonts.hpp"

namespace engine {

namespace {
Color lighten(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
Color darken(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
// Alpha stays that of `a`, whatever t is.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
float clamp01(double v) {
    return float(std::clamp(v, 0.0, 1.0));
}

void paintBox(SDL_Surface* s, Color base, double scale) {
    const int w = s->w, h = s->h;
    const double hw = w / 2.0, hh = h / 2.0;
    // Slivers (a spring, a pin seen edge-on) are too small for corners and edges to read.
    const bool detailed = std::min(w, h) >= 4;
    // Capped at half of each side so that the corner arcs never overlap: at scale 1 a box 8 pixels
    // high gets 4, not 6.
    const double radius = detailed ? std::min({hw, hh, 6 * scale}) : 0;
    const int bevel = std::clamp(int(std::lround(2 * scale)), 1, std::max(1, h / 6));
    const Color outline = darken(base, 0.35f);

    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        const double v = (y + 0.5) / h;
        // Light from above: the body brightens towards the top and dims towards the bottom.
        Color body = v < 0.5 ? lighten(base, float(0.12 * (1 - 2 * v)))
                             : darken(base, float(1 - 0.2 * (2 * v - 1)));
        // Row 0 ends up under the outline, so counting up to and including `bevel` leaves that
        // many light rows in view.
        if (detailed && y <= bevel) body = lighten(base, 0.45f);
        if (detailed && y >= h - 1 - bevel) body = darken(base, 0.6f);
        for (int x = 0; x < w; ++x) {
            // Signed distance from the pixel centre to the rounded edge, negative inside.
            double qx = std::fabs(x + 0.5 - hw) - (hw - radius);
            double qy = std::fabs(y + 0.5 - hh) - (hh - radius);
            double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) +
                             std::min(std::max(qx, qy), 0.0) - radius;
            // Half a pixel inside the edge gives 1, on the edge 0.5 and half a pixel outside 0,
            // which smooths the corners.
            float coverage = clamp01(0.5 - outside);
            // Full outline from half a pixel inside the edge outwards, none from 1.5 pixels
            // inside: a ring one pixel wide.
            Color c = detailed ? mix(body, outline, clamp01(1.5 + outside)) : body;
            row[x] = SDL_MapRGBA(s->format, channelByte(c.r), channelByte(c.g), channelByte(c.b),
                                 channelByte(coverage * base.a));
        }
    }
}

void paintLabel(SDL_Surface* s, const std::string& label, Color base, Fonts& fonts, double scale) {
    const int minSize = 6;
    if (label.empty() || s->w < 8 || s->h < minSize) return;
    float luminance = 0.299f * base.r + 0.587f * base.g + 0.114f * base.b;
    Color ink = luminance > 0.55f ? Color{0.08f, 0.08f, 0.08f, 1} : Color{0.96f, 0.96f, 0.96f, 1};
    // Half the box's height within limits: 40 pixels at scale 1 asks for 20 and gets 14. The inner
    // max keeps the upper limit from falling below minSize at small scales.
    int size = std::clamp(int(s->h * 0.5), minSize, std::max(minSize, int(14 * scale)));
    SDL_Surface* t = fonts.render(label, size, ink);
    const int room = s->w - 4;
    if (t && t->w > room) {
        // Shrink to fit the width; a label too small to read is left out.
        int fitting = size * room / t->w;
        SDL_FreeSurface(t);
        // Size 14 at 120 pixels wide with room for 80 becomes 14 * 80 / 120 = 9.
        t = fitting >= minSize ? fonts.render(label, fitting, ink) : nullptr;
    }
    if (!t) return;
    SDL_Rect at{(s->w - t->w) / 2, (s->h - t->h) / 2, t->w, t->h};
    // Blending keeps the box visible around and between the letters.
    SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(t, nullptr, s, &at);
    SDL_FreeSurface(t);
}
}  // namespace

SDL_Surface* drawStandIn(int w, int h, Color color, const std::string& label, Fonts* fonts,
                         double pixelScale) {
    // Sides are raised to at least 1, since paintBox() divides by the height.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    paintBox(s, color, pixelScale);
    if (fonts && fonts->available()) paintLabel(s, label, color, *fonts, pixelScale);
    return s;
}

SDL_Surface* drawGlow(int w, int h, Color color) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const double rx = w / 2.0, ry = h / 2.0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Each offset is measured in half-axes, so d is 1 on the ellipse that touches the
            // surface's sides, whatever its proportions.
            const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double light = d >= 1 ? 0 : std::pow(1 - d, 1.6);
            // The core burns white; the colour shows towards the edge.
            const double white = std::max(0.0, 1 - d * 2.5);
            // Half white at d = 0.2 and the plain colour from 0.4 on. Channels must lie within 0
            // to 1 for the result to fit a byte.
            auto mix = [&](float c) { return Uint8(std::lround(255 * (c + (1 - c) * white))); };
            row[x] = SDL_MapRGBA(s->format, mix(color.r), mix(color.g), mix(color.b),
                                 Uint8(std::lround(255 * light * color.a)));
        }
    }
    return s;
}

SDL_Surface* drawBeam(int w, int h, Color color) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const double ry = h / 2.0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // t: 0 at the apex (right edge), 1 at the far end; the cone's half-height grows
            // from a narrow lens to the whole height.
            const double t = 1 - (x + 0.5) / w;
            // For a height of 100 the half-height grows from about 6 to about 50; it never reaches
            // zero, so the division below holds.
            const double spread = ry * (0.12 + 0.88 * t);
            const double across = std::abs(y + 0.5 - ry) / spread;
            // Falls off as a parabola: halfway from the axis to the cone's side, 0.75 of the light
            // is left.
            const double side = across >= 1 ? 0 : 1 - across * across;
            const double along = std::pow(1 - t, 1.5);
            const double light = side * along;
            // White near the lens, the colour further out.
            const double white = std::max(0.0, 1 - t * 6);
            // The white is gone a sixth of the way along the beam.
            auto mix = [&](float c) { return Uint8(std::lround(255 * (c + (1 - c) * white))); };
            row[x] = SDL_MapRGBA(s->format, mix(color.r), mix(color.g), mix(color.b),
                                 Uint8(std::lround(255 * light * color.a)));
        }
    }
    return s;
}

}  // namespace engine
