// The hint screen: the name of every part of the gun, each at its hint place.
#pragma once

#include "app/scene.hpp"

namespace app {

class HintsScene : public Scene {
  public:
    using Scene::Scene;
    std::string name() const override { return "hints"; }
    void build(engine::Group& ui) override;
    void back() override;
};

}  // namespace app
