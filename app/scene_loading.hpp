// The loading view: one stored magazine (or speedloader, or tube) drawn large with the box of
// rounds beside it. A round dragged from the box onto the lips (a tube's mouth) runs along the
// insertion points into the magazine, turning by their angles (a tube's shell lifts the shell
// elevator aside as it passes); held on the box, rounds go in one after another; a push on
// the top round takes it out again, back into the box. Every round moved is loaded or unloaded
// through the pouch.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/loading_geometry.hpp"
#include "app/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/text.hpp"

namespace app {

class LoadingScene : public Scene {
  public:
    // How long a finger rests on the box before rounds go in by themselves, and how often
    // they then follow each other.
    static constexpr double kHoldMs = 450;
    static constexpr double kRepeatMs = 280;
    // A round's run along the insertion points, and back out to the box.
    static constexpr double kInMs = 260;
    static constexpr double kOutMs = 240;

    LoadingScene(AppShell& shell, int64_t mag_id) : Scene(shell), magId_(mag_id) {}
    std::string name() const override { return "loading"; }
    void build(engine::Group& ui) override;
    void frame(double dtMs) override;
    void back() override;

    // For the tests: the rounds drawn in the magazine, their places and the follower.
    int shownRounds() const { return shown_; }
    const std::optional<LoadingGeometry>& geometry() const { return geometry_; }
    engine::Point roundDrawnAt(int k) const;
    // Where a point of the loading geometry is drawn on screen: the magazine is drawn smaller
    // where it would not fit whole.
    engine::Point drawnAt(engine::Point p) const;
    engine::Point followerDrawnAt() const;
    // A round's length as the view draws it, in the loading geometry's units.
    double roundLength() const { return roundW_; }
    // What the magazine's picture (a tube's drawing) shows on screen, its drawing laid beneath
    // it included.
    engine::Bounds magazineDrawn() const;
    bool busy() const { return !flights_.empty(); }
    // A tube's shell elevator as drawn (null where the geometry gives none), turned by the
    // shell going in or out.
    const engine::DisplayObject* elevator() const { return elevator_.get(); }

  private:
    struct Flight {
        std::shared_ptr<engine::Sprite> round;
        std::vector<engine::Point> points;
        std::vector<double> turns;  // the round's turn at each point, on top of roundTurn()
        double ms = 0, t = 0;
        bool into = false;  // into the magazine; else back to the box
        // The stretch of the run (fractions of it) along the insertion points, where a tube's
        // shell passes its elevator; none on a run straight back to the box.
        double wayFrom = 0, wayTo = 0;
        // How far the round is along the insertion points, from the start point (0) to its place
        // (1), while it is on them.
        std::optional<double> along() const;
    };

    bool boxTouch(const engine::TouchEvent& e);
    bool roundTouch(const engine::TouchEvent& e, int k);
    // Loads one round let go at `from`: it runs into the magazine, or back to the box when
    // the pouch refuses it.
    bool loadOne(engine::Point from);
    void unloadTop();
    // A round let go away from the lips, or refused, goes back to the box as it was held.
    void backToBox(engine::Point from);
    void fly(std::vector<engine::Point> points, std::vector<double> turns, bool into,
             double wayFrom = 0, double wayTo = 0);
    // Turns the elevator as the shell furthest along pushes it; at rest with none.
    void turnElevator();
    std::shared_ptr<engine::Sprite> makeRound(int ammo_no);
    // Stretches a magazine's picture that does not hold the view's column over it.
    void coverColumn(engine::DisplayObject& body) const;
    // Scales and moves the magazine's picture so that it shows whole, full, in the view.
    void fitPicture(engine::Bounds body, double W, double H);
    engine::Point local(engine::Point content) const;
    void layout();
    void refreshCount();
    int rounds() const;

    int64_t magId_;
    std::optional<LoadingGeometry> geometry_;
    engine::GroupPtr picture_;
    engine::ObjectPtr body_;  // the magazine's picture in picture_
    engine::ObjectPtr elevator_;
    std::vector<std::shared_ptr<engine::Sprite>> column_;
    engine::ObjectPtr follower_;
    engine::ObjectPtr lips_;  // where a round is let go to go in
    std::shared_ptr<engine::Text> count_;
    std::shared_ptr<engine::Sprite> carried_;  // the round on the finger
    std::vector<Flight> flights_;
    engine::Point boxAt_;
    double roundW_ = 60, roundH_ = 20;
    int shown_ = 0;  // rounds drawn in the magazine: those loaded that have arrived
    // The finger on the box: how long it rests there and whether it has moved off.
    std::optional<int> boxTouchId_;
    double heldMs_ = 0, repeatMs_ = 0;
    bool dragged_ = false, holdStopped_ = false;
};

}  // namespace app
