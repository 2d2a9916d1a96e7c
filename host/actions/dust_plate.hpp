// The dust plate over the ejection port, pushed aside by the carrier as the bolt runs back: its
// frame follows the bolt's travel and nothing else works it.
#pragma once

#include <memory>

#include "engine/display_object.hpp"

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

  private:
    void show(double boltX);
    Host& host_;
    std::weak_ptr<engine::DisplayObject> drawn_;
};

}  // namespace host
