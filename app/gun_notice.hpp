// What the gun scene tells the user when a touch did nothing: the reason a part that moves
// refused (the mechanism's "notice" event), or the name of a part that does not move.
#pragma once

#include <string>

#include "app/ui_language.hpp"
#include "engine/geometry.hpp"

namespace host {
class Host;
}

namespace app {

// The words for a notice's reason id, in the language in use; empty for an id the app does
// not know.
std::string noticeText(const std::string& id, host::Host& host, Language language);

// The part category of the gun drawn under a content point (of the parts with a name whose box
// holds it, or whose drawing away from its box paints it, the one whose middle is nearest, as
// touches are offered, a drawing standing before one only holding the point: a drawing away
// from its box that another part's drawing covers there, or a part painting under a drawing of
// another part away from its box); empty where none is.
std::string namedPartAt(const host::Host& host, engine::Point at);

}  // namespace app
