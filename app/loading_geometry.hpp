// Where the loading view draws a magazine, its rounds and its follower, and the way a round
// takes from the lips into it, read from the loading geometry the gun's magazine branch keeps
// in `loadmagDetails`.
#pragma once

#include <vector>

#include "engine/geometry.hpp"
#include "host/magazine_geometry.hpp"

namespace app {

// A tube's loading geometry carries the shell elevator the view shows; a box magazine's, a
// belt's and a speedloader's carry none.
bool feedsATube(const host::LoadmagDetails& details);

class LoadingGeometry {
  public:
    // `centre` is the screen centre the view is drawn about; `capacity` the rounds the
    // magazine's part holds.
    LoadingGeometry(const host::LoadmagDetails& details, engine::Point centre, int capacity);

    // A speedloader: its rounds stand in places of their own instead of a column.
    bool isSpeedloader() const { return !d_.ammo_places.empty(); }
    // A tube: its shells lie end to end inside it from its mouth, the end insertion point, on
    // towards the tube's middle, where the screen offset puts it.
    bool isTube() const { return feedsATube(d_); }
    int capacity() const { return capacity_; }
    // A tube's mouth, and the way from it into the tube (a unit step).
    engine::Point mouth() const { return {d_.end_insert_x, d_.end_insert_y}; }
    engine::Point intoTube() const;
    // The turn (degrees) a round lies at in its place: a speedloader holds its rounds upright,
    // point first into the cylinder; a tube its shells along it, nose first, the base to the
    // mouth; a box magazine its rounds as drawn.
    double roundTurn() const;

    // The magazine's picture: its centre (the screen centre moved by the screen offset) and
    // the scale it is drawn at (a speedloader's `mag_scale`, else 1).
    engine::Point magazineCentre() const;
    double magazineScale() const;

    // Where round `k` lies (1 = the top round, at the lips, of a box magazine; the first place
    // of a speedloader; the shell just inside a tube's mouth). A box magazine's column runs down
    // from the lips and across by the x step, each step times a factor that starts at the
    // double-column factor and shrinks to 1 on a double-column magazine, as the gun's own column
    // does; the first step down is one round height, the base step the round height over the
    // double-column factor. A tube's shells lie end to end, one round height (a shell's length
    // along the tube) apart, the first with its base at the mouth.
    engine::Point place(int k) const;
    // The follower under the bottom round of `n` (the first-round offsets under a single
    // round); an empty magazine's follower stands one step above that, at the lips. A tube's
    // lies just past its innermost shell, at the mouth when it is empty.
    engine::Point follower(int n) const;

    // The points a round passes from the box to the place it takes when the magazine holds
    // `held` rounds: start, medium, slide and end; a speedloader's path is moved so that it
    // ends in the place. A box magazine's round ends at the lips (the column under it steps
    // down one place as it arrives); a tube's is pushed on from the mouth into the first place
    // (the shells inside move one place in as it arrives).
    std::vector<engine::Point> path(int held) const;
    // The turn (degrees, on top of roundTurn()) a round takes at each point of path(): the
    // insertion angles where the geometry gives them, none elsewhere; a tube's last point, in
    // its first place, keeps the end point's. So a tube's shell is presented at the start
    // point's angle and turns onto the tube's line as it is pushed in.
    std::vector<double> pathTurns() const;
    // Where a round dropped at `at` is on the lips: near any of the path's points (of any
    // place, on a speedloader).
    bool onLips(engine::Point at, int held) const;

    // A tube's shell elevator (the carrier), which the shell pushes aside on its way in: every
    // one of its fields is given. Its pivot lies at the magazine's centre moved by the
    // elevator's offset, at the point of its picture `elevatorAnchor()` names (fractions of its
    // width and height); its picture is drawn upright at angle 0.
    bool hasElevator() const;
    engine::Point elevatorPivot() const;
    engine::Point elevatorAnchor() const;
    // The elevator's angle once a shell going in has come `along` (0..1) of the way from the
    // start point to its place: it is turned from its start angle to its end angle over the
    // first `elevator_move_per` of the way and held there while the shell passes over it; once
    // the shell is in (1), it is back at its start angle, under the shell's base.
    double elevatorTurn(double along) const;

  private:
    host::LoadmagDetails d_;
    engine::Point centre_;
    int capacity_;
    std::vector<engine::Point> column_;
};

// The point `t` (0..1) of the way along the straight pieces between `points`, by length.
engine::Point alongPath(const std::vector<engine::Point>& points, double t);
// The turn at the same point, between the `turns` given at `points` (one each), by length.
double turnAlongPath(const std::vector<engine::Point>& points, const std::vector<double>& turns,
                     double t);
// The length of the straight pieces between `points`.
double pathLength(const std::vector<engine::Point>& points);

}  // namespace app
