// Where the whole gun stands on the gun screen: scaled and moved as one (gunGlobal) so that it
// fits the area between the status line and the button row, by the room it needs with every
// moving part at its furthest (the bolt or slide home and drawn back, the cylinder swung out,
// the stock's pieces run out, the folding pieces both ways, the magazine in place). The room is
// measured over the pieces' poses, not over the pose the gun stands in, so the same parts always
// give the same place.
//
// The gun is fitted and centred by its body alone. The muzzle flash is left out of the measure:
// the layouts centre it a tenth of its width ahead of the muzzle, so at a shot it reaches six
// tenths of its width beyond it (on a magnum revolver more than half the gun's length), and
// keeping room for it would push every gun far from the middle, or shrink it, for a glow that
// shows for a few frames. The flash spreads where it reaches, over the free side of the screen
// and past its edge, as the layouts place it at the guns' natural size.
#pragma once

#include "engine/geometry.hpp"

namespace engine {
class Stage;
}
namespace host {
class Host;
}

namespace app {

// The gun screen's frame, in content units: the title and the status line take the top down to
// kStatusLineBottom, the button row the foot from kButtonRowHeight above the bottom edge.
inline constexpr double kStatusLineBottom = 86;
inline constexpr double kButtonRowHeight = 68;
// Kept clear between the gun and the edges, the status line and the buttons.
inline constexpr double kGunMargin = 12;

// Thrown cases and rounds fall onto a floor under the gun's area, clear of the button row, and
// bounce off a shelf along the foot of the status line, so that none crosses either.
inline double caseFloorY(double contentHeight) {
    return contentHeight - kButtonRowHeight - kGunMargin / 2;
}
inline constexpr double kCaseShelfY = kStatusLineBottom + kGunMargin / 2;
// The most a gun is enlarged over its natural size: a small pistol grows a little towards the
// area it has, but never so far that its pictures blur or it dwarfs a rifle shown beside it.
inline constexpr double kMaxGunScale = 1.25;

struct GunPlacement {
    double scale = 1;     // of the whole gun, on both axes
    double x = 0, y = 0;  // where gunGlobal stands, content coordinates
    bool operator==(const GunPlacement&) const = default;
};

// The area the gun is drawn in on a screen of this size, and on the stage's content area: the
// gun screen and `gunsim shot` both place the gun into the latter, so a shot shows the fit the
// window shows.
engine::Bounds gunArea(double contentWidth, double contentHeight);
engine::Bounds gunArea(const engine::Stage& stage);

// The room the gun needs, in the whole gun's own coordinates (those of gunGlobal's children),
// over every pose of its moving parts: its parts and their shadows, hidden members included.
// The gun is left as it stood.
engine::Bounds gunRoom(host::Host& host);

// The scale (at most kMaxGunScale) and place that fit `reach` into `area`, centred, for a gun
// whose pivot (the point of its own coordinates placed at gunGlobal's x, y) is `pivot`.
GunPlacement fitReach(const engine::Bounds& reach, engine::Point pivot, const engine::Bounds& area);

// The placement that fits the gun on stage into `area`.
GunPlacement placementFor(host::Host& host, const engine::Bounds& area);

// Stands the whole gun at `p`, as placeGun does, with nothing measured or drawn anew.
void standGunAt(host::Host& host, const GunPlacement& p);

// Places the gun on stage into `area` and returns where. The move is made as a change from
// where the gun was placed last, so a lean the mechanism has given it stays on.
GunPlacement placeGun(host::Host& host, const engine::Bounds& area);

}  // namespace app
