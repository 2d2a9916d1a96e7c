// The dust plate over the ejection port, pushed aside by the carrier as the bolt runs back: its
// frame follows the bolt's travel and nothing else works it. And the dust cover (`dustcover` of
// type "open"), thrown open by the bolt drawn past its dustcover_x and left open, that a tap
// shuts or opens.
#pragma once

#include <memory>
#include <optional>

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"

namespace host {

class Host;
struct BoltTravel;

class DustPlateAction {
  public:
    explicit DustPlateAction(Host& host) : host_(host) {}
    // Follows every move of the bolt (`boltX`) from now on and draws the plate where the bolt
    // stands; the frame shown is `dustPlateFrame`.
    void start();
    // A plate fitted anew is drawn at once at the frame the bolt's travel gives.
    void update();
    // The frame (1 closed .. `frames` open) of a plate with the bolt `boltX` behind its closed
    // place: open in even steps until the bolt reaches its extract stop, where the case leaves
    // through the port (the end of the stroke where the record gives none), open behind it.
    static int frameFor(const BoltTravel& travel, double boltX, int frames);

    // A tap on the dust cover shuts it when open (back through its frames where is_revert,
    // at once otherwise) and opens it when shut. Nullopt for a part that is no such cover.
    std::optional<bool> touchCover(const engine::TouchEvent& e, engine::DisplayObject* cover);
    // Whether the dust cover is open or on its way open (false without one).
    bool coverOpen() const;
    // Frames of the dust cover's swing, each this long.
    static constexpr double kCoverFrameMs = 25;

  private:
    void show(double boltX);
    // The bolt at boltX behind its closed place: drawn past dustcover_x it opens the cover.
    void coverOnBolt(double boltX);
    void sendCover(bool open);
    Host& host_;
    std::weak_ptr<engine::DisplayObject> drawn_;
};

}  // namespace host
