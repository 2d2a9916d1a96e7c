// What the modular carbines with a drawn cocker standing ahead of the bolt (acr, hk433) share
// over the template: their short stroke, the cocker that stays put while the bolt runs, the
// drawn stop pressed down, their hammer and lever, and the way their folding telescopic stock is
// cut and worked. Each maker gives the values both guns take; a gun sets its own places.
#pragma once

#include "host/actions/stock/params.hpp"
#include "layouts/families/modular_carbine/modular_carbine.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

// The bolt cocks the hammer over its first 50, throws the case at 80 without carrying it, feeds
// at 85 and is held open at 115 of its `end`, closing at 48; the case is thrown hard up and back.
void shortStrokeBolt(ModularCarbine& g, double end);

// A drawn cocker (dx from the bolt, hung by its edge `anchorX`) that neither rides nor hooks the
// bolt, in its group (groupDx, groupDy) off the cocker's place on its anchor `groupAnchor`.
void standingCocker(ModularCarbine& g, double dx, double anchorX, double groupDx, double groupDy,
                    engine::Point groupAnchor);

// A drawn stop at (dx, dy) from the centre, pressed down: it holds the bolt open 1 below where it
// rests and, pushed 4 down, lets the bolt go.
PartSpec pressedDownStop(double dx, double dy, host::PartInfo info);

// The hammer at (168, -23) on its pivot (0.33, 0.82), half cocked at 10, full at 63 of 65; the
// lever at single and full at `single` and `full` degrees, its drag also reversed along y out of
// single upward and out of full either way.
void standingCockerLockwork(ModularCarbine& g, double single, double full);

// The stock body and its butt cut from frames of `frame` (the body's 20 frames 3 across, the
// butt's `buttFrames` one above another), their shadows from frames of `shadow`; the body folds
// by a drag on `body`, and unfolded the butt slides out `distance` onto `steps` stops by a drag
// on `butt`. The stock stands at (x, y) from the centre.
void foldingTelescopicStock(host::StockParams& s, double x, double y, engine::Point frame,
                            engine::Point shadow, StockTouch body, int buttFrames, StockTouch butt,
                            double distance, int steps);

}  // namespace layouts
