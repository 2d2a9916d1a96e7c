// Where the whole gun stands on the gun screen: scaled and moved as one (gunGlobal) so that it
// fits the area between the status line and the button row, by the room it needs with every
// moving part at its furthest (the bolt or slide home and drawn back, the cylinder swung out,
// the stock's pieces run out, the folding pieces both ways, the magazine in place). The room is
// measured over the pieces' poses, not over the pose the gun stands in, so the same parts always
// give the same place.
#pragma once

#include "engine/geometry.hpp"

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
// The most a gun is enlarged over its natural size: a small pistol grows a little towards the
// area it has, but never so far that its pictures blur or it dwarfs a rifle shown beside it.
inline constexpr double kMaxGunScale = 1.25;

struct GunPlacement {
    double scale = 1;     // of the whole gun, on both axes
    double x = 0, y = 0;  // where gunGlobal stands, content coordinates
    bool operator==(const GunPlacement&) const = default;
};

// The area the gun is drawn in on a screen of this size.
engine::Bounds gunArea(double contentWidth, double contentHeight);

// The room the gun needs, in the whole gun's own coordinates (those of gunGlobal's children),
// over every pose of its moving parts: its parts and their shadows, hidden members included,
// and apart from them the muzzle flash where a shot shows it (empty for a gun that shows none).
// The gun is left as it stood.
struct GunRoom {
    engine::Bounds body, flash;
};
GunRoom gunRoom(host::Host& host);

// The scale (at most kMaxGunScale) and place that fit `reach` and `flash` into `area`, `reach`
// centred as far as the flash leaves room, for a gun whose pivot (the point of its own
// coordinates placed at gunGlobal's x, y) is `pivot`: the gun is centred by its body, and its
// flash is never cut off by the screen's edge.
GunPlacement fitReach(const engine::Bounds& reach, const engine::Bounds& flash, engine::Point pivot,
                      const engine::Bounds& area);

// The placement that fits the gun on stage into `area`.
GunPlacement placementFor(host::Host& host, const engine::Bounds& area);

// Places the gun on stage into `area` and returns where. The move is made as a change from
// where the gun was placed last, so a lean the mechanism has given it stays on.
GunPlacement placeGun(host::Host& host, const engine::Bounds& area);

}  // namespace app
