#include <SDL.h>

#include <algorithm>

#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

// A shadow one part casts on another: dark and soft-edged, whatever the shade.
void shadow(engine::VectorPainter& p, const Shade&, const ShapeDetail&) {
    const double w = p.width(), h = p.height(), soft = std::min(w, h) * 0.12;
    for (int i = 0; i < 3; ++i) {
        const double in = soft * i / 2;
        p.roundedRect(in, in, w - 2 * in, h - 2 * in, soft);
        p.fill(engine::Paint::flat({0, 0, 0, 0.09f}));
    }
}

// A part the layout builds in a box larger than a placeholder's that the real gun does not show
// where the box stands (the catalogue's `stand_in` names it): nothing is drawn, so it casts no
// shadow either.
void unseen(engine::VectorPainter&, const Shade&, const ShapeDetail&) {}

}  // namespace

ShapeDraw orBlock(ShapeDraw draw) {
    return [draw](engine::VectorPainter& p, const Shade& s, const ShapeDetail& d) {
        if (std::min(p.width(), p.height()) >= p.pixel() * 3) return draw(p, s, d);
        p.rect(0, 0, p.width(), p.height());
        fillBody(p, s, 0, p.height());
    };
}

const ShapeTable& shapeTable() {
    static const ShapeTable table = [] {
        ShapeTable t;
        addLongShapes(t);
        addBodyShapes(t);
        addActionShapes(t);
        addFurnitureShapes(t);
        addAmmoShapes(t);
        addRevolverShapes(t);
        t["shadow"] = shadow;
        t["unseen"] = unseen;
        return t;
    }();
    return table;
}

bool isPlaceholderBox(double w, double h) {
    return w <= kPlaceholderSide && h <= kPlaceholderSide;
}

SDL_Surface* drawShape(const std::string& shape, const Shade& s, const ShapeDetail& d, double w,
                       double h, double pixelsPerUnit) {
    engine::VectorPainter p(w, h, pixelsPerUnit);
    const ShapeTable& t = shapeTable();
    if (auto it = t.find(shape); it != t.end()) {
        it->second(p, s, d);
    } else {
        p.roundedRect(0, 0, p.width(), p.height(), std::min(p.width(), p.height()) * 0.15);
        fillBody(p, s, 0, p.height());
    }
    return p.toSurface();
}

SDL_Surface* drawShapeWithin(const std::string& shape, const Shade& s, const ShapeDetail& d,
                             double w, double h, double sw, double sh, int x, int y,
                             double pixelsPerUnit) {
    SDL_Surface* whole = engine::VectorPainter(w, h, pixelsPerUnit).toSurface();
    SDL_Surface* drawn = drawShape(shape, s, d, sw, sh, pixelsPerUnit);
    if (whole && drawn) {
        SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
        SDL_Rect at{x, std::clamp(y, 0, std::max(0, whole->h - drawn->h)), drawn->w, drawn->h};
        SDL_BlitSurface(drawn, nullptr, whole, &at);
    }
    if (drawn) SDL_FreeSurface(drawn);
    return whole;
}

void drawPictureOver(const SDL_Surface* picture, SDL_Surface* onto, int x, int y) {
    if (!picture || !onto) return;
    // Each pixel of the picture over the one beneath, both straight-alpha RGBA32 pictures of the
    // painter's, each colour weighed by how much of it shows: done here so a headless picture
    // never hands the blend to SDL.
    for (int row = std::max(0, -y); row < picture->h && y + row < onto->h; ++row) {
        const auto* from = static_cast<const Uint8*>(picture->pixels) + row * picture->pitch;
        auto* to = static_cast<Uint8*>(onto->pixels) + (y + row) * onto->pitch;
        for (int col = std::max(0, -x); col < picture->w && x + col < onto->w; ++col) {
            const Uint8* sp = from + col * 4;
            Uint8* dp = to + (x + col) * 4;
            const int sa = sp[3], da = dp[3] * (255 - sa) / 255, a = sa + da;
            if (a == 0) continue;
            for (int c = 0; c < 3; ++c) dp[c] = Uint8((sp[c] * sa + dp[c] * da + a / 2) / a);
            dp[3] = Uint8(a);
        }
    }
}

void drawShapeOver(SDL_Surface* onto, const std::string& shape, const Shade& s,
                   const ShapeDetail& d, double w, double h, int x, int y, double pixelsPerUnit) {
    SDL_Surface* drawn = onto ? drawShape(shape, s, d, w, h, pixelsPerUnit) : nullptr;
    if (!drawn) return;
    drawPictureOver(drawn, onto, x, y);
    SDL_FreeSurface(drawn);
}

}  // namespace host
