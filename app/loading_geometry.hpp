// Where the loading view draws a magazine, its rounds and its follower, and the way a round
// takes from the lips into it, read from the loading geometry the gun's magazine branch keeps
// in `loadmagDetails`.
#pragma once

#include <vector>

#include "engine/geometry.hpp"
#include "host/magazine_geometry.hpp"

namespace app {

class LoadingGeometry {
  public:
    // `centre` is the screen centre the view is drawn about; `capacity` the rounds the
    // magazine's part holds.
    LoadingGeometry(const host::LoadmagDetails& details, engine::Point centre, int capacity);

    // A speedloader: its rounds stand in places of their own instead of a column.
    bool isSpeedloader() const { return !d_.ammo_places.empty(); }
    int capacity() const { return capacity_; }

    // The magazine's picture: its centre (the screen centre moved by the screen offset) and
    // the scale it is drawn at (a speedloader's `mag_scale`, else 1).
    engine::Point magazineCentre() const;
    double magazineScale() const;

    // Where round `k` lies (1 = the top round, at the lips, of a box magazine; the first place
    // of a speedloader). A box magazine's column runs down from the lips and across by the x
    // step, each step times a factor that starts at the double-column factor and shrinks to 1
    // on a double-column magazine, as the gun's own column does; the first step down is one
    // round height, the base step the round height over the double-column factor.
    engine::Point place(int k) const;
    // The follower under the bottom round of `n` (the first-round offsets under a single
    // round); an empty magazine's follower stands one step above that, at the lips.
    engine::Point follower(int n) const;

    // The points a round passes from the box to the place it takes when the magazine holds
    // `held` rounds: start, medium, slide and end; a speedloader's path is moved so that it
    // ends in the place. A box magazine's round ends at the lips (the column under it steps
    // down one place as it arrives).
    std::vector<engine::Point> path(int held) const;
    // Where a round dropped at `at` is on the lips: near any of the path's points (of any
    // place, on a speedloader).
    bool onLips(engine::Point at, int held) const;

  private:
    host::LoadmagDetails d_;
    engine::Point centre_;
    int capacity_;
    std::vector<engine::Point> column_;
};

// The point `t` (0..1) of the way along the straight pieces between `points`, by length.
engine::Point alongPath(const std::vector<engine::Point>& points, double t);

}  // namespace app
