// The hint screen: a label on every part the gun has, with its name and how it is worked,
// pushed apart where labels would overlap and then joined to its part by a leader line.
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
