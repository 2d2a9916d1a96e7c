// The range scene: the gun in hand, drawn small at the bottom right and still worked by touch,
// the range's targets standing at their places, a crosshair the user drags over the range, and
// every round the gun fires landing at the crosshair; the figures of the round at the top and
// buttons to go back to the gun, choose another range and start the figures again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gun_status_line.hpp"
#include "app/range_session.hpp"
#include "app/scene.hpp"
#include "engine/text.hpp"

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
    // The range the range button changes to.
    std::optional<std::string> nextRange() const;
    // One target picture of the next range that is not drawn yet, drawn now, so that a change
    // to that range finds every picture it needs: a picture a frame keeps each frame short.
    void drawAhead();
    void buildTargets();
    void placeCrosshair();
    void showShot(const RangeShot& shot);
    void refreshFigures();

    std::unique_ptr<RangeSession> range_;
    std::unique_ptr<RangeSession> ahead_;  // the next range, laid out for its pictures
    bool aheadDrawn_ = false;
    engine::GroupPtr backdrop_, targetLayer_, marks_, crosshair_;
    std::vector<engine::GroupPtr> targetViews_;  // one per target of the session, in its order
    std::vector<bool> shownDown_;
    std::shared_ptr<engine::Text> figures_, status_;
    std::optional<StatusLine> shownStatus_;
    std::string shownFigures_;
    bool entered_ = false;
    // The gun's placement in the gun scene, given back when the user leaves.
    double gunX_ = 0, gunY_ = 0, gunXScale_ = 1, gunYScale_ = 1;
    bool gunPlaced_ = false;
};

}  // namespace app
