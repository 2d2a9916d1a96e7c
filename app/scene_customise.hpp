// The customisation screen: a marker for every customisable category over the gun and a button
// for every accessory slot; choosing one lists what can be fitted there (parts with their
// colour patterns, or accessories with the directions they can face) and fits the choice.
#pragma once

#include <optional>
#include <string>

#include "app/scene.hpp"

namespace app {

class CustomiseScene : public Scene {
  public:
    using Scene::Scene;
    std::string name() const override { return "customise"; }
    void build(engine::Group& ui) override;
    void teardown() override;
    // Closes the open list, or with none open goes back to the gun.
    void back() override;

  private:
    // Shows the list of a category ("stock") or a slot ("accessory2"); "" closes it.
    void open(const std::string& key);
    void buildPanel();
    // Back to the gun screen.
    void leave();
    void partRows(engine::Group& panel, double& y, double x0, double w);
    void slotRows(engine::Group& panel, double& y, double x0, double w, int slot);
    // Runs a change of what is fitted at the next frame, then shows the screen anew.
    void apply(std::function<void()> change);
    // Says why a part the user chose was not fitted.
    void refusedFit(const std::string& category, const std::optional<std::string>& asked);

    engine::Group* ui_ = nullptr;
    engine::GroupPtr panel_;
    std::string openKey_;
};

}  // namespace app
