// Keeps a pistol's magazine catch in sight beside its grip panel. On a real pistol whose catch
// stands in the frame behind the guard at the grip's top front, the panel stops behind it (its
// front corner cut round the button), the frame showing round the catch, so that the thumb finds
// it; a catch at the butt's heel stands below and behind the panel's back corner. The layouts
// stack the panel over the frame's small parts, and a panel drawn over the frame's grip may
// reach over the catch: the panel's corner is cut away round the catch's drawing (at the top
// front, back behind the catch from the panel's top down to just below the catch's foot), the
// rest of the panel as it is drawn. The catch's box, and so its touch, stays where the layout
// gives it, now in sight.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"

namespace host {

// How far clear of a catch's drawing the panel's cut runs, in the panel's units.
inline constexpr double kPanelClearOfCatch = 3;

// Whether a part drawn as `shape` is a control a grip panel keeps in sight beside it.
bool panelKeepsInSight(std::string_view shape);

// Where the panel `panel`, drawn over `drawn` (its own units) within `outline` (from `drawn`'s
// top left corner), is cut away to keep in sight a control among `controls` it is stacked over
// and would paint over at one of its corners (a catch at its top front, or at its heel): the
// piece cut, from `drawn`'s top left corner, running from that corner to just past the control's
// far sides and on out past the panel's edges. None where it paints over none.
// `filled`: the panel fills the whole outline; else it paints where its own drawing, as it stands
// now, does within it.
std::optional<engine::Bounds> panelCut(const engine::Image& panel, const engine::Bounds& drawn,
                                       const std::vector<engine::Point>& outline, bool filled,
                                       const std::vector<const engine::Image*>& controls,
                                       engine::Assets& assets);

}  // namespace host
