// The range scene: the gun in hand, drawn small at the bottom right and still worked by touch,
// the range's targets standing at their places, a crosshair the user drags over the range, and
// every round the gun fires landing at the crosshair; the figures of the round at the top and
// buttons to go back to the gun, choose another range and start the figures again.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gun_status_line.hpp"
#include "app/range_session.hpp"
#include "app/scene.hpp"
#include "engine/text.hpp"
#include "engine/texture.hpp"
#include "ranges/target_art.hpp"

namespace app {

class RangeScene : public Scene {
  public:
    // The range chosen last (kept in the store), else the first one.
    explicit RangeScene(AppShell& shell);
    std::string name() const override { return "range"; }
    void build(engine::Group& ui) override;
    void frame(double dtMs) override;
    void teardown() override;
    void back() override;

    RangeSession* range() { return range_.get(); }

  private:
    void choose(const std::string& range);
    void buildTargets();
    void placeCrosshair();
    void showShot(const RangeShot& shot);
    void refreshFigures();

    std::unique_ptr<RangeSession> range_;
    engine::GroupPtr backdrop_, targetLayer_, marks_, crosshair_;
    std::vector<engine::GroupPtr> targetViews_;  // one per target of the session, in its order
    std::vector<bool> shownDown_;
    // The targets' images by name, drawn once for the range on screen.
    std::map<std::string, std::pair<std::shared_ptr<engine::Texture>, ranges::TargetArt>> art_;
    std::shared_ptr<engine::Text> figures_, status_;
    std::optional<StatusLine> shownStatus_;
    std::string shownFigures_;
    bool entered_ = false;
    // The gun's placement in the gun scene, given back when the user leaves.
    double gunX_ = 0, gunY_ = 0, gunXScale_ = 1, gunYScale_ = 1;
    bool gunPlaced_ = false;
};

}  // namespace app
