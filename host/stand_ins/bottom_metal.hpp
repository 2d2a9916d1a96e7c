// Shows a lower receiver whole where a stock is drawn over its body. On a rifle whose stock is
// laid over the chassis (a bolt-action rifle's), the layout stacks the stock over the lower, and
// the stock's belly then runs across the lower's body from its magazine well to its trigger
// guard: the well and the guard hang out below the stock as if from it, the body that carries
// them hidden. On the real rifle the well and the guard are one bottom metal seen whole between
// the stock's fore part and its wrist. So where a lower that closes its side over its magazine
// shows below a stock drawn over it in two stretches (its well and its guard) with the stock
// over its body between them, the stock (and each of its pattern layers) is cleared from the
// front of the first stretch to the rear of the last, wherever the lower paints: the lower is
// seen whole there, the stock meeting it round its edges (its belly still closing the guard's
// loop under the lower's body). A stock whose body runs on below the well and the guard (a deep
// sporter's belly, the lower hidden in its inlet) holds the bottom metal let into it: the stock is
// left whole, and the lower's bottom metal is drawn in its finish as a plate along the belly's
// underside under the lower's length, from the well's rear to past the guard hung there. The
// boxes, anchors and touches stay as the layout gives them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/cleared_drawing.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInBottomMetal {
  public:
    // How far the stock's belly must run on below the lower's underside for the stock to hold
    // the bottom metal let into its belly, rather than meet the lower round its edge (content
    // units).
    static constexpr double kDeepBelly = 6;
    // A drawn part: a lower that closes its side over its magazine, a stock, or another part the
    // stock's pattern layers may be.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Gives each part cleared over a lower its own drawing again.
    void takeAway();
    // Clears each stock under `root` drawn over a lower's body between its well and its guard,
    // as the lower is drawn now, where `wellClosed` says the lower closes its side over the
    // magazine standing in it: called once the lower is run up to the part it meets and the
    // guard is drawn on it, before the joins and the openings cut for the parts the user works.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                const std::function<bool(const engine::DisplayObject&)>& wellClosed);

  private:
    using Drawn = ClearedDrawing;
    std::vector<Drawn> drawn_;
};

}  // namespace host
