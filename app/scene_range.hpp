// The range scene: the gun in hand, drawn small at the bottom right and still worked by touch,
// the range's targets standing at their places, a crosshair the user drags over the range, and
// every round the gun fires landing at the crosshair; the figures of the round at the top and
// buttons to go back to the gun, choose another range, start the figures again and fire.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/gun_status_line.hpp"
#include "app/range_session.hpp"
#include "app/scene.hpp"
#include "engine/text.hpp"
#include "engine/touch_event.hpp"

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

    // Target pictures drawn in one frame at most; those that wait are drawn in the next ones.
    static constexpr int kPicturesPerFrame = 2;
    // How long after the range opens or changes its longest frame is traced.
    static constexpr double kFrameWatchMs = 1000;

  private:
    void choose(const std::string& range);
    // The range the range button changes to.
    std::optional<std::string> nextRange() const;
    // One target picture of the next range that is not drawn yet, drawn now, so that a change
    // to that range finds every picture it needs: a picture a frame keeps each frame short.
    void drawAhead();
    void buildTargets();
    // Puts the pictures of the targets still without one on them, drawing no more than
    // `newPictures` that are not drawn yet.
    void showPictures(int newPictures);
    // A touch on the range: a press aims, a drag moves the aim, a release on the range fires.
    bool touchRange(const engine::TouchEvent& e);
    // Whether a touch here is on the range, not on the gun or a control.
    bool onRange(engine::Point at) const;
    // Why a press fired nothing (on safe, empty...), shown for a while and traced by its id.
    void tellWhy(const std::string& id);
    // Works the gun's own trigger as a finger on it would.
    void pullTrigger(engine::TouchPhase phase);
    void watchFrames();
    void reportFrames();
    void placeCrosshair();
    void showShot(const RangeShot& shot);
    void refreshFigures();

    std::unique_ptr<RangeSession> range_;
    std::unique_ptr<RangeSession> ahead_;  // the next range, laid out for its pictures
    bool aheadDrawn_ = false;
    engine::GroupPtr backdrop_, targetLayer_, marks_, crosshair_;
    std::vector<engine::GroupPtr> targetViews_;  // one per target of the session, in its order
    std::vector<bool> shownDown_;
    std::vector<size_t> unpictured_;  // targets whose picture is not on them yet, in order
    std::set<int> aiming_;            // touches that began on the range
    engine::ObjectPtr touchPad_;
    bool rangeChosen_ = false;  // another range chosen since the last written
    bool watching_ = false;
    double watchedMs_ = 0;
    std::shared_ptr<engine::Text> figures_, status_;
    std::optional<StatusLine> shownStatus_;
    std::string shownFigures_;
    bool entered_ = false;
    // The gun's placement in the gun scene, given back when the user leaves.
    double gunX_ = 0, gunY_ = 0, gunXScale_ = 1, gunYScale_ = 1;
    bool gunPlaced_ = false;
};

}  // namespace app
