// The gun scene: the gun worked by touch or mouse through its part actions, a status line
// that follows the gun, and the buttons to customise it, show its hints or how to work it, reset
// its parts, switch the sound and the language, and go back to the chooser.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/gun_status_line.hpp"
#include "app/scene.hpp"
#include "engine/text.hpp"

namespace app {

class GunScene : public Scene {
  public:
    using Scene::Scene;
    std::string name() const override { return "gun"; }
    void build(engine::Group& ui) override;
    void frame(double dtMs) override;
    void teardown() override;
    void back() override;

    // Shows "How to" over the gun until a touch dismisses it.
    void showHowTo();
    bool howToShown() const { return howto_ != nullptr; }

  private:
    void hideHowTo();
    void refreshStatus();
    void traceParts();

    std::shared_ptr<engine::Text> status_;
    engine::ObjectPtr backdrop_;
    engine::Group* ui_ = nullptr;
    engine::GroupPtr howto_;
    std::string pendingHint_;  // a hint part touched during this frame's dispatch
    bool dirty_ = true;
    std::optional<StatusLine> shown_;
};

}  // namespace app
