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

}  // namespace host
