// Pieces the furniture shapes share: the same screw, clamp, strut and groove drawn the same way
// on a grip, a stock, a sight or a bipod, so the parts read as one family.
#pragma once

#include "host/stand_ins/shape.hpp"

namespace host::furniture {

void addStockShapes(ShapeTable& t);      // grips, stocks, cheek pieces, butt pads
void addMagazineShapes(ShapeTable& t);   // magazines, belt boxes, loaders, springs
void addAccessoryShapes(ShapeTable& t);  // bipods, sights, lights, lasers, launchers

// Whether the picture is big enough for details; below it a shape draws only its silhouette.
bool showsDetail(const engine::VectorPainter& p);
// Dark lines drawn on a body (grooves, texture, seams), fading with the shade's own alpha.
engine::Color lineTone(const Shade& s, float strength = 0.6f);
// The same surface turned further from the light: a far leg, a rubber pad, a floor plate.
Shade deeper(const Shade& s, float t);
engine::Point bezierAt(engine::Point a, engine::Point b, engine::Point c, engine::Point d,
                       double t);

// Add to the current path: a straight bar `thickness` wide from a to b.
void strutPath(engine::VectorPainter& p, engine::Point a, engine::Point b, double thickness);
// Continue the current path from `from` to `to` as `n` finger grooves cut `depth` to the right
// of the straight line (into a grip whose front faces left).
void fingerGrooves(engine::VectorPainter& p, engine::Point from, engine::Point to, int n,
                   double depth);
// Parallel strokes across x0..x1 by y0..y1 at `spacing`, slanting one way, or both ways when
// `crossed` (checkering); the caller clips them to the body.
void hatch(engine::VectorPainter& p, const Shade& s, double x0, double y0, double x1, double y1,
           double spacing, bool crossed);

void screwHead(engine::VectorPainter& p, const Shade& s, double cx, double cy, double r);
// A rail clamp: a block across x0..x1 by y0..y1 with the jaw and a cross-bolt nut, its narrow
// side on the rail (under a sight, or above a part hanging from the rail when `hanging`).
void railClamp(engine::VectorPainter& p, const Shade& s, double x0, double x1, double y0, double y1,
               bool hanging = false);
// A knurled cap (a turret, a knob): a lit block with a few upright ridges.
void knurledCap(engine::VectorPainter& p, const Shade& s, double x, double y, double w, double h);
// A round tube lying along x0..x1, its top at `top` and bottom at `bottom`, lit from above.
void tube(engine::VectorPainter& p, const Shade& s, double x0, double x1, double top,
          double bottom);

}  // namespace host::furniture
