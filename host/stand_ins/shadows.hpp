// Keeps a drawn shadow the silhouette of the part it falls from. A shadow without its own
// picture is the part's drawing in black, but the layouts give some shadows a frame of their
// own size (a stock's shadow sheet is a fraction of the stock's), and the part's drawing may
// since have had an opening cut in it: the shadow takes the part's box and its drawing as it
// now is, so no block of shadow shows where the part has none.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"

namespace host {

class Parts;

class StandInShadows {
  public:
    // A shadow drawn without its own picture.
    void add(const std::shared_ptr<engine::Image>& shadow);
    // Fits each drawn shadow named "<part>_shadow" to that part: called once the parts'
    // drawings are settled (joins drawn, openings cut). A part `drawnPast` says is drawn on past
    // its box (a stock reaching its receiver) or moved in it (a grip laid behind its trigger)
    // casts its shadow in the pose it is drawn in.
    using DrawnPast = std::function<bool(const engine::DisplayObject& part)>;
    // A part `piece` says shows a piece of its drawing alone (a stock folded behind its
    // receiver, seen only past it) casts that piece's shadow, drawn past as it is.
    // A part `uncut` gives a drawing for was cut open to show parts without shadows of their
    // own (a catch) drawn through the opening: those parts fill it, so its shadow is cast by
    // that drawing and carries no opening of light where they show.
    using Uncut = std::function<engine::TexturePtr(const engine::Image& part)>;
    // A part `beneath` gives a piece for casts that piece too, where it hangs nothing of its
    // own: a shadow reaching on under a slim join to what stands beside it.
    using Beneath =
        std::function<std::optional<engine::Image::Underlay>(const engine::Image& part)>;
    void settle(const Parts& parts, engine::Assets& assets, const DrawnPast& drawnPast = {},
                const DrawnPast& piece = {}, const Uncut& uncut = {}, const Beneath& beneath = {});

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> shadow;
        engine::TexturePtr original;
        engine::TextureRegion region;  // of the original
        double width = 0, height = 0;
        float alpha = 1;  // the shadow's own depth
        // The shadow's own pose, while the last settle laid it as its part is drawn past its box.
        std::optional<std::optional<engine::Transform>> ownPose;
        std::optional<std::optional<engine::Point>> ownShift;  // and its own held shift
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
