// The shaded, labelled box drawn where a picture file is absent, and the soft glow and beam
// that stand in for a light (a muzzle flash, a weapon light's beam).
#pragma once

#include <string>

#include "engine/canvas.hpp"

struct SDL_Surface;

namespace engine {

class Fonts;

// A w by h pixel RGBA32 surface (the caller owns it): a rounded box filled with `color`,
// lit from above (a lighter top edge, a darker bottom edge) with a 1-px darker outline,
// and `label` centred in it where `fonts` can render it and it fits. `pixelScale` is
// pixels per content unit, so corners and lettering keep their look on scaled windows.
SDL_Surface* drawStandIn(int w, int h, Color color, const std::string& label, Fonts* fonts,
                         double pixelScale = 1);

// A w by h pixel RGBA32 surface (the caller owns it): an ellipse of light filling it, white
// hot at the centre, `color` further out, fading to nothing at its edge, so that drawn with
// additive blending it brightens what lies beneath without a box's edges.
SDL_Surface* drawGlow(int w, int h, Color color);

// A w by h pixel RGBA32 surface (the caller owns it): a cone of light from the middle of its
// right edge widening leftwards to fill its height, brightest at the apex and fading along its
// length and towards its sides to nothing at every edge, for additive drawing like the glow.
SDL_Surface* drawBeam(int w, int h, Color color);

}  // namespace engine
