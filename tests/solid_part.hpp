// A part drawn solid over its whole box: the smallest drawing the stand-in rules can be checked
// against without a gun's layout.
#pragma once

#include <memory>
#include <string>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/vector_painter.hpp"

namespace stand_in_test {

// A part drawn solid over its whole box, w x h units, its top left corner at x, y.
inline std::shared_ptr<engine::Image> solidPart(engine::Assets& assets, double x, double y,
                                                double w, double h) {
    auto texture = assets.drawnKept("solid " + std::to_string(w) + "x" + std::to_string(h), w, h,
                                    [](double dw, double dh, double pixelsPerUnit) {
                                        engine::VectorPainter p(dw, dh, pixelsPerUnit);
                                        p.rect(0, 0, dw, dh);
                                        p.fill(engine::Paint::flat({0.2f, 0.2f, 0.2f, 1}));
                                        return p.toSurface();
                                    });
    auto image = std::make_shared<engine::Image>(texture, w, h);
    image->anchorX = 0, image->anchorY = 0;
    image->x = x, image->y = y;
    return image;
}

}  // namespace stand_in_test
