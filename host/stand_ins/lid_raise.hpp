// A lid hinged on its gun (a belt-fed gun's feed cover) turns up about its hinge with what it
// carries. Drawn as it lies shut, its side plates run down over the tray beneath it, so that
// turned up that depth would stand as a slab as deep as its box. A part whose shape has a drawing
// of its own for the lid turned up ("<shape>_raised": the lid at its own thickness, what it
// carries under it) is drawn so whenever it stands turned from the way it lies shut, its box and
// touch area kept; shut, it is drawn as its look draws it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

// The shape a part drawn as `shape` is drawn as turned up: empty where it has none.
std::string raisedShape(const std::string& shape);

class StandInLids {
  public:
    // A drawn part: one whose shape has a drawing for it turned up is a lid.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Every lid's own drawing again.
    void takeAway();
    // Draws each lid under `root` as it stands now: turned up from the way it lies shut in
    // `root`, or shut. Returns whether any lid's drawing changed.
    bool place(const engine::Group& root, engine::Assets& assets);

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        std::string raised;
        engine::TexturePtr own;  // the drawing as its look draws it, shut
        engine::TextureRegion region;
        bool turned = false;
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
