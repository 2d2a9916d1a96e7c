// Draws the block a long-barrelled pistol's barrel is locked into at the frame's front. On such
// a pistol the barrel's rear lies in a block standing on the frame ahead of the slide, the
// takedown lever's shaft across it holding the barrel there; the layouts give the block a box of
// its own by where its picture lay, clear below the barrel and clear above the frame, so that a
// block drawn in that box floats over the frame's front, held only by the lever. A part drawn as
// "barrel_block" is drawn from the underside of what the gun draws above it down to the top of
// what it draws below it, across its box, running a little into both (beneath them, hidden):
// the barrel sits in it and it stands on the frame. Its box stays as the layout gives it.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

// Whether a part drawn as `shape` is a block drawn from the part above it down to the part below.
bool spansBetween(std::string_view shape);

class StandInBarrelBlock {
  public:
    // A drawn part: one drawn as "barrel_block" spans the gap it stands in.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Every block back in its box.
    void takeAway();
    // Draws each block under `root` from what stands above it down to what stands below it:
    // called whenever the stacking has been settled, before anything is joined to it.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Whether the last settle drew `part` elsewhere than its box (its shadow follows it).
    bool places(const engine::DisplayObject& part) const;
    // Where the last settle drew `part`, from what stands above it down to what stands below, in
    // the part's own units: what meets that meets the block. None where it drew it in its box.
    std::optional<engine::Bounds> spanOf(const engine::DisplayObject& part) const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        engine::TexturePtr own;  // the drawing as its look draws it, in its box
        bool posed = false;
        engine::Bounds span;  // where it is drawn, posed, in its own units
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
