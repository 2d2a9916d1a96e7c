// The pouch: the gun's stored magazines (a revolver's speedloaders), each with its part's
// picture, its rounds and capacity, which is in the gun and which goes in next; buttons to load
// one in the loading view, choose the next one, remove an empty one, add an empty one of any
// magazine part the catalogue offers and put a part's magazine in the gun.
#pragma once

#include <functional>

#include "app/scene.hpp"
#include "host/magazine_pouch.hpp"

namespace app {

class PouchScene : public Scene {
  public:
    using Scene::Scene;
    std::string name() const override { return "pouch"; }
    void build(engine::Group& ui) override;
    void back() override;

  private:
    // Runs a change of the pouch at the next frame, says a refusal, and shows the pouch anew.
    void apply(std::function<host::PouchAnswer()> change);
    void magazineRows(engine::Group& ui);
    void partRows(engine::Group& ui);

    engine::Group* ui_ = nullptr;
};

}  // namespace app
