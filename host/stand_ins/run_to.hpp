// Runs a part on along its line to the part ahead of it that it runs to. The layouts place some
// parts by where their picture's end meets the part ahead (a gas tube by where its plug enters
// the gas block or the front sight's block), and a box the catalogue's size then stands a few
// units short of that part. The real part runs into it: the gas tube is held in the block. So a
// part whose catalogue names the part it runs to (`runs_to`) is drawn spread on along its line
// from its far end to where that part is first drawn there, its box and touch area kept where
// the layout gives them; a part standing further off than a short reach is left to the joins. A
// well so run on to the hand guard ahead of it, where the guard laps back over the magazine's
// top, runs on beneath the guard to the magazine's front, closed round it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInRunTo {
  public:
    // A drawn part: one whose look names the part it runs to may be drawn on to it, and so may
    // each pattern layer over it.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws every such part in its box again.
    void takeAway();
    // Draws each such part under `root` on along its line to the part it runs to, where its box
    // stands short of that part's drawing: called before the hand guards are run up to it.
    void settle(const Parts& parts, const engine::Group& root);
    // Draws each part so run on that is drawn over the gun's magazine (a well) on beneath the
    // part it meets to the magazine's front, where the magazine, as it is drawn now, is seen
    // standing out ahead of its end beside that part (below a hand guard lapping back over the
    // magazine's top): a well closes round the magazine's top. Called once the magazine is drawn
    // about its column.
    void closeRoundTheMagazine(const Parts& parts, const engine::Group& root);
    // Whether the last settle drew `part` on past its box (its shadow follows it).
    bool runs(const engine::DisplayObject& part) const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        std::string runsTo;  // the part (its category) it runs to
        // The pose it was drawn in before the last settle ran it on, and the one it set.
        std::optional<engine::Transform> own, ran;
        bool running = false;
        double reach = 0;     // how far past its box's end it runs on, in its own units
        bool toLeft = false;  // past its box's left end, else its right
    };
    // Spreads the part's drawing on over its box and `reach` past its left or right end.
    static void spread(Drawn& d, engine::Image& image, double reach, bool toLeft);
    std::vector<Drawn> drawn_;
};

}  // namespace host
