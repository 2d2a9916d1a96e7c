// The surfaces a drawn part is made of: how each finish takes the light (blued or parkerised
// steel, anodised aluminium, polymer, wood, rubber, brass), and the fills that give a
// silhouette its body, its lit top edge, its shaded underside and its outline.
#pragma once

#include "engine/canvas.hpp"
#include "engine/vector_painter.hpp"

namespace host {

enum class Finish { Blued, Parkerised, Aluminium, Polymer, Wood, Rubber, Brass, Bright };

struct Shade {
    engine::Color base;   // the body where the light falls evenly
    engine::Color light;  // the top edge catching the light
    engine::Color dark;   // the underside turned from it
    engine::Color edge;   // the outline
    double gloss = 0.3;   // how bright a band the highlight draws (0 matt .. 1 polished)
    bool grain = false;   // wood: a few darker grain lines run along it
};

Shade shadeOf(Finish finish);
// The same surface in another colour: a pattern layer drawn over the part, or a coloured
// alternative part, keeps the finish's light and dark but takes `tint`'s hue.
Shade tinted(const Shade& shade, engine::Color tint);
engine::Color mixColor(engine::Color a, engine::Color b, float t);
engine::Color withAlpha(engine::Color c, float a);

// Fill the current path as a body lit from above across top..bottom (in the painter's units),
// then outline it; the path is forgotten.
void fillBody(engine::VectorPainter& p, const Shade& s, double top, double bottom);
// The same lit from the left across left..right: a part standing upright (a grip, a magazine)
// reads better shaded across its width.
void fillBodyAcross(engine::VectorPainter& p, const Shade& s, double left, double right);
// Fill the current path as a recess or a cut in the body (a port, a slot, a flute): darker,
// with a thin lit lower lip; the path is forgotten.
void fillRecess(engine::VectorPainter& p, const Shade& s);
// Fill the current path flat in the shade's darker tone (screws, pins, small raised details);
// the path is forgotten.
void fillDetail(engine::VectorPainter& p, const Shade& s, float darkness = 0.6f);
// A thin line in the highlight colour from (x0, y0) to (x1, y1): a lit ridge or edge.
void highlightLine(engine::VectorPainter& p, const Shade& s, double x0, double y0, double x1,
                   double y1);
// The outline width that reads at this picture's size: about a pixel, thinner on slivers.
double edgeWidth(const engine::VectorPainter& p);
// Whether a detail `length` units long spans at least `pixels` pixels: below that it only
// muddies the silhouette, so small pictures keep just the lit outline.
bool shows(const engine::VectorPainter& p, double length, double pixels = 2.5);
// How many details `pitch` apart fit along `span`, at least `least`: never more than one a
// pixel of the picture, however fine the pitch or long the span.
int countFitting(const engine::VectorPainter& p, double span, double pitch, int least = 0);
// A count worked out from a box's proportions, kept within least..most (least where it is no
// number), and only then made an int: a box of any proportions gives a count that fits.
int boundedCount(double count, int least, int most);
// Criss-crossed lines kept inside the current path (the path is used up): the grip of a
// knurled knob or a rod's head in the box x, y, w, h.
void knurl(engine::VectorPainter& p, const Shade& s, double x, double y, double w, double h);
// The same shifted by `phase` of its pitch, as a knurled rod turned about its length shows it.
void knurlTurned(engine::VectorPainter& p, const Shade& s, double x, double y, double w, double h,
                 double phase);

}  // namespace host
