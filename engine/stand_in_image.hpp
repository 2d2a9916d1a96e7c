// The shaded, labelled box drawn where a picture file is absent, and the soft glow that stands
// in for a light (a muzzle flash).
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

}  // namespace engine
