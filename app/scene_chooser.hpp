// The gun chooser: every registered gun by its name, grouped by family; choosing one opens it.
#pragma once

#include <string>

#include "app/scene.hpp"

namespace app {

class ChooserScene : public Scene {
  public:
    using Scene::Scene;
    std::string name() const override { return "chooser"; }
    void build(engine::Group& ui) override;
    // The back key leaves the app from here.
    void back() override;

  private:
    void turnTo(int page);
    engine::Group* ui_ = nullptr;
    int page_ = -1;  // -1: the page that holds the gun chosen last
};

}  // namespace app
